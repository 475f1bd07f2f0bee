#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are not installed yet.
#
# Another package manager may hold apt's locks (on a freshly installed desktop the automatic
# upgrades hold them for minutes after boot): then this waits for them, saying so, up to
# TOKEI_APT_LOCK_WAIT seconds (300 by default), and fails with apt's own message if they are
# still held.
set -euo pipefail
missing=()
for pkg in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
wait_s=${TOKEI_APT_LOCK_WAIT:-300}
deadline=$((SECONDS + wait_s))
# apt-get update gives up at once on a held lock: try again until the deadline.
said=
until out=$("${sudo[@]}" apt-get update -q 2>&1); do
  if grep -q 'Could not get lock' <<<"$out" && [ "$SECONDS" -lt "$deadline" ]; then
    [ -n "$said" ] || echo "Waiting for another package manager to finish (up to ${wait_s} s)..."
    said=1
    sleep 2
    continue
  fi
  printf '%s\n' "$out" >&2
  exit 1
done
printf '%s\n' "$out"
# apt-get install waits for the lock by itself, saying so, for the time that is left.
left=$((deadline - SECONDS))
[ "$left" -gt 0 ] || left=1
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout="$left" "${missing[@]}"
