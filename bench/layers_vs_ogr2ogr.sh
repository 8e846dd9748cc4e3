#!/usr/bin/env bash
# A GeoPackage of a million EOV points with heights to ETRS89, through the
# national correction grid and geoid, by meridax --layers and by
# ogr2ogr -t_srs EPSG:4937 with the same grids (the PROJ pipeline of
# data/hungarian-grids/README.md, given with -ct), side by side in one
# run: wall clock of each in RUNS paired rounds (default 3;
# bench/paired_rounds.sh: each round runs both once in turn, each started
# by build/bin/mx_best_of with its output file removed outside the time;
# the ratio is the median of the rounds' own ratios, with its spread), and
# the largest difference between their points.  BUILD names the build
# folder (default build, configured and built when meridax-layers or
# mx_best_of is missing); BIG the number of points (default 1000000).  Not
# run by CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
grids=$here/data/hungarian-grids
runs=${RUNS:-3}
big=${BIG:-1000000}
meridax=$build/bin/meridax
bestOf=$build/bin/mx_best_of
if [ ! -x "$build/bin/meridax-layers" ] || [ ! -x "$bestOf" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j --target meridax meridax_layers mx_best_of >/dev/null
fi
command -v ogr2ogr >/dev/null || { echo "ogr2ogr (Debian package gdal-bin) is not installed"; exit 1; }

# EOV easting, northing in, ETRS89 latitude, longitude, height out (the
# axis order of EPSG:4937, as -ct wants it).
source "$here/bench/grid_pipeline.sh"
pipeline="$(gridPipeline "$grids")
  +step +proj=axisswap +order=2,1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A lattice over Y 550000..820000, X 140000..270000, heights 100..399 m.
side=$(awk -v n="$big" 'BEGIN { printf "%d", sqrt(n) }')
awk -v s="$side" 'BEGIN { print "id,y,x,h"; for (i = 0; i < s; i++) for (j = 0; j < s; j++)
  printf "%d,%.3f,%.3f,%d\n", i * s + j, 550000 + 270000 / s * i + 0.123, 140000 + 130000 / s * j + 0.456, 100 + (i + j) % 300 }' > eov.csv
ogr2ogr -f GPKG eov.gpkg eov.csv -oo X_POSSIBLE_NAMES=y -oo Y_POSSIBLE_NAMES=x -oo Z_POSSIBLE_NAMES=h \
  -oo KEEP_GEOM_COLUMNS=NO -oo AUTODETECT_TYPE=YES -a_srs EPSG:23700 -nlt POINTZ -nln points
points=$(ogrinfo -so eov.gpkg points | awk -F': ' '/Feature Count/ { print $2 }')

source "$here/bench/paired_rounds.sh"
loadBefore=$(uptime | sed 's/.*average://')
# One run's seconds, its output file removed before it, outside the time.
once() { "$bestOf" 1 -o /dev/null "$@" | cut -d ' ' -f 1; }
timedRounds "$runs" rounds.txt "once -r meridax.gpkg -- '$meridax' --from EOV --to ETRS89 --layers eov.gpkg meridax.gpkg" \
  "once -r ogr2ogr.gpkg -- ogr2ogr -f GPKG -t_srs EPSG:4937 -ct '$pipeline' ogr2ogr.gpkg eov.gpkg"
ours=$(median rounds.txt 1)
theirs=$(median rounds.txt 2)

# The largest difference of the two, in metres (a degree of latitude about
# 111 km, of longitude 75 km here) and in height.
diff=$(/usr/bin/python3 - <<'PY'
from osgeo import ogr
ours, theirs = ogr.Open("meridax.gpkg"), ogr.Open("ogr2ogr.gpkg")
a, b = ours.GetLayer(0), theirs.GetLayer(0)
worst = [0.0, 0.0]
for i, (f, g) in enumerate(zip(a, b)):
    if i % 97:
        continue
    p, q = f.GetGeometryRef(), g.GetGeometryRef()
    worst[0] = max(worst[0], ((p.GetX() - q.GetX()) * 75e3) ** 2 + ((p.GetY() - q.GetY()) * 111e3) ** 2)
    worst[1] = max(worst[1], abs(p.GetZ() - q.GetZ()))
print(f"{worst[0] ** 0.5 * 1000:.2f} mm in position, {worst[1] * 1000:.3f} mm in height")
PY
)

printf '%s points EOV -> ETRS89 with heights, GeoPackage to GeoPackage, %s paired rounds, medians;' "$points" "$runs"
printf ' load%s before, %s after:\n' "$loadBefore" "$(uptime | sed 's/.*average://')"
printf '  meridax --layers          %8s s\n' "$ours"
printf '  ogr2ogr -t_srs EPSG:4937  %8s s   (%s times meridax)\n' "$theirs" "$(ratio rounds.txt 2 1)"
printf '  largest difference (every 97th point): %s\n' "$diff"
