#!/usr/bin/env bash
# Names beyond ASCII in the open dialog: its lists and path line show them as the Editing line
# shows a path (code page 437, "?" for what it lacks), and the file itself is opened.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/Üb€r"
SHOWN="$E2E_DIR/Üb?r"
sample_set "$OB"
cp "$OB/OBPZ" "$OB/OBÄ"

start_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "$SHOWN/OBBR"
wait_for "│OBÄ "
wait_for " Üb?r "
keys End
wait_for "$SHOWN/OBÄ"
keys Enter
wait_for "Editing: $SHOWN/OBÄ"
