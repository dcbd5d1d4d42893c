/*
 * Drives the export of 32 numbered level files into one pack file, and the import back, against
 * real temporary directories. A scripted platform answers the file picker and the comment dialog
 * and records what is shown. A test queues its answers before it calls exportPack or importPack,
 * then compares file bytes, messages and dialog presets. Expected packs are built byte by byte by
 * the helpers below, so the encoder under test does not vouch for itself. The later tests cut
 * writes short, fail reads and kill an import midway, to pin down that old files survive whole.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "Deadline.h"
#include "ScriptedPlatform.h"
#include "DirectoryEntries.h"
#include "FileSizeLimit.h"
#include "OldOrNew.h"
#include "SyscallFault.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "level/LevelPackCommands.h"
#include "level/LevelFile.h"
#include "level/LevelJournal.h"
#include "level/LevelPack.h"

namespace varnolt {
namespace {

using test::ScriptedPlatform;
using test::TempDir;

// Messages are compared as exact text, so these must match the program's wording character for
// character. kLevelReadFailed is a prefix: the path of the level file that could not be read
// follows it.
const std::string kExportPrompt =
    "レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。";
const std::string kImportPrompt = "レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。";
const std::string kSaved = "ファイルに保存しました";
const std::string kDestinationCannotOpen = "保存先ファイルが開けません";
const std::string kCannotOpen = "ファイルが開けませんでした";
const std::string kUnknownContent = "ファイルの内容が不明です";
const std::string kLevelWriteFailed = "レベルデータの出力に失敗しました。ファイルが開けません。";
const std::string kLevelReadFailed = "レベルデータの読み込みに失敗しました。保存を中止しました : ";

std::string levelName(int n)
{
    return std::to_string(n) + ".txt";
}

// The bytes a header holds: version, 32 sizes, 256 comment units, all little-endian.
std::string headerBytes(int32_t version, const std::array<int32_t, kLevelCount>& sizes,
                        std::u16string_view comment)
{
    // The result is 4 + 32 * 4 + 256 * 2 = 644 bytes long. The sizes start at offset 4 and the
    // comment at offset 132; tests below use both offsets as plain numbers.
    std::string out;
    auto put32 = [&](int32_t v) {
        // Shifting the unsigned value keeps negative sizes well defined: -1 gives four bytes of
        // 0xff, and 4096 gives 00 10 00 00.
        for (int i = 0; i < 4; ++i)
            out += char(uint8_t(uint32_t(v) >> (8 * i)));
    };
    put32(version);
    for (int32_t s : sizes)
        put32(s);
    // Units past the given comment are zero, so a comment of fewer than 256 units comes out
    // terminated. The view may itself hold a zero unit with more text behind it, which the
    // overwrite test relies on.
    for (int i = 0; i < kPackCommentUnits; ++i) {
        const char16_t u = i < int(comment.size()) ? comment[i] : u'\0';
        out += char(uint8_t(u));
        out += char(uint8_t(u >> 8));
    }
    return out;
}

// Levels of a few shapes: CR LF text, bytes the reader would never write, the 4096 limit.
std::string sampleLevel(int n)
{
    // Level 4 gets three lines of text, level 1 binary bytes plus its number, level 2 the letter
    // 'c' 4096 times and level 3 "H 3 3". The explicit length 12 keeps the bytes after the
    // embedded zero, where a plain literal would end.
    switch (n % 4) {
    case 0: return "B " + std::to_string(n) + " 20\r\nE 400 600\r\nW 0 0 480 8\r\n";
    case 1: return std::string("odd\0bytes\xff\xfe\n", 12) + std::to_string(n);
    case 2: return std::string(kPackLevelMaxBytes, char('a' + n % 26));
    default: return "H " + std::to_string(n) + " " + std::to_string(n);
    }
}

// Levels and packs lie in separate directories, so that counting the entries of either one reveals
// a stray temporary or journal. The platform gathers messages over a whole test; a test that
// checks a later step clears them first.
class LevelPackTest : public ::testing::Test {
protected:
    TempDir levels;
    TempDir packs;
    ScriptedPlatform platform;

    void writeAllLevels()
    {
        for (int n = 1; n <= kLevelCount; ++n)
            levels.write(levelName(n), sampleLevel(n));
    }
    // Entry n - 1 belongs to level n. A missing file gets a marker text, so that it differs from
    // an empty file, whose entry is an empty string.
    std::array<std::string, kLevelCount> snapshot() const
    {
        std::array<std::string, kLevelCount> out;
        for (int n = 1; n <= kLevelCount; ++n)
            out[n - 1] = levels.exists(levelName(n)) ? levels.read(levelName(n)) : "<missing>";
        return out;
    }
    // Both answers are queued before the call, because exportPack asks for them while it runs:
    // first the path, then the comment.
    void exportTo(const std::string& path, std::u16string comment)
    {
        platform.answerPick(path);
        platform.answerComment({true, std::move(comment)});
        exportPack(levels.path(), platform);
    }
    // The answer to the comment dialog confirms it without giving a text, since an import shows
    // the comment stored in the pack.
    void importFrom(const std::string& path)
    {
        platform.answerPick(path);
        platform.answerComment({true, std::nullopt});
        importPack(levels.path(), platform);
    }
};

TEST_F(LevelPackTest, ExportWithoutLevelFilesIsHeaderOnlyWithTheComment)
{
    const std::string pack = packs.file("a.teeter");
    exportTo(pack, u"abc");

    // A missing level file counts as size 0 and is no error, so the pack is the 644 header bytes
    // and nothing more.
    EXPECT_EQ(packs.read("a.teeter"), headerBytes(1, {}, u"abc"));
    ASSERT_EQ(platform.commentMessages.size(), 1u);
    EXPECT_EQ(platform.commentMessages[0], kExportPrompt);
    EXPECT_EQ(platform.commentPresets[0], u"");
    EXPECT_EQ(platform.messages, std::vector<std::string>{kSaved});
    // The picker has to come before the comment dialog, because the picked file supplies the
    // comment offered there.
    EXPECT_EQ(platform.events.front(), "pick:save");
}

TEST_F(LevelPackTest, ExportThenImportRestoresEveryLevelByteForByte)
{
    writeAllLevels();
    levels.write(levelName(7), "");                       // empty: size 0
    std::filesystem::remove(levels.file(levelName(9)));   // missing: size 0
    const auto before = snapshot();
    exportTo(packs.file("all.teeter"), u"round trip\r\nsecond line");

    const PackReadResult read = readPackFile(packs.file("all.teeter"));
    ASSERT_EQ(read.status, PackReadStatus::Ok);
    EXPECT_EQ(read.pack.header.levelSizes[6], 0);
    EXPECT_EQ(read.pack.header.levelSizes[8], 0);
    // Level 2 has the sample shape of exactly kPackLevelMaxBytes, so the largest size a pack may
    // hold is part of the round trip.
    EXPECT_EQ(read.pack.header.levelSizes[1], kPackLevelMaxBytes);
    EXPECT_EQ(packComment(read.pack.header), u"round trip\r\nsecond line");
    EXPECT_EQ(read.trailingBytes, 0);

    // The files must differ from the pack, or an import that wrote nothing would pass. Level 9 is
    // not created here: its size is 0, so it must still be missing after the import, not turned
    // into an empty file.
    for (int n = 1; n <= kLevelCount; ++n)
        if (n != 7 && n != 9)
            levels.write(levelName(n), "changed");
    levels.write(levelName(7), "seven, written after the export");
    importFrom(packs.file("all.teeter"));

    auto expected = before;
    expected[6] = "seven, written after the export";  // size 0: left as it lies
    EXPECT_EQ(snapshot(), expected);
    // Import reports nothing when it succeeds: the one message is the export's.
    EXPECT_EQ(platform.messages, std::vector<std::string>{kSaved});
    EXPECT_EQ(platform.commentMessages.back(), kImportPrompt);
    EXPECT_EQ(platform.commentPresets.back(), u"round trip\r\nsecond line");
}

TEST_F(LevelPackTest, ExportStoresTheFirst4096BytesOfALongerLevel)
{
    levels.write(levelName(1), std::string(4096, 'a') + std::string(904, 'b'));
    exportTo(packs.file("p.teeter"), u"");

    const std::string bytes = packs.read("p.teeter");
    ASSERT_EQ(bytes.size(), size_t(kPackHeaderSize + 4096));
    // 4096 is 0x1000, hence 00 10 00 00 at offset 4, the size of level 1. The header states the
    // length of the stored part, not the 5000 bytes of the file.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x00\x10\x00\x00", 4));
    EXPECT_EQ(bytes.substr(kPackHeaderSize), std::string(4096, 'a'));
}

TEST_F(LevelPackTest, ExportOverAPackOffersItsCommentAndKeepsTheOldTail)
{
    // The old pack holds three bytes for level 1, but there is no 1.txt. The new pack takes its
    // levels from the files alone, so this size becomes 0 and "xyz" disappears.
    std::array<int32_t, kLevelCount> oldSizes{};
    oldSizes[0] = 3;
    packs.write("old.teeter", headerBytes(1, oldSizes, u"an old comment") + "xyz");
    levels.write(levelName(2), "B 1 1\r\n");

    exportTo(packs.file("old.teeter"), u"new");

    EXPECT_EQ(platform.commentPresets[0], u"an old comment");
    std::array<int32_t, kLevelCount> newSizes{};
    newSizes[1] = 7;
    // "new" fills units 0 to 2, the terminator replaces the 'o' in unit 3, and units 4 to 13 keep
    // "ld comment". A reader that stops at the first zero sees just "new".
    std::u16string comment = u"new";
    comment += u'\0';
    comment += u"ld comment";  // units past the new terminator stay as they were
    EXPECT_EQ(packs.read("old.teeter"), headerBytes(1, newSizes, comment) + "B 1 1\r\n");
}

TEST_F(LevelPackTest, ExportOverAFileThatIsNotAPackOffersNoCommentAndReplacesIt)
{
    packs.write("notes.teeter", "these are not levels, though long enough for a header? no.");
    exportTo(packs.file("notes.teeter"), u"x");

    EXPECT_EQ(platform.commentPresets[0], u"");
    // Unlike the export over a real pack, the units behind the comment are zero here: none of the
    // old bytes are carried over.
    EXPECT_EQ(packs.read("notes.teeter"), headerBytes(1, {}, u"x"));
}

TEST_F(LevelPackTest, ExportCutsACommentLongerThanTheEditAllowsAt250Units)
{
    exportTo(packs.file("long.teeter"), std::u16string(300, u'c'));
    const auto header = readPackFile(packs.file("long.teeter")).pack.header;
    // 250 of the 256 units leave room for the terminator, so the cut comment still ends where
    // packComment can find it.
    EXPECT_EQ(packComment(header), std::u16string(kPackCommentMaxLength, u'c'));
}

TEST_F(LevelPackTest, CancelAtThePickerOrTheCommentDialogWritesNothing)
{
    writeAllLevels();
    packs.write("keep.teeter", "untouched");

    // No comment answer is queued for the cancelled picker, as the export has to return before it
    // asks. The second call gets past the picker and is cancelled with text already typed, which
    // must be discarded.
    platform.answerPick(std::nullopt);
    exportPack(levels.path(), platform);
    platform.answerPick(packs.file("keep.teeter"));
    platform.answerComment({false, u"typed, then cancelled"});
    exportPack(levels.path(), platform);

    // This export only prepares the pack for the two cancelled imports, so its message is cleared.
    // The level files are then edited to differ from the pack; an import that ignored the cancel
    // would show.
    exportTo(packs.file("good.teeter"), u"");
    platform.messages.clear();
    for (int n = 1; n <= kLevelCount; ++n)
        levels.write(levelName(n), "edited");
    const auto edited = snapshot();
    platform.answerPick(std::nullopt);
    importPack(levels.path(), platform);
    platform.answerPick(packs.file("good.teeter"));
    platform.answerComment({false, std::nullopt});
    importPack(levels.path(), platform);

    EXPECT_EQ(packs.read("keep.teeter"), "untouched");
    EXPECT_EQ(snapshot(), edited);
    EXPECT_TRUE(platform.messages.empty());
    // An answer left over would mean that a call ended before it reached the dialog at which it
    // was meant to be cancelled.
    EXPECT_TRUE(platform.scriptUsedUp());
}

TEST_F(LevelPackTest, ExportThatCannotWriteItsTargetSaysSoAndLeavesItAlone)
{
    // Two different obstacles lead to the same message: a directory in place of the target, and a
    // parent directory that does not exist. The export must not create that parent.
    std::filesystem::create_directory(packs.file("a-directory.teeter"));
    exportTo(packs.file("a-directory.teeter"), u"");
    exportTo(packs.path() + "no-such-dir/p.teeter", u"");

    EXPECT_EQ(platform.messages, (std::vector<std::string>{kDestinationCannotOpen, kDestinationCannotOpen}));
    EXPECT_TRUE(std::filesystem::is_directory(packs.file("a-directory.teeter")));
    EXPECT_FALSE(packs.exists("no-such-dir"));
    // No temporary file is left behind.
    EXPECT_EQ(test::entryCount(packs), 1);
}

// Writes cut short for real: the old pack, and the level files an import could not finish,
// stay byte for byte, and no temporary file is left.
TEST_F(LevelPackTest, WritesCutShortLeaveTheOldFiles)
{
    writeAllLevels();
    exportTo(packs.file("p.teeter"), u"first");
    const std::string oldPack = packs.read("p.teeter");
    platform.messages.clear();
    {
        // 100 bytes are fewer than the 644 of the header, so the new pack cannot be written whole.
        // The limit is confined to this block, because the test writes ordinary files again
        // further down.
        test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        exportTo(packs.file("p.teeter"), u"second");
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{kDestinationCannotOpen});
    EXPECT_EQ(packs.read("p.teeter"), oldPack);
    EXPECT_EQ(test::entryCount(packs), 1);

    for (int n = 1; n <= kLevelCount; ++n)
        levels.write(levelName(n), "local " + std::to_string(n));
    platform.messages.clear();
    {
        test::FileSizeLimit limit(8);  // shorter than every level of the pack
        ASSERT_TRUE(limit.active());
        importFrom(packs.file("p.teeter"));
    }
    // The import reports once for the whole pack, not once for each level.
    EXPECT_EQ(platform.messages, std::vector<std::string>{kLevelWriteFailed});
    for (int n = 1; n <= kLevelCount; ++n)
        EXPECT_EQ(levels.read(levelName(n)), "local " + std::to_string(n));
    EXPECT_EQ(test::entryCount(levels), kLevelCount);
}

TEST_F(LevelPackTest, ImportOfAMissingFileCannotOpenIt)
{
    writeAllLevels();
    const auto before = snapshot();
    // Only the pick is queued: a pack that cannot be opened must end the import before the comment
    // dialog.
    platform.answerPick(packs.file("absent.teeter"));
    importPack(levels.path(), platform);

    EXPECT_EQ(platform.messages, std::vector<std::string>{kCannotOpen});
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(platform.commentPresets.empty());
}

// faultLevel counts levels from 1. It is 0 when the fault lies in the header's length or version
// and not in one level.
struct HostilePack {
    const char* name;
    std::string bytes;
    PackFault fault;
    int faultLevel;
};

std::array<int32_t, kLevelCount> sizesWith(int level, int32_t size)
{
    // level must be 1 to 32, as it is turned into an array index by subtracting 1. The other
    // levels stay at size 0, so they need no data in the pack.
    std::array<int32_t, kLevelCount> s{};
    s[level - 1] = size;
    return s;
}

TEST_F(LevelPackTest, HostilePacksAreNotRecognisedAndChangeNothing)
{
    std::array<int32_t, kLevelCount> twoLevels{};
    twoLevels[0] = 5;
    twoLevels[31] = 10;
    // The faults have an order. The version is judged once four bytes are there, so the short text
    // file is a bad version, while three bytes are a short header. A size out of range is named
    // before missing data: INT32_MAX comes with no data at all. In the last case level 1 takes its
    // 5 bytes and level 32 finds 3 of its 10.
    const HostilePack cases[] = {
        {"empty file", "", PackFault::ShortHeader, 0},
        {"three bytes", std::string("\x01\x00\x00", 3), PackFault::ShortHeader, 0},
        {"header cut short", headerBytes(1, {}, u"c").substr(0, 643), PackFault::ShortHeader, 0},
        {"version 2", headerBytes(2, {}, u""), PackFault::BadVersion, 0},
        {"version 0", headerBytes(0, sizesWith(1, 1), u"") + "x", PackFault::BadVersion, 0},
        {"text file", "B 10 10\r\nE 20 20\r\n", PackFault::BadVersion, 0},
        {"negative size", headerBytes(1, sizesWith(3, -1), u"") + "xx", PackFault::SizeOutOfRange, 3},
        {"size 4097", headerBytes(1, sizesWith(4, 4097), u"") + std::string(4097, 'x'),
         PackFault::SizeOutOfRange, 4},
        {"huge size", headerBytes(1, sizesWith(1, INT32_MAX), u""), PackFault::SizeOutOfRange, 1},
        {"data cut short", headerBytes(1, sizesWith(2, 100), u"") + std::string(50, 'x'),
         PackFault::TruncatedData, 2},
        {"last level cut short", headerBytes(1, twoLevels, u"") + "11111" + "222",
         PackFault::TruncatedData, 32},
    };
    writeAllLevels();
    const auto before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The exact fault is visible only in the parser's result. The import further down turns
        // each of these faults into the same message, so both are checked.
        const PackReadResult parsed = parsePack(c.bytes);
        EXPECT_EQ(parsed.status, PackReadStatus::Invalid);
        EXPECT_EQ(parsed.fault, c.fault);
        EXPECT_EQ(parsed.faultLevel, c.faultLevel);

        packs.write("bad.teeter", c.bytes);
        platform.messages.clear();
        platform.answerPick(packs.file("bad.teeter"));
        importPack(levels.path(), platform);
        EXPECT_EQ(platform.messages, std::vector<std::string>{kUnknownContent});
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(platform.commentPresets.empty()) << "a bad pack never reaches the comment dialog";
}

TEST_F(LevelPackTest, ACommentWithoutTerminatorReadsAs256Units)
{
    // Unit i lies at 132 + 2 * i. Its high byte is already 0, so setting the low byte makes it
    // u'z'. With all 256 units filled, no terminator is left.
    std::string bytes = headerBytes(1, sizesWith(1, 2), u"");
    for (int i = 0; i < kPackCommentUnits; ++i)
        bytes[132 + 2 * i] = 'z';
    bytes += "ok" "after";  // five bytes after the data area are ignored
    packs.write("full.teeter", bytes);

    const PackReadResult read = readPackFile(packs.file("full.teeter"));
    ASSERT_EQ(read.status, PackReadStatus::Ok);
    EXPECT_FALSE(read.commentTerminated);
    EXPECT_EQ(read.trailingBytes, 5);
    importFrom(packs.file("full.teeter"));
    EXPECT_EQ(platform.commentPresets[0], std::u16string(kPackCommentUnits, u'z'));
    EXPECT_EQ(levels.read(levelName(1)), "ok");
}

// All of the pack's levels or none, as a reorder: a directory in place of level 3 stops the
// import before any level file is replaced.
TEST_F(LevelPackTest, ImportWritesNothingWhenALevelCannotBeWritten)
{
    writeAllLevels();
    exportTo(packs.file("p.teeter"), u"");
    const auto exported = snapshot();
    for (int n = 1; n <= kLevelCount; ++n)
        levels.write(levelName(n), "local " + std::to_string(n));
    std::filesystem::remove(levels.file(levelName(3)));
    std::filesystem::create_directory(levels.file(levelName(3)));
    platform.messages.clear();

    importFrom(packs.file("p.teeter"));

    EXPECT_EQ(platform.messages, std::vector<std::string>{kLevelWriteFailed});
    // Guards the check below: if the pack held the same text as the local file, a replaced level 1
    // would go unnoticed.
    EXPECT_NE(exported[0], "local 1");
    EXPECT_TRUE(std::filesystem::is_directory(levels.file(levelName(3))));
    // Levels 1 and 2 matter most here. An import that wrote straight through in order would have
    // replaced them before it met the directory at level 3.
    for (int n = 1; n <= kLevelCount; ++n) {
        if (n != 3) {
            EXPECT_EQ(levels.read(levelName(n)), "local " + std::to_string(n));
        }
    }
    // A journal left behind would be taken up later as an operation to finish, and the refused
    // import would then be carried out after all.
    EXPECT_FALSE(levels.exists(kLevelJournalName));
}

// A level file the author has but the export cannot read: the export writes nothing, names the
// file, and the pack it would have replaced stays byte for byte.
TEST_F(LevelPackTest, ExportStopsAtALevelFileThatExistsButIsNotARegularFile)
{
    writeAllLevels();
    exportTo(packs.file("p.teeter"), u"old");
    const std::string oldPack = packs.read("p.teeter");
    platform.messages.clear();

    std::filesystem::remove(levels.file(levelName(5)));
    ASSERT_EQ(::mkfifo(levels.file(levelName(5)).c_str(), 0644), 0);
    std::filesystem::remove(levels.file(levelName(9)));
    std::filesystem::create_directory(levels.file(levelName(9)));
    {
        // A plain open of a FIFO for reading blocks until a writer appears, and none ever does
        // here. The deadline keeps such a wait from hanging the run.
        const test::Deadline deadline(10);
        exportTo(packs.file("p.teeter"), u"new");
    }
    // The first export stopped at level 5, so its message names that file and not the directory at
    // level 9. With the FIFO gone, the second export gets past level 5 and stops at level 9.
    std::filesystem::remove(levels.file(levelName(5)));  // missing: still an empty level
    exportTo(packs.file("p.teeter"), u"new");

    EXPECT_EQ(platform.messages, (std::vector<std::string>{kLevelReadFailed + levels.file(levelName(5)),
                                                           kLevelReadFailed + levels.file(levelName(9))}));
    EXPECT_EQ(packs.read("p.teeter"), oldPack);
    EXPECT_EQ(test::entryCount(packs), 1);
}

TEST_F(LevelPackTest, ExportStopsAtALevelFileThisUserMayNotRead)
{
    // Root may read a file of mode 0, so the export would succeed there and the test would show
    // nothing.
    VARNOLT_SKIP_UNDER_ROOT();
    writeAllLevels();
    exportTo(packs.file("p.teeter"), u"old");
    const std::string oldPack = packs.read("p.teeter");
    platform.messages.clear();
    ASSERT_EQ(::chmod(levels.file(levelName(5)).c_str(), 0), 0);
    exportTo(packs.file("p.teeter"), u"new");
    EXPECT_EQ(platform.messages, std::vector<std::string>{kLevelReadFailed + levels.file(levelName(5))});
    EXPECT_EQ(packs.read("p.teeter"), oldPack);
}

TEST_F(LevelPackTest, AReadErrorInAnyLevelFileStopsTheExport)
{
    if (!test::supported())
        GTEST_SKIP() << "system calls are struck on x86-64 Linux only";
    writeAllLevels();
    exportTo(packs.file("p.teeter"), u"old");
    const std::string oldPack = packs.read("p.teeter");
    // The ending of a run comes back as an exit code, so each one needs its own number. Other
    // stands for a wrong message, several messages or none.
    enum Result { Written, Stopped, Other };
    long n = 1;
    // Round n makes the nth read below the level directory fail with EIO. The loop ends with the
    // first round that has no such read left to strike: with 32 reads, rounds 1 to 32 must stop
    // the export and round 33 must write the pack.
    for (;; ++n) {
        const auto outcome = test::runWithFault(
            [&] {
                platform.messages.clear();
                exportTo(packs.file("p.teeter"), u"new");
                if (platform.messages == std::vector<std::string>{kSaved})
                    return Written;
                // rfind at position 0 tests for a prefix. Which level file is named depends on n,
                // so the comparison ends after the directory.
                const bool stopped = platform.messages.size() == 1
                    && platform.messages[0].rfind(kLevelReadFailed + levels.path(), 0) == 0;
                return stopped ? Stopped : Other;
            },
            {n, test::FaultKind::Fail, EIO, test::readsUnder(levels.path())});
        if (!outcome.struck) {
            EXPECT_EQ(outcome.exitCode, Written);
            break;
        }
        EXPECT_EQ(outcome.exitCode, Stopped) << "read " << n << " failed";
        ASSERT_EQ(packs.read("p.teeter"), oldPack) << "read " << n << " failed";
        EXPECT_EQ(test::entryCount(packs), 1);
    }
    EXPECT_GE(n, kLevelCount) << "every level file was read";
}

TEST_F(LevelPackTest, AFifoAsThePackIsNeitherReadNorReplaced)
{
    writeAllLevels();
    const auto before = snapshot();
    ASSERT_EQ(::mkfifo(packs.file("fifo.teeter").c_str(), 0644), 0);
    // The deadline covers both calls: a blocking open for reading waits for a writer, and one for
    // writing waits for a reader.
    const test::Deadline deadline(10);
    importFrom(packs.file("fifo.teeter"));
    exportTo(packs.file("fifo.teeter"), u"");
    EXPECT_EQ(platform.messages, (std::vector<std::string>{kCannotOpen, kDestinationCannotOpen}));
    EXPECT_EQ(snapshot(), before);
    // Replacing the target by renaming a finished file over it would have left a regular file
    // here.
    EXPECT_EQ(std::filesystem::status(packs.file("fifo.teeter")).type(), std::filesystem::file_type::fifo);
}

TEST_F(LevelPackTest, AnImportKilledAnywhereEndsOldOrNew)
{
    // Three levels: each import replaces three files, a few dozen file calls in all.
    const int imported[] = {2, 3, 32};
    for (int i : imported)
        levels.write(levelName(i), sampleLevel(i));
    exportTo(packs.file("p.teeter"), u"");
    // These 29 files are written after the export, so the pack holds size 0 for them and an import
    // leaves them alone. They read "local" in the old state and in the new one.
    for (int i = 1; i <= kLevelCount; ++i)
        if (!levels.exists(levelName(i)))
            levels.write(levelName(i), "local");
    const auto exported = snapshot();
    auto local = exported;
    for (int i : imported)
        local[size_t(i - 1)] = "local";
    // lay puts the old state back, write is the import that gets killed, and next does what has to
    // follow: it finishes the operation a journal describes, then takes the snapshot. Only the
    // complete old or complete new state passes; level 2 imported with level 3 still local would
    // fail.
    test::expectOldOrNewAtEveryKillPoint(test::OldOrNew<std::array<std::string, kLevelCount>>{
        .before = local,
        .after = exported,
        .lay =
            [&] {
                for (int i : imported)
                    levels.write(levelName(i), "local");
            },
        .write = [&] { importFrom(packs.file("p.teeter")); },
        .next =
            [&] {
                finishPendingOperation(levels.path());
                return snapshot();
            },
        .alsoExpect =
            [&](const auto&) { EXPECT_EQ(test::entryCount(levels), kLevelCount) << "a journal or temporary is left"; },
        .which = test::KillAt::EveryFileCall,
    });
}

TEST(LevelPackHeaderCodec, DecodeReadsWhatEncodeWrote)
{
    LevelPackHeader h;
    h.version = 1;
    // The sizes run from -7 to 3992, which exercises the sign and more than one byte. The codec
    // passes on a size that parsePack would refuse.
    for (int i = 0; i < kLevelCount; ++i)
        h.levelSizes[i] = i * 129 - 7;
    for (int i = 0; i < kPackCommentUnits; ++i)
        h.comment[i] = char16_t(0x3042 + i);
    const std::string bytes = encodePackHeader(h);
    ASSERT_EQ(bytes.size(), size_t(kPackHeaderSize));
    // The first comment unit, 0x3042, is stored low byte first, directly after the 132 bytes of
    // version and sizes.
    EXPECT_EQ(bytes.substr(132, 2), "\x42\x30");
    EXPECT_EQ(decodePackHeader(bytes), h);
    // Missing bytes of a short input read as 0.
    const LevelPackHeader shortOne = decodePackHeader(bytes.substr(0, 6));
    EXPECT_EQ(shortOne.version, 1);
    // Six bytes hold the version and the low half of the first size. -7 is 0xfffffff9, so the
    // bytes present are f9 ff; with zeros for the other two the value is 0x0000fff9, or 65529.
    EXPECT_EQ(shortOne.levelSizes[0], -7 & 0xffff);
    EXPECT_EQ(shortOne.levelSizes[1], 0);
}

}  // namespace
}  // namespace varnolt
