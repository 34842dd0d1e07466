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
# has FILE PATTERN WHAT: FILE has a line matching PATTERN, or the test fails saying WHAT.
has() {
    grep -q "$2" "$1" || fail "$3"
}
# run_soak LOG SWITCH: the soak on one board with the crash switch set to SWITCH, which must
# fail it (exit 1).
run_soak() {
    VELLOMAR_SOAK_CRASH="$2" "$soak" --level 14 --moves 4 --jobs 1 --replays "$dir" >"$1" 2>&1
    status=$?
    cat "$1"
    [ "$status" -eq 1 ] || fail "the soak exited $status, expected 1 (its worker crashed)"
    has "$1" "^crashed games: 1$" "the crash is not counted"
}
# replays PATTERN: `vellomar --replay` of the replay succeeds and prints PATTERN.
replays() {
    output=$("$game" --replay "$replay" 2>&1) || { printf '%s\n' "$output"; fail "the replay failed"; }
    printf '%s\n' "$output" | grep -q "$1" ||
        { printf '%s\n' "$output"; fail "the replay does not print $1"; }
}
rm -rf "$dir"
mkdir -p "$dir"

run_soak "$dir/crash.log" "1 $frame"
has "$dir/crash.log" \
    "^fault: level 14 board 0, seed 1: its worker died (killed by signal .*), and died again (killed by signal .*) when the game was played once more, at frame $frame (replay: $replay)$" \
    "no fault line naming $replay"
has "$replay" "^failure crash$" "$replay is not failed as a crash"
has "$replay" "^end $frame$" "$replay does not end at frame $frame"
has "$replay" "^touch " "$replay has no touches of the game"
replays "^replay: reached frame $frame, where the soak's worker crashed"
if output=$(VELLOMAR_SOAK_CRASH="1 $frame" "$game" --replay "$replay" 2>&1); then
    printf '%s\n' "$output"
    fail "the replay with the fault in place did not crash"
fi
printf '%s\n' "$output" | grep -q "crash switch: aborting before frame $frame" ||
    { printf '%s\n' "$output"; fail "the replay did not crash at frame $frame"; }

# Only the first play of the game meets the fault.
rm -f "$replay"
run_soak "$dir/once.log" "1 $frame $dir/crashed-once"
has "$dir/once.log" \
    "^fault: level 14 board 0, seed 1: its worker died (killed by signal .*), but not when the game was played once more .*(replay: $replay)$" \
    "no fault line of a crash not repeated"
has "$replay" "^failure crash-unrepeated$" "$replay is not marked as not repeated"
replays "^replay: reached the end of the game at frame"
exit 0
