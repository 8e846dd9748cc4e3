#!/usr/bin/env bash
# A GeoPackage of a million EOV points with heights to ETRS89, through the
# national correction grid and geoid, by meridax --layers and by
# ogr2ogr -t_srs EPSG:4937 with the same grids (the PROJ pipeline of
# data/hungarian-grids/README.md, given with -ct), side by side in one
# run: wall clock of each, the best of RUNS runs (default 3), and the
# largest difference between their points.  BUILD names the build folder
# (default build, configured and built when meridax-layers is missing);
# BIG the number of points (default 1000000).  Not run by CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
grids=$here/data/hungarian-grids
runs=${RUNS:-3}
big=${BIG:-1000000}
meridax=$build/bin/meridax
if [ ! -x "$build/bin/meridax-layers" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j --target meridax meridax_layers >/dev/null
fi
command -v ogr2ogr >/dev/null || { echo "ogr2ogr (Debian package gdal-bin) is not installed"; exit 1; }

# EOV easting, northing in, ETRS89 latitude, longitude, height out (the
# axis order of EPSG:4937, as -ct wants it).
pipeline="+proj=pipeline
  +step +inv +proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778
        +k_0=0.99993 +x_0=650000 +y_0=200000 +ellps=GRS67
  +step +proj=hgridshift +grids=$grids/etrs2eov_notowgs.gsb
  +step +proj=vgridshift +grids=$grids/geoid_eht2014.gtx +multiplier=1
  +step +proj=unitconvert +xy_in=rad +xy_out=deg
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

# Best wall-clock seconds of $runs runs of a command.
best() {
  local bestNs="" start end took
  for _ in $(seq "$runs"); do
    rm -f out.gpkg
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    took=$((end - start))
    if [ -z "$bestNs" ] || [ "$took" -lt "$bestNs" ]; then bestNs=$took; fi
  done
  awk -v ns="$bestNs" 'BEGIN { printf "%.2f", ns / 1e9 }'
}

ours=$(best "$meridax" --from EOV --to ETRS89 --layers eov.gpkg out.gpkg)
cp out.gpkg meridax.gpkg
theirs=$(best ogr2ogr -f GPKG -t_srs EPSG:4937 -ct "$pipeline" out.gpkg eov.gpkg)
cp out.gpkg ogr2ogr.gpkg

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

printf '%s points EOV -> ETRS89 with heights, GeoPackage to GeoPackage, best of %s runs:\n' "$points" "$runs"
printf '  meridax --layers          %6s s\n' "$ours"
printf '  ogr2ogr -t_srs EPSG:4937  %6s s   (%s times meridax)\n' "$theirs" \
  "$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.2f", a / b }')"
printf '  largest difference (every 97th point): %s\n' "$diff"
