#pragma once
// Ends the test process (SIGALRM) when the scope takes longer than `seconds`: a call that would
// block for ever shows as a failed test instead of a hung run.

#include <unistd.h>

namespace varnolt::test {

class Deadline {
public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

}  // namespace varnolt::test
