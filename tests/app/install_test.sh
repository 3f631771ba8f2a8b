#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks, from another working directory,
# that the installed program finds its resources and shows its icon.
# Usage: install_test.sh <build dir>
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
elsewhere="$tmp/elsewhere"
mkdir -p "$elsewhere"

cmake --install "$build" --prefix "$prefix" >/dev/null
data="$prefix/share/cong-thuong-tich"
for f in bin/cong-thuong-tich share/cong-thuong-tich/bong.png share/cong-thuong-tich/icon.ico \
         share/cong-thuong-tich/logo.png share/cong-thuong-tich/annex.json \
         share/applications/cong-thuong-tich.desktop share/mime/packages/cong-thuong-tich.xml \
         share/icons/hicolor/256x256/apps/cong-thuong-tich.png \
         share/doc/cong-thuong-tich/copyright; do
    expect_file "$prefix/$f"
done
# The annex data, for other programs: the items of Bảng 1, from chapter 1 to chapter 12.
grep -q '"items":\[{' "$data/annex.json" && grep -q '"chapter":1,' "$data/annex.json" &&
    grep -q '"chapter":12,' "$data/annex.json" \
    || fail "annex.json is not the annex data"
[ -x "$prefix/bin/cong-thuong-tich" ] || fail "the installed program is not executable"
[ ! -e "$prefix/bin/install_probe" ] || fail "the test probe is part of the default install"
[ ! -e "$prefix/bin/bong.png" ] || fail "resources were installed beside the program, not in $data"

# The desktop entry is valid and names the icon that the hicolor theme holds.
desktop="$prefix/share/applications/cong-thuong-tich.desktop"
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop entry: $validation"
if grep -v 'hint:' <<<"$validation" | grep -q .; then fail "desktop entry: $validation"; fi
grep -qx 'Name=Cộng Thương Tích' "$desktop" || fail "desktop entry lacks the Vietnamese name"
grep -qx 'Icon=cong-thuong-tich' "$desktop" || fail "desktop entry does not name the icon"
grep -qx 'Exec=cong-thuong-tich %f' "$desktop" || fail "desktop entry does not start the program with the file"
grep -qx 'MimeType=application/x-cong-thuong-tich;' "$desktop" || fail "desktop entry lists no case file type"
kind=$(file "$prefix/share/icons/hicolor/256x256/apps/cong-thuong-tich.png")
case "$kind" in *"PNG image data, 256 x 256"*) ;; *) fail "hicolor icon is not a 256 x 256 PNG: $kind" ;; esac

# The case file type: valid shared-mime-info, recognised by its suffix and, under any name,
# by the format mark; it carries the program's icon.
mime_xml="$prefix/share/mime/packages/cong-thuong-tich.xml"
xmllint --noout "$mime_xml" || fail "the MIME type file is not well-formed XML"
update-mime-database "$prefix/share/mime" || fail "update-mime-database refused the MIME type"
fixture="$here/fixtures/vu-viec.ctt"
cp "$fixture" "$tmp/vu-viec.ctt"
cp "$fixture" "$tmp/khong-duoi"
printf '{"ghi": "không phải vụ việc"}\n' >"$tmp/khac"
content_type() {
    XDG_DATA_HOME="$tmp/no-home" XDG_DATA_DIRS="$prefix/share" \
        gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
for f in vu-viec.ctt khong-duoi; do
    type=$(content_type "$tmp/$f")
    [ "$type" = application/x-cong-thuong-tich ] || fail "$f is seen as '$type'"
done
type=$(content_type "$tmp/khac")
[ "$type" != application/x-cong-thuong-tich ] || fail "a JSON file without the mark is taken for a case"
icon=$(XDG_DATA_HOME="$tmp/no-home" XDG_DATA_DIRS="$prefix/share" \
    gio info -a standard::icon "$tmp/vu-viec.ctt")
grep -q 'cong-thuong-tich' <<<"$icon" || fail "the case file type has not the program's icon: $icon"

# The desktop entry's command with %f opens that case: its name is in the window title.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
program=${exec_line%% *}
argument=${exec_line#* }
title=$(window_title_of "$prefix/bin/$program" "$elsewhere" "${argument/\%f/$tmp/vu-viec.ctt}")
echo "opened through the desktop entry: $title"
case "$title" in "vu-viec.ctt — "*) ;; *) fail "the desktop entry's %f did not open the case: $title" ;; esac

# The probe lives in the same bin folder, so it resolves resources exactly as the program does.
cmake --install "$build" --prefix "$prefix" --component install_probe >/dev/null
probe=$(cd "$elsewhere" && QT_QPA_PLATFORM=offscreen "$prefix/bin/install_probe")
echo "$probe"
grep -qx "package=$data" <<<"$probe" || fail "the installed program does not see its data folder"
grep -qx "bong=$data/bong.png" <<<"$probe" || fail "bong.png is not found in the data folder"
grep -qx "icon=$data/icon.ico" <<<"$probe" || fail "icon.ico is not found in the data folder"
grep -qx "logo=$data/logo.png" <<<"$probe" || fail "logo.png is not found in the data folder"

# The real program starts from elsewhere, keeps running and shows a window with the icon.
state=$(window_icon_state "$prefix/bin/cong-thuong-tich" "$elsewhere")
echo "installed program: $state"
[ "$state" = icon ] || fail "installed program: expected a running window with an icon, got $state"

# The same executable without its data folder shows the default icon: the check above
# sees the shipped icon, not one the toolkit supplies.
mkdir -p "$tmp/bare/bin"
cp "$prefix/bin/cong-thuong-tich" "$tmp/bare/bin/"
state=$(window_icon_state "$tmp/bare/bin/cong-thuong-tich" "$elsewhere")
echo "program without data: $state"
[ "$state" = no-icon ] || fail "program without its data folder: expected no-icon, got $state"
echo "install test passed"
