#!/bin/sh
# expect-exit.sh STATUS PATTERN COMMAND...: runs COMMAND and passes when it exits with
# STATUS and its output (stdout and stderr) contains a line matching PATTERN.
expected=$1
pattern=$2
shift 2
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne "$expected" ]; then
    echo "expect-exit: exit status $status, expected $expected" >&2
    exit 1
fi
if ! printf '%s\n' "$output" | grep -q -e "$pattern"; then
    echo "expect-exit: no line matches: $pattern" >&2
    exit 1
fi
