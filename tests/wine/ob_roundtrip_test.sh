#!/usr/bin/env bash
# varnek-sample.exe and varnek-ob.exe under Wine: a sample set, exported to CSV, an edited cell
# imported back, and diff finding exactly that change; then the set exported again and
# imported unchanged, which leaves every byte as it was.
source "$(dirname "$0")/tools_lib.sh"

run "$SAMPLE_EXE" "$(win_path "$WORK/set")" >/dev/null
for name in OBBR OBJA OBMA OBPZ OBUS; do
  [ -s "$WORK/set/$name" ] || fail "varnek-sample.exe wrote no $name"
done
cp -r "$WORK/set" "$WORK/orig"

run "$OB_EXE" export "$(win_path "$WORK/set/OBPZ")" "$(win_path "$WORK/csv")" >/dev/null
[ -s "$WORK/csv/units.csv" ] || fail "no units.csv"
# Unchanged CSV imports as no change at all.
run "$OB_EXE" import "$(win_path "$WORK/csv")" "$(win_path "$WORK/set/OBPZ")" >/dev/null
cmp -s "$WORK/set/OBPZ" "$WORK/orig/OBPZ" || fail "an unchanged import changed OBPZ"

# Unit 1's Cost (column 37) up by 5, with the CSV's own line ends kept.
awk -F, -v OFS=, 'NR == 2 { $37 += 5 } 1' "$WORK/csv/units.csv" >"$WORK/units.csv"
mv "$WORK/units.csv" "$WORK/csv/units.csv"
run "$OB_EXE" import "$(win_path "$WORK/csv")" "$(win_path "$WORK/set/OBPZ")" >/dev/null
status=0
run "$OB_EXE" diff "$(win_path "$WORK/orig/OBPZ")" "$(win_path "$WORK/set/OBPZ")" \
  >"$WORK/diff.txt" || status=$?
[ "$status" -eq 1 ] || fail "diff ended with $status, not 1 (the files differ)"
grep -q "Cost" "$WORK/diff.txt" || fail "diff does not name the Cost: $(cat "$WORK/diff.txt")"
for name in OBBR OBJA OBMA OBUS; do
  cmp -s "$WORK/set/$name" "$WORK/orig/$name" || fail "$name changed with a unit's Cost"
done
echo "varnek-ob.exe round trip: ok"
