#include "PlaytestFileCheck.h"

#include <string_view>

#include "level/LevelFile.h"
#include "play/PlaytestStore.h"

namespace varnolt::fuzz {

std::string checkPlaytestFile(const uint8_t* data, size_t size)
{
    using namespace varnolt::play;
    const std::optional<PlaytestFile> file =
        parsePlaytestFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file)
        return {};
    for (const PlaytestRun& run : file->runs) {
        if (run.steps < 0)
            return "a run kept a negative step count";
        int32_t last = -1;
        for (const TiltChange& c : run.script.changes) {
            if (c.tick <= last)
                return "a run kept ticks that do not increase from 0";
            last = c.tick;
            if (c.tilt.x < -kFullTilt || c.tilt.x > kFullTilt || c.tilt.y < -kFullTilt || c.tilt.y > kFullTilt)
                return "a run kept a tilt beyond full tilt";
        }
    }
    // A level whose text the reader cannot take whole does not come back whole; the writer of
    // level files refuses such a level too.
    if (formatLevelText(file->level).size() > size_t(kMaxLevelTextLength))
        return {};
    const std::string text = formatPlaytestFile(*file);
    const std::optional<PlaytestFile> again = parsePlaytestFile(text);
    if (!again)
        return "a file written is not read back";
    PlaytestSlot slot = file->slot;
    // A directory whose name breaks the line is written as none.
    if (slot.directory.find('\r') != std::string::npos)
        slot.directory.clear();
    if (!(again->slot == slot))
        return "the slot does not read back";
    if (!sameContent(again->level, file->level))
        return "the level does not read back";
    if (again->runs != file->runs)
        return "the runs do not read back";
    if (formatPlaytestFile(*again) != text)
        return "writing what was read back gives other bytes";
    return {};
}

}  // namespace varnolt::fuzz
