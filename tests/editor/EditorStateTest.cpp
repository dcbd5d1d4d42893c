/*
 * Checks EditorState alone, with no Editor or platform: how a fresh state snaps a coordinate to
 * its grid, and what reset() puts back after fields were changed.
 */
#include <gtest/gtest.h>

#include "scene/EditorState.h"

namespace varnolt {
namespace {

TEST(EditorState, SnapTruncatesTowardZero)
{
    EditorState s;
    // With spacing 8 the remainder is dropped, so 455 gives 448 and -9 gives -8, not -16.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 8}, {455, 448}, {-7, 0}, {-9, -8}};
    for (auto [v, want] : cases)
        EXPECT_EQ(s.snapToGrid(v), want) << "v=" << v;
}

TEST(EditorState, ResetStartsInLevelSelectWithGridEightOff)
{
    EditorState s;
    s.editMode = GridChange;
    s.useGrid = 1;
    s.gridSpacing = 20;
    s.panelX = 300;
    s.dragState = MoveItem;
    s.workRect = {1, 2, 3, 4};
    s.reset();
    EXPECT_EQ(s.editMode, LevelSelect);
    EXPECT_EQ(s.useGrid, 0);
    EXPECT_EQ(s.gridSpacing, 8);
    EXPECT_EQ(s.panelX, 0);
    EXPECT_EQ(s.panelY, 0);
    EXPECT_EQ(s.dragState, Idle);
    EXPECT_EQ(s.workRect, Wall{});
}

}  // namespace
}  // namespace varnolt
