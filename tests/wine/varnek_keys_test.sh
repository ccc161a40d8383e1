#!/usr/bin/env bash
# varnek.exe in tmux at 80 x 50 under Wine, driven by the keyboard alone: on a sample set it
# opens OBPZ, changes unit 1's Cost and weapon 22's name, saves and quits. The Linux varnek
# given the same keys on the same set must write the same bytes into all five files.
source "$(dirname "$0")/lib.sh"

wine_sample_set "$E2E_DIR/set"
for f in "${OB_FILES[@]}"; do
  [[ -s $E2E_DIR/set/$f ]] || fail "varnek-sample.exe wrote no $f"
done
"$VARNEK_LINUX_BUILD/tools/varnek-sample" "$E2E_DIR/linux-sample" >/dev/null
same_files "$E2E_DIR/set" "$E2E_DIR/linux-sample" ||
  fail "varnek-sample.exe and varnek-sample wrote different sets"
cp -r "$E2E_DIR/set" "$E2E_DIR/linux"
cp -r "$E2E_DIR/set" "$E2E_DIR/windows"

# edit_save_quit SHOWN SEPARATOR: the keys, in a program showing its directory as SHOWN.
edit_save_quit() {
  open_obpz "$1" "$2"
  wait_for "Cost:        71 "
  # Nine boxes on from the start is the Cost box (row 5), the caret after its last digit.
  keys Tab Tab Tab Tab Tab Tab Tab Tab Tab
  wait_until "the caret in the Cost box" cursor_at 31 5
  keys BSpace BSpace BSpace
  type_text "123"
  wait_for "Cost:        123 "
  # The weapon editor: weapon 22 by its number, then its name.
  keys M-w
  wait_for "Weapon Name:"
  keys Tab BSpace
  type_text "22"
  wait_for "Weapon Name:      75mm L/43"
  keys Tab
  for ((i = 0; i < 15; i++)); do keys BSpace; done
  type_text "Long Gun 99"
  wait_for "Long Gun 99         #22"
  keys M-c
  wait_gone "Weapon Name:"
  wait_for "Wpn 1: Long Gun 99"
  keys M-s
  wait_for "Saved OBPZ and the weapons of all five files."
  keys M-q
  wait_for "Bye!"
  wait_for "[exited]"
}

start_in "$E2E_DIR/linux" "$LINUX_VARNEK"
edit_save_quit "$E2E_DIR/linux" /
restart_in "$E2E_DIR/windows" "$WINE_VARNEK; echo status \$?"
edit_save_quit "$(win_path "$E2E_DIR/windows")" '\'
expect_shown "status 0" "varnek.exe did not end with status 0"

for f in "${OB_FILES[@]}"; do
  cmp "$E2E_DIR/linux/$f" "$E2E_DIR/windows/$f" >&2 ||
    fail "$f as varnek.exe wrote it differs from what varnek wrote"
done

# And the files hold the edits, so that the comparison is not of two untouched sets: the
# fields that changed are exactly the two edited (weapons are in all five files).
show() { "$VARNEK_LINUX_BUILD/tools/varnek-ob" show "$1"; }
for f in "${OB_FILES[@]}"; do
  expected='weapon 22 Name: "Long Gun 99"'
  [[ $f == OBPZ ]] && expected=$'unit 1 Cost: 123\n'$expected
  changed=$(comm -13 <(show "$E2E_DIR/set/$f" | sort) <(show "$E2E_DIR/windows/$f" | sort))
  [[ $changed == "$(sort <<<"$expected")" ]] ||
    fail "$f changed otherwise than by the edits: $changed"
done
# Nothing of the save is left beside the files but the lock file Windows keeps.
left=$(cd "$E2E_DIR/windows" && ls -A | grep -vxE 'OB(BR|JA|MA|PZ|US)|\.varnek-lock' || true)
[[ -z $left ]] || fail "the save left behind: $left"
echo "varnek.exe keys under Wine: ok"
