#!/usr/bin/env bash
# Find and Used By end to end: a unit found by part of its name, a weapon found in the weapon
# editor, its Used By list and a row picked from it shows that unit in the unit editor. All of
# it is browsing: Quit asks nothing, and no byte of the five files changed.
source "$(dirname "$0")/lib.sh"

sample_set "$E2E_DIR/ob"
before=$(cd "$E2E_DIR/ob" && sha256sum "${OB_FILES[@]}")
# The second unit that carries weapon 26, as varnek-ob lists them: the row to pick.
row=$("$VARNEK_BUILD/tools/varnek-ob" refs "$E2E_DIR/ob/OBPZ" weapon 26 | sed -n 2p)
[[ $row =~ ^#([0-9]+) ]] || fail "varnek-ob refs gave no second row: '$row'"
unit=${BASH_REMATCH[1]}
# The name stands in columns 6 to 20; the unit editor shows it without its blanks around.
name=$(echo "${row:5:15}" | sed 's/^ *//; s/ *$//')

start_in "$E2E_DIR/ob" "$VARNEK_BUILD/src/varnek" "$E2E_DIR/ob/OBPZ"
wait_for "Editing: $E2E_DIR/ob/OBPZ"
wait_for "Number:  1 "

# Ctrl+F: part of a name, in another case and with a run of blanks.
keys C-f
wait_for "Name holds:"
type_text "stug  iii"
keys Enter
wait_for "Number:  17   Unit Name:   StuG IIIG"

# The weapon editor: find weapon 26, then the units that carry it.
keys M-w
wait_for "Weapon Name:"
keys C-f
wait_for "Name holds:"
type_text "76MM L/4"
keys Enter
wait_for "Number:           26"
keys C-u
wait_for "USED BY"
wait_for "$row"
keys Down Enter
wait_gone "Weapon Name:"
wait_for "Number:  $unit "
wait_for "Unit Name:   $name"

# Nothing is unsaved: Quit ends at once.
keys M-q
wait_for "[exited]"
[[ $(screen_text) != *"Do you wish to save first?"* ]] || fail "Quit asked to save"
after=$(cd "$E2E_DIR/ob" && sha256sum "${OB_FILES[@]}")
[[ $before == "$after" ]] || fail "an OB file changed"
echo "find: ok"
