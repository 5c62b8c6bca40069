#!/usr/bin/env bash
# Installs what is missing, builds everything (desktop under AddressSanitizer +
# UndefinedBehaviorSanitizer, and the web edition), runs each fuzz target for a
# few seconds, then every test: ctest's summary is the last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${BRAWN_JOBS:-$(nproc)}

"$root/tools/setup.sh"

# -O1 -g1: half the compile time of -O2 -g under the sanitizers, with line numbers in their reports.
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAWN_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DBRAWN_WERROR=ON -DBRAWN_WEB_BUILD_DIR="$root/build-web" -DBRAWN_BOT_LEVELS=1
cmake --build "$root/build-test" -j"$jobs"

# The autopilot's ten levels run in an optimised game, as fast as the machine allows: under the
# sanitizers they cost 47 CPU-minutes, here about 2 (level 1 also runs in build-test). -O1 without
# debug information compiles in about half the time of -O3 and plays the same games.
cmake -S "$root" -B "$root/build-bot" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG"
cmake --build "$root/build-bot" --target brawncity -j"$jobs"

# The web edition (its browser test runs with the others below).
BRAWN_JOBS=$jobs "$root/tools/web/build.sh" "$root/build-web" -DBRAWN_WERROR=ON

# Every parser of outside input under libFuzzer for a few seconds each (longer runs: tools/fuzz.sh).
BRAWN_JOBS=$jobs "$root/tools/fuzz.sh" --seconds "${BRAWN_FUZZ_SECONDS:-4}"

# No sound card in CI; third-party libraries' own leaks are listed in tests/lsan.supp.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-bot" -R '^e2e_bot_wins_level' --output-on-failure -j"$jobs"
ctest --test-dir "$root/build-test" --output-on-failure -j"$jobs" --timeout 600
