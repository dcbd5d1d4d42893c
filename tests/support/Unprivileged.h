#pragma once
// Root reads a file of mode 000 and writes or searches any directory, so what becomes of a file
// or directory this user may not read, write or search shows only to another user. Such a test
// skips under root and has "MayNot" in its name: when the tests run
// as root, as in CI, its test program's ".unprivileged" entry runs those tests once more as the
// user nobody (tests/cmake/run-unprivileged.sh).

#include <gtest/gtest.h>

#include <unistd.h>

// In a test's body: skip it under root. The else keeps a following else with the caller's if.
#define VARNOLT_SKIP_UNDER_ROOT()                                                                    \
    if (::geteuid() != 0) {                                                                          \
    } else                                                                                           \
        GTEST_SKIP() << "root may read, write and search anything; the .unprivileged entry runs this as nobody"
