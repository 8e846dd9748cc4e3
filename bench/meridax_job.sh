#!/usr/bin/env bash
# A whole meridax file job of 2000 IUGG-67 points to EOV, driven by an answer
# script: read, convert, 106 screen pages, output file.  Prints the CPU time
# of the run (user + system), the median of five runs with their spread, and
# the load of the machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
meridax=${MERIDAX:-$here/build/bin/meridax}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# 2000 points over the country: latitude 45.8..48.5, longitude 16.2..22.8.
awk 'BEGIN {
  for (i = 0; i < 2000; i++) {
    lat = 45.8 + (i % 50) * 0.054; lon = 16.2 + int(i / 50) * 0.165
    d1 = int(lat); m1 = int((lat - d1) * 60); s1 = ((lat - d1) * 60 - m1) * 60
    d2 = int(lon); m2 = int((lon - d2) * 60); s2 = ((lon - d2) * 60 - m2) * 60
    printf " %-10s  %3d-%02d-%07.4f  %3d-%02d-%07.4f  %9.3f\r\n", "P" i + 1, d1, m1, s1, d2, m2, s2, 100 + i % 300
  }
}' > IUG2000.DAT
{
  printf '2026-12-21\nKetezer pont\nD\nIUG2000.DAT\n8\n5\n'
  for _ in $(seq 105); do printf '\n'; done
  printf 'I\nEOV2000.DAT\nN\nI\n'
} > answers.txt

source "$here/bench/paired_rounds.sh"
: > cpu.txt
for _ in 1 2 3 4 5; do
  TIMEFORMAT='%U %S'
  t=$( { time "$meridax" < answers.txt > screen.bin; } 2>&1 )
  echo "$t" | awk '{ printf "%.0f\n", ($1 + $2) * 1000 }' >> cpu.txt
done
lines=$(wc -l < EOV2000.DAT)
echo "meridax 2000-point file job (IUG -> EOV, listing and output file): $(middleOf 1 < cpu.txt) ms CPU," \
  "${lines} records written; load$(uptime | sed 's/.*average://')"
