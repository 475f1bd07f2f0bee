#!/bin/sh
# Runs a test command (in the tests' folder) as an ordinary user when started as root: the
# Japanese input method's conversion server refuses to run as root. That user may not reach a
# tree in root's own folder, so the tests, the program, its D-Bus interfaces and any sanitizer
# suppressions are copied where it can read them, and it gets a home folder of its own.
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
stage=$(mktemp -d)
trap 'cd /; rm -rf "$stage"' EXIT
mkdir "$stage/home" "$stage/tests"
cp ./*.py "$stage/tests/"
cp "$TOKEI_BINARY" "$stage/tokei-timer"
TOKEI_BINARY=$stage/tokei-timer
if [ -n "${TOKEI_DBUS_INTERFACES:-}" ]; then
  cp -r "$TOKEI_DBUS_INTERFACES" "$stage/dbus"
  TOKEI_DBUS_INTERFACES=$stage/dbus
  export TOKEI_DBUS_INTERFACES
fi
if [ -n "${LSAN_OPTIONS:-}" ]; then
  options=""
  old_ifs=$IFS
  IFS=:
  for option in $LSAN_OPTIONS; do
    case "$option" in
      suppressions=*)
        cp "${option#suppressions=}" "$stage/lsan.supp"
        option="suppressions=$stage/lsan.supp"
        ;;
    esac
    options="${options:+$options:}$option"
  done
  IFS=$old_ifs
  LSAN_OPTIONS=$options
  export LSAN_OPTIONS
fi
chmod -R a+rX "$stage"
chown nobody:nogroup "$stage/home"
export TOKEI_BINARY
cd "$stage/tests"
status=0
HOME=$stage/home setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@" || status=$?
exit "$status"
