#include "level/LevelPack.h"

#include <algorithm>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "platform/Platform.h"

namespace varnolt {

namespace {

constexpr int kVersionOffset = 0;
constexpr int kSizesOffset = 4;
constexpr int kCommentOffset = kSizesOffset + kLevelCount * 4;
static_assert(kCommentOffset + kPackCommentUnits * 2 == kPackHeaderSize);

constexpr const char* kExportCommentPrompt = VARNOLT_USER_TEXT(
    "Varnolt", "レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。");
constexpr const char* kImportCommentPrompt =
    VARNOLT_USER_TEXT("Varnolt", "レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。");
constexpr const char* kExportCannotOpen = VARNOLT_USER_TEXT("Varnolt", "保存先ファイルが開けません");
constexpr const char* kExportDone = VARNOLT_USER_TEXT("Varnolt", "ファイルに保存しました");
constexpr const char* kExportLevelUnreadableFormat =
    VARNOLT_USER_TEXT("Varnolt", "レベルデータの読み込みに失敗しました。保存を中止しました : %s");
constexpr const char* kImportCannotOpen = VARNOLT_USER_TEXT("Varnolt", "ファイルが開けませんでした");
constexpr const char* kImportUnknownContent = VARNOLT_USER_TEXT("Varnolt", "ファイルの内容が不明です");
constexpr const char* kImportLevelWriteFailed = VARNOLT_USER_TEXT("Varnolt", "レベルデータの出力に失敗しました。ファイルが開けません。");

uint32_t readLe32(std::string_view bytes, size_t offset)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        if (offset + i < bytes.size())
            v |= uint32_t(uint8_t(bytes[offset + i])) << (8 * i);
    return v;
}

void putLe32(std::string& out, size_t offset, uint32_t v)
{
    for (size_t i = 0; i < 4; ++i)
        out[offset + i] = char(uint8_t(v >> (8 * i)));
}

}  // namespace

std::u16string packComment(const LevelPackHeader& header)
{
    const auto end = std::find(header.comment.begin(), header.comment.end(), u'\0');
    return {header.comment.begin(), end};
}

void setPackComment(LevelPackHeader& header, std::u16string_view comment)
{
    comment = comment.substr(0, std::min(comment.find(u'\0'), comment.size()));
    comment = comment.substr(0, std::min<size_t>(comment.size(), kPackCommentMaxLength));
    std::copy(comment.begin(), comment.end(), header.comment.begin());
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
    for (int i = 0; i < kLevelCount; ++i)
        out.append(pack.levels[i], 0, size_t(std::max(pack.header.levelSizes[i], 0)));
    return out;
}

PackReadResult parsePack(std::string_view bytes)
{
    PackReadResult result;
    result.status = PackReadStatus::Invalid;
    auto fail = [&](PackFault fault, int level) {
        result.fault = fault;
        result.faultLevel = level;
        return result;
    };
    if (bytes.size() < 4)
        return fail(PackFault::ShortHeader, 0);
    const LevelPackHeader header = decodePackHeader(bytes);
    if (header.version != kPackVersion)
        return fail(PackFault::BadVersion, 0);
    if (bytes.size() < size_t(kPackHeaderSize))
        return fail(PackFault::ShortHeader, 0);
    for (int i = 0; i < kLevelCount; ++i)
        if (header.levelSizes[i] < 0 || header.levelSizes[i] > kPackLevelMaxBytes)
            return fail(PackFault::SizeOutOfRange, i + 1);

    size_t offset = kPackHeaderSize;
    for (int i = 0; i < kLevelCount; ++i) {
        const size_t size = size_t(header.levelSizes[i]);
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
    if (result.status == PackReadStatus::Ok)
        result.trailingBytes += head->fileSize - int64_t(head->bytes.size());
    return result;
}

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
    for (int i = 0; i < kLevelCount; ++i)
        if (pack.header.levelSizes[i] != 0)
            contents[size_t(i + 1)] = pack.levels[i];
    return replaceLevelContents(directory, "import pack", contents, wait);
}

void exportPack(const std::string& directory, Platform& platform, std::chrono::milliseconds wait)
{
    const auto path = platform.pickPackFile(PackPickMode::Save);
    if (!path)
        return;
    LevelPack pack;
    pack.header = readExportTargetHeader(*path);
    pack.header.version = kPackVersion;
    std::u16string comment = packComment(pack.header);
    if (!platform.runCommentDialog(kExportCommentPrompt, comment))
        return;
    setPackComment(pack.header, comment);
    DirectoryLock lock(directory, LockMode::Shared, wait);
    if (lock.fault() == LockFault::Busy) {
        platform.showFileMessage(kDirectoryBusyFormat, directory);
        return;
    }
    const LevelFileFault fault = gatherLevelFiles(directory, pack);
    lock.release();
    if (fault.level != 0) {
        platform.showFileMessage(kExportLevelUnreadableFormat, levelFilePath(directory, fault.level));
        return;
    }
    if (!writePackFile(*path, pack)) {
        platform.showMessage(kExportCannotOpen);
        return;
    }
    platform.showMessage(kExportDone);
}

void importPack(const std::string& directory, Platform& platform, std::chrono::milliseconds wait)
{
    if (const auto path = platform.pickPackFile(PackPickMode::Open))
        importPackFile(directory, *path, platform, wait);
}

void importPackFile(const std::string& directory, const std::string& path, Platform& platform,
                    std::chrono::milliseconds wait)
{
    // The whole pack is read and checked before anything is shown or written, so a damaged pack
    // can never leave some levels replaced.
    const PackReadResult read = readPackFile(path);
    if (read.status == PackReadStatus::CannotOpen) {
        platform.showMessage(kImportCannotOpen);
        return;
    }
    if (read.status == PackReadStatus::Invalid) {
        platform.showMessage(kImportUnknownContent);
        return;
    }
    // The comment is shown for information only; what the user types there is not used.
    std::u16string comment = packComment(read.pack.header);
    if (!platform.runCommentDialog(kImportCommentPrompt, comment))
        return;
    const LevelOrderResult result = writePackLevels(read.pack, directory, wait);
    if (result.fault == LevelOrderFault::Busy)
        platform.showFileMessage(kDirectoryBusyFormat, directory);
    else if (result.fault != LevelOrderFault::None)
        platform.showMessage(kImportLevelWriteFailed);
}

}  // namespace varnolt
