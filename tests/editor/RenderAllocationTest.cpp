// The renderer runs on every stylus move: it must not allocate. This binary counts the calls of
// the global allocation functions made while a frame is drawn.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "RenderScene.h"

namespace varnolt::test {
namespace {

// Every branch of the renderer at once: grid, pattern, every circle and wall, each gesture.
class RenderAllocation : public ::testing::TestWithParam<int32_t> {};

TEST_P(RenderAllocation, DrawsAFrameWithoutAllocating)
{
    RenderScene scene;
    scene.level.dMarker = 1;
    scene.level.ballStart = {100, 100};
    scene.level.goal = {300, 500};
    scene.level.wallCount = kMaxWalls;
    scene.level.holeCount = kMaxHoles;
    for (int i = 0; i < kMaxWalls; ++i)
        scene.level.walls[i] = {(i * 37) % 440, (i * 53) % 620, (i * 37) % 440 + 40, (i * 53) % 620 + 20};
    for (int i = 0; i < kMaxHoles; ++i)
        scene.level.holes[i] = {(i * 71) % 480, (i * 29) % 640};
    scene.state.useGrid = 1;
    scene.state.panelX = 180;
    scene.state.panelY = 300;
    scene.state.dragState = GetParam();
    scene.state.selKind = GetParam() == MoveItem || GetParam() == DeletePending ? HoleItem : WallItem;
    scene.state.selIndex = 3;
    scene.state.workRect = {10, 10, 200, 300};
    scene.state.previewX = 240;
    scene.state.previewY = 320;

    const long before = allocations.load();
    scene.render();
    EXPECT_EQ(allocations.load() - before, 0);
    int drawn = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            drawn += scene.at(x, y) == kWhite ? 0 : 1;
    EXPECT_GT(drawn, 40000) << "the frame was drawn";
}

INSTANTIATE_TEST_SUITE_P(Gestures, RenderAllocation,
                         ::testing::Values(Idle, PanelDrag, DrawWall, DragCorner, HolePreview, MoveItem,
                                           DeletePending));

TEST(RenderAllocationCounter, SeesAnAllocation)
{
    const long before = allocations.load();
    void* p = ::operator new(16);  // a new-expression could be elided
    EXPECT_EQ(allocations.load() - before, 1);
    ::operator delete(p);
}

}  // namespace
}  // namespace varnolt::test
