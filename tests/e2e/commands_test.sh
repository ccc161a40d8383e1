#!/usr/bin/env bash
# A command ends the edit of the focused box first: the unit editor's Cost box emptied and
# File > Save chosen from the menu with the mouse refills the box, and the file gets the value
# the box shows again, not 0.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
DUMP=("$VARNEK_BUILD/tools/varnek-ob" dump)
sample_set "$OB"

# Screen cells of the File title and its Save item (the Cost box's are the shared helpers').
FILE_ROW=0 FILE_COL=2
SAVE_ROW=4 SAVE_COL=3
cost_row() { screen_text | sed -n "$((COST_ROW + 1))p"; }

cost=$("${DUMP[@]}" "$OB/OBPZ" | awk '$2 == "unit" && $3 == 1 && $4 == "Cost" { print $NF }')
[ -n "$cost" ] && [ "$cost" != 0 ] || fail "the sample's unit 1 has no cost to lose"

start_in "$OB" "$VARNEK_BUILD/src/varnek" "$OB/OBPZ"
wait_for "Editing: $OB/OBPZ"

click $COST_ROW $COST_END
keys BSpace BSpace BSpace BSpace BSpace
for ((i = 0; i < 200; i++)); do
  [[ $(cost_row) =~ Cost:\ +[0-9] ]] || break
  sleep 0.05
done
[[ $(cost_row) =~ Cost:\ +[0-9] ]] && fail "the Cost box was not emptied"
click $FILE_ROW $FILE_COL
wait_for "Exit"
inode=$(stat -c %i "$OB/OBPZ")
click $SAVE_ROW $SAVE_COL
# The save replaces the file: it has a new inode once it is written.
for ((i = 0; i < 200; i++)); do
  [ "$(stat -c %i "$OB/OBPZ")" != "$inode" ] && break
  sleep 0.05
done
[ "$(stat -c %i "$OB/OBPZ")" != "$inode" ] || fail "File > Save wrote nothing"
[[ $(cost_row) =~ Cost:\ +$cost\  ]] || fail "the Cost box was not refilled"

"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/after"
grep -qx "[0-9]* unit 1 Cost $cost" "$E2E_DIR/after" || fail "the file lost unit 1's cost"
# Saved: Quit asks nothing.
keys M-q
wait_for "Bye!"
echo "commands e2e: 1 passed, 0 failed"
