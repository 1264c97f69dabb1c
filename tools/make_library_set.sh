#!/bin/sh
# Rebuilds data/library.txt, the puzzles of the library a first start creates, easiest first:
# the five easiest puzzles of data/starter.txt (singles solve them), then puzzles of fixed
# generator runs, picked by what quick solve with the built-in catalogue does with them
# (shudu-solve --json --steps):
#
#   - only puzzles with exactly one solution that the catalogue finishes;
#   - among the "骨灰" ones, one whose hardest technique is a chain, one whose hardest is a wing
#     (as the catalogue's English names call them), one whose hardest is a finned or Franken fish
#     (by its family), and one that needs the last resort 程序57;
#   - then, one puzzle at a time, the one that uses the most technique families that no picked
#     puzzle uses yet, until every family that some puzzle of the pool uses is in the library;
#   - then the first puzzles of each grade until there are 2 "容易" besides the five starters,
#     5 "中等", 3 "困难" of level 3, 3 of level 4 and 6 "骨灰", and with the starters at least
#     24 puzzles (more "骨灰" ones if need be).
#
# A technique family is a source file of the technique library: src/techniques/programs.h
# declares the programs in one block per family file ("// name.cc", then one line per program
# ending in its program name). The teaching tests read the families from the same blocks.
#
# Deterministic: the same programs and sources give the same library. Run it again whenever the
# catalogue or the technique programs change:
#
#   tools/make_library_set.sh <shudu-make-puzzles> <shudu-solve> [<repository root>]
#
# e.g. tools/make_library_set.sh build-rel/tools/shudu-make-puzzles build-rel/src/cli/shudu-solve
# (a Release build takes a minute or two). The families used by no puzzle of the pool, and the
# grades of the new library, are printed on standard error.
set -eu
make=$1
solve=$2
root=${3:-$(dirname "$0")/..}
threads=${SHUDU_THREADS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pool: fixed seeds, generated side by side, concatenated in seed order.
seeds="20 21 22 23 24"
count=8000
for seed in $seeds; do
  "$make" --count "$count" --seed "$seed" --not-singles >"$work/pool.$seed" &
done
wait
for seed in $seeds; do cat "$work/pool.$seed"; done >"$work/pool"

# Program name -> family (the family file's name without .cc).
awk '
  match($0, /^\/\/ [a-z0-9_]+\.cc/) { family = substr($0, 4, RLENGTH - 6); next }
  family != "" && match($0, /\/\/ 程序[0-9]+/) { print substr($0, RSTART + 3, RLENGTH - 3) "\t" family }
' "$root/src/techniques/programs.h" >"$work/families"

# One line per pool puzzle: index, puzzle, grade, level, solutions, program of the hardest
# technique, the programs the solve used (space-separated, catalogue techniques only), and the
# English name of the hardest technique.
"$solve" --threads "$threads" --json --steps "$work/pool" | awk '
  function field(name,   m) {
    if (!match($0, "\"" name "\":(\"[^\"]*\"|[0-9]+)")) return ""
    m = substr($0, RSTART + length(name) + 3, RLENGTH - length(name) - 3)
    gsub(/"/, "", m)
    return m
  }
  {
    hardest = field("hardest"); used = ""; hardest_program = ""; hardest_english = ""; delete seen
    rest = $0
    while (match(rest, /"program":"程序[0-9]+","position":[0-9]+,"name":"[^"]*","english":"[^"]*"/)) {
      step = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH)
      split(step, parts, "\"")
      program = parts[4]; name = parts[10]
      if (program == "程序11" || program == "程序12" || program == "程序13") continue
      if (!(program in seen)) { seen[program] = 1; used = used " " program }
      if (name == hardest) { hardest_program = program; hardest_english = parts[14] }
    }
    print NR "\t" field("puzzle") "\t" field("grade") "\t" field("level") "\t" \
          field("solutions") "\t" hardest_program "\t" substr(used, 2) "\t" hardest_english
  }' >"$work/graded"

# Picks the library from the graded pool; writes "level<TAB>order<TAB>puzzle" lines.
awk -F'\t' -v families="$work/families" '
  BEGIN {
    while ((getline line < families) > 0) { split(line, f, "\t"); family_of[f[1]] = f[2] }
    split("finned_x_wing finned_fish franken_fish closed_finned_fish", a, " ")
    for (i in a) finned_or_franken[a[i]] = 1
  }
  # What the hardest technique is: a finned or Franken fish by its family, else a chain or a wing
  # as the catalogue names it.
  function kind_of(program, english) {
    if (family_of[program] in finned_or_franken) return "fish"
    if (english ~ /Chain/) return "chain"
    if (english ~ /Wing/) return "wing"
    return ""
  }
  $5 != 1 || $3 == "未完成" { next }
  {
    n++; puzzle[n] = $2; grade[n] = $3; level[n] = $4; hardest_kind[n] = kind_of($6, $8)
    k = split($7, programs, " "); fams[n] = ""; uses57[n] = 0
    delete in_this
    for (i = 1; i <= k; i++) {
      fam = family_of[programs[i]]
      if (programs[i] == "程序57") uses57[n] = 1
      if (fam != "" && !(fam in in_this)) { in_this[fam] = 1; fams[n] = fams[n] " " fam; pool_has[fam] = 1 }
    }
  }
  function take(i,   k, j, parts) {
    if (i == 0 || (i in taken)) return
    taken[i] = 1; order++; print level[i] "\t" order "\t" puzzle[i]
    if (grade[i] == "容易") easy++
    if (grade[i] == "中等") medium++
    if (grade[i] == "困难" && level[i] == 3) hard3++
    if (grade[i] == "困难" && level[i] == 4) hard4++
    if (grade[i] == "骨灰") extreme++
    k = split(fams[i], parts, " "); for (j = 1; j <= k; j++) covered[parts[j]] = 1
  }
  # How many families of puzzle i no picked puzzle uses yet.
  function fresh(i,   k, j, parts, c) {
    c = 0; k = split(fams[i], parts, " ")
    for (j = 1; j <= k; j++) if (!(parts[j] in covered)) c++
    return c
  }
  # The untaken puzzle that adds the most families, the first of the pool among equals; with
  # want_kind / want57 only 骨灰 puzzles of that kind.
  function best(want_kind, want57,   i, b, bc, c) {
    b = 0; bc = -1
    for (i = 1; i <= n; i++) {
      if (i in taken) continue
      if (want_kind != "" && (grade[i] != "骨灰" || hardest_kind[i] != want_kind)) continue
      if (want57 && (grade[i] != "骨灰" || !uses57[i])) continue
      c = fresh(i)
      if (c > bc) { b = i; bc = c }
    }
    return b
  }
  function first_of(g, l, i) {
    for (i = 1; i <= n; i++) if (!(i in taken) && grade[i] == g && (l == 0 || level[i] == l)) return i
    return 0
  }
  END {
    take(best("chain", 0)); take(best("wing", 0)); take(best("fish", 0)); take(best("", 1))
    for (;;) { i = best("", 0); if (i == 0 || fresh(i) == 0) break; take(i) }
    while (easy < 2 && (i = first_of("容易", 0))) take(i)
    while (medium < 5 && (i = first_of("中等", 0))) take(i)
    while (hard3 < 3 && (i = first_of("困难", 3))) take(i)
    while (hard4 < 3 && (i = first_of("困难", 4))) take(i)
    while ((extreme < 6 || order < 19) && (i = first_of("骨灰", 0))) take(i)
    for (program in family_of) if (!(family_of[program] in pool_has)) unused[family_of[program]] = 1
    for (fam in unused) names = names " " fam
    print "families no puzzle of the pool uses:" (names == "" ? " none" : names) > "/dev/stderr"
  }' "$work/graded" | sort -t'	' -k1,1n -k2,2n | cut -f3 >"$work/picked"

{
  echo "# The library of a first start, easiest first, each puzzle with exactly one solution."
  echo "# Made by tools/make_library_set.sh (see there how the puzzles are picked): puzzles 1-5 are"
  echo "# the first five of data/starter.txt (singles solve them); the others come from"
  echo "# shudu-make-puzzles --count $count --not-singles with the seeds $seeds, graded by"
  echo "# shudu-solve with the built-in catalogue, in the order of their level."
  grep -v '^#' "$root/data/starter.txt" | head -n 5
  cat "$work/picked"
} >"$root/data/library.txt"

"$solve" --threads "$threads" "$root/data/library.txt" | cut -f3,4 | sort | uniq -c >&2
