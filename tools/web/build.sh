#!/usr/bin/env bash
# Builds the web edition with Debian's Emscripten into <build dir>/web/
# (<program>.js + .wasm + .data of every program, plus index.html and brawn.js),
# then the shipped game into <build dir>/site/: the page, the game's
# .js/.wasm/.data and nothing else, each with a precompressed .gz beside it.
# The game's content is first made small (tools/web/prepare_content.py:
# sounds as Ogg Vorbis, the font cut to the game's own characters) into
# <build dir>/web-content/.
#
#   tools/web/build.sh [build dir] [extra cmake arguments...]
#
# The build dir defaults to build-web/ at the repository root; extra arguments
# go to the configure step (e.g. -DBRAWN_MODULES="core;platform" -DBRAWN_GAME=OFF).
# BRAWN_WEB_TARGET=<target> builds one target instead of all; BRAWN_JOBS sets
# the parallel jobs (default 6); BRAWN_WEB_OPT=-Oz builds for size (see below).
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$repo/build-web}"
shift || true

# Emscripten's JS optimiser needs Debian's acorn, which the node on PATH does not see.
export NODE_PATH=/usr/share/nodejs

for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool not found (apt-get install emscripten node-acorn)" >&2; exit 1; }
done

/usr/bin/python3 "$repo/tools/web/prepare_content.py" "$build/web-content" "$build/web-font-chars.txt"
# BRAWN_WEB_OPT sets the optimisation (default -O3; the link's wasm-opt takes it
# too, as CMake passes these flags on). -Oz makes the wasm about a quarter smaller
# (540 KB instead of 731 KB gzipped) but its slower code delays the first frame by
# about 200 ms on the bench, so the shipped default stays -O3.
size_flags="${BRAWN_WEB_OPT:--O3} -DNDEBUG"
emcmake cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$size_flags" \
  -DCMAKE_C_FLAGS_RELEASE="$size_flags" -DBRAWN_WEB_CONTENT="$build/web-content" "$@"
if [[ -n "${BRAWN_WEB_TARGET:-}" ]]; then
  cmake --build "$build" -j"${BRAWN_JOBS:-6}" --target "$BRAWN_WEB_TARGET"
else
  cmake --build "$build" -j"${BRAWN_JOBS:-6}"
fi

echo "build.sh: web builds in $build/web:"
ls -l "$build/web"
if [[ -f "$build/web/brawncity.wasm" ]]; then
  /usr/bin/python3 "$repo/tools/web/package.py" "$build/web" "$build/site" "$build/web-font-chars.txt"
fi
