#!/usr/bin/env bash
# Makes the recorded sounds of Debian's Tux Paint stamps (tuxpaint-stamps-default, GPL-2+)
# available to the media generator and prints their folder. Where the package is installed
# its folder is used; otherwise the package is downloaded with apt (about 160 MB) and only
# its sounds (not the spoken descriptions) are kept, in .cache/tuxpaint-stamps/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
installed=/usr/share/tuxpaint/stamps
if [ -d "$installed/animals" ]; then echo "$installed"; exit 0; fi

cache="$root/.cache"
dest="$cache/tuxpaint-stamps"
stamps="$dest/usr/share/tuxpaint/stamps"
if [ -f "$dest/complete" ]; then echo "$stamps"; exit 0; fi

mkdir -p "$cache"
work="$(mktemp -d "$cache/stamps.XXXXXX")"
trap 'rm -rf "$work"' EXIT
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# apt-get download needs the package lists, which a fresh machine may not have yet.
(cd "$work" && apt-get download -q tuxpaint-stamps-default >&2 2>/dev/null) ||
  { $sudo apt-get update -qq >&2 && (cd "$work" && apt-get download -q tuxpaint-stamps-default >&2); }
deb="$(ls "$work"/tuxpaint-stamps-default_*.deb)"
mkdir -p "$work/tree"
dpkg-deb --fsys-tarfile "$deb" |
  tar -x -C "$work/tree" --wildcards --exclude='*_desc*' \
    './usr/share/tuxpaint/stamps/*.ogg' './usr/share/doc/tuxpaint-stamps-default/copyright'
rm -f "$deb"
touch "$work/tree/complete"
rm -rf "$dest"
mv "$work/tree" "$dest"
echo "$stamps"
