#pragma once
// A level made in memory: a ball start, a goal, and walls and holes in the order given.

#include <initializer_list>

#include "level/LevelData.h"

namespace varnolt::test {

inline LevelData levelWith(LevelPoint ball, LevelPoint goal, std::initializer_list<Wall> walls = {},
                           std::initializer_list<Hole> holes = {})
{
    LevelData l;
    l.ballStart = ball;
    l.goal = goal;
    for (const Wall& w : walls)
        l.walls[static_cast<size_t>(l.wallCount++)] = w;
    for (const Hole& h : holes)
        l.holes[static_cast<size_t>(l.holeCount++)] = h;
    return l;
}

}  // namespace varnolt::test
