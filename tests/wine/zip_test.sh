#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` of the Windows build gives one folder holding exactly the
# three programs, the README and the licences (the project's and libcsv's, which varnek-ob.exe
# carries), and the programs run from where the zip was unpacked.
source "$(dirname "$0")/tools_lib.sh"
: "${VARNEK_CPACK:?set by ctest}"

version=$(sed -n 's/^project(varnek VERSION \([0-9.]*\).*/\1/p' "$VARNEK_SOURCE/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
folder="varnek-$version-windows-x64"
"$VARNEK_CPACK" --config "$VARNEK_BUILD/CPackConfig.cmake" -G ZIP -B "$WORK/package" >/dev/null
[ -f "$WORK/package/$folder.zip" ] || fail "no $folder.zip: $(ls "$WORK/package")"

mkdir "$WORK/unpacked"
(cd "$WORK/unpacked" && unzip -q "$WORK/package/$folder.zip")
listing=$(cd "$WORK/unpacked" && find . -mindepth 1 | LC_ALL=C sort)
expected=$(printf './%s\n' "$folder" "$folder/LICENSE" "$folder/LICENSE-libcsv.txt" \
  "$folder/README.md" "$folder/varnek-ob.exe" "$folder/varnek-sample.exe" "$folder/varnek.exe")
[ "$listing" = "$expected" ] || fail "the zip holds:
$listing"
unpacked="$WORK/unpacked/$folder"
cmp -s "$unpacked/README.md" "$VARNEK_SOURCE/README.md" || fail "README.md is not the project's"
cmp -s "$unpacked/LICENSE" "$VARNEK_SOURCE/LICENSE" || fail "LICENSE is not the project's"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unpacked/LICENSE-libcsv.txt" ||
  fail "LICENSE-libcsv.txt is not the LGPL"

for program in varnek varnek-ob varnek-sample; do
  line=$(said "$unpacked/$program.exe" --version | head -n 1)
  [ "$line" = "$program $version" ] || fail "$program.exe --version said: $line"
done
# The unpacked tools on their own: a set written, then checked sound.
said "$unpacked/varnek-sample.exe" "$(win_path "$WORK/set")" >/dev/null
out=$(said "$unpacked/varnek-ob.exe" check "$(win_path "$WORK/set")")
[ "$out" = "0 errors, 0 warnings" ] || fail "check of the unpacked tools' set said: $out"
echo "Windows zip: ok"
