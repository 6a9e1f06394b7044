#!/usr/bin/env bash
# The configuration program in a real terminal: txqcfg changes the tab size
# and the default colours and writes TXQ.CFG with F10; txq started next
# shows them: Tab jumps to the new tab stop and the empty page is in the new
# default colours.
# Usage: txqcfg_test.sh PATH-TO-TXQ (txqcfg is beside it)
set -euo pipefail

txq=$(realpath "$1")
txqcfg="$(dirname "$txq")/txqcfg"
source "$(dirname "$0")/tmux_lib.sh"
[ -x "$txqcfg" ] || fail "no txqcfg beside $txq"
own_home
export XDG_CONFIG_HOME="$work/xdg"
open_pane

# The SGR parameters sent on pane row $1 (0-based) before the text $2,
# joined with ";".
attributes_before() {
  local row
  row=$(tm capture-pane -e -p -t "$pane" -S "$1" -E "$1")
  row=${row%%"$2"*}
  printf '%s' "$row" | grep -o $'\033\\[[0-9;]*m' | tr -d $'\033[m' | paste -sd ';'
}

run_in_pane "$(printf '%q' "$txqcfg")"
wait_for_row 1 "Start with insert...(Y/N).:  Y"
wait_for_row 2 "Default tabsize....(1-79).:  3"
wait_for_row 17 "Default clr foreground....:  YELLOW"
# The first key after the start can go missing in tmux: a harmless one
# goes first (Up on the first field stays there).
sleep 1
tm send-keys -t "$pane" Up
sleep 0.5

# Tab size 8: Del takes the 3 away.
tm send-keys -t "$pane" Tab DC 8 Tab
wait_for_row 2 "Default tabsize....(1-79).:  8"
# Light cyan on blue for the page: from the last field up to row 17.
tm send-keys -t "$pane" C-End Up Up Up Up Up
tm send-keys -t "$pane" -N 16 DC
tm send-keys -t "$pane" -l lightcyan
tm send-keys -t "$pane" Tab
wait_for_row 17 "Default clr foreground....:  LIGHTCYAN"
tm send-keys -t "$pane" -N 16 DC
tm send-keys -t "$pane" -l blue
tm send-keys -t "$pane" Tab
wait_for_row 18 "Default clr background....:  BLUE"
# Page 2 and back keep the edits.
tm send-keys -t "$pane" PgDn
wait_for_row 1 "Save picklist"
tm send-keys -t "$pane" PgUp
wait_for_row 2 "Default tabsize....(1-79).:  8"
tm send-keys -t "$pane" F10
wait_for_text "txq ended with 0 in $work"

cfg="$work/home/TXQ.CFG"
for line in "TABSIZE = 8" "DEFAULTFG = LIGHTCYAN" "DEFAULTBG = BLUE" "CURRENTFG = YELLOW"; do
  grep -qxF "$line"$'\r' "$cfg" || fail "TXQ.CFG has no line \"$line\""
done
! grep -qv '^[A-Z-]* = .*'$'\r''$' "$cfg" || fail "TXQ.CFG has a line that is not KEY = value"
grep -qxF "MENUSHORTCUT = ALT"$'\r' "$cfg" || fail "MENUSHORTCUT is not written as ALT: $(grep MENUSHORTCUT "$cfg" | cat -A)"
! grep -qE '[^=] +'$'\r''$' "$cfg" || fail "TXQ.CFG has values padded with blanks: $(grep -E '[^=] +'$'\r''$' "$cfg" | cat -A)"

# txq: "ab", Tab, "c" puts the c at column 9.
start_editor "$work/pic.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
sleep 1
tm send-keys -t "$pane" Home
sleep 0.5
tm send-keys -t "$pane" -l ab
tm send-keys -t "$pane" Tab
tm send-keys -t "$pane" -l c
wait_for_row 2 "ab      c"
# The cells Tab passed over are page cells in the default colours.
sgr=$(attributes_before 1 "c")
[[ ";$sgr;" =~ \;(96|38\;5\;14|38\;2\;85\;255\;255)\; ]] || fail "the blank cells have SGR '$sgr', wanted a light cyan foreground"
[[ ";$sgr;" =~ \;(44|48\;5\;4|48\;2\;0\;0\;170)\; ]] || fail "the blank cells have SGR '$sgr', wanted a blue background"
# And the compiled settings were made from the new file, in their text form.
head -n 1 "$work/home/TXQ.DAT" | grep -qE '^-?[0-9]+'$'\r''$' || fail "TXQ.DAT does not start with its stamp line"
tail -n 1 "$work/home/TXQ.DAT" | grep -qx 'End of config'$'\r' || fail "TXQ.DAT does not end with its last line"

tm send-keys -t "$pane" M-x
wait_for_text "This file has been modified"
tm send-keys -t "$pane" n
wait_for_text "txq ended with 0 in $work"
echo "PASS"
