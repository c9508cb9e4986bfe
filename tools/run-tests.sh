#!/usr/bin/env bash
# Builds everything and runs every test: a normal build with one brief run of each benchmark,
# then an AddressSanitizer + UndefinedBehaviorSanitizer build of every test, a short run of each
# fuzz target (tools/fuzz.sh), then a ThreadSanitizer build of the tests whose worker threads
# share data. Every build treats compiler warnings as errors. Ends with each run's summary and
# fails when anything was left in the run's temporary folder.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The tests never read the terminal; CI may start us with no standard input at all.
exec </dev/null
jobs=$(nproc)
logs="$top/build/test-logs"

build() {  # folder, cmake options...
  local folder=$1
  shift
  cmake -S "$top" -B "$top/build/$folder" -G Ninja -DWARNINGS_AS_ERRORS=ON -DZARNOFLICKER_TESTS=ON "$@" >/dev/null &&
    cmake --build "$top/build/$folder" -j "$jobs"
}

bash "$top/tools/install-deps.sh" game tests || exit 1
mkdir -p "$logs"
# Whatever a test, fuzz target or benchmark writes goes under $TMPDIR and is removed when it
# ends: here a fresh folder of the run's own, which must be empty at the end.
export TMPDIR="$top/build/test-tmp"
rm -rf "$TMPDIR"
mkdir -p "$TMPDIR"

status=0
results=()
run() {  # name, folder, log name, ctest options...
  local name=$1 folder=$2 log="$logs/$3.log"
  shift 3
  echo "==== $name"
  (cd "$top/build/$folder" && ctest --output-on-failure --timeout 300 -j "$jobs" "$@") 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] || status=1
  results+=("$name: $(grep -E 'tests passed|No tests were found' "$log" | tail -1)")
  results+=("$(sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ')")
}

# The benchmarks come with the release build; each runs once, very briefly, to prove it still
# runs. Their figures come from a full run (README.md).
benchmarks() {
  local ran=0 failed=() bench name
  for bench in "$top"/build/release/bench/*_bench; do
    [ -x "$bench" ] || continue
    name=$(basename "$bench")
    if "$bench" --benchmark_min_time=0.01 >"$logs/$name.log" 2>&1; then
      ran=$((ran + 1))
    else
      tail -n 20 "$logs/$name.log"
      failed+=("$name")
    fi
  done
  if [ ${#failed[@]} -eq 0 ]; then
    results+=("Benchmarks: $ran programs ran")
  else
    status=1
    results+=("Benchmarks: FAILED ${failed[*]} (see $logs)")
  fi
}

echo "==== Release build"
if build release -DCMAKE_BUILD_TYPE=Release; then
  run "Release build, every test" release release
  echo "==== Benchmarks, one short run each"
  benchmarks
else
  status=1
  results+=("Release build: BUILD FAILED")
fi

echo "==== AddressSanitizer + UndefinedBehaviorSanitizer build"
if build asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=address; then
  ubsan=print_stacktrace=1:halt_on_error=1
  UBSAN_OPTIONS=$ubsan ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    run "ASan+UBSan build, every test but the window tests" asan asan -LE window
  # LeakSanitizer's scan at exit can crash while Mesa's renderer threads are ending, so the
  # window tests run without it; every other test checks for leaks.
  UBSAN_OPTIONS=$ubsan ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
    run "ASan+UBSan build, window tests" asan asan-window -L window
else
  status=1
  results+=("ASan+UBSan build: BUILD FAILED")
fi

echo "==== Fuzz targets, 20 seconds each"
bash "$top/tools/fuzz.sh" 20 4 2>&1 | tee "$logs/fuzz.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
while IFS= read -r line; do results+=("Fuzz target $line"); done < <(grep -E 'inputs/s|^build: FAILED' "$logs/fuzz.log")

echo "==== ThreadSanitizer build"
if cmake -S "$top" -B "$top/build/tsan" -G Ninja -DWARNINGS_AS_ERRORS=ON -DZARNOFLICKER_TESTS=ON \
    -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=thread >/dev/null &&
  cmake --build "$top/build/tsan" -j "$jobs" --target net_thread_tests graphics_thread_tests \
    audio_module_test audio_wave_output_test game_online_tests; then
  TSAN_OPTIONS=halt_on_error=1 run "ThreadSanitizer build, threaded tests" tsan tsan -L tsan
else
  status=1
  results+=("ThreadSanitizer build: BUILD FAILED")
fi

left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -printf '%f ')
if [ -n "$left" ]; then
  status=1
  results+=("Left behind in $TMPDIR: $left")
fi

echo
echo "==== Summary"
for line in "${results[@]}"; do
  [ -n "$line" ] && echo "$line"
done
if [ $status -eq 0 ]; then echo "ALL PASSED"; else echo "FAILURES (see above)"; fi
exit $status
