#pragma once
// `varnolt --probe`: starts the editor on a busy level in a temporary directory, dismisses the
// help text at once, and prints the time from the start of main() to the first painted editor
// frame, the time from a stylus move to the painted frame that shows it, and the time from
// closing the last window to the end of the editor.

#include <QElapsedTimer>

#include "shell/ShellOptions.h"

namespace varnolt {

int runProbe(const ShellOptions& options, const QElapsedTimer& sinceStart);

}  // namespace varnolt
