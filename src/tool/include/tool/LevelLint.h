#pragma once
// The checks of one level file's bytes: what the editor would ignore, drop or cut, items off the
// canvas, a ball start that overlaps something, and a goal the ball cannot reach. Findings come
// back without file and level; the caller names them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tool/Finding.h"
#include "tool/Reachability.h"

namespace varnolt {

// `bytes` are the file's first bytes as the editor reads them (at least the first 4096 when the
// file has them); `fileSize` is the size of the whole file.
std::vector<Finding> lintLevelText(std::string_view bytes, int64_t fileSize,
                                   const BallClearance& clearance);

}  // namespace varnolt
