#!/usr/bin/env bash
# Two varnek.exe under Wine on one set: while one saves, the other's save is refused with the
# set's "is being saved by another program." and writes nothing; the first save ends whole.
source "$(dirname "$0")/lib.sh"

SHIM=$VARNEK_LINUX_BUILD/tests/libvarnek_kill_shim.so
[[ -f $SHIM ]] || fail "no shim at $SHIM"
OB=$E2E_DIR/ob
SHOWN=$(win_path "$OB")
wine_sample_set "$OB"
cp -r "$OB" "$E2E_DIR/original"

# on SESSION CMD...: runs a helper of tests/e2e/lib.sh on that session's own tmux server.
SAVER=$E2E_SOCKET-saver OTHER=$E2E_SOCKET-other
on() {
  local E2E_SOCKET=$1
  shift
  "$@"
}
end_both() {
  on "$SAVER" end_session || true
  on "$OTHER" end_session || true
  cleanup_e2e
}
trap end_both EXIT
has_temporary() { compgen -G "$OB/.OB*.varnek-*" >/dev/null; }

# The saver's flushes take a second each, so its save holds the set for some seconds.
on "$SAVER" start_in "$OB" "LD_PRELOAD=$SHIM VARNEK_SLOW_FSYNC_MS=1000 $WINE_VARNEK"
on "$OTHER" start_in "$OB" "$WINE_VARNEK"
on "$SAVER" open_obpz "$SHOWN" '\'
on "$OTHER" open_obpz "$SHOWN" '\'
on "$SAVER" keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
on "$SAVER" wait_until "the caret in the Cost box" cursor_at 31 5
on "$SAVER" keys BSpace BSpace BSpace
on "$SAVER" type_text "123"
on "$SAVER" wait_for "Cost:        123 "
on "$SAVER" keys M-s
wait_until "the save began" has_temporary

on "$OTHER" keys M-s
on "$OTHER" wait_for "$(basename "$OB") is being saved by another program."
same_files "$OB" "$E2E_DIR/original" || fail "a file changed while the first save was unfinished"
on "$OTHER" keys Enter
on "$OTHER" wait_gone "is being saved by another program."

on "$SAVER" wait_for "Saved OBPZ and the weapons of all five files." 30
show() { "$VARNEK_LINUX_BUILD/tools/varnek-ob" show "$1"; }
changed=$(comm -3 <(show "$E2E_DIR/original/OBPZ" | sort) <(show "$OB/OBPZ" | sort) | tr -d '\t')
[[ $changed == $'unit 1 Cost: 123\nunit 1 Cost: 71' ]] ||
  fail "OBPZ changed otherwise than the saver's edit: $changed"
on "$OTHER" keys M-q
on "$OTHER" wait_for "Bye!"
echo "two varnek.exe saving one set under Wine: ok"
