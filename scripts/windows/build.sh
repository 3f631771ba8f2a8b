#!/usr/bin/env bash
# The Windows build, made on this Debian machine: the cross toolchain's libraries (built
# once into a cache), the host generators (a native build), the cross build, its tests
# under Wine, then the installer and the portable zip. The last two lines printed are
# their paths.
# Environment: KORV_WERROR=ON (warnings are errors), KORV_WIN_SKIP_TESTS=1,
# KORV_WIN_CACHE (cache folder), JOBS.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
log() { printf '[windows] %s\n' "$*" >&2; }
t0=$(date +%s)

# 1. The libraries for Windows (installs the cross compilers, Wine and NSIS if missing).
prefix=$(bash scripts/windows/build-toolchain.sh | tail -n1)
[[ -f $prefix/lib/cmake/Qt6/Qt6Config.cmake ]] || { log "no toolchain prefix: $prefix"; exit 1; }
export KORV_WIN_PREFIX=$prefix
log "toolchain: $prefix ($(( $(date +%s) - t0 )) s)"

# 2. The generators, natively: the cross build embeds their outputs.
bash scripts/install-deps.sh >&2
native=build
[[ -f $native/CMakeCache.txt ]] || cmake --preset default >&2
cmake --build "$native" -j "$jobs" --target annex_data pack_chapters annex annex_resources_1 pdf pdf_resources_1 >&2

# 3. The cross build.
cross=build-windows
cmake --preset windows -DKORV_WERROR="${KORV_WERROR:-OFF}" >&2
cmake --build "$cross" -j "$jobs" >&2
log "cross build done ($(( $(date +%s) - t0 )) s)"

# 4. Its tests under Wine (offscreen platform), the long-use run included (about 2 minutes).
if [[ ${KORV_WIN_SKIP_TESTS:-0} != 1 ]]; then
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$cross" -j "$jobs" --output-on-failure \
    --timeout 600 >&2
  log "tests under Wine done ($(( $(date +%s) - t0 )) s)"
fi

# 5. The program's folder, then the installer and the zip of the same files.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$cross/CMakeCache.txt")
stage="$cross/stage/cong-thuong-tich-$version"
rm -rf "$cross/stage"
cmake --install "$cross" --prefix "$stage" --strip >&2
cp LICENSE "$stage/LICENSE.txt"
packages="$cross/packages"
mkdir -p "$packages"

files_nsh="$cross/stage/files.nsh"
{
  echo '!macro KORV_INSTALL_FILES'
  (cd "$stage" && find . -type d ! -name . | sed 's|^\./||' | LC_ALL=C sort) | while read -r d; do
    printf '  CreateDirectory "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
  (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r f; do
    w=${f//\//\\}
    printf '  File "/oname=%s" "%s"\n' "$w" "$root/$stage/$f"
  done
  echo '!macroend'
  echo '!macro KORV_REMOVE_FILES'
  (cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) | while read -r f; do
    printf '  Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  (cd "$stage" && find . -type d ! -name . | sed 's|^\./||' | LC_ALL=C sort -r) | while read -r d; do
    printf '  RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
  echo '!macroend'
} >"$files_nsh"
size_kb=$(du -sk "$stage" | cut -f1)
setup="$root/$packages/cong-thuong-tich-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$root/$stage" \
  -DFILES="$root/$files_nsh" -DLICENSE="$root/LICENSE" -DSIZE_KB="$size_kb" \
  -DOUTFILE="$setup" packaging/windows/installer.nsi >&2

zip="$root/$packages/cong-thuong-tich-$version-windows-x64.zip"
rm -f "$zip"
(cd "$cross/stage" && cmake -E tar cf "$zip" --format=zip "cong-thuong-tich-$version")
log "installer $(du -h "$setup" | cut -f1), zip $(du -h "$zip" | cut -f1), $(( $(date +%s) - t0 )) s in all"
printf '%s\n%s\n' "$setup" "$zip"
