#!/usr/bin/env bash
# Pictures per second for `txq --render` and `txq --convert`, and for ansilove
# rendering the same pictures, measured in one run so that the ratio holds
# for this machine at this moment. Each program is started once per picture,
# as a script would, so the figures include starting the program; the rounds
# alternate between the programs and the best round of each counts, which
# keeps a busy moment on a shared machine from deciding the result.
# Usage: bench/cli_tools_vs_ansilove.sh PATH-TO-TXQ [PICTURES] [ROUNDS]
set -euo pipefail

txq=$(realpath "$1")
count=${2:-200}
rounds=${3:-3}
command -v ansilove >/dev/null || { echo "ansilove is not installed (scripts/install-deps.sh)"; exit 1; }

work=$(mktemp -d /tmp/txq-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
export TXQ="$work"  # the defaults, not a settings file of this machine

# The pictures: 25 to 100 full lines of 80 characters each, in runs of one
# colour as drawings have, with shades, blocks and line characters.
mkdir "$work/in" "$work/out"
LC_ALL=C awk -v count="$count" -v dir="$work/in" 'BEGIN {
  srand(20261216)
  split("176 177 178 219 220 223 221 222 196 179 218 191 192 217 32 32 32 46 58", art, " ")
  for (p = 1; p <= count; p++) {
    file = sprintf("%s/pic%04d.ans", dir, p)
    lines = 25 + int(rand() * 76)
    out = "\033[0m"
    for (y = 1; y <= lines; y++) {
      for (x = 1; x <= 80; x++) {
        if (x == 1 || rand() < 0.15)
          out = out sprintf("\033[0;%s3%d;4%dm", (rand() < 0.5 ? "1;" : ""), int(rand() * 8), int(rand() * 8))
        out = out sprintf("%c", rand() < 0.7 ? art[1 + int(rand() * 19)] : 33 + int(rand() * 90))
      }
    }
    printf "%s", out > file
    close(file)
  }
}'
pictures=("$work"/in/*.ans)
bytes=$(cat "${pictures[@]}" | wc -c)

# time_run COMMAND...: runs COMMAND once for each picture, with {} standing
# for the picture and {out} for an output name; sets wall_ms and cpu_ms (user
# and system time of the programs started).
time_run() {
  local report
  report=$( { TIMEFORMAT='%R %U %S'; time for f in "${pictures[@]}"; do
    local args=() a
    for a in "$@"; do
      a=${a//\{\}/$f}
      args+=("${a//\{out\}/$work/out/$(basename "$f")}")
    done
    "${args[@]}" >/dev/null 2>&1 || { echo "failed: ${args[*]}" >&2; exit 1; }
  done; } 2>&1 )
  read -r wall user sys <<<"$report"
  wall_ms=$(awk -v w="$wall" 'BEGIN { printf "%d", w * 1000 }')
  cpu_ms=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
}

declare -A wall cpu
names=(txq-render ansilove txq-convert)
run_one() {
  case $1 in
    txq-render) time_run "$txq" --render {} {out}.png ;;
    ansilove) time_run ansilove -q -o {out}.png {} ;;
    txq-convert) time_run "$txq" --convert {} {out}.avt ;;
  esac
  if [ -z "${wall[$1]:-}" ] || ((wall_ms < wall[$1])); then wall[$1]=$wall_ms; fi
  if [ -z "${cpu[$1]:-}" ] || ((cpu_ms < cpu[$1])); then cpu[$1]=$cpu_ms; fi
}

# One untimed pass of each brings the programs and pictures into memory.
for n in "${names[@]}"; do run_one "$n"; done
wall=() cpu=()
for ((r = 1; r <= rounds; r++)); do
  for n in "${names[@]}"; do run_one "$n"; done
done

n_pics=${#pictures[@]}
echo "$n_pics pictures, $((bytes / 1024)) KiB of ANSI, best of $rounds rounds"
printf '%-12s %14s %14s\n' "" "pictures/s" "CPU ms each"
for n in "${names[@]}"; do
  awk -v n="$n" -v w="${wall[$n]}" -v c="${cpu[$n]}" -v k="$n_pics" \
    'BEGIN { printf "%-12s %14.1f %14.2f\n", n, k / (w / 1000), c / k }'
done
awk -v aw="${wall[ansilove]}" -v tw="${wall[txq-render]}" -v ac="${cpu[ansilove]}" -v tc="${cpu[txq-render]}" \
  'BEGIN { printf "txq --render against ansilove: %.2f times the pictures per second, %.2f times less CPU\n", aw / tw, ac / tc }'

# A tall XBin: 80 x 500 cells, uncompressed, rendered ten times by each.
LC_ALL=C awk -v file="$work/tall.xb" 'BEGIN {
  srand(20261217)
  split("176 177 178 219 220 223 221 222 196 179 32 32 46", art, " ")
  printf "XBIN%c%c%c%c%c%c%c", 26, 80, 0, 244, 1, 16, 0 > file
  attr = 7
  for (i = 0; i < 80 * 500; i++) {
    if (rand() < 0.15) attr = int(rand() * 256)
    printf "%c%c", art[1 + int(rand() * 13)], attr > file
  }
}'
tall_cpu() {
  local report
  report=$( { TIMEFORMAT='%U %S'; time for i in 1 2 3 4 5 6 7 8 9 10; do "$@" >/dev/null 2>&1; done; } 2>&1 )
  awk -v r="$report" 'BEGIN { split(r, t, " "); printf "%.1f", (t[1] + t[2]) * 100 }'
}
echo "80 x 500 XBin, CPU ms each: txq --render $(tall_cpu "$txq" --render "$work/tall.xb" "$work/out/tall.png")," \
  "ansilove $(tall_cpu ansilove -q -o "$work/out/tall2.png" "$work/tall.xb")"

# A render slower than ansilove fails the run.
((wall[txq-render] < wall[ansilove]))
