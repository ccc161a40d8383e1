#!/usr/bin/env bash
# The end request of varnek.exe under Wine: Ctrl+C typed in the Unix terminal reaches a Windows
# program under Wine as the console's Ctrl+C event (the terminal's interrupt), not as a key. The
# edit ends, the unsaved change goes into the recovery copy beside the files, the console is
# put back with the copy's place on its last line, and the program ends as by SIGINT (the C
# runtime's status 3). The next open offers the copy, and Yes restores the change.
source "$(dirname "$0")/lib.sh"

OB=$E2E_DIR/ob
SHOWN=$(win_path "$OB")
wine_sample_set "$OB"
cp -r "$OB" "$E2E_DIR/original"

start_in "$OB" "$WINE_VARNEK; echo status \$?"
open_obpz "$SHOWN" '\'
keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
wait_until "the caret in the Cost box" cursor_at 31 5
keys BSpace BSpace BSpace
type_text "123"
wait_for "Cost:        123 "
keys C-c
wait_for "status 3"
screen_matches "The unsaved changes to OBPZ were kept in" ||
  fail "no line names where the unsaved changes were kept"
[[ -f $OB/.varnek-recovery/note ]] || fail "no recovery copy beside the files"
same_files "$OB" "$E2E_DIR/original" || fail "the end request wrote into the files themselves"

restart_in "$OB" "$WINE_VARNEK; echo status \$?"
wait_for "$SHOWN\\OBBR" 30
keys Down Down Down
wait_for "$SHOWN\\OBPZ"
keys Enter
wait_for "to OBPZ were recovered. Restore"
keys y
wait_for "Cost:        123 "
[[ -e $OB/.varnek-recovery ]] && fail "the copy stayed after Yes"
# The restored change is unsaved: quitting asks, and No leaves the files as they were.
keys M-q
wait_for "EXITING TO DOS!"
keys n
wait_for "status 0"
same_files "$OB" "$E2E_DIR/original" || fail "No to the question wrote the files"
echo "varnek.exe's end request under Wine: ok"
