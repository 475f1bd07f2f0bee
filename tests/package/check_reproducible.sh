#!/usr/bin/env bash
# The package built twice from the same sources, in two different folders and at two different
# times, must be the same to the byte. Each build is a fresh one of the program alone, as a
# packager makes it; on a difference, what differs is shown.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources as they stand (tracked files, with any changes not yet committed), and their
# history, so that the package takes its time from the last commit.
copy() {
  mkdir -p "$1"
  if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$1")
    cp -a "$(git -C "$source_dir" rev-parse --absolute-git-dir)" "$1/.git"
  else
    (cd "$source_dir" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$1"
  fi
}

build() {  # build <folder>: the package, in <folder>/out
  copy "$1/src"
  cmake -S "$1/src" -B "$1/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DBUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$1/build" -j"$(nproc)" >/dev/null
  (cd "$1/build" && env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$1/out" >/dev/null)
}

build "$work/first"
sleep 1  # a second apart at least: a time stamp of the build would show
build "$work/second-elsewhere"
a=$(ls "$work"/first/out/*.deb)
b=$(ls "$work"/second-elsewhere/out/*.deb)
if cmp -s "$a" "$b"; then
  echo "the same package twice: $(basename "$a"), $(sha256sum <"$a" | cut -c1-16)"
  exit 0
fi
echo "the two builds made different packages:"
for deb in "$a" "$b"; do
  d=$(dirname "$deb")/x
  mkdir -p "$d" && (cd "$d" && ar x "$deb" && ar tv "$deb" >ar.txt &&
    tar tvf data.tar.* >data.txt && tar tvf control.tar.* >control.txt &&
    mkdir data && tar xf data.tar.* -C data && (cd data && find . -type f -exec sha256sum {} +) | sort -k2 >sums.txt)
done
for f in ar.txt control.txt data.txt sums.txt; do
  diff "$(dirname "$a")/x/$f" "$(dirname "$b")/x/$f" || true
done
exit 1
