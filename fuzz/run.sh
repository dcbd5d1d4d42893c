#!/usr/bin/env bash
# Runs every fuzz target for a while on its committed seeds and regression inputs, and prints,
# per target, the executions and the findings (inputs that crashed, hung, leaked or broke a rule).
# Usage: fuzz/run.sh BUILD_DIR SECONDS [extra libFuzzer flags, e.g. -fork=2]
# FUZZ_TARGETS, when set, names the targets to run (e.g. "level_text pixel_ops").
# The slow targets (editing, play) run on past SECONDS until they have executed FUZZ_MIN_RUNS
# inputs (default 10000; see min_runs_for).
# Exits 1 when any target had a finding or could not run.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2

# The checks keep their scratch files under TMPDIR; memory is faster than disk for them.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

flags_for() {
    case "$1" in
        level_text)  echo "-max_len=8192 -dict=$here/level_text.dict" ;;
        pack_import) echo "-max_len=20000" ;;
        pixel_ops)   echo "-max_len=512" ;;
        clipboard_text) echo "-max_len=4096 -dict=$here/level_text.dict" ;;
        # An input is up to 96 events, each redrawing the screen: slow, but not hung.
        editing)     echo "-max_len=4800 -timeout=30 -dict=$here/level_text.dict" ;;
        # A level's text, then up to 200 held tilts of 5 bytes.
        play)        echo "-max_len=6000 -dict=$here/level_text.dict" ;;
        playtest_file) echo "-max_len=8192 -dict=$here/playtest_file.dict" ;;
    esac
}

# A floor of executions for the targets whose inputs are slow (each event of an editing input
# redraws the screen): when SECONDS did not reach it, the target runs on until it has, for at
# most ten times SECONDS more. FUZZ_MIN_RUNS=0 turns the floor off. A target that stops short of
# its floor is said so, in its own line and in the summary, but that is no failure.
min_runs_for() {
    case "$1" in
        editing|play) echo "${FUZZ_MIN_RUNS:-10000}" ;;
        *)            echo 0 ;;
    esac
}

# The executions one libFuzzer log reports.
executions_in() {
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$1" | tail -n 1 | grep -o '[0-9]*$')
    [ -n "$runs" ] || runs=$(grep -o '^#[0-9]*' "$1" | tail -n 1 | tr -d '#')
    echo "${runs:-0}"
}

# One libFuzzer session of the current target into log $1: the limits given after it, then the
# flags every session shares, the target's own and the caller's extra flags.
extra_flags=("$@")
fuzz_session() {
    local out=$1
    shift
    # shellcheck disable=SC2046
    "$bin" "$@" -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" $(flags_for "$name") \
        "${extra_flags[@]}" "$work" "${seeds[@]}" >"$out" 2>&1
}

status=0
summary=()
for bin in "$build"/bin/fuzz_*; do
    name="${bin##*/fuzz_}"
    if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then
        continue
    fi
    seeds=("$here/corpus/$name")
    # Inputs that once broke the target are seeds too.
    [ -d "$here/../tests/regressions/$name" ] && seeds+=("$here/../tests/regressions/$name")
    work="$here/corpus-run/$name"
    findings="$build/fuzz-findings/$name"
    log="$build/fuzz-logs/$name.log"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    marker="$build/fuzz-logs/.$name.start"
    touch "$marker"
    echo "== fuzz_$name for ${seconds}s (log: $log)"
    started=$SECONDS
    fuzz_session "$log" -max_total_time="$seconds"
    rc=$?
    runs=$(executions_in "$log")
    floor=$(min_runs_for "$name")
    if [ "$rc" -eq 0 ] && [ "$runs" -lt "$floor" ]; then
        fuzz_session "$log.more" -runs=$((floor - runs)) -max_total_time=$((10 * seconds))
        rc=$?
        runs=$((runs + $(executions_in "$log.more")))
        cat "$log.more" >>"$log"
        rm -f "$log.more"
    fi
    took=$((SECONDS - started))
    short=""
    if [ "$rc" -eq 0 ] && [ "$runs" -lt "$floor" ]; then
        short="  (short of $floor)"
        echo "-- fuzz_$name: stopped at $runs executions after ${took}s, short of its floor of $floor (FUZZ_MIN_RUNS)"
    fi
    found=$(find "$findings" -type f -newer "$marker" | wc -l)
    if [ "$found" -gt 0 ] || [ "$rc" -ne 0 ]; then
        status=1
        echo "-- fuzz_$name: exit code $rc; end of its log:"
        tail -n 60 "$log"
        find "$findings" -type f -newer "$marker" | sed 's/^/   finding: /'
    fi
    summary+=("$(printf '%-12s %14s executions %6ss %4s findings%s%s' "$name" "${runs:-?}" "$took" "$found" \
        "$([ "$rc" -ne 0 ] && [ "$found" -eq 0 ] && echo "  (exit code $rc)")" "$short")")
done

if [ "${#summary[@]}" -eq 0 ]; then
    echo "no fuzz target ran: none in $build/bin${FUZZ_TARGETS:+ named $FUZZ_TARGETS}"
    exit 1
fi
echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
exit $status
