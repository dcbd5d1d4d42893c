// The editor's entry point: the command line, then the application's start-up and event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <optional>

#include "shell/CVarnoltApp.h"
#include "shell/ProbeRun.h"
#include "shell/ShellOptions.h"
#include "shell/WindowSystem.h"

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(varnolt::kApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARNOLT_VERSION));
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The command line is read before the window system is reached, so that --help, --version
    // and a mistake in it are answered without a display.
    varnolt::ShellOptions options;
    QStringList arguments;
    {
        QCoreApplication commandLine(argc, argv);
        nameApplication();
        arguments = QCoreApplication::arguments();
        options = varnolt::parseShellOptions(varnolt::withoutWindowSystemOptions(arguments));
    }
    if (!varnolt::windowSystemReachable(arguments)) {
        std::fprintf(stderr, "%s\n", varnolt::kNoDisplayMessage);
        return 1;
    }

    // A display that is set but does not answer shows only when Qt tries it.
    std::optional<varnolt::WindowSystemConnection> connecting(std::in_place);
    QApplication app(argc, argv);
    connecting.reset();
    nameApplication();
    // No display name: the window system would add it to every caption ("About — Varnolt"), and
    // each window has its own caption already. Boxes are captioned with the application name.
    QApplication::setApplicationDisplayName(QString());
    // The desktop entry, icons and metainfo go by the application ID.
    QApplication::setDesktopFileName(QStringLiteral(VARNOLT_APPLICATION_ID));

    if (options.probe)
        return varnolt::runProbe(options, sinceStart);
    varnolt::CVarnoltApp varnolt(options);
    if (!varnolt.initInstance())
        return 1;
    return QApplication::exec();
}
