#!/usr/bin/env bash
# Runs a make target (by default `make test`) on a fresh Debian 13 "trixie": a chroot made with
# mmdebstrap from the Debian archive this machine's apt already uses (its mirror, and its proxy
# if it has one), holding nothing but apt and make, into which the checkout's
# files are copied. What the target needs it installs itself, as on a new machine. Must run as
# root. The host's /tmp is shared with the chroot so that X display numbers chosen there and here
# cannot collide (the X servers' sockets are in /tmp/.X11-unix; the tests' Xvfb takes the first
# number whose sockets it can make, and writes no lock file).
#
#   tools/debian13.sh [make arguments...]     e.g. tools/debian13.sh test WERROR=1
#
# TRIXIE_ROOT names a directory to build the chroot in (default: a new one under /var/tmp); it
# is removed afterwards unless TRIXIE_KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "debian13.sh: must run as root (it makes a chroot)" >&2; exit 1; }
[ $# -gt 0 ] || set -- test
command -v mmdebstrap >/dev/null || tools/install-deps.sh mmdebstrap

root=${TRIXIE_ROOT:-$(mktemp -d /var/tmp/tokei-trixie.XXXXXX)}
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  if [ "${TRIXIE_KEEP:-0}" != 1 ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT
bind() {  # bind <host path> <path in the chroot>
  mkdir -p "$root$2"
  mount --rbind "$1" "$root$2"
  mount --make-rslave "$root$2"
  mounts+=("$root$2")
}

if [ ! -x "$root/usr/bin/make" ]; then
  # The archive apt takes Debian's own packages from here, as its sources name it.
  archive() {
    apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' 'Identifier: Packages' | head -n 1
  }
  mirror=$(archive)
  [ -n "$mirror" ] || { apt-get update -q >/dev/null && mirror=$(archive); }
  [ -n "$mirror" ] || { echo "debian13.sh: apt's sources name no Debian archive" >&2; exit 1; }
  options=()
  eval "$(apt-config shell http_proxy Acquire::http::Proxy https_proxy Acquire::https::Proxy)"
  [ -z "${http_proxy:-}" ] || options+=(--aptopt="Acquire::http::Proxy \"$http_proxy\"")
  [ -z "${https_proxy:-}" ] || options+=(--aptopt="Acquire::https::Proxy \"$https_proxy\"")
  rm -rf --one-file-system "$root"
  mmdebstrap --variant=apt --include=make,ca-certificates "${options[@]}" trixie "$root" "$mirror"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The checkout's files as they stand (tracked files, with any changes not yet committed).
rm -rf "$root/src"
mkdir -p "$root/src"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$root/src"

mount -t proc proc "$root/proc" && mounts+=("$root/proc")
bind /sys /sys
bind /dev /dev
bind /tmp /tmp

echo "Debian 13 chroot in $root: make $*"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  TERM="${TERM:-dumb}" /bin/bash -c 'cd /src && make "$@"' make "$@"
