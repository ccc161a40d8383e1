#!/usr/bin/env bash
# varnek-ob in a real git repository, set up with the three lines the README shows: git diff
# shows an OB file's changed fields, and git merge merges two branches through varnek-ob merge
# as the merge driver, cleanly where they changed different units and with a stop where they
# changed the same field. The set lies in a directory whose name holds a space and a quote, so
# the report must name the file by its path in the repository as the driver line passes it.
source "$(dirname "$0")/lib.sh"

VOB="$VARNEK_BUILD/tools/varnek-ob"
REPO="$E2E_DIR/repo"
mkdir "$REPO"
cd "$REPO"
git init -q
git config user.email tester@example.invalid
git config user.name Tester
git config commit.gpgsign false
# The three lines.
echo 'OB?? diff=varnek-ob merge=varnek-ob' >.gitattributes
git config diff.varnek-ob.textconv "$VOB show"
git config merge.varnek-ob.driver "$VOB merge --name %P %O %A %B -o %A"

SET="mods/Al's set"
"$VARNEK_BUILD/tools/varnek-sample" "$SET" >/dev/null
# A text file whose name only begins with OB is no OB file; git diffs it as text.
echo "notes" >OBnotes.txt
git add -A
git commit -qm "the base set"
git branch -M base
cd "$SET"

# byte_at OFFSET: the decimal value of OBPZ's byte there.
byte_at() { od -An -tu1 -j "$1" -N1 OBPZ | tr -d ' '; }
# set_byte OFFSET VALUE: writes one byte of OBPZ in place.
set_byte() { printf "\\$(printf '%03o' "$2")" | dd of=OBPZ bs=1 seek="$1" conv=notrunc status=none; }

# Cost of unit s is at 24750 + s.
git checkout -qb one base
set_byte 24755 99
git commit -qam "unit 5 costs 99"
git checkout -qb other base
set_byte 24756 77
git commit -qam "unit 6 costs 77"

diff_text=$(git diff base one -- OBPZ)
[[ $diff_text == *$'\n+unit 5 Cost: 99'* ]] || fail "git diff shows no changed Cost: $diff_text"
[ "$(printf '%s\n' "$diff_text" | grep -c '^[-+]unit')" -eq 2 ] ||
  fail "git diff shows more than the one field: $diff_text"

git checkout -q one
git merge -q --no-edit other >"$E2E_DIR/merge.txt" 2>&1 || fail "the clean merge stopped: $(cat "$E2E_DIR/merge.txt")"
[ "$(byte_at 24755)" = 99 ] || fail "the merge lost ours"
[ "$(byte_at 24756)" = 77 ] || fail "the merge lost theirs"
[ -z "$(git status --porcelain)" ] || fail "the merge left files behind: $(git status --porcelain)"
grep -F "; wrote $SET/OBPZ" "$E2E_DIR/merge.txt" >/dev/null ||
  fail "the merge does not name the file it wrote: $(cat "$E2E_DIR/merge.txt")"

# The same field changed two ways: git stops, and the file holds ours as it was.
git checkout -qb left base
set_byte 24757 10
git commit -qam "unit 7 costs 10"
git checkout -qb right base
set_byte 24757 20
git commit -qam "unit 7 costs 20"
git checkout -q left
cp OBPZ "$E2E_DIR/left-OBPZ"
if git merge -q --no-edit right >"$E2E_DIR/conflict.txt" 2>&1; then
  fail "a conflicting merge went through"
fi
grep -F "$SET/OBPZ: unit 7 " "$E2E_DIR/conflict.txt" >/dev/null ||
  fail "the conflict is not listed under the file's path: $(cat "$E2E_DIR/conflict.txt")"
cmp -s OBPZ "$E2E_DIR/left-OBPZ" || fail "the conflicting merge changed OBPZ"
git merge --abort

cd "$REPO"
echo "more notes" >>OBnotes.txt
notes=$(git diff -- OBnotes.txt 2>&1) || fail "git diff of OBnotes.txt failed: $notes"
[[ $notes == *$'\n+more notes'* ]] || fail "git diff shows no line of OBnotes.txt: $notes"
echo "ob git e2e: ok"
