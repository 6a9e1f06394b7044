#!/usr/bin/env bash
# scripts/run.sh called from another directory: the program starts in the
# caller's directory with the arguments as given, so a picture named there
# is found and a new one is saved there, not in the checkout. The script is
# run from a copy of the checkout's scripts with the installer and cmake
# stood in for, so nothing is installed or built; the "program" it starts
# reports where it runs and what it was given.
# Usage: run_script_test.sh [PATH-TO-TXQ] (not used)
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/txq-run-script-XXXXXX)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A checkout with the real run.sh and a do-nothing installer.
mkdir -p "$work/checkout/scripts" "$work/bin" "$work/user/pictures"
cp "$here/../../scripts/run.sh" "$work/checkout/scripts/run.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/checkout/scripts/install-deps.sh"

# cmake: "--build DIR --target NAME" makes DIR/NAME a program that prints
# its directory and arguments; configuring does nothing.
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
if [ "$1" = "--build" ]; then
  mkdir -p "$2"
  printf '#!/usr/bin/env bash\necho "%s in $PWD:" "$@"\n' "$4" >"$2/$4"
  chmod +x "$2/$4"
fi
exit 0
EOF
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH"

# check WANT CALLER-DIR ARGS...: runs run.sh (by a path relative to the
# caller's directory) and compares what the program said.
check() {
  local want=$1 dir=$2
  shift 2
  local got
  got=$(cd "$dir" && bash ../../checkout/scripts/run.sh "$@" 2>"$work/err.txt" </dev/null)
  [ "$got" = "$want" ] || fail "run.sh $* from $dir said \"$got\", not \"$want\" ($(cat "$work/err.txt"))"
}

user=$(cd "$work/user/pictures" && pwd)
check "txq in $user: picture.ans" "$work/user/pictures" picture.ans
check "txq in $user: ../up.ans --keys" "$work/user/pictures" ../up.ans --keys
check "txqcfg in $user: /IMPORT=MY.CFG" "$work/user/pictures" --config /IMPORT=MY.CFG
check "txq in $user: two words.ans" "$work/user/pictures" "two words.ans"

# Called by an absolute path from the checkout itself, it runs there.
got=$(cd "$work/checkout" && bash "$work/checkout/scripts/run.sh" a.ans 2>/dev/null </dev/null)
[ "$got" = "txq in $work/checkout: a.ans" ] || fail "from the checkout: \"$got\""

[ "$failures" = 0 ] || exit 1
echo "PASS"
