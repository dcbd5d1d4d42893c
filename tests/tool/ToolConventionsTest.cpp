// What a shell user expects of the tool: --version, --help-all at every level, and "-" for
// standard input and output where a command reads a level or writes an image.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include "ToolRunner.h"
#include "ToolWorkspace.h"

namespace varnolt::test {
namespace {

ToolRun withInput(const ToolWorkspace& ws, const QStringList& arguments, const std::string& input)
{
    return runTool(ws.path(), arguments, QStringLiteral(VARNOLT_TOOL_PATH), input);
}

TEST(ToolConventions, VersionAndTheWholeHelp)
{
    ToolWorkspace ws;
    const ToolRun version = runTool(ws.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "varnolt-tool " VARNOLT_VERSION "\n");

    // --help-all at the top: the tool's help, then every command's and subcommand's, each under
    // its own usage line.
    const ToolRun all = runTool(ws.path(), {"--help-all"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out.rfind("Usage: varnolt-tool [options] COMMAND", 0), 0u) << all.out;
    for (const char* command : {"dump", "normalize", "render", "sheet", "pack", "pack export", "pack import",
                                "pack info", "check", "play", "solve", "diff", "levels", "levels move",
                                "levels swap", "levels copy", "levels clear", "rank"})
        EXPECT_NE(all.out.find(std::string("\nUsage: varnolt-tool ") + command + " [options]"), std::string::npos)
            << command;
    // Each command's list in the top help is in the whole help too, so none goes undocumented.
    const QString summary = QString::fromStdString(all.out.substr(0, all.out.find("\nOptions:")));
    const QRegularExpression listed(QStringLiteral("\\n  ([a-z]+) "));
    for (auto m = listed.globalMatch(summary); m.hasNext();) {
        const std::string command = m.next().captured(1).toStdString();
        EXPECT_NE(all.out.find("\nUsage: varnolt-tool " + command + " "), std::string::npos) << command;
    }

    // Per command, alone or after the tool's options, with the subcommands where there are any.
    for (const QStringList& args : {QStringList{"pack", "--help-all"}, QStringList{"--help-all", "pack"}}) {
        const ToolRun pack = runTool(ws.path(), args);
        EXPECT_EQ(pack.exitCode, 0) << args.join(' ').toStdString() << pack.err;
        EXPECT_EQ(pack.out.rfind("Usage: varnolt-tool pack [options]", 0), 0u) << pack.out;
        EXPECT_NE(pack.out.find("\nUsage: varnolt-tool pack info [options]"), std::string::npos) << pack.out;
    }
    const ToolRun dump = runTool(ws.path(), {"dump", "--help-all"});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, runTool(ws.path(), {"dump", "--help"}).out);
}

// "-" reads the level from standard input, exactly as the same bytes in a file are read.
TEST(ToolConventions, StandardInputIsALevelFile)
{
    ToolWorkspace ws;
    struct Case {
        QStringList fromFile;
        QStringList fromInput;
    };
    for (const Case& c : {Case{{"dump", "messy.txt"}, {"dump", "-"}},
                          Case{{"play", "open.txt", "--max-seconds", "1"}, {"play", "-", "--max-seconds", "1"}},
                          Case{{"check", "messy.txt"}, {"check", "-"}}}) {
        const std::string file = c.fromFile[1].toStdString();
        const ToolRun fromFile = runTool(ws.path(), c.fromFile);
        const ToolRun fromInput = withInput(ws, c.fromInput, ws.dir.read(file));
        EXPECT_EQ(fromInput.exitCode, fromFile.exitCode) << c.fromInput.join(' ').toStdString() << fromInput.err;
        // Findings name the file as the user did: "-" for standard input.
        QString expected = QString::fromStdString(fromFile.out);
        expected.replace(QString::fromStdString(file), QStringLiteral("-"));
        EXPECT_EQ(fromInput.out, expected.toStdString()) << c.fromInput.join(' ').toStdString();
    }
    // Nothing on standard input is an empty level, as an empty file is.
    ws.dir.write("empty.txt", "");
    EXPECT_EQ(withInput(ws, {"dump", "-"}, "").out, runTool(ws.path(), {"dump", "empty.txt"}).out);
}

// "-o -" writes the image to standard output, the same bytes as to a file, and nothing else.
TEST(ToolConventions, StandardOutputTakesTheImage)
{
    ToolWorkspace ws;
    for (const QStringList& command : {QStringList{"render", "open.txt"}, QStringList{"sheet", "levels"}}) {
        const ToolRun toFile = runTool(ws.path(), command + QStringList{"-o", "out.png"});
        ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
        const ToolRun toOutput = runTool(ws.path(), command + QStringList{"-o", "-"});
        EXPECT_EQ(toOutput.exitCode, 0) << toOutput.err;
        EXPECT_EQ(toOutput.out, ws.dir.read("out.png")) << command.join(' ').toStdString();
        EXPECT_EQ(toOutput.out.rfind("\x89PNG", 0), 0u);
        EXPECT_FALSE(ws.dir.exists("-"));
    }
}

}  // namespace
}  // namespace varnolt::test
