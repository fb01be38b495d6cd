#!/usr/bin/env bash
# Replays the headless tools for fixed seeds and compares every output with the stored
# reference, so a reshaping of the code can show that the game plays exactly as before.
#   tools/compare_outputs.sh            build, run, diff against tools/reference_outputs/
#   tools/compare_outputs.sh --record   build, run, store the outputs as the new reference
set -euo pipefail
cd "$(dirname "$0")/.."
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-4}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

reference=tools/reference_outputs
record=0
[[ "${1:-}" == "--record" ]] && record=1

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quillon >/dev/null
quillon="$PWD/build/src/app/quillon"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Each case: a file name and the arguments; stdout and the exit code are kept. Stderr holds
# the progress bar, which is not part of the result, except for refused arguments, whose
# message is the result.
run_case() {
  local name="$1"; shift
  local rc=0 err=/dev/null
  [[ $name == *_bad ]] && err="$out/$name.err"
  # A storage folder of its own keeps the run from reading or writing the player's files.
  QUILLON_STORAGE_DIR="$out/storage" "$quillon" "$@" >"$out/$name.out" 2>"$err" || rc=$?
  echo "exit $rc" >>"$out/$name.out"
}

for players in 2 3 4 6; do
  for seed in 1 42 9001; do
    run_case "board_p${players}_s${seed}" board --players "$players" --seed "$seed"
    run_case "board_p${players}_s${seed}_json" board --players "$players" --seed "$seed" --json
  done
done

run_case eval_plain eval As Kd Th 9c 2s 7h 3d
run_case eval_plain_json eval As Kd Th 9c 2s 7h 3d --json
run_case eval_wild eval --wild 0 --wild 3 As Kd Th 9c 2s 7h 3d
run_case eval_wild_json eval --wild 0 --wild 3 As Kd Th 9c 2s 7h 3d --json
run_case eval_bad eval Zz

for seed in 3 77 12345; do
  run_case "duel_one_s${seed}" duel --attacker wild_bill --defender malone --seed "$seed"
  run_case "duel_one_s${seed}_json" duel --attacker wild_bill --defender malone --seed "$seed" --json
done
run_case duel_many duel --attacker nyx_9 --defender kael_vorne --fights 200 --seed 5
run_case duel_many_json duel --attacker nyx_9 --defender kael_vorne --fights 200 --seed 5 --json
run_case duel_hands duel --attacker alice --defender jin_rhee --attacker-hand wild,peek,sever \
  --defender-hand counterpunch,second_wind --tile fortress --seed 8
run_case duel_hands_json duel --attacker alice --defender jin_rhee --attacker-hand wild,peek,sever \
  --defender-hand counterpunch,second_wind --tile rocks --fights 50 --seed 8 --json
run_case duel_bad duel --attacker nobody --defender malone
run_case board_bad board --players 9
run_case simulate_bad simulate --matches 0

for seed in 1 2024; do
  run_case "simulate_s${seed}" simulate --matches 20 --seed "$seed"
  run_case "simulate_s${seed}_json" simulate --matches 20 --seed "$seed" --json
done
run_case simulate_six simulate --players 6 --matches 10 --seed 31 --json
run_case simulate_named simulate --characters gemini,moriarty,old_growth --matches 10 --seed 7
run_case simulate_log simulate --players 3 --matches 3 --seed 99 --log "$out/simulate_log.txt"
mv "$out/simulate_log.txt" "$out/simulate_log.matchlog"

rm -rf "$out/storage"
if [[ $record == 1 ]]; then
  rm -rf "$reference"
  mkdir -p "$reference"
  cp "$out"/* "$reference"/
  echo "recorded $(ls "$reference" | wc -l) outputs in $reference"
  exit 0
fi

if diff -r "$reference" "$out" >"$out.diff"; then
  echo "all $(ls "$reference" | wc -l) outputs identical to $reference"
  rm -f "$out.diff"
else
  cat "$out.diff" | head -100
  echo "outputs differ from $reference (full diff: $out.diff)" >&2
  exit 1
fi
