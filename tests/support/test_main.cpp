// Test entry: the platform application runs headless, then every test of the program runs.
#include "platform/app.h"
#include "platform/crypto.h"
#include "shell/upcalls.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::app_init(argc, argv);
    platform::use_least_password_work(); // many suites hash passwords; the strength is not tested
    install_upcalls();                   // as start-up does: the shared helpers reach their owners
    return RUN_ALL_TESTS();
}
