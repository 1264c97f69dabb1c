#!/bin/sh
# Rebuilds data/starter.txt and data/hard.txt from fixed seeds. Each file's header lists the exact
# commands, so either can also be rebuilt by hand.
#
#   tools/make_data_sets.sh <path to shudu-make-puzzles> [<repository root>]
set -eu
tool=$1
root=${2:-$(dirname "$0")/..}

# Runs one generator command: records it in the header and appends its puzzles to the body.
run() {
  echo "#   shudu-make-puzzles $*" >>"$header"
  "$tool" "$@" >>"$body"
}

header=$(mktemp)
body=$(mktemp)
trap 'rm -f "$header" "$body"' EXIT

echo "# 20 puzzles made by shudu-make-puzzles, every one checked unique; one per line, 0 = empty." >"$header"
echo "# Puzzles 1-5: singles solve them, 30-36 givens; 6-10: singles solve them, minimal, 24-28 givens;
# 11-20: singles do not solve them, minimal, 22-26 givens. Commands, in order:" >>"$header"
run --count 2 --seed 101 --keep-givens 35 --singles-only
run --count 3 --seed 102 --keep-givens 31 --singles-only
run --count 5 --seed 201 --singles-only --min-givens 24 --max-givens 28
run --count 10 --seed 301 --not-singles --min-givens 22 --max-givens 26
cat "$header" "$body" >"$root/data/starter.txt"

: >"$body"
echo "# 300 minimal puzzles that naked and hidden singles alone do not solve, made by shudu-make-puzzles;" >"$header"
echo "# every one checked unique; one per line, 0 = empty. Command:" >>"$header"
run --count 300 --seed 2026 --not-singles
cat "$header" "$body" >"$root/data/hard.txt"
