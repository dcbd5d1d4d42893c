// Files and file systems as a hostile user sets them up: FIFOs and unreadable files where levels
// and packs are expected, ".." after a symbolic link, a full disk as standard output, comments
// that would reorder the terminal's text, and levels the editor's form would cut.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>

#include "ToolRunner.h"
#include "ToolWorkspace.h"
#include "Unprivileged.h"
#include "level/LevelFile.h"

namespace varnolt::test {
namespace {

// The tool workspace with FIFOs in place of a level file, a pack and a level of a directory.
struct HostileWorkspace : ToolWorkspace {
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and none
    // does here, so a command gets past these paths only by finding out what kind of file it has
    // before it waits for data.
    HostileWorkspace()
    {
        mkfifo(dir.file("fifo.txt").c_str(), 0644);
        mkfifo(dir.file("fifo.teeter").c_str(), 0644);
        // Directory g holds a readable level 1, a FIFO as level 5 and no file for the other
        // numbers, so one directory shows a good, an unreadable and a missing level side by side.
        std::filesystem::create_directory(dir.file("g"));
        dir.write("g/1.txt", kOpenLevel);
        mkfifo(dir.file("g/5.txt").c_str(), 0644);
    }
};

struct FifoCase {
    const char* name;
    QStringList arguments;
    // The path as the message prints it, which need not be among the arguments: "sheet g" is given
    // the directory and has to name g/5.txt inside it.
    const char* named;  // the file the message names
};

void PrintTo(const FifoCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolFifo : public ::testing::TestWithParam<FifoCase> {};

// QProcess gives up after a minute, so a command that blocks fails here instead of hanging.
TEST_P(ToolFifo, IsNotARegularFileAndNothingIsWritten)
{
    const FifoCase& c = GetParam();
    HostileWorkspace ws;
    // Taken before the run and compared after it, so that an out.png or out.teeter begun before
    // the FIFO was noticed fails the test even though the exit code and the message are right.
    const auto before = snapshot(ws.path());
    const ToolRun run = runTool(ws.path(), c.arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(std::string(c.named) + ": not a regular file"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(ws.path()), before);
}

// clang-format off
const FifoCase kFifoCases[] = {
    {"Dump", {"dump", "fifo.txt"}, "fifo.txt"},
    {"Render", {"render", "fifo.txt", "-o", "out.png"}, "fifo.txt"},
    {"Normalize", {"normalize", "fifo.txt"}, "fifo.txt"},
    {"NormalizeCheck", {"normalize", "--check", "fifo.txt"}, "fifo.txt"},
    {"CheckLevel", {"check", "fifo.txt"}, "fifo.txt"},
    {"CheckPack", {"check", "fifo.teeter"}, "fifo.teeter"},
    {"SheetOfDirectory", {"sheet", "g", "-o", "out.png"}, "g/5.txt"},
    {"SheetOfPack", {"sheet", "fifo.teeter", "-o", "out.png"}, "fifo.teeter"},
    {"ExportLevel", {"pack", "export", "g", "out.teeter"}, "g/5.txt"},
    {"ExportTarget", {"pack", "export", "levels", "fifo.teeter"}, "fifo.teeter"},
    {"ExportCommentFile", {"pack", "export", "levels", "out.teeter", "--comment-file", "fifo.txt"}, "fifo.txt"},
    {"Import", {"pack", "import", "fifo.teeter", "levels"}, "fifo.teeter"},
    {"Info", {"pack", "info", "fifo.teeter"}, "fifo.teeter"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryCommand, ToolFifo, ::testing::ValuesIn(kFifoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 5 exists but is a FIFO, level 6 has no file at all: the first must be an error, the second
// only a warning. Both are looked for on standard output, where check puts its findings, not on
// standard error.
TEST(ToolHostileFiles, CheckCallsALevelFileItCannotReadAnErrorNotMissing)
{
    HostileWorkspace ws;
    const ToolRun run = runTool(ws.path(), {"check", "g"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("g/5.txt: error: unreadable-level: the level file exists but cannot be read "
                           "(not a regular file)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("g/6.txt: warning: missing-level"), std::string::npos) << run.out;
}

TEST(ToolHostileFiles, ALevelFileThisUserMayNotReadStopsTheExport)
{
    // Root passes the permission checks, so mode 0 would not stop it from reading the file.
    VARNOLT_SKIP_UNDER_ROOT();
    ToolWorkspace ws;
    // The first export runs while every level is still readable, to have an earlier pack that the
    // failing export could damage.
    ASSERT_EQ(runTool(ws.path(), {"pack", "export", "levels", "p.teeter"}).exitCode, 0);
    const std::string oldPack = ws.dir.read("p.teeter");
    ASSERT_EQ(::chmod(ws.dir.file("levels/2.txt").c_str(), 0), 0);

    // The new comment makes this pack differ from the old one even where the levels are the same,
    // so a pack that was rewritten after all cannot pass the byte comparison below.
    const ToolRun run = runTool(ws.path(), {"pack", "export", "levels", "p.teeter", "--comment", "new"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("levels/2.txt: cannot read the level file; the pack is not written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ws.dir.read("p.teeter"), oldPack);
    const ToolRun check = runTool(ws.path(), {"check", "levels"});
    EXPECT_NE(check.out.find("levels/2.txt: error: unreadable-level"), std::string::npos) << check.out;
}

// Shortening the path as text turns ln/../g into g, while the kernel follows ln to real/sub first
// and so reaches real/g. The directories are laid out so that the two readings end in different
// places.
TEST(ToolHostileFiles, DotDotAfterASymbolicLinkIsResolvedByTheKernel)
{
    ToolWorkspace ws;
    std::filesystem::create_directories(ws.dir.file("real/sub"));
    std::filesystem::create_directory(ws.dir.file("real/g"));
    std::filesystem::create_directory_symlink("real/sub", ws.dir.file("ln"));

    // ln/.. is real, as `ls ln/..` shows, not the working directory.
    const ToolRun import = runTool(ws.path(), {"pack", "import", "good.teeter", "ln/../g"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(ws.dir.read("real/g/1.txt"), kOpenLevel);
    // A g directly in the workspace would mean that the import had dropped "ln/.." as text.
    EXPECT_FALSE(ws.dir.exists("g"));

    const ToolRun dump = runTool(ws.path(), {"--dir", "ln/../g", "dump", "1.txt"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // The opposite case: read as text the path would be the workspace's own levels directory,
    // which exists, but through the link it is real/levels, which does not. Success here would
    // therefore be the wrong answer.
    const ToolRun missing = runTool(ws.path(), {"--dir", "ln/../levels", "dump", "1.txt"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--dir ln/../levels: no such directory"), std::string::npos) << missing.err;
}

// Each write to /dev/full fails with ENOSPC, whose text ends the expected message. A command must
// report that its output was lost and not exit with 0, whether it prints plain text or JSON.
TEST(ToolHostileFiles, OutputThatDoesNotReachStandardOutputFails)
{
    ToolWorkspace ws;
    ASSERT_EQ(runTool(ws.path(), {"pack", "export", "levels", "p.teeter"}).exitCode, 0);
    for (const QStringList& arguments : {QStringList{"dump", "open.txt"}, QStringList{"pack", "info", "--json", "p.teeter"},
                                         QStringList{"check", "--json", "levels"}}) {
        // QProcess is used directly because standard output has to go to the device, while
        // standard error is still captured for the comparison.
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(ws.path()));
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VARNOLT_TOOL_PATH), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "varnolt-tool: cannot write to standard output: No space left on device\n");
    }
}

TEST(ToolHostileFiles, CommentCharactersThatWouldNotShowAsThemselvesAreEscaped)
{
    ToolWorkspace ws;
    // A bidirectional override and an isolate, invisible characters, the line and paragraph
    // separators, a control code, a format character beyond 16 bits and half a surrogate pair.
    const std::u16string comment =
        u"a\u202Eb\u2066c\u200Bd\uFEFFe\u2028f\u2029g\u0007h\U000E0041i" + std::u16string(1, char16_t(0xD800)) + u"j";
    LevelPack pack = packOf({{1, kOpenLevel}});
    setPackComment(pack.header, comment);
    ws.dir.write("hostile.teeter", encodePack(pack));

    // Invisible and reordering characters appear by code point, U+E0041 as one character although
    // it takes two 16-bit units. The control code and the lone surrogate both become U+FFFD, the
    // bytes EF BF BD.
    const char* shown = "a<U+202E>b<U+2066>c<U+200B>d<U+FEFF>e<U+2028>f<U+2029>g\xEF\xBF\xBDh<U+E0041>i\xEF\xBF\xBDj";
    const ToolRun info = runTool(ws.path(), {"pack", "info", "hostile.teeter"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(info.out.substr(0, info.out.find('\n')), std::string("comment: ") + shown);
    const ToolRun import = runTool(ws.path(), {"pack", "import", "hostile.teeter", "levels"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(import.out.substr(0, import.out.find('\n')), shown);

    const ToolRun json = runTool(ws.path(), {"pack", "info", "--json", "hostile.teeter"});
    const QString exact = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object()["comment"].toString();
    // JSON gives the comment back unescaped, except that half a surrogate pair has no valid UTF-8
    // form. The comment has 20 units, the last two being that half and "j", so the first 18 are
    // compared.
    EXPECT_EQ(exact.left(exact.size() - 2), QString::fromStdU16String(comment.substr(0, comment.size() - 2)));
}

struct LossCase {
    const char* name;
    // A std::string and not a C string, since one case holds a zero byte in the middle.
    std::string text;
    const char* lost;  // part of the message
};

void PrintTo(const LossCase& c, std::ostream* os)
{
    *os << c.name;
}

// Gives a ball line and an E line, then count lines that all differ: for 'W' the first is "W 0 0
// 10 1", for any other letter "H 100 0". Repeated lines thus play no part in what is dropped.
std::string manyLines(char letter, int count)
{
    std::string out = "B 240 80\r\nE 240 560\r\n";
    for (int i = 0; i < count; ++i)
        out += letter == 'W' ? "W 0 " + std::to_string(i) + " 10 " + std::to_string(i + 1) + "\r\n"
                             : "H 100 " + std::to_string(i) + "\r\n";
    return out;
}

class ToolNormalizeLoss : public ::testing::TestWithParam<LossCase> {};

// The same file goes through twice: the refusal must leave its bytes as they were, or the forced
// run would start from something else.
TEST_P(ToolNormalizeLoss, IsRefusedUnlessForced)
{
    const LossCase& c = GetParam();
    ToolWorkspace ws;
    ws.dir.write("lossy.txt", c.text);
    const ToolRun refused = runTool(ws.path(), {"normalize", "lossy.txt"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("lossy.txt: not rewritten: the editor's form would lose what the editor drops: "),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find(c.lost), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("(--force rewrites it anyway)"), std::string::npos) << refused.err;
    EXPECT_EQ(ws.dir.read("lossy.txt"), c.text);

    const ToolRun forced = runTool(ws.path(), {"normalize", "--force", "lossy.txt"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_EQ(forced.out, "lossy.txt\n");
    // The expected bytes come from the level code itself: what readLevelText keeps of the lossy
    // text, written out by formatLevelText. Forcing drops exactly what the reader drops.
    LevelData level;
    readLevelText(c.text, level);
    EXPECT_EQ(ws.dir.read("lossy.txt"), formatLevelText(level));
}

// Each case loses one kind of thing. 150 walls less the first 100 leave 50, and 120 holes leave
// 20. The third stays at 50 holes, so only its 4200 extra characters count. In the last, "B 1 1"
// with its line end fills offsets 0 to 6, which puts the zero byte at 7; the explicit length 21
// keeps the text after it, where a plain C string would end.
const LossCase kLossCases[] = {
    {"WallsBeyond100", manyLines('W', 150), "50 walls beyond the first 100"},
    {"HolesBeyond100", manyLines('H', 120), "20 holes beyond the first 100"},
    {"TextBeyondTheReader", manyLines('H', 50) + std::string(4200, '#'), "the file has"},
    {"TextAfterAZeroByte", std::string("B 1 1\r\n\0W 0 0 10 10\r\n", 21), "a zero byte at offset 7"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Losses, ToolNormalizeLoss, ::testing::ValuesIn(kLossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 255 bytes is the usual limit for one file name on Linux, so a temporary file named by adding a
// suffix to this name could not be created.
TEST(ToolHostileFiles, AFileNameOfTheLongestLengthIsRewritten)
{
    ToolWorkspace ws;
    const std::string name(255, 'n');
    ws.dir.write("levels/" + name, kMessyLevel);
    const ToolRun run = runTool(ws.path(), {"normalize", QString::fromStdString("levels/" + name)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ws.dir.read("levels/" + name), kMessyLevelNormalized);
    // Three entries are this file and two others in levels; a temporary left behind by the rewrite
    // would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ws.dir.file("levels")), {}), 3);
}

}  // namespace
}  // namespace varnolt::test
