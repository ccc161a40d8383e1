#!/usr/bin/env bash
# Ctrl+C is the quit command of the window it is pressed in; a termination signal or a closed
# terminal keeps unsaved changes in a recovery copy (never over the OB files), which the next
# OK on that file offers to restore.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
STATE="$E2E_DIR/state"
KEPT="$OB/.varnek-recovery"
sample_set "$OB"
cp -a "$OB" "$E2E_DIR/original"
VARNEK="XDG_STATE_HOME=$STATE $VARNEK_BUILD/src/varnek"

start() {
  restart_in "$OB" "$VARNEK; echo status \$?"
  wait_for "OPEN ORDER OF BATTLE"
  wait_for "$OB/OBBR"
}
open_obpz() {
  start
  keys Down Down Down
  wait_for "$OB/OBPZ"
  keys Enter
}
ob_files_untouched() {
  local f
  for f in "${OB_FILES[@]}"; do
    cmp -s "$E2E_DIR/original/$f" "$OB/$f" || fail "$f was written"
  done
}

# Ctrl+C in the open dialog and on the start screen ends the program as Exit does.
start
keys C-c
wait_for "[exited]"
expect_line "Bye!" "Ctrl+C in the dialog did not end as Exit does"
start
keys M-c
wait_gone "OPEN ORDER OF BATTLE"
keys C-c
wait_for "[exited]"
expect_line "Bye!" "Ctrl+C on the start screen did not end as Exit does"

# In the editor Ctrl+C asks the quit question when there are unsaved changes; Cancel stays.
open_obpz
wait_for "Editing: $OB/OBPZ"
change_cost 123
keys C-c
wait_for "EXITING TO DOS!"
wait_for "Do you wish to save first?"
keys Escape
wait_gone "EXITING TO DOS!"

# SIGTERM: the changes go into the hidden copy beside the files, and the program ends by the
# signal with the terminal restored.
kill -TERM "$(program_pid)"
wait_for "[exited]"
wait_for "status 143"
wait_for "The unsaved changes to OBPZ were kept in"
expect_absent "Editing:" "the editor stayed on the screen"
ob_files_untouched
for f in "${OB_FILES[@]}" note; do [[ -f "$KEPT/$f" ]] || fail "no $f in the copy"; done
grep -qx "file OBPZ" "$KEPT/note" || fail "the note does not name OBPZ"

# The next OK on OBPZ offers them; Yes shows them as unsaved changes, and the copy goes.
open_obpz
wait_for "UNSAVED CHANGES!"
wait_until "a time in the question" \
  screen_matches "Unsaved changes from 20[0-9]{2}-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9] to"
wait_for "to OBPZ were recovered. Restore"
keys y
wait_for "Editing: $OB/OBPZ"
wait_for "Cost:        123 "
[[ -e "$KEPT" ]] && fail "the copy was not removed after Yes"
keys C-c
wait_for "EXITING TO DOS!"
keys n
wait_for "[exited]"
ob_files_untouched

# A closed terminal (its hang-up) with changes: kept too, here in the state directory,
# because something else is in the way beside the files. No keeps the file as it is.
echo "not a directory" >"$KEPT"
open_obpz
wait_for "Editing: $OB/OBPZ"
change_cost 45
end_session || fail "the program did not end after its terminal was closed"
note=$(compgen -G "$STATE/varnek/recovery-*/note" || true)
[[ -n $note ]] || fail "the hang-up kept nothing in the state directory"
grep -qx "not a directory" "$KEPT" || fail "the file in the way was touched"
ob_files_untouched
open_obpz
wait_for "to OBPZ were recovered. Restore"
keys n
wait_for "Editing: $OB/OBPZ"
expect_absent "Cost:        45 " "No restored the changes"
ls "$STATE"/varnek/recovery-* >/dev/null 2>&1 && fail "the copy was not removed after No"
keys C-c  # nothing unsaved: no question
wait_for "[exited]"
expect_line "Bye!" "Ctrl+C without changes did not quit"

# A hang-up without unsaved changes writes nothing.
rm "$KEPT"
open_obpz
wait_for "Editing: $OB/OBPZ"
kill -HUP "$(program_pid)"
wait_for "[exited]"
[[ -e "$KEPT" ]] && fail "a hang-up without changes wrote a copy"
ls "$STATE"/varnek/recovery-* >/dev/null 2>&1 && fail "a hang-up without changes wrote a copy"
ob_files_untouched

echo "signals: ok"
