/*
 * Converts level packs between memory and their single-file layout, and carries levels between a
 * pack and a game directory. Reading goes from readPackFile through parsePack to decodePackHeader;
 * writing takes what gatherLevelFiles collected through encodePack to an atomic write. The levels
 * lie back to back with no separators, so the sizes in the header are what locates them and must
 * agree with the data. writePackLevels hands the levels to replaceLevelContents, so an import runs
 * under the same lock and journal as a reorder.
 */
#include "level/LevelPack.h"

#include <algorithm>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr int kVersionOffset = 0;
constexpr int kSizesOffset = 4;
// With 32 levels the comment starts at 4 + 32 * 4 = 132, and its 256 units of 2 bytes end at 644,
// the header size asserted below.
constexpr int kCommentOffset = kSizesOffset + kLevelCount * 4;
static_assert(kCommentOffset + kPackCommentUnits * 2 == kPackHeaderSize);

// Bytes past the end count as 0, so a short buffer can be decoded. The cast through uint8_t keeps
// a negative char from spreading its sign over the higher bytes.
uint32_t readLe32(std::string_view bytes, size_t offset)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        if (offset + i < bytes.size())
            v |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return v;
}

// `out` must already reach offset + 4; nothing is appended.
void putLe32(std::string& out, size_t offset, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        out[offset + i] = char(uint8_t(v >> (8 * i)));
}

}  // namespace

// A comment without a terminator yields all of its units, as `end` is then the end of the array.
std::u16string packComment(const LevelPackHeader& header)
{
    const auto end = std::find(header.comment.begin(), header.comment.end(), u'\0');
    return {header.comment.begin(), end};
}

void setPackComment(LevelPackHeader& header, std::u16string_view comment)
{
    // Without a 0 in the text, find() returns npos, which the minimum turns into the full length.
    comment = comment.substr(0, std::min(comment.find(u'\0'), comment.size()));
    comment = comment.substr(0, std::min<size_t>(comment.size(), kPackCommentMaxLength));
    std::copy(comment.begin(), comment.end(), header.comment.begin());
    // The length limit leaves room for this terminator. Units behind it keep their former values
    // and are encoded again with the rest of the header.
    header.comment[comment.size()] = u'\0';
}

std::string encodePackHeader(const LevelPackHeader& header)
{
    std::string out(kPackHeaderSize, '\0');
    putLe32(out, kVersionOffset, uint32_t(header.version));
    for (int i = 0; i < kLevelCount; ++i)
        putLe32(out, kSizesOffset + 4 * i, uint32_t(header.levelSizes[i]));
    for (int i = 0; i < kPackCommentUnits; ++i) {
        out[kCommentOffset + 2 * i] = char(uint8_t(header.comment[i]));
        out[kCommentOffset + 2 * i + 1] = char(uint8_t(header.comment[i] >> 8));
    }
    return out;
}

LevelPackHeader decodePackHeader(std::string_view bytes)
{
    LevelPackHeader header;
    header.version = int32_t(readLe32(bytes, kVersionOffset));
    for (int i = 0; i < kLevelCount; ++i)
        header.levelSizes[i] = int32_t(readLe32(bytes, kSizesOffset + 4 * i));
    for (size_t i = 0; i < kPackCommentUnits; ++i) {
        const size_t at = kCommentOffset + 2 * i;
        const uint16_t lo = at < bytes.size() ? uint8_t(bytes[at]) : 0;
        const uint16_t hi = at + 1 < bytes.size() ? uint8_t(bytes[at + 1]) : 0;
        header.comment[i] = char16_t(lo | (hi << 8));
    }
    return header;
}

std::string encodePack(const LevelPack& pack)
{
    std::string out = encodePackHeader(pack.header);
    // The announced size decides how many bytes are copied, a negative one counting as 0. It has
    // to equal the length of the level's string, as gatherLevelFiles sets it, or the later levels
    // would be read from the wrong offsets.
    for (int i = 0; i < kLevelCount; ++i)
        out.append(pack.levels[i], 0, size_t(std::max(pack.header.levelSizes[i], 0)));
    return out;
}

PackReadResult parsePack(std::string_view bytes)
{
    PackReadResult result;
    result.status = PackReadStatus::Invalid;
    // Returns the shared result with its status still Invalid. Level 0 stands for a fault in the
    // header as a whole.
    auto fail = [&](PackFault fault, int level) {
        result.fault = fault;
        result.faultLevel = level;
        return result;
    };
    // Four bytes are enough to judge the version, which is tested before the full header length. A
    // file of 100 bytes with a wrong version is therefore BadVersion, and with the right one
    // ShortHeader.
    if (bytes.size() < 4)
        return fail(PackFault::ShortHeader, 0);
    const LevelPackHeader header = decodePackHeader(bytes);
    if (header.version != kPackVersion)
        return fail(PackFault::BadVersion, 0);
    if (bytes.size() < size_t(kPackHeaderSize))
        return fail(PackFault::ShortHeader, 0);
    // Must precede the casts to size_t below, where a negative size would become a huge one.
    for (int i = 0; i < kLevelCount; ++i)
        if (header.levelSizes[i] < 0 || header.levelSizes[i] > kPackLevelMaxBytes)
            return fail(PackFault::SizeOutOfRange, i + 1);

    size_t offset = kPackHeaderSize;
    for (int i = 0; i < kLevelCount; ++i) {
        const size_t size = size_t(header.levelSizes[i]);
        // `offset` never passes the end, so the subtraction cannot wrap. In a file of 700 bytes
        // with sizes 40 and 30, the first level leaves 700 - 684 = 16 bytes, and the second is
        // reported as TruncatedData for level 2.
        if (bytes.size() - offset < size)
            return fail(PackFault::TruncatedData, i + 1);
        result.pack.levels[i] = std::string(bytes.substr(offset, size));
        offset += size;
    }
    result.pack.header = header;
    result.commentTerminated =
        std::find(header.comment.begin(), header.comment.end(), u'\0') != header.comment.end();
    result.trailingBytes = int64_t(bytes.size() - offset);
    result.status = PackReadStatus::Ok;
    return result;
}

PackReadResult readPackFile(const std::string& path)
{
    // Nothing past the largest pack a header can announce is ever needed.
    const auto head = readFileHead(path, kPackMaxFileSize);
    if (!head)
        return {};
    PackReadResult result = parsePack(head->bytes);
    // parsePack counts the surplus only within the bytes it was given; the part of the file beyond
    // the read limit is added here.
    if (result.status == PackReadStatus::Ok)
        result.trailingBytes += head->fileSize - int64_t(head->bytes.size());
    return result;
}

// Lets an export over an existing pack start from that pack's comment. A file that cannot be read
// or has another version gives a default header.
LevelPackHeader readExportTargetHeader(const std::string& path)
{
    const auto head = readFileHead(path, kPackHeaderSize);
    if (!head)
        return {};
    LevelPackHeader header = decodePackHeader(head->bytes);
    if (header.version != kPackVersion)
        return {};
    return header;
}

LevelFileFault gatherLevelFiles(const std::string& directory, LevelPack& pack)
{
    for (int i = 0; i < kLevelCount; ++i) {
        FileHeadRead read = tryReadFileHead(levelFilePath(directory, i + 1), kPackLevelMaxBytes);
        // A missing file does not stop the export, but any other fault does, and then the pack is
        // only partly filled. A returned level of 0 means that no file failed.
        if (read.fault != FileFault::None && read.fault != FileFault::Missing)
            return {i + 1, read.fault};
        pack.levels[i] = std::move(read.head.bytes);
        pack.header.levelSizes[i] = int32_t(pack.levels[i].size());
    }
    return {};
}

bool writePackFile(const std::string& path, const LevelPack& pack)
{
    return writeFileAtomically(path, encodePack(pack));
}

LevelOrderResult writePackLevels(const LevelPack& pack, const std::string& directory,
                                 std::chrono::milliseconds wait)
{
    LevelContents contents;
    // A level of size 0 leaves its entry unset, so the file in the directory stays as it is. The
    // pack counts from 0 and `contents` from 1, so levels[0] goes to level 1.
    for (int i = 0; i < kLevelCount; ++i)
        if (pack.header.levelSizes[i] != 0)
            contents[size_t(i + 1)] = pack.levels[i];
    return replaceLevelContents(directory, "import pack", contents, wait);
}

}  // namespace varnolt
