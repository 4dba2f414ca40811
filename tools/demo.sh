#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts kelbrin32 on the sample data in examples/ without touching the user's
# settings or files: the demo has its own program folder (a copy of the built
# program beside fresh copies of examples/host.dat and phone.dat), its own settings and data
# folders, and a fixed today in May 1996 so that it opens on a filled month.
#   tools/demo.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
demo=$(realpath -m "$build/demo")
examples="$PWD/examples"

mkdir -p "$demo/program" "$demo/config/kelbrin" "$demo/data"
cp -f "$build/src/app/kelbrin32" "$demo/program/kelbrin32"
# The manual beside the program, where ﾍﾙﾌﾟ → 目次 looks for it.
rm -rf "$demo/program/manual"
cp -r "$build/src/app/manual" "$demo/program/manual"
cp -f examples/host.dat "$demo/program/host.dat"
# The telephone rule set of the sample hosts, and the rule sets installed with
# the program in the user's rules folder beside host.dat.
cp -f examples/phone.dat "$demo/program/phone.dat"
mkdir -p "$demo/program/rules"
cp -f rules/*.rst "$demo/program/rules/"
history=${examples//\\/\\\\}
history=${history//\"/\\\"}
printf '[setting]\ntelfile="%s/history.txt"\nkakin=1\n' "$history" >"$demo/config/kelbrin/kelbrin.conf"

echo "Demo: $demo/program (host.dat), settings in $demo/config/kelbrin/kelbrin.conf"
export XDG_CONFIG_HOME="$demo/config"
export XDG_DATA_HOME="$demo/data"
export KELBRIN_TODAY=${KELBRIN_TODAY:-1996-05-20}
exec "$demo/program/kelbrin32" "$@"
