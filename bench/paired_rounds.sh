# Paired rounds for the benchmark scripts (sourced, not run): every round
# runs each side once, one after the other, so that all meet the same state
# of the shared machine; a goal is the median over the rounds of each
# round's own ratio, printed with its spread (lowest-highest).  No side's
# figure is taken from a round of its own.
#
#   source bench/paired_rounds.sh
#   rounds N TABLE 'COMMAND LINE 1' 'COMMAND LINE 2' ...   one line of seconds a round in TABLE
#   timedRounds N TABLE 'TIMER LINE 1' ...                 the same, each line printing its own seconds
#   median TABLE COLUMN                                    the median seconds of a column
#   ratio TABLE A B                                        column A / column B: "median (low-high)"
#
# A command line is run by the shell (eval) with its output redirected by
# the line itself, into a real file as the program's users have it.  A
# timer line runs its program by a timer of its own and prints the seconds
# (build/bin/mx_best_of 1 ..., which starts the program without a shell:
# for runs of milliseconds, where the shell's own forks would count).

# The wall clock of one shell command line, in seconds.
wallSeconds() {
  local start end
  start=$(date +%s%N)
  eval "$1"
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

# The seconds a timer line prints.
timerSeconds() { eval "$1"; }

# roundsBy MEASURE N TABLE LINE...: every round measures each line once, in turn.
roundsBy() {
  local measure=$1 count=$2 table=$3 round line command
  shift 3
  : > "$table"
  for round in $(seq "$count"); do
    line=""
    for command in "$@"; do line="$line $("$measure" "$command")"; done
    echo "$line" >> "$table"
    echo "round $round:$line" >&2
  done
}

rounds() { roundsBy wallSeconds "$@"; }
timedRounds() { roundsBy timerSeconds "$@"; }

# The median of numbers one a line, with the spread when $1 is set.
middleOf() {
  sort -g | awk -v spread="$1" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (spread) printf "%.2f (%.2f-%.2f)", m, v[1], v[NR]; else printf "%.4f", m }'
}

median() { awk -v c="$2" '{ print $c }' "$1" | middleOf ""; }
ratio() { awk -v a="$2" -v b="$3" '{ print $a / $b }' "$1" | middleOf 1; }

# Per item of a stream in each round, less its start-up: (column MANY -
# column ONE) / ITEMS in nanoseconds (ITEMS: those MANY has more than ONE).
#   perItem TABLE MANY ONE ITEMS            the median over the rounds
#   perItemRatio TABLE MANY_A ONE_A ITEMS_A MANY_B ONE_B ITEMS_B
#                                           A's cost an item / B's, within each round: "median (low-high)"
perItem() {
  awk -v m="$2" -v o="$3" -v n="$4" '{ print ($m - $o) / n * 1e9 }' "$1" | middleOf "" | awk '{ printf "%.1f", $1 }'
}
perItemRatio() {
  awk -v ma="$2" -v oa="$3" -v na="$4" -v mb="$5" -v ob="$6" -v nb="$7" \
    '{ print (($ma - $oa) / na) / (($mb - $ob) / nb) }' "$1" | middleOf 1
}
