#!/usr/bin/env bash
# Installs the Debian 12 packages Brawn City builds, runs and tests with.
# Only what is missing is installed; works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  clang-14 libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  libglfw3-dev libgles-dev libegl-dev libopenal-dev
  libglm-dev nlohmann-json3-dev libstb-dev libtweeny-dev libtinygltf-dev libcurl4-openssl-dev
  fonts-wqy-microhei fonttools zopfli
  xvfb xauth
  emscripten node-acorn vorbis-tools
  chromium
  openjdk-17-jdk-headless
)
# The web edition's browser test is driven from node; use the machine's node when it has one.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
