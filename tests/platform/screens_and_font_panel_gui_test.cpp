// Screens (with a faked second one) and the font panel.
#include "platform/draw.h"
#include "platform/font_panel.h"
#include "platform/screens.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <vector>

using namespace platform;

namespace {

// Fakes two screens side by side, the second starting at the main one's right edge, so that screen
// lookup and window moves give fixed numbers on whatever display runs the tests. The faked screens
// are shared state, which TearDown undoes for later tests. The font panel test needs no screens
// and watches choices through a handler.
class Screens : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        test_set_screen_size(1280, 800);
        test_set_extra_screens({{make_rect(0, 1280, 1080, 3200), make_rect(30, 1280, 1080, 3200)}});
    }
    void TearDown() override {
        test_set_extra_screens({});
        test_set_screen_size(0, 0);
        close_window(9);
        TempHome::TearDown();
    }
};

TEST_F(Screens, CountAreasAndTheScreenOfARectangle) {
    EXPECT_EQ(screen_count(), 2);
    EXPECT_EQ(screen_frame(0), make_rect(0, 0, 800, 1280));
    EXPECT_EQ(screen_available(0), make_rect(22, 0, 800, 1280));
    EXPECT_EQ(screen_available(1), make_rect(30, 1280, 1080, 3200));
    EXPECT_EQ(screen_frame(2), Rect{});
    EXPECT_EQ(screen_of_rect(make_rect(100, 1000, 300, 1400)), 0); // more on the main screen
    EXPECT_EQ(screen_of_rect(make_rect(100, 1200, 300, 1600)), 1);
    EXPECT_EQ(screen_of_rect(make_rect(-500, -500, -100, -100)), -1);
}

TEST_F(Screens, AWindowMovesToAnotherScreenKeepingItsPlace) {
    ASSERT_EQ(create_window(9, WindowKind::Document, make_rect(122, 100, 322, 500), "Report"), 0);
    EXPECT_EQ(window_screen(9), 0);
    place_window_on_screen(9, 1);
    // The offset is kept from the available area, not the frame: 122 - 22 = 100 down and 100
    // across become 30 + 100 = 130 and 1280 + 100 = 1380.
    EXPECT_EQ(window_bounds(9), make_rect(130, 1380, 330, 1780));
    EXPECT_EQ(window_screen(9), 1);
    // Pulled inside the smaller main screen.
    move_window(9, 3000, 900);
    place_window_on_screen(9, 0);
    // The kept offset would put the top at 22 + 870 = 892, so the 200 by 400 window is pushed back
    // until it ends at 800 and 1280.
    EXPECT_EQ(window_bounds(9), make_rect(600, 880, 800, 1280));
    EXPECT_EQ(window_screen(77), 0); // no such window
}

TEST(FontPanel, ShowsHidesAndDeliversChoices) {
    std::vector<FontSelection> chosen;
    font_panel_set_handler([&](const FontSelection& s) { chosen.push_back(s); });
    font_panel_show();
    EXPECT_TRUE(font_panel_visible());
    font_panel_set_selection({kArialFont, 18, kBold});
    EXPECT_TRUE(chosen.empty()); // the program's own selection is not a choice
    EXPECT_EQ(font_panel_selection(), (FontSelection{kArialFont, 18, kBold}));
    test_font_panel_choose({kArialFont, 24, kItalic});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (FontSelection{kArialFont, 24, kItalic}));
    font_panel_hide();
    EXPECT_FALSE(font_panel_visible());
    // The handler refers to the local vector, so it must be gone before the test returns.
    font_panel_set_handler(nullptr);
}

} // namespace
