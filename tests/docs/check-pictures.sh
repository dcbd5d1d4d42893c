#!/bin/sh
# Draws each picture listed in pictures.txt again and compares its pixels with the committed
# one's (docs_same_picture, beside varnolt-tool), so a picture of the docs shows what the
# programs draw today.
#
#   check-pictures.sh BIN_DIR SOURCE_DIR [--write]
#
# --write puts the pictures drawn in place of the committed ones instead.
set -u
bin_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
write=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/docs-pictures.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
PATH=$bin_dir:$PATH
QT_QPA_PLATFORM=offscreen
export PATH QT_QPA_PLATFORM
failed=0
tab=$(printf '\t')
n=0
while IFS=$tab read -r picture command; do
    case $picture in '' | '#'*) continue ;; esac
    n=$((n + 1))
    work=$scratch/$n
    mkdir "$work"
    "$here/setup.sh" "$source_dir" "$work"
    # A diff that finds differences exits 1; what counts is the picture it leaves.
    (cd "$work" && OUT=$work/picture.png sh -c "$command") >"$work/output" 2>&1
    if [ ! -s "$work/picture.png" ]; then
        printf "%s: the command drew nothing: %s\n" "$picture" "$command"
        cat "$work/output"
        failed=1
    elif [ "$write" = --write ]; then
        cp "$work/picture.png" "$source_dir/$picture" && echo "$picture written"
    elif ! "$bin_dir/docs_same_picture" "$work/picture.png" "$source_dir/$picture" 2>"$work/difference"; then
        printf "%s is not what this draws today (%s): %s\n" "$picture" "$(cat "$work/difference")" "$command"
        echo "  draw the docs' pictures again with: tests/docs/check-pictures.sh build/bin . --write"
        failed=1
    fi
done <"$here/pictures.txt"
echo "$n pictures drawn"
# A list that names no picture would compare nothing.
[ "$n" -gt 0 ] || { echo "pictures.txt names no picture"; failed=1; }
exit $failed
