#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and plays it in Debian's headless Chromium:
# the main room drawn, the social bar opening the chat topics by touch, a question answered
# "yes" through a fake microphone, the chat ended by a tapped "no", the saved needs and
# experience kept over a reload, and a reload with the network cut.
#   scripts/web-test.sh [--bench]   (--bench also prints the page's load time, download and frame)
# Chromium is driven through playwright-core from npm, kept in the web cache.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/web.sh"
cache="${ZANDOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zandor-web}"
driver="$cache/npm"
playwright_version=1.66.1
if [ ! -f "$driver/node_modules/playwright-core/package.json" ] ||
   ! grep -q "\"version\": \"$playwright_version\"" "$driver/node_modules/playwright-core/package.json"; then
  mkdir -p "$driver"
  npm install --silent --no-audit --no-fund --prefix "$driver" "playwright-core@$playwright_version" > /dev/null
fi
work="$root/build-web/test"
rm -rf "$work" && mkdir -p "$work"
# "Yes", then silence: Chromium's fake microphone plays the file over and over.
espeak-ng -v en-us -s 140 -w "$work/yes-voice.wav" "yes"
sox "$work/yes-voice.wav" -r 16000 -c 1 -b 16 "$work/yes.wav" pad 0.3 2.5
node "$root/tests/web/browser-test.js" "$driver" "$root/build-web/site" "$work/yes.wav" "$work" "$@"
