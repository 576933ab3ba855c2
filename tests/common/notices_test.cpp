// The temporary notice, the message window and speech, headless.
#include "common/front_window.h"
#include "common/notices.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "platform/testing_gui.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "storage/preferences.h"
#include "support/fixture.h"

using namespace platform;

#include <cstdlib>

namespace {

// Where views of test windows go: LORVIK_SCREENSHOTS when set (to look at them), else the
// temporary home.
std::string shot_path(const std::string& home, const std::string& name) {
    // A variable that is set but empty counts as not set; otherwise the pictures would go to the
    // root of the disk.
    const char* dir = std::getenv("LORVIK_SCREENSHOTS");
    return (dir && *dir ? std::string(dir) : home) + "/" + name;
}

// Windows, timers, sounds and speech are shared by the whole process, so the fixture clears them
// before and after each test. Sound and speech are recorded instead of played, which lets the
// tests count them.
class NoticesTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        close_leftovers(); // a notice another test left fading
        test_record_sounds(true);
        test_clear_recorded_sounds();
        test_record_speech(true);
        test_clear_spoken_texts();
    }
    void close_leftovers() {
        for (int w : {int(kNoticeWindow), int(kMessageWindow), 1}) {
            close_window(w);
            // The open flag is held apart from the window itself, so both are put back together.
            g_windowopen_A[w] = 0;
        }
        // Fades still under way are run to their end, so that no old timer acts on a window of the
        // next test.
        while (test_running_timers() > 0)
            test_fire_timers();
    }
    void TearDown() override {
        close_leftovers();
        test_set_screen_size(0, 0);
        test_record_speech(true); // headless runs keep recording
        test_record_sounds(false);
        TempHome::TearDown();
    }
};

TEST_F(NoticesTest, NoticeSizeFollowsTheScreenWidth) {
    // The notice is centred across the screen: (1024 - 300) / 2 gives 362, (1280 - 500) / 2 gives
    // 390 and (1440 - 500) / 2 gives 470. Its size and font grow with the screen while the top
    // stays at 30.
    struct Case {
        int screen, left, width, height, font;
    } cases[] = {{1024, 362, 300, 50, 14}, {1280, 390, 500, 80, 18}, {1440, 470, 500, 80, 22}};
    for (const Case& c : cases) {
        test_set_screen_size(c.screen, 900);
        TemporaryAlert(0, "Saved", "");
        Rect b = window_bounds(kNoticeWindow);
        EXPECT_EQ(b.left, c.left) << c.screen;
        EXPECT_EQ(b.top, 30);
        EXPECT_EQ(b.width(), c.width) << c.screen;
        EXPECT_EQ(b.height(), c.height) << c.screen;
        EXPECT_EQ(control_font(kNoticeWindow, 1).size, c.font) << c.screen;
        EXPECT_EQ(control_text(kNoticeWindow, 1), "\rSaved");
        EXPECT_EQ(window_kind(kNoticeWindow), WindowKind::Notice);
        // The notice has to go before the next case, since a second notice only beeps while one is
        // showing and would keep the old size.
        close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        while (test_running_timers() > 0)
            test_fire_timers();
    }
}

TEST_F(NoticesTest, NoticeFadesAndClosesAndASecondOneOnlyBeeps) {
    test_set_screen_size(1280, 1024);
    TemporaryAlert(0, "Order Saved", "x"); // a one-character second line is not shown
    EXPECT_FALSE(control_exists(kNoticeWindow, 2));
    EXPECT_DOUBLE_EQ(window_opacity(kNoticeWindow), 0.9);
    TemporaryAlert(0, "Another", "");
    // The second call leaves one sound as its only trace; the first text stays.
    ASSERT_EQ(test_recorded_sounds().size(), 1u);
    EXPECT_EQ(control_text(kNoticeWindow, 1), "\rOrder Saved");

    // A view of the notice as the clerk sees it.
    test_save_window_png(kNoticeWindow, shot_path(home, "notice.png"));

    int steps = 0;
    // The limit of 100 ends the loop if the fade never closes the window, so the test fails
    // instead of hanging.
    while (window_exists(kNoticeWindow) && steps < 100) {
        test_fire_timers();
        ++steps;
    }
    EXPECT_FALSE(window_exists(kNoticeWindow));
    EXPECT_EQ(window_state(kNoticeWindow), 0);
    // Twenty-eight steps of 0.025 bring 0.9 to about 0.2, and the twenty-ninth closes the window.
    EXPECT_EQ(steps, 29); // 0.9 down by 0.025 until below 0.2, then the closing step
    EXPECT_EQ(test_running_timers(), 0);

    // No flag is reset by hand here: the fade has closed the notice completely, so a new one can
    // open at once.
    TemporaryAlert(0, "Two lines", "Second line");
    EXPECT_EQ(control_text(kNoticeWindow, 2), "Second line");
    EXPECT_EQ(control_font(kNoticeWindow, 2).size, 17);
}

TEST_F(NoticesTest, MessageWindowPlacementAndSize) {
    test_set_screen_size(1280, 1024);
    // The corners are given as top, left, bottom, right, so this window is 600 high and 800 wide.
    // The placement checks below are worked out from that.
    ASSERT_EQ(create_window(1, WindowKind::Document, make_rect(100, 100, 700, 900), "Sales"), 0);
    select_window(kSellingWindow);
    g_windowopen_A[kSellingWindow] = 1;
    // This text, sent with 12345, ends up in the fading notice, while the calls below that pass 0
    // open the message window.
    message("This is a Completed Order", 1, 12345);
    EXPECT_FALSE(window_exists(kMessageWindow));
    EXPECT_TRUE(window_exists(kNoticeWindow));

    message("Start an Order to Add Items", 1, 0); // 27 characters: size 30
    ASSERT_TRUE(window_exists(kMessageWindow));
    Rect b = window_bounds(kMessageWindow);
    // The message starts 20 to the left of the window it belongs to: 100 - 20.
    EXPECT_EQ(b.left, 80);
    EXPECT_EQ(b.top, 660); // the lower of 100 + 600 - 40 and 1024 - 100
    EXPECT_EQ(b.right, 934);
    EXPECT_EQ(b.height(), 100);
    EXPECT_EQ(control_font(kMessageWindow, 1).size, 30);
    EXPECT_EQ(g_showmessage, 1);
    EXPECT_EQ(g_fadeon, 1);
    EXPECT_DOUBLE_EQ(g_fade, 1.0);
    // The message does not take over: window 1 stays the current window and the front one, so the
    // clerk's work goes on there.
    EXPECT_EQ(g_in_window, 1);
    EXPECT_EQ(front_window(), 1);
    test_save_window_png(kMessageWindow, shot_path(home, "message.png"));

    // Beside a window at the screen's left edge (the order list's "Order not found "): on the
    // screen, its text inside it.
    close_window(kMessageWindow);
    g_windowopen_A[kMessageWindow] = 0;
    // With the window at 0 the same offset would give -20, so the left edge has to be held at 0.
    move_window(1, 0, 100);
    message("Order not found ", 1, 0);
    ASSERT_TRUE(window_exists(kMessageWindow));
    b = window_bounds(kMessageWindow);
    EXPECT_GE(b.left, 0);
    EXPECT_LE(b.right, 1280);
    // Control bounds count from the window's own corner, so they are compared with its width and
    // not with its place on the screen.
    EXPECT_LE(control_bounds(kMessageWindow, 1).right, b.width());
    EXPECT_EQ(b.left, 0);
    close_window(kMessageWindow);
    g_windowopen_A[kMessageWindow] = 0;
    move_window(1, 100, 100);
    // The message is opened again with the window back in its old place, to give the last check an
    // open one to meet.
    message("Start an Order to Add Items", 1, 0);

    // A second message while it is open keeps the text and restarts the fade.
    g_fade = 0.4;
    message("Other", 1, 0);
    EXPECT_EQ(control_text(kMessageWindow, 1), "Start an Order to Add Items");
    EXPECT_DOUBLE_EQ(g_fade, 1.0);
}

TEST_F(NoticesTest, SpeechFollowsThePreferencesAndTheOneShotFlag) {
    g_pref_A[kPrefVoiceFeedback] = 0;
    g_pref_A[kPrefNoVoice] = 0;
    SaySomething("Add Item");
    EXPECT_TRUE(test_spoken_texts().empty());
    // With both preferences off, the one-shot flag lets a single text through and is used up by
    // it.
    g_temp_talk = 1;
    SaySomething("Add Item");
    EXPECT_EQ(test_spoken_texts().size(), 1u);
    EXPECT_EQ(g_temp_talk, 0);
    g_pref_A[kPrefVoiceFeedback] = 1;
    SaySomething("Delete Record");
    EXPECT_EQ(test_spoken_texts().size(), 2u);
    g_pref_A[kPrefNoVoice] = 1; // silence turns spoken feedback off for the session
    g_temp_talk = 1;
    SaySomething("Cancel Order");
    // The silence preference outranks both the voice preference and the one-shot flag. The count
    // stays at 2 and both are cleared, so turning silence off again does not bring the speech
    // back.
    EXPECT_EQ(test_spoken_texts().size(), 2u);
    EXPECT_EQ(g_pref_A[kPrefVoiceFeedback], 0);
    EXPECT_EQ(g_temp_talk, 0);
    g_pref_A[kPrefNoVoice] = 0;

    std::string s = "a";
    // Joined in full the text would have 1 + 300 characters; it is cut at 256.
    MuteString(s, std::string(300, 'b'));
    EXPECT_EQ(s.size(), 256u);
}

} // namespace
