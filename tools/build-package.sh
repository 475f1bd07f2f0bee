#!/usr/bin/env bash
# Builds the Debian source and binary packages as Debian builds its own (dpkg-buildpackage,
# debhelper), from a clean copy of the checkout's files (tracked files, with any changes not yet
# committed), and puts them in the folder named.
#
#   tools/build-package.sh OUT_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tokei-timer"
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/tokei-timer")
else
  (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$work/tokei-timer"
fi
(cd "$work/tokei-timer" && dpkg-buildpackage -us -uc -j"$(nproc)" >"$work/build.log" 2>&1) ||
  { tail -n 40 "$work/build.log"; echo "build-package: dpkg-buildpackage failed" >&2; exit 1; }
find "$work" -maxdepth 1 -type f -exec mv -f {} "$out/" \;
ls "$out"/*.deb
