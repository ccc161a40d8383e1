#!/usr/bin/env bash
# Fails when a source file includes a header its layer may not use. The layers, from the
# bottom: data and forms (with forms/term), then app, then the editors (only units opens the
# other two, through their window headers), then the shell, which creates the unit editor in
# one place (the hand-over) and meets the editors otherwise only through app. What an editor
# keeps for the run (its <editor>_keep.h: memory and clipboard) is its own folder's alone: the
# unit editor sees the other two only through their window headers, and nothing else sees an
# editor's folder at all. app names no class of the layers above it.
# The tools use data only; the gallery shows the toolkit and uses forms only. Beneath them
# all, the data layer, the toolkit and the tools may use the code page and names as UTF-8
# (charset) and every program the command-line conventions (cli); these two use nothing of
# the others. Only the terminal includes curses.
#
# Usage: check_layers.sh [SOURCE_ROOT]   (default: the repository this script is in)
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# The include prefixes a file may use, by where it lives. A prefix ending in "/" allows a
# folder, anything else one header. Includes without a folder are the file's own neighbours.
allowed() {
  case "$1" in
    src/data/*) echo "data/ charset/" ;;
    src/cli/*) echo "cli/ varnek/" ;;
    src/charset/*) echo "charset/" ;;
    src/forms/*) echo "forms/ charset/" ;;
    src/app/*) echo "data/ forms/ app/" ;;
    src/weapons/*) echo "data/ forms/ app/ weapons/" ;;
    src/formations/*) echo "data/ forms/ app/ formations/" ;;
    src/units/*) echo "data/ forms/ app/ units/ weapons/weapons.h formations/groups.h" ;;
    src/shell/hand_over.cpp) echo "data/ forms/ app/ shell/ units/units.h cli/ varnek/" ;;
    src/shell/*) echo "data/ forms/ app/ shell/ cli/ varnek/" ;;
    tools/gallery/*) echo "forms/ charset/ gallery/ cli/ varnek/" ;;
    tools/*)
      local tool=${1#tools/}
      echo "data/ charset/ ${tool%%/*}/ cli/ varnek/"
      ;;
    *) echo "" ;;
  esac
}

failures=0
report() {
  echo "$1" >&2
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  prefixes=$(allowed "$file")
  while IFS=: read -r line text; do
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    header=${BASH_REMATCH[1]}
    if [[ $header == *..* ]]; then
      report "$file:$line: includes \"$header\" through a parent folder"
      continue
    fi
    [[ $header == */* ]] || continue
    ok=0
    for prefix in $prefixes; do
      if [[ $prefix == */ && $header == "$prefix"* ]] || [[ $header == "$prefix" ]]; then
        ok=1
        break
      fi
    done
    ((ok)) || report "$file:$line: may not include \"$header\" (allowed: $prefixes)"
  done < <(grep -n '#[[:space:]]*include' "$file" || true)

  if [[ $file == src/app/* ]] && grep -qE '\b(shell|units|weapons|formations)::' "$file"; then
    report "$file: app names a class of a layer above it"
  fi

  if grep -qE '#[[:space:]]*include[[:space:]]*<(ncursesw/|ncurses/)?n?curses(w)?\.h>' "$file" &&
    [[ $file != src/forms/term/*.cpp ]]; then
    report "$file: only the terminal's sources include curses"
  fi
done < <(find src tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((failures > 0)); then
  echo "$failures include(s) against the layer order" >&2
  exit 1
fi
echo "includes follow the layer order"
