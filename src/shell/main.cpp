// The editor's entry point: the command line, then the application's start-up and event loop.

#include <QApplication>
#include <QElapsedTimer>

#include "shell/CVarnoltApp.h"
#include "shell/ProbeRun.h"
#include "shell/ShellOptions.h"

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(varnolt::kApplicationName));
    // No display name: the window system would add it to every caption ("About — Varnolt"), and
    // each window has its own caption already. Boxes are captioned with the application name.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QStringLiteral(VARNOLT_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("varnolt"));

    const varnolt::ShellOptions options = varnolt::parseShellOptions(QApplication::arguments());
    if (options.probe)
        return varnolt::runProbe(options, sinceStart);

    varnolt::CVarnoltApp varnolt(options);
    if (!varnolt.initInstance())
        return 1;
    return QApplication::exec();
}
