#include "scene/EditorState.h"

namespace varnolt {

void EditorState::reset()
{
    *this = EditorState{};
}

int32_t EditorState::snapToGrid(int32_t v) const
{
    // C++ integer division already truncates toward zero: -9 / 8 * 8 is -8, not -16.
    return v / gridSpacing * gridSpacing;
}

}  // namespace varnolt
