#!/usr/bin/env bash
# Compiles the help pages in chm/ into the compiled help file OUTPUT; the build runs it.
#
#   buildChm.sh OUTPUT SET_CHM_TIME
#
# Needs chmcmd, Free Pascal's CHM compiler (Debian package fp-utils). The compiler works on a
# scratch copy of the pages, so nothing it leaves behind lands in the tree. It stamps the time of
# day into the file; SET_CHM_TIME (setChmTime.cpp, built with the program) replaces both stamps
# with the time of SOURCE_DATE_EPOCH (0 when unset), so the same pages give the same file.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 OUTPUT SET_CHM_TIME" >&2
    exit 2
fi
target="$1"
set_time="$2"
sources="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/chm"

if ! command -v chmcmd >/dev/null 2>&1; then
    echo "chmcmd not found; install it with: apt-get install fp-utils" >&2
    exit 1
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp "$sources"/* "$scratch"/

# chmcmd reports a missing page or a broken link as a warning and still writes the file;
# a help file with holes in it is not one we want to ship, so any warning fails the build.
(cd "$scratch" && chmcmd --html-scan Zavozi.hhp) >"$scratch/compile.log" 2>&1 || {
    cat "$scratch/compile.log" >&2
    exit 1
}
if grep -Eiq 'warning|error|not found' "$scratch/compile.log"; then
    cat "$scratch/compile.log" >&2
    echo "chmcmd complained; no compiled help written" >&2
    exit 1
fi

compiled="$scratch/Help.chm"
if [ ! -s "$compiled" ] || [ "$(head -c 4 "$compiled")" != "ITSF" ]; then
    echo "chmcmd did not produce a compiled help file" >&2
    exit 1
fi
"$set_time" "$compiled" "${SOURCE_DATE_EPOCH:-0}"

mkdir -p "$(dirname "$target")"
mv "$compiled" "$target"
