#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   scripts/dev.sh run    install what is missing, build, start the program
#   scripts/dev.sh test   install what is missing, build, run every test
# Extra environment: BUILD_PRESET (default "default").
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-run}"
preset="${BUILD_PRESET:-default}"
jobs="$(nproc 2>/dev/null || echo 2)"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"

case "$mode" in
  run)
    exec "$build_dir/bin/cong-thuong-tich"
    ;;
  test)
    QT_QPA_PLATFORM=offscreen ctest --preset "$preset" -j "$jobs"
    ;;
  *)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
