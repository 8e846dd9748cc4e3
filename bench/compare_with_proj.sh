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
#      independently; a koefax run of 500 points at degree 10 against an
#      empty C++ process (build/bin/mx_empty_process).
#
# It prints the figures and their ratios.  Times are wall-clock, the best
# of several runs; the machine should be otherwise idle.  PROJ's proj-bin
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
if [ ! -x "$meridax" ] || [ ! -x "$bench" ] || [ ! -x "$koefax" ] || [ ! -x "$floor" ] || [ ! -x "$empty" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j --target meridax koefax mx_bench mx_floor_job mx_empty_process >/dev/null
fi
if ! command -v cs2cs >/dev/null || ! command -v cct >/dev/null; then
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

# Best wall-clock time of $runs runs of a shell command, in seconds.
best() {
  local bestNs="" start end took
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    eval "$1"
    end=$(date +%s%N)
    took=$((end - start))
    if [ -z "$bestNs" ] || [ "$took" -lt "$bestNs" ]; then bestNs=$took; fi
  done
  awk -v ns="$bestNs" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

mxXyz=$(best "'$meridax' < wgs_xyz.ans > screen1.bin")
mxEov=$(best "'$meridax' < iug_eov.ans > screen2.bin")
mxXyz10=$(best "'$meridax' < wgs_xyz10.ans > screen1.bin")
mxEov10=$(best "'$meridax' < iug_eov10.ans > screen2.bin")
mxXyz1=$(best "(cd one && '$meridax' < ../wgs_xyz10.ans > screen1.bin)")
mxEov1=$(best "(cd one && '$meridax' < ../iug_eov10.ans > screen2.bin)")
pjXyz=$(best "cs2cs -f %.3f $wgs84 +to $geocent < lonlat2000.txt > xyz2000.txt")
pjEov=$(best "cs2cs -f %.3f $grs67 +to $eov < lonlat2000.txt > eov2000.txt")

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

# PROJ per point: a million points less the start-up (one point).
perPoint() {  # $1: command reading stdin
  local one many
  one=$(best "$1 < lonlat1.txt > /dev/null")
  many=$(best "$1 < lonlatbig.txt > /dev/null")
  awk -v a="$one" -v b="$many" -v n="$big" 'BEGIN { printf "%.1f", (b - a) / (n - 1) * 1e9 }'
}
runs=3
csXyz=$(perPoint "cs2cs -f %.3f $wgs84 +to $geocent")
csEov=$(perPoint "cs2cs -f %.3f $grs67 +to $eov")
ccXyz=$(perPoint "cct -d 3 +proj=cart +ellps=WGS84")
ccEov=$(perPoint "cct -d 3 $eov")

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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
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
row "" "ratio PROJ / meridax" "$(ratio "$pjXyz" "$mxXyz")" ""
row "IUGG-67 -> EOV" "meridax: point file, 106 screen pages, output" "$mxEov" "s"
row "" "cs2cs: file to file" "$pjEov" "s"
row "" "ratio PROJ / meridax" "$(ratio "$pjEov" "$mxEov")" ""
echo "  largest difference of meridax's output files to cs2cs's: ${gap} m (XYZ), ${gapEov} m (EOV)"

echo
echo "Per point of a job: reading, converting and writing its line (meridax: ten 2000-point jobs"
echo "in one run less ten 1-point jobs, screen listing included; PROJ: $big points less 1):"
row "WGS-84 -> XYZ" "meridax" "$mxJobXyz" "ns"
row "" "cs2cs" "$csXyz" "ns"
row "" "cct" "$ccXyz" "ns"
row "" "ratio PROJ (the lower) / meridax" "$(ratio "$pjBestXyz" "$mxJobXyz")" ""
row "IUGG-67 -> EOV" "meridax" "$mxJobEov" "ns"
row "" "cs2cs" "$csEov" "ns"
row "" "cct" "$ccEov" "ns"
row "" "ratio PROJ (the lower) / meridax" "$(ratio "$pjBestEov" "$mxJobEov")" ""

echo
echo "Per point, meridax's core (the steps over 2000 points in memory, best of 10) against"
echo "PROJ's per-point cost above, and the floor (the transcendental functions those steps"
echo "call, in the same number, with the same arguments):"
row "WGS-84 -> XYZ" "meridax core" "$coreXyz" "ns $(million "$coreXyz")"
row "" "ratio PROJ (the lower) / meridax core" "$(ratio "$pjBestXyz" "$coreXyz")" ""
row "" "floor: sin, cos, sqrt, cos, sin" "$floorXyz" "ns"
row "" "ratio meridax core / floor" "$(ratio "$coreXyz" "$floorXyz")" ""
row "IUGG-67 -> EOV" "meridax core" "$coreEov" "ns $(million "$coreEov")"
row "" "ratio PROJ (the lower) / meridax core" "$(ratio "$pjBestEov" "$coreEov")" ""
row "" "floor: sin pow tan pow atan cos sin cos sin" "$floorEov" "ns"
row "" "       sqrt asin asin tan log (14 calls)" "" ""
row "" "ratio meridax core / floor" "$(ratio "$coreEov" "$floorEov")" ""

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

goalJob=(); goalFloor=(); goalProj=()
jobTime() { best "rm -f G$1.DAT; '$meridax' < goal$1.ans > screen$1.bin"; }
floorTime() { best "rm -f F$1.DAT; '$floor' $2 $3 $4 F$1.DAT $5 > floor$1.bin"; }
goalJob[1]=$(jobTime 1); goalFloor[1]=$(floorTime 1 e g PONTOK.DAT 9)
goalJob[2]=$(jobTime 2); goalFloor[2]=$(floorTime 2 e p PONTOK.DAT 9)
goalJob[3]=$(jobTime 3); goalFloor[3]=$(floorTime 3 g p XYZ.DAT 9)
goalJob[4]=$(jobTime 4); goalFloor[4]=$(floorTime 4 e p PONTOK.DAT 9)
# The removal of the output file before each run, measured alone and
# taken off both the job's and the floor's time.
rmOnly=$(best "rm -f G0.DAT")
less() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a - b }'; }
for k in 1 2 3 4; do
  goalJob[$k]=$(less "${goalJob[$k]}" "$rmOnly")
  goalFloor[$k]=$(less "${goalFloor[$k]}" "$rmOnly")
done
goalProj[1]=$pjXyz
goalProj[2]=$pjEov
goalProj[3]=$(best "cs2cs -f %.3f $geocent +to $gak < xyz2000in.txt > gak2000.txt")
goalProj[4]=$(best "cs2cs -f %.3f $wgs84 +to $eov $hd72 < lonlat2000.txt > eovw2000.txt")
for k in 1 2 3 4; do
  [ "$(wc -l < G$k.DAT)" -eq 2000 ] || { echo "meridax did not write 2000 points in goal job $k"; exit 1; }
done

mkdir -p fit
cp "$here"/tests/data/koefax/szt_country500_degree10.txt fit/pts.txt
printf '1\npts.txt\ndoc.txt\nI\n' > fit/answers.txt
(cd fit && "$koefax" < answers.txt > screen.bin)
kfRun=$(best "(cd fit && '$koefax' < answers.txt > screen.bin)")
kfEmpty=$(best "(cd fit && '$empty' < answers.txt > screen.bin)")

echo
echo "Goals, ratios from this run (whole processes: the best of $runs wall-clock runs, less the"
echo "$rmOnly s of removing the output file before each; cs2cs converts file to file):"
printf '  %-16s %12s %12s %12s %14s %14s\n' "2000 points" "meridax s" "floor s" "cs2cs s" "meridax/floor" "meridax/cs2cs"
names=("" "WGS-84 -> XYZ" "IUGG-67 -> EOV" "XYZ -> GAK" "WGS-84 -> EOV")
for k in 1 2 3 4; do
  printf '  %-16s %12s %12s %12s %14s %14s\n' "${names[$k]}" "${goalJob[$k]}" "${goalFloor[$k]}" "${goalProj[$k]}" \
    "$(ratio "${goalJob[$k]}" "${goalFloor[$k]}")" "$(ratio "${goalJob[$k]}" "${goalProj[$k]}")"
done
echo "  core / its library calls made independently: WGS-84 -> XYZ $(ratio "$coreXyz" "$floorXyz")," \
  "IUGG-67 -> EOV $(ratio "$coreEov" "$floorEov")"
echo "  koefax, 500 points at degree 10, both directions: $kfRun s; empty C++ process $kfEmpty s;" \
  "ratio $(ratio "$kfRun" "$kfEmpty")"
