#!/usr/bin/env bash
# The whole program: the open dialog, opening a file, the unit and weapon lists, a save without
# edits, reload, quit with "Bye!", and the messages for a short and a read-only file.
source "$(dirname "$0")/lib.sh"

OB="$E2E_DIR/ob"
sample_set "$OB"
cp -a "$OB" "$E2E_DIR/original"

# changes_only_allowed FILE: every byte that differs from the original is a name byte from the
# name's first NUL on (it becomes a blank) or a HEAT armour byte of 0 (it takes the AP value).
changes_only_allowed() {
  local f=$1
  "$VARNEK_BUILD/tools/varnek-ob" dump "$E2E_DIR/original/$f" >"$E2E_DIR/old.txt"
  "$VARNEK_BUILD/tools/varnek-ob" dump "$OB/$f" >"$E2E_DIR/new.txt"
  paste -d'|' "$E2E_DIR/old.txt" "$E2E_DIR/new.txt" | awk -F'|' '
    {
      n = split($1, o, " "); split($2, w, " ")
      old = o[n]; new = w[n]; name = o[2] " " o[3]
      if (o[4] == "Name" && old == 0 && !(name in nulAt)) nulAt[name] = o[5]
    }
    $1 != $2 {
      if (o[4] == "Name" && (name in nulAt) && o[5] >= nulAt[name] && new == 32) next
      if (o[4] == "ArmorVsHeat" && old == 0) next
      print "unexpected change: " $1 " -> " new; bad = 1
    }
    END { exit bad }' || fail "$f changed where a save without edits may not change it"
  cmp -s "$E2E_DIR/original/$f" "$OB/$f" && fail "$f was not written by the save"
  return 0
}

start_in "$OB" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
for f in "${OB_FILES[@]}"; do wait_for "│$f"; done
wait_for "$OB/OBBR"
wait_for "British, Yugoslavian, Belgian"
keys Down Down Down
wait_for "$OB/OBPZ"
wait_for "German, Soviet, Rumanian, French '40"
keys Enter
wait_for "Editing: $OB/OBPZ"
wait_for " #1 "
wait_for "     #1 "
# The unit list has the focus: its end is unit 249.
keys End
wait_for "#249"

# A save without edits rewrites all five files, changing only what such a save may change.
keys M-s
wait_handled
for f in "${OB_FILES[@]}"; do changes_only_allowed "$f"; done

# Reload: back to the dialog, on the same directory.
keys M-l
wait_for "OPEN ORDER OF BATTLE"
wait_for "$OB/OBBR"

# A file too short to be an OB file is refused at OK; the dialog stays.
head -c 1000 "$E2E_DIR/original/OBJA" >"$OB/OBJA"
keys Down Enter
wait_for "FILE READ ERROR!"
wait_for "OBJA is too short to be an OB file."
keys Enter
wait_gone "FILE READ ERROR!"
wait_for "OPEN ORDER OF BATTLE"
cp "$E2E_DIR/original/OBJA" "$OB/OBJA"

# A read-only OB file opens, but the save says why it cannot write and writes nothing.
chmod a-w "$OB/OBMA"
keys Down Down Enter
wait_for "Editing: $OB/OBPZ"
sums_before=$(cd "$OB" && sha256sum "${OB_FILES[@]}")
keys M-s
wait_for "FILE WRITE ERROR!"
wait_for "is read-only"
keys Enter
wait_gone "FILE WRITE ERROR!"
[[ $(cd "$OB" && sha256sum "${OB_FILES[@]}") == "$sums_before" ]] || fail "a failed save wrote"

# Quit: nothing was changed, so no prompt; the screen is cleared and says Bye!.
keys M-q
wait_for "[exited]"
screen=$(screen_text)
[[ $(echo "$screen" | grep -c .) -eq 2 ]] || fail "more than Bye! left on the screen"
[[ $(echo "$screen" | head -1) == "Bye!" ]] || fail "no Bye! at the end"
echo "shell e2e: ok"
