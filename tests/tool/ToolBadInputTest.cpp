// Bad input to every command: each gives its message and its exit code, and writes nothing.

#include <gtest/gtest.h>

#include "ToolRunner.h"
#include "ToolWorkspace.h"

namespace varnolt::test {
namespace {

// One row of the table below. In the rows, exit code 2 goes with a command line the tool does not
// accept: an unknown option, a missing argument, a number out of range, a --dir that does not
// exist. Exit code 1 goes with a file, directory, pack or comment that a command refuses. So
// `dump` with no argument expects 2, while `dump missing.txt` expects 1.
struct BadInput {
    // Becomes the last part of the test's name through the lambda at the end of the file, so it
    // must be unique in the table and made of letters and digits, without spaces or dashes;
    // GoogleTest rejects other names when it registers the tests.
    const char* name;
    // An option and its value are separate entries, as in "--level", "33"; an empty list runs the
    // tool with no arguments at all. Paths are relative, so that an output file written by
    // mistake, such as out.png, would show up in the workspace that the test compares.
    QStringList arguments;
    int exitCode;
    // Searched for as a plain, case-sensitive substring, so a row can leave out wording it does
    // not care about: "--columns wants" says nothing of the allowed range. An empty string would
    // match whatever was printed.
    const char* message;  // part of the one line on stderr
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadInput. Without it, a failing case would be shown as the raw bytes of the struct instead of
// its name.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state: each case builds a workspace of its own in the test body, so no case sees files
// touched by another and they can run in any order.
class ToolBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(ToolBadInput, ReportsItAndWritesNothing)
{
    const BadInput& c = GetParam();
    ToolWorkspace ws;
    // Taken after the workspace is filled and before the tool starts, so the files the workspace
    // brings along belong to the baseline. In NormalizeMissingAmongGood the good messy.txt comes
    // before the missing file, and the snapshot must still be the same afterwards.
    const auto before = snapshot(ws.path());
    const ToolRun run = runTool(ws.path(), c.arguments);
    // These checks are EXPECT, not ASSERT, so a wrong exit code does not hide a wrong message or a
    // changed directory; one run reports them all.
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Exactly one newline means one finished line: a usage text printed after the message would
    // give 2 or more, and a message without its closing newline would give 0.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(snapshot(ws.path()), before);
}

// The length is tied to the rows that use it: ExportLongComment expects "251 UTF-16 units" in the
// message, and each 'c' is one unit, so the two change together. It must also stay above
// kBadInputs, which copies it while being initialized; objects in one source file are initialized
// from top to bottom, and further down the string would not exist yet.
const QString kLongComment(251, 'c');

// clang-format off
const BadInput kBadInputs[] = {
    {"NoCommand", {}, 2, "no command given"},
    {"UnknownCommand", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
    {"UnknownGlobalOption", {"--frobnicate", "dump", "open.txt"}, 2, "Unknown option 'frobnicate'"},
    {"DirMissing", {"--dir", "nowhere", "dump", "open.txt"}, 2, "--dir nowhere: no such directory"},

    {"DumpMissingFile", {"dump", "missing.txt"}, 1, "missing.txt: no such file"},
    {"DumpDirectory", {"dump", "adir"}, 1, "adir: is a directory, not a file"},
    {"DumpNoArgument", {"dump"}, 2, "missing arguments"},
    {"DumpTwoArguments", {"dump", "open.txt", "messy.txt"}, 2, "too many arguments"},
    {"DumpUnknownOption", {"dump", "--pretty", "open.txt"}, 2, "Unknown option 'pretty'"},

    {"NormalizeMissingAmongGood", {"normalize", "messy.txt", "missing.txt"}, 1, "missing.txt: no such file"},
    {"NormalizeDirectory", {"normalize", "adir"}, 1, "adir: is a directory, not a file"},
    {"NormalizeBeyondTheReadersLimit", {"normalize", "wide.txt"}, 1, "wide.txt: the level's text in the editor's form would exceed 4095 bytes; not rewritten"},
    {"NormalizeUnknownOption", {"normalize", "--dry-run", "messy.txt"}, 2, "Unknown option 'dry-run'"},

    {"RenderMissingFile", {"render", "missing.txt", "-o", "out.png"}, 1, "missing.txt: no such file"},
    {"RenderDirectory", {"render", "adir", "-o", "out.png"}, 1, "adir: is a directory, not a file"},
    {"RenderIntoDirectory", {"render", "open.txt", "-o", "adir"}, 1, "adir: cannot write the file"},
    {"RenderNoOutput", {"render", "open.txt"}, 2, "-o OUT.png is required"},
    {"RenderBadMode", {"render", "open.txt", "-o", "out.png", "--mode", "Paint"}, 2, "not 'Paint'"},
    {"RenderGridTooFine", {"render", "open.txt", "-o", "out.png", "--grid", "2"}, 2, "--grid wants a whole number in 3..100"},
    {"RenderLevelOutOfRange", {"render", "open.txt", "-o", "out.png", "--level", "33"}, 2, "--level wants a whole number in 1..32"},
    {"RenderBadScale", {"render", "open.txt", "-o", "out.png", "--scale", "0"}, 2, "--scale wants a whole number in 1..16"},
    {"RenderBadLanguage", {"render", "open.txt", "-o", "out.png", "--language", "de"}, 2, "--language wants ja or en, not 'de'"},
    {"RenderBadPanel", {"render", "open.txt", "-o", "out.png", "--panel", "10"}, 2, "--panel wants X,Y"},

    {"SheetNotAPack", {"sheet", "notapack.teeter", "-o", "out.png"}, 1, "notapack.teeter: not a level pack"},
    {"SheetOversize", {"sheet", "oversize.teeter", "-o", "out.png"}, 1, "oversize.teeter: the size of level 3 is outside 0..4096"},
    {"SheetTruncated", {"sheet", "truncated.teeter", "-o", "out.png"}, 1, "truncated.teeter: the data of level 1 is cut short"},
    {"SheetMissing", {"sheet", "missing", "-o", "out.png"}, 1, "missing: no such file"},
    {"SheetBadColumns", {"sheet", "levels", "-o", "out.png", "--columns", "0"}, 2, "--columns wants"},

    {"ExportMissingDir", {"pack", "export", "nowhere", "out.teeter"}, 1, "nowhere: no such directory"},
    {"ExportFileAsDir", {"pack", "export", "open.txt", "out.teeter"}, 1, "open.txt: not a directory"},
    {"ExportIntoDirectory", {"pack", "export", "levels", "adir"}, 1, "adir: is a directory, not a file"},
    {"ExportLongComment", {"pack", "export", "levels", "out.teeter", "--comment", kLongComment}, 1, "out.teeter: the comment has 251 UTF-16 units"},
    {"ExportLongCommentFile", {"pack", "export", "levels", "out.teeter", "--comment-file", "long-comment.txt"}, 1, "long-comment.txt: the comment has 251"},
    {"ExportHugeCommentFile", {"pack", "export", "levels", "out.teeter", "--comment-file", "huge-comment.txt"}, 1, "huge-comment.txt: the comment file has 6000 bytes"},
    {"ExportCommentFileMissing", {"pack", "export", "levels", "out.teeter", "--comment-file", "missing.txt"}, 1, "missing.txt: no such file"},
    {"ExportTwoComments", {"pack", "export", "levels", "out.teeter", "--comment", "a", "--comment-file", "open.txt"}, 2, "exclude each other"},
    {"ExportUnknownOption", {"pack", "export", "--force", "levels", "out.teeter"}, 2, "Unknown option 'force'"},
    {"PackNoSubcommand", {"pack"}, 2, "missing arguments"},
    {"PackUnknownSubcommand", {"pack", "merge", "a", "b"}, 2, "unknown command 'merge'"},

    {"ImportNotAPack", {"pack", "import", "notapack.teeter", "levels"}, 1, "notapack.teeter: not a level pack: its first four bytes do not hold 1"},
    {"ImportShortHeader", {"pack", "import", "short.teeter", "levels"}, 1, "short.teeter: not a level pack: shorter than its 644-byte header"},
    {"ImportOversize", {"pack", "import", "oversize.teeter", "levels"}, 1, "the size of level 3 is outside 0..4096"},
    {"ImportTruncated", {"pack", "import", "truncated.teeter", "levels"}, 1, "the data of level 1 is cut short"},
    {"ImportMissing", {"pack", "import", "missing.teeter", "levels"}, 1, "missing.teeter: no such file"},
    {"ImportDirectoryAsPack", {"pack", "import", "adir", "levels"}, 1, "adir: is a directory, not a file"},
    {"ImportIntoMissingDir", {"pack", "import", "good.teeter", "nowhere"}, 1, "nowhere: no such directory"},

    {"InfoNotAPack", {"pack", "info", "notapack.teeter"}, 1, "notapack.teeter: not a level pack"},
    {"InfoTruncated", {"pack", "info", "truncated.teeter"}, 1, "the data of level 1 is cut short"},
    {"InfoUnknownOption", {"pack", "info", "--xml", "good.teeter"}, 2, "Unknown option 'xml'"},

    {"CheckMissing", {"check", "missing.txt"}, 1, "missing.txt: no such file"},
    {"CheckBadBallRadius", {"check", "open.txt", "--ball-radius", "0"}, 2, "--ball-radius wants a whole number in 1..200"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryCommand, ToolBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnolt::test
