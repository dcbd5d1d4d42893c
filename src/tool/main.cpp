// varnolt-tool: the level author's command line. No display or window system is needed.

#include <QCoreApplication>

#include "tool/CommandLine.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(varnolt::kToolName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARNOLT_VERSION));
    return varnolt::finishOutput(varnolt::runTool(QCoreApplication::arguments()));
}
