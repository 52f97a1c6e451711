#!/usr/bin/env bash
# The compiled help depends on its pages alone: two compilations at different times of day and in
# different time zones give the same bytes, stamped with the time of day of SOURCE_DATE_EPOCH; and
# the stamping refuses, untouched, a file that is not compiled help.
#
#   compiledHelpTest.sh BUILD_CHM SET_CHM_TIME PAGES
set -euo pipefail
build_chm="$1"
set_time="$2"
pages="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 2025-12-13 12:00:00 UTC: 43200000 milliseconds into the day, 0x02932e00.
export SOURCE_DATE_EPOCH=1765627200
TZ=UTC bash "$build_chm" "$work/first.chm" "$set_time"
sleep 1.1
TZ=Asia/Tokyo bash "$build_chm" "$work/second.chm" "$set_time"
cmp "$work/first.chm" "$work/second.chm"
header_stamp=$(od -An -tx1 -j16 -N4 "$work/first.chm" | tr -d ' \n')
[ "$header_stamp" = 02932e00 ] || { echo "header stamp $header_stamp, not 02932e00" >&2; exit 1; }

cp "$pages/index.html" "$work/page.html"
if "$set_time" "$work/page.html" 0 2> /dev/null; then
    echo "a page was taken for compiled help" >&2
    exit 1
fi
cmp "$pages/index.html" "$work/page.html"
echo "the same pages give the same compiled help"
