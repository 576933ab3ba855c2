// Test entry: the platform application runs headless, then every test of the program runs.
#include "platform/app.h"
#include "platform/crypto.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "shell/upcalls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    // A fresh process for the test of how the program ends: three tones asked for, then main
    // returns (tests/platform/events_test.cpp).
    if (argc == 3 && std::string_view(argv[1]) == "--tones-then-exit") {
        platform::test_set_console_log(argv[2]);
        for (int k = 0; k < 3; ++k)
            platform::play_tone(440, 1, 20);
        return 0;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    platform::app_init(argc, argv);
    platform::use_least_password_work(); // many suites hash passwords; the strength is not tested
    install_upcalls();                   // as start-up does: the shared helpers reach their owners
    return RUN_ALL_TESTS();
}
