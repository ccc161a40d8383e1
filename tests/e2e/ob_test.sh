#!/usr/bin/env bash
# varnek-ob as the README shows it: export, a one-line script that changes a column, a dry
# run, the import and the diff of the result, on a sample set.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
VOB="$VARNEK_BUILD/tools/varnek-ob"
sample_set "$OB"
cd "$OB"

"$VOB" export OBPZ csv >/dev/null || fail "export failed"
awk -F, -v OFS=, '$2 != "" && $38 == "German" { $37 += 5 } 1' csv/units.csv >new.csv
mv new.csv csv/units.csv
germans=$(awk -F, '$2 != "" && $38 == "German"' csv/units.csv | wc -l)
[ "$germans" -gt 0 ] || fail "the sample has no German units"

cp -a "$OB" "$E2E_DIR/original"
"$VOB" import --dry-run csv OBPZ >"$E2E_DIR/dry.txt" || fail "the dry run failed"
diff -r "$E2E_DIR/original" "$OB" >/dev/null || fail "the dry run wrote"
grep -qx "$germans fields would change; nothing was written (dry run)" "$E2E_DIR/dry.txt" ||
  fail "the dry run reports: $(tail -1 "$E2E_DIR/dry.txt")"

"$VOB" import csv OBPZ >"$E2E_DIR/import.txt" || fail "the import failed"
set +e
"$VOB" diff "$E2E_DIR/original/OBPZ" OBPZ >"$E2E_DIR/diff.txt"
status=$?
set -e
[ "$status" -eq 1 ] || fail "diff of changed files ended with $status, not 1"
# The diff names exactly the changes the dry run announced, one Cost per German unit.
diff <(head -n -1 "$E2E_DIR/dry.txt") "$E2E_DIR/diff.txt" >&2 || fail "the diff is not the dry run's list"
[ "$(grep -c ' Cost: ' "$E2E_DIR/diff.txt")" -eq "$germans" ] || fail "not one Cost per German unit"
grep -q '^unit [0-9]* "" ' "$E2E_DIR/diff.txt" && fail "a blank slot was changed"
for f in OBBR OBJA OBMA OBUS; do
  cmp -s "$E2E_DIR/original/$f" "$f" || fail "$f changed, though no weapon did"
done
"$VOB" diff OBPZ OBPZ || fail "a file differs from itself"
echo "ob e2e: 1 passed, 0 failed"
