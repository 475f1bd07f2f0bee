#!/usr/bin/env bash
# Fuzzes the entry reader for a bounded time: run_fuzz.sh FUZZER SEED-WRITER SECONDS [CORPUS].
# Starts from the conversion tests' table; without CORPUS the corpus it grows is thrown away.
set -euo pipefail
fuzzer=$1 seeds=$2 seconds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=${4:-$work/corpus}
mkdir -p "$corpus" "$work/seeds"
"$seeds" "$work/seeds"
# -timeout: any one input taking a second is a hang; findings are written into the work folder
# and shown below.
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=1 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$work/" "$corpus" "$work/seeds" >"$work/log" 2>&1 || status=$?
grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss)' "$work/log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  for found in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
    [ -e "$found" ] && { echo "finding: $(basename "$found")"; od -c "$found" | head -n 20; }
  done
  exit 1
fi
echo "no findings"
