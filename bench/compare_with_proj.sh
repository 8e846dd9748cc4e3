#!/usr/bin/env bash
# meridax side by side with PROJ doing the same work, in one run:
#
#   1. whole jobs as an operator runs them: 2000 WGS-84 points to geocentric
#      XYZ and 2000 IUGG-67 points to EOV, each read from a point file,
#      listed on the screen page by page and written to an output file
#      (meridax driven by an answer file), against cs2cs converting the same
#      points from a file into a file with the equivalent definitions;
#   2. the cost per point of the conversions alone: meridax's steps over
#      2000 points (build/bin/mx_bench, ProjCompareRoute*) against cs2cs and
#      cct on a million points less their start-up;
#   3. the floor: just the transcendental functions the steps call, in the
#      same number and with the same arguments (ProjCompareFloor*);
#   4. the goals, as ratios: whole 2000-point jobs WGS-84 -> XYZ, IUGG-67 ->
#      EOV, XYZ -> GAK and WGS-84 -> EOV against the floor program
#      (build/bin/mx_floor_job: the same file read, the same listing and
#      output file written with std::from_chars and std::to_chars, nothing
#      converted) and against cs2cs; the core against its library calls made
#      independently for every one of the 132 routes (build/bin/mx_route_core
#      against build/bin/mx_route_calls, which records each route's maths
#      library calls and makes them again independently); a koefax run of
#      500 points at degree 10 against an empty C++ process
#      (build/bin/mx_empty_process); the filter (meridax --from WGS --to EOV
#      and --to XYZ) against cct per point on a million points;
#   5. where a 2000-point job's time goes against cs2cs's: the start of each
#      process, the job of one point, the job of 2000.
#
# It prints the figures and their ratios.  Times are wall-clock medians of
# several runs, and the goals' ratios the medians of paired rounds' own
# ratios with their spread (bench/paired_rounds.sh); whole processes are
# started by build/bin/mx_best_of,
# which times from the fork to the end of the wait, with no shell around
# the program; the machine should be otherwise idle.  PROJ's proj-bin
# is installed when missing (Debian, as root).  BUILD names the build
# folder (default: build, configured and built when the programs are
# missing).  Not run by CI.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$here/build}
case "$build" in /*) ;; *) build=$here/$build ;; esac
meridax=$build/bin/meridax
bench=$build/bin/mx_bench
runs=${RUNS:-15}
big=${BIG:-1000000}

koefax=$build/bin/koefax
floor=$build/bin/mx_floor_job
empty=$build/bin/mx_empty_process
bestOf=$build/bin/mx_best_of
routeCore=$build/bin/mx_route_core
routeCalls=$build/bin/mx_route_calls
tools=(meridax koefax mx_bench mx_floor_job mx_empty_process mx_best_of mx_route_core mx_route_calls)
for tool in "${tools[@]}"; do
  if [ ! -x "$build/bin/$tool" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" -j --target "${tools[@]}" >/dev/null
    break
  fi
done
if ! command -v cs2cs >/dev/null || ! command -v cct >/dev/null || ! command -v projinfo >/dev/null; then
  echo "installing proj-bin"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends proj-bin >/dev/null
fi

wgs84="+proj=longlat +ellps=WGS84"
geocent="+proj=geocent +ellps=WGS84"
grs67="+proj=longlat +ellps=GRS67"
eov="+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 +x_0=650000 +y_0=200000 +ellps=GRS67"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# n points over the country, latitude 45.8..48.5, longitude 16.2..22.8,
# heights 100..400 m (the grid of bench/proj_compare_bench.cpp), each angle
# held in ten-thousandths of a second so that meridax's point file and
# PROJ's input carry exactly the same values.  $1: meridax (DMS records) or
# proj (decimal degrees, longitude first).
points() {
  awk -v n="$1" -v form="$2" 'function dms(deg,   t, d, m) {
      t = int(deg * 36000000 + 0.5); d = int(t / 36000000); m = int((t - d * 36000000) / 600000)
      return sprintf("%3d-%02d-%07.4f", d, m, (t - d * 36000000 - m * 600000) / 10000)
    }
    function dec(deg,   t) { t = int(deg * 36000000 + 0.5); return sprintf("%.12f", t / 36000000) }
    BEGIN {
      for (i = 0; i < n; i++) {
        lat = 45.8 + (i % 50) * 0.054; lon = 16.2 + int(i / 50) % 40 * 0.165; h = 100 + i % 300
        if (form == "meridax") printf " %-10s  %s  %s  %9.3f\r\n", "P" (i + 1), dms(lat), dms(lon), h
        else printf "%s %s %d\n", dec(lon), dec(lat), h
      }
    }'
}

points 2000 meridax > PONTOK.DAT
points 2000 proj > lonlat2000.txt
points "$big" proj > lonlatbig.txt
head -n 1 lonlat2000.txt > lonlat1.txt

# The answers of whole file jobs ($5 of them in one run): more empty lines
# than the listing has pages (an extra one only repeats the output
# question), the output file, no printout, then the next job or the end.
answers() {
  printf '2026-12-21\n'
  for job in $(seq "$5"); do
    printf '%s\nD\nPONTOK.DAT\n%s\n%s\n' "$1" "$2" "$3"
    for _ in $(seq 250); do printf '\n'; done
    printf 'I\n%s\nN\n%s\n' "$4" "$([ "$job" -eq "$5" ] && echo I || echo N)"
  done
}
answers "WGS-84 to XYZ" 11 12 KI_XYZ.DAT 1 > wgs_xyz.ans
answers "IUGG-67 to EOV" 8 5 KI_EOV.DAT 1 > iug_eov.ans
# Ten such jobs in one run, and the same ten jobs of one point each: the
# difference is the cost of 19990 points, free of start-up and dialogue.
answers "WGS-84 to XYZ" 11 12 KI_XYZ.DAT 10 > wgs_xyz10.ans
answers "IUGG-67 to EOV" 8 5 KI_EOV.DAT 10 > iug_eov10.ans
mkdir one
head -n 1 PONTOK.DAT > one/PONTOK.DAT

# The median wall-clock time of $runs runs of a program, in seconds:
#   proc [-i INPUT] [-o OUTPUT] [-r REMOVE]... -- PROGRAM [ARG]...
proc() { "$bestOf" "$runs" "$@" | cut -d ' ' -f 2; }

mxXyz=$(proc -i wgs_xyz.ans -o screen1.bin -r KI_XYZ.DAT -- "$meridax")
mxEov=$(proc -i iug_eov.ans -o screen2.bin -r KI_EOV.DAT -- "$meridax")
mxXyz10=$(proc -i wgs_xyz10.ans -o screen1.bin -r KI_XYZ.DAT -- "$meridax")
mxEov10=$(proc -i iug_eov10.ans -o screen2.bin -r KI_EOV.DAT -- "$meridax")
mxXyz1=$(cd one && proc -i ../wgs_xyz10.ans -o screen1.bin -r KI_XYZ.DAT -- "$meridax")
mxEov1=$(cd one && proc -i ../iug_eov10.ans -o screen2.bin -r KI_EOV.DAT -- "$meridax")
pjXyz=$(proc -i lonlat2000.txt -o xyz2000.txt -- cs2cs -f %.3f $wgs84 +to $geocent)
pjEov=$(proc -i lonlat2000.txt -o eov2000.txt -- cs2cs -f %.3f $grs67 +to $eov)

# The same work: the output files against PROJ's, point by point.
gap=$(paste -d ' ' <(tr -d '\r' < KI_XYZ.DAT) xyz2000.txt | awk '
  { for (k = 0; k < 3; k++) { d = $(2 + k) - $(5 + k); if (d < 0) d = -d; if (d > m) m = d } } END { printf "%.4f", m }')
gapEov=$(paste -d ' ' <(tr -d '\r' < KI_EOV.DAT) eov2000.txt | awk '
  { d = $2 - $5; if (d < 0) d = -d; if (d > m) m = d; d = $3 - $6; if (d < 0) d = -d; if (d > m) m = d } END { printf "%.4f", m }')
[ "$(wc -l < KI_XYZ.DAT)" -eq 2000 ] && [ "$(wc -l < KI_EOV.DAT)" -eq 2000 ] || { echo "meridax did not write 2000 points"; exit 1; }

# meridax per point within whole jobs: ten jobs of 2000 points less ten of one.
jobPoint() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) / 19990 * 1e9 }'; }
mxJobXyz=$(jobPoint "$mxXyz1" "$mxXyz10")
mxJobEov=$(jobPoint "$mxEov1" "$mxEov10")

# Per point of a stream: $big points less the start-up (one point).
#   perPoint ONE_POINT_FILE MANY_POINTS_FILE PROGRAM [ARG]...
perPoint() {
  local oneFile=$1 manyFile=$2 one many
  shift 2
  one=$(proc -i "$oneFile" -o stream_one.txt -- "$@")
  many=$(proc -i "$manyFile" -o stream_many.txt -- "$@")
  awk -v a="$one" -v b="$many" -v n="$big" 'BEGIN { printf "%.1f", (b - a) / (n - 1) * 1e9 }'
}
runs=3
csXyz=$(perPoint lonlat1.txt lonlatbig.txt cs2cs -f %.3f $wgs84 +to $geocent)
csEov=$(perPoint lonlat1.txt lonlatbig.txt cs2cs -f %.3f $grs67 +to $eov)
ccXyz=$(perPoint lonlat1.txt lonlatbig.txt cct -d 3 +proj=cart +ellps=WGS84)
ccEov=$(perPoint lonlat1.txt lonlatbig.txt cct -d 3 $eov)

# meridax's steps and their floor, nanoseconds per point: the best of 10
# repetitions, interleaved so that both meet the same state of the machine.
"$bench" --benchmark_filter='^ProjCompare' --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_format=csv 2>/dev/null > bench.csv
ns() {
  awk -F, -v name="\"$1\"" '$1 == name { v = 1e9 / $7; if (best == "" || v < best) best = v } END { printf "%.1f", best }' bench.csv
}
coreXyz=$(ns ProjCompareRouteWgsToXyz)
coreEov=$(ns ProjCompareRouteIugToEov)
floorXyz=$(ns ProjCompareFloorWgsToXyz)
floorEov=$(ns ProjCompareFloorIugToEov)
of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
lower() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }
pjBestXyz=$(lower "$csXyz" "$ccXyz")
pjBestEov=$(lower "$csEov" "$ccEov")

echo "meridax against PROJ ($(cs2cs 2>&1 | head -n 1)), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores"
row() { printf '  %-16s %-48s %10s %s\n' "$@"; }
million() { awk -v n="$1" 'BEGIN { printf "(%.2f million points/s)", 1e3 / n }'; }

echo
echo "Whole job of 2000 points, wall clock, best of ${RUNS:-15}:"
row "WGS-84 -> XYZ" "meridax: point file, 223 screen pages, output" "$mxXyz" "s"
row "" "cs2cs: file to file" "$pjXyz" "s"
row "" "ratio PROJ / meridax" "$(of "$pjXyz" "$mxXyz")" ""
row "IUGG-67 -> EOV" "meridax: point file, 106 screen pages, output" "$mxEov" "s"
row "" "cs2cs: file to file" "$pjEov" "s"
row "" "ratio PROJ / meridax" "$(of "$pjEov" "$mxEov")" ""
echo "  largest difference of meridax's output files to cs2cs's: ${gap} m (XYZ), ${gapEov} m (EOV)"

echo
echo "Per point of a job: reading, converting and writing its line (meridax: ten 2000-point jobs"
echo "in one run less ten 1-point jobs, screen listing included; PROJ: $big points less 1):"
row "WGS-84 -> XYZ" "meridax" "$mxJobXyz" "ns"
row "" "cs2cs" "$csXyz" "ns"
row "" "cct" "$ccXyz" "ns"
row "" "ratio PROJ (the lower) / meridax" "$(of "$pjBestXyz" "$mxJobXyz")" ""
row "IUGG-67 -> EOV" "meridax" "$mxJobEov" "ns"
row "" "cs2cs" "$csEov" "ns"
row "" "cct" "$ccEov" "ns"
row "" "ratio PROJ (the lower) / meridax" "$(of "$pjBestEov" "$mxJobEov")" ""

echo
echo "Per point, meridax's core (the steps over 2000 points in memory, best of 10) against"
echo "PROJ's per-point cost above, and the floor (the transcendental functions those steps"
echo "call, in the same number, with the same arguments):"
row "WGS-84 -> XYZ" "meridax core" "$coreXyz" "ns $(million "$coreXyz")"
row "" "ratio PROJ (the lower) / meridax core" "$(of "$pjBestXyz" "$coreXyz")" ""
row "" "floor: sin, cos, sqrt, cos, sin" "$floorXyz" "ns"
row "" "ratio meridax core / floor" "$(of "$coreXyz" "$floorXyz")" ""
row "IUGG-67 -> EOV" "meridax core" "$coreEov" "ns $(million "$coreEov")"
row "" "ratio PROJ (the lower) / meridax core" "$(of "$pjBestEov" "$coreEov")" ""
row "" "floor: sin pow tan pow atan cos sin cos sin" "$floorEov" "ns"
row "" "       sqrt asin asin tan log (14 calls)" "" ""
row "" "ratio meridax core / floor" "$(of "$coreEov" "$floorEov")" ""

# --- the goals ------------------------------------------------------------------------
runs=${RUNS:-15}
cp "$here"/examples/EOV_SZT.POL "$here"/examples/EOV_GAK.POL "$here"/examples/EOV_WGS.POL .
# Geocentric points of a grid 0.14 degrees of longitude apart (16.2..21.7 E:
# the geocentric area stops short of the eastern edge), in meridax's
# geocentric record (X, Y, Z).
awk '{ $1 = 16.2 + (int((NR - 1) / 50) % 40) * 0.14; print }' lonlat2000.txt | cs2cs -f %.3f $wgs84 +to $geocent | awk '{ printf " %-10s  %12.3f  %12.3f  %12.3f\r\n", "P" NR, $1, $2, $3 }' > XYZ.DAT
awk '{ printf "%.3f %.3f %.3f\n", $2, $3, $4 }' XYZ.DAT > xyz2000in.txt
# $1 title, $2 input file, $3 from, $4 to, $5 output file, $6 extra answer after the systems.
jobAnswers() {
  printf '2026-12-21\n%s\nD\n%s\n%s\n%s\n%b' "$1" "$2" "$3" "$4" "$6"
  for _ in $(seq 250); do printf '\n'; done
  printf 'I\n%s\nN\nI\n' "$5"
}
jobAnswers "WGS-84 to XYZ" PONTOK.DAT 11 12 G1.DAT "" > goal1.ans
jobAnswers "IUGG-67 to EOV" PONTOK.DAT 8 5 G2.DAT "" > goal2.ans
jobAnswers "XYZ to GAK" XYZ.DAT 12 9 G3.DAT "21\n" > goal3.ans
jobAnswers "WGS-84 to EOV" PONTOK.DAT 11 5 G4.DAT "" > goal4.ans
hd72="+towgs84=52.17,-71.82,-14.9"
pulkovo="+towgs84=28,-121,-77"
gak="+proj=tmerc +lat_0=0 +lon_0=21 +k=1 +x_0=4500000 +y_0=0 +ellps=krass $pulkovo"

# In paired rounds: every round runs each job, its floor, its durable floor
# and cs2cs once, one after the other, so that all meet the same state of
# the machine (the disk's flush time swings by milliseconds); each ratio is
# the median of the rounds' own ratios, with its spread (goal$k.txt: one
# line a round, job floor durable cs2cs).
once() { "$bestOf" 1 "$@" | cut -d ' ' -f 1; }
jobTime() { once -i goal$1.ans -o screen$1.bin -r G$1.DAT -- "$meridax"; }
floorTime() { once -o floor$1.bin -r F$1.DAT -- "$floor" "$2" "$3" "$4" F$1.DAT "$5" ${6:+"$6"}; }
floorArgs=("" "e g PONTOK.DAT 9" "e p PONTOK.DAT 9" "g p XYZ.DAT 9" "e p PONTOK.DAT 9")
projTime() {
  case $1 in
    1) once -i lonlat2000.txt -o xyz2000.txt -- cs2cs -f %.3f $wgs84 +to $geocent ;;
    2) once -i lonlat2000.txt -o eov2000.txt -- cs2cs -f %.3f $grs67 +to $eov ;;
    3) once -i xyz2000in.txt -o gak2000.txt -- cs2cs -f %.3f $geocent +to $gak ;;
    4) once -i lonlat2000.txt -o eovw2000.txt -- cs2cs -f %.3f $wgs84 +to $eov $hd72 ;;
  esac
}
for k in 1 2 3 4; do : > goal$k.txt; done
for _ in $(seq "$runs"); do
  for k in 1 2 3 4; do
    # shellcheck disable=SC2086
    echo "$(jobTime $k) $(floorTime $k ${floorArgs[$k]}) $(floorTime $k ${floorArgs[$k]} durable) $(projTime $k)" >> goal$k.txt
  done
done
source "$here/bench/paired_rounds.sh"
goalJob=(); goalFloor=(); goalDurable=(); goalProj=()
for k in 1 2 3 4; do
  goalJob[$k]=$(median goal$k.txt 1)
  goalFloor[$k]=$(median goal$k.txt 2)
  goalDurable[$k]=$(median goal$k.txt 3)
  goalProj[$k]=$(median goal$k.txt 4)
done
for k in 1 2 3 4; do
  [ "$(wc -l < G$k.DAT)" -eq 2000 ] || { echo "meridax did not write 2000 points in goal job $k"; exit 1; }
done

# Where a whole job's time goes against cs2cs's: each process's start (an
# empty C++ process; cs2cs converting one point), meridax's job of one
# point with the same dialogue, and the 2000-point jobs above.
mkdir -p onejob
head -n 1 PONTOK.DAT > onejob/PONTOK.DAT
emptyStart=$(proc -- "$empty")
mxOne=$(cd onejob && cp ../EOV_*.POL . && proc -i ../goal4.ans -o screen.bin -r G4.DAT -- "$meridax")
pjOne=$(proc -i lonlat1.txt -o one2000.txt -- cs2cs -f %.3f $wgs84 +to $eov $hd72)
screenBytes=$(wc -c < screen4.bin)

# The filter against cct per point on a million points (the pipelines
# projinfo gives, as bench/filter_vs_proj.sh takes them): latitude,
# longitude and height in, one line a point out.
awk -v n="$big" 'BEGIN {
  for (i = 0; i < n; i++) printf "%.9f %.9f %.3f\n", 45.8 + (i % 1000) * 0.0027, 16.2 + int(i / 1000) % 1000 * 0.0066, 100 + i % 300
}' > latlonbig.txt
head -n 1 latlonbig.txt > latlon1.txt
pipeline() { projinfo -s "$1" -t "$2" -o PROJ -q | tr '\n' ' '; }
eovPipeline=$(pipeline EPSG:4326 EPSG:23700)
xyzPipeline=$(pipeline EPSG:4979 EPSG:4978)
runs=3
# shellcheck disable=SC2086
ccFilterEov=$(perPoint latlon1.txt latlonbig.txt cct -d 3 $eovPipeline)
# shellcheck disable=SC2086
ccFilterXyz=$(perPoint latlon1.txt latlonbig.txt cct -d 3 $xyzPipeline)
mxFilterEov=$(perPoint latlon1.txt latlonbig.txt "$meridax" --threads 1 --no-names --from WGS --to EOV)
mxFilterXyz=$(perPoint latlon1.txt latlonbig.txt "$meridax" --threads 1 --no-names --from WGS --to XYZ)
runs=${RUNS:-15}

# The core of every route against its library calls made independently.
"$routeCore" > route_core.txt
"$routeCalls" > route_calls.txt
awk 'NR == FNR { core[$1 " -> " $2] = $3; next }
     { route = $2 " -> " $3; if ($1 == 0) { free = free " " $2 "->" $3; next }
       r = core[route] / $4; n++; if (r <= 1.3) within++; if (r > largest) largest = r
       if (r > 1.3) over = over sprintf("  %s %.2f", route, r)
       print r > "ratios.txt" }
     END {
       printf "%d routes with library calls: %d within 1.3, the largest %.2f\n", n, within, largest
       printf "over 1.3:%s\n", (over == "" ? " none" : over)
       printf "no library calls (arithmetic only):%s\n", free
     }' route_core.txt route_calls.txt > route_ratios.txt
median=$(sort -n ratios.txt | awk '{ r[NR] = $1 } END { printf "%.2f", r[int((NR + 1) / 2)] }')
echo "median $median" >> route_ratios.txt

mkdir -p fit
cp "$here"/tests/data/koefax/szt_country500_degree10.txt fit/pts.txt
printf '1\npts.txt\ndoc.txt\nI\n' > fit/answers.txt
(cd fit && "$koefax" < answers.txt > screen.bin)
kfRun=$(cd fit && proc -i answers.txt -o screen.bin -- "$koefax")
kfEmpty=$(cd fit && proc -i answers.txt -o screen.bin -- "$empty")

echo
echo "Goals, ratios from this run (whole processes: $runs paired rounds of wall-clock runs, each"
echo "round running every job, its floors and cs2cs once, started without a shell; the output"
echo "file removed before each run, outside the time; seconds are medians, each ratio the median"
echo "of the rounds' own ratios with its spread; load$(uptime | sed 's/.*average://')):"
printf '  %-16s %10s %10s %10s %10s %20s %20s %20s\n' "2000 points" "meridax s" "floor s" "durable s" "cs2cs s" \
  "meridax/floor" ".../durable" "meridax/cs2cs"
names=("" "WGS-84 -> XYZ" "IUGG-67 -> EOV" "XYZ -> GAK" "WGS-84 -> EOV")
for k in 1 2 3 4; do
  printf '  %-16s %10s %10s %10s %10s %20s %20s %20s\n' "${names[$k]}" "${goalJob[$k]}" "${goalFloor[$k]}" \
    "${goalDurable[$k]}" "${goalProj[$k]}" "$(ratio goal$k.txt 1 2)" "$(ratio goal$k.txt 1 3)" "$(ratio goal$k.txt 1 4)"
done
echo "  (floor: the same file read, listing and output file written by from_chars/to_chars; durable:"
echo "  the floor putting its output file in place as meridax does, forced to the disk and renamed)"
echo "  where the time goes, WGS-84 -> EOV: an empty C++ process starts and ends in $emptyStart s;"
echo "  meridax's job of one point, same dialogue, $mxOne s; of 2000 points ${goalJob[4]} s,"
echo "  $screenBytes bytes of screen; cs2cs converting one point $pjOne s, 2000 points ${goalProj[4]} s."
echo "  0.12 of cs2cs's 2000 points is $(awk -v a="${goalProj[4]}" 'BEGIN { printf "%.4f", 0.12 * a }') s;" \
  "the floor alone takes ${goalFloor[4]} s."
echo "  core / its library calls made independently, every route (mx_route_core, mx_route_calls):"
sed 's/^/    /' route_ratios.txt
echo "  koefax, 500 points at degree 10, both directions: $kfRun s; empty C++ process $kfEmpty s;" \
  "ratio $(of "$kfRun" "$kfEmpty")"
echo "  filter per point on $big points: WGS-84 -> EOV meridax $mxFilterEov ns, cct $ccFilterEov ns," \
  "cct/meridax $(of "$ccFilterEov" "$mxFilterEov");"
echo "    WGS-84 -> XYZ meridax $mxFilterXyz ns, cct $ccFilterXyz ns, cct/meridax $(of "$ccFilterXyz" "$mxFilterXyz")"
