#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz and runs each one
# for the given number of seconds (default 60), all at once. Each target starts from a
# copy of its committed seeds in fuzz/corpus/<target>/, so a run never adds to them.
#   bash scripts/fuzz.sh            one minute each (what CI runs)
#   bash scripts/fuzz.sh 1800       half an hour each
#   bash scripts/fuzz.sh 600 pdf_document chapter_archive   only these targets
# A finding (crash, sanitizer report, hang, leak, memory blow-up) makes the script exit
# non-zero; the input that caused it is left in build-fuzz/fuzz-work/<target>/ as
# crash-*, timeout-*, leak-* or oom-*, and can be replayed with
#   build-fuzz/bin/fuzz_<target> <that file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(typed_number backward_addition chapter_archive pdf_document search_query burn_picture
    app_icon case_file annex_markdown annex_json annex_image)
fi
build=build-fuzz
jobs="${FUZZ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORV_FUZZ=ON -DKORV_BUILD_TESTS=OFF -DKORV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Per-target options: a grid field holds 1024 characters (up to 3 bytes each in UTF-8); a
# PDF page may take a while to draw, and the largest chapter is about 96 KB (its Markdown
# source about 36 KB).
extra_options() {
  case "$1" in
    typed_number) echo "-max_len=4096" ;;
    pdf_document) echo "-max_len=131072 -timeout=30" ;;
    search_query) echo "-max_len=1024 -timeout=30" ;;
    burn_picture | app_icon) echo "-max_len=65536 -timeout=30" ;;
    chapter_archive) echo "-max_len=65536" ;;
    case_file) echo "-max_len=16384" ;;
    annex_markdown) echo "-max_len=40960" ;;
    annex_json | annex_image) echo "-max_len=16384" ;;
    *) echo "" ;;
  esac
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0}"

# MuPDF is built without frame pointers, so the fast unwinder stops at its allocator and
# a leak inside MuPDF could not be told from one in our use of it. The PDF target pays
# for full stacks (about eight times slower) so that fuzz/lsan.supp can name MuPDF's own.
asan_options() {
  case "$1" in
    pdf_document) echo "$ASAN_OPTIONS:fast_unwind_on_malloc=0" ;;
    *) echo "$ASAN_OPTIONS" ;;
  esac
}

pids=()
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  rm -rf "$work/corpus"
  mkdir -p "$work/corpus"
  cp fuzz/corpus/"$t"/* "$work/corpus/"
  # Seeds that the program ships already: the chapters, the icon and the logo.
  case "$t" in
    pdf_document) cp resources/chapters/pdf/*.pdf "$work/corpus/" ;;
    burn_picture) cp resources/runtime/logo.png "$work/corpus/" ;;
    app_icon) cp resources/runtime/icon.ico resources/runtime/logo.png "$work/corpus/" ;;
    annex_markdown) cp resources/chapters/source/chuong-*.md "$work/corpus/" ;;
  esac
  # shellcheck disable=SC2046
  ASAN_OPTIONS="$(asan_options "$t")" "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/" $(extra_options "$t") \
    "$work/corpus" >"$work/log.txt" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="$build/fuzz-work/$t/log.txt"
  if wait "${pids[$i]}"; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1)"
    echo "fuzz $t: ${seconds}s, ${runs:-?} runs, ${rate:-?} exec/s, ${cov:-cov: ?}, no finding"
  else
    echo "fuzz $t: FINDING (log: $log)"
    grep -E 'ERROR|finding|SUMMARY|Test unit written' "$log" | head -20 || tail -40 "$log"
    status=1
  fi
done
exit $status
