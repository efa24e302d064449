#!/usr/bin/env bash
# Sets everything up, builds, and starts Zandor: in a window where there is a display and
# the window backend, otherwise the headless demo, whose trace goes to standard output.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd "$root/build"
exec ./zandor "$@"
