/*
 * Compares the boxes computed for a wall with what the editor paints. Each case renders a level
 * holding just that wall, then walks the scene pixel by pixel and demands that a pixel has the
 * wall colour exactly when one of the boxes contains it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "scene/EditorState.h"
#include "scene/RenderEditor.h"
#include "play/WallPieces.h"
#include "raster/DibSurface.h"

namespace varnolt::play {
namespace {

// The pieces field is the expected number of boxes: {460, 100, 500, 130} gives 2, since it crosses
// the right side at column 480 and continues from column 0, and a wall that leaves no mark on the
// scene gives 0.
struct PiecesCase {
    const char* name;
    Wall wall;
    int32_t pieces;
};

void PrintTo(const PiecesCase& c, std::ostream* os)
{
    *os << c.name;
}

// Walls as level files may hold them: inside, inverted, past a side, wider than the screen,
// beyond the scene, and at the ends of 32 bits.
const PiecesCase kPiecesCases[] = {
    {"inside", {100, 200, 140, 220}, 1},
    {"corners swapped", {140, 220, 100, 200}, 1},
    {"zero width", {100, 200, 100, 260}, 1},
    {"past the right side", {460, 100, 500, 130}, 2},
    {"past the left side", {-15, 100, 30, 130}, 2},
    {"wholly left of the screen", {-300, 100, -260, 130}, 1},
    {"wider than the screen", {100, 50, 700, 60}, 3},
    {"exactly the screen wide", {0, 50, 480, 60}, 3},
    {"above the screen", {100, -40, 140, -10}, 0},
    {"into the margin below", {100, 600, 140, 900}, 1},
    {"beyond the scene", {100, 700, 140, 720}, 0},
    {"tall, past the right side", {470, -100, 490, 1000}, 2},
    {"the widest a file can hold", {INT_MIN, 300, INT_MAX, 310}, 3},
    {"the tallest a file can hold, ending above the screen", {200, INT_MIN, 210, INT_MAX}, 0},
};

class PiecesTable : public ::testing::TestWithParam<PiecesCase> {};

// The pieces cover exactly the pixels the renderer paints for the wall.
TEST_P(PiecesTable, MatchTheRenderedPixels)
{
    const PiecesCase& c = GetParam();
    LevelData level;
    // Far outside the scene, the ball and the goal cannot paint over the wall's pixels.
    level.ballStart = {-1000, -1000};
    level.goal = {-1000, -1000};
    level.wallCount = 1;
    level.walls[0] = c.wall;
    EditorState state;
    DibSurface surface;
    surface.create(kSurfaceWidth, kSurfaceHeight);
    ASSERT_TRUE(surface.isCreated());
    renderEditorScene(level, state, surface);

    std::array<WallBox, kMaxPiecesPerWall> pieces;
    const int32_t n = drawnWallPieces(c.wall, pieces);
    EXPECT_EQ(n, c.pieces);
    int painted = 0;
    for (int32_t y = 0; y < kSceneRows; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const uint8_t* p = surface.pixels + surface.offsetOf(x, y);
            // The wall is recognised by its grey, 60 in all three channels.
            const bool wall = p[0] == 60 && p[1] == 60 && p[2] == 60;
            bool covered = false;
            for (int32_t i = 0; i < n; ++i) {
                const WallBox& b = pieces[static_cast<size_t>(i)];
                // Boxes are half-open: left and top belong to the box, right and bottom do not.
                covered = covered || (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
            }
            ASSERT_EQ(covered, wall) << "pixel (" << x << ',' << y << ')';
            painted += wall;
        }
    EXPECT_EQ(painted > 0, n > 0);
}

INSTANTIATE_TEST_SUITE_P(Walls, PiecesTable, ::testing::ValuesIn(kPiecesCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "zero width" becomes
    // zero_width.
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

}  // namespace
}  // namespace varnolt::play
