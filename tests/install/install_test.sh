#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts the program, its manual page,
# its completion and its documents in place, and the installed program run
# from another folder writes what the built one writes.
# Usage: install_test.sh path/to/build-folder path/to/built/vimora
set -euo pipefail
build=$(realpath "$1")
built=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
status=0
for file in bin/vimora share/man/man1/vimora.1 share/bash-completion/completions/vimora share/doc/vimora/README.md \
  share/doc/vimora/copyright share/doc/vimora/LICENSE; do
  [ -f "$work/prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
[ -x "$work/prefix/bin/vimora" ] || { echo "bin/vimora is not executable"; status=1; }
[ "$status" -eq 0 ] || exit 1

mkdir "$work/elsewhere"
cd "$work/elsewhere"
chart=(--name "Test Person" --date "02 SEP 1990" --time 2.45 --ampm P --zone 5 --lon 74.20 --lat 41.52)
"$work/prefix/bin/vimora" --version >installed-version
"$built" --version >built-version
cmp installed-version built-version
"$work/prefix/bin/vimora" "${chart[@]}" --report natal >installed-natal
"$built" "${chart[@]}" --report natal >built-natal
cmp installed-natal built-natal
grep -q "HOUSE CUSPS - Placidus" installed-natal
