#!/usr/bin/env bash
# Undo in the real program: unit 1 pasted over unit 2, taken back with Alt+Backspace and saved
# leaves the file as it was before the paste; redone with Ctrl+Y it is unit 1's again. Quit
# then asks nothing, the data being what was saved.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
DUMP=("$VARNEK_BUILD/tools/varnek-ob" dump)
sample_set "$OB"

NUMBER_ROW=4 NUMBER_END=13
UNIT1="Pz IVF2         GE  #1"
UNIT2="T-34/76         SO  #2"
PASTED="Pz IVF2         GE  #2"

# save_and_wait: Alt+S, until the save has replaced the file (it has a new inode then).
save_and_wait() {
  local inode i
  inode=$(stat -c %i "$OB/OBPZ")
  keys M-s
  for ((i = 0; i < 200; i++)); do
    [ "$(stat -c %i "$OB/OBPZ")" != "$inode" ] && return 0
    sleep 0.05
  done
  fail "Alt+S wrote nothing"
}
show_unit() {
  click $NUMBER_ROW $NUMBER_END
  keys BSpace BSpace BSpace
  type_text "$1"
  wait_for "Number:  $1 "
}
edit_menu() {
  keys M-e
  wait_for "Delete Unit"
  type_text "$1"
  wait_gone "Delete Unit"
}

start_in "$OB" "$VARNEK_BUILD/src/varnek" "$OB/OBPZ"
wait_for "Editing: $OB/OBPZ"
wait_for "$UNIT1"
wait_for "$UNIT2"

# A save with both units shown first: what showing and saving normalise by themselves is then
# in the file before the paste.
show_unit 2
show_unit 1
save_and_wait
"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/before"

edit_menu c
show_unit 2
edit_menu p
wait_for "$PASTED"
keys M-BSpace
wait_for "$UNIT2"
wait_for "Unit Name:   T-34/76"
save_and_wait
"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/undone"
diff "$E2E_DIR/before" "$E2E_DIR/undone" >&2 || fail "the undone paste is still in the file"

keys C-y
wait_for "$PASTED"
wait_for "Unit Name:   Pz IVF2"
save_and_wait
"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/redone"
cost1=$(awk '$2 == "unit" && $3 == 1 && $4 == "Cost" { print $NF }' "$E2E_DIR/redone")
grep -qx "[0-9]* unit 2 Cost $cost1" "$E2E_DIR/redone" || fail "the redone paste was not saved"

keys M-q
wait_for "Bye!"
echo "undo e2e: 1 passed, 0 failed"
