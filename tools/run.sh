#!/usr/bin/env bash
# Starts the program. With no display to show it on, it runs on a virtual one (Xvfb), and a
# screenshot of its window is kept up to date every second until interrupted.
set -euo pipefail
program=$(realpath "$1")

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

work=$(mktemp -d)
shot=${SCREENSHOT:-$PWD/screenshot.png}
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 0' INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
echo "No display found: running on the virtual display $DISPLAY (Xvfb)."
echo "A screenshot of the window is kept up to date every second in $shot. Ctrl+C ends it."

# What the program prints goes to the terminal as it comes, and to a log kept for the case where
# it ends before its window appears.
"$program" > >(tee "$work/out") 2>&1 &
app=$!
window=
until [ -n "$window" ]; do
  if ! kill -0 "$app" 2>/dev/null; then
    status=0
    wait "$app" || status=$?
    app=
    sleep 0.2  # let tee pass on the last of the output
    echo "The program ended (status $status) before its window appeared." >&2
    [ -s "$work/out" ] || echo "It printed nothing." >&2
    exit $((status == 0 ? 1 : status))
  fi
  window=$(xdotool search --name '^時計とタイマー$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || sleep 0.1
done
while kill -0 "$app" 2>/dev/null; do
  import -window "$window" "$work/shot.png" 2>/dev/null && mv "$work/shot.png" "$shot"
  sleep 1
done
