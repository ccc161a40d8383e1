#!/usr/bin/env bash
# The terminal conventions of the real program: a terminal that cannot place the cursor is
# refused untouched, Alt+letter can be typed as Esc and the letter within ESCDELAY, and the
# help line shows what is unsaved.
source "$(dirname "$0")/lib.sh"

VARNEK="$VARNEK_BUILD/src/varnek"
OB="$E2E_DIR/ob"
OUT="$E2E_DIR/out"
mkdir -p "$OUT"
sample_set "$OB"

# TERM=dumb: one line on stderr, status 1, and nothing on the terminal.
start_in "$OB" "env TERM=dumb $VARNEK 2>$OUT/dumb.stderr; echo \$? >$OUT/dumb.rc"
wait_file "$OUT/dumb.rc"
[[ $(cat "$OUT/dumb.rc") == 1 ]] || fail "TERM=dumb: exit status $(cat "$OUT/dumb.rc"), not 1"
[[ $(cat "$OUT/dumb.stderr") == "varnek: the terminal cannot place the cursor (TERM=dumb)" ]] ||
  fail "TERM=dumb: stderr was: $(cat -v "$OUT/dumb.stderr")"
wait_for "[exited]"
[[ $(screen_text | grep -v '^$') == "[exited]" ]] || fail "TERM=dumb: the program wrote to the terminal"

# ESCDELAY=1000: Esc, then w 300 ms later, is still Alt+W, which opens the weapon editor.
restart_in "$OB" "env ESCDELAY=1000 $VARNEK"
open_obpz_from_dialog "$OB"
keys Escape
sleep 0.3
keys w
wait_for "Weapon Name:"

# Unsaved changes show on the help line; a save says what it wrote until the next key.
restart_in "$OB" "$VARNEK"
open_obpz_from_dialog "$OB"
change_cost 12
wait_for "Editing: $OB/OBPZ (modified)"
keys M-s
wait_for "Saved OBPZ and the weapons of all five files."
keys Tab
wait_gone "Saved OBPZ"
expect_shown "Editing: $OB/OBPZ" "the help line does not name the file again"
expect_absent "(modified)" "still marked as modified after the save"

echo "terminal: ok"
