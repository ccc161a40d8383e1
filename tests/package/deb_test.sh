#!/usr/bin/env bash
# The install rules and the Debian package built from them: cmake --install puts the programs,
# their manual pages, the README, the changelog and the copyright file in their places under a
# prefix; cpack -G DEB makes varnek_X.Y.Z_ARCH.deb whose control fields, files and programs
# dpkg-deb shows to be right, and on which lintian (where installed) finds no error or warning.
source "$(dirname "$0")/../support/script.sh"
: "${VARNEK_BUILD:?set by ctest}"
: "${VARNEK_SOURCE:?set by ctest}"

version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$VARNEK_BUILD/generated/varnek/version.h")
[[ -n $version ]] || fail "no version in the generated header"
# The programs are those with a manual page, but for the developers' demo of the toolkit.
programs=()
for page in "$VARNEK_SOURCE"/man/*.1; do
  p=$(basename "$page" .1)
  [[ $p == varnek-gallery ]] || programs+=("$p")
done
[[ " ${programs[*]} " == *" varnek "* ]] || fail "no manual page for varnek itself"

# expect_tree ROOT PREFIX: exactly the programs, their pages and the documents, nothing else.
expect_tree() {
  local root=$1 prefix=$2 p doc=$2/share/doc/varnek
  {
    for p in "${programs[@]}"; do
      echo "$prefix/bin/$p"
      echo "$prefix/share/man/man1/$p.1.gz"
      echo "$prefix/share/bash-completion/completions/$p"
    done
    printf '%s\n' "$doc/README.md.gz" "$doc/changelog.gz" "$doc/copyright"
  } | sort >"$WORK/expected"
  (cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$WORK/found"
  diff -u "$WORK/expected" "$WORK/found" >&2 || fail "the files under $root are not the expected ones"
  for p in "${programs[@]}"; do
    [[ -x $root/$prefix/bin/$p ]] || fail "$prefix/bin/$p is not executable"
    shown=$("$root/$prefix/bin/$p" --version)
    [[ ${shown%%$'\n'*} == "$p $version" ]] || fail "installed $p has another version: $shown"
    bash -c 'source "$1" && complete -p "$2"' - "$root/$prefix/share/bash-completion/completions/$p" \
      "$p" >/dev/null || fail "the completion installed as $p does not complete $p"
    th=$(zcat "$root/$prefix/share/man/man1/$p.1.gz" | sed -n '/^\.TH /p')
    [[ $th == *"\"varnek $version\""* ]] || fail "installed $p.1.gz does not carry version $version"
  done
  # The copyright file carries the licence word for word; the changelog's last entry is this
  # version's.
  diff <(sed -n '/^License: /,$p' "$root/$doc/copyright" | tail -n +2 | sed 's/^ \.$//; s/^ //') \
    "$VARNEK_SOURCE/LICENSE" >&2 || fail "$doc/copyright does not carry LICENSE"
  [[ $(zcat "$root/$doc/changelog.gz") == "varnek ($version) "* ]] ||
    fail "the changelog does not begin with version $version"
}

cmake --install "$VARNEK_BUILD" --prefix "$WORK/prefix/usr" >"$WORK/install.log" ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
expect_tree "$WORK/prefix" usr

arch=$(dpkg --print-architecture)
(cd "$VARNEK_BUILD" && cpack -G DEB -B "$WORK/package") >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
deb="$WORK/package/varnek_${version}_${arch}.deb"
[[ -f $deb ]] || fail "no $(basename "$deb"); cpack made: $(ls "$WORK/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == varnek ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^\>@]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Description) == "full-screen editor for the order-of-battle files of Tarvon"* ]] ||
  fail "Description: $(field Description)"
# The long description says what each program of the package is for.
description=$(field Description)
for p in "${programs[@]}"; do
  [[ " $description " =~ [[:space:]]$p[[:space:]] ]] || fail "the Description does not name $p"
done
# The dependencies are what dpkg-shlibdeps found in the programs: the C and C++ runtimes
# and the terminal description library, each with a version.
depends=$(field Depends)
for library in libc6 libstdc++6 libtinfo6; do
  [[ ", $depends" == *", $library (>= "[0-9]* ]] || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$WORK/root"
expect_tree "$WORK/root" usr

# Debian's own checks, every tag shown: nothing at error or warning level.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning -i -I --pedantic "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$WORK/lintian.log")"
else
  echo "lintian is not installed (scripts/deps.sh package): its checks are skipped"
fi
echo "deb package: $(basename "$deb") ok"
