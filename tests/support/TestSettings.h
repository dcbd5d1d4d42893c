#pragma once
// Keeps a test's QSettings away from the user's own: every settings file goes to a directory of
// its own for the whole test program.

#include <QSettings>
#include <QStandardPaths>
#include <QString>

#include "TempDir.h"

namespace varnolt::test {

inline void isolateSettings()
{
    static TempDir dir;
    QStandardPaths::setTestModeEnabled(true);
    const QString path = QString::fromStdString(dir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

// Forgets everything the editor remembered, so each test starts as on a first run.
inline void clearSettings()
{
    QSettings(QStringLiteral("Varnolt"), QStringLiteral("Varnolt")).clear();
}

}  // namespace varnolt::test
