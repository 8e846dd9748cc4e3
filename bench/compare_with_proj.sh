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
#      (build/bin/mx_floor_job: the job's input read and exactly the job's
#      bytes written, the screen's and the output file's, taken from a run
#      of meridax made once before the timing and compared with cmp, nothing
#      computed) and against cs2cs; the core against its library calls made
#      independently for every one of the 132 routes (build/bin/mx_route_core
#      against build/bin/mx_route_calls, which records each route's maths
#      library calls and makes them again independently); a koefax run of
#      500 points at degree 10 against an empty C++ process
#      (build/bin/mx_empty_process); the filter (meridax --from WGS --to EOV
#      and --to XYZ) against cct per point on a million points;
#   5. where a 2000-point job's time goes against cs2cs's: the start of each
#      process, the job of one point, the job of 2000.
#
# Every comparison is made in paired rounds (bench/paired_rounds.sh): each
# round runs every side once, one after the other, and a ratio is the
# median of the rounds' own ratios with its spread; seconds are medians.
# Whole processes are started by build/bin/mx_best_of, which times from the
# fork to the end of the wait, with no shell around the program; mx_bench's
# figures are one repetition a round.  The machine's load is printed with
# the figures.  PROJ's proj-bin is installed when missing (Debian, as
# root).  BUILD names the build folder (default: build, configured and
# built when the programs are missing); RUNS the rounds of the whole jobs
# (default 15), STREAM_ROUNDS those of the million-point streams and of
# the routes (default 3), BIG the points of the streams.  Not run by CI.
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

source "$here/bench/paired_rounds.sh"
streamRounds=${STREAM_ROUNDS:-3}
loadBefore=$(uptime | sed 's/.*average://')

# One run's seconds, for a timer line of the paired rounds:
#   once [-i INPUT] [-o OUTPUT] [-r REMOVE]... -- PROGRAM [ARG]...
once() { "$bestOf" 1 "$@" | cut -d ' ' -f 1; }

# Whole jobs beside cs2cs (jobs.txt: meridax XYZ, cs2cs XYZ, meridax EOV, cs2cs EOV).
timedRounds "$runs" jobs.txt \
  "once -i wgs_xyz.ans -o screen1.bin -r KI_XYZ.DAT -- '$meridax'" \
  "once -i lonlat2000.txt -o xyz2000.txt -- cs2cs -f %.3f $wgs84 +to $geocent" \
  "once -i iug_eov.ans -o screen2.bin -r KI_EOV.DAT -- '$meridax'" \
  "once -i lonlat2000.txt -o eov2000.txt -- cs2cs -f %.3f $grs67 +to $eov"
mxXyz=$(median jobs.txt 1)
pjXyz=$(median jobs.txt 2)
mxEov=$(median jobs.txt 3)
pjEov=$(median jobs.txt 4)

# The same work: the output files against PROJ's, point by point.
gap=$(paste -d ' ' <(tr -d '\r' < KI_XYZ.DAT) xyz2000.txt | awk '
  { for (k = 0; k < 3; k++) { d = $(2 + k) - $(5 + k); if (d < 0) d = -d; if (d > m) m = d } } END { printf "%.4f", m }')
gapEov=$(paste -d ' ' <(tr -d '\r' < KI_EOV.DAT) eov2000.txt | awk '
  { d = $2 - $5; if (d < 0) d = -d; if (d > m) m = d; d = $3 - $6; if (d < 0) d = -d; if (d > m) m = d } END { printf "%.4f", m }')
[ "$(wc -l < KI_XYZ.DAT)" -eq 2000 ] && [ "$(wc -l < KI_EOV.DAT)" -eq 2000 ] || { echo "meridax did not write 2000 points"; exit 1; }

# meridax's steps and their floor in memory, one repetition a round:
# nanoseconds a point of each, "route XYZ, route EOV, floor XYZ, floor EOV".
benchOnce() {
  "$bench" --benchmark_filter='^ProjCompare' --benchmark_format=csv 2>/dev/null > bench.csv
  local name
  for name in RouteWgsToXyz RouteIugToEov FloorWgsToXyz FloorIugToEov; do
    awk -F, -v name="\"ProjCompare$name\"" '$1 == name { printf "%.3f ", 1e9 / $7 }' bench.csv
  done
}

# Per point: meridax within whole jobs (ten jobs of 2000 points less ten of
# one, in one run each: the cost of 19990 points, free of start-up and
# dialogue), PROJ on $big points less one, and meridax's core in memory, in
# the same rounds (stream.txt, one column each):
#    1- 4  meridax: ten jobs XYZ, ten 1-point jobs XYZ, ten jobs EOV, ten 1-point jobs EOV
#    5- 8  cs2cs:   XYZ $big points, XYZ 1 point, EOV $big, EOV 1
#    9-12  cct:     the same
#   13-16  mx_bench ns a point: core XYZ, core EOV, floor XYZ, floor EOV
timedRounds "$streamRounds" stream.txt \
  "once -i wgs_xyz10.ans -o screen1.bin -r KI_XYZ.DAT -- '$meridax'" \
  "cd one && once -i ../wgs_xyz10.ans -o screen1.bin -r KI_XYZ.DAT -- '$meridax'" \
  "once -i iug_eov10.ans -o screen2.bin -r KI_EOV.DAT -- '$meridax'" \
  "cd one && once -i ../iug_eov10.ans -o screen2.bin -r KI_EOV.DAT -- '$meridax'" \
  "once -i lonlatbig.txt -o stream_many.txt -- cs2cs -f %.3f $wgs84 +to $geocent" \
  "once -i lonlat1.txt -o stream_one.txt -- cs2cs -f %.3f $wgs84 +to $geocent" \
  "once -i lonlatbig.txt -o stream_many.txt -- cs2cs -f %.3f $grs67 +to $eov" \
  "once -i lonlat1.txt -o stream_one.txt -- cs2cs -f %.3f $grs67 +to $eov" \
  "once -i lonlatbig.txt -o stream_many.txt -- cct -d 3 +proj=cart +ellps=WGS84" \
  "once -i lonlat1.txt -o stream_one.txt -- cct -d 3 +proj=cart +ellps=WGS84" \
  "once -i lonlatbig.txt -o stream_many.txt -- cct -d 3 $eov" \
  "once -i lonlat1.txt -o stream_one.txt -- cct -d 3 $eov" \
  "benchOnce"
jobPoints=19990
streamPoints=$((big - 1))
mxJobXyz=$(perItem stream.txt 1 2 $jobPoints)
mxJobEov=$(perItem stream.txt 3 4 $jobPoints)
csXyz=$(perItem stream.txt 5 6 $streamPoints)
csEov=$(perItem stream.txt 7 8 $streamPoints)
ccXyz=$(perItem stream.txt 9 10 $streamPoints)
ccEov=$(perItem stream.txt 11 12 $streamPoints)
coreXyz=$(median stream.txt 13)
coreEov=$(median stream.txt 14)
floorXyz=$(median stream.txt 15)
floorEov=$(median stream.txt 16)
# PROJ's cost a point (cs2cs's: columns MANY ONE) against a core column, in each round.
projOverCore() {
  awk -v m="$1" -v o="$2" -v c="$3" -v n="$streamPoints" '{ print (($m - $o) / n * 1e9) / $c }' stream.txt | middleOf 1
}

of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "meridax against PROJ ($(cs2cs 2>&1 | head -n 1)), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores"
row() { printf '  %-16s %-48s %10s %s\n' "$@"; }
million() { awk -v n="$1" 'BEGIN { printf "(%.2f million points/s)", 1e3 / n }'; }

echo
echo "Whole job of 2000 points, wall clock, $runs paired rounds (load$loadBefore before):"
row "WGS-84 -> XYZ" "meridax: point file, 223 screen pages, output" "$mxXyz" "s"
row "" "cs2cs: file to file" "$pjXyz" "s"
row "" "ratio PROJ / meridax" "$(ratio jobs.txt 2 1)" ""
row "IUGG-67 -> EOV" "meridax: point file, 106 screen pages, output" "$mxEov" "s"
row "" "cs2cs: file to file" "$pjEov" "s"
row "" "ratio PROJ / meridax" "$(ratio jobs.txt 4 3)" ""
echo "  largest difference of meridax's output files to cs2cs's: ${gap} m (XYZ), ${gapEov} m (EOV)"

echo
echo "Per point of a job: reading, converting and writing its line (meridax: ten 2000-point jobs"
echo "in one run less ten 1-point jobs, screen listing included; PROJ: $big points less 1;"
echo "$streamRounds paired rounds, the ratios within each round):"
row "WGS-84 -> XYZ" "meridax" "$mxJobXyz" "ns"
row "" "cs2cs" "$csXyz" "ns"
row "" "cct" "$ccXyz" "ns"
row "" "ratio cs2cs / meridax" "$(perItemRatio stream.txt 5 6 $streamPoints 1 2 $jobPoints)" ""
row "" "ratio cct / meridax" "$(perItemRatio stream.txt 9 10 $streamPoints 1 2 $jobPoints)" ""
row "IUGG-67 -> EOV" "meridax" "$mxJobEov" "ns"
row "" "cs2cs" "$csEov" "ns"
row "" "cct" "$ccEov" "ns"
row "" "ratio cs2cs / meridax" "$(perItemRatio stream.txt 7 8 $streamPoints 3 4 $jobPoints)" ""
row "" "ratio cct / meridax" "$(perItemRatio stream.txt 11 12 $streamPoints 3 4 $jobPoints)" ""

echo
echo "Per point, meridax's core (the steps over 2000 points in memory, one repetition a round"
echo "of the rounds above) against PROJ's per-point cost there, and the floor (the"
echo "transcendental functions those steps call, in the same number, with the same arguments):"
row "WGS-84 -> XYZ" "meridax core" "$coreXyz" "ns $(million "$coreXyz")"
row "" "ratio cs2cs / meridax core" "$(projOverCore 5 6 13)" ""
row "" "ratio cct / meridax core" "$(projOverCore 9 10 13)" ""
row "" "floor: sin, cos, sqrt, cos, sin" "$floorXyz" "ns"
row "" "ratio meridax core / floor" "$(ratio stream.txt 13 15)" ""
row "IUGG-67 -> EOV" "meridax core" "$coreEov" "ns $(million "$coreEov")"
row "" "ratio cs2cs / meridax core" "$(projOverCore 7 8 14)" ""
row "" "ratio cct / meridax core" "$(projOverCore 11 12 14)" ""
row "" "floor: sin pow tan pow atan cos sin cos sin" "$floorEov" "ns"
row "" "       sqrt asin asin tan log (14 calls)" "" ""
row "" "ratio meridax core / floor" "$(ratio stream.txt 14 16)" ""

# --- the goals ------------------------------------------------------------------------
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

# The floor writes the job's own bytes: the screen and the output file of
# one run of meridax made here, before the rounds (screen$k.ref, G$k.ref;
# a second run must give the same bytes).  It reads what the job reads:
# the answers, the point file and the coefficient files of its route.
jobOnce() { "$bestOf" 1 -i goal$1.ans -o "$2" -r G$1.DAT -- "$meridax" > /dev/null; }
jobReads=("" "PONTOK.DAT" "PONTOK.DAT" "XYZ.DAT EOV_WGS.POL EOV_GAK.POL" "PONTOK.DAT EOV_WGS.POL")
for k in 1 2 3 4; do
  jobOnce $k screen$k.ref
  cp G$k.DAT G$k.ref
  jobOnce $k screen$k.bin
  cmp -s screen$k.bin screen$k.ref && cmp -s G$k.DAT G$k.ref || { echo "goal job $k wrote other bytes in a second run"; exit 1; }
  [ "$(wc -l < G$k.DAT)" -eq 2000 ] || { echo "meridax did not write 2000 points in goal job $k"; exit 1; }
done
floorLine() {
  # shellcheck disable=SC2086
  echo "once -i goal$1.ans -o floor$1.bin -r G$1.DAT -- '$floor' $2 screen$1.ref G$1.ref G$1.DAT ${jobReads[$1]}"
}
for k in 1 2 3 4; do
  for kind in "" durable; do
    eval "$(floorLine $k "$kind")" > /dev/null
    cmp -s floor$k.bin screen$k.ref && cmp -s G$k.DAT G$k.ref ||
      { echo "the ${kind:-plain} floor of goal job $k wrote other bytes than meridax"; exit 1; }
  done
done

# In paired rounds: every round runs each job, its floor, its durable floor
# and cs2cs once, one after the other, so that all meet the same state of
# the machine (the disk's flush time swings by milliseconds); each ratio is
# the median of the rounds' own ratios, with its spread (goals.txt: one
# line a round, for each job k its columns 4k-3..4k: job floor durable cs2cs).
projLine=("" "once -i lonlat2000.txt -o xyz2000.txt -- cs2cs -f %.3f $wgs84 +to $geocent"
  "once -i lonlat2000.txt -o eov2000.txt -- cs2cs -f %.3f $grs67 +to $eov"
  "once -i xyz2000in.txt -o gak2000.txt -- cs2cs -f %.3f $geocent +to $gak"
  "once -i lonlat2000.txt -o eovw2000.txt -- cs2cs -f %.3f $wgs84 +to $eov $hd72")
goalLines=()
for k in 1 2 3 4; do
  goalLines+=("once -i goal$k.ans -o screen$k.bin -r G$k.DAT -- '$meridax'" "$(floorLine $k "")" \
    "$(floorLine $k durable)" "${projLine[$k]}")
done
timedRounds "$runs" goals.txt "${goalLines[@]}"
goalLoad=$(uptime | sed 's/.*average://')
goalJob=(); goalFloor=(); goalDurable=(); goalProj=()
for k in 1 2 3 4; do
  goalJob[$k]=$(median goals.txt $((4 * k - 3)))
  goalFloor[$k]=$(median goals.txt $((4 * k - 2)))
  goalDurable[$k]=$(median goals.txt $((4 * k - 1)))
  goalProj[$k]=$(median goals.txt $((4 * k)))
done
for k in 1 2 3 4; do
  cmp -s screen$k.bin screen$k.ref || { echo "goal job $k wrote other screen bytes in the rounds"; exit 1; }
done

# Where a whole job's time goes against cs2cs's: each process's start (an
# empty C++ process; cs2cs converting one point), meridax's job of one
# point with the same dialogue, and the 2000-point jobs above.
mkdir -p onejob
head -n 1 PONTOK.DAT > onejob/PONTOK.DAT
cp EOV_*.POL onejob/
timedRounds "$runs" where.txt "once -- '$empty'" \
  "cd onejob && once -i ../goal4.ans -o screen.bin -r G4.DAT -- '$meridax'" \
  "once -i lonlat1.txt -o one2000.txt -- cs2cs -f %.3f $wgs84 +to $eov $hd72"
emptyStart=$(median where.txt 1)
mxOne=$(median where.txt 2)
pjOne=$(median where.txt 3)
screenBytes=$(wc -c < screen4.bin)

# The filter against cct per point on a million points (the pipelines
# projinfo gives, as bench/filter_vs_proj.sh takes them): latitude,
# longitude and height in, one line a point out (filter.txt: cct EOV many,
# one, XYZ many, one; meridax the same).
# The lattice lies inside the country's border, which the filter tests
# every point against (latitude 46.4..47.6, longitude 17.3..21.1).
awk -v n="$big" 'BEGIN {
  for (i = 0; i < n; i++) printf "%.9f %.9f %.3f\n", 46.4 + (i % 1000) * 0.0012, 17.3 + int(i / 1000) % 1000 * 0.0038, 100 + i % 300
}' > latlonbig.txt
head -n 1 latlonbig.txt > latlon1.txt
pipeline() { projinfo -s "$1" -t "$2" -o PROJ -q | tr '\n' ' '; }
eovPipeline=$(pipeline EPSG:4326 EPSG:23700)
xyzPipeline=$(pipeline EPSG:4979 EPSG:4978)
filterLine() { echo "once -i $1 -o stream_out.txt -- '$meridax' --threads 1 --no-names --from WGS --to $2"; }
timedRounds "$streamRounds" filter.txt \
  "once -i latlonbig.txt -o stream_out.txt -- cct -d 3 $eovPipeline" \
  "once -i latlon1.txt -o stream_out.txt -- cct -d 3 $eovPipeline" \
  "once -i latlonbig.txt -o stream_out.txt -- cct -d 3 $xyzPipeline" \
  "once -i latlon1.txt -o stream_out.txt -- cct -d 3 $xyzPipeline" \
  "$(filterLine latlonbig.txt EOV)" "$(filterLine latlon1.txt EOV)" \
  "$(filterLine latlonbig.txt XYZ)" "$(filterLine latlon1.txt XYZ)"
ccFilterEov=$(perItem filter.txt 1 2 $streamPoints)
ccFilterXyz=$(perItem filter.txt 3 4 $streamPoints)
mxFilterEov=$(perItem filter.txt 5 6 $streamPoints)
mxFilterXyz=$(perItem filter.txt 7 8 $streamPoints)

# The core of every route against its library calls made independently,
# both programs once a round; each route's ratio the median of its rounds'.
for round in $(seq "$streamRounds"); do
  "$routeCore" > route_core$round.txt
  "$routeCalls" > route_calls$round.txt
done
for round in $(seq "$streamRounds"); do
  awk 'NR == FNR { core[$1 " -> " $2] = $3; next }
       { route = $2 " -> " $3; print route "|" ($1 == 0 ? "free" : core[route] / $4) }' \
    route_core$round.txt route_calls$round.txt
done | sort -t '|' -k 1,1 -k 2,2g | awk -F '|' '
  { if ($1 != route) { if (route != "") finish(); route = $1; n = 0 } v[++n] = $2 }
  function finish() { print route "|" (v[1] == "free" ? "free" : v[int((n + 1) / 2)]) }
  END { finish() }' > route_medians.txt
awk -F '|' '
  $2 == "free" { sub(/ -> /, "->", $1); free = free " " $1; next }
  { r = $2; n++; if (r <= 1.3) within++; if (r > largest) largest = r
    if (r > 1.3) over = over sprintf("  %s %.2f", $1, r)
    print r > "ratios.txt" }
  END {
    printf "%d routes with library calls: %d within 1.3, the largest %.2f\n", n, within, largest
    printf "over 1.3:%s\n", (over == "" ? " none" : over)
    printf "no library calls (arithmetic only):%s\n", free
  }' route_medians.txt > route_ratios.txt
echo "median $(middleOf "" < ratios.txt | awk '{ printf "%.2f", $1 }')" >> route_ratios.txt

mkdir -p fit
cp "$here"/tests/data/koefax/szt_country500_degree10.txt fit/pts.txt
printf '1\npts.txt\ndoc.txt\nI\n' > fit/answers.txt
(cd fit && "$koefax" < answers.txt > screen.bin)
timedRounds "$runs" koefax.txt "cd fit && once -i answers.txt -o screen.bin -- '$koefax'" \
  "cd fit && once -i answers.txt -o screen.bin -- '$empty'"
kfRun=$(median koefax.txt 1)
kfEmpty=$(median koefax.txt 2)

echo
echo "Goals, ratios from this run (whole processes: $runs paired rounds of wall-clock runs, each"
echo "round running every job, its floors and cs2cs once, started without a shell; the output"
echo "file removed before each run, outside the time; seconds are medians, each ratio the median"
echo "of the rounds' own ratios with its spread; load$loadBefore at the start,$goalLoad after the jobs):"
printf '  %-16s %10s %10s %10s %10s %20s %20s %20s\n' "2000 points" "meridax s" "floor s" "durable s" "cs2cs s" \
  "meridax/floor" ".../durable" "meridax/cs2cs"
names=("" "WGS-84 -> XYZ" "IUGG-67 -> EOV" "XYZ -> GAK" "WGS-84 -> EOV")
for k in 1 2 3 4; do
  printf '  %-16s %10s %10s %10s %10s %20s %20s %20s\n' "${names[$k]}" "${goalJob[$k]}" "${goalFloor[$k]}" \
    "${goalDurable[$k]}" "${goalProj[$k]}" "$(ratio goals.txt $((4 * k - 3)) $((4 * k - 2)))" \
    "$(ratio goals.txt $((4 * k - 3)) $((4 * k - 1)))" "$(ratio goals.txt $((4 * k - 3)) $((4 * k)))"
done
echo "  (floor: the job's input read and exactly its screen and output file bytes written, nothing"
echo "  computed; durable: the floor putting its output file in place as meridax does, forced to the"
echo "  disk and renamed)"
echo "  where the time goes, WGS-84 -> EOV ($runs paired rounds): an empty C++ process starts and ends"
echo "  in $emptyStart s; meridax's job of one point, same dialogue, $mxOne s ($(ratio where.txt 2 1) times the"
echo "  empty process); cs2cs converting one point $pjOne s; of 2000 points meridax ${goalJob[4]} s,"
echo "  $screenBytes bytes of screen, cs2cs ${goalProj[4]} s; 0.12 of cs2cs's 2000 points is" \
  "$(awk -v a="${goalProj[4]}" 'BEGIN { printf "%.4f", 0.12 * a }') s, the durable floor ${goalDurable[4]} s."
echo "  core / its library calls made independently, every route (mx_route_core, mx_route_calls,"
echo "  $streamRounds rounds, each route's median):"
sed 's/^/    /' route_ratios.txt
echo "  koefax, 500 points at degree 10, both directions: $kfRun s; empty C++ process $kfEmpty s;" \
  "ratio $(ratio koefax.txt 1 2)"
echo "  filter per point on $big points ($streamRounds paired rounds): WGS-84 -> EOV meridax $mxFilterEov ns," \
  "cct $ccFilterEov ns, cct/meridax $(perItemRatio filter.txt 1 2 $streamPoints 5 6 $streamPoints);"
echo "    WGS-84 -> XYZ meridax $mxFilterXyz ns, cct $ccFilterXyz ns," \
  "cct/meridax $(perItemRatio filter.txt 3 4 $streamPoints 7 8 $streamPoints)"
echo "  load at the end:$(uptime | sed 's/.*average://')"
