#!/usr/bin/env bash
# The unit editor in the real program: select a unit by its number, change its cost and its
# front hull armour, copy it into a scaled slot, save and quit; then the files hold exactly those
# changes and nothing else.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
DUMP=("$VARNEK_BUILD/tools/varnek-ob" dump)
sample_set "$OB"

# Screen cells of the boxes used (the menu bar is row 0; the frames start on rows 3 and 16).
NUMBER_ROW=4 NUMBER_END=13
FRONT_AP_ROW=19 FRONT_AP_END=19

open_obpz() {
  start_in "$OB" "$VARNEK_BUILD/src/varnek"
  wait_for "OPEN ORDER OF BATTLE"
  open_obpz_from_dialog "$OB"
}
quit_editor() {
  keys M-q
  wait_for "Bye!"
  end_session
}
# retype ROW COL TEXT: clicks behind a box's text, erases it and types TEXT.
retype() {
  click "$1" "$2"
  keys BSpace BSpace BSpace
  type_text "$3"
}

# First a save without edits, so that what any save normalises (NUL-ended names, zero HEAT
# bytes) is out of the way; the edits below are then the only differences.
open_obpz
keys M-s  # handled before the Quit that follows it
quit_editor
mkdir "$E2E_DIR/before"
for f in "${OB_FILES[@]}"; do "${DUMP[@]}" "$OB/$f" >"$E2E_DIR/before/$f"; done

open_obpz
retype $NUMBER_ROW $NUMBER_END 5
wait_for "Pz IIIJ         GE  #5"
wait_for "Number:  5 "
retype $COST_ROW $COST_END 123
retype $FRONT_AP_ROW $FRONT_AP_END 60
keys Tab
wait_for "Front Hull:   60        Front Hull:   60"  # HEAT 56 is raised to the AP value
keys M-e
wait_for "Copy Unit"
type_text c
wait_gone "Copy Unit"
retype $NUMBER_ROW $NUMBER_END 16
wait_for "Number:  16 "
keys M-e
wait_for "Paste Unit"
type_text p
wait_for "Pz IIIJ         GE  #16"
keys M-s  # handled before the Quit that follows it
# After a successful save Quit asks nothing.
quit_editor

# The expected dump of OBPZ: unit 5 with its cost and front hull changed, and unit 16 holding
# all of unit 5's fields, its AP armour divided by unit 16's factors (the Top is not scaled).
awk '
  BEGIN {
    k[1] = 1.559999942779541015625; k[2] = 1.10000002384185791015625
    k[3] = 1.14999997615814208984375; k[4] = 1.0099999904632568359375
    k[5] = 1.07000005245208740234375; k[6] = 1.07000005245208740234375
  }
  function key(   i, s) { s = $4; for (i = 5; i < NF; i++) s = s " " $i; return s }
  $2 == "unit" && $3 == 5 {
    if ($4 == "Cost") $NF = 123
    if (($4 == "ArmorVsAp" || $4 == "ArmorVsHeat") && $5 == 1) $NF = 60
    five[key()] = $NF
  }
  { line[NR] = $0; n = NR }
  END {
    for (i = 1; i <= n; i++) {
      $0 = line[i]
      if ($2 == "unit" && $3 == 16 && (key() in five)) {
        v = five[key()]
        if ($4 == "ArmorVsAp" && $5 <= 6) v = int(v / k[$5] + 0.5)
        $NF = v
      }
      print
    }
  }' "$E2E_DIR/before/OBPZ" >"$E2E_DIR/expected_OBPZ"

"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/after_OBPZ"
diff "$E2E_DIR/expected_OBPZ" "$E2E_DIR/after_OBPZ" >"$E2E_DIR/diff.txt" ||
  { cat "$E2E_DIR/diff.txt" >&2; fail "OBPZ differs from the expected bytes"; }
# The edits did reach the file (the expectation is not just the old dump).
diff -q "$E2E_DIR/before/OBPZ" "$E2E_DIR/after_OBPZ" >/dev/null && fail "OBPZ was not changed"
grep -qx "24755 unit 5 Cost 123" "$E2E_DIR/after_OBPZ" || fail "unit 5's cost byte"
grep -qx "17474 unit 16 ArmorVsAp 1 38" "$E2E_DIR/after_OBPZ" || fail "unit 16's scaled front hull"
for f in OBBR OBJA OBMA OBUS; do
  "${DUMP[@]}" "$OB/$f" | diff -q "$E2E_DIR/before/$f" - >/dev/null || fail "$f changed"
done
echo "units e2e: 1 passed, 0 failed"
