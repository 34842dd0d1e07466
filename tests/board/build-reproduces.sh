#!/bin/sh
# build-reproduces.sh PROGRAM SOURCES SHIPPED WORK: builds the level sources of SOURCES
# into WORK and passes when both files come out byte for byte as shipped in SHIPPED, so
# the checked-in catalogue can never drift from its sources.
program=$1
sources=$2
shipped=$3
work=$4
rm -rf "$work"
"$program" build "$sources" "$work" || exit 1
status=0
for file in levels.json levelsType.json; do
    if ! cmp "$work/$file" "$shipped/$file"; then
        echo "build-reproduces: $file differs from the shipped one; run" >&2
        echo "  vellomar-levels build levels assets/level" >&2
        diff "$work/$file" "$shipped/$file" | head -20 >&2
        status=1
    fi
done
exit $status
