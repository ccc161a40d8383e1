#!/usr/bin/env bash
# Installs the Debian packages a machine lacks for what is asked of it:
#   bash scripts/deps.sh build         the editor and its tools (what scripts/try.sh needs)
#   bash scripts/deps.sh build test    and the tests and benchmarks
#   bash scripts/deps.sh package       the Debian package (cpack -G DEB) and its checks
#   bash scripts/deps.sh fuzz          clang and the fuzzer runtime of that same clang
#   bash scripts/deps.sh windows       the cross build for Windows and its test runner
# With no group it installs "build". Groups may be combined; each package is installed once.
# To add a package, put it into the group whose task needs it below (a package that building
# needs goes into "build" only: every other task builds first).
set -euo pipefail

group_packages() {
  case "$1" in
    build) echo cmake g++ make libncurses-dev libcli11-dev libcsv-dev libmount-dev nettle-dev ;;
    test) echo libgtest-dev libgmock-dev libbenchmark-dev tmux groff-base man-db ;;
    # dpkg-dev: dpkg-shlibdeps and the hardening flags of dpkg-buildflags; file: cpack's
    # check of what is a program.
    package) echo dpkg-dev file lintian ;;
    fuzz) echo clang ;;
    # The cross compiler, Wine and the source of libcsv: scripts/deps-windows.sh.
    windows) echo ;;
    *)
      echo "deps.sh: unknown group \"$1\" (build, test, package, fuzz, windows)" >&2
      return 2
      ;;
  esac
}

installed() {
  [[ $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) == "install ok installed" ]]
}

install_missing() {
  local missing=() p
  for p in "$@"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q </dev/null
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
}

# libFuzzer and the sanitizers' runtimes ship per clang version: take the one of the clang this
# machine has, whatever release that is.
fuzz_runtime() {
  local major
  major=$(clang -dumpversion | cut -d. -f1)
  [[ $major =~ ^[0-9]+$ ]] || {
    echo "deps.sh: cannot tell the version of clang ($(clang -dumpversion))" >&2
    return 1
  }
  echo "libclang-rt-$major-dev"
}

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build)
packages=()
for g in "${groups[@]}"; do
  list=$(group_packages "$g")
  read -r -a listed <<<"$list"
  packages+=("${listed[@]}")
done
install_missing "${packages[@]}"
if [[ " ${groups[*]} " == *" fuzz "* ]]; then
  install_missing "$(fuzz_runtime)"
fi
if [[ " ${groups[*]} " == *" windows "* ]]; then
  bash "$(dirname "$0")/deps-windows.sh"
fi
