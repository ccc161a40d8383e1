#!/usr/bin/env bash
# A text pasted from the terminal is typed into the focused box, line ends dropped; pasted
# with a button focused it presses nothing.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
sample_set "$OB"
start_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
open_obpz_from_dialog "$OB"

# The unit list has the focus; one step back in the tab order is the Quit button.
keys BTab
paste_text $'1\n'
# Into the Cost box, by hand and then pasted with a line end in the middle: the editor is
# still there to show both, so the first paste pressed nothing.
change_cost 1
paste_text $'2\n3'
wait_for "Cost:        123 "
expect_absent "Bye!" "a pasted line end pressed Quit"
expect_shown "Editing: $OB/OBPZ" "the unit editor is gone"

echo "paste: ok"
