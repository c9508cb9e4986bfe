#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan, coverage in every module, and a far
# lower decode cap so that each input is quick) and runs each for the given number of seconds,
# a few at a time: every target that tests/ defines with fuzz_target, or those named. Prints one
# line per target: inputs per second, corpus size and the outcome; exits non-zero when a target
# found something or did not build.
#
#   tools/fuzz.sh SECONDS [PARALLEL [TARGET...]]
#
# The corpus of each target grows in build/fuzz-corpus/TARGET from run to run; the log and any
# input that broke a target land in build/fuzz-findings/.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:?usage: tools/fuzz.sh SECONDS [PARALLEL [TARGET...]]}
parallel=${2:-3}
shift $(($# < 2 ? $# : 2))

build="$top/build/fuzz"
findings="$top/build/fuzz-findings"
flags="-O2 -fsanitize-coverage=inline-8bit-counters,indirect-calls,pc-table -DZARNOFLICKER_MAX_DECODED_BYTES=1048576"
mkdir -p "$findings"
build_failed() {
  tail -n 40 "$findings/build.log"
  echo "build: FAILED (see $findings/build.log)"
  exit 1
}
cmake -S "$top" -B "$build" -G Ninja -DWARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address -DZARNOFLICKER_TESTS=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >"$findings/build.log" 2>&1 || build_failed

# The targets as CMake lists them (fuzz_target in tests/CMakeLists.txt): name, program, seeds.
targets=() programs=() seeds=()
while IFS=$'\t' read -r target program seed_folder; do
  if [ $# -eq 0 ] || [[ " $* " == *" $target "* ]]; then
    targets+=("$target")
    programs+=("$program")
    seeds+=("$seed_folder")
  fi
done <"$build/fuzz_targets.txt"
[ ${#targets[@]} -gt 0 ] || { echo "no such target: $*" >&2; exit 2; }
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}" >>"$findings/build.log" 2>&1 || build_failed

fuzz() {  # target, program, seed folder
  local target=$1 program=$2 seed_folder=$3
  local corpus="$top/build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$corpus" "$seed_folder" >"$findings/$target.log" 2>&1
}

report() {  # target, exit status
  local target=$1 rc=$2 log="$findings/$1.log" rate files
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  files=$(find "$top/build/fuzz-corpus/$target" -type f | wc -l)
  if [ "$rc" -eq 0 ]; then
    echo "$target: ${rate:-?} inputs/s, corpus $files, nothing found in ${seconds} s"
  else
    echo "$target: ${rate:-?} inputs/s, FOUND A FAULT (see $log)"
  fi
}

status=0
pids=()
names=()
finish_one() {  # waits for the oldest run still going
  local rc=0
  wait "${pids[0]}" || rc=$?
  report "${names[0]}" "$rc"
  [ "$rc" -eq 0 ] || status=1
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}
for i in "${!targets[@]}"; do
  [ ${#pids[@]} -lt "$parallel" ] || finish_one
  fuzz "${targets[i]}" "${programs[i]}" "${seeds[i]}" &
  pids+=($!)
  names+=("${targets[i]}")
done
while [ ${#pids[@]} -gt 0 ]; do finish_one; done
exit $status
