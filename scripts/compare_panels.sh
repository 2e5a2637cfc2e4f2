#!/usr/bin/env bash
# Takes a screenshot of every screen and panel (scripts/panels.qs) with two
# builds of the game, at 540 x 960 and at 1280 x 720, and compares each pair
# within a small tolerance: at most 2.5 % of the pixels off by more than 24
# levels in a channel, and a mean difference of at most 2 levels.
#   scripts/compare_panels.sh OLD_QUARRY [NEW_QUARRY]   (NEW: build/release/quarry)
# OLD_QUARRY is the game of an earlier commit, for instance built in a
# worktree of its own. Run from the repository's root; exits 1 if any pair
# is further apart.
set -euo pipefail
cd "$(dirname "$0")/.."
OLD=$(realpath "$1")
NEW=$(realpath "${2:-build/release/quarry}")
DIFF=$(realpath build/release/quarry-image-diff)
SCRIPT=$(realpath scripts/panels.qs)
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
status=0
for size in 540x960 1280x720; do
  for which in old new; do
    mkdir -p "$TMP/$size/$which"
    exe=$OLD
    [[ $which == new ]] && exe=$NEW
    (cd "$TMP/$size/$which" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$exe" --size "$size" --store "$TMP/$size/$which.save" --script "$SCRIPT" >/dev/null 2>&1)
  done
  for shot in "$TMP/$size/old"/*.png; do
    name=$(basename "$shot")
    printf '%-9s ' "$size"
    "$DIFF" "$shot" "$TMP/$size/new/$name" --threshold 24 --max-share 2.5 --max-mean 2 \
      --out "$TMP/$size/diff-$name" | sed "s|$TMP/$size/new/||" || status=1
  done
done
exit $status
