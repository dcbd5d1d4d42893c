#pragma once
// A sheet of level tiles: `columns` a row, each tile the level's number over its framed
// thumbnail, with a rating band under it when the levels are rated. The contact sheet of a set
// of levels and the diff picture of its changed levels are both laid out this way.

#include <cstdint>

#include "scene/RgbImage.h"

namespace varnolt {

struct DibSurface;

struct SheetLayout {
    int columns;
    int thumbWidth;
    int thumbHeight;  // the screen's proportions at thumbWidth, rounded
    int cellWidth;
    int cellHeight;
    int ratingHeight;  // 0 when unrated
};

// Under a rated tile: its rating as a digit and five pips, as many filled as the rating; an
// unsolved level gets five hollow red pips, an impossible one five filled red pips.
struct TileRating {
    bool solved = false;
    bool impossible = false;
    int rating = 0;  // 1..5 when solved
};

SheetLayout sheetLayout(int columns, int thumbWidth, bool rated);

// The background of a sheet for `tiles` tiles.
RgbImage blankSheet(const SheetLayout& layout, int tiles);

// The tile at `position` (0-based, row by row) labelled `number`: `thumbnail` (thumbWidth x
// thumbHeight) in its frame, or an empty frame when it is null, and `rating` under it when given.
// The digits come from the sprite sheet on `sprites`.
void drawTile(RgbImage& sheet, const SheetLayout& layout, int position, int number, const RgbImage* thumbnail,
              const TileRating* rating, const DibSurface& sprites);

}  // namespace varnolt
