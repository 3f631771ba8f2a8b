#!/usr/bin/env bash
# Saves a picture of every window into docs/, under a virtual X screen (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target take_screenshots
xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/take_screenshots docs
# The printed sheet, as its PDF looks (poppler-utils).
pdftoppm -png -r 90 -singlefile docs/printed-sheet.pdf docs/printed-sheet
rm -f docs/printed-sheet.pdf
