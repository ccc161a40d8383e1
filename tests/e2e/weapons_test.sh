#!/usr/bin/env bash
# The weapon editor end to end: rename a weapon and change its range, close, save; the change
# reaches the weapon section of all five OB files and nothing else moves.
source "$(dirname "$0")/lib.sh"

sample_set "$E2E_DIR/ob"

# stamps: one line per OB file that changes whenever the file is written again.
stamps() { (cd "$E2E_DIR/ob" && stat -c '%n %i %z %s' "${OB_FILES[@]}"); }
dump_all() {
  local out=$1 f
  mkdir -p "$out"
  for f in "${OB_FILES[@]}"; do "$VARNEK_BUILD/tools/varnek-ob" dump "$E2E_DIR/ob/$f" >"$out/$f"; done
}
# save_and_wait: Alt+S, then waits until every file was written.
save_and_wait() {
  local before i
  before=$(stamps)
  keys M-s
  for ((i = 0; i < 100; i++)); do
    [[ $(stamps | sort) != "$(echo "$before" | sort)" ]] &&
      [[ -z $(comm -12 <(echo "$before" | sort) <(stamps | sort)) ]] && return 0
    sleep 0.05
  done
  fail "the save did not write all five files"
}

start_in "$E2E_DIR/ob" "$VARNEK_BUILD/src/varnek"
wait_for "OPEN ORDER OF BATTLE"
wait_for "OBPZ"
keys Down Down Down
wait_for "/OBPZ"
keys Enter
wait_for "Editing:"
wait_for "Wpn 1: 75mm L/43"

# A save without edits first: what it rewrites is not the weapon editor's doing.
save_and_wait
dump_all "$E2E_DIR/before"

keys M-w
wait_for "Weapon Name:"
wait_for "Projectile Size:"
# Tab into the number box and pick weapon 22 by typing its number.
keys Tab BSpace
type_text "22"
wait_for "Weapon Name:      75mm L/43"
# Rename it.
keys Tab
for i in $(seq 15); do keys BSpace; done
type_text "Long Gun 99"
wait_for "Long Gun 99         #22"
# Nine boxes on is the range; give it a new value.
for i in $(seq 9); do keys Tab; done
keys BSpace BSpace BSpace
type_text "123"
wait_for "│ Range:            123 "
# Close with the button: the unit editor shows the new name for unit 1's first weapon.
keys M-c
wait_gone "Weapon Name:"
wait_for "Wpn 1: Long Gun 99"
# Its weapon list too, once row 22 is scrolled into view by the wheel (SGR report, button 65).
for i in $(seq 4); do
  tmux -L "$E2E_SOCKET" send-keys -t e2e -l $'\e[<65;53;27M'
done
wait_for "Long Gun 99         #22"

save_and_wait
dump_all "$E2E_DIR/after"

expected=$(printf '%s\n' \
  "weapon 22 Name 1 76" "weapon 22 Name 2 111" "weapon 22 Name 3 110" "weapon 22 Name 4 103" \
  "weapon 22 Name 6 71" "weapon 22 Name 7 117" "weapon 22 Name 8 110" \
  "weapon 22 Name 9 32" "weapon 22 Name 10 57" "weapon 22 Name 11 57" "weapon 22 Range 123")
for f in "${OB_FILES[@]}"; do
  # Lines of the new dump that the old one lacks, without their offsets.
  changed=$( (diff "$E2E_DIR/before/$f" "$E2E_DIR/after/$f" || true) | sed -n 's/^> [0-9]* //p' | sort)
  [[ $changed == "$(echo "$expected" | sort)" ]] ||
    fail "$f changed otherwise than weapon 22's name and range:
$(diff "$E2E_DIR/before/$f" "$E2E_DIR/after/$f")"
  removed=$( (diff "$E2E_DIR/before/$f" "$E2E_DIR/after/$f" || true) | grep -c '^<' || true)
  [[ $removed == "$(echo "$expected" | wc -l)" ]] || fail "$f: unexpected lines gone"
done

keys M-q
wait_for "Bye!"
echo "ok"
