#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (plus AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each of them.
#
#   tools/fuzz.sh [--seconds N] [--runs N] [--workers N] [TARGET...]
#
# --seconds N  run each target for at most N seconds (default 60 when --runs is not given)
# --runs N     run each target for at most N inputs in all, split over the workers
# --workers N  parallel fuzzing processes per target (default 1; keep it small on a shared machine)
# TARGET       fuzz_settings, fuzz_layout, ... (default: every target in tests/fuzz)
#
# The corpus grows in build-fuzz/corpus/TARGET, seeded from tests/fuzz/corpus/TARGET;
# a crash, leak, timeout or out-of-memory input is kept in build-fuzz/artifacts/TARGET/
# and makes the script fail.
# Replay one with the normal build: build/tests/fuzz/TARGET FILE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=""
runs=""
workers=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^brawn_fuzz_target(\([a-z_]*\) .*/\1/p' "$root/tests/fuzz/CMakeLists.txt")
fi

build="$root/build-fuzz"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DBRAWN_FUZZ=ON -DBRAWN_BENCH=OFF >/dev/null
cmake --build "$build" -j"${BRAWN_JOBS:-$workers}" --target "${targets[@]}"

export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  logs="$build/logs/$target"
  mkdir -p "$corpus" "$artifacts" "$logs"
  rm -f "$logs"/*.log
  cp -n "$root/tests/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  limit=()
  [ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit+=(-runs=$(( (runs + workers - 1) / workers )))
  [ ${#limit[@]} -eq 0 ] && limit=(-max_total_time=60)
  start=$(date +%s)
  status=0
  (cd "$logs" && "$build/tests/fuzz/$target" "$corpus" -artifact_prefix="$artifacts/" \
     -jobs="$workers" -workers="$workers" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
     "${limit[@]}" >"$logs/run.log" 2>&1) || status=$?
  elapsed=$(( $(date +%s) - start ))
  # With several workers each job has its own log (and run.log repeats them).
  job_logs=("$logs"/fuzz-*.log)
  [ -e "${job_logs[0]}" ] || job_logs=("$logs/run.log")
  total=$(cat "${job_logs[@]}" | sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' | awk '{s += $1} END {print s + 0}')
  # libFuzzer also keeps "slow-unit-*" inputs (over 10 s each, usually a loaded
  # machine); they are listed, not counted as failures.
  crashes=$(find "$artifacts" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$artifacts" -type f -name 'slow-unit-*' | wc -l)
  echo "$target: $total runs in ${elapsed}s with $workers worker(s), $crashes crash file(s), $slow slow input(s), exit $status"
  if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then failed+=("$target"); fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: problems in ${failed[*]} (inputs in $build/artifacts/, logs in $build/logs/)" >&2
  exit 1
fi
