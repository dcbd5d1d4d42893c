// solve-levels LEVEL.txt...: the solver alone, on the core and the standard library only, so it
// can be built with any compiler and standard library and its answers compared. Prints one line
// per level: the file, whether solved, the steps, the states explored and the script.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "level/LevelFile.h"
#include "solve/Solver.h"

int main(int argc, char** argv)
{
    using namespace varnolt;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LevelData level;
        readLevelText(text, level);
        play::PlayWorld world;
        play::buildWorld(level, world);
        play::SolveLimits limits;
        limits.budgetSeconds = 3600;
        limits.maxStates = 3'000'000;
        const play::SolveResult r = play::solve(world, level.ballStart, limits);
        std::string script = play::formatTiltScript(r.script);
        for (char& c : script)
            if (c == '\n')
                c = '|';
        std::printf("%s solved=%d steps=%d states=%lld script=%s\n", argv[i], r.solved ? 1 : 0, r.steps,
                    static_cast<long long>(r.statesExplored), script.c_str());
    }
    return 0;
}
