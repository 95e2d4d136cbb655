#!/usr/bin/env bash
# End to end at a terminal of 80 by 43: the reports on the screen, item 5
# writing all reports to a disk file, item 7 handing the terminal to a shell,
# and item 8 computing a second chart. Usage: menu_items_e2e.sh path/to/vimora
source "$(dirname "$0")/tmux_session.sh"
bin=$(realpath "$1")


back_to_menu() {
  for _ in $(seq 6); do
    screen_text | grep -qF "VIMORA CALCULATIONS PROGRAM MENU" && return 0
    keys x
    sleep 0.5
  done
  wait_for "VIMORA CALCULATIONS PROGRAM MENU"
}

e2e_start 43
type_line "cd $e2e_work && SHELL=/bin/sh $bin; echo EXIT=\$?"
wait_for "VIMORA  CALCULATIONS"
keys x
enter_chart "Test Person" "02 SEP 1990" "2.45" "P" "5" "74.20" "41.52"

keys 2
wait_for "02 SEP 1990"
back_to_menu
keys 3
wait_for "NATAL PLANET ASPECTS TO NATAL PLANETS"
check "the aspect table names the bodies" bash -c "tmux -L $e2e_socket capture-pane -p -t e2e:0 | grep -q '^SUN '"
back_to_menu
keys 4
wait_for "MERCURY"
back_to_menu

keys 5
wait_for "File name?"
type_line "chart.txt"
wait_for "written to"
check "item 5 names the full path" bash -c "tmux -L $e2e_socket capture-pane -p -t e2e:0 | tr -d '\n' | grep -qF '$e2e_work/chart.txt'"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
check "the file has CR LF line ends" grep -q $'\r$' "$e2e_work/chart.txt"
check "no line of the file ends without CR" bash -c "! grep -qv \$'\\r\$' '$e2e_work/chart.txt'"
check "the file holds the page break" grep -q $'\f' "$e2e_work/chart.txt"
check "the file holds the natal data" grep -q "02 SEP 1990" "$e2e_work/chart.txt"
size=$(stat -c %s "$e2e_work/chart.txt")

keys 5
wait_for "File name?"
type_line "chart.txt"
wait_for "already exists"
keys n
wait_for "unchanged"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
check "a refused replacement keeps the file" test "$(stat -c %s "$e2e_work/chart.txt")" = "$size"

keys 5
wait_for "File name?"
type_line "no-such-folder/chart.txt"
wait_for "Cannot write"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"

keys 7
sleep 1
type_line "echo inside-the-shell; exit"
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
check "item 7 keeps its menu line" text_at 11 1 "   7. Shell out to DOS to perform DOS functions."

keys 8
wait_for "VIMORA  CALCULATIONS"
keys x
enter_chart "Zoë Ødegaard" "15 MAR 1985" "10.30" "A" "-1" "-13.24" "52.31"
keys 2
wait_for "15 MAR 1985"
check "a name beyond ASCII takes one cell a letter" text_at 1 1 "Zoë Ødegaard                       15 MAR 1985"
back_to_menu
keys 9
wait_for "EXIT=0"
e2e_finish
