# Helpers for driving vimora in a tmux session of 80 by 25 cells, as a user
# at a terminal would. Sourced by the end-to-end tests.
set -euo pipefail

e2e_socket="vimora-e2e-$$"
e2e_work=$(mktemp -d)
e2e_failures=0

tm() { tmux -L "$e2e_socket" "$@"; }

e2e_start() {
  local rows=${1:-25}
  tm -f /dev/null new-session -d -x 80 -y "$rows" -s e2e "env -i PATH=$PATH HOME=$e2e_work TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile"
  tm set -g monitor-bell on
  tm set -g bell-action any
  tm new-window -d -t e2e:1 "sleep 600"
  sleep 0.3
}

e2e_stop() {
  tm kill-server 2>/dev/null || true
  rm -rf "$e2e_work" 2>/dev/null || true
}
trap e2e_stop EXIT

screen_text() { tm capture-pane -p -t e2e:0; }
screen_escapes() { tm capture-pane -p -e -t e2e:0; }
screen_row() { screen_text | sed -n "${1}p"; }

keys() { tm send-keys -t e2e:0 "$@"; }
type_line() { tm send-keys -t e2e:0 -l -- "$1"; tm send-keys -t e2e:0 Enter; }

# Waits until the screen shows a text; fails after ten seconds.
wait_for() {
  local text=$1
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  echo "FAIL: screen never showed: $text"
  screen_text
  e2e_failures=$((e2e_failures + 1))
  return 1
}

check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; e2e_failures=$((e2e_failures + 1)); fi
}

# True when row R shows TEXT starting at column C (from 1).
text_at() {
  local row=$1 column=$2 text=$3
  local line
  line=$(screen_row "$row")
  [ "${line:$((column - 1)):${#text}}" = "$text" ]
}

# True when the escape-coded capture of row R shows TEXT right after the SGR
# sequence CODE (for example 93 for bright yellow).
colour_of() {
  local row=$1 code=$2 text=$3
  screen_escapes | sed -n "${row}p" | grep -qF -- $'\e['"$code"'m'"$text"
}

# The bell flag of the program's window; reading it clears it.
bell_rang() {
  local flag
  flag=$(tm display -p -t e2e:0 '#{window_bell_flag}')
  tm select-window -t e2e:1
  tm select-window -t e2e:0
  [ "$flag" = 1 ]
}

# Types one person's birth data into the entry form, field by field, and
# accepts it at the change menu; returns at the main menu.
enter_chart() {
  wait_for "NAME:"
  type_line "$1"; wait_for "DATE: DD MON YEAR="
  type_line "$2"; wait_for "TIME: HH.MM="
  type_line "$3"; wait_for "A.M. (A) OR P.M. (P)"
  type_line "$4"; wait_for "TIME ZONE (IN HOURS)"
  type_line "$5"; wait_for "LONGITUDE: DDD.MM="
  type_line "$6"; wait_for "LATITUDE: DD.MM="
  type_line "$7"; wait_for "Type (5) if you want to SAVE"
  keys Enter
  wait_for "VIMORA CALCULATIONS PROGRAM MENU"
}

# From the title screen: the typical road of 02 SEP 1990.
typical_road() {
  keys x
  enter_chart "Test Person" "02 SEP 1990" "2.45" "P" "5" "74.20" "41.52"
}

e2e_finish() {
  if [ "$e2e_failures" -eq 0 ]; then echo "all end-to-end checks passed"; exit 0; fi
  echo "$e2e_failures end-to-end checks failed"
  exit 1
}
