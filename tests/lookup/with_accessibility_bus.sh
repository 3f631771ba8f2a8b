#!/usr/bin/env bash
# Runs a test program on a private session bus whose accessibility bus is started first,
# as a desktop with a screen reader has it, so that Qt's bridge turns on at once.
# Usage: with_accessibility_bus.sh <program> [args...]. Exit 77 (skipped) when no such bus
# can be started here.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

if ! command -v dbus-run-session >/dev/null; then
  echo "no dbus-run-session; skipped"
  exit 77
fi
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
  if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    echo "no accessibility bus; skipped"
    exit 77
  fi
  exec "$@"' bash "$@"
