#!/bin/sh
# Rebuilds data/trace_lock.txt, the 200 puzzles that the trace lock solves besides data/hard.txt:
# puzzles of fixed generator runs picked by the grade and level that shudu-solve gave them with
# the built-in catalogue when the set was made, so that every grade and level the techniques
# reach is in the lock. The set is kept as committed; re-running this script with a later build
# picks other puzzles, since the grades move as techniques are added.
#
#   tools/make_trace_lock_set.sh <shudu-make-puzzles> <shudu-solve> [<repository root>]
set -eu
make=$1
solve=$2
root=${3:-$(dirname "$0")/..}
easy=$(mktemp)
pool=$(mktemp)
graded=$(mktemp)
trap 'rm -f "$easy" "$pool" "$graded"' EXIT

"$make" --count 300 --seed 1401 --singles-only >"$easy"
"$make" --count 16000 --seed 1404 --not-singles >"$pool"
"$solve" --threads 1 "$pool" >"$graded"

# pick GRADE LEVEL COUNT: the first COUNT puzzles of the pool with that grade and level.
pick() {
  awk -F'\t' -v g="$1" -v l="$2" -v n="$3" '$3 == g && $4 == l && k < n { print $1; k++ }' "$graded"
}

{
  echo "# 200 puzzles for the trace lock, each with exactly one solution; one per line, 0 = empty."
  echo "# Made by tools/make_trace_lock_set.sh: 15 that singles solve (shudu-make-puzzles --count 300"
  echo "# --seed 1401 --singles-only, the first 15), then from shudu-make-puzzles --count 16000 --seed"
  echo "# 1404 --not-singles, graded by shudu-solve with the 16 programs built in when it was made:"
  echo "# 15 容易, 40 中等, 39 困难 (level 3), 1 困难 (level 4), 27 未完成 (level 1), 30 未完成"
  echo "# (level 2), 30 未完成 (level 3) and 3 未完成 (level 4)."
  head -n 15 "$easy"
  pick 容易 1 15
  pick 中等 2 40
  pick 困难 3 39
  pick 困难 4 1
  pick 未完成 1 27
  pick 未完成 2 30
  pick 未完成 3 30
  pick 未完成 4 3
} >"$root/data/trace_lock.txt"
