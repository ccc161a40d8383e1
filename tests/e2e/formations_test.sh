#!/usr/bin/env bash
# Edits formation 1 in the formation editor (name, two members, type), closes it, saves and
# quits: the loaded file changes in exactly those bytes, the other four not at all.
source "$VARNEK_SOURCE/tests/e2e/lib.sh"
export LC_ALL=C.UTF-8

sample_set "$E2E_DIR"
mkdir "$E2E_DIR/before"
cp "$E2E_DIR"/OB?? "$E2E_DIR/before/"
dump() { "$VARNEK_BUILD/tools/varnek-ob" dump "$1"; }

# cell_of TEXT: "row col" of the first place the screen shows TEXT.
cell_of() {
  local text=$1 n line prefix
  n=$(screen_text | grep -nF -- "$text" | head -1 | cut -d: -f1)
  [[ -n $n ]] || fail "no $text on the screen"
  line=$(screen_text | sed -n "${n}p")
  prefix=${line%%"$text"*}
  echo "$((n - 1)) ${#prefix}"
}
tabs() { local i; for ((i = 0; i < $1; i++)); do keys Tab; done; }
backspaces() { local i; for ((i = 0; i < $1; i++)); do keys BSpace; done; }

# open_obpz DIR RUN: starts the editor in DIR, in a tmux server of its own for each RUN, and
# opens its OBPZ in the unit editor.
open_obpz() {
  end_session || fail "the previous program did not end"
  E2E_SOCKET="varnek-e2e-$$-$2"
  start_in "$1" "$VARNEK_BUILD/src/varnek"
  wait_for "OPEN ORDER OF BATTLE"
  wait_for "OBPZ"
  local row col
  read -r row col < <(cell_of OBPZ)
  click "$row" "$col"
  keys M-o
  wait_for "Editing: "
}
save_and_quit() {
  keys M-s  # handled before the Quit that follows it
  keys M-q
  wait_for "Bye!"
}

# A save without any edit: loading ends names at their first NUL, so a save rewrites those
# bytes whatever was edited. The edited files are compared with this one.
mkdir "$E2E_DIR/plain"
cp "$E2E_DIR"/before/OB?? "$E2E_DIR/plain/"
open_obpz "$E2E_DIR/plain" plain
save_and_quit

open_obpz "$E2E_DIR" edited
keys M-f
wait_for "Group Name:"
wait_for "Tank Platoon"
# The formation list has the focus: on past the unit list, the Close button and the number
# box into the name box.
tabs 4
backspaces 15
type_text "E2E Gruppe"
tabs 1
backspaces 3
type_text 12
tabs 1
backspaces 3
type_text 34
# On past the other eight member boxes and three drop-downs to "Type:".
tabs 12
keys Enter Down Down Down Enter
wait_for "3 - Combined"
wait_for "E2E Gruppe"
keys M-c
wait_gone "Group Name:"

save_and_quit

# The expected bytes: the old ones with formation 1's new name, members and type.
expected=$(dump "$E2E_DIR/plain/OBPZ" | awk -v name="E2E Gruppe" '
  BEGIN { for (i = 32; i < 127; i++) code[sprintf("%c", i)] = i }
  $2 == "formation" && $3 == 1 && $4 == "Name" {
    ch = substr(name, $5, 1); $6 = (ch == "" ? 32 : code[ch])
  }
  $2 == "formation" && $3 == 1 && $4 == "Member" && $5 == 1 { $6 = 12 }
  $2 == "formation" && $3 == 1 && $4 == "Member" && $5 == 2 { $6 = 34 }
  $2 == "formation" && $3 == 1 && $4 == "FormationType" { $5 = 3 }
  { print }')
if ! diff <(echo "$expected") <(dump "$E2E_DIR/OBPZ") >&2; then
  fail "OBPZ does not hold exactly the formation edits"
fi
for line in "formation 1 Member 1 12" "formation 1 Member 2 34" "formation 1 FormationType 3"; do
  grep -qF -- "$line" <<<"$expected" || fail "the expected dump lacks: $line"
done
for f in OBBR OBJA OBMA OBUS; do
  cmp "$E2E_DIR/plain/$f" "$E2E_DIR/$f" || fail "$f changed"
done
echo "formations e2e: ok"
