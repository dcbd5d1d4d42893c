#pragma once
// The key under a diff picture: what its red and its green outlines mean.

#include "scene/RgbImage.h"

namespace varnolt {

// The strip is this high; the swatches are squares of the text's height.
inline constexpr int kDiffLegendScale = 2;
inline constexpr int kDiffLegendHeight = 30;
inline constexpr char kDiffLegendRemoved[] = "REMOVED";
inline constexpr char kDiffLegendAdded[] = "ADDED";

// `picture` with the legend strip added below it, as wide as the picture. A null image when the
// picture is too narrow for the legend or no memory is left.
RgbImage withDiffLegend(const RgbImage& picture);

}  // namespace varnolt
