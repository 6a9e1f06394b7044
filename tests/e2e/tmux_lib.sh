# What the end-to-end tests share: a tmux server of the test's own with one
# 80 x 25 pane, waits on what the pane shows, and the editor started in it.
# Source it after setting txq (the binary). It sets work, a scratch
# directory removed at exit; the pane is named by pane (default "ed").

if ! command -v tmux >/dev/null; then
  echo "tmux is not installed (scripts/install-deps.sh installs it)"
  exit 1
fi

# CI may run without a terminal, without TERM and without a UTF-8 locale.
export TERM=xterm-256color
export LC_ALL=C.UTF-8
export PS1='$ '
unset TMUX COLORTERM
# tmux answers none of the colour questions: the tests here read the 16
# colours' SGRs, so the mode is chosen by hand (the choice has tests of its own).
export TXQ_COLOURS=16
pane=${pane:-ed}
socket="txq-e2e-$(basename "$0" .sh)-$$"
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
  tm capture-pane -p -t "$pane" 2>/dev/null || true
  exit 1
}

# Runs the command given until it succeeds, for up to 10 s; false if it never did.
retry() {
  local i
  for ((i = 0; i < 200; i++)); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

pane_text() { tm capture-pane -p -t "$pane"; }
pane_shows() { pane_text | grep -qF -- "$1"; }
pane_lacks() { ! pane_shows "$1"; }
row_starts() {
  line=$(pane_text | sed -n "$1p")
  [[ "$line" == "$2"* ]]
}
format_is() {
  got=$(tm display-message -p -t "$pane" "$1")
  [ "$got" = "$2" ]
}

# Waits until the pane shows the fixed text $1.
wait_for_text() { retry pane_shows "$1" || fail "the pane never showed \"$1\""; }

# Waits until the pane no longer shows the fixed text $1.
wait_for_gone() { retry pane_lacks "$1" || fail "the pane still shows \"$1\""; }

# Waits until row $1 (1-based) of the pane starts with $2.
wait_for_row() {
  local line
  retry row_starts "$1" "$2" || fail "row $1 is \"$line\", wanted it to start with \"$2\""
}

# Waits until the tmux format $1 expands to $2.
wait_for_format() {
  local got
  retry format_is "$1" "$2" || fail "$1 is \"$got\", wanted \"$2\""
}

# Gives the editor a home directory of its own ($work/home, named by TXQ)
# with the intro screen and settings file from beside the binary, so that
# nothing is written there, and a state directory of its own for rescue
# files ($work/state).
own_home() {
  local file
  mkdir -p "$work/home"
  export TXQ="$work/home"
  export XDG_STATE_HOME="$work/state"
  for file in TxqIntro.bin TXQ.CFG; do
    if [ -f "$(dirname "$txq")/$file" ]; then cp "$(dirname "$txq")/$file" "$work/home/"; fi
  done
}

# Opens the 80 x 25 pane with a shell in directory $1 (default $work).
open_pane() {
  local size
  tm new-session -d -s "$pane" -x 80 -y 25 -c "${1:-$work}" sh
  tm set-option -g status off
  tm resize-window -t "$pane" -x 80 -y 25 >/dev/null 2>&1 || true
  size=$(tm display-message -p -t "$pane" '#{pane_width}x#{pane_height}')
  [ "$size" = "80x25" ] || fail "the pane is $size, not 80x25"
}

# Types command line $1 into the pane's shell, followed by a line telling
# how the program ended and where the shell is then: "txq ended with N in DIR".
run_in_pane() {
  tm send-keys -t "$pane" -l "clear; $1; echo \"txq ended with \$? in \$(pwd)\""
  tm send-keys -t "$pane" Enter
}

# Starts the editor on picture $1 and waits until it shows its status line.
start_editor() {
  local command
  printf -v command '%q %q' "$txq" "$1"
  run_in_pane "$command"
  wait_for_text "TXQ v1.22"
}
