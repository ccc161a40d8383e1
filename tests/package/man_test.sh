#!/usr/bin/env bash
# The manual pages as the build configures them: each renders without a single warning and
# names the project's version.
source "$(dirname "$0")/../support/script.sh"
: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$VARNEK_BUILD/generated/varnek/version.h")
[[ -n $version ]] || fail "no version in the generated header"

pages=("$VARNEK_SOURCE"/man/*.1)
[[ -e ${pages[0]} ]] || fail "no manual pages in $VARNEK_SOURCE/man"
for source in "${pages[@]}"; do
  name=$(basename "$source")
  page="$VARNEK_BUILD/man/$name"
  [[ -f $page ]] || fail "$name was not configured into $VARNEK_BUILD/man"
  warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff could not render $name: $warnings"
  [[ -z $warnings ]] || fail "$name: $warnings"
  text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
  grep -q '^NAME' <<<"$text" || fail "$name renders without a NAME section"
  # The header line carries the version, and nothing was left unconfigured.
  th=$(grep -m1 '^\.TH ' "$page") || fail "$name has no .TH line"
  [[ $th == *"\"varnek $version\""* ]] || fail "$name: .TH does not name varnek $version: $th"
  grep -q '@[A-Z_]*@' "$page" && fail "$name keeps an unconfigured @...@"
done
echo "man pages: ${#pages[@]} ok"
