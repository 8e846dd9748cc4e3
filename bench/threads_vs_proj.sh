#!/usr/bin/env bash
# The filter on 1 to N threads beside PROJ's cct: EOV to ETRS89 with
# heights through the national correction grid and geoid (cct running the
# pipeline of data/hungarian-grids/README.md on the same grid files),
# POINTS points (default 10 000 000) from a file to a file, every program's
# output into a real file.
#
# Paired rounds: each round runs every side once in turn (meridax with
# --threads 1, with each count of THREADS, then cct), and each ratio is
# taken within its round; the table gives the median ratio over ROUNDS
# rounds (default 3) and its spread (lowest–highest).  Every program is
# started by build/bin/mx_best_of, without a shell, into a new file: the
# one before is removed outside the time (truncating 400 MB of text costs
# the run that opens it), and all write the same file name, so that no
# more than one output waits in memory for the disk and the system's
# writing out of older ones does not fall into a run.  The outputs of
# every thread count are compared with --threads 1 byte for byte in a run
# of each before the rounds.
# Goals: --threads N at least 0.8·N times as fast as --threads 1 on N free
# cores; on all cores at least 40 times as fast as cct.  The load of the
# machine (uptime) is printed with the figures.  Not run by CI.
#
#   bench/threads_vs_proj.sh            BUILD, POINTS, ROUNDS, THREADS ("2 4 8 15")
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
meridax=$build/bin/meridax
bestOf=$build/bin/mx_best_of
points=${POINTS:-10000000}
rounds=${ROUNDS:-3}
cores=$(nproc)
threads=${THREADS:-"2 4 8 $cores"}
grids=$here/data/hungarian-grids
command -v cct > /dev/null || { echo "cct (Debian package proj-bin) is not installed"; exit 1; }
[ -x "$meridax" ] && [ -x "$bestOf" ] || { echo "build $meridax and $bestOf first"; exit 1; }

source "$here/bench/grid_pipeline.sh"
pipeline=$(gridPipeline "$grids")

work=${WORK:-$(mktemp -d)}
trap 'rm -rf "$work"' EXIT
cd "$work"

# A lattice over the country, Y 550000..820000, X 140000..270000, heights
# 100..399 m, as bench/grid_bench.cpp, repeated to POINTS lines.
awk -v n="$points" 'BEGIN { for (k = 0; k < n; k++) { i = int(k / 1000) % 1000; j = k % 1000;
  printf "%.3f %.3f %d\n", 550000 + 270 * i + 0.123, 140000 + 130 * j + 0.456, 100 + (i + j) % 300 } }' > eov.txt

source "$here/bench/paired_rounds.sh"
loadBefore=$(uptime | sed 's/.*average://')
# One run's seconds into a new file OUTPUT:  once OUTPUT PROGRAM [ARG]...
once() { local out=$1; shift; "$bestOf" 1 -o "$out" -r "$out" -- "$@" | cut -d ' ' -f 1; }
# Three numbers a line are Y X HEIGHT (--no-names), as cct reads them.
filter() { echo "once $2 '$meridax' --from EOV --to ETRS89 -d 9 --angle-decimals 9 --no-names --threads $1 eov.txt"; }
eval "$(filter 1 one.txt)" > /dev/null
[ "$(wc -l < one.txt)" -eq "$points" ] || { echo "--threads 1 did not write $points lines"; exit 1; }
for n in $threads; do
  eval "$(filter "$n" out.txt)" > /dev/null
  cmp -s one.txt out.txt || { echo "--threads $n wrote other bytes than --threads 1"; exit 1; }
done
rm -f one.txt out.txt
sync
commands=("$(filter 1 out.txt)")
for n in $threads; do commands+=("$(filter "$n" out.txt)"); done
# shellcheck disable=SC2086
commands+=("once out.txt cct -d 9 $(echo $pipeline) eov.txt")
timedRounds "$rounds" rounds.txt "${commands[@]}"

set -- $threads
cctColumn=$(($# + 2))
echo "EOV -> ETRS89 with heights, $points points, file to file, $rounds paired rounds"
echo "load before the rounds:$loadBefore; after:$(uptime | sed 's/.*average://')"
echo "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $cores cores; $(cct --version 2>&1 | head -n 1)"
printf '  %-22s %9s  %-28s %s\n' "run" "median s" "speed-up on 1 thread" "cct / this"
printf '  %-22s %9s  %-28s %s\n' "meridax --threads 1" "$(median rounds.txt 1)" "" "$(ratio rounds.txt "$cctColumn" 1)"
column=2
for n in $threads; do
  printf '  %-22s %9s  %-28s %s\n' "meridax --threads $n" "$(median rounds.txt $column)" "$(ratio rounds.txt 1 $column) goal $(awk -v n="$n" 'BEGIN { printf "%.1f", 0.8 * n }')" "$(ratio rounds.txt "$cctColumn" $column)"
  column=$((column + 1))
done
printf '  %-22s %9s\n' "cct" "$(median rounds.txt "$cctColumn")"
