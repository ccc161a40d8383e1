#!/usr/bin/env bash
# Fails when a shell script of the tests or scripts ends a pipeline in `grep -q`: under
# pipefail the writer dies of SIGPIPE once grep has its first match, so the check fails, or
# (negated, or in a wait for something to go) passes wrongly. Read the output into a variable
# first, or grep a file or a here-string (see tests/e2e/lib.sh).
#
# Usage: check_test_pipelines.sh [SOURCE_ROOT]   (default: the repository this script is in)
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

mapfile -t scripts < <(find tests scripts fuzz .ci -type f \( -name '*.sh' -o -path '.ci/*' \) | sort)
found=$(grep -HnE '\|[[:space:]]*grep[[:space:]]+(-[A-Za-z]*q|--quiet)' "${scripts[@]}" || true)
if [[ -n $found ]]; then
  echo "$found" >&2
  echo "a pipeline ends in grep -q (see tests/e2e/lib.sh)" >&2
  exit 1
fi
echo "no pipeline ends in grep -q"
