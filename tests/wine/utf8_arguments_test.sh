#!/usr/bin/env bash
# varnek-sample.exe and varnek-ob.exe under Wine take directories named in UTF-8 on their
# command line (one with a letter of the ANSI code page, one in Cyrillic, which that code page
# lacks): the set is written there under that very name, exported, checked and compared, and
# the programs' own lines name the directory as it was given.
source "$(dirname "$0")/tools_lib.sh"
# Wine reads the command line in the locale's character set.
export LC_ALL=C.UTF-8

run "$SAMPLE_EXE" "$(win_path "$WORK/plain")" >/dev/null
for name in "Mods-Ä" "Моды"; do
  dir="$WORK/$name"
  out=$(said "$SAMPLE_EXE" "$(win_path "$dir/set")")
  [ "$out" = "Wrote OBBR, OBJA, OBMA, OBPZ and OBUS into $(win_path "$dir/set")" ] ||
    fail "$name: varnek-sample.exe said: $out"
  for file in OBBR OBJA OBMA OBPZ OBUS; do
    cmp -s "$dir/set/$file" "$WORK/plain/$file" || fail "$name: $file is not the sample's"
  done

  out=$(said "$OB_EXE" export "$(win_path "$dir/set/OBPZ")" "$(win_path "$dir/csv")")
  [ "$out" = "wrote units.csv, weapons.csv and formations.csv into $(win_path "$dir/csv")" ] ||
    fail "$name: export said: $out"
  for csv in units weapons formations; do
    [ -s "$dir/csv/$csv.csv" ] || fail "$name: no $csv.csv"
  done
  run "$OB_EXE" import "$(win_path "$dir/csv")" "$(win_path "$dir/set/OBPZ")" >/dev/null
  cmp -s "$dir/set/OBPZ" "$WORK/plain/OBPZ" || fail "$name: an unchanged import changed OBPZ"

  out=$(said "$OB_EXE" check "$(win_path "$dir/set")")
  [ "$out" = "0 errors, 0 warnings" ] || fail "$name: check said: $out"
  run "$OB_EXE" diff "$(win_path "$dir/set")" "$(win_path "$WORK/plain")" >/dev/null ||
    fail "$name: diff found the set changed"

  # A refusal names the path as given.
  status=0
  err=$(run "$OB_EXE" check "$(win_path "$dir/gone")" 2>&1 >/dev/null) || status=$?
  [ "$status" -ne 0 ] || fail "$name: a missing directory was checked"
  [[ $err == *"$(win_path "$dir/gone")"* ]] ||
    fail "$name: the message does not name the path: $err"
done
echo "UTF-8 arguments: ok"
