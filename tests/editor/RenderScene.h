#pragma once
// A level, an editing state and the 480 x 1280 surface with the sprite sheet loaded: what the
// renderer is handed in the editor, plus readers for the pixels it leaves.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "scene/EditorState.h"
#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "level/LevelData.h"
#include "raster/DibSurface.h"

namespace varnolt::test {

struct Colour {
    uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Colour& c)
    {
        return os << '(' << int{c.red} << ',' << int{c.green} << ',' << int{c.blue} << ')';
    }
};

inline constexpr Colour kWhite{255, 255, 255};

struct RenderScene {
    LevelData level;
    EditorState state;
    DibSurface surface;

    // Ball start and goal are put off the screen so that a test sees only what it sets up.
    RenderScene()
    {
        surface.create(kSurfaceWidth, kSurfaceHeight);
        EXPECT_TRUE(loadSpriteSheet(surface));
        level.ballStart = {-1000, -1000};
        level.goal = {-1000, -1000};
    }

    void render() { renderEditor(level, state, surface); }

    Colour at(int32_t x, int32_t y) const
    {
        const uint8_t* p = surface.pixels + surface.offsetOf(x, y);
        return {p[2], p[1], p[0]};
    }
    // A sprite-sheet pixel, in sheet coordinates.
    Colour sheet(int32_t sx, int32_t sy) const { return at(sx, kSpriteSheetTop + sy); }
};

inline uint8_t multiplied(uint8_t d, uint8_t s)
{
    return static_cast<uint8_t>(d * s / 255);
}

inline Colour multiplied(Colour d, Colour s)
{
    return {multiplied(d.red, s.red), multiplied(d.green, s.green), multiplied(d.blue, s.blue)};
}

}  // namespace varnolt::test
