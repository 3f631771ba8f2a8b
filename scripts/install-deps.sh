#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and taking screenshots need.
#   scripts/install-deps.sh        what building and running need
#   scripts/install-deps.sh test   and what only the tests use (LibreOffice, headless)
# Safe to run again: apt-get only installs what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git
  clang clang-format clang-tidy libclang-rt-dev
  # Qt 6 Widgets
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # lrelease, which compiles the Vietnamese catalogue of Qt's own texts
  qt6-l10n-tools
  # MuPDF, static, with the libraries it links against
  libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  libjpeg-dev libharfbuzz-dev libfreetype-dev zlib1g-dev
  # chapter archive
  libzip-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the reference the Lanczos benchmark is compared with
  python3 python3-pil
  # fonts with Vietnamese coverage (runtime fallback and the chapter typesetter)
  fonts-noto-core fonts-dejavu-core
  # the conclusion's typeface where Times New Roman is missing: Liberation Serif has its metrics
  fonts-liberation2
  # headless windows, screenshots and PDF checks
  xvfb xauth poppler-utils imagemagick
  # packaging checks
  dpkg-dev file
  desktop-file-utils x11-utils libxml2-utils
  appstream lintian man-db
  # the case file's MIME type, read back as a file manager reads it
  shared-mime-info libglib2.0-bin
  # the accessibility-bus test and real key events under Xvfb
  at-spi2-core dbus-daemon python3-pyatspi xdotool
)
if [[ ${1:-} == test ]]; then
  packages+=(
    # the conclusion's ODT laid out by a word processor (ctest -L office)
    libreoffice-writer-nogui
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
