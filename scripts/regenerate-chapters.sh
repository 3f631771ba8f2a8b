#!/usr/bin/env bash
# Typesets resources/chapters/source/*.md into resources/chapters/pdf/*.pdf (commit the
# result). Needs fonts-noto-core. Extra environment: BUILD_DIR (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${BUILD_DIR:-build}"
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build_dir" --target regenerate_chapters
