#!/bin/sh
# Fills the working directory of one block of the docs' examples:
#   levels/, examples/  the example levels, twice (one to change, one to compare with)
#   draft.txt, enclosed.txt  from tests/docs/files/
#   crowded.txt         150 walls, 50 more than the editor reads
#   draft/              the example levels with a wall of level 5 moved down 20 pixels and a
#                       hole added, the ball start of level 12 moved up, and the lines of
#                       level 6 in reverse order
#   setup.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
mkdir -p "$work/levels" "$work/examples" "$work/draft"
cp "$source_dir"/examples/*.txt "$work/levels/"
cp "$source_dir"/examples/*.txt "$work/examples/"
cp "$source_dir"/examples/*.txt "$work/draft/"
cp "$source_dir"/tests/docs/files/* "$work/"

awk 'BEGIN {
    print "B 240 40"; print "E 240 600"
    for (i = 0; i < 150; i++) printf "W %d %d %d %d\n", 20 + (i % 15) * 30, 80 + int(i / 15) * 48, 36 + (i % 15) * 30, 88 + int(i / 15) * 48
}' >"$work/crowded.txt"

cr=$(printf '\r')
sed "s/^W 322 380 338 560$cr\$/W 322 400 338 580$cr/" "$source_dir/examples/5.txt" >"$work/draft/5.txt"
printf 'H 240 300\r\n' >>"$work/draft/5.txt"
sed "s/^B 40 320$cr\$/B 40 300$cr/" "$source_dir/examples/12.txt" >"$work/draft/12.txt"
awk '{ line[NR] = $0 } END { for (i = NR; i >= 1; i--) print line[i] }' "$source_dir/examples/6.txt" >"$work/draft/6.txt"
