// What the front windows show after the clerk's steps: a drawn box keeps its frame while it is
// redrawn alone, the home window's picture stays where the window puts it whatever was drawn
// last in another window, and the home window stays in sight behind the backdrop.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "orders/add_item_window.h"
#include "orders/payment_window.h"
#include "platform/draw.h"
#include "setup/preferences_window.h"
#include "storage/preferences.h"
#include "tender/tender_entry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kChangeCell = 19;  // and its "Change"
// The home window as drawn, 900 x 600: its company line 23 pixels from kCaptionTop, the
// picture's band from kPictureTop; a home window of another size shows them at its percent.
constexpr int kHomeWidth = 900, kHomeHeight = 600;
constexpr int kCaptionTop = 130;
constexpr int kCaptionBottom = 153;
constexpr int kPictureTop = 170;
constexpr int kPictureHalfWidth = 200;
constexpr int kPictureBottomMargin = 20;
constexpr int kHomeClockInButton = 6006;
constexpr int kHomeSalesButton = 6003;
constexpr int kSessionCancelButton = 2;

struct FrontWindows : StarterProgram {
    static std::vector<platform::RGBColor> pixels(int window, const platform::Rect& r) {
        std::vector<platform::RGBColor> all;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                platform::RGBColor c;
                EXPECT_TRUE(platform::port_pixel(window, x, y, c));
                all.push_back(c);
            }
        return all;
    }

};

// Each key of an amount typed into Tendered redraws the change due in its box; the box keeps
// the frame the window's whole draw gave it.
TEST_F(FrontWindows, TheChangeDueKeepsItsBoxWhileAnAmountIsTyped) {
    start();
    cappuccino_at_payments();
    const platform::Rect cell = platform::make_rect(
        cell_at(kChangeCell, 0, kPaymentsLayer), cell_at(kChangeCell, 1, kPaymentsLayer),
        cell_at(kChangeCell, 2, kPaymentsLayer), cell_at(kChangeCell, 3, kPaymentsLayer));
    ASSERT_GT(cell.height(), 10);
    // The box's edge, two pixels either side of the cell's outline.
    const auto edge = [&] {
        std::vector<platform::RGBColor> ring;
        for (int d = -2; d <= 2; ++d) {
            const int top = cell.top + d, bottom = cell.bottom - 1 + d;
            const int left = cell.left + d, right = cell.right - 1 + d;
            for (const platform::Rect& r :
                 {platform::make_rect(top, cell.left + 4, top + 1, cell.right - 4),
                  platform::make_rect(bottom, cell.left + 4, bottom + 1, cell.right - 4),
                  platform::make_rect(cell.top + 4, left, cell.bottom - 4, left + 1),
                  platform::make_rect(cell.top + 4, right, cell.bottom - 4, right + 1)})
                for (const platform::RGBColor& c : pixels(kPaymentsWindow, r))
                    ring.push_back(c);
        }
        return ring;
    };
    const std::vector<platform::RGBColor> drawn_whole = edge();
    for (const std::string typed : {"5", "5.0", "20"}) {
        SCOPED_TRACE(typed);
        platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
        type_into(kPaymentsWindow, kAmountEdit, typed);
        run_until_typed();
        ASSERT_GT(g_change_amount, 0);
        shot("change-typed-" + typed, kPaymentsWindow, "");
        EXPECT_TRUE(edge() == drawn_whole);
    }
}

// The owner names the shop; after a sale is paid and the session closed, the home window shows
// that name whole and, below it, the logo picture centred in its band; the picture's place does
// not follow what the selling and payment windows drew last.
TEST_F(FrontWindows, TheHomePictureSitsUnderTheCompanyLineAfterASessionCloses) {
    start_printing_to_pdf();
    BuildwPreferences();
    platform::set_control_text(kPreferencesWindow, kPrefCompanyName, "");
    type_into(kPreferencesWindow, kPrefCompanyName, "Rye & Gypsy");
    click(kPreferencesWindow, kPrefsUpdate);
    passes(2);
    ASSERT_EQ(g_prefstring_A[kPrefCompanyName], "Rye & Gypsy");
    if (window_state(kPreferencesWindow) != 0) platform::close_window(kPreferencesWindow);
    g_windowopen_A[kPreferencesWindow] = 0;
    platform::select_window(kSessionWindow);
    cappuccino_at_payments();
    platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
    type_into(kPaymentsWindow, kAmountEdit, "5.00");
    run_until_typed();
    platform::test_push_button_answer(1); // the receipt's print dialog: Print
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    ASSERT_EQ(platform::front_window(), kSellingWindow);

    queue_command(kDatabaseMenu, kDatabaseSessionControl);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    platform::test_push_button_answer(1);     // "Close Session": Yes
    click(kSessionWindow, kNewSessionButton); // the same button reads "Close Session" now
    passes(6);
    ASSERT_EQ(window_state(kHomeWindow), 1);
    platform::test_pump_events();
    shot("home-after-session", kHomeWindow, "");

    const platform::Rect port = platform::window_port_rect(kHomeWindow);
    const int percent =
        std::min(port.width() * 100 / kHomeWidth, port.height() * 100 / kHomeHeight);
    const int caption_top = kCaptionTop * percent / 100;
    const int caption_bottom = kCaptionBottom * percent / 100;
    const int picture_top = kPictureTop * percent / 100;
    platform::RGBColor paper;
    ASSERT_TRUE(platform::port_pixel(kHomeWindow, 3, port.height() - 3, paper));
    const int band_left = port.width() / 2 - kPictureHalfWidth;
    const platform::Rect picture = drawn::ink_box(
        kHomeWindow, platform::make_rect(picture_top - 8, 0, port.height(), port.width()), paper);
    ASSERT_FALSE(picture.empty()) << "the logo is drawn";
    EXPECT_GE(picture.top, picture_top);
    EXPECT_LE(picture.bottom, port.height() - kPictureBottomMargin);
    EXPECT_GE(picture.left, band_left);
    EXPECT_LE(picture.right, band_left + 2 * kPictureHalfWidth);
    EXPECT_NEAR((picture.left + picture.right) / 2, port.width() / 2, 2) << "centred";
    // The company line has its band to itself, and the tails of its "y"s are drawn below the
    // band's first 23 pixels: the picture does not reach up there.
    const platform::Rect line = drawn::ink_box(
        kHomeWindow, platform::make_rect(caption_top, 0, picture_top, port.width()), paper);
    EXPECT_GT(line.bottom, caption_bottom) << "the tails are cut";
    EXPECT_LT(line.bottom, picture_top - 8);
    EXPECT_GT(line.left, band_left) << "the line is centred, over no picture";
    EXPECT_LT(line.right, band_left + 2 * kPictureHalfWidth);
}

// With the backdrop preference on, on a desktop that does not blend windows: Session Control
// opened from the home window's buttons leaves the home window in sight, dimmed by half behind
// it, not covered by the backdrop's colour.
TEST_F(FrontWindows, TheHomeWindowIsDimmedNotCoveredBehindSessionControl) {
    platform::test_set_desktop_composites(false);
    struct Restore {
        ~Restore() { platform::test_set_desktop_composites(true); }
    } restore;
    start();
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    click(kSessionWindow, kSessionCancelButton);
    passes(3);
    ASSERT_EQ(platform::front_window(), kHomeWindow);
    g_pref_A[kPrefBackdrop] = 1;

    for (const int button : {kHomeClockInButton, kHomeSalesButton}) {
        SCOPED_TRACE(button);
        click(kHomeWindow, button);
        passes(3);
        ASSERT_EQ(platform::front_window(), kSessionWindow);
        ASSERT_TRUE(platform::window_visible(kDimmedBackdropWindow));
        shot("backdrop-" + std::to_string(button), kDimmedBackdropWindow, "");

        // Points of the home window outside Session Control, every 16 pixels.
        const platform::Rect home = platform::window_bounds(kHomeWindow);
        const platform::Rect dimmer = platform::window_bounds(kDimmedBackdropWindow);
        const platform::Rect session = platform::window_bounds(kSessionWindow);
        platform::RGBColor colour;
        ASSERT_TRUE(platform::port_pixel(kDimmedBackdropWindow, 0, 0, colour));
        int points = 0, unlike = 0;
        platform::RGBColor first;
        for (int y = home.top + 4; y < home.bottom; y += 16)
            for (int x = home.left + 4; x < home.right; x += 16) {
                if (x >= session.left && x < session.right && y >= session.top &&
                    y < session.bottom)
                    continue;
                platform::RGBColor behind, shown;
                if (!platform::test_shown_pixel(kHomeWindow, x - home.left, y - home.top, behind) ||
                    !platform::test_shown_pixel(kDimmedBackdropWindow, x - dimmer.left,
                                                y - dimmer.top, shown))
                    continue;
                const auto half = [](uint16_t a, uint16_t b) { return (int(a) + int(b)) / 2 >> 8; };
                ASSERT_NEAR(shown.red >> 8, half(behind.red, colour.red), 2) << x << "," << y;
                ASSERT_NEAR(shown.green >> 8, half(behind.green, colour.green), 2) << x << "," << y;
                ASSERT_NEAR(shown.blue >> 8, half(behind.blue, colour.blue), 2) << x << "," << y;
                if (points++ == 0) first = shown;
                unlike += shown == first ? 0 : 1;
            }
        EXPECT_GT(points, 100);
        EXPECT_GT(unlike, 10) << "the home window's buttons show through";

        click(kSessionWindow, kSessionCancelButton);
        passes(3);
        EXPECT_EQ(platform::front_window(), kHomeWindow);
        EXPECT_FALSE(platform::window_visible(kDimmedBackdropWindow));
    }
}

} // namespace
