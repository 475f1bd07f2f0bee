#!/usr/bin/env bash
# The installer and a package manager that holds apt's locks: it waits, saying so, while they are
# held, goes on once they are free, and fails with apt's own message when they stay held past
# its limit. The package asked for does not exist, so nothing is installed: getting as far as
# apt's "Unable to locate package" shows the locks were passed.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "skipped: holding apt's locks needs root"; exit 0; }
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT

# Holds apt's two locks as apt does (POSIX record locks) for $1 seconds.
hold() {
  /usr/bin/python3 - "$1" <<'PY' &
import fcntl, sys, time
files = [open(p, "a") for p in ("/var/lib/apt/lists/lock", "/var/lib/dpkg/lock-frontend")]
for f in files:
    fcntl.lockf(f, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
PY
  holder=$!
  # Until both are held.
  for _ in $(seq 100); do
    /usr/bin/python3 -c 'import fcntl,sys; fcntl.lockf(open("/var/lib/dpkg/lock-frontend","a"), fcntl.LOCK_EX|fcntl.LOCK_NB)' 2>/dev/null || return 0
    sleep 0.1
  done
  echo "the locks were never held"; exit 1
}

# Held for 5 s, waited for up to a minute: the installer goes on after them.
hold 5
start=$SECONDS
status=0
TOKEI_APT_LOCK_WAIT=60 "$source_dir/tools/install-deps.sh" tokei-no-such-package >"$work/out" 2>&1 || status=$?
wait "$holder" || true
holder=
cat "$work/out"
[ "$status" -ne 0 ] || { echo "a package that does not exist was installed?"; exit 1; }
grep -q 'Waiting for another package manager' "$work/out" || { echo "nothing said of the wait"; exit 1; }
grep -q 'Unable to locate package tokei-no-such-package' "$work/out" ||
  { echo "the installer did not get past the locks"; exit 1; }
[ $((SECONDS - start)) -ge 4 ] || { echo "the installer did not wait"; exit 1; }

# Held for longer than the installer waits: it fails with apt's own message.
hold 60
start=$SECONDS
status=0
TOKEI_APT_LOCK_WAIT=3 "$source_dir/tools/install-deps.sh" tokei-no-such-package >"$work/out" 2>&1 || status=$?
kill "$holder"
holder=
cat "$work/out"
[ "$status" -ne 0 ] || { echo "the installer succeeded with the locks held"; exit 1; }
grep -q 'Could not get lock' "$work/out" || { echo "apt's own message is missing"; exit 1; }
[ $((SECONDS - start)) -lt 30 ] || { echo "the installer waited past its limit"; exit 1; }
