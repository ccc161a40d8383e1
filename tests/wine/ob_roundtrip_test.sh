#!/usr/bin/env bash
# varnek-sample.exe and varnek-ob.exe under Wine: a sample set, exported to CSV, an edited cell
# imported back, and diff finding exactly that change; then the set exported again and
# imported unchanged, which leaves every byte as it was.
set -euo pipefail
: "${VARNEK_BUILD:?}" "${VARNEK_SOURCE:?}"
run() { bash "$VARNEK_SOURCE/scripts/wine-run.sh" "$@"; }
# A Windows program is given Windows names: Z:\tmp\... for /tmp/... (Wine's drive Z: is /).
win() { printf 'Z:%s' "${1//\//\\}"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample="$VARNEK_BUILD/tools/varnek-sample.exe"
ob="$VARNEK_BUILD/tools/varnek-ob.exe"

run "$sample" "$(win "$work/set")" >/dev/null
for name in OBBR OBJA OBMA OBPZ OBUS; do
  [ -s "$work/set/$name" ] || fail "varnek-sample.exe wrote no $name"
done
cp -r "$work/set" "$work/orig"

run "$ob" export "$(win "$work/set/OBPZ")" "$(win "$work/csv")" >/dev/null
[ -s "$work/csv/units.csv" ] || fail "no units.csv"
# Unchanged CSV imports as no change at all.
run "$ob" import "$(win "$work/csv")" "$(win "$work/set/OBPZ")" >/dev/null
cmp -s "$work/set/OBPZ" "$work/orig/OBPZ" || fail "an unchanged import changed OBPZ"

# Unit 1's Cost (column 37) up by 5, with the CSV's own line ends kept.
awk -F, -v OFS=, 'NR == 2 { $37 += 5 } 1' "$work/csv/units.csv" >"$work/units.csv"
mv "$work/units.csv" "$work/csv/units.csv"
run "$ob" import "$(win "$work/csv")" "$(win "$work/set/OBPZ")" >/dev/null
status=0
run "$ob" diff "$(win "$work/orig/OBPZ")" "$(win "$work/set/OBPZ")" >"$work/diff.txt" || status=$?
[ "$status" -eq 1 ] || fail "diff ended with $status, not 1 (the files differ)"
grep -q "Cost" "$work/diff.txt" || fail "diff does not name the Cost: $(cat "$work/diff.txt")"
for name in OBBR OBJA OBMA OBUS; do
  cmp -s "$work/set/$name" "$work/orig/$name" || fail "$name changed with a unit's Cost"
done
echo "varnek-ob.exe round trip: ok"
