#!/usr/bin/env bash
# Runs the editor in a detached 80 x 25 tmux pane and works its menus: F10
# opens the bar, Enter the FILE menu, Right and Left move between the
# pull-downs, the LOADMODE submenu opens and Esc closes every level, a
# toggle changes its text while the menu stays open, and FILE/Quit ends the
# editor with the terminal back as it was.
# Usage: menus_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi

export TERM=xterm-256color
export LC_ALL=C.UTF-8
export PS1='$ '
unset TMUX COLORTERM
socket="txq-menus-test-$$"
work=$(mktemp -d)
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- pane:"
  tm capture-pane -p -t ed 2>/dev/null || true
  exit 1
}

# Waits up to 10 s until the pane shows the fixed text $1.
wait_for_text() {
  local text=$1 i
  for ((i = 0; i < 200; i++)); do
    if tm capture-pane -p -t ed | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the pane never showed \"$text\""
}

# Waits up to 10 s until the pane no longer shows the fixed text $1.
wait_for_gone() {
  local text=$1 i
  for ((i = 0; i < 200; i++)); do
    if ! tm capture-pane -p -t ed | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  fail "the pane still shows \"$text\""
}

# Waits up to 10 s until row $1 (1-based) of the pane starts with $2.
wait_for_row() {
  local row=$1 text=$2 i line
  for ((i = 0; i < 200; i++)); do
    line=$(tm capture-pane -p -t ed | sed -n "${row}p")
    if [[ "$line" == "$text"* ]]; then return 0; fi
    sleep 0.05
  done
  fail "row $row is \"$line\", wanted it to start with \"$text\""
}

wait_for_format() {
  local format=$1 want=$2 i got
  for ((i = 0; i < 200; i++)); do
    got=$(tm display-message -p -t ed "$format")
    if [ "$got" = "$want" ]; then return 0; fi
    sleep 0.05
  done
  fail "$format is \"$got\", wanted \"$want\""
}

# A home directory of its own, so nothing is written beside the binary.
mkdir -p "$work/home" "$work/start"
bindir=$(dirname "$txq")
for f in TxqIntro.bin TXQ.CFG; do
  if [ -f "$bindir/$f" ]; then cp "$bindir/$f" "$work/home/"; fi
done
export TXQ="$work/home"

tm new-session -d -s ed -x 80 -y 25 -c "$work/start" sh
tm set-option -g status off
tm resize-window -t ed -x 80 -y 25 >/dev/null 2>&1 || true
size=$(tm display-message -p -t ed '#{pane_width}x#{pane_height}')
[ "$size" = "80x25" ] || fail "the pane is $size, not 80x25"

printf -v command '%q; echo "txq ended with $?"' "$txq"
tm send-keys -t ed -l "$command"
tm send-keys -t ed Enter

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
