#!/usr/bin/env bash
# The command-line tools under faults from outside: SIGTERM or SIGHUP while
# --convert has its temporary file beside the output removes that file and
# leaves the old output as it was (the write is held at its fsync by strace,
# so that the signal comes while the temporary file exists), and converting
# an endless input stays within 64 MB and says what it left out.
# Usage: convert_signal_test.sh PATH-TO-TXQ
set -uo pipefail

txq=$(realpath "$1")
work=$(mktemp -d /tmp/txq-convert-signal-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset TERM COLORTERM
export TXQ="$work"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

printf '\033[0;1;33;44mHello\033[0m there\r\n' >pic.ans

# An endless input: read only as far as the tallest page, with a message.
/usr/bin/time -f '%M' -o peak.txt "$txq" --convert /dev/zero zero.ans </dev/null >out.txt 2>err.txt
status=$?
[ "$status" = 0 ] || fail "--convert /dev/zero exited $status; stderr: $(cat err.txt)"
[ -s err.txt ] || fail "--convert /dev/zero said nothing about what it left out"
peak_kb=$(tail -n 1 peak.txt)
echo "peak memory of txq --convert /dev/zero zero.ans: ${peak_kb} kB"
[ "$peak_kb" -lt 65536 ] || fail "--convert /dev/zero took ${peak_kb} kB"

temp_of() { ls -A | grep -E '^\.out\.ans\.txq[0-9]+-[0-9]+\.tmp$' | head -n 1; }

if ! command -v strace >/dev/null || ! strace -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace cannot trace here; the signal cases were not run"
else
  for sig in TERM HUP; do
    printf 'the old output' >out.ans
    strace -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000 \
      "$txq" --convert pic.ans out.ans </dev/null >/dev/null 2>err.txt &
    tracer=$!
    temp=""
    for ((i = 0; i < 200; i++)); do
      temp=$(temp_of)
      [ -n "$temp" ] && break
      sleep 0.05
    done
    if [ -z "$temp" ]; then
      fail "SIG$sig: no temporary file appeared beside out.ans"
      wait "$tracer"
      continue
    fi
    pid=$(pgrep -P "$tracer" -x txq) || fail "SIG$sig: no txq under strace"
    kill "-$sig" "$pid"
    wait "$tracer" 2>/dev/null
    [ -z "$(temp_of)" ] || fail "SIG$sig left $(temp_of) beside the output"
    [ "$(cat out.ans)" = "the old output" ] || fail "SIG$sig: out.ans is no longer the old output"
    [ "$(ls -A | grep -c '^\.')" = 0 ] || fail "SIG$sig left $(ls -A | grep '^\.')"
  done
fi

if ((failures)); then
  echo "$failures failures"
  exit 1
fi
echo "PASS"
