// Numbered windows: order, kinds, bounds, titles, opacity and closing.
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/testing_gui.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Windows are made hidden under a number of the caller's choosing, then shown, selected, drawn
// into and closed by that number. The tests read back order, bounds and pixels, and two of them
// switch off desktop blending to see a window mix itself with those behind it. Event handlers tied
// to a window and timers are covered as well. The close handler and the blending switch are shared
// state, so TearDown restores them after closing whatever windows are left.
class WindowsTest : public TempHome {
protected:
    void TearDown() override {
        for (int n : window_order())
            close_window(n);
        set_window_close_handler(nullptr);
        test_set_desktop_composites(true);
        TempHome::TearDown();
    }
};

TEST_F(WindowsTest, FrontWindowFollowsSelectionAndSkipsPalettesAndNotices) {
    ASSERT_EQ(create_window(1, WindowKind::Document, make_rect(40, 10, 440, 610), "Sales"), 0);
    ASSERT_EQ(create_window(2, WindowKind::Document, make_rect(60, 30, 460, 630), "Items"), 0);
    // A number in use is refused; the window that holds it stays, as the selections below show.
    EXPECT_EQ(create_window(2, WindowKind::Document, make_rect(0, 0, 10, 10), ""), kWindowExists);
    EXPECT_EQ(front_window(), 0); // both still hidden
    select_window(1);
    select_window(2);
    EXPECT_EQ(front_window(), 2);
    select_window(1);
    EXPECT_EQ(front_window(), 1);
    EXPECT_EQ(front_document_window(), 1);

    ASSERT_EQ(create_window(41, WindowKind::FloatingPalette, make_rect(0, 0, 50, 300), "Tools"), 0);
    ASSERT_EQ(create_window(199, WindowKind::Notice, make_rect(30, 100, 80, 400), ""), 0);
    ASSERT_EQ(create_window(121, WindowKind::Dialog, make_rect(100, 100, 190, 400), "Progress"), 0);
    select_window(41);
    show_window(199);
    // The palette and the notice are both up by now, yet neither counts as the front window.
    EXPECT_EQ(front_window(), 1);
    select_window(121);
    // A dialog does become the front window, but the front document is still the one behind it.
    EXPECT_EQ(front_window(), 121);
    EXPECT_EQ(front_document_window(), 1);

    hide_window(121);
    EXPECT_EQ(front_window(), 1);
    close_window(1);
    EXPECT_FALSE(window_exists(1));
    EXPECT_EQ(front_window(), 2);
    close_window(1); // closing twice does nothing
}

TEST_F(WindowsTest, BoundsTitleOpacityAndBackground) {
    ASSERT_EQ(create_window(7, WindowKind::Document, make_rect(50, 20, 250, 320), "Home"), 0);
    EXPECT_EQ(window_bounds(7), make_rect(50, 20, 250, 320));
    // The port starts at 0, 0 wherever the window stands: 250 - 50 = 200 high and 320 - 20 = 300
    // wide.
    EXPECT_EQ(window_port_rect(7), make_rect(0, 0, 200, 300));
    set_window_title(7, "Caf\x8e"); // Mac Roman e-acute survives the round trip
    EXPECT_EQ(window_title(7), "Caf\x8e");
    set_window_opacity(7, 0.5);
    EXPECT_DOUBLE_EQ(window_opacity(7), 0.5);
    set_window_opacity(7, 3);
    // Values above 1 are held at 1.
    EXPECT_DOUBLE_EQ(window_opacity(7), 1.0);

    // Growing keeps what was drawn and fills the new part with the window's background.
    set_port_window(7);
    set_fore_color(RGBColor{0, 0, 65535});
    paint_rect(make_rect(0, 0, 10, 10));
    set_window_background(7, RGBColor{0, 65535, 0}); // also erases
    // Painted again because setting the background has just erased the first square; the drawing
    // colour is still blue.
    paint_rect(make_rect(0, 0, 10, 10));
    // size_window takes width then height, and move_window takes left then top, while make_rect
    // starts with the top. That gives top 6, left 5, bottom 6 + 250 = 256 and right 5 + 400 = 405.
    size_window(7, 400, 250);
    move_window(7, 5, 6);
    EXPECT_EQ(window_bounds(7), make_rect(6, 5, 256, 405));
    EXPECT_EQ(window_port_rect(7), make_rect(0, 0, 250, 400));
    RGBColor c;
    ASSERT_TRUE(port_pixel(7, 5, 5, c));
    EXPECT_EQ(c.blue >> 8, 255);
    // Pixels are asked for as across, down. The old window was 300 by 200, so 350, 220 lies in the
    // part gained by growing.
    ASSERT_TRUE(port_pixel(7, 350, 220, c));
    EXPECT_EQ(c, (RGBColor{0, 65535, 0}));
}

// An X server without a compositing manager shows a translucent window's clear pixels black and
// ignores opacity: there a notice blends itself with what lay behind it.
TEST_F(WindowsTest, NoticeBlendsWithTheWindowBehindWhereTheDesktopCannot) {
    test_set_desktop_composites(false);
    const RGBColor blue{0, 0, 65535};
    ASSERT_EQ(create_window(7, WindowKind::Document, make_rect(0, 0, 300, 400), "Home"), 0);
    set_window_background(7, blue);
    select_window(7);
    test_pump_events();
    ASSERT_EQ(create_window(199, WindowKind::Notice, make_rect(50, 50, 130, 350), ""), 0);
    set_port_window(199);
    set_fore_color(kWhite);
    paint_round_rect(make_rect(0, 0, 80, 300), 20, 20);
    set_window_opacity(199, 0.5);
    show_window(199);
    test_pump_events();

    RGBColor corner, middle;
    ASSERT_TRUE(test_shown_pixel(199, 1, 1, corner)); // outside the rounded panel
    EXPECT_EQ(corner, blue);
    ASSERT_TRUE(test_shown_pixel(199, 150, 40, middle));
    // Red is half of 255 over 0, about 128, with 2 allowed for rounding. Blue is 255 in both
    // layers and stays so.
    EXPECT_NEAR(middle.red >> 8, 128, 2); // half white over blue
    EXPECT_EQ(middle.blue >> 8, 255);

    set_window_opacity(199, 1.0); // fading repaints over the same picture
    test_pump_events();
    ASSERT_TRUE(test_shown_pixel(199, 150, 40, middle));
    EXPECT_EQ(middle, kWhite);
    ASSERT_TRUE(test_shown_pixel(199, 1, 1, corner));
    EXPECT_EQ(corner, blue);
}

// There too a dimmer shows the windows behind it dimmed, not its colour alone, and follows what
// they draw while it is up; a window opened over it is not dimmed.
TEST_F(WindowsTest, DimmerDimsTheWindowsBehindItWhereTheDesktopCannot) {
    test_set_desktop_composites(false);
    const RGBColor blue{0, 0, 65535}, red{65535, 0, 0};
    ASSERT_EQ(create_window(7, WindowKind::Document, make_rect(0, 0, 300, 400), "Home"), 0);
    set_window_background(7, blue);
    select_window(7);
    test_pump_events();
    ASSERT_EQ(create_window(69, WindowKind::Dimmer, make_rect(0, 0, 300, 400), ""), 0);
    set_window_background(69, kBlack);
    show_window(69);
    set_window_opacity(69, 0.5);
    ASSERT_EQ(create_window(36, WindowKind::Document, make_rect(100, 100, 200, 300), "Session"), 0);
    set_window_background(36, kWhite);
    select_window(36);
    test_pump_events();

    // Reads the dimmer's own pixel. The dimmer and window 7 have the same bounds, so one pair of
    // coordinates names the same spot in both.
    const auto shown = [](int h, int v) {
        RGBColor c;
        EXPECT_TRUE(test_shown_pixel(69, h, v, c));
        return c;
    };
    const RGBColor home = shown(20, 20);
    EXPECT_EQ(home.red >> 8, 0);
    EXPECT_NEAR(home.blue >> 8, 128, 2) << "half black over the home window's blue";
    // The point 150, 150 lies under window 36, which is white. Had the dimmer taken that window
    // in, the result would be grey and not the dimmed blue.
    EXPECT_EQ(shown(150, 150), home) << "the window in front is no part of it";

    set_port_window(7);
    set_fore_color(red);
    paint_rect(make_rect(10, 10, 40, 40));
    flush_window(7);
    test_pump_events();
    // The square was painted after the dimmer went up, and 20, 20 lies inside it, so a picture
    // kept from the start would still show blue here.
    const RGBColor drawn = shown(20, 20);
    EXPECT_NEAR(drawn.red >> 8, 128, 2) << "what the window behind drew since";
    EXPECT_EQ(drawn.blue >> 8, 0);

    // Back from another program the dimmer comes back behind the window it stood behind.
    test_set_application_active(false);
    test_set_application_active(true);
    test_pump_events();
    // If the dimmer came back in front of window 36, this point would mix black with white and
    // differ from the dimmed blue.
    EXPECT_EQ(shown(150, 150), home);
}

TEST_F(WindowsTest, SheetHangsFromItsParentAndClosesWithIt) {
    // Without its parent the sheet is refused and its number stays free, as the second attempt
    // shows.
    EXPECT_EQ(create_window(122, WindowKind::Sheet, make_rect(0, 0, 100, 200), "", 3),
              kNoSuchWindow);
    ASSERT_EQ(create_window(3, WindowKind::Document, make_rect(100, 100, 500, 700), "Contacts"), 0);
    ASSERT_EQ(create_window(122, WindowKind::Sheet, make_rect(0, 0, 100, 200), "", 3), 0);
    Rect b = window_bounds(122);
    EXPECT_EQ(b.top, 100);
    // 100 + (600 - 200) / 2 = 300. The sheet's own rectangle gives its size, the parent its place.
    EXPECT_EQ(b.left, 300); // centred over the parent's 600 pixels
    select_window(3);
    select_window(122);
    EXPECT_EQ(front_window(), 122);
    // The sheet is in front, but its parent still counts as the front document.
    EXPECT_EQ(front_document_window(), 3);
    close_window(3);
    EXPECT_FALSE(window_exists(122));
}

TEST_F(WindowsTest, CloseBoxAsksTheShell) {
    ASSERT_EQ(create_window(2, WindowKind::Document, make_rect(40, 10, 200, 200), "Items"), 0);
    show_window(2);
    int asked = 0;
    set_window_close_handler([&](int n) { asked = n; });
    ASSERT_TRUE(window_exists(2));
    test_close_box(2);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(window_exists(2)); // the shell decides
    set_window_close_handler(nullptr);
    test_close_box(2);
    EXPECT_FALSE(window_exists(2)); // without a handler the window closes
}

TEST_F(WindowsTest, HandlersOfAClosedWindowGoWithIt) {
    const EventType kind{kEventClassUser, 4};
    int heard = 0;
    ASSERT_EQ(create_window(61, WindowKind::Document, make_rect(40, 10, 200, 200), "Reports"), 0);
    install_event_handler({TargetKind::Window, 61}, {kind}, [&](const Event&, void*) {
        ++heard;
        // The running handler is removed along with its window, so the dispatch has to survive
        // losing it and still return the handler's 0.
        close_window(61); // a handler may close its own window
        return 0;
    });
    Event e;
    e.type = kind;
    e.target = {TargetKind::Window, 61};
    EXPECT_EQ(dispatch_event(e), 0);
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(create_window(61, WindowKind::Document, make_rect(40, 10, 200, 200), "Reports"), 0);
    // A new window under the old number must not inherit the handler; otherwise heard would become
    // 2.
    EXPECT_EQ(dispatch_event(e), kEventNotHandledErr);
    EXPECT_EQ(heard, 1);
}

TEST_F(WindowsTest, TimersFireOnDemandAndStop) {
    int fired = 0;
    int id = start_timer(1.0, 0.02, [&] { ++fired; });
    EXPECT_TRUE(timer_running(id));
    // Fires the running timers without waiting for their time and returns how many there were.
    EXPECT_EQ(test_fire_timers(), 1);
    EXPECT_EQ(test_fire_timers(), 1);
    EXPECT_EQ(fired, 2);
    stop_timer(id);
    EXPECT_FALSE(timer_running(id));
    EXPECT_EQ(test_fire_timers(), 0);
    // An interval of 0 makes a timer that fires once and then stops by itself, unlike the 0.02 one
    // above.
    int once = start_timer(0, 0, [&] { ++fired; });
    test_fire_timers();
    EXPECT_FALSE(timer_running(once));
    EXPECT_EQ(fired, 3);
}

TEST_F(WindowsTest, ScreenSizeCanBeFixedForTests) {
    test_set_screen_size(1024, 768);
    EXPECT_EQ(screen_bounds(), make_rect(0, 0, 768, 1024));
    // Zero for both sizes ends the fixing, so later tests see the real screen again.
    test_set_screen_size(0, 0);
    EXPECT_GT(screen_bounds().width(), 0);
}

} // namespace
