#!/usr/bin/env bash
# Runs the editor in a detached 80 x 25 tmux pane and works its menus: F10
# opens the bar, Enter the FILE menu, Right and Left move between the
# pull-downs, the LOADMODE submenu opens and Esc closes every level, a
# toggle changes its text while the menu stays open, and FILE/Quit ends the
# editor with the terminal back as it was.
# Usage: menus_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
mkdir -p "$work/start"
open_pane "$work/start"
printf -v command '%q' "$txq"
run_in_pane "$command"

wait_for_format '#{alternate_on}' 1
wait_for_row 1 "  FILE   COLORS   FRAME/FILL   SCREEN   MODES   FONTS   PAGE/ANIM   HELP"
wait_for_row 25 "X: 1 Y:  1 P:1"
wait_for_gone "the text-mode screen-art editor"

# F10 opens the bar on FILE; Enter opens its pull-down.
tm send-keys -t ed F10
sleep 0.2
tm send-keys -t ed Enter
wait_for_text "║ Load         F3 ║"
wait_for_text "║ Quit        A-X ║"
wait_for_row 2 " ╔═════════════════╗"

# Right opens COLORS at once, Left goes back; Left from FILE wraps to HELP.
tm send-keys -t ed Right
wait_for_text "Foreground      A-F"
wait_for_gone "Load         F3"
tm send-keys -t ed Left
wait_for_text "Load         F3"
wait_for_gone "Foreground      A-F"
tm send-keys -t ed Left
wait_for_text "HELP  A-H"
wait_for_gone "Load         F3"
tm send-keys -t ed Right
wait_for_text "Load         F3"

# pRocess #12 shows its state and the menu stays open.
wait_for_text "pRocess #12:OFF"
tm send-keys -t ed r
wait_for_text "pRocess #12: ON"
tm send-keys -t ed r
wait_for_text "pRocess #12:OFF"

# The LOADMODE submenu; Esc closes every level and the picture is back.
tm send-keys -t ed m
wait_for_text "aVatar"
wait_for_text "aScii"
tm send-keys -t ed Right
sleep 0.2
tm send-keys -t ed Escape
wait_for_gone "aVatar"
wait_for_gone "Load         F3"
wait_for_row 2 ""
if [ -n "$(tm capture-pane -p -t ed | sed -n '2,24p' | tr -d ' \n')" ]; then
  fail "the menus left something on the picture"
fi

# The editor takes keys again.
tm send-keys -t ed -l "ok"
wait_for_row 2 "ok"
tm send-keys -t ed BSpace BSpace
wait_for_row 25 "X: 1 Y:  1 P:1"

# FILE/Quit through the hotkeys; the page changed, so the save question comes.
tm send-keys -t ed F10
sleep 0.2
tm send-keys -t ed f
wait_for_text "Quit        A-X"
tm send-keys -t ed q
wait_for_text "This file has been modified just about"
tm send-keys -t ed n

wait_for_text "txq ended with 0"
wait_for_format '#{alternate_on}' 0
wait_for_format '#{cursor_flag}' 1
if tm capture-pane -p -t ed | grep -qF "TXQ v1.22"; then
  fail "the editor's screen is still showing"
fi
echo "PASS"
