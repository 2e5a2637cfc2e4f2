#!/usr/bin/env bash
# Checks the game's .deb as Debian would and as a player meets it: lintian
# first, where any error or warning fails the check; then a fresh Debian
# system, a minimal chroot made by debootstrap from the Debian mirror this
# machine's apt uses, where apt installs the package with the dependencies it
# declares (and no recommended extras), and a player's login shell runs the
# programs, reads the manual page and starts the game from its menu entry,
# offscreen.
#   scripts/package-check.sh PACKAGE.deb WORK_FOLDER
# QUARRY_CHECK_SUITE picks the Debian release (default bookworm);
# QUARRY_KEEP_CHROOT=1 keeps the chroot for a look afterwards.
set -euo pipefail

deb=$(realpath "$1")
work=$(realpath -m "$2")
suite=${QUARRY_CHECK_SUITE:-bookworm}
root=$work/root

if [[ $(id -u) -ne 0 ]]; then
  echo "package-check: debootstrap and chroot need root; run it as root" >&2
  exit 1
fi
if ! command -v lintian >/dev/null; then
  echo "package-check: lintian is not installed (apt-get install lintian)" >&2
  exit 1
fi
name=$(basename "$deb")

# lintian as a packager runs it: not as root (which it warns about), on a copy
# that its user can read.
echo "package-check: lintian $name"
mkdir -p "$work"
lint=$(mktemp -d "$work/lintian.XXXXXX")
cp "$deb" "$lint/"
chmod -R a+rX "$lint"
status=0
runuser -u nobody -- lintian --fail-on error,warning "$lint/$name" >"$work/lintian.log" 2>&1 || status=$?
rm -rf "$lint"
sed 's/^/  /' "$work/lintian.log"
if ((status != 0)); then
  echo "package-check: lintian reports errors or warnings (or failed, status $status)" >&2
  exit 1
fi
echo "  no error, no warning"

# The main archive among apt's sources (both the one-line and the deb822
# kind, as apt itself reads them): the source of this suite if there is one,
# else of any release without a -updates or -security part, which the same
# mirror serves too.
# The $(...) are apt's own placeholders, not the shell's.
# shellcheck disable=SC2016
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Created-By: Packages' |
  awk -v suite="$suite" '$1 == suite { print $2; found = 1; exit }
                         $1 !~ /-/ && !any { any = $2 }
                         END { if (!found && any) print any }')
if [[ -z $mirror ]]; then
  echo "package-check: apt's sources name no Debian main archive to debootstrap from" >&2
  exit 1
fi

cleanup() {
  if mountpoint -q "$root/proc"; then umount "$root/proc"; fi
  if [[ ${QUARRY_KEEP_CHROOT:-0} == 1 ]]; then
    echo "package-check: the chroot is kept in $root"
  else
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

# A clean environment inside, keeping only a proxy the host may need.
inside() {
  local keep=()
  for v in http_proxy https_proxy no_proxy; do
    if [[ -n ${!v:-} ]]; then keep+=("$v=${!v}"); fi
  done
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "${keep[@]}" "$@"
}

echo "package-check: a fresh $suite from $mirror in $root"
rm -rf --one-file-system "$root"
mkdir -p "$work"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -n 20 "$work/debootstrap.log" >&2
  echo "package-check: debootstrap failed; its log is $work/debootstrap.log" >&2
  exit 1
}
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"

echo "package-check: apt installs $name"
inside apt-get update -q >/dev/null
inside apt-get install -y -q --no-install-recommends "/tmp/$name" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  exit 1
}
grep '^Setting up' "$work/install.log" | sed 's/^/  /' || true

echo "package-check: what it installed"
inside dpkg -L quarry | grep -E '^/usr/(games|share/(applications|metainfo|man|doc))/|/512x512/' | sed 's/^/  /'

# The rest runs as a player would: a user's login shell, whose PATH holds
# /usr/games as Debian's /etc/profile gives every user but root.
inside useradd --create-home player
as_player() { inside runuser -l player -c "$1"; }
home=$root/home/player

echo "package-check: quarry --version"
as_player 'command -v quarry && quarry --version' | sed 's/^/  /'

echo "package-check: an offscreen screenshot after 2 frames"
# The game's own messages (a chroot has no sound card) go to a log, shown if it fails.
as_player 'SDL_VIDEODRIVER=offscreen quarry --screenshot /tmp/x.png --frames 2' 2>"$work/screenshot.log" || {
  cat "$work/screenshot.log" >&2
  exit 1
}
magic=$(od -An -tx1 -N8 "$root/tmp/x.png" | tr -d ' \n')
if [[ $magic != 89504e470d0a1a0a ]]; then
  echo "package-check: /tmp/x.png is not a PNG" >&2
  exit 1
fi
cp "$root/tmp/x.png" "$work/screenshot.png"
echo "  /tmp/x.png: a PNG of $(stat -c %s "$root/tmp/x.png") bytes (a copy is $work/screenshot.png)"

echo "package-check: quarry-headless plays a few frames"
printf 'load Game\nframes 30\nscene\n' | as_player quarry-headless | sed 's/^/  /'

# The menu entry's command as a launcher runs it (it has no field codes to
# fill in), offscreen: the game must still run after five seconds, and quit
# on the launcher's SIGTERM keeping its window's state, as it does on a
# desktop's log-out.
entry=$root/usr/share/applications/quarry.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
echo "package-check: the menu entry starts the game offscreen: Exec=$command"
if [[ -z $command || $command == *%* ]]; then
  echo "package-check: $entry has no plain Exec line" >&2
  exit 1
fi
status=0
as_player "SDL_VIDEODRIVER=offscreen timeout 5 $command" 2>"$work/menu-entry.log" || status=$?
if ((status != 124)); then
  cat "$work/menu-entry.log" >&2
  echo "package-check: the game from the menu entry ended with status $status before five seconds" >&2
  exit 1
fi
if [[ ! -s $home/.config/quarry/window.txt ]]; then
  echo "package-check: the game from the menu entry left no window state after SIGTERM" >&2
  exit 1
fi
echo "  ran for five seconds, then quit on SIGTERM and kept ~/.config/quarry/window.txt"

echo "package-check: man quarry-headless"
inside apt-get install -y -q --no-install-recommends man-db >"$work/man-db.log" 2>&1 || {
  cat "$work/man-db.log" >&2
  exit 1
}
as_player 'MANWIDTH=80 man quarry-headless' >"$work/quarry-headless.txt"
sed 's/^/  /' "$work/quarry-headless.txt"
if ! grep -q '^COMMANDS' "$work/quarry-headless.txt" || ! as_player 'man -w quarry' >/dev/null; then
  echo "package-check: the manual pages are not there as expected" >&2
  exit 1
fi

echo "package-check: apt removes it again"
inside apt-get purge -y -q quarry >"$work/purge.log" 2>&1 || {
  cat "$work/purge.log" >&2
  exit 1
}
if as_player 'command -v quarry' >/dev/null; then
  echo "package-check: quarry is still there after the purge" >&2
  exit 1
fi

echo "package-check: $name installs and runs on a fresh $suite"
