#!/usr/bin/env bash
# Terminals of other kinds, in tmux: with TERM=linux a bright background is
# sent as the console shows one (the blink attribute on the colour, never SGR
# 100-107); the end screen stays on the normal screen above the prompt;
# --terminal tells the colour mode tmux gets, and one chosen in TXQ.CFG; TERM=dumb is refused with a
# message and exit status 1.
# Usage: terminal_kinds_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
open_pane

# iCE on, then bright blue behind BRIGHT and plain red behind RED.
printf '\033[?33h\033[0;5;44mBRIGHT\033[0;41mRED\033[0m\r\n' >"$work/ice.ans"

# The SGR parameters sent on pane row $1 (0-based) before the text $2.
attributes_before() {
  local row
  row=$(tm capture-pane -e -p -t ed -S "$1" -E "$1")
  row=${row%%"$2"*}
  printf '%s' "$row" | grep -o $'\033\\[[0-9;]*m' | tr -d $'\033[m' | paste -sd ';'
}

tm pipe-pane -t ed -o "cat >>'$work/bytes'"
run_in_pane "env -u TXQ_COLOURS TERM=linux $(printf '%q %q' "$txq" "$work/ice.ans")"
wait_for_text "TXQ v1.22"
wait_for_row 2 "BRIGHTRED"
sgr=$(attributes_before 1 "RIGHT")
[[ ";$sgr;" == *";44;"* && ";$sgr;" == *";5;"* ]] || fail "bright blue on the console has SGR '$sgr', wanted 44 with blink"
# Every SGR the program sent: no parameter 100-107 in any of them.
bright=$(grep -a -o $'\033\\[[0-9;]*m' "$work/bytes" | tr -d $'\033[m' | tr ';' '\n' | grep -c -E '^10[0-7]$' || true)
[ "$bright" = 0 ] || fail "SGR 100-107 was sent $bright times to the Linux console"
tm send-keys -t ed M-x
wait_for_text "txq ended with 0"
# The end screen is on the normal screen, above the prompt.
wait_for_text "the text-mode screen-art editor"
wait_for_format '#{alternate_on}' 0

# tmux answers none of the colour questions: the nearest 256 colours, and
# --terminal says so and why.
run_in_pane "env -u TXQ_COLOURS $(printf '%q' "$txq") --terminal"
wait_for_text "txq ended with 0"
wait_for_text "Colours: 256 (no 24-bit colour and no palette answer"
wait_for_text "Num Lock: emulated, starts on; Ctrl-Alt-N switches it"

# TXQ.CFG chooses the mode by hand; the environment variable still comes first.
cp "$TXQ/TXQ.CFG" "$work/TXQ.CFG.shipped"
printf 'TERMINALCOLOURS = palette\r\n' >>"$TXQ/TXQ.CFG"
run_in_pane "env -u TXQ_COLOURS $(printf '%q' "$txq") --terminal"
wait_for_text "Colours: palette (chosen in TXQ.CFG: TERMINALCOLOURS = PALETTE)"
run_in_pane "env TXQ_COLOURS=16 $(printf '%q' "$txq") --terminal"
wait_for_text "Colours: 16 (chosen by hand: TXQ_COLOURS=16)"
cp "$work/TXQ.CFG.shipped" "$TXQ/TXQ.CFG"

run_in_pane "env TERM=dumb $(printf '%q' "$txq")"
wait_for_text "txq ended with 1"
wait_for_text "cannot show a full screen"
pane_lacks "TXQ v1.22" || fail "the editor started in a dumb terminal"
echo "PASS"
