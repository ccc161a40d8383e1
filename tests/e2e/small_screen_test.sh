#!/usr/bin/env bash
# On a screen too small for the editor the notice says how to leave; Ctrl+C there quits at
# once without unsaved changes, and with them asks its question once the screen fits, while a
# hang-up in the meantime keeps the changes.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
KEPT="$OB/.varnek-recovery"
sample_set "$OB"
NOTICE="Enlarge the window, or press Ctrl+C to quit."

open_obpz() {
  restart_in "$OB" "XDG_STATE_HOME=$E2E_DIR/state $VARNEK_BUILD/src/varnek"
  open_obpz_from_dialog "$OB"
}

# Nothing unsaved: Ctrl+C on the notice ends the program as Quit does.
open_obpz
resize_pane 70 40
wait_for "this one is 70 x 40."
wait_for "$NOTICE"
keys C-c
wait_for "[exited]"
expect_line "Bye!" "Ctrl+C on the notice did not quit"

# Unsaved changes: the question waits for the screen to fit; the notice stays till then.
open_obpz
change_cost 99
resize_pane 70 40
wait_for "$NOTICE"
keys_read C-c
# A frame drawn after the Ctrl+C was handled: the notice for the new size.
resize_pane 72 40
wait_for "this one is 72 x 40."
expect_absent "EXITING TO DOS!" "the question was drawn on a screen too small"
wait_for "$NOTICE"
resize_pane 80 50
wait_for "EXITING TO DOS!"
keys Escape
wait_gone "EXITING TO DOS!"
wait_for "Cost:        99 "

# A hang-up while the question waits keeps the changes.
resize_pane 70 40
wait_for "$NOTICE"
keys_read C-c
resize_pane 72 40
wait_for "this one is 72 x 40."
kill -HUP "$(program_pid)"
wait_for "[exited]"
[[ -f "$KEPT/note" ]] || fail "the hang-up while the question waited kept nothing"
grep -qx "file OBPZ" "$KEPT/note" || fail "the copy is not of OBPZ"

echo "small screen: ok"
