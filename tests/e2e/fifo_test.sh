#!/usr/bin/env bash
# A FIFO in place of an OB file, at the open dialog's OK and at Save, is refused with a message;
# the program never waits for a writer and stays usable.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
sample_set "$OB"
cp -a "$OB" "$E2E_DIR/original"
to_fifo() { rm -f "$OB/$1" && mkfifo "$OB/$1"; }
restore() { rm -f "$OB/$1" && cp "$E2E_DIR/original/$1" "$OB/$1"; }

start_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
wait_for "$OB/OBBR"
# Listed as a file, a FIFO by the time of OK.
to_fifo OBBR
keys Enter
wait_for "FILE READ ERROR!"
wait_for "OBBR is not a regular file."
keys Enter
wait_gone "FILE READ ERROR!"
restore OBBR

keys Down Down Down
wait_for "$OB/OBPZ"
keys Enter
wait_for "Editing: $OB/OBPZ"
to_fifo OBJA
keys M-s
wait_for "FILE WRITE ERROR!"
wait_for "OBJA is not a regular file."
keys Enter
wait_gone "FILE WRITE ERROR!"
restore OBJA
for f in OBBR OBJA OBMA OBPZ OBUS; do
  cmp -s "$OB/$f" "$E2E_DIR/original/$f" || fail "$f was written by a refused save"
done
keys M-q
wait_for "Bye!"
echo "fifo e2e: ok"
