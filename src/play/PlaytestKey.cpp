/*
 * Turns a level's content into a 64-bit key, and the key into 16 hex digits and back. Walls and
 * holes are sorted in local copies, then everything goes through one FNV-1a hash in a fixed order.
 * The key names a file in the playtest store, so changing what is fed, or its order, cuts
 * unchanged levels off from their runs.
 */
#include "play/PlaytestKey.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

namespace varnolt::play {

namespace {

class Fnv1a {
public:
    void feed(int32_t value)
    {
        // Unsigned, so a negative value is shifted as plain bits; taking the low byte first gives
        // the same key on any byte order.
        const auto word = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            h_ ^= (word >> (8 * i)) & 0xFF;
            h_ *= 0x100000001b3ULL;
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t playtestKey(const LevelData& level)
{
    // Sorted copies: the order items are listed in is not part of the level.
    const int32_t wallCount = std::clamp(level.wallCount, 0, kMaxWalls);
    const int32_t holeCount = std::clamp(level.holeCount, 0, kMaxHoles);
    std::array<Wall, kMaxWalls> walls = level.walls;
    std::array<Hole, kMaxHoles> holes = level.holes;
    std::sort(walls.begin(), walls.begin() + wallCount, [](const Wall& a, const Wall& b) {
        return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
    });
    std::sort(holes.begin(), holes.begin() + holeCount,
              [](const Hole& a, const Hole& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    Fnv1a h;
    // Each count goes in ahead of its items, so one wall and two holes never feed the same
    // sequence.
    h.feed(wallCount);
    for (int32_t i = 0; i < wallCount; ++i) {
        h.feed(walls[i].left);
        h.feed(walls[i].top);
        h.feed(walls[i].right);
        h.feed(walls[i].bottom);
    }
    h.feed(holeCount);
    for (int32_t i = 0; i < holeCount; ++i) {
        h.feed(holes[i].x);
        h.feed(holes[i].y);
    }
    h.feed(level.ballStart.x);
    h.feed(level.ballStart.y);
    h.feed(level.goal.x);
    h.feed(level.goal.y);
    h.feed(level.dMarker != 0 ? 1 : 0);
    return h.value();
}

std::string keyText(uint64_t key)
{
    std::string text(16, '0');
    // Fills from the right, lowest digit first: 0x1f becomes fourteen zeros and then "1f".
    for (int i = 15; i >= 0; --i, key >>= 4)
        text[i] = "0123456789abcdef"[key & 0xF];
    return text;
}

std::optional<uint64_t> parseKeyText(std::string_view text)
{
    if (text.size() != 16)
        return std::nullopt;
    uint64_t key = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key, 16);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // from_chars takes both cases but keyText writes lower case; refusing capitals leaves one text
    // per key.
    for (char c : text)
        if (c >= 'A' && c <= 'F')
            return std::nullopt;
    return key;
}

}  // namespace varnolt::play
