#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "RenderScene.h"
#include "scene/MarkerLine.h"

namespace varnolt::test {
namespace {

constexpr Colour kMarker{204, 204, 204};

struct Pixel {
    int32_t x, y;
    friend bool operator==(const Pixel&, const Pixel&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Pixel& p)
    {
        return os << '(' << p.x << ',' << p.y << ')';
    }
};

// The marker pixels of the screen area, ordered from the line's start to its end.
std::vector<Pixel> markerPixels(const RenderScene& scene, Pixel from, Pixel to)
{
    std::vector<Pixel> found;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
            if (scene.at(x, y) == kMarker)
                found.push_back({x, y});
    const bool steep = std::abs(to.x - from.x) < std::abs(to.y - from.y);
    auto along = [&](const Pixel& p) { return steep ? std::abs(p.y - from.y) : std::abs(p.x - from.x); };
    std::sort(found.begin(), found.end(), [&](const Pixel& a, const Pixel& b) { return along(a) < along(b); });
    return found;
}

struct LineCase {
    const char* name;
    Pixel from, to;
    Pixel first, last;
    size_t count;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The ends show the float accumulation: a multiplied coordinate would end on (360,175) in the
// second case, where the repeated addition falls just short of it.
const LineCase kLines[] = {
    {"line1_shallow", {20, 0}, {360, 175}, {21, 0}, {360, 175}, 340},
    {"line2_steep_accumulated", {285, 0}, {360, 175}, {285, 1}, {359, 175}, 175},
    {"line9_up_and_right", {0, 595}, {190, 470}, {1, 594}, {190, 469}, 190},
    {"line12_steep_left", {360, 175}, {190, 470}, {359, 176}, {190, 470}, 295},
    {"single_point", {10, 10}, {10, 10}, {10, 10}, {10, 10}, 1},
};

class MarkerLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MarkerLine, SetsOnePixelPerStepFromAfterTheStartToTheEnd)
{
    const LineCase& c = GetParam();
    RenderScene scene;  // a fresh surface is black, so every marker pixel stands out
    drawMarkerLine(scene.surface, c.from.x, c.from.y, c.to.x, c.to.y);
    const auto pixels = markerPixels(scene, c.from, c.to);
    ASSERT_EQ(pixels.size(), c.count);
    EXPECT_EQ(pixels.front(), c.first);
    EXPECT_EQ(pixels.back(), c.last);
    if (c.from != c.to) {
        EXPECT_NE(scene.at(c.from.x, c.from.y), kMarker) << "the start point is never set";
    }
    // One pixel per step of the major axis: no gaps and no doubled rows or columns.
    const bool steep = std::abs(c.to.x - c.from.x) < std::abs(c.to.y - c.from.y);
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int32_t step = steep ? std::abs(pixels[i].y - pixels[i - 1].y) : std::abs(pixels[i].x - pixels[i - 1].x);
        EXPECT_EQ(step, 1) << "between " << pixels[i - 1] << " and " << pixels[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Pattern, MarkerLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnolt::test
