#!/bin/sh
# soak-crash-cli.sh SOAK VELLOMAR DIR: a soak whose worker really dies (the test build's
# crash switch, app/soak/CrashSwitch.h) fails and leaves a replay of the game it died in,
# made by a re-run of that game; `vellomar --replay` plays it to the frame of the crash, and
# with the switch still set it dies there itself. A fault the re-run does not meet again
# still fails the soak and leaves the game's replay, marked as not repeated.
soak=$1
game=$2
dir=$3
frame=300
replay="$dir/soak-level-14-board-0-seed-1.replay"
fail() {
    echo "soak-crash-cli: $*" >&2
    exit 1
}
rm -rf "$dir"
mkdir -p "$dir"

VELLOMAR_SOAK_CRASH="1 $frame" "$soak" --level 14 --moves 4 --jobs 1 --replays "$dir" \
    >"$dir/crash.log" 2>&1
status=$?
cat "$dir/crash.log"
[ "$status" -eq 1 ] || fail "the soak exited $status, expected 1 (its worker crashed)"
grep -q "^fault: level 14 board 0, seed 1: its worker died, and died again .*, at frame $frame (replay: $replay)$" \
    "$dir/crash.log" || fail "no fault line naming $replay"
grep -q "^crashed games: 1$" "$dir/crash.log" || fail "the crash is not counted"
grep -q "^failure crash$" "$replay" || fail "$replay is not failed as a crash"
grep -q "^end $frame$" "$replay" || fail "$replay does not end at frame $frame"
grep -q "^touch " "$replay" || fail "$replay has no touches of the game"

output=$("$game" --replay "$replay" 2>&1) || { printf '%s\n' "$output"; fail "the replay failed"; }
printf '%s\n' "$output" | grep -q "^replay: reached frame $frame, where the soak's worker crashed" ||
    { printf '%s\n' "$output"; fail "the replay does not reach the crash"; }
if output=$(VELLOMAR_SOAK_CRASH="1 $frame" "$game" --replay "$replay" 2>&1); then
    printf '%s\n' "$output"
    fail "the replay with the fault in place did not crash"
fi
printf '%s\n' "$output" | grep -q "crash switch: aborting before frame $frame" ||
    { printf '%s\n' "$output"; fail "the replay did not crash at frame $frame"; }

# Only the first play of the game meets the fault.
rm -f "$replay"
VELLOMAR_SOAK_CRASH="1 $frame $dir/crashed-once" "$soak" --level 14 --moves 4 --jobs 1 \
    --replays "$dir" >"$dir/once.log" 2>&1
status=$?
cat "$dir/once.log"
[ "$status" -eq 1 ] || fail "the soak exited $status, expected 1 (its worker crashed once)"
grep -q "^fault: level 14 board 0, seed 1: its worker died, but not when the game was played once more .*(replay: $replay)$" \
    "$dir/once.log" || fail "no fault line of a crash not repeated"
grep -q "^failure crash-unrepeated$" "$replay" || fail "$replay is not marked as not repeated"
output=$("$game" --replay "$replay" 2>&1) || { printf '%s\n' "$output"; fail "the replay failed"; }
printf '%s\n' "$output" | grep -q "^replay: reached the end of the game at frame" ||
    { printf '%s\n' "$output"; fail "the replay does not reach the game's end"; }
exit 0
