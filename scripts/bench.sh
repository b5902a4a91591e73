#!/usr/bin/env bash
# Builds and runs every benchmark, printing Google Benchmark's results and the targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(bash "$root/scripts/build.sh" | tail -n 1)"
cd "$root"
status=0
for b in $(find "$dir/bench" -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
exit $status
