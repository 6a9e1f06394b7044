#!/usr/bin/env bash
# Colours, draw mode and the 50-line mode in a real terminal of 80 x 50:
# Alt-F and Alt-B choose the colours typed text gets, Alt-D draws a box with
# the arrow keys, Alt-F9 switches to 50 lines and back, and after quitting
# the terminal is as it was.
# Usage: colours_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home

tm new-session -d -s "$pane" -x 80 -y 50 -c "$work" sh
tm set-option -g status off
tm resize-window -t "$pane" -x 80 -y 50 >/dev/null 2>&1 || true
size=$(tm display-message -p -t "$pane" '#{pane_width}x#{pane_height}')
[ "$size" = "80x50" ] || fail "the pane is $size, not 80x50"

# The SGR parameters sent on pane row $1 (0-based) before the text $2,
# joined with ";".
attributes_before() {
  local row
  row=$(tm capture-pane -e -p -t ed -S "$1" -E "$1")
  row=${row%%"$2"*}
  printf '%s' "$row" | grep -o $'\033\\[[0-9;]*m' | tr -d $'\033[m' | paste -sd ';'
}

start_editor "$work/pic.ans"
# The 25-line mode shows as many page rows as the terminal has: the status
# line is on the last of the 50.
wait_for_row 50 "X: 1 Y:  1 P:1"
# The first key after the start can go missing in tmux: a harmless one
# goes first.
sleep 1
tm send-keys -t ed Home
sleep 1

# Light magenta (13) on blue (1): from yellow two to the left, from black one
# to the right.
tm send-keys -t ed M-f
wait_for_text "CHOOSE FOREGROUND:"
tm send-keys -t ed Left Enter
wait_for_gone "CHOOSE FOREGROUND:"
tm send-keys -t ed M-b
wait_for_text "CHOOSE BACKGROUND:"
tm send-keys -t ed Right Enter
wait_for_gone "CHOOSE BACKGROUND:"
tm send-keys -t ed -l "Hi there"
wait_for_row 2 "Hi there"
sgr=$(attributes_before 1 "i there")
[[ ";$sgr;" =~ \;(95|38\;5\;13|38\;2\;255\;85\;255)\; ]] || fail "typed text has SGR '$sgr', wanted a light magenta foreground"
[[ ";$sgr;" =~ \;(44|48\;5\;4|48\;2\;0\;0\;170)\; ]] || fail "typed text has SGR '$sgr', wanted a blue background"

# A double box: three steps right, two down, three left, two up.
tm send-keys -t ed Down Down Home M-d
wait_for_text "DRAWMODE - LineStyle"
tm send-keys -t ed Right Right Right Down Down Left Left Left Up Up Enter
wait_for_gone "DRAWMODE"
wait_for_row 4 "═══╗"
wait_for_row 5 "║  ║"
wait_for_row 6 "╚══╝"

# 50 lines and back with Alt-F9: the picture unchanged each time.
tm send-keys -t ed M-F9
wait_for_row 50 "X: 1 Y:  1"
wait_for_row 2 "Hi there"
tm send-keys -t ed M-F9
wait_for_row 50 "X: 1 Y:  1"
wait_for_row 5 "║  ║"

tm send-keys -t ed M-x
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "txq ended with 0 in $work"
wait_for_format '#{alternate_on}' 0
wait_for_format '#{cursor_flag}' 1
echo "PASS"
