#!/usr/bin/env bash
# deps.sh — installs the Debian packages a Propbox build needs, only those that are missing.
# Usage: scripts/deps.sh run|test|bench|run-web|test-web. Asks dpkg first; calls apt only when something is missing.
set -euo pipefail

base=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
      libsdl2-mixer-dev nlohmann-json3-dev libfontconfig-dev fonts-dejavu-core
      libcurl4-openssl-dev)
case "${1:-run}" in
  run)   wanted=("${base[@]}") ;;
  test)  wanted=("${base[@]}" libgtest-dev libgmock-dev python3 gdb lld) ;;
  # The window rows run the app in a real window on a virtual X display.
  bench) wanted=("${base[@]}" libbenchmark-dev libtweeny-dev libpixman-1-dev xvfb xauth) ;;
  # The web build: the compiler, the tools that fetch and unpack Debian's sources of the
  # libraries, the fonts it ships and python3 for its server; the web tests add the browser.
  run-web)  wanted=(emscripten cmake ninja-build dpkg-dev xz-utils python3 fonts-dejavu-core nlohmann-json3-dev librsvg2-bin) ;;
  test-web) wanted=(emscripten cmake ninja-build dpkg-dev xz-utils python3 fonts-dejavu-core nlohmann-json3-dev librsvg2-bin chromium) ;;
  *) echo "deps.sh: unknown set '$1' (use run, test, bench, run-web or test-web)" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  apt=(apt-get)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  apt=(sudo apt-get)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  apt=(sudo apt-get)
else
  echo "Cannot install packages: not root and sudo is not available." >&2
  echo "Ask an administrator to run:  apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt[@]}" update -qq || echo "apt-get update failed; trying the install with the cached package lists" >&2
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
