#!/usr/bin/env bash
# Compiles the help pages in chm/ into content/help/Help.chm.
#
# Needs chmcmd, Free Pascal's CHM compiler (Debian package fp-utils); only this script needs it,
# not the program's build. The compiler works on a scratch copy of the sources, so nothing it
# leaves behind lands in the tree, and the result is checked before it replaces the committed file.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
sources="$here/chm"
target="$here/../../content/help/Help.chm"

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
    echo "chmcmd complained; Help.chm not replaced" >&2
    exit 1
fi

compiled="$scratch/Help.chm"
if [ ! -s "$compiled" ] || [ "$(head -c 4 "$compiled")" != "ITSF" ]; then
    echo "chmcmd did not produce a compiled help file" >&2
    exit 1
fi

mkdir -p "$(dirname "$target")"
mv "$compiled" "$target"
echo "$(cd "$(dirname "$target")" && pwd)/Help.chm: $(stat -c %s "$target") bytes"
