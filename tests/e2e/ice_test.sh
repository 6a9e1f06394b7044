#!/usr/bin/env bash
# iCE colours in a real terminal: the same cells (blink bit on a blue
# background) loaded from a file whose SAUCE record has the iCE flag show a
# bright blue background and no blinking; from a file without the flag they
# show blinking on plain blue. The status line says iCE only for the first.
# Usage: ice_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
open_pane

# A SAUCE record: title, author, group, date, size, data type 1, file type 1,
# 80 x 1, no comments, the flags given, no font.
sauce() {
  printf 'SAUCE00%-35s%-20s%-20s%s' "iCE test" "txq" "" "20261216"
  printf '\000\000\000\000\001\001\120\000\001\000\000\000\000\000\000'
  printf "\\$(printf '%03o' "$1")"
  head -c 22 /dev/zero
}
picture='\033[0;5;44mBRIGHT\033[0m'
{ printf "$picture"; printf '\032'; sauce 1; } >"$work/ice.ans"
{ printf "$picture"; printf '\032'; sauce 0; } >"$work/plain.ans"
[ "$(stat -c %s "$work/ice.ans")" = $((19 + 1 + 128)) ] || fail "the test file has the wrong size"

# The SGR parameters sent on row 2 before the word RIGHT (the B before it
# lies under the cursor), joined with ";". The row is captured alone, so
# nothing carries over from the row above.
attributes_of_word() {
  local row
  row=$(tm capture-pane -e -p -t ed -S 1 -E 1)
  row=${row%%RIGHT*}
  printf '%s' "$row" | grep -o $'\033\\[[0-9;]*m' | tr -d $'\033[m' | paste -sd ';'
}

start_editor "$work/ice.ans"
wait_for_row 2 "BRIGHT"
wait_for_text " iCE #"
sgr=$(attributes_of_word)
# Bright blue as a 16-colour, 256-colour or 24-bit VGA background.
[[ ";$sgr;" =~ \;(104|48\;5\;12|48\;2\;85\;85\;255)\; ]] || fail "iCE cells have SGR '$sgr', wanted a bright blue background"
[[ ";$sgr;" != *";5;"* ]] || fail "iCE cells blink (SGR '$sgr')"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"

start_editor "$work/plain.ans"
wait_for_row 2 "BRIGHT"
sgr=$(attributes_of_word)
[[ ";$sgr;" == *";5;"* ]] || fail "cells with the blink bit do not blink without iCE (SGR '$sgr')"
[[ ";$sgr;" =~ \;(44|48\;5\;4|48\;2\;0\;0\;170)\; ]] || fail "cells without iCE have SGR '$sgr', wanted a blue background"
if tm capture-pane -p -t ed | sed -n 25p | grep -qF "iCE"; then fail "the status line says iCE for a file without it"; fi
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
echo "PASS"
