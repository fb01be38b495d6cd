#!/usr/bin/env bash
# The roster's balance at every player count, in one command: 10,000 matches of four
# characters and 5,000 each of two, three, five and six, then a check against the goals
# the roster is tuned to. By default it plays the report seeds, which the roster was
# not tuned against; --tuning plays the seeds the tuning used instead.
#
#   tools/balance_report.sh [--tuning] [any simulate option, e.g. --override fabe.health=5]
#
# Each player count runs as its own process (five at once, one core each). Exits 1 when
# a goal is missed or a match faulted, 2 on bad arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

REPORT_SEEDS=1001..1008
TUNING_SEEDS=1..8
seeds=$REPORT_SEEDS
extra=()
for argument in "$@"; do
  if [ "$argument" = "--tuning" ]; then seeds=$TUNING_SEEDS; else extra+=("$argument"); fi
done

quillon=${QUILLON:-build/src/app/quillon}
if [ ! -x "$quillon" ]; then
  export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target quillon >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Eight seeds each: 1,250 matches per seed at four characters, 625 at the other counts.
declare -A per_seed=([2]=625 [3]=625 [4]=1250 [5]=625 [6]=625)
pids=()
for players in 2 3 4 5 6; do
  "$quillon" simulate --players "$players" --seeds "$seeds" --matches "${per_seed[$players]}" \
    ${extra[@]+"${extra[@]}"} >"$work/$players.txt" 2>"$work/$players.err" &
  pids+=($!)
done
status=0
for index in "${!pids[@]}"; do
  code=0
  wait "${pids[$index]}" || code=$?
  players=$((index + 2))
  if [ "$code" -eq 2 ]; then
    cat "$work/$players.err" >&2
    kill "${pids[@]}" 2>/dev/null || true
    exit 2
  fi
  if [ "$code" -ne 0 ]; then status=1; fi
done

for players in 4 2 3 5 6; do
  cat "$work/$players.txt"
  echo
done

# The goals: at four, every win rate in 18-32 % with its 95 % interval inside 15-35 %
# and 25-35 rounds a match; at the other counts every rate within 35 % of the fair share.
echo "Goals ($([ "$seeds" = "$TUNING_SEEDS" ] && echo "tuning" || echo "report") seeds $seeds):"
for players in 4 2 3 5 6; do
  awk -v players="$players" '
    /^character / { table = 1; next }
    table && NF == 0 { table = 0 }
    table {
      rate = $4 + 0; low = $5 + 0; high = $7 + 0; fair = 100 / players
      if (players == 4 && (rate < 18 || rate > 32 || low < 15 || high > 35)) {
        printf "  MISSED at 4: %s wins %s (%s - %s)\n", $1, $4, $5, $7; missed = 1
      }
      if (players != 4 && (rate < fair * 0.65 || rate > fair * 1.35)) {
        printf "  MISSED at %d: %s wins %s, %s from the fair %.1f%%\n", players, $1, $4, $8, fair; missed = 1
      }
    }
    /^Match length:/ {
      mean = $3 + 0
      if (players == 4 && (mean < 25 || mean > 35)) { printf "  MISSED at 4: %.1f rounds a match\n", mean; missed = 1 }
    }
    /^Faults: [0-9]/ { printf "  FAULTS at %d: %s\n", players, $2; missed = 1 }
    END {
      if (!missed) printf "  %d characters: met\n", players
      exit missed
    }' "$work/$players.txt" || status=1
done
exit "$status"
