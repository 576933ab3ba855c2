/*
 * Keeps the master side of a pseudo-terminal non-blocking, so that reading it back ends when
 * nothing waits instead of hanging the test.
 */
#include "support/pty.h"

#include "platform/testing_gui.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

Pty::Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // When grantpt or unlockpt fails, path stays empty but master is still open for the destructor
    // to close.
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) path = ::ptsname(master);
}

Pty::~Pty() {
    if (master >= 0) ::close(master);
}

std::string Pty::read_all(int passes) {
    std::string got;
    for (int i = 0; i < passes; ++i) {
        platform::test_pump_events(5);
        char buf[8192];
        ssize_t n;
        while ((n = ::read(master, buf, sizeof buf)) > 0)
            got.append(buf, size_t(n));
    }
    return got;
}
