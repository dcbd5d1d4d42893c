/*
 * Checks the two embedded BMP sheets and copies the one for the chosen language into the surface's
 * sprite rows. The check accepts just one exact layout, and that is what lets the copy be a single
 * block with no conversion of rows or pixels. Both the sheet and the surface are checked before a
 * byte is written.
 */
#include "scene/SpriteSheet.h"

#include "raster/DibSurface.h"

#include <cstddef>
#include <cstring>

namespace varnolt {

// resources/spritesheet.bmp and spritesheet-en.bmp, compiled in by the build
// (tools/embed/EmbedFile.cmake).
extern const unsigned char kSpriteSheetBmp[];
extern const std::size_t kSpriteSheetBmpSize;
extern const unsigned char kEnglishSpriteSheetBmp[];
extern const std::size_t kEnglishSpriteSheetBmpSize;

namespace {

constexpr std::size_t kFileHeaderSize = 14, kInfoHeaderSize = 40;
// BMP rows are padded to a multiple of 4 bytes; 3 * 480 = 1440 already is one.
constexpr std::size_t kSheetStride = 3 * kSpriteSheetWidth;  // no row padding at this width
constexpr std::size_t kSheetBytes = kSheetStride * kSpriteSheetHeight;

// Starts at the highest byte, so the result does not depend on the host's byte order or on
// alignment: E0 01 00 00 gives 0x1E0 = 480. At most 4 bytes fit the result.
uint32_t readLe(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

}  // namespace

const uint8_t* spriteSheetRows(const uint8_t* bmp, std::size_t size)
{
    // The size comes first, so the header fields read below all lie inside the data.
    if (size < kFileHeaderSize + kInfoHeaderSize || bmp[0] != 'B' || bmp[1] != 'M') return nullptr;
    const uint8_t* info = bmp + kFileHeaderSize;
    const uint32_t dataOffset = readLe(bmp + 10, 4);
    const bool layoutOk = readLe(info, 4) >= kInfoHeaderSize && readLe(info + 4, 4) == uint32_t(kSpriteSheetWidth) &&
                          readLe(info + 8, 4) == uint32_t(kSpriteSheetHeight) &&  // positive: bottom-up
                          readLe(info + 12, 2) == 1 && readLe(info + 14, 2) == 24 && readLe(info + 16, 4) == 0;
    // The offset is compared with the size before the subtraction, which is unsigned and would
    // wrap. With an offset of 54, the data must hold at least 54 + 288000 bytes.
    if (!layoutOk || dataOffset < kFileHeaderSize + kInfoHeaderSize || dataOffset > size ||
        size - dataOffset < kSheetBytes)
        return nullptr;
    return bmp + dataOffset;
}

bool loadSpriteSheet(DibSurface& surface, Language language)
{
    // Both sheets are checked on the first call, whichever language it asks for; a rejected one
    // stays null for later calls.
    static const uint8_t* const japaneseRows = spriteSheetRows(kSpriteSheetBmp, kSpriteSheetBmpSize);
    static const uint8_t* const englishRows = spriteSheetRows(kEnglishSpriteSheetBmp, kEnglishSpriteSheetBmpSize);
    const uint8_t* const rows = language == Language::English ? englishRows : japaneseRows;
    if (rows == nullptr || !surface.isCreated() || surface.width != kSpriteSheetWidth ||
        surface.stride != int32_t(kSheetStride) ||
        surface.height < kSpriteSheetTop + kSpriteSheetHeight)
        return false;
    // Both are bottom-up with the same stride, so the sheet's rows are one block ending at the
    // surface's row kSpriteSheetTop.
    std::memcpy(surface.pixels + surface.offsetOf(0, kSpriteSheetTop + kSpriteSheetHeight - 1), rows, kSheetBytes);
    return true;
}

}  // namespace varnolt
