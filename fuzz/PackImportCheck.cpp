/*
 * Imports the input as a level pack and compares every file in the level directory with a result
 * worked out separately. acceptedSizes decides from the header whether the pack should be taken,
 * and checkPackImport lays the announced levels over the baseline to get the expected listing. The
 * directory is kept from one input to the next, so each run must find the baseline there and
 * restore it before returning.
 */
#include "PackImportCheck.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#include "FileBytes.h"
#include "FuzzPlatform.h"
#include "ScratchDirectory.h"
#include "level/LevelPackCommands.h"
#include "level/LevelData.h"
#include "level/LevelPack.h"

namespace varnolt::fuzz {
namespace {

namespace fs = std::filesystem;
using Listing = std::map<std::string, std::string>;  // file name -> bytes

// Levels that exist before the import; the others are missing.
constexpr std::array kExistingLevels = {1, 2, 5, 17, 32};

Listing list(const fs::path& dir)
{
    Listing out;
    for (const auto& entry : fs::directory_iterator(dir))
        out[entry.path().filename().string()] = readFile(entry.path());
    return out;
}

// Built once and then shared. The ball start's second number is the level number, so files that
// were swapped would be noticed.
const Listing& baseline()
{
    static const Listing levels = [] {
        Listing l;
        for (int n : kExistingLevels)
            l[std::to_string(n) + ".txt"] = "B 100 " + std::to_string(n) + "\r\nE 200 300\r\nW 1 2 30 40\r\n";
        return l;
    }();
    return levels;
}

// The listing passed in must be the directory's present content. When it equals the baseline
// nothing is written, which keeps refused packs cheap.
void restore(const fs::path& dir, const Listing& now)
{
    if (now == baseline())
        return;
    fs::remove_all(dir);
    fs::create_directory(dir);
    for (const auto& [name, bytes] : baseline())
        writeFile(dir / name, bytes);
}

int32_t readInt32(const uint8_t* p)
{
    // The top byte is widened to unsigned before the shift, as 128 or more shifted by 24 does not
    // fit an int. Four bytes of 255 give -1.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The level sizes when the pack is acceptable: a whole header, version 1, every size within
// 0..4096 and a data area at least as long as the sizes announce.
std::optional<std::array<int32_t, kLevelCount>> acceptedSizes(const uint8_t* data, size_t size)
{
    // The length is tested first; readInt32 would otherwise read past the end of a short input.
    if (size < static_cast<size_t>(kPackHeaderSize) || readInt32(data) != kPackVersion)
        return std::nullopt;
    std::array<int32_t, kLevelCount> sizes{};
    size_t total = kPackHeaderSize;
    for (int i = 0; i < kLevelCount; ++i) {
        sizes[i] = readInt32(data + 4 + 4 * i);
        // Each size is tested before it is added, so a negative one never turns into a huge size_t
        // in the total.
        if (sizes[i] < 0 || sizes[i] > kPackLevelMaxBytes)
            return std::nullopt;
        total += static_cast<size_t>(sizes[i]);
    }
    // Bytes left over after the last level do not make a pack unacceptable.
    if (total > size)
        return std::nullopt;
    return sizes;
}

std::string describe(const Listing& got, const Listing& want)
{
    std::string out;
    for (const auto& [name, bytes] : want) {
        auto it = got.find(name);
        if (it == got.end())
            out += " missing " + name + ";";
        else if (it->second != bytes)
            out += " " + name + " has " + std::to_string(it->second.size()) + " bytes, want "
                 + std::to_string(bytes.size()) + ";";
    }
    for (const auto& [name, bytes] : got)
        if (!want.count(name))
            out += " unexpected " + name + ";";
    return out;
}

}  // namespace

std::string checkPackImport(const uint8_t* data, size_t size)
{
    const fs::path root = scratchDirectory() / "pack-import";
    const fs::path levels = root / "levels";
    const fs::path packPath = root / "in.teeter";
    // Runs for the first input only and clears away whatever an earlier process left behind. The
    // directories must exist before list can walk them.
    static const bool prepared = [&] {
        fs::create_directories(levels);
        restore(levels, list(levels));
        return true;
    }();
    (void)prepared;

    const std::string_view pack(reinterpret_cast<const char*>(data), size);
    writeFile(packPath, pack);

    FuzzPlatform platform;
    // Both answers are used up by a single call, so they are queued again for each input on a new
    // platform.
    platform.nextPick = packPath.string();
    platform.nextCommentOk = true;
    importPack(levels.string() + "/", platform);

    const Listing now = list(levels);
    std::string failure;
    if (readFile(packPath) != pack)
        failure = "the pack file was changed";

    Listing want = baseline();
    const auto sizes = acceptedSizes(data, size);
    if (sizes) {
        size_t offset = kPackHeaderSize;
        for (int i = 0; i < kLevelCount; ++i) {
            // A size of 0 leaves that level's file as it was, present or missing. With sizes 10,
            // 0, 5 level 1 takes the first 10 data bytes, level 2 is untouched and level 3 takes
            // the next 5.
            if ((*sizes)[i] > 0)
                want[std::to_string(i + 1) + ".txt"] = std::string(pack.substr(offset, (*sizes)[i]));
            offset += static_cast<size_t>((*sizes)[i]);
        }
    }
    if (failure.empty() && now != want)
        failure = std::string(sizes ? "accepted pack, level files differ:" : "refused pack changed files:")
                + describe(now, want);
    // A refusal must be reported to the user, while an accepted pack must go through silently.
    if (failure.empty() && !sizes && platform.messageCount == 0)
        failure = "a refused pack showed no message";
    if (failure.empty() && sizes && platform.messageCount != 0)
        failure = "an accepted pack showed a message";

    // Done after a failure too, with the listing taken right after the import.
    restore(levels, now);
    return failure;
}

}  // namespace varnolt::fuzz
