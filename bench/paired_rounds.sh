# Paired rounds for the benchmark scripts (sourced, not run): every round
# runs each side once, one after the other, so that all meet the same state
# of the shared machine; a goal is the median over the rounds of each
# round's own ratio, printed with its spread (lowest-highest).  No side's
# figure is taken from a round of its own.
#
#   source bench/paired_rounds.sh
#   rounds N TABLE 'COMMAND LINE 1' 'COMMAND LINE 2' ...   one line of seconds a round in TABLE
#   median TABLE COLUMN                                    the median seconds of a column
#   ratio TABLE A B                                        column A / column B: "median (low-high)"
#
# A command line is run by the shell (eval) with its output redirected by
# the line itself, into a real file as the program's users have it.

# The wall clock of one shell command line, in seconds.
wallSeconds() {
  local start end
  start=$(date +%s%N)
  eval "$1"
  end=$(date +%s%N)
  awk -v ns="$((end - start))" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

rounds() {
  local count=$1 table=$2 round line command
  shift 2
  : > "$table"
  for round in $(seq "$count"); do
    line=""
    for command in "$@"; do line="$line $(wallSeconds "$command")"; done
    echo "$line" >> "$table"
    echo "round $round:$line" >&2
  done
}

# The median of numbers one a line, with the spread when $1 is set.
middleOf() {
  sort -g | awk -v spread="$1" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    if (spread) printf "%.2f (%.2f-%.2f)", m, v[1], v[NR]; else printf "%.4f", m }'
}

median() { awk -v c="$2" '{ print $c }' "$1" | middleOf ""; }
ratio() { awk -v a="$2" -v b="$3" '{ print $a / $b }' "$1" | middleOf 1; }
