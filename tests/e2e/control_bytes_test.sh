#!/usr/bin/env bash
# A path holding control bytes (a terminal's title escape, as a directory unpacked from
# elsewhere may be named) reaches the terminal from none of the programs' messages as those
# bytes: they are printed as \x1B and \x07.
source "$(dirname "$0")/lib.sh"

evil="$E2E_DIR/mod"$'\e]0;PWNED\a'"dir"
shown="$E2E_DIR/mod\\x1B]0;PWNED\\x07dir"

"$VARNEK_BUILD/tools/varnek-sample" "$evil" >"$E2E_DIR/sample.txt" 2>&1 ||
  fail "varnek-sample could not write the set"
[ -s "$evil/OBPZ" ] || fail "varnek-sample wrote no OBPZ into the directory of that name"
status=0
"$VARNEK_BUILD/tools/varnek-ob" check "$evil/OBXX" >"$E2E_DIR/check.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "check of a missing file ended with $status, not 2"
status=0
"$VARNEK_BUILD/src/varnek" "$evil/none" >"$E2E_DIR/varnek.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "varnek on a missing file ended with $status, not 2"

for run in sample check varnek; do
  if grep -q $'[\e\a]' "$E2E_DIR/$run.txt"; then fail "$run printed a control byte"; fi
  grep -qF "$shown" "$E2E_DIR/$run.txt" || fail "$run names the path otherwise: $(cat "$E2E_DIR/$run.txt")"
done
echo "control bytes e2e: 1 passed, 0 failed"
