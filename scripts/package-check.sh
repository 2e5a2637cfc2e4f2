#!/usr/bin/env bash
# Installs the game's .deb on a fresh Debian system and runs it there: a
# minimal chroot made by debootstrap from the Debian mirror this machine's
# apt uses, where apt installs the package with the dependencies it declares
# (and no recommended extras), then the game starts offscreen.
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
name=$(basename "$deb")

echo "package-check: apt installs $name"
inside apt-get update -q >/dev/null
inside apt-get install -y -q --no-install-recommends "/tmp/$name" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  exit 1
}
grep '^Setting up' "$work/install.log" | sed 's/^/  /' || true

echo "package-check: what it installed"
inside dpkg -L quarry | grep -E '^/usr/(bin|share/(applications|metainfo|man))/|/512x512/' | sed 's/^/  /'

echo "package-check: quarry --version"
inside quarry --version

echo "package-check: an offscreen screenshot after 2 frames"
inside env SDL_VIDEODRIVER=offscreen quarry --screenshot /tmp/x.png --frames 2
magic=$(od -An -tx1 -N8 "$root/tmp/x.png" | tr -d ' \n')
if [[ $magic != 89504e470d0a1a0a ]]; then
  echo "package-check: /tmp/x.png is not a PNG" >&2
  exit 1
fi
cp "$root/tmp/x.png" "$work/screenshot.png"
echo "  /tmp/x.png: a PNG of $(stat -c %s "$root/tmp/x.png") bytes (a copy is $work/screenshot.png)"

echo "package-check: quarry-headless plays a few frames"
printf 'load Game\nframes 30\nscene\n' | inside quarry-headless

echo "package-check: apt removes it again"
inside apt-get purge -y -q quarry >"$work/purge.log" 2>&1 || {
  cat "$work/purge.log" >&2
  exit 1
}
if inside sh -c 'command -v quarry' >/dev/null; then
  echo "package-check: quarry is still there after the purge" >&2
  exit 1
fi

echo "package-check: $name installs and runs on a fresh $suite"
