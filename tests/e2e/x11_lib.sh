# What the tests in real terminal emulators share: a display server of the
# test's own (Xvfb), a fixture picture of the 16 colours and what
# `txq --render` makes of it, screenshots sampled against that, and the
# probe that reads the terminal's palette before and after txq.
# Source it after setting txq (the binary). Without what it needs the test
# is skipped (exit 77) with the reason.

skip() {
  echo "SKIP: $*"
  exit 77
}

fail() {
  echo "FAIL: $*"
  if [ -n "${work:-}" ]; then
    for f in "$work"/out/*; do [ -f "$f" ] && { echo "--- $(basename "$f"):"; cat -v "$f"; echo; }; done
    [ -f "$work/terminal.log" ] && { echo "--- terminal log:"; tail -n 20 "$work/terminal.log"; }
  fi
  exit 1
}

for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done

export LC_ALL=C.UTF-8
unset COLORTERM TXQ_COLOURS TMUX
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
mkdir -p "$work/out"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Runs the command given until it succeeds, for up to $1 tenths of a second.
retry_for() {
  local n=$1 i
  shift
  for ((i = 0; i < n; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a free display and sets DISPLAY.
start_display() {
  # No key repeat: a key held down on purpose must not type again.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -ardelay 60000 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  retry_for 100 test -s "$work/display" || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# The fixture: 24 lines of 16 blocks of 5 full cells, block n in PC colour
# n, and its rendering by txq.
make_picture() {
  local line="" c
  for c in {0..15}; do
    line+=$(printf '\033[0;%s3%dm' "$( ((c >= 8)) && echo '1;')" "$(((c & 1) << 2 | (c & 2) | (c & 4) >> 2))")
    line+=$'\xdb\xdb\xdb\xdb\xdb'
  done
  for _ in {1..24}; do printf '%s\033[0m\r\n' "$line"; done >"$work/colours.ans"
  "$txq" --render "$work/colours.ans" "$work/colours.png" || fail "txq --render failed"
}

# The id of the first visible window of class $1 (the display is the test's
# own, so there is only the terminal's); waits up to 20 s for it.
window_of() {
  timeout 20 xdotool search --sync --onlyvisible --class "$1" 2>/dev/null | head -n 1 || true
}

# Takes a screenshot of window $1 and compares row $2 of it, as a terminal
# of 80 x 25 cells, with the rendering.
colours_match() {
  import -window "$1" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null || return 1
  python3 "$e2e/sample_cells.py" "$work/colours.png" "$work/shot.ppm" 80 25 "$2" >"$work/out/colours" 2>&1
}

# Gives txq a home directory of its own with the settings and intro screen
# from beside the binary.
own_home() {
  local file
  mkdir -p "$work/home"
  export TXQ="$work/home"
  for file in TxqIntro.bin TXQ.CFG; do
    if [ -f "$(dirname "$txq")/$file" ]; then cp "$(dirname "$txq")/$file" "$work/home/"; fi
  done
}

# Types keys into window $1 through the X server, as a user would.
keys_to() {
  local wid=$1
  shift
  xdotool mousemove --window "$wid" 20 20 2>/dev/null || true
  xdotool windowfocus "$wid" 2>/dev/null || true
  xdotool "$@"
}

# The probe's results once txq has ended: exit status 0, nothing left for
# the shell, the palette, the cursor style and the meta key's mode as they
# were before.
check_probe() {
  retry_for 150 test -e "$work/out/done" || fail "txq did not end (no probe result)"
  [ "$(cat "$work/out/status")" = 0 ] || fail "txq ended with $(cat "$work/out/status")"
  [ ! -s "$work/out/stray" ] || fail "the shell would get stray input: $(cat -v "$work/out/stray")"
  [ -s "$work/out/palette-before" ] || fail "the terminal did not answer the palette queries"
  [ "$(wc -l <"$work/out/palette-before")" = 16 ] || fail "not all 16 palette entries were answered"
  cmp -s "$work/out/palette-before" "$work/out/palette-after" || fail "the palette was not given back"
  [ "$(cat "$work/out/cursor-before")" = 2 ] || fail "the terminal did not take or tell the steady cursor style"
  [ "$(cat "$work/out/cursor-after")" = 2 ] || fail "the cursor style was not given back: $(cat "$work/out/cursor-after")"
  cmp -s "$work/out/meta-before" "$work/out/meta-after" || fail "the meta key's mode was not given back"
}
