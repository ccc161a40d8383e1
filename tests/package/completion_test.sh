#!/usr/bin/env bash
# The bash completions of the three programs: options, varnek-ob's subcommands and their
# arguments, and paths (varnek's take directories and OB files only).
set -euo pipefail
: "${VARNEK_SOURCE:?set by ctest}"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch OBPZ OBJA OB1 OBTOOLONG notes.txt
mkdir maps

# shellcheck source=/dev/null
source "$VARNEK_SOURCE/completions/varnek.bash"

# completes WANT WORD...: completing the last WORD of the line WORD... offers WANT (sorted,
# one blank between).
completes() {
  local want=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  local function
  function=$(complete -p "$1" | awk '{ print $3 }')
  "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" || true
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  [[ $got == "$want" ]] || fail "$* <Tab>: \"$got\", not \"$want\""
}

completes "OB1 OBJA OBPZ maps" varnek ""
completes "OB1 OBJA OBPZ" varnek OB
completes "--help --version" varnek --
completes "" varnek OBPZ ""
completes "diff dump export import refs" varnek-ob ""
completes "import" varnek-ob im
completes "--help --version" varnek-ob -
completes "OB1 OBJA OBPZ OBTOOLONG maps notes.txt" varnek-ob dump ""
completes "OB1 OBJA OBPZ" varnek-ob export OB
completes "maps" varnek-ob export OBPZ ""
completes "maps" varnek-ob import ""
completes "OB1 OBJA OBPZ maps" varnek-ob import --dry-run maps ""
completes "--dry-run --help" varnek-ob import --
completes "--csv --help" varnek-ob diff --
completes "OB1 OBJA OBPZ maps" varnek-ob diff OBPZ ""
completes "unit weapon" varnek-ob refs OBPZ ""
completes "" varnek-ob refs OBPZ unit ""
completes "--force --help --seed --version" varnek-sample --
completes "" varnek-sample --seed ""
completes "maps" varnek-sample ""
echo "bash completion: ok"
