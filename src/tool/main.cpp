// varnolt-tool: the level author's command line. No display or window system is needed.

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/CommandLine.h"
#include "tool/ToolMessages.h"

namespace {

// What the command printed is only out once standard output has taken it: a full disk or a
// closed pipe shows at the flush at the latest, and a command whose output is lost has failed.
int outputChecked(int exitCode)
{
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return exitCode;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
    varnolt::printErr(QString::fromLatin1(varnolt::messages::kCannotWriteOutput)
                          .arg(QString::fromLatin1(varnolt::kToolName), reason));
    return exitCode == varnolt::kExitOk ? varnolt::kExitFailure : exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(varnolt::kToolName));
    return outputChecked(varnolt::runTool(QCoreApplication::arguments()));
}
