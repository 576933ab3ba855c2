// A barcode scanner at the Add to Order window while the program's own main loop runs: the ids
// and Returns it types arrive through the event queue at a scanner's pace and become lines in
// scan order, whatever else is on screen or being said.
#include "common/front_window.h"
#include "orders/entry_fixture.h"

#include "common/notices.h"
#include "common/preference_numbers.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "shell/main_loop.h"
#include "storage/preferences.h"

#include <cstdlib>

namespace {

const std::string kIds[] = {"4006381333931", "4006381333948", "4006381333955"};

class Scanner : public LoopTest {
protected:
    // Each id and its Return typed within 50 ms (3 ms a key), the next id 10 ms after.
    static std::vector<platform::TypedKey> scans(int count) {
        std::vector<platform::TypedKey> keys;
        uint32_t at = 20;
        for (int n = 0; n < count; ++n) {
            for (const platform::TypedKey& k : platform::typed_keys(kIds[n] + "\r", at, 3))
                keys.push_back(k);
            at = keys.back().at_ms + 10;
        }
        return keys;
    }

    void expect_scanned_lines(int count) {
        ASSERT_EQ(line_count(), count);
        for (int n = 0; n < count; ++n) {
            EXPECT_EQ(line_field(n + 1, kLineItemId), kIds[n]) << "line " << n + 1;
            EXPECT_EQ(text_value(line_field(n + 1, kLineQuantity)), 1);
        }
        EXPECT_EQ(text(kIdField), " ");
        EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
        EXPECT_EQ(record_field(saved_entry(count), kLineItemId), kIds[count - 1]);
    }

    // Saves what the screen shows when LORVIK_SHOT_DIR names a folder (for looking at under a
    // real display).
    void shoot(const std::string& name) {
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        if (!dir || !*dir) return;
        platform::test_pump_events(300);
        EXPECT_TRUE(platform::test_save_screen_png(std::string(dir) + "/" + name));
    }
};

TEST_F(Scanner, ThreeScansBecomeThreeLinesInScanOrder) {
    open_entry();
    platform::test_start_typist(scans(3));
    run_until_typed();
    expect_scanned_lines(3);
}

TEST_F(Scanner, AFadingNoticeDoesNotTakeTheKeys) {
    open_entry();
    showmessage("Drawer opened");
    message("Welcome back", int16_t(kAddToOrderWindow), 4);
    platform::test_start_typist(scans(3));
    run_until_typed();
    expect_scanned_lines(3);
}

TEST_F(Scanner, SpokenFeedbackDoesNotHoldTheKeys) {
    g_pref_A[kPrefVoiceFeedback] = 1;
    save_item(kIds[1], {{1, kIds[1]}, {2, "Pencil HB"}, {3, "0.80"}, {45, "A pencil"}});
    open_entry();
    platform::test_clear_spoken_texts();
    platform::test_start_typist(scans(3));
    run_until_typed();
    expect_scanned_lines(3);
    ASSERT_FALSE(platform::test_spoken_texts().empty());
    EXPECT_EQ(platform::test_spoken_texts().front(), "A pencil");
}

TEST_F(Scanner, AMisreadCodeWritesNothingAndAsksNothing) {
    open_entry();
    platform::test_start_typist(platform::typed_keys("40063813\r", 20, 3));
    run_until_typed();
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(text(kFirstMessage), "40063813 cannot be found");
    EXPECT_EQ(text(kIdField), "40063813"); // kept as typed, for the clerk to correct
    EXPECT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
}

TEST_F(Scanner, WhatTheClerkSees) {
    open_entry();
    platform::test_start_typist(scans(2));
    run_until_typed();
    expect_scanned_lines(2);
    shoot("window19-after-two-scans.png");
    close_additemwindow();

    load_item("NOPRICE");
    g_askquantity_once = kAskAmount;
    enter_itemtosell();
    request_information();
    main_loop_pass();
    shoot("window19-small-entry.png");
}

} // namespace
