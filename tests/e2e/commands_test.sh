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

# The Cost box's row shows a number (cost_is NUMBER: that number), or none.
cost_is() {
  local row
  row=$(cost_row) && [[ $row =~ Cost:\ +$1\  ]]
}
cost_empty() {
  local row
  row=$(cost_row) && [[ $row == *Cost:* && ! $row =~ Cost:\ +[0-9] ]]
}
replaced() { [[ $(stat -c %i "$OB/OBPZ") != "$inode" ]]; }

click $COST_ROW $COST_END
keys BSpace BSpace BSpace BSpace BSpace
wait_until "the Cost box emptied" cost_empty
click $FILE_ROW $FILE_COL
wait_for "Exit"
inode=$(stat -c %i "$OB/OBPZ")
click $SAVE_ROW $SAVE_COL
# The save replaces the file: it has a new inode once it is written.
wait_until "File > Save wrote the file" replaced
wait_until "the Cost box refilled with $cost" cost_is "$cost"

"${DUMP[@]}" "$OB/OBPZ" >"$E2E_DIR/after"
grep -qx "[0-9]* unit 1 Cost $cost" "$E2E_DIR/after" || fail "the file lost unit 1's cost"
# Saved: Quit asks nothing.
keys M-q
wait_for "Bye!"
echo "commands e2e: 1 passed, 0 failed"
