#pragma once
// Root reads a file of mode 000, so what becomes of a file this user may not read shows only to
// another user. Such a test skips under root and has "MayNotRead" in its name: when the tests run
// as root, as in CI, each test program's ".unprivileged" entry runs those tests once more as the
// user nobody (tests/cmake/run-unprivileged.sh).

#include <gtest/gtest.h>

#include <unistd.h>

// In a test's body: skip it under root. The else keeps a following else with the caller's if.
#define VARNOLT_SKIP_UNDER_ROOT()                                                                    \
    if (::geteuid() != 0) {                                                                          \
    } else                                                                                           \
        GTEST_SKIP() << "root reads a file of mode 000; the .unprivileged entry runs this as nobody"
