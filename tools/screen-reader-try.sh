#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader reads in kelbrin32: starts the demo (tools/demo.sh) on a
# virtual screen (Xvfb) under openbox, in a D-Bus session with the AT-SPI bus,
# and prints what tools/atspi-read.py reads there. Needs xvfb, xauth, openbox,
# at-spi2-core and python3-pyatspi (make screen-reader installs them).
#   tools/screen-reader-try.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
display=:${KELBRIN_DISPLAY:-97}

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
export DISPLAY=$display

dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    openbox &
    sleep 1
    # Qt talks to the AT-SPI bus only when a reader is running, or when told to.
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 bash tools/demo.sh "$1" >/dev/null 2>&1 &
    program=$!
    status=0
    /usr/bin/python3 tools/atspi-read.py || status=$?
    kill $program 2>/dev/null || true
    exit $status
' screen-reader-try "$build"
