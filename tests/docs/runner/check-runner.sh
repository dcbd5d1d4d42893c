#!/bin/sh
# The docs' example runner against two pages of its own: one whose examples hold passes, one
# whose examples and link went stale fails, naming each place.
#   check-runner.sh BIN_DIR SOURCE_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/../run-examples.sh
failed=0
expect() {  # WHAT TEXT OUTPUT
    case $3 in
        *"$2"*) ;;
        *) printf '%s: missing "%s" in:\n%s\n' "$1" "$2" "$3"; failed=1 ;;
    esac
}
output=$("$runner" "$1" "$2" "$here/current.md" 2>&1)
status=$?
[ "$status" -eq 0 ] || { printf 'current.md failed (%s):\n%s\n' "$status" "$output"; failed=1; }
expect current.md "4 examples run" "$output"

output=$("$runner" "$1" "$2" "$here/stale.md" 2>&1)
status=$?
[ "$status" -eq 1 ] || { printf 'stale.md exited %s, not 1:\n%s\n' "$status" "$output"; failed=1; }
expect stale.md 'stale.md:5: $ varnolt-tool dump levels/5.txt' "$output"
expect stale.md 'expected: {"ballStart":[240,70],"goal":[240,471]…' "$output"
expect stale.md 'stale.md:13: $ printf' "$output"
expect stale.md 'got:      (not in the rest of the output)' "$output"
expect stale.md 'stale.md:20: $ varnolt-tool check draft.txt' "$output"
expect stale.md '  expected: (exit 0)' "$output"
expect stale.md 'got:      [exit 1]' "$output"
expect stale.md 'stale.md:22: a link to gone.md, which is not there' "$output"
expect stale.md 'stale.md:26: a varnolt-tool example outside a console block, with no <!-- not run: why --> line before it' "$output"
# The command after a failing one in its block depends on it and is not run.
expect stale.md '3 examples run' "$output"
exit $failed
