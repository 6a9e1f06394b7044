#!/usr/bin/env bash
# Rescue files on the ways out that no signal announces, and with two txq
# sharing one home:
# 1. The terminal closes under a running txq (tmux kill-window). The shell
#    in the window leads the session, so the hang-up's SIGHUP goes to the
#    shell; txq sees its terminal go (POLLHUP, EIO) and must write the
#    rescue file before it ends, whether a SIGHUP follows when the shell
#    dies (a race with txq's own way out) or never comes, as when the shell
#    catches SIGHUP and stays (a trap). Four windows, one after the other.
# 2. Esc twice in a terminal too small for the page ends txq: the changed
#    page goes to a rescue file and the message says where.
# 3. A second txq with the same home does not offer the first one's rescue
#    file and does not remove it; the first still writes it when killed.
# Usage: rescue_ends_test.sh PATH-TO-TXQ
set -euo pipefail

txq=$(realpath "$1")
source "$(dirname "$0")/tmux_lib.sh"

own_home
open_pane

menu="  FILE   COLORS   FRAME/FILL   SCREEN   MODES   FONTS   PAGE/ANIM   HELP"

# File $1 shows text $2 once its colour changes are taken out.
holds() { [ -f "$1" ] && sed 's/\x1b\[[0-9;]*[A-Za-z]//g' "$1" | grep -qF -- "$2"; }

# Opens window $1 with a shell and starts txq there with its rescue files
# under state directory $2, after shell command $3 if given; pane then names
# the window.
start_in_window() {
  local command
  tm new-window -d -t ed: -n "$1" -c "$work" sh
  pane="ed:$1"
  printf -v command 'XDG_STATE_HOME=%q %q' "$2" "$txq"
  run_in_pane "${3:-:}; ulimit -c 0; $command"
  wait_for_row 1 "$menu"
}

# The txq process under the shell of window $1.
txq_pid() {
  local shell
  shell=$(tm display-message -p -t "ed:$1" '#{pane_pid}')
  pgrep -P "$shell" -x txq
}

gone() { ! kill -0 "$1" 2>/dev/null; }

# 1. The window closes.
for trial in 1 2 3 4; do
  state="$work/closed$trial"
  shell_setup=":"
  if ((trial % 2 == 0)); then shell_setup="trap : HUP"; fi
  start_in_window "closed$trial" "$state" "$shell_setup"
  tm send-keys -t "$pane" -l "closed window $trial"
  wait_for_row 2 "closed window $trial"
  pid=$(txq_pid "closed$trial") || fail "no txq in window closed$trial"
  tm kill-window -t "$pane"
  retry gone "$pid" || fail "txq went on after its window closed (trial $trial)"
  holds "$state/txq/rescue/NONAME.page1.ans" "closed window $trial" ||
    fail "closing the window lost the page (trial $trial, $shell_setup): $(ls -A "$state/txq/rescue" 2>&1)"
done

# 2. Esc twice while too small.
state="$work/small"
start_in_window small "$state"
tm send-keys -t "$pane" -l "too small"
wait_for_row 2 "too small"
tm resize-window -t "$pane" -x 70 -y 20
wait_for_text "press Esc twice to end txq"
tm send-keys -t "$pane" Escape
sleep 0.2
tm send-keys -t "$pane" Escape
wait_for_text "txq ended with 1"
wait_for_text "ended with Esc twice while the terminal was too small"
wait_for_text "txq: 1 unsaved page is kept in"
holds "$state/txq/rescue/NONAME.page1.ans" "too small" || fail "Esc twice lost the page: $(ls -A "$state/txq/rescue" 2>&1)"
tm kill-window -t "$pane"

# 3. Two instances, one home. The copies are written after a second, so the
# first instance's file is on disk when the second starts.
sed -i 's/^RESCUEINTERVAL = .*/RESCUEINTERVAL = 1/' "$TXQ/TXQ.CFG"
state="$work/shared"
rescue="$state/txq/rescue"
start_in_window first "$state"
first=$pane
tm send-keys -t "$first" -l "first page"
wait_for_row 2 "first page"
retry holds "$rescue/NONAME.page1.ans" "first page" || fail "the first instance wrote no rescue file"

start_in_window second "$state"
second=$pane
# The status line comes at once: no offer of the first instance's page.
wait_for_text "X: 1 Y:  1"
pane_lacks "rescued when txq ended before" || fail "the second instance offered the first one's page"
tm send-keys -t "$second" -l "second page"
wait_for_row 2 "second page"
tm send-keys -t "$second" M-x
wait_for_text "This file has been modified"
tm send-keys -t "$second" n
wait_for_text "txq ended with 0"
[ "$(ls -A "$rescue")" = "NONAME.page1.ans" ] || fail "the rescue directory holds $(ls -A "$rescue")"

# The first instance's page is still protected.
pane=$first
tm send-keys -t "$first" -l " and more"
wait_for_row 2 "first page and more"
kill -HUP "$(txq_pid first)"
wait_for_text "txq ended with"
holds "$rescue/NONAME.page1.ans" "first page and more" || fail "the first instance's page was lost"
echo "PASS"
