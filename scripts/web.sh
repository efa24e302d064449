#!/usr/bin/env bash
# Builds Zandor for the browser into build-web/site/ (index.html and its script, WebAssembly
# and data files, the service worker), or serves that folder:
#   scripts/web.sh            installs what is needed from Debian, builds the libraries once
#                             (scripts/web-libs.sh) and the game
#   scripts/web.sh --serve    the same, then serves the page on 127.0.0.1 and prints the address
#                             (ZANDOR_WEB_PORT picks the port, default 8030; 0 takes a free one)
# The libraries are kept in ZANDOR_WEB_CACHE (default ~/.cache/zandor-web) and reused. The
# content pack and the adapted speech model come from the desktop tree build/ (both are made
# by programs that run on this machine), with the voices at 16 kHz in 8-bit mu-law, which is
# all a child's speaker needs and keeps the download small.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
serve=0
case "${1:-}" in
  --serve) serve=1 ;;
  "") ;;
  *) echo "usage: $0 [--serve]" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh" "$root/scripts/packages.txt" "$root/scripts/web-packages.txt"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cache="${ZANDOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandor-web}"
out="$root/build-web"
jobs="${ZANDOR_JOBS:-8}"
mkdir -p "$out" "$cache"
start=$SECONDS

"$root/scripts/web-libs.sh" "$cache"
prefix="$cache/prefix"

# The desktop tree's content pack (configured only when there is no tree yet).
native="${ZANDOR_BUILD:-$root/build}"
if [ ! -f "$native/build.ninja" ]; then
  cmake -S "$root" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$out/native-configure.log" 2>&1 \
    || { cat "$out/native-configure.log"; exit 1; }
fi
# The recogniser hears with the acoustic model the desktop tree adapts to young voices and
# noisy rooms, where that tree makes one (ZANDOR_ADAPT_SPEECH_MODEL), and with Debian's otherwise.
native_targets=(zandor_content)
model=/usr/share/pocketsphinx/model/en-us
if ninja -C "$native" -t query zandor_speech_model > /dev/null 2>&1; then
  native_targets+=(zandor_speech_model)
  model="$native/speech-model"
fi
ninja -C "$native" -j "$jobs" "${native_targets[@]}" > "$out/content.log" 2>&1 || { tail -n 40 "$out/content.log"; exit 1; }

# The page's copy of the pack: what the game reads at run time, voices resampled and stored
# as 8-bit mu-law, half the download of 16-bit samples for a voice as clear on a tablet's
# speaker. A file is made again only when its source is newer, or the voices' form changed.
content="$out/content"
voice_form="16000 u-law 8"
mkdir -p "$content"
if [ "$(cat "$out/voice-form" 2>/dev/null)" != "$voice_form" ]; then
  rm -rf "$content/Audio/Voice"
  echo "$voice_form" > "$out/voice-form"
fi
(cd "$native/content" && find . -type f ! -path './scenarios/*' ! -name '*.stamps') | while read -r f; do
  src="$native/content/$f" dst="$content/$f"
  [ "$dst" -nt "$src" ] && continue
  mkdir -p "$(dirname "$dst")"
  case "$f" in
    ./Audio/Voice/*.wav) printf '%s\0%s\0' "$src" "$dst" ;;
    *) cp "$src" "$dst" ;;
  esac
done | xargs -0 -r -n 2 -P "$jobs" sh -c 'sox "$0" -r 16000 -e u-law -b 8 "$1"'
# Files the desktop pack no longer has leave the page's copy too.
(cd "$content" && find . -type f) | while read -r f; do
  [ -e "$native/content/$f" ] || rm -f "$content/$f"
done

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
emcmake cmake -S "$root" -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DZANDOR_WEB_CONTENT="$content" -DZANDOR_WEB_SITE="$out/site" -DZANDOR_WEB_MODEL="$model" \
  -Dnlohmann_json_DIR="$prefix/share/cmake/nlohmann_json" \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
  > "$out/configure.log" 2>&1 || { cat "$out/configure.log"; exit 1; }
ninja -C "$out/game" -j "$jobs" zandor > "$out/build.log" 2>&1 \
  || { grep -E -B2 -A12 'error|FAILED' "$out/build.log" | head -n 80; exit 1; }

# Compressed beside each file, for servers (ours) that send them as they are.
for f in "$out/site"/*; do
  case "$f" in *.gz) continue ;; esac
  [ "$f.gz" -nt "$f" ] || gzip -6 -k -f -n "$f"
done
echo "web: build-web/site built in $((SECONDS - start)) s ($(du -sh "$out/site" | cut -f1) on disk)" >&2

if [ "$serve" -eq 1 ]; then
  exec python3 "$root/scripts/web-serve.py" "$out/site" "${ZANDOR_WEB_PORT:-8030}"
fi
