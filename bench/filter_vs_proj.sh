#!/usr/bin/env bash
# The filter beside PROJ on a stream of points: WGS-84 latitude, longitude
# and height to EOV and to geocentric X, Y, Z, by `meridax --from WGS`
# (one thread), PROJ's `cct` (the pipeline projinfo gives for the same
# transformation, EPSG:1448 for EOV) and `cs2cs`, every program's output
# into a real file.  Paired rounds (bench/paired_rounds.sh): each round runs
# meridax, cct and cs2cs once in turn; the table gives each program's
# median and the median of the rounds' ratios PROJ / meridax with their
# spread.  Then the largest resident memory of the filter for 100 000 and
# for the full count of points: it must not grow with the stream.
#
#   bench/filter_vs_proj.sh [POINTS]      (default 1000000; ROUNDS, default 5)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
meridax=${MERIDAX:-$here/build/bin/meridax}
points=${1:-1000000}
count=${ROUNDS:-5}
for tool in cct cs2cs projinfo /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "needs $tool (Debian: proj-bin, time)"; exit 1; }
done
source "$here/bench/paired_rounds.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
loadBefore=$(uptime | sed 's/.*average://')

# Points inside the country's border, which the filter tests every point
# against: latitude 46.4..47.6, longitude 17.3..21.1.
make_points() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) {
      printf "%.9f %.9f %.3f\n", 46.4 + (i % 1000) * 0.0012, 17.3 + int(i / 1000) % 1000 * 0.0038, 100 + i % 300
    }
  }' > "$2"
}
make_points "$points" wgs.txt
make_points 100000 wgs_small.txt

peak() {  # the largest resident memory in kB (the last line: time notes a refusal's exit status before it)
  /usr/bin/time -f %M -o rss.txt "$@" > out.txt 2> notes.txt || true
  tail -n 1 rss.txt
}
pipeline() { projinfo -s "$1" -t "$2" -o PROJ -q | tr '\n' ' '; }

eov_pipeline=$(pipeline EPSG:4326 EPSG:23700)
xyz_pipeline=$(pipeline EPSG:4979 EPSG:4978)

rounds "$count" eov.txt "'$meridax' --threads 1 --no-names --from WGS --to EOV wgs.txt > m_eov.txt" \
  "cct -d 3 $eov_pipeline wgs.txt > c_eov.txt" "cs2cs -f %.3f EPSG:4326 EPSG:23700 wgs.txt > s_eov.txt"
rounds "$count" xyz.txt "'$meridax' --threads 1 --no-names --from WGS --to XYZ wgs.txt > m_xyz.txt" \
  "cct -d 3 $xyz_pipeline wgs.txt > c_xyz.txt" "cs2cs -f %.3f EPSG:4979 EPSG:4978 wgs.txt > s_xyz.txt"

for out in m_eov.txt m_xyz.txt; do
  [ "$(wc -l < $out)" -eq "$points" ] || { echo "meridax did not write $points lines into $out"; exit 1; }
done
printf '%s points, %s paired rounds, load%s before, %s after\n' "$points" "$count" "$loadBefore" \
  "$(uptime | sed 's/.*average://')"
printf '%-10s %9s %9s %9s   %-20s %s\n' route meridax cct cs2cs "cct/meridax" "cs2cs/meridax"
for route in eov xyz; do
  printf '%-10s %9s %9s %9s   %-20s %s\n' "WGS->${route^^}" "$(median $route.txt 1)" "$(median $route.txt 2)" \
    "$(median $route.txt 3)" "$(ratio $route.txt 2 1)" "$(ratio $route.txt 3 1)"
done

small=$(peak "$meridax" --threads 1 --no-names --from WGS --to EOV wgs_small.txt)
large=$(peak "$meridax" --threads 1 --no-names --from WGS --to EOV wgs.txt)
piped=$(cat wgs.txt | /usr/bin/time -f %M -o rss.txt "$meridax" --threads 1 --no-names --from WGS --to EOV > out.txt 2> notes.txt || true; tail -n 1 rss.txt)
printf 'meridax largest resident memory: %s kB for 100000 points, %s kB for %s points, %s kB from a pipe\n' \
  "$small" "$large" "$points" "$piped"
