#!/bin/sh
# Rebuilds data/library.txt, the puzzles of the library a first start creates: the five easiest
# puzzles of data/starter.txt, then puzzles of two fixed generator runs picked by the grade that
# shudu-solve gives them with the built-in catalogue, easiest first.
#
#   tools/make_library_set.sh <shudu-make-puzzles> <shudu-solve> [<repository root>]
set -eu
make=$1
solve=$2
root=${3:-$(dirname "$0")/..}
pool=$(mktemp)
graded=$(mktemp)
trap 'rm -f "$pool" "$graded"' EXIT

"$make" --count 6000 --seed 20 --not-singles >"$pool"
"$make" --count 6000 --seed 21 --not-singles >>"$pool"
"$solve" --threads 1 "$pool" >"$graded"

# pick GRADE LEVEL COUNT: the first COUNT puzzles of the pool with that grade and level.
pick() {
  awk -F'\t' -v g="$1" -v l="$2" -v n="$3" '$3 == g && $4 == l && k < n { print $1; k++ }' "$graded"
}

{
  echo "# The library of a first start: 20 puzzles, easiest first, each with exactly one solution."
  echo "# Made by tools/make_library_set.sh: puzzles 1-5 are the first five of data/starter.txt"
  echo "# (singles solve them); then, from shudu-make-puzzles --count 6000 --not-singles with seeds"
  echo "# 20 and 21, graded by shudu-solve: 2 容易, 5 中等, 4 困难 (level 3), 2 困难 (level 4) and"
  echo "# 2 that the built-in techniques cannot finish yet (未完成, level 3)."
  grep -v '^#' "$root/data/starter.txt" | head -n 5
  pick 容易 1 2
  pick 中等 2 5
  pick 困难 3 4
  pick 困难 4 2
  pick 未完成 3 2
} >"$root/data/library.txt"
