#!/usr/bin/env bash
# EOV to ETRS89 with heights through the national correction grid and
# geoid, a million points, beside PROJ's cct running the same pipeline
# (that of data/hungarian-grids/README.md), in one run:
#
#   cct      a million points from a file to a file, wall clock, less its
#            start-up (one point);
#   ours     the same million points in memory (build/bin/mx_bench,
#            GridCompareEovToEtrs89), and the same with cct's text work
#            (reading "Y X H" lines, writing longitude, latitude and height
#            with nine decimals; GridCompareEovToEtrs89Text);
#   filter   meridax --threads 1 --from EOV --to ETRS89 from the same file
#            to a file, nine decimals of degrees and of metres as cct
#            writes them, wall clock (its start-up, the grids read,
#            included).
#
# It prints the cost per point and the ratios.  Everything runs in paired
# rounds (bench/paired_rounds.sh: each round runs cct on the million
# points, cct on one point, the filter and one repetition of the two
# in-memory benchmarks once in turn; a ratio is the median of the rounds'
# own ratios, with its spread).  RUNS rounds (default 5); BUILD names the
# build folder (default: build, configured and built when mx_bench is
# missing).  Not run by CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
bench=$build/bin/mx_bench
grids=$here/data/hungarian-grids
runs=${RUNS:-5}

meridax=$build/bin/meridax
if [ ! -x "$bench" ] || [ ! -x "$meridax" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j --target mx_bench meridax >/dev/null
fi
command -v cct >/dev/null || { echo "cct (Debian package proj-bin) is not installed"; exit 1; }

source "$here/bench/grid_pipeline.sh"
pipeline=$(gridPipeline "$grids")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The lattice of bench/grid_bench.cpp: 1000 × 1000 points over
# Y 550000..820000, X 140000..270000, heights 100..399 m.
awk 'BEGIN { for (i = 0; i < 1000; i++) for (j = 0; j < 1000; j++)
  printf "%.3f %.3f %d\n", 550000 + 270 * i + 0.123, 140000 + 130 * j + 0.456, 100 + (i + j) % 300 }' > eov.txt
head -n 1 eov.txt > one.txt

source "$here/bench/paired_rounds.sh"
loadBefore=$(uptime | sed 's/.*average://')
# One repetition of the in-memory benchmarks: nanoseconds a point of the
# conversion alone and of the conversion with the text, two columns.
benchOnce() {
  "$bench" --benchmark_filter='^GridCompareEovToEtrs89' --benchmark_format=csv 2>/dev/null > bench.csv
  local name
  for name in GridCompareEovToEtrs89 GridCompareEovToEtrs89Text; do
    awk -F, -v name="\"$name\"" '$1 == name { printf "%.3f ", 1e9 / $7 }' bench.csv
  done
}
# The programs by the wall clock, the benchmarks by their own figures.
measure() { if [ "$1" = benchOnce ]; then benchOnce; else wallSeconds "$1"; fi; }
# rounds.txt: cct a million points, cct one point, the filter (seconds),
# then the two in-memory figures (ns a point).
# shellcheck disable=SC2086
roundsBy measure "$runs" rounds.txt "cct -d 9 $(echo $pipeline) < eov.txt > etrs.txt" \
  "cct -d 9 $(echo $pipeline) < one.txt > etrs_one.txt" \
  "'$meridax' --threads 1 --no-names --from EOV --to ETRS89 -d 9 --angle-decimals 9 < eov.txt > filter.txt" \
  "benchOnce"
refused=$(grep -c 'ERROR' etrs.txt || true)
[ "$refused" -eq 0 ] || { echo "cct refused $refused points"; exit 1; }
filterLines=$(wc -l < filter.txt)
[ "$filterLines" -eq 1000000 ] || { echo "the filter wrote $filterLines lines"; exit 1; }
cctMany=$(median rounds.txt 1)
filterMany=$(median rounds.txt 3)
cctPoint=$(perItem rounds.txt 1 2 999999)
core=$(median rounds.txt 4)
text=$(median rounds.txt 5)
# cct's cost a point in each round against an in-memory column of the same round.
cctOver() { awk -v c="$1" '{ print (($1 - $2) / 999999 * 1e9) / $c }' rounds.txt | middleOf 1; }

echo "EOV -> ETRS89 with heights, 1 000 000 points: ours against $(cct --version 2>&1 | head -n 1)"
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $runs paired rounds, medians;" \
  "load$loadBefore before, $(uptime | sed 's/.*average://') after"
row() { printf '  %-52s %10s %s\n' "$@"; }
row "cct, file to file (${cctMany} s), less its start-up" "$cctPoint" "ns/point"
row "ours, conversion in memory" "$core" "ns/point"
row "ours, conversion with reading and writing the text" "$text" "ns/point"
row "ratio cct / ours (conversion)" "$(cctOver 4)" ""
row "ratio cct / ours (with the text)" "$(cctOver 5)" ""
row "cct, file to file, start-up included" "$cctMany" "s"
row "meridax --from EOV --to ETRS89, file to file" "$filterMany" "s"
row "ratio cct / meridax filter (the same files)" "$(ratio rounds.txt 1 3)" ""
