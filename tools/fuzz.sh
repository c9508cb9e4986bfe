#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan, coverage in every module, and a far
# lower decode cap so that each input is quick) and runs each for the given number of seconds,
# a few at a time. Prints one line per target: inputs per second, corpus size and the outcome;
# exits non-zero when a target found something or did not build.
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

# Each line: target, its folder under tests/, its seed folder there.
all_targets=(
  "decoders_image_fuzz decoders fuzz/image_seeds"
  "decoders_ogg_fuzz decoders fuzz/ogg_seeds"
  "decoders_wav_fuzz decoders fuzz/wav_seeds"
  "net_url_fuzz net fuzz/url_seeds"
  "net_reply_fuzz net fuzz/reply_seeds"
  "game_state_fuzz game fuzz/state_seeds"
  "game_reply_fuzz game fuzz/reply_seeds"
)
targets=()
for line in "${all_targets[@]}"; do
  if [ $# -eq 0 ] || [[ " $* " == *" ${line%% *} "* ]]; then targets+=("$line"); fi
done
[ ${#targets[@]} -gt 0 ] || { echo "no such target: $*" >&2; exit 2; }

build="$top/build/fuzz"
findings="$top/build/fuzz-findings"
flags="-O2 -fsanitize-coverage=inline-8bit-counters,indirect-calls,pc-table -DZARNOFLICKER_MAX_DECODED_BYTES=1048576"
mkdir -p "$findings"
if ! cmake -S "$top" -B "$build" -G Ninja -DWARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address -DZARNOFLICKER_TESTS=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null ||
   ! cmake --build "$build" -j "$(nproc)" --target $(for line in "${targets[@]}"; do echo "${line%% *}"; done) \
      >"$findings/build.log" 2>&1; then
  tail -n 40 "$findings/build.log"
  echo "build: FAILED (see $findings/build.log)"
  exit 1
fi

fuzz() {  # target, folder, seeds
  local target=$1 folder=$2 seeds=$3
  local corpus="$top/build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  "$build/tests/$folder/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" "$corpus" "$top/tests/$folder/$seeds" \
    >"$findings/$target.log" 2>&1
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
for line in "${targets[@]}"; do
  [ ${#pids[@]} -lt "$parallel" ] || finish_one
  # shellcheck disable=SC2086
  fuzz $line &
  pids+=($!)
  names+=("${line%% *}")
done
while [ ${#pids[@]} -gt 0 ]; do finish_one; done
exit $status
