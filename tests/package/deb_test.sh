#!/usr/bin/env bash
# The install rules and the Debian package built from them: cmake --install puts the programs,
# their manual pages and the README in their places under a prefix; cpack -G DEB makes
# varnek_X.Y.Z_ARCH.deb whose control fields, files and programs dpkg-deb shows to be right.
set -euo pipefail
: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$VARNEK_BUILD/generated/varnek/version.h")
[[ -n $version ]] || fail "no version in the generated header"
programs=()
for page in "$VARNEK_SOURCE"/man/*.1; do programs+=("$(basename "$page" .1)"); done
[[ " ${programs[*]} " == *" varnek "* ]] || fail "no manual page for varnek itself"

# expect_tree ROOT PREFIX: exactly the programs, their pages and the README, nothing else.
expect_tree() {
  local root=$1 prefix=$2 p
  {
    for p in "${programs[@]}"; do
      echo "$prefix/bin/$p"
      echo "$prefix/share/man/man1/$p.1.gz"
    done
    echo "$prefix/share/doc/varnek/README.md"
  } | sort >"$work/expected"
  (cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$work/found"
  diff -u "$work/expected" "$work/found" >&2 || fail "the files under $root are not the expected ones"
  for p in "${programs[@]}"; do
    [[ -x $root/$prefix/bin/$p ]] || fail "$prefix/bin/$p is not executable"
    [[ $("$root/$prefix/bin/$p" --version) == "$p $version" ]] || fail "installed $p has another version"
    zcat "$root/$prefix/share/man/man1/$p.1.gz" | grep -q "^\.TH .*\"varnek $version\"" ||
      fail "installed $p.1.gz does not carry version $version"
  done
}

cmake --install "$VARNEK_BUILD" --prefix "$work/prefix/usr" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"
expect_tree "$work/prefix" usr

arch=$(dpkg --print-architecture)
(cd "$VARNEK_BUILD" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb="$work/package/varnek_${version}_${arch}.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$work/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == varnek ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^\>@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == "full-screen editor for the order-of-battle files of Tarvon"* ]] ||
  fail "Description: $(field Description)"
# The long description says what each program of the package is for.
for p in "${programs[@]}"; do
  field Description | grep -qw -- "$p" || fail "the Description does not name $p"
done
# The dependencies are what dpkg-shlibdeps found in the programs: the C and C++ runtimes
# and the wide-character curses library, each with a version.
depends=$(field Depends)
for library in libc6 libstdc++6 libncursesw6; do
  [[ ", $depends" == *", $library (>= "[0-9]* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
expect_tree "$work/root" usr
echo "deb package: $(basename "$deb") ok"
