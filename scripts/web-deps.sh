#!/usr/bin/env bash
# web-deps.sh — everything the web build needs: Debian's emscripten, chromium (for the web
# tests) and the C libraries the app links, built for WebAssembly from Debian's own source
# packages. Emscripten's ports download from the internet, so they are not used.
#
# Sources come through a private sources list that holds the deb-src twins of the machine's
# Debian entries, with lists of its own under build/web/deps/apt: the machine's package lists
# stay as they are. Each library is built once into build/web/deps/prefix (a stamp per library
# names the source version and the flags, so a change rebuilds it).
# Usage: scripts/web-deps.sh [serve|test]   (test adds chromium)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/web/deps
prefix=$deps/prefix

case "${1:-serve}" in
  serve) set=run-web ;;
  test)  set=test-web ;;
  *) echo "web-deps.sh: unknown set '$1' (use serve or test)" >&2; exit 2 ;;
esac
scripts/deps.sh "$set"

export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
(( jobs > 6 )) && jobs=6

# ---- sources ----
apt_dir=$deps/apt
apt_opts=(-o "Dir::Etc::SourceParts=$apt_dir/parts" -o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")

write_sources() {
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  python3 - "$apt_dir/sources.list" <<'PY'
import glob, sys
# deb-src lines for every Debian archive the machine installs from (one-line and deb822 files).
lines = []
def add(uri, suite, comps, signed):
    if "debian" not in uri:
        return
    opt = f" [signed-by={signed}]" if signed else ""
    lines.append(f"deb-src{opt} {uri} {suite} {comps}")
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    for stanza in open(path).read().split("\n\n"):
        f = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            k, v = line.split(":", 1)
            f[k.strip()] = v.strip()
        if "deb" not in f.get("Types", "").split() or f.get("Enabled", "yes") == "no":
            continue
        for uri in f.get("URIs", "").split():
            for suite in f.get("Suites", "").split():
                add(uri, suite, f.get("Components", "main"), f.get("Signed-By", ""))
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        parts = line.split()
        if not parts or parts[0] != "deb":
            continue
        parts = parts[1:]
        signed = ""
        if parts and parts[0].startswith("["):
            opts = []
            while parts and not opts[-1:] == ["]"] and not (opts and opts[-1].endswith("]")):
                opts.append(parts.pop(0))
            for o in " ".join(opts).strip("[]").split():
                if o.startswith("signed-by="):
                    signed = o.split("=", 1)[1]
        if len(parts) >= 3:
            add(parts[0], parts[1], " ".join(parts[2:]), signed)
if not lines:
    sys.exit("web-deps: no Debian archive found in the machine's apt sources")
open(sys.argv[1], "w").write("\n".join(dict.fromkeys(lines)) + "\n")
PY
}

fetch_source() {   # fetch_source PACKAGE -> prints the unpacked folder
  local pkg=$1 dir
  dir=$(ls -d "$deps/src/$pkg"-[0-9]*/ 2>/dev/null | head -n1 || true)
  if [[ -z "$dir" ]]; then
    if [[ ! -s "$apt_dir/sources.list" || -z "$(ls -A "$apt_dir/lists" 2>/dev/null | grep -v partial)" ]]; then
      write_sources
      apt-get "${apt_opts[@]}" update -qq >&2
    fi
    mkdir -p "$deps/src"
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source --only-source -qq "$pkg" >&2)
    dir=$(ls -d "$deps/src/$pkg"-[0-9]*/ | head -n1)
  fi
  echo "${dir%/}"
}

# ---- builds ----
cflags="-O2 -pthread"
build_lib() {   # build_lib NAME SOURCE-DIR CMAKE-OPTIONS...
  local name=$1 src=$2; shift 2
  local stamp="$prefix/.built-$name" want
  want="$(basename "$src") $cflags $*"
  if [[ -f "$stamp" && "$(cat "$stamp")" == "$want" ]]; then return 0; fi
  echo "Building $name for the web ($(basename "$src"))"
  rm -rf "$deps/build-$name"
  # The results of the configure's checks for this source and this Emscripten, when known,
  # spare it hundreds of test compiles (minutes on a small machine); any other version checks.
  local checks=()
  local known="scripts/web-checks/$(basename "$src").cmake"
  if [[ -f "$known" ]] && emcc --version 2>/dev/null | head -n1 | grep -q ' 3\.1\.6\b'; then checks=(-C "$PWD/$known"); fi
  emcmake cmake "${checks[@]}" -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 \
    || { tail -n 30 "$deps/build-$name.log" >&2; echo "web-deps: configuring $name failed (log: build/web/deps/build-$name.log)" >&2; exit 1; }
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/build-$name.log" 2>&1 \
    && cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1 \
    || { tail -n 30 "$deps/build-$name.log" >&2; echo "web-deps: building $name failed (log: build/web/deps/build-$name.log)" >&2; exit 1; }
  echo "$want" >"$stamp"
}

mkdir -p "$prefix/include"
build_lib sdl2 "$(fetch_source libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON
build_lib freetype "$(fetch_source freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
build_lib sdl2-ttf "$(fetch_source libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The app draws SVG art and writes PNG screenshots; no other format is needed.
build_lib sdl2-image "$(fetch_source libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# nlohmann-json is headers only: the Debian package's copy serves.
if [[ ! -d "$prefix/include/nlohmann" ]]; then cp -r /usr/include/nlohmann "$prefix/include/"; fi
