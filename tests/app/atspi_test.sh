#!/usr/bin/env bash
# Runs atspi_drive.py against the program under a virtual X screen, on a private session
# bus with its own runtime folder, so that no two runs share an accessibility bus.
# Usage: atspi_test.sh <program> [driver.py [seconds [driver arguments…]]]; the driver is
# atspi_drive.py and the limit 60 s unless given. Exit 77 (skipped) only when no bus can be
# started.
set -euo pipefail
program=$1
driver=${2:-atspi_drive.py}
limit=${3:-60}
shift $(($# < 3 ? $# : 3))
here=$(cd "$(dirname "$0")" && pwd)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/home/.config" XDG_CACHE_HOME="$scratch/home/.cache"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM

if ! command -v dbus-run-session >/dev/null ||
  ! dbus-run-session -- dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
  echo "atspi_test: no session bus with an accessibility bus can be started; skipped"
  exit 77
fi

# Not exec: the trap removes the scratch folder, with the program's recovery file in it.
status=0
# The bus inside the X session: the registry it starts synthesises keys on that display.
timeout "$limit" xvfb-run -a -s "-screen 0 1920x1080x24" \
  dbus-run-session -- /usr/bin/python3 "$here/$driver" "$program" "$@" ||
  status=$?
exit "$status"
