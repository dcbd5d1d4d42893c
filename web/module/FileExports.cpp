// The page's hands on the in-memory file system: it fills the game directory from its storage,
// saves what a command changed, and passes packs and level files through scratch directories.

#include <string>

#include "Exports.h"
#include "level/AtomicFile.h"
#include "level/FileSystem.h"
#include "level/LevelPack.h"
#include "level/MemoryFiles.h"

using namespace varnolt;

namespace {

std::string pathOf(const char* path, size_t length)
{
    return std::string(path, length);
}

}  // namespace

VARNOLT_EXPORT(vn_put_file)
void vn_put_file(const char* path, size_t pathLength, const char* bytes, size_t length)
{
    putMemoryFile(pathOf(path, pathLength), std::string(bytes, length));
}

// The file's bytes (their length in vn_result_size), or null when there is none.
// A write as the core makes one (noted among the changes the page saves).
VARNOLT_EXPORT(vn_write_file)
int32_t vn_write_file(const char* path, size_t pathLength, const char* bytes, size_t length)
{
    return writeFileAtomically(pathOf(path, pathLength), std::string_view(bytes, length)) ? 1 : 0;
}

VARNOLT_EXPORT(vn_get_file) const char* vn_get_file(const char* path, size_t pathLength)
{
    auto bytes = memoryFile(pathOf(path, pathLength));
    return bytes ? web::keepResult(std::move(*bytes)) : nullptr;
}

VARNOLT_EXPORT(vn_remove_file) void vn_remove_file(const char* path, size_t pathLength)
{
    removeFile(pathOf(path, pathLength));
}

// The paths changed since the last call, as a JSON array.
VARNOLT_EXPORT(vn_take_changes) const char* vn_take_changes()
{
    std::string json = "[";
    for (const std::string& path : takeChangedMemoryFiles())
        json += (json.size() > 1 ? "," : "") + web::jsonString(path);
    return web::keepResult(json + "]");
}

// The pack of the level files in `directory` with the comment of `units` UTF-16 units (at most
// 250), gathered and encoded as the editor's export writes it to a new file. Null when a level
// file cannot go into a pack.
VARNOLT_EXPORT(vn_export_pack)
const char* vn_export_pack(const char* directory, size_t directoryLength, const char16_t* comment, size_t units)
{
    LevelPack pack;
    pack.header.version = kPackVersion;
    setPackComment(pack.header, std::u16string_view(comment, units));
    if (gatherLevelFiles(pathOf(directory, directoryLength), pack).level != 0)
        return nullptr;
    return web::keepResult(encodePack(pack));
}

// Checks a pack as the editor's import does and, when it is usable, writes its levels into
// `directory`. {"ok":true,"comment":[units],"sizes":[32 sizes]} or {"ok":false,"fault":N,"level":N}.
VARNOLT_EXPORT(vn_import_pack)
const char* vn_import_pack(const char* bytes, size_t length, const char* directory, size_t directoryLength)
{
    const PackReadResult read = parsePack(std::string_view(bytes, length));
    if (read.status != PackReadStatus::Ok)
        return web::keepResult("{\"ok\":false,\"fault\":" + std::to_string(int(read.fault))
                               + ",\"level\":" + std::to_string(read.faultLevel) + "}");
    if (const LevelOrderResult written = writePackLevels(read.pack, pathOf(directory, directoryLength));
        written.fault != LevelOrderFault::None)
        return web::keepResult("{\"ok\":false,\"fault\":0,\"level\":" + std::to_string(written.level) + "}");
    return web::keepResult("{\"ok\":true,\"comment\":" + web::jsonIntegers(packComment(read.pack.header))
                           + ",\"sizes\":" + web::jsonIntegers(read.pack.header.levelSizes) + "}");
}
