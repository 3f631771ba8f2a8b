#!/usr/bin/env bash
# Saves a picture of every window into docs/, under a virtual X screen (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target take_screenshots
xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/take_screenshots docs
# The same windows at twice the scale, on a 1366 × 768 laptop screen, under a dark palette.
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 3840x2160x24" build/bin/take_screenshots docs 2x
xvfb-run -a -s "-screen 0 1366x768x24" build/bin/take_screenshots docs 1366x768
xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/take_screenshots docs dark
# The printed sheet, as its PDF looks (poppler-utils).
pdftoppm -png -r 90 -singlefile docs/printed-sheet.pdf docs/printed-sheet
rm -f docs/printed-sheet.pdf
