#!/usr/bin/env bash
# A save killed between its renames is finished by the next open; one killed before its commit
# record exists is undone. Either way no temporary is left and the five files are consistent.
source "$(dirname "$0")/lib.sh"

SHIM="$VARNEK_BUILD/tests/libvarnek_kill_shim.so"
[[ -f $SHIM ]] || fail "no shim at $SHIM"
# killed_varnek MOMENT: the program with the shim, under a short name so that the shell's
# "Killed" line leaves "[exited]" whole on the screen. The sanitizer build wants its runtime
# first; the shim must come first to stand in for the system's calls.
killed_varnek() {
  local script="$E2E_DIR/varnek-killed-at-$1"
  printf '#!/bin/sh\nLD_PRELOAD=%q ASAN_OPTIONS=verify_asan_link_order=0 VARNEK_KILL_AT=%q exec %q\n' \
    "$SHIM" "$1" "$VARNEK_BUILD/src/varnek" >"$script"
  chmod +x "$script"
  echo "$script"
}

new_set() { rm -rf "$1" && sample_set "$1"; }
same_files() { for f in "${OB_FILES[@]}"; do cmp -s "$1/$f" "$2/$f" || return 1; done; }
# Everything in a directory but the five files (hidden ones included).
others() { (cd "$1" && ls -A | grep -vxE 'OB(BR|JA|MA|PZ|US)' || true); }

open_obpz() {
  wait_for "OPEN ORDER OF BATTLE"
  wait_for "/OBBR"
  keys Down Down Down
  wait_for "/OBPZ"
  keys Enter
  wait_for "Editing: "
}

# What a finished save without edits writes (every file changes: names ended by NUL get blanks).
new_set "$E2E_DIR/original"
new_set "$E2E_DIR/saved"
start_in "$E2E_DIR/saved" "$VARNEK_BUILD/src/varnek"
open_obpz
keys M-s
for ((i = 0; i < 100; i++)); do
  cmp -s "$E2E_DIR/original/OBUS" "$E2E_DIR/saved/OBUS" || break
  sleep 0.05
done
keys M-q
wait_for "Bye!"
for f in "${OB_FILES[@]}"; do
  cmp -s "$E2E_DIR/original/$f" "$E2E_DIR/saved/$f" && fail "$f did not change in a save"
done

# Killed right after the first rename: one file is new, the others wait with the record.
OB="$E2E_DIR/ob"
new_set "$OB"
restart_in "$OB" "$(killed_varnek rename)"
open_obpz
keys M-s
wait_for "[exited]"
[[ -f $OB/.varnek-save ]] || fail "no commit record after a kill between the renames"
changed=0
for f in "${OB_FILES[@]}"; do cmp -s "$OB/$f" "$E2E_DIR/saved/$f" && changed=$((changed + 1)); done
[[ $changed -eq 1 ]] || fail "$changed files replaced before the kill, expected 1"
# The next OK, on any file of the directory, finishes the set.
restart_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
wait_for "$OB/OBBR"
keys Enter
wait_for "Editing: $OB/OBBR"
same_files "$OB" "$E2E_DIR/saved" || fail "the next open did not finish the interrupted save"
[[ -z $(others "$OB") ]] || fail "left behind: $(others "$OB")"

# Killed while the temporaries are written, before the record: the old files stay, and the
# next open removes the temporaries.
new_set "$OB"
restart_in "$OB" "$(killed_varnek fsync)"
open_obpz
keys M-s
wait_for "[exited]"
[[ -n $(others "$OB") ]] || fail "the kill left no temporary to clean up"
[[ -f $OB/.varnek-save ]] && fail "a commit record before all temporaries were written"
same_files "$OB" "$E2E_DIR/original" || fail "a file changed before the commit"
restart_in "$OB" "$VARNEK_BUILD/src/varnek"
open_obpz
same_files "$OB" "$E2E_DIR/original" || fail "the open changed files of an uncommitted save"
[[ -z $(others "$OB") ]] || fail "left behind: $(others "$OB")"
# Killed once every file is replaced and flushed but before the record is removed, as a crash
# that lost the record's removal would leave it: the next open finds the record and finishing
# it again changes nothing.
new_set "$OB"
restart_in "$OB" "$(killed_varnek unlink)"
open_obpz
keys M-s
wait_for "[exited]"
[[ -f $OB/.varnek-save ]] || fail "no commit record left by a kill before its removal"
same_files "$OB" "$E2E_DIR/saved" || fail "the files were not all replaced before the record went"
restart_in "$OB" "$VARNEK_BUILD/src/varnek"
open_obpz
same_files "$OB" "$E2E_DIR/saved" || fail "finishing a finished save changed the files"
[[ -z $(others "$OB") ]] || fail "left behind: $(others "$OB")"
echo "save kill e2e: ok"
