#!/bin/sh
# Runs a test program again as the unprivileged user nobody (65534): root reads a file of mode
# 000, so the tests of what a file this user may not read does skip under root, as CI runs.
# Not root: the ordinary run was unprivileged already and there is no one to become (77: skipped).
set -eu
if [ "$(id -u)" != 0 ]; then
    echo "not root: the ordinary run of $1 was unprivileged already"
    exit 77
fi
run_as_nobody() {
    setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
}
if ! run_as_nobody test -x "$1"; then
    echo "nobody may not run $1: the build directory and its parents must be readable by all" >&2
    exit 1
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown 65534:65534 "$home"
run_as_nobody env HOME="$home" "$@"
