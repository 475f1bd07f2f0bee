#!/usr/bin/env bash
# The Debian packages and their upstream tarball built twice from the same sources, as Debian
# builds them, from two clones in two folders, a second or more apart, the second under umask 002
# (many desktop shells' default): the same bytes.
#
#   check_reproducible.sh [FIRST_DIR]
#
# The first build is the package test's, given in FIRST_DIR (built under umask 022, with the
# build-time tests), or made here without a folder given. The second leaves the build-time tests
# out (nocheck): they build and run test programs that go into no package, and the program's own
# files are compiled, linked and installed by the same steps with them or without them. The same
# bytes from a build with them and one without show that too.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
export DEB_BUILD_PROFILES="nocheck${DEB_BUILD_PROFILES:+ $DEB_BUILD_PROFILES}"

first=$work/first
if [ $# -gt 0 ]; then
  first=$1
  ls "$first"/*.deb >/dev/null || { echo "no packages in $first"; exit 1; }
else
  (umask 022 && "$source_dir/tools/build-package.sh" "$first" >/dev/null)
fi
sleep 1  # a second apart at least: a time stamp of the build would show
# The second from a copy of the checkout elsewhere, made under the other umask: its files' modes
# and times are its own.
copy_sources() {  # copy_sources DEST: the files as a checkout (or a tree without git) has them
  if command -v git >/dev/null && git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z | tar --null -T - -cf -) |
      tar -xf - -C "$1" --no-same-permissions -m
    cp -a "$source_dir/.git" "$1/.git"
  else
    (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$1" --no-same-permissions -m
  fi
}
(umask 002 && mkdir -p "$work/clone/elsewhere" && copy_sources "$work/clone/elsewhere" &&
  "$work/clone/elsewhere/tools/build-package.sh" "$work/second/elsewhere" >/dev/null)
status=0
for a in "$first"/*.deb "$first"/*.orig.tar.xz; do
  b=$work/second/elsewhere/$(basename "$a")
  if cmp -s "$a" "$b"; then
    echo "the same package twice: $(basename "$a"), $(sha256sum <"$a" | cut -c1-16)"
  else
    echo "the two builds made different packages: $(basename "$a")"
    diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true
    status=1
  fi
done
exit "$status"
