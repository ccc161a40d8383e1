#!/usr/bin/env bash
# varnek.exe killed during a save under Wine, at four moments: while the temporaries are
# written, once the commit record is written and before any file is replaced, between the
# replacements, and after the last one with the record still there. At the next open of the set each time, the five files are wholly the old set or
# wholly the saved one, and nothing of the save is left.
source "$(dirname "$0")/lib.sh"

SHIM=$VARNEK_LINUX_BUILD/tests/libvarnek_kill_shim.so
[[ -f $SHIM ]] || fail "no shim at $SHIM"
# Each flush of a file of the save (in varnek.exe) and each replacement of a file by its
# temporary (in the Wine server, which does the program's renames) is made this much slower,
# so that the test can kill the program at a moment it sees in the directory.
SLOW_MS=600

# A Wine prefix of this test's own, so that its server can be slowed without slowing the other
# tests' one: hard links to the shared prefix's files (copies where links cannot be made), with
# copies of the registry, which the server rewrites.
shared=$WINEPREFIX
export WINEPREFIX=$E2E_DIR/wine
cp -al "$shared" "$WINEPREFIX" 2>/dev/null || { rm -rf "$WINEPREFIX" && cp -a "$shared" "$WINEPREFIX"; }
for reg in "$shared"/*.reg; do cp --remove-destination "$reg" "$WINEPREFIX/"; done
cleanup_wine() {
  end_session || true
  wineserver -k 2>/dev/null || true
  cleanup_e2e
}
trap cleanup_wine EXIT
LD_PRELOAD=$SHIM VARNEK_SLOW_RENAME_MS=$SLOW_MS wineserver -p
SLOW_VARNEK="LD_PRELOAD=$SHIM VARNEK_SLOW_FSYNC_MS=$SLOW_MS $WINE_VARNEK"

OB=$E2E_DIR/ob
SHOWN=$(win_path "$OB")
new_set() { rm -rf "$1" && cp -r "$E2E_DIR/original" "$1"; }
# How many of the five files are the saved ones; what else is in the set's directory but the
# lock file the Windows save keeps.
saved_count() {
  local f n=0
  for f in "${OB_FILES[@]}"; do cmp -s "$OB/$f" "$E2E_DIR/saved/$f" && n=$((n + 1)); done
  echo "$n"
}
others() { (cd "$OB" && ls -A | grep -vxE 'OB(BR|JA|MA|PZ|US)|\.varnek-lock' || true); }
has_temporary() { compgen -G "$OB/.OB*.varnek-*" >/dev/null; }
has_record() { [[ -e $OB/.varnek-save ]]; }
first_replaced() { (($(saved_count) > 0)); }
all_replaced() { (($(saved_count) == 5)); }

wine_sample_set "$E2E_DIR/original"

# What a finished save without edits writes: every file changes (names ended by NUL get
# blanks), so the old set and the new one differ in each of the five.
new_set "$OB"
start_in "$OB" "$WINE_VARNEK"
open_obpz "$SHOWN" '\'
keys M-s
wait_for "Saved OBPZ and the weapons of all five files." 30
keys M-q
wait_for "Bye!"
cp -r "$OB" "$E2E_DIR/saved"
for f in "${OB_FILES[@]}"; do
  cmp -s "$E2E_DIR/original/$f" "$E2E_DIR/saved/$f" && fail "$f did not change in a save"
done

# kill_when CONDITION: saves with the slowed program and kills it (SIGKILL to the Windows
# process) as soon as CONDITION holds in the directory.
kill_when() {
  new_set "$OB"
  restart_in "$OB" "$SLOW_VARNEK"
  open_obpz "$SHOWN" '\'
  local pid
  pid=$(program_pid)
  keys M-s
  wait_until "$1 during the save" "$1"
  kill -KILL "$pid"
  wait_for "[exited]"
}
# reopen_is WHICH: the next open of the set (the plain program) leaves it wholly WHICH
# (original or saved), with nothing of the save left.
reopen_is() {
  restart_in "$OB" "$WINE_VARNEK"
  open_obpz "$SHOWN" '\'
  same_files "$OB" "$E2E_DIR/$1" || fail "after the next open the set is not wholly the $1 one"
  [[ -z $(others) ]] || fail "left behind after the next open: $(others)"
  keys M-q
  wait_for "Bye!"
}

# While the temporaries are written: no record yet, the old files untouched; the next open
# removes the temporaries.
kill_when has_temporary
has_record && fail "a commit record before the temporaries were all flushed"
[[ $(saved_count) == 0 ]] || fail "a file was replaced before the commit"
[[ -n $(others) ]] || fail "the kill left no temporary for the next open to remove"
reopen_is original

# Once the record is written, before any file is replaced: the next open finishes the save.
kill_when has_record
[[ $(saved_count) == 0 ]] || fail "files were replaced before the kill: $(saved_count)"
reopen_is saved

# Between the replacements: the files on disk are a mix of the old set and the new one,
# which the next open finishes from the record.
kill_when first_replaced
has_record || fail "no commit record left by a kill between the replacements"
count=$(saved_count)
((count >= 1 && count <= 4)) || fail "$count of the five files replaced, not some of them"
reopen_is saved

# After the last replacement, the record not yet removed (as a crash that lost its removal
# leaves it): finishing it again at the next open changes nothing.
kill_when all_replaced
has_record || fail "no commit record left by a kill before its removal"
reopen_is saved
echo "varnek.exe killed during a save under Wine: ok ($count of 5 replaced at the kill between the replacements)"
