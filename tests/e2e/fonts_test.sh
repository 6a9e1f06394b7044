#!/usr/bin/env bash
# Large letters in a real terminal: Load font lists the fonts shipped beside
# the program, Alt-N types "TXQ" in the block font and capture-pane shows the
# letters; quitting asks nothing about the unchanged font. After fonT has
# made a glyph of a marked block, quitting asks whether to save the font.
# Usage: fonts_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"
own_home
cp "$(dirname "$txq")"/*.FNT "$work/home/"
open_pane

start_editor "$work/logo.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
# The first key after the start can go missing in tmux: a harmless one
# goes first.
sleep 1
tm send-keys -t ed Home
sleep 1

tm send-keys -t ed F10 o l
wait_for_text "LOAD FONT"
wait_for_text "BLOCK     LINES     SHADE"
tm send-keys -t ed Enter
wait_for_gone "LOAD FONT"

tm send-keys -t ed M-n
wait_for_text "Current font: BLOCK"
# The letters stand on the cursor row: room above it first.
for ((i = 0; i < 6; i++)); do tm send-keys -t ed Down; done
wait_for_text "X:  1 Y:   7"
tm send-keys -t ed -l "TXQ"
wait_for_text "X: 19 Y:   7"
# Three letters of full blocks side by side on the rows above the cursor.
blocks=$(pane_text | sed -n '2,9p' | grep -o '█' | wc -l)
[ "$blocks" -ge 30 ] || fail "the large letters are missing: $(pane_text | sed -n '1,10p')"
pane_text | sed -n '2,9p' | grep -q '█.*█.*█' || fail "no row crosses the three letters"
tm send-keys -t ed C-Enter
wait_for_gone "Current font: BLOCK"

tm send-keys -t ed M-x
# The page changed and is not saved: its own question comes, the font's not.
wait_for_text "save? (Y/N)"
pane_lacks "current font first" || fail "the unchanged font was offered for saving"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
pane_lacks "current font first" || fail "the unchanged font was offered for saving"

# A glyph made from a block changes the font: quitting asks.
start_editor "$work/logo2.ans"
wait_for_row 25 "X: 1 Y:  1 P:1"
sleep 1
tm send-keys -t ed Home
sleep 1
tm send-keys -t ed -l "ab"
wait_for_row 2 "ab"
tm send-keys -t ed Home M-k
wait_for_text "MARK BLOCK - Begin End"
tm send-keys -t ed b Right e
wait_for_text "Choose command from the list"
tm send-keys -t ed t
wait_for_text "DEFINE FONT - ENTER to select character"
tm send-keys -t ed Z Enter
wait_for_text "Use cursorkeys to specify baseline of character"
tm send-keys -t ed Enter
wait_for_gone "Use cursorkeys to specify baseline"
tm send-keys -t ed Space
wait_for_gone "Choose command from the list"
tm send-keys -t ed M-x
# The page's own question comes first, as the typed "ab" is not saved.
wait_for_text "save? (Y/N)"
tm send-keys -t ed n
wait_for_text "current font first (Y/N)"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
echo "PASS"
