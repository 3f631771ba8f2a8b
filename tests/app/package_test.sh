#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it against the install rules:
# the same files as `cmake --install`, its control fields, declared dependencies that cover
# every library the program links, the licence; then unpacks it into a scratch root and
# starts the program from there.
# Usage: package_test.sh <build dir> <source dir>
set -euo pipefail
build=$1
src=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    fail "cpack could not build the package"
fi
debs=("$tmp"/out/*.deb)
{ [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "cong-thuong-tich_${version}_${arch}.deb" ] || fail "unexpected name $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cong-thuong-tich ] || fail "Package field: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version field: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture field: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
depends=$(field Depends)
echo "Depends: $depends"

# The package names of Depends, alternatives included, without versions.
depends_names=$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/:.*//; s/^ *//; s/ *$//')
depends_on() {
    grep -qxF "$1" <<<"$depends_names"
}
depends_on fonts-noto-core || fail "no font with Vietnamese glyphs is declared"
grep -q "fonts-liberation2" <<<"$(field Recommends)" || fail "the conclusion's serif is not recommended"

# The files are exactly those the install rules put under /usr.
DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$tmp/stage" && find . -type f | sort) >"$tmp/installed.txt"
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $6 }' | sort >"$tmp/packaged.txt"
diff -u "$tmp/installed.txt" "$tmp/packaged.txt" || fail "package contents differ from the install rules"
for f in usr/bin/cong-thuong-tich usr/share/cong-thuong-tich/bong.png \
         usr/share/cong-thuong-tich/icon.ico usr/share/cong-thuong-tich/logo.png \
         usr/share/cong-thuong-tich/annex.json \
         usr/share/applications/cong-thuong-tich.desktop \
         usr/share/icons/hicolor/256x256/apps/cong-thuong-tich.png \
         usr/share/man/man1/cong-thuong-tich.1.gz usr/share/doc/cong-thuong-tich/changelog.gz \
         usr/share/doc/cong-thuong-tich/copyright; do
    grep -qx "./$f" "$tmp/packaged.txt" || fail "package lacks /$f"
done
# Listings go through files: grep -q leaving a pipe early would fail the pipeline (pipefail).
dpkg-deb -c "$deb" >"$tmp/listing.txt"
grep -E ' \./usr/bin/cong-thuong-tich$' "$tmp/listing.txt" | grep -q '^-rwxr-xr-x root/root' \
    || fail "the program is not an executable owned by root"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
exe="$root/usr/bin/cong-thuong-tich"

# Every library the program links is provided by a package it depends on.
owner_of() {
    local path=$1 alt
    case "$path" in
        /usr/*) alt=${path#/usr} ;;
        *) alt=/usr$path ;;
    esac
    for p in "$path" "$alt" "$(readlink -f "$path")"; do
        if out=$(dpkg -S "$p" 2>/dev/null); then
            echo "${out%%:*}"
            return 0
        fi
    done
    return 1
}
needed=$(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "cannot read the libraries the program links"
for lib in $needed; do
    # ldd names the dynamic loader by its path alone ("/lib64/ld-linux-x86-64.so.2 (0x…)").
    # awk reads to the end: leaving early would cut ldd off, and pipefail would end the script.
    path=$(ldd "$exe" | awk -v l="$lib" '
        found { next }
        $1 == l { print $3; found = 1; next }
        { n = split($1, part, "/"); if (n > 1 && part[n] == l) { print $1; found = 1 } }')
    [ -n "$path" ] || fail "$lib does not resolve on this system"
    pkg=$(owner_of "$path") || fail "no package owns $path"
    depends_on "$pkg" || fail "$lib comes from $pkg, which Depends does not name"
done

# apt can satisfy every dependency from the Debian archive (a simulation: nothing changes).
apt-get install -s --no-install-recommends "$deb" >"$tmp/apt.log" 2>&1 \
    || { cat "$tmp/apt.log" >&2; fail "apt cannot resolve the package's dependencies"; }

# The copyright file names the licence and carries its full text.
copyright="$root/usr/share/doc/cong-thuong-tich/copyright"
grep -qx 'License: AGPL-3.0-or-later' "$copyright" || fail "copyright file does not name AGPL-3.0-or-later"
awk 'f { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } /^License: AGPL-3.0-or-later$/ { n++; if (n == 2) f = 1 }' \
    "$copyright" >"$tmp/licence.txt"
diff -q "$src/LICENSE" "$tmp/licence.txt" >/dev/null || fail "copyright file does not carry the LICENSE text unchanged"

# Desktop integration: the icon theme's every size, one main menu category, the AppStream
# metainfo that software centres read.
for size in 16 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/cong-thuong-tich.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    case "$(file "$icon")" in *"PNG image data, $size x $size"*) ;; *) fail "icon $size: $(file "$icon")" ;; esac
done
main_categories=$(sed -n 's/^Categories=//p' "$root/usr/share/applications/cong-thuong-tich.desktop"     | tr ';' '\n' | grep -cxE 'AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility' || true)
[ "$main_categories" -eq 1 ] || fail "the desktop entry names $main_categories main categories"
metainfo="$root/usr/share/metainfo/io.github.cong_thuong_tich.CongThuongTich.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metainfo"
appstreamcli validate --no-net --strict "$metainfo" >"$tmp/appstream.log" 2>&1 \
    || { cat "$tmp/appstream.log" >&2; fail "the AppStream metainfo does not validate"; }
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo lists no release $version"

# The manual page reads without warnings; the changelog's newest entry is this version.
man_page="$root/usr/share/man/man1/cong-thuong-tich.1.gz"
[ -f "$man_page" ] || fail "no manual page"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "manual page: $man_warnings"
changelog="$root/usr/share/doc/cong-thuong-tich/changelog.gz"
[ -f "$changelog" ] || fail "no changelog"
[ "$(zcat "$changelog" | head -1 | sed -n 's/^cong-thuong-tich (\([^)]*\)).*/\1/p')" = "$version" ] \
    || fail "the changelog's newest entry is not $version: $(zcat "$changelog" | head -1)"

# Bound at start-up (-z now), and lintian finds no error or warning.
readelf -d "$exe" >"$tmp/dynamic.txt"
grep -q 'FLAGS.*BIND_NOW\|FLAGS_1.*NOW' "$tmp/dynamic.txt" || fail "the program is not linked with -z now"
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
cat "$tmp/lintian.log"
if grep -E '^[EW]: ' "$tmp/lintian.log"; then fail "lintian reports errors or warnings"; fi

# The unpacked program runs from its scratch root and finds its icon there.
mkdir -p "$tmp/elsewhere"
state=$(window_icon_state "$exe" "$tmp/elsewhere")
echo "packaged program: $state"
[ "$state" = icon ] || fail "packaged program: expected a running window with an icon, got $state"
echo "package check passed"
