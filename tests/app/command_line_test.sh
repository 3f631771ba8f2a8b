#!/usr/bin/env bash
# The program's --help and --version print and exit 0 with no display at all, and an
# argument it does not know prints the usage to stderr and exits 2.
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

# Without these options and without a display, Qt's own start-up failure still ends it
# (it aborts; no core file is wanted).
ulimit -c 0
run; status=$?
[ "$status" -ne 0 ] || fail "started without a display and exited 0"
echo "command line check passed"
