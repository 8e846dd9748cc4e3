#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build over its seed corpus for a bounded
# time:
#
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DMX_FUZZ=ON
#   cmake --build build-fuzz -j
#   fuzz/run.sh build-fuzz [SECONDS_PER_TARGET]
#
# Every seed of fuzz/corpus/<name>/ is run first, then bin/<name>_fuzz
# mutates them for the given time (12 s by default).  New inputs go to a
# scratch corpus, never into the repository.  A crash, a sanitizer report,
# a leak or a hang fails the script; the input that caused it is shown in
# hex and kept under $MX_FUZZ_FINDINGS (default: a folder the script names).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: fuzz/run.sh BUILD_FOLDER [SECONDS_PER_TARGET]}" && pwd)
seconds=${2:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=${MX_FUZZ_FINDINGS:-}

failed=0
for seeds in "$here"/corpus/*/; do
  name=$(basename "$seeds")
  fuzzer="$build/bin/${name}_fuzz"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz: $fuzzer is missing"
    failed=1
    continue
  fi
  mkdir -p "$work/$name/corpus" "$work/$name/found"
  start=$(date +%s)
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
       -artifact_prefix="$work/$name/found/" "$work/$name/corpus" "$seeds" > "$work/$name/log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
    cov=$(grep -o 'cov: [0-9]*' "$work/$name/log" | tail -n 1 || true)
    echo "fuzz: $name: ${runs:-?} inputs in $(( $(date +%s) - start )) s, $cov, no fault"
  else
    failed=1
    echo "fuzz: $name FAILED; the end of its log:"
    tail -n 60 "$work/$name/log"
    for found in "$work/$name/found"/*; do
      [ -e "$found" ] || continue
      echo "fuzz: input $(basename "$found") ($(wc -c < "$found") bytes):"
      od -A d -t x1z -v "$found" | head -n 40
      if [ -z "$findings" ]; then findings=$(mktemp -d /tmp/mx-fuzz-findings-XXXXXX); fi
      mkdir -p "$findings/$name"
      cp "$found" "$findings/$name/"
    done
  fi
done
if [ -n "$findings" ] && [ "$failed" -ne 0 ]; then echo "fuzz: failing inputs kept in $findings"; fi
exit "$failed"
