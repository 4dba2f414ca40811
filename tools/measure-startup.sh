#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How long kelbrin32's main window takes to map against a bare Qt main window of
# the same size with a table (bench/bare_window.cpp), side by side in one run:
# a virtual screen (Xvfb) under openbox, the two programs started in turn RUNS
# times each (after one start of each that is not counted), each timed from its
# start to its window being mapped (xwininfo, polled every 5 ms). Prints both
# medians and their ratio.
#   tools/measure-startup.sh [build folder] [runs]
# kelbrin32 starts on the sample data as `make demo` does, in a program folder,
# settings and data folders of its own that are removed afterwards; the user's
# settings are never read. The main window is the one titled "Kelbrin32 Tally"
# that is no dialog (the start-up picture goes by the program's name, and a
# message box that came up first would stop the run).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
KELBRIN_EXTRA_PACKAGES="xvfb openbox x11-utils ${KELBRIN_EXTRA_PACKAGES:-}" \
    bash tools/install-deps.sh
cmake --build "$build" --target kelbrin32 bare_window >/dev/null

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# The demo's folders: the program beside host.dat, phone.dat and the rule sets,
# the sample history and a stored tariff system (kakin=1), so that no warning
# about an unchosen tariff system comes up.
mkdir -p "$work/program/rules" "$work/config/kelbrin" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/src/app/kelbrin32" "$work/program/kelbrin32"
cp examples/host.dat examples/phone.dat "$work/program/"
cp rules/*.rst "$work/program/rules/"
history=$PWD/examples
history=${history//\\/\\\\}
history=${history//\"/\\\"}
printf '[setting]\ntelfile="%s/history.txt"\nkakin=1\n' "$history" >"$work/config/kelbrin/kelbrin.conf"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" KELBRIN_TODAY=1996-05-20 QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

# A free display of its own, and openbox on it.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 display <&"$displayfd"
export DISPLAY=":$display"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# Milliseconds from the start of program to its window titled title being
# mapped; the program is then ended. xwininfo asks the server for one window's
# state in about 3 ms (xdotool search walks every window, 20 ms and more once
# the program's windows are up, too slow for a 5 ms poll). A message box of the
# same title first would be no main window: the run stops.
time_to_map() {
    local title=$1 program=$2
    local start now next found=""
    start=${EPOCHREALTIME/./}
    "$program" >/dev/null 2>&1 &
    local pid=$!
    next=$start
    while :; do
        if xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            found=${EPOCHREALTIME/./}
            break
        fi
        now=${EPOCHREALTIME/./}
        if [ $((now - start)) -gt 20000000 ]; then
            kill "$pid" 2>/dev/null || true
            echo "$title did not map within 20 s" >&2
            return 1
        fi
        next=$((next + 5000))
        [ "$next" -gt "$now" ] && sleep "$(printf '0.%06d' $((next - now)))"
    done
    if xprop -id "$(xwininfo -name "$title" | awk '/Window id:/ { print $4 }')" \
        _NET_WM_WINDOW_TYPE | grep -q DIALOG; then
        kill "$pid" 2>/dev/null || true
        echo "a message box came up before the window $title" >&2
        return 1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $(((found - start + 500) / 1000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

bare=$build/bench/bare_window
main=$work/program/kelbrin32
time_to_map "Kelbrin32 bare window" "$bare" >/dev/null
time_to_map "Kelbrin32 Tally" "$main" >/dev/null
bare_times=()
main_times=()
for _ in $(seq "$runs"); do
    time=$(time_to_map "Kelbrin32 bare window" "$bare")
    bare_times+=("$time")
    time=$(time_to_map "Kelbrin32 Tally" "$main")
    main_times+=("$time")
done
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
main_median=$(printf '%s\n' "${main_times[@]}" | median)
echo "bare window: ${bare_times[*]} ms, median $bare_median ms"
echo "main window: ${main_times[*]} ms, median $main_median ms"
awk -v m="$main_median" -v b="$bare_median" 'BEGIN { printf "ratio: %.2f\n", m / b }'
