#!/usr/bin/env bash
# Builds the libraries the game links, for the browser, from Debian's own source packages:
#   scripts/web-libs.sh CACHE
# Sources come through `apt-get source` with a private source list kept in CACHE/apt, made
# from this machine's own apt sources (nothing system-wide is changed). Each library is
# built once into CACHE/prefix and reused while its recipe stays the same (CACHE/stamps:
# the recipe's own text is its stamp). Everything is compiled with
# threads, which the recogniser needs.
set -euo pipefail
cache="$1"
prefix="$cache/prefix"
jobs="${ZANDOR_JOBS:-8}"
mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/apt/parts" "$cache/src" "$cache/stamps" "$prefix"

# Emscripten's JavaScript optimiser needs Debian's acorn, which a node not from Debian does not see.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
export LDFLAGS="-pthread"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$CFLAGS" -DCMAKE_CXX_FLAGS="$CXXFLAGS")
# The libraries built before, named outright: the cross build's search would look for them
# beneath the prefix rather than in it.
found_libs=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2"
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2" -DSDL2_DIR="$prefix/lib/cmake/SDL2")

# The machine's own deb lines, as deb-src, in a list only this script reads.
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/apt/parts"
  -o Dir::State::Lists="$cache/apt/lists" -o Dir::Cache="$cache/apt" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)
refresh_sources() {
  rm -f "$cache/apt/parts"/*
  local n=0 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -e 's/^Types:.*/Types: deb-src/' "$f" > "$cache/apt/parts/$n.sources"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' "$f" > "$cache/apt/parts/$n.list"
  done
  apt-get "${apt_opts[@]}" update -qq
}
sources_ready=0

# Unpacks the source package $1 (Debian's patches applied) into CACHE/src/$1 and prints the
# version it got. A version the archive lists but no longer serves is skipped for an older one.
fetch() {
  local package="$1"
  if [ "$sources_ready" -eq 0 ]; then refresh_sources; sources_ready=1; fi
  local work="$cache/src/$package.fetch"
  rm -rf "$work" && mkdir -p "$work"
  local version
  for version in $(apt-cache "${apt_opts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if (cd "$work" && apt-get "${apt_opts[@]}" source -qq --download-only "$package=$version" > /dev/null 2>&1); then
      (cd "$work" && dpkg-source --no-check -x ./*.dsc tree > /dev/null)
      rm -rf "$cache/src/$package"
      mv "$work/tree" "$cache/src/$package"
      rm -rf "$work"
      echo "$version"
      return 0
    fi
    rm -rf "${work:?}"/*
  done
  echo "web-libs: no source package $package could be fetched" >&2
  return 1
}

# build PACKAGE FUNCTION: fetches and builds unless the stamp says this recipe built it.
build() {
  local package="$1" recipe_fn="$2" stamp="$cache/stamps/$1" recipe
  recipe="$( (declare -f "$recipe_fn"; echo "$CFLAGS") | sha256sum | cut -d' ' -f1)"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$recipe" ]; then return 0; fi
  local start=$SECONDS version
  version="$(fetch "$package")"
  echo "web-libs: $package $version" >&2
  local log="$cache/src/$package.log"
  # Run as a job, so that the recipe stops at its first failing step (a tested command
  # would run on past failures).
  (cd "$cache/src/$package" && "$recipe_fn") > "$log" 2>&1 &
  if ! wait $!; then
    tail -n 40 "$log" >&2
    echo "web-libs: $package failed; its log is $log" >&2
    return 1
  fi
  echo "$recipe" > "$stamp"
  echo "$version" > "$cache/stamps/$package.version"
  echo "web-libs: $package built in $((SECONDS - start)) s" >&2
}

zlib_recipe() {
  # Its own build files want Windows resources this source package leaves out; the library
  # is its C files.
  mkdir -p out
  cp zconf.h.in out/zconf.h
  local f
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc $CFLAGS -DHAVE_UNISTD_H -DHAVE_STDARG_H -Iout -c "$f.c" -o "out/$f.o"
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" out/*.o
  cp zlib.h out/zconf.h "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
Name: zlib
Description: zlib compression library
Version: 1.2.13
Libs: -L\${prefix}/lib -lz
Cflags: -I\${prefix}/include
EOF
}
libpng_recipe() {
  emcmake cmake -S . -B out "${cmake_common[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${found_libs[@]}"
  ninja -C out -j "$jobs" install
}
freetype_recipe() {
  emcmake cmake -S . -B out "${cmake_common[@]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON "${found_libs[@]}"
  ninja -C out -j "$jobs" install
}
sdl2_recipe() {
  emcmake cmake -S . -B out "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=ON -DSDL_PTHREADS=ON
  ninja -C out -j "$jobs" install
}
# A pkg-config file for a library whose cmake build installs none: NAME LIBRARY REQUIRES.
pc_file() {
  cat > "$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 for the browser
Version: 0
Requires: $3
Libs: -L\${prefix}/lib -l$2
Cflags: -I\${prefix}/include/SDL2
EOF
}
sdl2_image_recipe() {
  emcmake cmake -S . -B out "${cmake_common[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF "${found_libs[@]}"
  ninja -C out -j "$jobs" install
  pc_file SDL2_image SDL2_image "sdl2 libpng16 zlib"
}
sdl2_ttf_recipe() {
  emcmake cmake -S . -B out "${cmake_common[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF "${found_libs[@]}"
  ninja -C out -j "$jobs" install
  pc_file SDL2_ttf SDL2_ttf "sdl2 freetype2 zlib"
}
sqlite_recipe() {
  # The source tree makes its one-file form with tclsh; that file is what we compile.
  mkdir -p out && cd out
  ../configure --disable-tcl > /dev/null
  make -j "$jobs" sqlite3.c
  # No write-ahead log: its shared-memory index needs a real mmap, and the page's file
  # system is made durable by copying it to IndexedDB after each save anyway.
  emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  cat > "$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
Name: SQLite
Description: SQL database engine
Version: $(cat ../VERSION)
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
}
# The recogniser and its base library: autotools; no Python bindings, no tools. Debian's
# patches touch only tests and the Python macros, so the shipped configure and Makefile.in
# files stand: dated after the patches, make does not try to regenerate them.
keep_generated() {
  local now
  now="$(date '+%Y-%m-%d %H:%M:%S')"
  find . \( -name aclocal.m4 -o -name configure -o -name Makefile.in -o -name '*config.h.in' \) -exec touch -d "$now" {} +
}
sphinxbase_recipe() {
  keep_generated
  # Too old to know wasm32 as a host: told of a 32-bit little-endian one, which it is alike.
  emconfigure ./configure --prefix="$prefix" --host=i686-pc-linux-gnu --disable-shared --enable-static \
    --without-python --without-lapack
  emmake make -j "$jobs" -C include install
  emmake make -j "$jobs" -C src/libsphinxbase install
  make install-pkgconfigDATA
}
pocketsphinx_recipe() {
  keep_generated
  emconfigure ./configure --prefix="$prefix" --host=i686-pc-linux-gnu --disable-shared --enable-static \
    --without-python --with-sphinxbase="$prefix"
  emmake make -j "$jobs" -C include install
  emmake make -j "$jobs" -C src/libpocketsphinx install
  make install-pkgconfigDATA
}

mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$prefix/share/cmake"
# nlohmann-json is headers only: Debian's own, beside the libraries so the cross build finds them.
# Copied only when Debian's differ, and put in place whole: a cache that another build is
# reading from is not emptied under it, and unchanged headers do not rebuild the game.
keep_copy() {
  diff -rq "$1" "$2" > /dev/null 2>&1 && return
  rm -rf "$2.new" && cp -r "$1" "$2.new" && rm -rf "$2" && mv "$2.new" "$2"
}
keep_copy /usr/include/nlohmann "$prefix/include/nlohmann"
keep_copy /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
build zlib zlib_recipe
build libpng1.6 libpng_recipe
build freetype freetype_recipe
build libsdl2 sdl2_recipe
build libsdl2-image sdl2_image_recipe
build libsdl2-ttf sdl2_ttf_recipe
build sqlite3 sqlite_recipe
build sphinxbase sphinxbase_recipe
build pocketsphinx pocketsphinx_recipe
# The audio-device library is for programs that record by themselves; the game records
# through SDL, so it is neither built nor linked.
sed -i 's/ -lsphinxad//' "$prefix/lib/pkgconfig/pocketsphinx.pc" "$prefix/lib/pkgconfig/sphinxbase.pc"
