#!/usr/bin/env bash
# Quarry's desktop game and the LÖVE peer scene side by side under Xvfb, at
# 540 x 960, in the same measuring windows: CPU (from /proc, every thread's
# time on a CPU in nanoseconds), frames presented, peak resident memory, and
# exec to first presented frame of both (the peer's through bench/peer/, which
# runs its scene as it is and says when its first frame was presented).
#   bench/side_by_side.sh [SECONDS] [ROUNDS]     (defaults 20 and 3)
# Needs xvfb and love (Debian packages) and a release build; run from the
# repository's root. The sound goes to SDL's dummy device, which plays in
# real time, so the music costs what it would on a sound card. The machine's
# load is printed before and after: the figures are only as quiet as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_WINDOW=${1:-20}
ROUNDS=${2:-3}
QUARRY=build/release/quarry
# The peer scene sits beside the repository; PEER names another place.
PEER=${PEER:-../shared/peers/love}
WARMUP=3
# How long Quarry runs: every bench/scenes/*.qs ends with `play 26`.
RUN=26
HZ=1000000000
for scene in bench/scenes/*.qs; do
  [[ $(tail -n 1 "$scene") == "play $RUN" ]] || { echo "$scene must end with 'play $RUN'" >&2; exit 1; }
done
[[ $SECONDS_WINDOW =~ ^[0-9]+$ ]] || { echo "usage: bench/side_by_side.sh [SECONDS] [ROUNDS]" >&2; exit 2; }
((SECONDS_WINDOW + WARMUP < RUN)) || {
  echo "the window and the ${WARMUP} s warm-up must end before the scenes' ${RUN} s: SECONDS below $((RUN - WARMUP))" >&2
  exit 2
}
[[ -x $QUARRY ]] || { echo "build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "install xvfb" >&2; exit 1; }
command -v love >/dev/null || { echo "install love" >&2; exit 1; }
[[ -d $PEER ]] || { echo "no folder $PEER: set PEER to the LÖVE peer scene's folder" >&2; exit 1; }

DISPLAY_NUMBER=$((90 + RANDOM % 400))
Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
TMP=$(mktemp -d)
trap 'kill $XVFB 2>/dev/null || true; rm -rf "$TMP"' EXIT
export DISPLAY=":$DISPLAY_NUMBER" SDL_AUDIODRIVER=dummy
sleep 1

# Nanoseconds on a CPU, summed over the process's threads.
ticks() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
hwm() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# quarry_start SCRIPT: starts Quarry on a script; sets QPID and QLOG.
quarry_start() {
  QLOG=$TMP/quarry.$RANDOM.log
  local t0
  t0=$(date +%s.%N)
  "$QUARRY" --verbose --size 540x960 --script "$1" >/dev/null 2>"$QLOG" &
  QPID=$!
  echo "$t0" >"$QLOG.t0"
}
# first_frame_ms LOG: exec to the first presented frame.
first_frame_ms() {
  local t0 t1
  t0=$(cat "$1.t0")
  t1=$(sed -n 's/.*first frame presented (wall clock \([0-9.]*\)).*/\1/p' "$1" | head -1)
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.0f", (b - a) * 1000}'
}
frames_of() { sed -n 's/.*presented \([0-9]*\) frames.*/\1/p' "$1" | tail -1; }
# peer_start SECONDS: starts the peer scene; sets PPID_ and PLOG.
peer_start() {
  PLOG=$TMP/peer.$RANDOM.log
  date +%s.%N >"$PLOG.t0"
  SECONDS_TO_RUN=$1 PEER_MAIN=$(realpath "$PEER/main.lua") love bench/peer 2>"$PLOG" &
  PPID_=$!
}

echo "side by side under Xvfb, ${SECONDS_WINDOW} s windows, $ROUNDS rounds, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
declare -a RATIOS MENU RSS_Q RSS_P FIRST FIRST_P FIRST_RATIO IDLE FPS_Q FPS_P
for round in $(seq "$ROUNDS"); do
  # The mining screen at work against the peer, at the same time.
  quarry_start bench/scenes/game.qs
  peer_start $((SECONDS_WINDOW + WARMUP + 4))
  sleep "$WARMUP"
  q0=$(ticks $QPID); p0=$(ticks $PPID_)
  sleep "$SECONDS_WINDOW"
  q1=$(ticks $QPID); p1=$(ticks $PPID_)
  RSS_Q+=("$(hwm $QPID)"); RSS_P+=("$(hwm $PPID_)")
  wait $QPID || true; wait $PPID_ || true
  qcpu=$(( q1 - q0 )); pcpu=$(( p1 - p0 ))
  RATIOS+=("$(awk -v q=$qcpu -v p=$pcpu 'BEGIN {printf "%.3f", q / p}')")
  FIRST+=("$(first_frame_ms "$QLOG")")
  FIRST_P+=("$(first_frame_ms "$PLOG")")
  FIRST_RATIO+=("$(awk -v q="${FIRST[-1]}" -v p="${FIRST_P[-1]}" 'BEGIN {printf "%.2f", q / p}')")
  FPS_Q+=("$(awk -v f="$(frames_of "$QLOG")" -v r=$RUN 'BEGIN {printf "%.1f", f / r}')")
  FPS_P+=("$(sed -n 's/.*: \([0-9.]*\) fps.*/\1/p' "$PLOG")")
  printf 'round %d  game: quarry %5.1f %% of a core, peer %5.1f %%, ratio %s; fps %s / %s; peak RSS %d / %d MB; first frame %s / %s ms\n' \
    "$round" "$(awk -v t=$qcpu -v h=$HZ -v s="$SECONDS_WINDOW" 'BEGIN {print 100 * t / h / s}')" \
    "$(awk -v t=$pcpu -v h=$HZ -v s="$SECONDS_WINDOW" 'BEGIN {print 100 * t / h / s}')" "${RATIOS[-1]}" \
    "${FPS_Q[-1]}" "${FPS_P[-1]}" $(( RSS_Q[-1] / 1024 )) $(( RSS_P[-1] / 1024 )) "${FIRST[-1]}" "${FIRST_P[-1]}"

  # The start menu and the idle mining screen, alone.
  for scene in menu game_idle; do
    quarry_start "bench/scenes/$scene.qs"
    sleep "$WARMUP"
    q0=$(ticks $QPID)
    sleep "$SECONDS_WINDOW"
    q1=$(ticks $QPID)
    rss=$(hwm $QPID)
    wait $QPID || true
    pct=$(awk -v t=$((q1 - q0)) -v h=$HZ -v s="$SECONDS_WINDOW" 'BEGIN {printf "%.2f", 100 * t / h / s}')
    [[ $scene == menu ]] && MENU+=("$pct") || IDLE+=("$pct")
    RSS_Q+=("$rss")
    printf 'round %d  %-9s quarry %5s %% of a core, %s frames presented in %s s, peak RSS %d MB, first frame %s ms\n' \
      "$round" "$scene:" "$pct" "$(frames_of "$QLOG")" "$RUN" $((rss / 1024)) "$(first_frame_ms "$QLOG")"
    FIRST+=("$(first_frame_ms "$QLOG")")
  done
done
echo "medians (load $(cut -d' ' -f1-3 /proc/loadavg)):"
echo "  CPU, mining screen at work, quarry / peer: $(printf '%s\n' "${RATIOS[@]}" | median)  (goal at most 0.10)"
echo "  CPU, mining screen of a new game alone:    $(printf '%s\n' "${IDLE[@]}" | median) % of a core  (goal at most 0.5 %)"
echo "  CPU, start menu alone:                     $(printf '%s\n' "${MENU[@]}" | median) % of a core  (goal at most 0.3 %)"
echo "  frames a second, quarry at work / peer:    $(printf '%s\n' "${FPS_Q[@]}" | median) / $(printf '%s\n' "${FPS_P[@]}" | median)"
echo "  peak RSS, quarry (largest of all runs):    $(( $(printf '%s\n' "${RSS_Q[@]}" | sort -g | tail -1) / 1024 )) MB  (goal at most 30 MB; peer $(( $(printf '%s\n' "${RSS_P[@]}" | median | cut -d. -f1) / 1024 )) MB)"
echo "  exec to first presented frame, quarry:     $(printf '%s\n' "${FIRST[@]}" | median) ms  (goal at most 100 ms at low load)"
echo "  the same, quarry / peer in the same run:   $(printf '%s\n' "${FIRST_RATIO[@]}" | median)  (peer $(printf '%s\n' "${FIRST_P[@]}" | median) ms; goal at most 0.5)"
# Heap allocations in a steady drawn frame of the mining screen (every frame
# drawn, offscreen, 720 x 1280).
allocs=$(build/release/bench_desktop_render --benchmark_filter=BM_WholeFrame 2>/dev/null |
  sed -n '/_median/ s/.*allocs_per_frame=\([0-9.]*[a-z]*\).*/\1/p' | head -1)
echo "  heap allocations per steady frame:         ${allocs:-?}  (median of the repetitions)"
