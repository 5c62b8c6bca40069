#!/usr/bin/env bash
# Runs the browser tests against a built web edition (tools/web/build.sh):
# the platform demo's smoke and input tests, a smoke test of every other
# program found in the folder (every <name>.wasm, e.g. the game), the shops and
# native ad views (shops.mjs), and the game in its page on a phone-sized touch
# screen (page_host.mjs), and level 1 played with two fingers (level_touch.mjs).
#
#   tests/browser/run.sh [web dir]        (default: build-web/web at the repository root)
#
# Installs playwright-core from package-lock.json when node_modules is missing
# (npm; the browser is Debian's /usr/bin/chromium, never a downloaded one).
# Ends with "N passed, N failed" over all checks; exit status 0 when all pass.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
web="$(realpath "${1:-$repo/build-web/web}")"

if [[ ! -d "$here/node_modules/playwright-core" ]]; then
  (cd "$here" && npm ci --no-audit --no-fund) || { echo "run.sh: npm ci failed"; echo "0 passed, 1 failed"; exit 1; }
fi
if [[ ! -f "$web/index.html" ]]; then
  echo "run.sh: no web edition in $web (build it with tools/web/build.sh)"
  echo "0 passed, 1 failed"
  exit 1
fi

passed=0
failed=0
run() {
  local output
  output="$(cd "$here" && node "$@" 2>&1)"
  local status=$?
  echo "$output"
  local summary
  summary="$(grep -E '^[0-9]+ passed, [0-9]+ failed$' <<<"$output" | tail -1)"
  if [[ -n "$summary" ]]; then
    passed=$((passed + ${summary%% passed*}))
    local f="${summary#*passed, }"
    failed=$((failed + ${f%% failed}))
  fi
  if [[ $status -ne 0 && -z "$summary" ]]; then failed=$((failed + 1)); fi
}

if [[ -f "$web/platform_demo.wasm" ]]; then
  echo "== platform_demo: smoke"
  run smoke.mjs --root "$web" --app platform_demo \
    --arg --fetch-limit --arg 100000 \
    --arg --fetch --arg "{origin}/brawn.js" \
    --arg --fetch --arg "{origin}/platform_demo.wasm" \
    --arg --fetch --arg "ftp://127.0.0.1/brawn.js" \
    --expect 'platform_demo: content "platform demo content"' \
    --expect "platform_demo: fetch ok" \
    --expect "platform_demo: fetch failed (body larger than 100000 bytes)" \
    --expect 'platform_demo: fetch failed (scheme "ftp" refused' \
    --expect "platform_demo: launches=1" \
    --reload-expect "platform_demo: launches=2"
  echo "== platform_demo: input"
  run demo_input.mjs --root "$web"
fi
for wasm in "$web"/*.wasm; do
  [[ -e "$wasm" ]] || continue
  app="$(basename "$wasm" .wasm)"
  [[ "$app" == platform_demo ]] && continue
  echo "== $app: smoke"
  run smoke.mjs --root "$web" --app "$app"
done

if [[ -f "$web/brawncity.wasm" ]]; then
  echo "== brawncity: shops and native ad views"
  run shops.mjs --root "$web"
fi

# The shipped folder (tools/web/package.py) beside the build's, when there is one.
site="$(dirname "$web")/site"
if [[ -f "$site/brawncity.wasm" ]]; then
  echo "== brawncity: the shipped page (host, touch feed, progress, fonts)"
  run page_host.mjs --root "$site"
  echo "== brawncity: level 1 with two fingers (stick and punch)"
  run level_touch.mjs --root "$site"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 && $passed -gt 0 ]]
