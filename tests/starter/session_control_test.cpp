// Session Control on the demo café, whose clerks must log on: an ID that is no employee's starts
// no session, and the clerk is told why. The time clock shows its Clock In picture.
#include "starter_program.h"

#include "common/window_numbers.h"
#include "drawer/session_window.h"

#include <string>

namespace {

using SessionControl = StarterProgram;

TEST_F(SessionControl, AnUnknownClerkStartsNoSession) {
    start();
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    for (const std::string id : {"EE22", "E9"}) {
        SCOPED_TRACE(id);
        platform::test_clear_asked_dialogs();
        platform::set_control_text(kSessionWindow, kEmployeeField, "");
        type_into(kSessionWindow, kEmployeeField, id);
        platform::set_control_text(kSessionWindow, kStartingAmountField, "");
        type_into(kSessionWindow, kStartingAmountField, "100.00");
        click(kSessionWindow, kNewSessionButton);
        passes(3);
        EXPECT_EQ(platform::front_window(), kSessionWindow) << "no sale is stamped with " << id;
        ASSERT_FALSE(platform::test_asked_dialogs().empty());
        EXPECT_EQ(platform::test_asked_dialogs().front().title, id + " is not a valid Account ID");
    }
}

// The home window's Clock In opens the time clock, whose big Clock In button shows the clock
// picture (the shop's icon folder has none of its own), not a blank face.
TEST_F(SessionControl, TheTimeClockShowsTheClockInPicture) {
    constexpr int kCancel = 2, kHomeClockIn = 6006, kClockPicture = 34;
    start();
    click(kSessionWindow, kCancel);
    passes(3);
    ASSERT_EQ(platform::front_window(), kHomeWindow);
    click(kHomeWindow, kHomeClockIn);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    ASSERT_EQ(platform::window_title(kSessionWindow), " Time Clock");
    shot("time-clock", kSessionWindow, "");
    const platform::Rect r = platform::control_bounds(kSessionWindow, kClockPicture);
    ASSERT_FALSE(r.empty());
    int blue = 0;
    for (int y = r.top; y < r.bottom; y += 2)
        for (int x = r.left; x < r.right; x += 2) {
            platform::RGBColor c;
            if (platform::test_shown_pixel(kSessionWindow, x, y, c) &&
                (c.blue >> 8) > (c.red >> 8) + 40)
                ++blue;
        }
    EXPECT_GT(blue, r.width() * r.height() / 4 / 10) << "the picture's blue face";
}

} // namespace
