#!/usr/bin/env bash
# Builds the Debian source and binary packages as Debian builds its own (dpkg-buildpackage,
# debhelper, a 3.0 (quilt) source), and puts them in the folder named, with the upstream tarball
# they are built from. The tarball holds the checkout's files (tracked files, with any changes
# not yet committed) but debian/, and is made the same to the byte from any clone, in any
# folder, under any umask: its files sorted, owned by root, their modes as git knows them, their
# times the change log's.
#
#   tools/build-package.sh OUT_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
changelog=$source_dir/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=${version%-*}
stamp=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
tree=$work/tokei-timer-$upstream
mkdir "$tree"

# The checkout's files: debian/ apart, for the package's own part.
files() {  # files upstream|debian
  if command -v git >/dev/null && git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    if [ "$1" = upstream ]; then
      git -C "$source_dir" ls-files -z -- . ':!:debian'
    else
      git -C "$source_dir" ls-files -z -- debian
    fi
  else
    (cd "$source_dir" && if [ "$1" = upstream ]; then
      find . -path ./debian -prune -o -path './build*' -prune -o -type f -print0
    else
      find debian -type f -print0
    fi)
  fi
}
(cd "$source_dir" && files upstream | tar --null -T - -cf -) | tar -xf - -C "$tree"
(umask 022 && cd "$work" &&
  tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$stamp" \
    --mode='u+rwX,go=rX' -cf - "tokei-timer-$upstream" |
  xz -T1 -6 >"tokei-timer_$upstream.orig.tar.xz")
(cd "$source_dir" && files debian | tar --null -T - -cf -) | tar -xf - -C "$tree"

(cd "$tree" && dpkg-buildpackage -us -uc -j"$(nproc)" >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log"; echo "build-package: dpkg-buildpackage failed" >&2; exit 1; }
find "$work" -maxdepth 1 -type f ! -name build.log -exec mv -f {} "$out/" \;
ls "$out"/*.deb
