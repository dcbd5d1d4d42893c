#include "play/WallPieces.h"

#include <algorithm>
#include <limits>

#include "raster/DibSurface.h"
#include "raster/RowStride.h"

namespace varnolt::play {

namespace {

constexpr int64_t kRowPixels = kScreenWidth;
// The wrap rule below reads a buffer row as exactly one screen row of pixels.
static_assert(rowStride(kScreenWidth) == 3 * kScreenWidth);
static_assert(kSceneRows == kSpriteSheetTop);

int64_t floorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The renderer's extent: the difference of two 32-bit corners, kept in 32 bits, at least 1.
int64_t drawnExtent(int32_t from, int32_t to)
{
    const int64_t d = std::clamp<int64_t>(int64_t{to} - from, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max());
    return std::max<int64_t>(1, d);
}

class PieceList {
public:
    explicit PieceList(std::array<WallBox, kMaxPiecesPerWall>& pieces) : pieces_(pieces) {}
    // Pixels [x0, x1) x [y0, y1), cut to the scene's rows.
    void add(int64_t x0, int64_t x1, int64_t y0, int64_t y1)
    {
        y0 = std::max<int64_t>(y0, 0);
        y1 = std::min<int64_t>(y1, kSceneRows);
        if (x0 >= x1 || y0 >= y1)
            return;
        pieces_[static_cast<size_t>(count_++)] = {static_cast<double>(x0), static_cast<double>(y0),
                                                  static_cast<double>(x1), static_cast<double>(y1)};
    }
    int32_t count() const { return count_; }

private:
    std::array<WallBox, kMaxPiecesPerWall>& pieces_;
    int32_t count_ = 0;
};

}  // namespace

int32_t drawnWallPieces(const Wall& wall, std::array<WallBox, kMaxPiecesPerWall>& pieces)
{
    PieceList list(pieces);
    const int64_t w = drawnExtent(wall.left, wall.right);
    const int64_t h = drawnExtent(wall.top, wall.bottom);
    const int64_t top = wall.top;
    if (w < kRowPixels) {
        // Each row's run lies in at most two buffer rows: from column c of the row q rows up,
        // and the rest from column 0 of the row above that.
        const int64_t q = floorDiv(wall.left, kRowPixels);
        const int64_t c = int64_t{wall.left} - q * kRowPixels;
        list.add(c, std::min(kRowPixels, c + w), top - q, top + h - q);
        if (c + w > kRowPixels)
            list.add(0, c + w - kRowPixels, top - q - 1, top + h - q - 1);
        return list.count();
    }
    // Rows at least as long as the buffer's join into one run of the buffer, bottom row first.
    const int64_t bufferPixels = kRowPixels * kSceneRows;
    const int64_t first = std::max<int64_t>(0, (kSceneRows - top - h) * kRowPixels + wall.left);
    const int64_t end = std::min(bufferPixels, (kSceneRows - top - h) * kRowPixels + wall.left +
                                                   kRowPixels * (h - 1) + w);
    if (first >= end)
        return 0;
    const int64_t firstRow = first / kRowPixels, firstColumn = first % kRowPixels;
    const int64_t lastRow = (end - 1) / kRowPixels, lastColumn = (end - 1) % kRowPixels;
    // Buffer row r is screen row kSceneRows - 1 - r.
    auto screenRow = [](int64_t r) { return kSceneRows - 1 - r; };
    if (firstRow == lastRow) {
        list.add(firstColumn, lastColumn + 1, screenRow(firstRow), screenRow(firstRow) + 1);
        return list.count();
    }
    list.add(firstColumn, kRowPixels, screenRow(firstRow), screenRow(firstRow) + 1);
    list.add(0, kRowPixels, screenRow(lastRow - 1), screenRow(firstRow + 1) + 1);
    list.add(0, lastColumn + 1, screenRow(lastRow), screenRow(lastRow) + 1);
    return list.count();
}

}  // namespace varnolt::play
