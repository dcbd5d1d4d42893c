#!/bin/sh
# Builds tools/solve-levels twice, with g++ and libstdc++ and with clang and libc++, runs both on
# the example levels and compares their answers (solved, steps, states explored, script): the
# solver must give the same everywhere. Usage: scripts/solver-libcxx.sh [OUTDIR]
set -eu
out=${1:-build-libcxx}
mkdir -p "$out"
# The solver and what it stands on: the level files, the platform interface, the ball's world.
sources="$(ls src/level/*.cpp src/level/posix/*.cpp) src/play/PlayWorld.cpp src/play/WallPieces.cpp
    src/play/DiscSweep.cpp src/solve/FreeSpace.cpp src/solve/Solver.cpp src/play/TiltScript.cpp
    tools/solve-levels/SolveLevels.cpp"
includes="-Isrc/platform/include -Isrc/level/include -Isrc/raster/include -Isrc/play/include -Isrc/solve/include"
flags="-std=c++20 -O2 -ffp-contract=off $includes"
# shellcheck disable=SC2086
g++ $flags $sources -o "$out/solve-levels-libstdc++" &
gcc_build=$!
# shellcheck disable=SC2086
clang++ $flags -stdlib=libc++ $sources -o "$out/solve-levels-libc++"
wait "$gcc_build"
"$out/solve-levels-libstdc++" examples/*.txt > "$out/libstdc++.txt" &
gcc_run=$!
"$out/solve-levels-libc++" examples/*.txt > "$out/libc++.txt"
wait "$gcc_run"
if cmp -s "$out/libstdc++.txt" "$out/libc++.txt"; then
    echo "solver-libcxx: the same answers under libstdc++ and libc++ on $(wc -l < "$out/libc++.txt") levels"
else
    diff "$out/libstdc++.txt" "$out/libc++.txt" | head -20
    echo "solver-libcxx: the answers differ" >&2
    exit 1
fi
