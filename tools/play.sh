#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
#   tools/play.sh            desktop window (on a machine without a display: says so)
#   tools/play.sh --web      builds the web edition and serves it (precompressed) on http://127.0.0.1:8080
#   tools/play.sh -- ARGS    passes ARGS to the game (e.g. -- --headless --host stdio)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${BRAWN_JOBS:-$(nproc)}

web=false
game_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --web) web=true ;;
    --) shift; game_args=("$@"); break ;;
    *) echo "unknown option: $1 (see the top of $0)" >&2; exit 2 ;;
  esac
  shift
done

"$root/tools/setup.sh"

if $web; then
  "$root/tools/web/build.sh"
  exec python3 "$root/tools/web/serve.py" --root "$root/build-web/site" --port 8080
fi

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAWN_TESTS=OFF -DBRAWN_BENCH=OFF
cmake --build "$root/build" -j"$jobs" --target brawncity

wants_window=true
for arg in "${game_args[@]}"; do [ "$arg" = "--headless" ] && wants_window=false; done
if $wants_window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here, so the desktop window cannot open."
  echo "Run 'tools/play.sh --web' to serve the web edition on http://127.0.0.1:8080 instead,"
  echo "or 'tools/play.sh -- --headless --host stdio' to drive the game over stdin/stdout."
  exit 1
fi
cd "$root/build/app"
exec ./brawncity "${game_args[@]}"
