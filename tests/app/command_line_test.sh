#!/usr/bin/env bash
# The program's --help and --version print and exit 0 with no display at all, and an
# argument it does not know prints the usage to stderr and exits 2. --export writes a case's
# conclusion without a display and refuses a bad case file or target, writing nothing.
# Usage: command_line_test.sh <program> <version>
set -uo pipefail
exe=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# No DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM: starting a window system would fail.
run() {
    env -i PATH="$PATH" HOME="$tmp" LANG=C.UTF-8 "$exe" "$@" >"$tmp/out" 2>"$tmp/err"
}

for opt in --help -h; do
    run "$opt"; status=$?
    [ "$status" -eq 0 ] || fail "$opt exited with $status: $(cat "$tmp/err")"
    grep -q '^Cách dùng: cong-thuong-tich' "$tmp/out" || fail "$opt printed no usage"
    grep -q -- '--version' "$tmp/out" || fail "$opt usage does not list --version"
    [ ! -s "$tmp/err" ] || fail "$opt wrote to stderr: $(cat "$tmp/err")"
done

for opt in --version -V; do
    run "$opt"; status=$?
    [ "$status" -eq 0 ] || fail "$opt exited with $status: $(cat "$tmp/err")"
    [ "$(cat "$tmp/out")" = "cong-thuong-tich $version" ] || fail "$opt printed: $(cat "$tmp/out")"
done

# A non-ASCII file name comes back in the message as it was typed.
for bad in --bogus -x extra-file "tệp ảnh.png"; do
    run "$bad"; status=$?
    [ "$status" -eq 2 ] || fail "$bad exited with $status"
    grep -qF "\"$bad\"" "$tmp/err" || fail "$bad: the message does not name the argument"
    grep -q '^Cách dùng: cong-thuong-tich' "$tmp/err" || fail "$bad: no usage on stderr"
    [ ! -s "$tmp/out" ] || fail "$bad wrote to stdout"
done

# --export writes the conclusion of a case file without a display and exits 0.
run --help; grep -q -- '--export VỤ_VIỆC.ctt' "$tmp/out" || fail "--help does not list --export"
v1="$here/export-v1.ctt"
run --export "$v1" "$tmp/kết luận.pdf"; status=$?
[ "$status" -eq 0 ] || fail "--export to PDF exited with $status: $(cat "$tmp/err")"
[ ! -s "$tmp/err" ] || fail "--export wrote to stderr: $(cat "$tmp/err")"
if command -v pdftotext >/dev/null; then
    text=$(pdftotext -enc UTF-8 "$tmp/kết luận.pdf" - | tr -s ' \n' ' ')
    for want in "KẾT LUẬN GIÁM ĐỊNH PHÁP Y VỀ THƯƠNG TÍCH" "Họ và tên: Nguyễn Văn Ất" \
                "Chương 7, mục VII.8.2" "số 88/QĐ-CSĐT" \
                "Làm tròn: 41% (bằng chữ: bốn mươi mốt phần trăm)" "Trần Thị Bình"; do
        grep -qF "$want" <<<"$text" || fail "the exported PDF lacks: $want"
    done
else
    head -c 5 "$tmp/kết luận.pdf" | grep -q '%PDF-' || fail "--export wrote no PDF"
fi
run --export "$v1" "$tmp/kl.odt"; status=$?
[ "$status" -eq 0 ] || fail "--export to ODT exited with $status: $(cat "$tmp/err")"
head -c 80 "$tmp/kl.odt" | grep -qa 'application/vnd.oasis.opendocument.text' ||
    fail "--export wrote no OpenDocument text"

# A refused case file or target: a Vietnamese reason on stderr, status 1, nothing written.
python3 - "$v1" "$tmp/hostile.ctt" <<'PY'
import json, sys
case = json.load(open(sys.argv[1], encoding="utf-8"))
case["fields"][4]["text"] = "9" * 5000
json.dump(case, open(sys.argv[2], "w", encoding="utf-8"))
PY
printf 'not a case' >"$tmp/plain.ctt"
for refused in "$tmp/hostile.ctt" "$tmp/plain.ctt" "$tmp/missing.ctt"; do
    run --export "$refused" "$tmp/refused.pdf"; status=$?
    [ "$status" -eq 1 ] || fail "--export of $refused exited with $status"
    grep -q '^cong-thuong-tich: không mở được tệp vụ việc' "$tmp/err" ||
        fail "--export of $refused gave no reason: $(cat "$tmp/err")"
    [ ! -e "$tmp/refused.pdf" ] || fail "--export of $refused wrote a document"
done
for target in "$tmp/no/such/dir/kl.pdf" "$tmp/kl.docx"; do
    run --export "$v1" "$target"; status=$?
    [ "$status" -eq 1 ] || fail "--export to $target exited with $status"
    grep -q '^cong-thuong-tich: .*"kl\.\(pdf\|docx\)"' "$tmp/err" ||
        fail "--export to $target gave no reason: $(cat "$tmp/err")"
    [ ! -e "$target" ] || fail "--export wrote $target"
done
[ -z "$(ls "$tmp" | grep -v -e '^kết luận.pdf$' -e '^kl.odt$' -e '^hostile.ctt$' -e '^plain.ctt$' -e '^out$' -e '^err$')" ] ||
    fail "--export left other files: $(ls "$tmp")"

# Without these options and without a display, Qt's own start-up failure still ends it
# (it aborts; no core file is wanted).
ulimit -c 0
run; status=$?
[ "$status" -ne 0 ] || fail "started without a display and exited 0"
echo "command line check passed"
