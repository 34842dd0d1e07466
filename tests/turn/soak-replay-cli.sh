#!/bin/sh
# soak-replay-cli.sh SOAK VELLOMAR DIR: a soak whose time limit no swap can keep fails in
# its worker processes and leaves a replay of each failed game in DIR; `vellomar --replay`
# (no --headless: a soak game always plays back without a window) reaches the same failure.
soak=$1
game=$2
dir=$3
rm -rf "$dir"
"$soak" --level 14 --moves 4 --rest-limit 1 --jobs 2 --replays "$dir" >"$dir.log" 2>&1
status=$?
cat "$dir.log"
if [ "$status" -ne 1 ]; then
    echo "soak-replay-cli: the soak exited $status, expected 1 (its boards stuck)" >&2
    exit 1
fi
grep -q "^fault replays: [1-9]" "$dir.log" || { echo "soak-replay-cli: no replay written" >&2; exit 1; }
for replay in "$dir"/soak-level-14-board-0-seed-*.replay; do
    grep -q "(replay: $replay)" "$dir.log" || { echo "soak-replay-cli: $replay not named" >&2; exit 1; }
    output=$("$game" --replay "$replay" 2>&1) || { printf '%s\n' "$output"; exit 1; }
    printf '%s\n' "$output" | grep -q "^replay: the same failure: stuck" ||
        { printf '%s\n' "$output"; echo "soak-replay-cli: $replay: not the same failure" >&2; exit 1; }
done
