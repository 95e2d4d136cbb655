#!/usr/bin/env bash
# End to end at a terminal of 80 by 25: the title, the typical road through
# the entry form, the menu's keys, and every way out leaving the terminal
# clean. Usage: menu_e2e.sh path/to/vimora
source "$(dirname "$0")/tmux_session.sh"
bin=$(realpath "$1")

# The print spooler is a stand-in on the PATH: "lp" keeps what it was given
# in printed.txt; with FAIL_LP set it exits 1 unread.
mkdir "$e2e_work/bin"
cat >"$e2e_work/bin/lp" <<'LP'
#!/bin/sh
[ -n "${FAIL_LP:-}" ] && exit 1
cat >"$HOME/printed.txt"
LP
chmod +x "$e2e_work/bin/lp"

printed_holds() { grep -F -- "$1" "$e2e_work/printed.txt" >/dev/null 2>&1; }

# Through a shell that survives Ctrl-C, so that the status of a program that
# Ctrl-C ended is printed too.
run_program() {
  type_line "cd $e2e_work && sh -c 'trap \"\" INT; PATH=$e2e_work/bin:\$PATH ${1:-} $bin; echo EXIT=\$?'"
}

e2e_start
run_program
wait_for "VIMORA  CALCULATIONS"
check "title stars at row 2, column 20, light red" text_at 2 20 "*****************************************"
check "title stars colour" colour_of 2 91 "****"
check "title at row 3, column 29, yellow" text_at 3 29 "VIMORA  CALCULATIONS"
check "title colour" colour_of 3 93 "VIMORA"
check "second stars at row 6" text_at 6 20 "*****************************************"
check "motto at row 8, column 14, light cyan" text_at 8 14 "'DOING THE CALCULATING SO YOU CAN DO THE DELINEATING'"
check "motto colour" colour_of 8 96 "'DOING"
check "key notice at row 23, column 28, light green" text_at 23 28 "Press any key to continue"
check "key notice colour" colour_of 23 92 "Press"

typical_road
bell_rang || true
check "menu heading at row 2, column 23" text_at 2 23 "VIMORA CALCULATIONS PROGRAM MENU"
check "menu item 0 at row 16" text_at 16 1 "   0. Print planet, sign, and house vimora data to printer."
for key in Enter a . ; do
  keys "$key"
  check "menu key '$key' beeps" eventually bell_rang
  check "menu key '$key' redraws the menu" eventually text_at 13 1 "   9. Exit program."
done

keys 2
wait_for "Decl."
check "the natal data report shows the Sun's line" screen_shows "10 VIR  5   SUN"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"

keys 0
check "item 0 hands the vimora report to lp" eventually printed_holds NEPTUNE
wait_for "VIMORA CALCULATIONS PROGRAM MENU"

keys 9
wait_for "EXIT=0"
check "item 9 leaves the terminal clean" terminal_is_clean

type_line "clear"
run_program FAIL_LP=1
typical_road
keys 0
wait_for "not printed"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 9
wait_for "EXIT=0"

type_line "clear"
run_program
wait_for "VIMORA  CALCULATIONS"
keys C-c
wait_for "EXIT="
check "Ctrl-C at the title leaves the terminal clean" terminal_is_clean

type_line "clear"
run_program
wait_for "VIMORA  CALCULATIONS"
keys x
wait_for "NAME:"
keys C-c
wait_for "EXIT="
check "Ctrl-C in the entry form leaves the terminal clean" terminal_is_clean

type_line "clear"
run_program
wait_for "VIMORA  CALCULATIONS"
signal_program TERM || true
wait_for "EXIT="
check "SIGTERM leaves the terminal clean" terminal_is_clean

e2e_finish
