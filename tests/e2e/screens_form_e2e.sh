#!/usr/bin/env bash
# End to end at a terminal of 80 by 25: what the form, the names file, the
# shell item and the wheels' pictures tell a person. A refused zone leaves
# the form's rows as typed, a save says which record it became, the names
# file's error screen says which line is wrong, the shell item says how to
# come back, our own messages break at blanks, and the wheel pictures keep
# the earlier ones and draw only the name their block holds.
# Usage: screens_form_e2e.sh path/to/vimora
source "$(dirname "$0")/tmux_session.sh"
bin=$(realpath "$1")

record="Ann Example,02 SEP 1990,2.45,P,5,74.20,41.52"

# The rows from FIRST to LAST, their outer blanks dropped, joined by blanks.
rows_joined() {
  screen_text | sed -n "$1,$2p" | sed 's/^ *//; s/ *$//' | sed '/^$/d' | paste -sd' '
}

# True when the rows from FIRST to LAST read, joined by blanks, as TEXT.
reads_as() {
  [ "$(rows_joined "$1" "$2")" = "$3" ]
}

# True when the rows from FIRST to LAST, joined by blanks, hold each text.
joined_holds() {
  local joined
  joined=$(rows_joined "$1" "$2")
  shift 2
  for text in "$@"; do [[ "$joined" == *"$text"* ]] || return 1; done
}

e2e_start 25
printf '%s\r\n%s\r\nCut Short,03 OCT 1991,4.10\r\n' "$record" "$record" >"$e2e_work/NAMES.FIL"
# No programs on the path: the printer item fails the same way everywhere.
type_line "cd $e2e_work && PATH=$e2e_work/no-programs SHELL=/bin/sh $bin; echo EXIT=\$?"
wait_for "VIMORA  CALCULATIONS"
keys x

# The names file ends inside its third record.
wait_for "NAME:"
keys Enter
wait_for "ERROR in file called NAMES.FIL"
check "the error screen says which line is wrong and why" \
  reads_as 16 18 "line 3: the file ends inside the record that begins there, after 3 of its 7 fields."
check "the error screen's own lines stay" text_at 14 18 "Please fix this file before using this option."
keys x
wait_for "Choose the number of the name you want to view:"
keys Enter
printf '%s\n' "$record" >"$e2e_work/NAMES.FIL"

# A zone that is neither a number nor a place, then a number.
wait_for "NAME:"
type_line "ANNA MARIA OF TWENTY LET"; wait_for "DATE: DD MON YEAR="
type_line "02 SEP 1990"; wait_for "TIME: HH.MM="
type_line "2.45"; wait_for "A.M. (A) OR P.M. (P)"
type_line "P"; wait_for "TIME ZONE (IN HOURS)"
type_line "1.2.3"; wait_for "Redo from start"
type_line "5"; wait_for "LONGITUDE: DDD.MM="
check "after a refused zone its row shows the zone typed" text_at 5 1 "     TIME ZONE (IN HOURS) ? 5"
type_line "74.20"; wait_for "LATITUDE: DD.MM="
type_line "41.52"; wait_for "Type (5) if you want to SAVE"
keys 3
wait_for "Enter the time like this"
type_line "2.45"; wait_for "Type in 'A' for an A.M. birth"
type_line "P"; wait_for "Enter the time zone accordingly"
type_line "5..5"; wait_for "Redo from start"
type_line "5"; wait_for "Type (5) if you want to SAVE"
check "the change menu's review shows the zone" text_at 5 1 "     TIME ZONE (IN HOURS) ? 5"
check "and the longitude's row as it was" text_at 6 1 "*6*  LONGITUDE: DDD.MM=   ? 74.20"
check "and the latitude's row as it was" text_at 7 1 "*7*  LATITUDE: DD.MM=     ? 41.52"

# Saving to the names file, twice.
keys 5
wait_for "Saved as record 2 of NAMES.FIL."
check "the save says which record it became" text_at 22 1 "Saved as record 2 of NAMES.FIL."
keys 5
wait_for "These data were just saved as record 2 of NAMES.FIL."
keys n
wait_for "Not saved again: record 2 of NAMES.FIL holds these data."
check "the refused second save left the file" test "$(wc -l <"$e2e_work/NAMES.FIL")" = 2
keys Enter
wait_for "VIMORA CALCULATIONS PROGRAM MENU"

# The shell item.
keys 7
wait_for "Type exit to return to vimora."
type_line "echo in-the-shell"
wait_for "in-the-shell"
type_line "exit"
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
check "the shell item returns to the menu" true

# Our own messages within 80 columns, broken at blanks.
keys 5
wait_for "File name?"
check "item 5's first line fits its row" text_at 4 1 "The natal data, the aspect table and the vimora data are written to one file."
keys Escape
type_line "no-such-folder/chart.txt"
wait_for "Press any key to continue"
check "item 5's refusal breaks at blanks" joined_holds 12 22 "no-such-folder/chart.txt" "No such file or directory."
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 0
wait_for "not printed"
check "item 0's error breaks at blanks" \
  reads_as 12 22 'The report was not printed: the print spooler "lp" is not available (No such file or directory).'
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"

# The wheels without a display: each picture under its own name, the
# notice broken at blanks, and the first wheel's name cut to its block.
keys 6
wait_for "Press any key to return to the menu."
check "the notice breaks before the file name" text_at 1 1 "No graphics in this terminal. The chartwheel is saved in"
check "which stands whole on its own row" text_at 2 1 "$e2e_work/vimora-wheel-vga.png."
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 1
wait_for "Press any key to return to the menu."
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 1
wait_for "vimora-wheel-ega-2.png"
check "a second EGA picture is saved under a new name" text_at 2 1 "$e2e_work/vimora-wheel-ega-2.png."
check "the first is kept beside it" cmp -s "$e2e_work/vimora-wheel-ega.png" "$e2e_work/vimora-wheel-ega-2.png"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
"$bin" --name "ANNA MARIA OF TWENTY LET" --date "02 SEP 1990" --time 2.45 --ampm P --zone 5 --lon 74.20 --lat 41.52 \
  --report wheel-ega --output "$e2e_work/cut-name.png"
check "the EGA wheel after the VGA one draws the name cut to 12 letters" \
  cmp -s "$e2e_work/vimora-wheel-ega.png" "$e2e_work/cut-name.png"
keys 9
wait_for "EXIT=0"

# Far east, far south, a zone of two digits east and a name of 35 letters:
# every report keeps its rows, and the wheel's clock line keeps the zone
# inside its block (the picture the command line draws, whose rows the unit
# tests read).
far=("THIRTY FIVE LETTERS OF A LONG NAME." "02 SEP 1990" "12.59" "A" "-11.30" "-99.59" "-89.59")
type_line "clear; $bin; echo EXIT=\$?"
wait_for "VIMORA  CALCULATIONS"
keys x
enter_chart "${far[@]}"
keys 2
wait_for "Decl."
check "the natal report keeps its rows" text_at 23 50 " Decl."
check "its header's second line ends on its row" text_at 2 69 "-99.59 EAST"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 3
wait_for "NATAL PLANET ASPECTS TO NATAL PLANETS"
check "the aspect table starts on row 1" text_at 1 1 "NATAL PLANET ASPECTS TO NATAL PLANETS"
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
keys 1
wait_for "using 12 letters or less"
type_line "FAR SOUTH"
wait_for "Press any key to return to the menu."
keys x
wait_for "VIMORA CALCULATIONS PROGRAM MENU"
"$bin" --name "FAR SOUTH" --date "${far[1]}" --time "${far[2]}" --ampm "${far[3]}" --zone "${far[4]}" \
  --lon "${far[5]}" --lat "${far[6]}" --report wheel-ega --output "$e2e_work/far.png"
check "the EGA wheel is the command line's picture" cmp -s "$e2e_work/vimora-wheel-ega-3.png" "$e2e_work/far.png"
keys 9
wait_for "EXIT=0"

e2e_finish
