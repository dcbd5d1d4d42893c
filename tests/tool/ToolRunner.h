#pragma once
// Runs the built varnolt-tool as a user would, as a separate process in a working directory,
// and takes snapshots of a directory tree to show that a failed command wrote nothing.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace varnolt::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// `program` is the tool itself unless a test starts it under another path; `input` is what it
// reads on standard input, which is closed after it.
inline ToolRun runTool(const std::string& workDir, const QStringList& arguments,
                       const QString& program = QStringLiteral(VARNOLT_TOOL_PATH),
                       const std::string& input = {})
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(workDir));
    process.start(program, arguments);
    if (process.waitForStarted(60000)) {
        process.write(input.data(), qint64(input.size()));
        process.closeWriteChannel();
    }
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Turns this process (a child a kill test traces) into the tool, in `workDir`, its messages
// dropped: only what it leaves on the disk counts. Returns only when that failed.
inline void becomeQuietTool(const std::string& workDir, const std::vector<std::string>& arguments)
{
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(workDir.c_str()) != 0)
        return;
    std::vector<char*> argv{const_cast<char*>(VARNOLT_TOOL_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(VARNOLT_TOOL_PATH, argv.data());
}

// Every file under `root` (relative path -> bytes), directories as empty entries ending in '/',
// FIFOs and other special files (which are never opened) as "<special>".
inline std::map<std::string, std::string> snapshot(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string rel = std::filesystem::relative(entry.path(), root).string();
        if (entry.is_directory()) {
            files[rel + "/"] = {};
            continue;
        }
        if (!entry.is_regular_file()) {
            files[rel] = "<special>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        files[rel] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

}  // namespace varnolt::test
