#!/usr/bin/env bash
# The README's varnek-ob worked example runs verbatim, line by line as a user types it, in a
# checkout where scripts/try.sh has built the programs and written sample/: every line ends
# with status 0 but the last, the diff, with 1; check prints what the README quotes, and the
# dry run and the diff show the line the README quotes.
source "$(dirname "$0")/../support/script.sh"
: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

# The indented block after the paragraph that introduces the worked example.
awk '/^A worked example/ { found = 1 }
  found && /^    / { print substr($0, 5); started = 1; next }
  started { exit }' "$VARNEK_SOURCE/README.md" >"$WORK/example"
[[ -s $WORK/example ]] || fail "no worked example in the README"
head -n 1 "$WORK/example" | grep -F 'PATH=' >/dev/null ||
  fail "the example does not first put the built tools on the path: $(head -n 1 "$WORK/example")"

# A checkout after try.sh, as far as the example can see: build/ and sample/.
mkdir "$WORK/checkout"
ln -s "$VARNEK_BUILD" "$WORK/checkout/build"
"$VARNEK_BUILD/tools/varnek-sample" "$WORK/checkout/sample" >/dev/null

# Each line followed by a record of its status, as a shell shows it after each command.
statuses=$WORK/statuses
while IFS= read -r line; do
  printf '%s\necho $? >>%q\n' "$line" "$statuses"
done <"$WORK/example" >"$WORK/example.sh"
(cd "$WORK/checkout" && env -i HOME="$WORK" PATH=/usr/bin:/bin bash "$WORK/example.sh") \
  >"$WORK/out" 2>&1 || fail "the example's shell failed: $(cat "$WORK/out")"

lines=$(wc -l <"$WORK/example")
mapfile -t got <"$statuses"
[[ ${#got[@]} -eq $lines ]] || fail "${#got[@]} of $lines lines ran: $(cat "$WORK/out")"
expected=()
for ((i = 1; i < lines; i++)); do expected+=(0); done
expected+=(1)
[[ ${got[*]} == "${expected[*]}" ]] ||
  fail "statuses ${got[*]}, expected ${expected[*]}; output: $(cat "$WORK/out")"

checked=$(sed -n 's/^varnek-ob check .*# \(.*\)$/\1/p' "$WORK/example")
[[ -n $checked ]] || fail "the check line quotes no output"
grep -xF -- "$checked" "$WORK/out" >/dev/null ||
  fail "check did not print \"$checked\"; output: $(cat "$WORK/out")"

quoted=$(sed -n 's/.*--dry-run.*# \(unit .*\) \.\.\.$/\1/p' "$WORK/example")
[[ -n $quoted ]] || fail "the dry-run line quotes no output"
count=$(grep -cxF -- "$quoted" "$WORK/out" || true)
[[ $count -eq 3 ]] || fail "\"$quoted\" shown $count times (dry run, import, diff); output: $(cat "$WORK/out")"
echo "README example: $lines lines ok"
