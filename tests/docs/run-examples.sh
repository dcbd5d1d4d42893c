#!/bin/sh
# Runs the command examples of Markdown files and compares what they print with what the page
# shows, so a page cannot go on showing output the programs no longer give.
#
#   run-examples.sh BIN_DIR SOURCE_DIR FILE.md...
#
# An example is a fenced block opened with ```console. In it, a line "$ COMMAND" is a command,
# run by sh from a fresh working directory per block (made by setup.sh: the example levels as
# levels/ and examples/, and the files of tests/docs/files/); the lines up to the next command
# are what it prints, standard output and standard error together, then "[exit N]" when it exits
# with N other than 0 (which a "..." never stands for). In the expected lines, a line "..." stands for any number of lines, and a
# line ending in "…" for any line that begins with the text before it. Blocks fenced otherwise
# (```text for output that changes from run to run, such as timings) are not run. Every link of
# a page to another file of the tree is checked to lead to one.
set -u
bin_dir=$(cd "$1" && pwd)
source_dir=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/docs-examples.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
examples=0

# The programs under test first; each example sees a home of its own (the playtest store, the
# settings) and line-buffered standard output, so its lines interleave with standard error as
# they do on a terminal.
PATH=$bin_dir:$PATH
LC_ALL=C.UTF-8
QT_QPA_PLATFORM=offscreen
# stdbuf preloads a library of its own, which a sanitizer build must let come before its runtime.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0
export PATH LC_ALL QT_QPA_PLATFORM ASAN_OPTIONS
unset XDG_DATA_HOME XDG_CONFIG_HOME

for page in "$@"; do
    name=${page#"$source_dir"/}
    # Links to other files of the tree must lead somewhere: a page moved or removed leaves none.
    page_dir=$(dirname "$page")
    awk '
        /^```/ { fence = !fence; next }
        fence { next }
        {
            rest = $0
            while (match(rest, /\]\([^)]*\)/)) {
                target = substr(rest, RSTART + 2, RLENGTH - 3)
                rest = substr(rest, RSTART + RLENGTH)
                sub(/#.*/, "", target)
                if (target != "" && target !~ /^[a-z]+:/) print NR " " target
            }
        }
    ' "$page" | while read -r link_line target; do
        [ -e "$page_dir/$target" ] || echo "$name:$link_line: a link to $target, which is not there"
    done | grep . && failed=1
    # A tool example left out of the run says why, in the line before its block, so that
    # turning a console block into another fence cannot drop its check unseen.
    awk -v name="$name" '
        /^```/ && !fence { fence = 1; tag = $0; start = FNR; reason = (prev ~ /^<!-- not run: .+-->$/); next }
        /^```/ && fence { fence = 0; next }
        fence && tag !~ /^```console([ \t]|$)/ && /^\$ varnolt-tool/ && !reason && !told[start]++ {
            print name ":" start ": a varnolt-tool example outside a console block, with no <!-- not run: why --> line before it"
        }
        { prev = $0 }
    ' "$page" | grep . && failed=1
    plan=$scratch/plan
    rm -rf "$plan" && mkdir "$plan"
    # One file per command: its line number, its text and the lines it should print.
    awk -v plan="$plan" '
        function flush() { if (cmd != "") { close(expected) } cmd = "" }
        /^```console([ \t].*)?$/ && !fence { fence = 1; block++; n = 0; next }
        /^```/ && !fence { fence = 2; next }
        /^```/ && fence == 2 { fence = 0; next }
        fence == 2 { next }
        /^```/ && fence { flush(); fence = 0; next }
        !fence { next }
        /^\$ / {
            flush(); n++
            base = plan "/" sprintf("%03d.%03d", block, n)
            cmd = substr($0, 3)
            print NR > (base ".line"); close(base ".line")
            print cmd > (base ".cmd"); close(base ".cmd")
            expected = base ".expected"; printf "" > expected
            next
        }
        cmd != "" { print > expected }
        fence && cmd == "" && $0 != "" { print "text before the first command in a console block at line " NR > "/dev/stderr"; bad = 1 }
        END { flush(); if (fence) { print "unterminated console block" > "/dev/stderr"; bad = 1 } exit bad }
    ' "$page" || { echo "$name: cannot read its examples"; failed=1; continue; }
    current_block=
    for command_file in "$plan"/*.cmd; do
        [ -e "$command_file" ] || continue
        base=${command_file%.cmd}
        block=${base##*/}
        block=${block%%.*}
        if [ "$block" != "$current_block" ]; then
            current_block=$block
            work=$scratch/work.$block
            rm -rf "$work" "$scratch/home" && mkdir -p "$work" "$scratch/home"
            "$here/setup.sh" "$source_dir" "$work"
            skip_block=
        fi
        [ -z "$skip_block" ] || continue
        line=$(cat "$base.line")
        command=$(cat "$command_file")
        examples=$((examples + 1))
        (cd "$work" && HOME=$scratch/home stdbuf -oL sh -c "$command") </dev/null >"$base.actual" 2>&1
        status=$?
        if ! PAGE=$name LINE=$line COMMAND=$command STATUS=$status awk '
            FNR == NR { want[++n] = $0; next }
            { got[++m] = $0 }
            function tell(k, expected, actual) {
                printf "%s:%d: $ %s\n  expected: %s\n  got:      %s\n", ENVIRON["PAGE"], ENVIRON["LINE"] + k,
                       ENVIRON["COMMAND"], expected, actual
                exit 1
            }
            function fits(pattern, text,   prefix) {
                if (pattern ~ /…$/) {
                    prefix = substr(pattern, 1, length(pattern) - length("…"))
                    return substr(text, 1, length(prefix)) == prefix
                }
                return pattern == text
            }
            END {
                # The exit status is the last line, when not 0; "..." never stands for it.
                status = 0
                if (n > 0 && want[n] ~ /^\[exit [0-9]+\]$/) { status = substr(want[n], 7) + 0; n-- }
                j = 1
                for (i = 1; i <= n; i++) {
                    if (want[i] == "...") {
                        if (i == n) { j = m + 1; break }
                        while (j <= m && !fits(want[i + 1], got[j])) j++
                        if (j > m) tell(i + 1, want[i + 1], "(not in the rest of the output)")
                        continue
                    }
                    if (j > m) tell(i, want[i], "(end of output)")
                    if (!fits(want[i], got[j])) tell(i, want[i], got[j])
                    j++
                }
                if (j <= m) tell(n + 1, "(end of output)", got[j])
                if (ENVIRON["STATUS"] + 0 != status)
                    tell(n + 1, status ? "[exit " status "]" : "(exit 0)", ENVIRON["STATUS"] + 0 ? "[exit " ENVIRON["STATUS"] "]" : "(exit 0)")
            }
        ' "$base.expected" "$base.actual"; then
            failed=1
            skip_block=1  # the rest of the block depends on this command
        fi
    done
done
echo "$examples examples run"
# Pages without a single example would pass whatever the programs print: that is no check.
[ "$examples" -gt 0 ] || { echo "no examples found in: $*"; failed=1; }
exit $failed
