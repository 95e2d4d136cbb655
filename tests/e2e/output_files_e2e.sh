#!/usr/bin/env bash
# The command line's files as a script meets them: a wheel picture piped
# through standard output, and nothing at --output clobbered that is no
# regular file. Usage: output_files_e2e.sh path/to/vimora
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
chart=(--date "02 SEP 1990" --time 2.45 --ampm P --zone 5 --lon 74.20 --lat 41.52)

cd "$work" || exit 1
"$bin" "${chart[@]}" --report wheel-vga --output - 2>err.txt | head -c 8 | od -An -tx1 | tr -d ' \n' >magic.txt
check "the picture comes through the pipe" test "$(cat magic.txt)" = 89504e470d0a1a0a
check "no file named - is made" test ! -e ./-

mkfifo pipe
"$bin" "${chart[@]}" --report wheel-ega --output pipe 2>err.txt
check "a named pipe is refused" test $? -eq 1
check "the refusal says why" grep -q "it is a named pipe, not a file" err.txt
check "the named pipe stays" test -p pipe

ln -s /dev/null null.png
"$bin" "${chart[@]}" --report wheel-ega --output null.png 2>err.txt
check "a link to a device is refused" test $? -eq 1
check "the device stays" test -c /dev/null
check "the link stays" test -L null.png

echo mine >w.png.partial
"$bin" "${chart[@]}" --report wheel-ega --output w.png 2>err.txt
check "a new picture is written" test "$(head -c 4 w.png | tail -c 3)" = PNG
check "the user's own w.png.partial is kept" grep -qx mine w.png.partial
check "nothing else is left" test "$(ls -A | sort | tr '\n' ' ')" = "err.txt magic.txt null.png pipe w.png w.png.partial "

"$bin" "${chart[@]}" --report natal >/dev/full 2>err.txt
check "a full standard output fails" test $? -eq 1
check "and says why" grep -q "No space left on device" err.txt
exit $((failures > 0))
