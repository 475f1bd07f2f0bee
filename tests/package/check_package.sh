#!/usr/bin/env bash
# Builds the Debian packages as Debian builds its own, checks what they hold, what they depend
# on, how the program is built (hardened, stripped, no RUNPATH) and what lintian says of them,
# starts the installed program on X11 and Wayland, and runs the package's own tests as Debian's
# CI does (autopkgtest, on this machine: the package is installed, then purged).
#
#   check_package.sh [OUT_DIR]   the packages are kept in OUT_DIR, for the reproducibility check
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
if [ $# -gt 0 ]; then
  out=$1
  rm -rf "$out"
fi

(umask 022 && "$source_dir/tools/build-package.sh" "$out" >/dev/null)
deb=$(ls "$out"/tokei-timer_*.deb)
echo "package: $(basename "$deb")"
[ -e "$(ls "$out"/tokei-timer-dbgsym_*.deb)" ] || { echo "no debugging symbols package"; exit 1; }
# One version, the change log's, whatever machine builds it: no suffix of this machine's release.
version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "$version" = "$logged" ] || { echo "version $version, not the change log's $logged"; exit 1; }
[[ $(basename "$deb") == tokei-timer_${version}_*.deb ]] || { echo "file name without $version"; exit 1; }
# A quilt source built from the upstream tarball it names.
upstream=${version%-*}
dsc=$out/tokei-timer_$version.dsc
grep -qx 'Format: 3.0 (quilt)' "$dsc" || { echo "the source is not 3.0 (quilt)"; exit 1; }
grep -q " tokei-timer_$upstream.orig.tar.xz\$" "$dsc" || { echo "no upstream tarball in the source"; exit 1; }
[ -e "$out/tokei-timer_$upstream.orig.tar.xz" ] || { echo "no upstream tarball built"; exit 1; }
! tar -tJf "$out/tokei-timer_$upstream.orig.tar.xz" | grep -q "^tokei-timer-$upstream/debian/" ||
  { echo "the upstream tarball holds debian/"; exit 1; }

root=$work/root
dpkg-deb -x "$deb" "$root"
id=net.tokeitimer.TokeiTimer
for f in usr/bin/tokei-timer usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man1/tokei-timer.1.gz \
         usr/share/doc/tokei-timer/copyright usr/share/doc/tokei-timer/changelog.Debian.gz; do
  [ -e "$root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
# Qt 6.4 builds a Wayland plugin of the program's own (with no GL in it), installed privately.
# It is built against the private classes of this Qt release, which Qt keeps within a patch
# release: the package holds to exactly the Qt it was built against, and without the plugin to
# none.
qt=$(dpkg-query -W -f='${Version}' libqt6waylandclient6 | sed -E 's/^[0-9]+://; s/[-+~].*//')
f=usr/lib/tokei-timer/plugins/wayland-graphics-integration-client/libtokei-raster-buffers.so
if dpkg --compare-versions "$qt" lt 6.5; then
  [ -e "$root/$f" ] || { echo "missing from the package: $f"; exit 1; }
  next="${qt%.*}.$((${qt##*.} + 1))~"
  case "$(dpkg-deb -f "$deb" Depends)" in
    *"libqt6waylandclient6 (>= $qt), libqt6waylandclient6 (<< $next)"*) ;;
    *) echo "the package does not hold to Qt $qt, which its plugin is built for"; exit 1 ;;
  esac
else
  [ ! -e "$root/$f" ] || { echo "a Wayland plugin built where Qt needs none"; exit 1; }
  ! dpkg-deb -f "$deb" Depends | grep -q 'libqt6waylandclient6 (<<' ||
    { echo "held to a Qt release with no plugin built"; exit 1; }
fi
# Each package is named once among the dependencies (twice only to bound a version between two).
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed -E 's/^ *//; s/ .*//' | sort | uniq -c |
  awk '$1 > 1 && !($2 == "libqt6waylandclient6" && $1 == 2) {print; bad = 1} END {exit bad}' ||
  { echo "a dependency named more than once"; exit 1; }
# Built as Debian builds: every hardening flag, stripped, no RUNPATH, no compiler notes.
for f in usr/bin/tokei-timer usr/lib/tokei-timer/plugins/*/*.so; do
  [ -e "$root/$f" ] || continue
  dynamic=$(readelf -d "$root/$f")
  ! grep -E 'RUNPATH|RPATH' <<<"$dynamic" || { echo "$f has a RUNPATH"; exit 1; }
  grep -q 'BIND_NOW' <<<"$dynamic" || { echo "$f is not linked with BIND_NOW"; exit 1; }
  ! grep -qE '\.comment|\.debug_' <<<"$(readelf -S "$root/$f")" || { echo "$f is not stripped"; exit 1; }
done
grep -q 'PIE' <<<"$(readelf -d "$root/usr/bin/tokei-timer")" || { echo "the program is not PIE"; exit 1; }
symbols=$(objdump -T "$root/usr/bin/tokei-timer")
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "the program has no stack protector"; exit 1; }
grep -qE '__[a-z]+_chk' <<<"$symbols" || { echo "the program has no fortified calls"; exit 1; }
# One version everywhere: the package's, the AppStream release's, the manual page's and the one
# the program prints, which needs no display.
grep -q "<release version=\"$upstream\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  { echo "the AppStream file names another version than $upstream"; exit 1; }
zcat "$root/usr/share/man/man1/tokei-timer.1.gz" | head -n 1 | grep -q "\"tokei-timer $upstream\"" ||
  { echo "the manual page names another version than $upstream"; exit 1; }
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tokei-timer" --version)
[ "$said" = "tokei-timer $upstream" ] || { echo "--version says '$said', not $upstream"; exit 1; }
desktop-file-validate "$root/usr/share/applications/$id.desktop"
# Named for every language, and in Japanese for Japanese.
grep -q '^Name=Tokei Timer$' "$root/usr/share/applications/$id.desktop"
grep -q '^Name\[ja\]=時計とタイマー$' "$root/usr/share/applications/$id.desktop"
grep -q '^GenericName=Clock and Timer$' "$root/usr/share/applications/$id.desktop"
grep -q '^GenericName\[ja\]=' "$root/usr/share/applications/$id.desktop"
grep -q '^Categories=Utility;Clock;$' "$root/usr/share/applications/$id.desktop"
# The entry's icon is the one the package installs.
icon=$(sed -n 's/^Icon=//p' "$root/usr/share/applications/$id.desktop")
[ -e "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  { echo "the desktop entry's icon '$icon' is not in the package"; exit 1; }
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
grep -q '<developer id="net.tokeitimer">' "$root/usr/share/metainfo/$id.metainfo.xml"
grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml"

# Debian's own checker, pedantic, on the source and binary packages: nothing above information,
# nothing of hardening or unneeded sections. (It only advises against running as root.)
status=0
TMPDIR=$work lintian --pedantic --display-info --fail-on error,warning "$out"/*.changes \
  >"$work/lintian" 2>&1 || status=$?
grep -v 'running with root privileges is not recommended' "$work/lintian" || true
[ "$status" -eq 0 ] || { echo "lintian finds fault (status $status)"; exit 1; }
! grep -E 'hardening-|unneeded-section' "$work/lintian" || { echo "lintian: not hardened"; exit 1; }
echo "lintian: nothing above information"

# Every library the program links to comes from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The owning package of a file, looked up under both its own path and the one behind the
# /lib -> /usr/lib link.
owner() {
  local candidate
  for candidate in "$1" "$(realpath "$1")" "/usr${1#/usr}" "${1#/usr}"; do
    dpkg -S "$candidate" 2>/dev/null |
      awk -F': ' -v p="$candidate" '$2 == p && !found {sub(/:.*/, "", $1); print $1; found = 1}' |
      grep . && return 0
  done
  return 1
}
for lib in $(objdump -p "$root/usr/bin/tokei-timer" | awk '/NEEDED/ {print $2}'); do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l && !found {print $NF; found = 1}')
  pkg=$(owner "$path") || { echo "no package owns $lib ($path)"; exit 1; }
  case ", $depends," in
    *", $pkg "*|*", $pkg,"*) ;;
    *) echo "$lib comes from $pkg, which the package does not depend on"; exit 1 ;;
  esac
done
for pkg in libcanberra0 fonts-ipafont-gothic sound-theme-freedesktop qt6-wayland; do
  case "$depends" in *"$pkg"*) ;; *) echo "no dependency on $pkg"; exit 1 ;; esac
done
# apt can resolve it here.
apt-get install --simulate -q "$deb" >/dev/null

# The installed program starts, and ends cleanly when told to.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work "$root/usr/bin/tokei-timer" 2>"$work/stderr" &
pid=$!
sleep 1.5
kill -0 "$pid" || { cat "$work/stderr"; echo "the installed program did not keep running"; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr"; echo "exit status $status"; exit 1; }
echo "the installed program ran and ended cleanly"

# On Wayland, the installed program finds what it needs where the package put it: it runs with
# no GL driver stack loaded (a vendor's EGL library, a DRI or Gallium driver, LLVM).
runtime=$work/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket=wayland-check \
  >"$work/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [ -S "$runtime/wayland-check" ] && break; sleep 0.1; done
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-check XDG_RUNTIME_DIR=$runtime \
  QT_LOGGING_RULES='tokei.*.debug=true' QT_FORCE_STDERR_LOGGING=1 "$root/usr/bin/tokei-timer" 2>"$work/stderr" &
pid=$!
for _ in $(seq 600); do grep -q '^tokei.window: first-frame' "$work/stderr" && break; sleep 0.1; done
grep -q '^tokei.window: first-frame' "$work/stderr" || { cat "$work/stderr"; echo "no frame on Wayland"; exit 1; }
if grep -E '/libEGL_|_dri\.so|libgallium|libLLVM' "/proc/$pid/maps"; then
  echo "a GL driver stack is loaded on Wayland"; exit 1
fi
! grep 'qt\.qpa' "$work/stderr" || { echo "Qt complained"; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr"; echo "exit status $status on Wayland"; exit 1; }
echo "on Wayland: no GL driver stack"

# The package's own tests, as Debian's CI runs them, on this machine (the null runner), which
# installs the package with their dependencies; purged after.
trap 'kill "$weston" 2>/dev/null; apt-get purge -y -q tokei-timer >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
if [ "$(id -u)" -ne 0 ]; then
  echo "autopkgtest skipped: installing the package needs root"
  exit 0
fi
status=0
autopkgtest "$deb" "$source_dir/" -- null >"$work/autopkgtest" 2>&1 || status=$?
grep -E '^(command-line|window|countdown|wayland) ' "$work/autopkgtest" | sort -u || true
[ "$status" -eq 0 ] || { tail -n 40 "$work/autopkgtest"; echo "autopkgtest failed ($status)"; exit 1; }
echo "autopkgtest: passed"
