#!/usr/bin/env bash
# A second request to end that comes while a save or the recovery copy is being written waits
# for it: the save is finished and the copy is whole. Parts of a copy a kill cut off are
# cleaned at the next OK.
source "$(dirname "$0")/lib.sh"

SHIM="$VARNEK_BUILD/tests/libvarnek_kill_shim.so"
[[ -f $SHIM ]] || fail "no shim at $SHIM"
OB="$E2E_DIR/ob"
KEPT="$OB/.varnek-recovery"
sample_set "$OB"
# The program with every flush of the save's and the copy's files made slow.
SLOW="$E2E_DIR/varnek-slow"
printf '#!/bin/sh\nLD_PRELOAD=%q ASAN_OPTIONS=verify_asan_link_order=0 VARNEK_SLOW_FSYNC_MS=300 XDG_STATE_HOME=%q exec %q\n' \
  "$SHIM" "$E2E_DIR/state" "$VARNEK_BUILD/src/varnek" >"$SLOW"
chmod +x "$SLOW"
VARNEK="XDG_STATE_HOME=$E2E_DIR/state $VARNEK_BUILD/src/varnek"

has() { compgen -G "$1" >/dev/null; }

# Two termination signals 0.2 s apart while a save runs: the save ends whole and the program
# ends by the signal, with nothing left unsaved.
restart_in "$OB" "$SLOW; echo status \$?"
open_obpz_from_dialog "$OB"
change_cost 123
keys M-s
wait_until "the save began" has "$OB/.OBPZ.varnek-*"
pid=$(program_pid)
kill -TERM "$pid"
sleep 0.2
kill -TERM "$pid"
wait_for "status 143"
[[ -e $KEPT ]] && fail "a recovery copy after a save that was let finish"
has "$OB/.*varnek-*" && fail "the save left: $(ls -A "$OB")"
restart_in "$OB" "$VARNEK"
open_obpz_from_dialog "$OB"
wait_for "Cost:        123 "
keys M-q
wait_for "[exited]"

# A hang-up and then a termination signal while the copy is written: the copy is whole.
restart_in "$OB" "$SLOW; echo status \$?"
open_obpz_from_dialog "$OB"
change_cost 77
pid=$(program_pid)
kill -HUP "$pid"
wait_until "the copy began" has "$KEPT/.*.part"
kill -TERM "$pid"
wait_for "status 129"
[[ -f $KEPT/note ]] || fail "no note: the copy was cut off"
has "$KEPT/.*.part" && fail "parts left in the copy: $(ls -A "$KEPT")"
restart_in "$OB" "$VARNEK"
wait_for "$OB/OBBR"
keys Down Down Down
wait_for "$OB/OBPZ"
keys Enter
wait_for "to OBPZ were recovered. Restore"
keys y
wait_for "Cost:        77 "
[[ -e $KEPT ]] && fail "the copy stayed after Yes"
keys C-c
wait_for "EXITING TO DOS!"
keys n
wait_for "[exited]"

# What a kill leaves of a copy (its parts, no note) goes at the next OK.
mkdir -m 700 "$KEPT"
echo part >"$KEPT/.OBPZ.part"
echo part >"$KEPT/.note.part"
restart_in "$OB" "$VARNEK"
open_obpz_from_dialog "$OB"
[[ -e $KEPT ]] && fail "left after the OK: $(ls -A "$KEPT")"
echo "second signal: ok"
