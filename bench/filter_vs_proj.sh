#!/usr/bin/env bash
# The filter beside PROJ on a stream of points: WGS-84 latitude, longitude
# and height to EOV and to geocentric X, Y, Z, by `meridax --from WGS`,
# PROJ's `cct` (the pipeline projinfo gives for the same transformation,
# EPSG:1448 for EOV) and `cs2cs`.  Wall clock of one single-threaded run
# each, output to /dev/null; the ratios PROJ / meridax in one table.  Then
# the largest resident memory of the filter for 100 000 and for the full
# count of points: it must not grow with the stream.
#
#   bench/filter_vs_proj.sh [POINTS]      (default 1000000)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
meridax=${MERIDAX:-$here/build/bin/meridax}
points=${1:-1000000}
for tool in cct cs2cs projinfo /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "needs $tool (Debian: proj-bin, time)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Points over the country: latitude 45.8..48.5, longitude 16.2..22.8.
make_points() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) {
      printf "%.9f %.9f %.3f\n", 45.8 + (i % 1000) * 0.0027, 16.2 + int(i / 1000) % 1000 * 0.0066, 100 + i % 300
    }
  }' > "$2"
}
make_points "$points" wgs.txt
make_points 100000 wgs_small.txt

seconds() {  # the wall clock of a command, its output dropped
  /usr/bin/time -f %e -o time.txt "$@" > /dev/null
  cat time.txt
}
peak() {  # the largest resident memory in kB
  /usr/bin/time -f %M -o rss.txt "$@" > /dev/null
  cat rss.txt
}
pipeline() { projinfo -s "$1" -t "$2" -o PROJ -q | tr '\n' ' '; }

eov_pipeline=$(pipeline EPSG:4326 EPSG:23700)
xyz_pipeline=$(pipeline EPSG:4979 EPSG:4978)

m_eov=$(seconds "$meridax" --from WGS --to EOV wgs.txt)
c_eov=$(seconds cct -d 3 $eov_pipeline wgs.txt)
s_eov=$(seconds cs2cs -f %.3f EPSG:4326 EPSG:23700 wgs.txt)
m_xyz=$(seconds "$meridax" --from WGS --to XYZ wgs.txt)
c_xyz=$(seconds cct -d 3 $xyz_pipeline wgs.txt)
s_xyz=$(seconds cs2cs -f %.3f EPSG:4979 EPSG:4978 wgs.txt)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }
printf '%s points, wall clock in seconds\n' "$points"
printf '%-10s %9s %9s %9s %12s %14s\n' route meridax cct cs2cs cct/meridax cs2cs/meridax
printf '%-10s %9s %9s %9s %12s %14s\n' "WGS->EOV" "$m_eov" "$c_eov" "$s_eov" "$(ratio "$c_eov" "$m_eov")" "$(ratio "$s_eov" "$m_eov")"
printf '%-10s %9s %9s %9s %12s %14s\n' "WGS->XYZ" "$m_xyz" "$c_xyz" "$s_xyz" "$(ratio "$c_xyz" "$m_xyz")" "$(ratio "$s_xyz" "$m_xyz")"

small=$(peak "$meridax" --from WGS --to EOV wgs_small.txt)
large=$(peak "$meridax" --from WGS --to EOV wgs.txt)
piped=$(cat wgs.txt | /usr/bin/time -f %M -o rss.txt "$meridax" --from WGS --to EOV > /dev/null; cat rss.txt)
printf 'meridax largest resident memory: %s kB for 100000 points, %s kB for %s points, %s kB from a pipe\n' \
  "$small" "$large" "$points" "$piped"
