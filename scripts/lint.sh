#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over the project's own sources, in parallel.
# Prints each finding once (a header's finding shows in every file that includes it) and
# exits 1 when there is any.
#   scripts/lint.sh [-p BUILD_DIR] [FOLDER_OR_FILE...]
# BUILD_DIR (default build) holds compile_commands.json; a source it does not compile
# (a fuzzer of a build without them) is left out. LINT_JOBS sets the parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
if [ "${1:-}" = "-p" ]; then
    build_dir=$2
    shift 2
fi
db="$build_dir/compile_commands.json"
[ -f "$db" ] || { echo "lint: no $db; configure first (cmake --preset default)" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "lint: clang-tidy is not installed" >&2; exit 2; }
jobs="${LINT_JOBS:-$(nproc 2>/dev/null || echo 2)}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The tracked sources (so no build folder), then those the build compiles.
git ls-files -- "${@:-.}" >"$tmp/listed"
{ grep -E '\.(cpp|cc)$' "$tmp/listed" || true; } | sed "s|^|$PWD/|" | sort -u >"$tmp/tracked"
python3 - "$db" >"$tmp/compiled" <<'PY'
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.normpath(os.path.join(entry["directory"], entry["file"])))
PY
sort -u "$tmp/compiled" -o "$tmp/compiled"
comm -12 "$tmp/tracked" "$tmp/compiled" >"$tmp/files"
count=$(wc -l <"$tmp/files")
[ "$count" -gt 0 ] || { echo "lint: no compiled source matches ${*:-.}" >&2; exit 2; }
echo "lint: clang-tidy over $count files, $jobs at a time" >&2

# Every file's output goes to its own log, so parallel runs never interleave lines.
# clang-tidy's own exit status is not used: the findings are read from its output.
mkdir "$tmp/logs"
# shellcheck disable=SC2016 # the inner shell expands its own arguments
tr '\n' '\0' <"$tmp/files" | xargs -0 -P "$jobs" -I{} sh -c \
    'clang-tidy -p "$1" --quiet "$2" >"$3/$(printf %s "$2" | md5sum | cut -c1-32).log" 2>&1 || true' \
    sh "$build_dir" {} "$tmp/logs"

cat "$tmp/logs"/*.log | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' |
    sed "s|^$PWD/||" | sort -u >"$tmp/findings" || true
status=0
if [ -s "$tmp/findings" ]; then
    cat "$tmp/findings"
    echo "lint: $(wc -l <"$tmp/findings") findings" >&2
    status=1
fi
# A file clang could not process is a failure too, not a clean result.
if grep -hE '^(Error while processing|error: unable to)' "$tmp/logs"/*.log >"$tmp/broken"; then
    echo "lint: clang-tidy could not process some files:" >&2
    sort -u "$tmp/broken" >&2
    status=1
fi
[ "$status" -ne 0 ] || echo "lint: no findings" >&2
exit "$status"
