#!/usr/bin/env bash
# The bash completions of the three programs: options and varnek-ob's subcommands as the
# programs' own help lists them, the subcommands' arguments, and paths (OB files and
# directories where an OB file or set is asked for).
source "$(dirname "$0")/../support/script.sh"
: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"
cd "$WORK"
export PATH="$VARNEK_BUILD/src:$VARNEK_BUILD/tools:$PATH"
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
completes "import" varnek-ob im
completes "export" varnek-ob exp
completes "--help --version" varnek-ob -
completes "OB1 OBJA OBPZ OBTOOLONG maps notes.txt" varnek-ob dump ""
completes "OB1 OBJA OBPZ" varnek-ob export OB
completes "maps" varnek-ob export OBPZ ""
completes "maps" varnek-ob import ""
completes "OB1 OBJA OBPZ maps" varnek-ob import --dry-run maps ""
completes "--dry-run --help" varnek-ob import --
completes "--bytes --csv --help" varnek-ob diff --
completes "OB1 OBJA OBPZ maps" varnek-ob diff OBPZ ""
completes "unit weapon" varnek-ob refs OBPZ ""
completes "" varnek-ob refs OBPZ unit ""
# An option's value is no positional argument: after it come the subcommand's own.
completes "" varnek-ob check --ignore ""
completes "OB1 OBJA OBPZ maps" varnek-ob merge -o ""
completes "OB1 OBJA OBPZ maps" varnek-ob merge -o out OBPZ ""
completes "--force --help --seed --version" varnek-sample --
completes "" varnek-sample --seed ""
completes "maps" varnek-sample ""
completes "maps" varnek-sample --seed 3 ""
# Every subcommand the program lists is offered.
subcommands=$(varnek-ob --help | awk '/^Subcommands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF { print $1 }' | sort | xargs)
[[ $subcommands == *dump*export*import* ]] || fail "varnek-ob --help lists no subcommands: $subcommands"
completes "$subcommands" varnek-ob ""
echo "bash completion: ok"
