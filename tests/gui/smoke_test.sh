#!/usr/bin/env bash
# Starts the real program under a virtual X server in a fresh folder, lets it run, and keeps a
# screenshot in the build folder; then starts it over a damaged table, which must end the
# program with a message and leave the file as it was.
# Last, a window holding its folder: a second window is told and ends, an import waits and
# gives up, and once the window has ended the import goes through with nothing lost.
# Usage: smoke_test.sh <shudu executable> <folder for the screenshots> <shudu-solve executable>
#                      [<chain_step_clicks>]
# With chain_step_clicks it also takes a picture of a chain step of step teaching.
set -uo pipefail
shudu="$1"
out="$2"
solve="$3"
chain_clicks="${4:-}"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIP: xvfb-run is not installed (apt-get install xvfb xauth)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
run() {  # run <folder> <args...>
  local folder="$1"
  shift
  (cd "$folder" && timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$shudu" "$@")
}

# 1. A fresh folder: the board comes up with the start picture, then restart and quick solve.
mkdir -p "$work/fresh"
run "$work/fresh" --quit-after 1500 --screenshot "$out/shudu_start.png"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: start ended with $rc"; fail=1; }
[ -s "$out/shudu_start.png" ] || { echo "FAIL: no start screenshot"; fail=1; }
for table in 表13 表21 表1 表4; do
  [ -s "$work/fresh/$table.dbf" ] || { echo "FAIL: the start did not create $table.dbf"; fail=1; }
done

# Right after start, with the picture clicked away: the marked puzzle is on the board, ready.
run "$work/fresh" --click Image1 --quit-after 1500 --screenshot "$out/shudu_started.png"
[ -s "$out/shudu_started.png" ] || { echo "FAIL: no screenshot of the board after start"; fail=1; }

run "$work/fresh" --click Image1 --click Command7 --click Command6 --quit-after 5000 \
  --screenshot "$out/shudu_smoke.png"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: run ended with $rc"; fail=1; }
[ -s "$out/shudu_smoke.png" ] || { echo "FAIL: no screenshot"; fail=1; }
# The same with the message closed, so that the whole solved board shows.
run "$work/fresh" --click Image1 --click Command7 --click Command6 --click Form2.Command1 \
  --quit-after 5000 --screenshot "$out/shudu_solved.png"
[ -s "$out/shudu_solved.png" ] || { echo "FAIL: no screenshot of the solved board"; fail=1; }

# A teaching step on a later puzzle: pattern, legend and the technique along the bottom.
clicks=(--click Image1 --click Command7)
for _ in $(seq 1 12); do clicks+=(--click Command13); done
for _ in $(seq 1 5); do clicks+=(--click Command5); done
run "$work/fresh" "${clicks[@]}" --quit-after 9000 --screenshot "$out/shudu_teaching.png"
[ -s "$out/shudu_teaching.png" ] || { echo "FAIL: no screenshot of a teaching step"; fail=1; }

# A chain step of step teaching: chain_step_clicks works out which library puzzle and how many
# clicks reach one, so the picture follows the starter library. Clicks come 400 ms apart.
pictures="shudu_start.png shudu_started.png shudu_smoke.png shudu_solved.png shudu_teaching.png"
if [ -n "$chain_clicks" ]; then
  if read -r next teach name < <("$chain_clicks"); then
    clicks=(--click Image1 --click Command7)
    for _ in $(seq 1 "$next"); do clicks+=(--click Command13); done
    for _ in $(seq 1 "$teach"); do clicks+=(--click Command5); done
    wait_ms=$((600 + 400 * ${#clicks[@]} / 2 + 4000))
    mkdir -p "$work/chain"  # a first start: the first library puzzle is the current one
    run "$work/chain" "${clicks[@]}" --quit-after "$wait_ms" --screenshot "$out/shudu_chain_step.png"
    [ -s "$out/shudu_chain_step.png" ] || { echo "FAIL: no screenshot of a chain step"; fail=1; }
    echo "chain step: puzzle $((next + 1)) of the library, teaching click $teach ($name)"
    pictures="$pictures shudu_chain_step.png"
  else
    echo "FAIL: no puzzle of the starter library reaches a chain step"; fail=1
  fi
fi

# 2. A damaged library: a message naming the file, exit status 1, the file untouched.
mkdir -p "$work/damaged"
printf '\003\144\001\001this is no table' > "$work/damaged/表21.dbf"
cp "$work/damaged/表21.dbf" "$work/original.dbf"
run "$work/damaged" --quit-after 1500 --screenshot "$out/shudu_damaged.png"
rc=$?
[ "$rc" -eq 1 ] || { echo "FAIL: a damaged table ended the start with $rc, not 1"; fail=1; }
cmp -s "$work/damaged/表21.dbf" "$work/original.dbf" || { echo "FAIL: the damaged file changed"; fail=1; }

# 3. One window holds the folder while it solves (which writes the grade into the library).
mkdir -p "$work/shared"
(cd "$work/shared" && timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$shudu" \
  --click Image1 --click Command6 --quit-after 12000) &
window=$!
for _ in $(seq 1 100); do
  [ -s "$work/shared/shudu.lock" ] && [ -s "$work/shared/表21.dbf" ] && break
  sleep 0.1
done
starters=$(od -An -tu4 -j4 -N4 "$work/shared/表21.dbf" | tr -d ' ')
run "$work/shared" --quit-after 1500 --screenshot "$out/shudu_in_use.png"
rc=$?
[ "$rc" -eq 3 ] || { echo "FAIL: a second window on a folder in use ended with $rc, not 3"; fail=1; }
grep -v "^#" "$(dirname "$0")/../../data/hard.txt" | head -n 3 | cut -c1-81 > "$work/three.txt"
(cd "$work/shared" && "$solve" --import "$work/three.txt" 2> "$work/import.err")
rc=$?
[ "$rc" -eq 2 ] || { echo "FAIL: an import into a folder in use ended with $rc, not 2"; fail=1; }
grep -q "in use by another shudu program" "$work/import.err" || { echo "FAIL: import said: $(cat "$work/import.err")"; fail=1; }
wait "$window" || { echo "FAIL: the first window ended with $?"; fail=1; }
(cd "$work/shared" && "$solve" --import "$work/three.txt" >/dev/null) || { echo "FAIL: the import after the window failed"; fail=1; }
count=$(od -An -tu4 -j4 -N4 "$work/shared/表21.dbf" | tr -d ' ')
[ "$count" -eq $((starters + 3)) ] || { echo "FAIL: the library holds $count puzzles, not $((starters + 3))"; fail=1; }
# The window's quick solve left a grade in the library (GBK bytes of the five grade texts).
LC_ALL=C grep -qaE $'\xc8\xdd\xd2\xd7|\xd6\xd0\xb5\xc8|\xc0\xa7\xc4\xd1|\xb9\xc7\xbb\xd2|\xce\xb4\xcd\xea\xb3\xc9' \
  "$work/shared/表21.dbf" || { echo "FAIL: the window's grade is not in the library"; fail=1; }
[ "$fail" -eq 0 ] && echo "screenshots in $out: $pictures shudu_damaged.png shudu_in_use.png"
exit "$fail"
