#!/usr/bin/env bash
# Builds, once per recipe, the Windows (MinGW-w64, x86_64) libraries that the
# cross build links against: Qt 6 (qtbase), MuPDF and its third-party
# libraries, libzip, GoogleTest. Everything comes from Debian source packages.
#
# The cache lives outside any clone:
#   ${KORV_WIN_CACHE:-$HOME/.cache/cong-thuong-tich/mingw}/<key>/prefix
# where <key> hashes this script, the CMake toolchain file and the patches, so
# editing the recipe builds a fresh prefix and an unchanged one is reused.
# The last line printed is the prefix path.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
patchdir="$here/patches"
triple=x86_64-w64-mingw32
jobs=$(nproc)

log() { printf '[build-toolchain] %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

[[ -f $toolchain ]] || die "toolchain file not found: $toolchain"

# --- key: content of every recipe file, by name, not by where the clone is ---
recipe_files=("$here/build-toolchain.sh" "$toolchain")
if [[ -d $patchdir ]]; then
  while IFS= read -r f; do recipe_files+=("$f"); done \
    < <(find "$patchdir" -type f -name '*.patch' | LC_ALL=C sort)
fi
key=$(for f in "${recipe_files[@]}"; do
        printf '%s\n' "${f##*/}"; cat "$f"
      done | sha256sum | cut -c1-16)

cache_root=${KORV_WIN_CACHE:-$HOME/.cache/cong-thuong-tich/mingw}
keydir="$cache_root/$key"
prefix="$keydir/prefix"

# --- host packages ---
as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

host_pkgs=(
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 nsis
  dpkg-dev xz-utils patch make cmake ninja-build perl
  qt6-base-dev qt6-base-dev-tools   # host moc/rcc/uic serve the cross build
  googletest
)
missing=()
for p in "${host_pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  log "installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ -f $keydir/done ]]; then
  log "reusing cache $keydir"
  printf '%s\n' "$prefix"
  exit 0
fi

# --- deb-src entries mirroring the machine's own deb sources ---
ensure_deb_src() {
  local src_list=/etc/apt/sources.list.d/korv-deb-src.sources
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    return
  fi
  log "adding deb-src entries ($src_list)"
  local tmp; tmp=$(mktemp)
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f && $f != "$src_list" ]] || continue
    # Keep only Debian stanzas of Types: deb, retyped as deb-src.
    awk 'BEGIN{RS=""; ORS="\n\n"}
         /(^|\n)Types:[ \t]*deb([ \t]|\n|$)/ && /debian/ {
           sub(/Types:[ \t]*deb/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep debian \
      | sed -E 's/^deb[[:space:]]/deb-src /' >"$tmp.list" || true
    [[ -s $tmp.list ]] && as_root install -m644 "$tmp.list" /etc/apt/sources.list.d/korv-deb-src.list
    rm -f "$tmp.list"
  fi
  [[ -s $tmp ]] && as_root install -m644 "$tmp" "$src_list"
  rm -f "$tmp"
  as_root apt-get update -q
}
ensure_deb_src

# --- one build at a time per key; a leftover from a failed run starts over ---
mkdir -p "$keydir"
exec 9>"$keydir/lock"
flock 9
if [[ -f $keydir/done ]]; then
  log "reusing cache $keydir (built meanwhile)"
  printf '%s\n' "$prefix"
  exit 0
fi
rm -rf "$prefix" "$keydir/work"
work="$keydir/work"
src="$work/src"
logs="$work/logs"
mkdir -p "$src" "$logs" "$prefix"/{bin,lib,include}
start=$(date +%s)

# Configure-time checks may run target programs through wine: keep it quiet and
# keep it from offering to install Mono/Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$work/wine"

step() { # name command...: output goes to a log, shown in part on failure
  local name=$1; shift
  local t0; t0=$(date +%s)
  log "$name ..."
  # Not in an if/||: errexit must stay on inside the step.
  set +e
  ( set -e; "$@" ) >"$logs/$name.log" 2>&1
  local rc=$?
  set -e
  if ((rc)); then
    tail -n 25 "$logs/$name.log" >&2
    die "$name failed (exit $rc); full log: $logs/$name.log"
  fi
  log "$name done in $(( $(date +%s) - t0 ))s"
}

# Fetch and unpack a Debian source package; fall back to a pinned version
# when a file of the newest one is missing on the mirror.
fetch() { # package [fallback-version]
  local pkg=$1 alt=${2:-}
  local d
  ( cd "$src"
    apt-get source -q -o APT::Sandbox::User=root "$pkg" ||
      { [[ -n $alt ]] && apt-get source -q -o APT::Sandbox::User=root "$pkg=$alt"; } )
  d=$(find "$src" -mindepth 1 -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  [[ -n $d ]] || { echo "no source tree for $pkg"; return 1; }
  printf '%s %s\n' "$pkg" "$(dpkg-parsechangelog -l "$d/debian/changelog" -S Version)" \
    >>"$work/versions.txt"
}

cmake_lib() { # source-dir build-dir extra-args...
  local s=$1 b=$2; shift 2
  cmake -G Ninja -S "$s" -B "$b" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKORV_WIN_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$b" --parallel "$jobs"
  cmake --install "$b"
}

srcdir() { find "$src" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

build_sources() {
  fetch zlib 1:1.2.13.dfsg-1
  fetch libjpeg-turbo
  fetch freetype
  fetch harfbuzz
  fetch openjpeg2
  fetch jbig2dec 0.19-3
  fetch libzip
  fetch mupdf
  fetch qt6-base
}

# Compile plain C sources into a static library (trees with no usable build system).
c_static_lib() { # name source-dir "cflags" files...
  local name=$1 s=$2 cflags=$3; shift 3
  local b="$work/b-$name" f pid pids=()
  mkdir -p "$b"
  for f in "$@"; do
    # shellcheck disable=SC2086
    $triple-gcc-posix -O2 $cflags -I"$s" -c "$s/$f" -o "$b/${f%.c}.o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  rm -f "$prefix/lib/lib$name.a"
  $triple-ar rcs "$prefix/lib/lib$name.a" "$b"/*.o
}

build_zlib() {
  # Debian's tree drops win32/ (the MinGW makefile).
  local s; s=$(srcdir zlib)
  c_static_lib z "$s" "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
    adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  install -m644 "$s/zlib.h" "$s/zconf.h" "$prefix/include/"
}

build_libjpeg() {
  # No SIMD: it needs nasm and the program's PDFs carry few, small images.
  cmake_lib "$(srcdir libjpeg-turbo)" "$work/b-jpeg" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}

build_freetype() {
  cmake_lib "$(srcdir freetype)" "$work/b-freetype" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_harfbuzz() {
  cmake_lib "$(srcdir harfbuzz)" "$work/b-harfbuzz" \
    -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=ON -DHB_HAVE_UNISCRIBE=OFF \
    -DHB_HAVE_GDI=OFF -DHB_HAVE_DIRECTWRITE=OFF
}

build_openjpeg() {
  cmake_lib "$(srcdir openjpeg2)" "$work/b-openjpeg" \
    -DBUILD_STATIC_LIBS=ON -DBUILD_CODEC=OFF -DBUILD_TESTING=OFF -DBUILD_DOC=OFF
}

build_jbig2dec() {
  # Debian's tree has no generated configure. Without a config.h, _WIN32 means
  # MSVC to it: 'inline' becomes empty and MinGW's inline CRT helpers get
  # defined in every object (duplicate symbols at link time).
  local s; s=$(srcdir jbig2dec)
  local cfg="$work/b-jbig2dec-config"
  mkdir -p "$cfg"
  printf '#define HAVE_STDINT_H 1\n#define inline inline\n' >"$cfg/config.h"
  printf '#include <stdint.h>\n' >"$cfg/config_types.h"
  c_static_lib jbig2dec "$s" "-DHAVE_CONFIG_H -I$cfg" \
    jbig2.c jbig2_arith.c jbig2_arith_iaid.c jbig2_arith_int.c jbig2_generic.c \
    jbig2_halftone.c jbig2_huffman.c jbig2_hufftab.c jbig2_image.c jbig2_mmr.c \
    jbig2_page.c jbig2_refinement.c jbig2_segment.c jbig2_symbol_dict.c jbig2_text.c
  install -m644 "$s/jbig2.h" "$prefix/include/"
}

build_libzip() {
  cmake_lib "$(srcdir libzip)" "$work/b-libzip" \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  # 1.7.3's package config links ZLIB::ZLIB without looking for it.
  local cfg="$prefix/lib/cmake/libzip/libzip-config.cmake"
  sed -i '1i include(CMakeFindDependencyMacro)\nfind_dependency(ZLIB)' "$cfg"
}

build_googletest() {
  cmake_lib /usr/src/googletest "$work/b-googletest" \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# MuPDF: PDF only, no HTML/EPUB (gumbo), no JavaScript (mujs), no ICC (lcms2),
# no built-in fonts: the program opens only its own PDFs, which embed theirs.
mupdf_xcflags=(
  -DTOFU -DTOFU_CJK -DTOFU_BASE14
  -DFZ_ENABLE_HTML=0 -DFZ_ENABLE_EPUB=0 -DFZ_ENABLE_JS=0 -DFZ_ENABLE_ICC=0
  -DFZ_ENABLE_XPS=0 -DFZ_ENABLE_SVG=0 -DFZ_ENABLE_CBZ=0 -DFZ_ENABLE_IMG=0
  -DFZ_ENABLE_OCR_OUTPUT=0 -DFZ_ENABLE_DOCX_OUTPUT=0 -DFZ_ENABLE_ODT_OUTPUT=0
)
build_mupdf() {
  local s; s=$(srcdir mupdf)
  local p
  for p in "$patchdir"/mupdf-*.patch; do
    [[ -f $p ]] && patch -d "$s" -p1 --forward <"$p"
  done
  local inc="$prefix/include"
  local args=(
    OS=mingw64-cross build=release verbose=yes
    CC=$triple-gcc-posix CXX=$triple-g++-posix LD=$triple-gcc-posix
    AR=$triple-ar WINDRES=$triple-windres
    HAVE_X11=no HAVE_GLUT=no HAVE_CURL=no HAVE_OBJCOPY=no HAVE_LIBCRYPTO=no
    USE_TESSERACT=no HAVE_LEPTONICA=no HAVE_TESSERACT=no
    USE_SYSTEM_FREETYPE=yes SYS_FREETYPE_CFLAGS="-I$inc/freetype2" SYS_FREETYPE_LIBS=
    USE_SYSTEM_HARFBUZZ=yes SYS_HARFBUZZ_CFLAGS="-I$inc/harfbuzz" SYS_HARFBUZZ_LIBS=
    USE_SYSTEM_LIBJPEG=yes SYS_LIBJPEG_CFLAGS="-I$inc" SYS_LIBJPEG_LIBS=
    USE_SYSTEM_OPENJPEG=yes SYS_OPENJPEG_CFLAGS="-DOPJ_STATIC -I$(echo "$inc"/openjpeg-*)" SYS_OPENJPEG_LIBS=
    USE_SYSTEM_JBIG2DEC=yes SYS_JBIG2DEC_CFLAGS="-I$inc" SYS_JBIG2DEC_LIBS=
    USE_SYSTEM_ZLIB=yes SYS_ZLIB_CFLAGS="-I$inc" SYS_ZLIB_LIBS= ZLIB_CFLAGS="-I$inc"
    # Disabled above: nothing of theirs is compiled.
    USE_SYSTEM_GUMBO=yes SYS_GUMBO_CFLAGS= SYS_GUMBO_LIBS=
    USE_SYSTEM_MUJS=yes SYS_MUJS_CFLAGS= SYS_MUJS_LIBS=
    USE_SYSTEM_LCMS2=yes SYS_LCMS2_CFLAGS= SYS_LCMS2_LIBS=
    XCFLAGS="${mupdf_xcflags[*]}"
    prefix="$prefix"
  )
  make -C "$s" -j"$jobs" "${args[@]}" libs
  make -C "$s" "${args[@]}" install-libs
}

build_qt() {
  local s; s=$(srcdir qt6-base)
  # Debian's tree lacks src/3rdparty/wintab, hence no tablet events; the
  # 6.4 Windows platform plugin needs OpenGL, hence dynamic OpenGL.
  cmake -G Ninja -S "$s" -B "$work/b-qt" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKORV_WIN_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_testlib=ON \
    -DFEATURE_tabletevent=OFF -DFEATURE_opengl_dynamic=ON -DFEATURE_vulkan=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_gif=OFF -DFEATURE_pkg_config=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
  cmake --build "$work/b-qt" --parallel "$jobs"
  cmake --install "$work/b-qt"
}

write_pkgconfig() {
  # Everything here is static, so private link flags are the real ones:
  # consumers using plain pkg-config (no --static) must still get them.
  local pc="$prefix/lib/pkgconfig"
  mkdir -p "$pc"
  sed -i -e '/^Libs.private:/d' \
    -e "s|^Libs:.*|Libs: -L\${libdir} -lzip -ladvapi32 -lbcrypt -lz|" "$pc/libzip.pc"
  cat >"$pc/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $(sed -n 's/^zlib \([0-9]*:\)\{0,1\}\([0-9]*\.[0-9]*\.[0-9]*\).*/\2/p' "$work/versions.txt")
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
  # Link line for the static MuPDF, each library before those it uses.
  cat >"$pc/mupdf.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: mupdf
Description: MuPDF (PDF only, no built-in fonts) for MinGW-w64
Version: $(sed -n 's/^mupdf \([0-9.]*\).*/\1/p' "$work/versions.txt")
Cflags: -I\${includedir}
Libs: -L\${libdir} -lmupdf -lmupdf-third -lharfbuzz -lfreetype -ljbig2dec -lopenjp2 -ljpeg -lz
EOF
}

step sources    build_sources
step zlib       build_zlib
step libjpeg    build_libjpeg
step freetype   build_freetype
step harfbuzz   build_harfbuzz
step openjpeg   build_openjpeg
step jbig2dec   build_jbig2dec
step libzip     build_libzip
step googletest build_googletest
step mupdf      build_mupdf
step qtbase     build_qt
step pkgconfig  write_pkgconfig

mkdir -p "$prefix/share/korv"
cp "$work/versions.txt" "$prefix/share/korv/debian-source-versions.txt"
printf 'key %s\nbuilt %s in %ss\n' "$key" "$(date -u +%FT%TZ)" "$(( $(date +%s) - start ))" \
  >"$prefix/share/korv/build-info.txt"
touch "$keydir/done"
rm -rf "$work"
log "built in $(( $(date +%s) - start ))s"
printf '%s\n' "$prefix"
