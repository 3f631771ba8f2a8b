#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   scripts/dev.sh run    install what is missing, build, start the program
#   scripts/dev.sh test   install what is missing, build, run every test
#   scripts/dev.sh windows  the Windows installer and portable zip, built here and tested
#                           under Wine (scripts/windows/build.sh); prints their paths last
# Extra environment: BUILD_PRESET (default "default").
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-run}"
if [[ $mode == windows ]]; then
  exec bash scripts/windows/build.sh
fi
preset="${BUILD_PRESET:-default}"
jobs="$(nproc 2>/dev/null || echo 2)"
case "$preset" in
  default) build_dir=build ;;
  *) build_dir="build-$preset" ;;
esac

if [[ $mode == test ]]; then
  bash scripts/install-deps.sh test
else
  bash scripts/install-deps.sh
fi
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
    echo "usage: scripts/dev.sh run|test|windows" >&2
    exit 2
    ;;
esac
