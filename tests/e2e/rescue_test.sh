#!/usr/bin/env bash
# Rescue files when txq is killed: text is typed into two pages in an 80 x 25
# tmux pane and txq gets SIGHUP (as when the terminal window closes); the
# rescue directory then holds both pages with their text, the terminal is
# back, and the next start offers the pages and loads them. The same once
# more after SIGSEGV, with a picture loaded from a file on page 1. A clean
# quit at the end leaves the rescue directory empty.
# Usage: rescue_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
rescue="$XDG_STATE_HOME/txq/rescue"
mkdir -p "$work/pics"
printf '\033[0;1;36mfrom the file\r\n' >"$work/pics/pic.ans"
open_pane

# Starts txq with the arguments given and waits until it takes keys.
start_txq() {
  local command
  printf -v command '%q ' "$txq" "$@"
  run_in_pane "ulimit -c 0; $command"
  wait_for_row 1 "  FILE   COLORS   FRAME/FILL   SCREEN   MODES   FONTS   PAGE/ANIM   HELP"
}

txq_pid() {
  local shell
  shell=$(tm display-message -p -t ed '#{pane_pid}')
  pgrep -P "$shell" -x txq
}

# Page 2 through PAGE/ANIM (two to the left of FILE), Allocate page, the
# offered 48 lines; then Alt-J 2 goes there.
allocate_and_jump_to_page_2() {
  tm send-keys -t ed F10
  sleep 0.2
  tm send-keys -t ed Enter
  wait_for_text "Load         F3"
  tm send-keys -t ed Left Left
  wait_for_text "Allocate page"
  tm send-keys -t ed a
  wait_for_text "want to allocate (48-255)?"
  tm send-keys -t ed Enter
  wait_for_text "number 2. (48 lines)"
  tm send-keys -t ed Space
  wait_for_gone "ALLOCATE PAGE"
  tm send-keys -t ed M-j
  sleep 0.2
  tm send-keys -t ed 2
  wait_for_text "P:2"
  # The cursor keeps its place across the jump.
  tm send-keys -t ed Home
  wait_for_text "X: 1 Y:  1 P:2"
}

# File $1 shows text $2 once its colour changes are taken out.
holds() { [ -f "$1" ] && sed 's/\x1b\[[0-9;]*[A-Za-z]//g' "$1" | grep -qF -- "$2"; }

# Kills txq with signal $1 after pages 1 and 2 got their text; $2 is what
# page 1's first line shows then, $3 the name of its file.
kill_with_two_pages() {
  local signal=$1 first=$2 name=$3 pid
  tm send-keys -t ed -l "typed one "
  wait_for_row 2 "$first"
  allocate_and_jump_to_page_2
  tm send-keys -t ed -l "typed two"
  wait_for_row 2 "typed two"
  pid=$(txq_pid) || fail "no txq process under the pane's shell"
  kill "-$signal" "$pid"
  wait_for_text "txq ended with"
  # The terminal is back: the shell's line shows, not the editor.
  wait_for_format '#{alternate_on}' 0
  holds "$rescue/$name.page1.ans" "$first" || fail "page 1 was not rescued after SIG$signal: $(ls -A "$rescue" 2>&1)"
  holds "$rescue/NONAME.page2.ans" "typed two" || fail "page 2 was not rescued after SIG$signal: $(ls -A "$rescue" 2>&1)"
  [ "$(ls -A "$rescue" | wc -l)" = 2 ] || fail "the rescue directory holds $(ls -A "$rescue")"
  tail -c 128 "$rescue/NONAME.page2.ans" | grep -q '^SAUCE00' && fail "a page without a record was given one"
  "$txq" --rescue | grep -qF "NONAME.page2.ans" || fail "txq --rescue does not list the files"
  return 0
}

# The next start offers the two pages and loads them into pages 1 and 2.
load_them_back() {
  local first=$1
  start_txq
  wait_for_text "2 pages were rescued when txq ended before. Load into free pages? (Y/N)"
  tm send-keys -t ed y
  wait_for_row 2 "$first"
  wait_for_text "P:1 *"
  tm send-keys -t ed M-j
  sleep 0.2
  tm send-keys -t ed 2
  wait_for_row 2 "typed two"
  wait_for_text "P:2 *"
}

# 1. SIGHUP with two new pages.
start_txq
kill_with_two_pages HUP "typed one" NONAME
load_them_back "typed one"

# A clean quit, letting both pages go, removes their files.
tm send-keys -t ed M-x
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
[ -z "$(ls -A "$rescue")" ] || fail "a clean quit left $(ls -A "$rescue")"

# 2. SIGSEGV, with page 1 loaded from a file: its rescue file takes its name.
start_txq "$work/pics/pic.ans"
wait_for_row 2 "from the file"
kill_with_two_pages SEGV "typed one from the file" pic
load_them_back "typed one from the file"

tm send-keys -t ed M-x
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "This file has been modified"
tm send-keys -t ed n
wait_for_text "txq ended with 0"
[ -z "$(ls -A "$rescue")" ] || fail "a clean quit left $(ls -A "$rescue")"
echo "PASS"
