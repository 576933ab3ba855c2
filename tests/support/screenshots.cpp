/*
 * Saves window pictures only when the environment names a folder. Both savers pump events first,
 * so that waiting paints can land before the picture is taken, and they do so even when no picture
 * is wanted.
 */
#include "support/screenshots.h"

#include "platform/testing_gui.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::string shot_dir() {
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    return dir != nullptr ? std::string(dir) : std::string();
}

std::string shot_path(const std::string& file) {
    const std::string dir = shot_dir();
    return dir.empty() ? std::string() : dir + "/" + file;
}

void save_window_shot(int window, const std::string& file, int ms) {
    platform::test_pump_events(ms);
    if (!shot_dir().empty()) {
        EXPECT_TRUE(platform::test_save_window_png(window, shot_path(file)));
    }
}

void shoot(int window, const std::string& file) {
    platform::test_pump_events(50);
    // Checked whether or not pictures are wanted, so a missing window fails the test either way.
    ASSERT_TRUE(platform::window_exists(window)) << file;
    if (!shot_dir().empty()) {
        EXPECT_TRUE(platform::test_save_window_png(window, shot_path(file)));
    }
}
