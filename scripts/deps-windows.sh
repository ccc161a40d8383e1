#!/usr/bin/env bash
# Installs what the Windows build and its tests need (Debian's MinGW-w64 cross compiler, Wine,
# tmux for the end-to-end test, unzip for the zip's test) and fetches the source of libcsv,
# which Debian builds for Linux only: `apt-get source` from the archive the machine already
# trusts (its signed index checks every file), into build-windows/libcsv, where the cross build
# compiles it.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 tmux dpkg-dev zip unzip)
missing=()
for p in "${packages[@]}"; do
  [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) == "install ok installed" ]] || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q </dev/null
  $sudo apt-get install -y -q "${missing[@]}" </dev/null
fi

libcsv=${VARNEK_LIBCSV_SOURCE:-build-windows/libcsv}
if [ ! -f "$libcsv/libcsv.c" ]; then
  # A private apt state with the source index only: the machine's own lists stay untouched.
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  chmod 755 "$work"  # apt fetches as its own unprivileged user
  mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial"
  . /etc/os-release
  cat >"$work/parts/source.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME}
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/parts"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
  apt-get "${apt_opts[@]}" update -q </dev/null >/dev/null
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -q libcsv </dev/null >/dev/null 2>&1)
  dsc=$(ls "$work"/libcsv_*.dsc)
  mkdir -p "$(dirname "$libcsv")"
  rm -rf "$libcsv"
  # apt has checked every file against the signed index; the uploader's own signature is not
  # checked again here (its keyring is not on the machine).
  dpkg-source -q -x "$dsc" "$libcsv" >/dev/null 2>&1
  echo "libcsv source: $libcsv ($(basename "$dsc" .dsc))"
fi
