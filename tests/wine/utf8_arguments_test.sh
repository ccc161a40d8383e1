#!/usr/bin/env bash
# varnek-sample.exe and varnek-ob.exe under Wine take directories named in UTF-8 on their
# command line (one with a letter of the ANSI code page, one in Cyrillic, which that code page
# lacks): the set is written there under that very name, exported, checked and compared, and
# the programs' own lines name the directory as it was given.
set -euo pipefail
: "${VARNEK_BUILD:?}" "${VARNEK_SOURCE:?}"
# Wine reads the command line in the locale's character set.
export LC_ALL=C.UTF-8
run() { bash "$VARNEK_SOURCE/scripts/wine-run.sh" "$@"; }
# What a program printed, without the CR of the Windows line ends.
said() { run "$@" | tr -d '\r'; }
win() { printf 'Z:%s' "${1//\//\\}"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sample="$VARNEK_BUILD/tools/varnek-sample.exe"
ob="$VARNEK_BUILD/tools/varnek-ob.exe"

run "$sample" "$(win "$work/plain")" >/dev/null
for name in "Mods-Ä" "Моды"; do
  dir="$work/$name"
  out=$(said "$sample" "$(win "$dir/set")")
  [ "$out" = "Wrote OBBR, OBJA, OBMA, OBPZ and OBUS into $(win "$dir/set")" ] ||
    fail "$name: varnek-sample.exe said: $out"
  for file in OBBR OBJA OBMA OBPZ OBUS; do
    cmp -s "$dir/set/$file" "$work/plain/$file" || fail "$name: $file is not the sample's"
  done

  out=$(said "$ob" export "$(win "$dir/set/OBPZ")" "$(win "$dir/csv")")
  [ "$out" = "wrote units.csv, weapons.csv and formations.csv into $(win "$dir/csv")" ] ||
    fail "$name: export said: $out"
  for csv in units weapons formations; do
    [ -s "$dir/csv/$csv.csv" ] || fail "$name: no $csv.csv"
  done
  run "$ob" import "$(win "$dir/csv")" "$(win "$dir/set/OBPZ")" >/dev/null
  cmp -s "$dir/set/OBPZ" "$work/plain/OBPZ" || fail "$name: an unchanged import changed OBPZ"

  out=$(said "$ob" check "$(win "$dir/set")")
  [ "$out" = "0 errors, 0 warnings" ] || fail "$name: check said: $out"
  run "$ob" diff "$(win "$dir/set")" "$(win "$work/plain")" >/dev/null ||
    fail "$name: diff found the set changed"

  # A refusal names the path as given.
  status=0
  err=$(run "$ob" check "$(win "$dir/gone")" 2>&1 >/dev/null) || status=$?
  [ "$status" -ne 0 ] || fail "$name: a missing directory was checked"
  [[ $err == *"$(win "$dir/gone")"* ]] || fail "$name: the message does not name the path: $err"
done
echo "UTF-8 arguments: ok"
