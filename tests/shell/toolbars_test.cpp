// The floating toolbar's layout and the home window's picture buttons.
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "shell/toolbars.h"
#include "storage/preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks where the toolbar routines place their buttons and which commands the search field
// queues. ToolBar reads the icon style from g_pref_A, builds its controls in window 41, and leaves
// the button numbers in gTBarray_A and the bar's length in gTBwidth; MainToolBar does the same
// kind of work for the picture buttons in window 7. The search tests go through g_array_A and
// g_menuNum instead. All of these are globals, so tests reset what they rely on, and a window must
// exist before controls are put in it.
class FloatingToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences and toolbar tables are cleared before SetToolbarIcons runs, so that it
        // fills them from a known state and not from an earlier test's leftovers.
        g_pref_A.fill(0);
        g_prefstring_A.fill("");
        gTBicon_A.fill(0);
        gTBspace_A.fill(0);
        SetToolbarIcons();
        ASSERT_EQ(platform::create_window(41, platform::WindowKind::FloatingPalette,
                                          platform::make_rect(100, 0, 700, 900), "Toolbar"),
                  0);
    }
    void TearDown() override { platform::close_window(41); }
};

TEST_F(FloatingToolbar, DownwardsWithGapsAfterTheFourthSeventhAndEleventh) {
    g_pref_A[kPrefToolbarIcons] = 4; // the sizes passed: 52 x 52
    // The last argument picks the direction: 1 stacks the buttons downwards, 0 lays them across.
    // Rectangles are given as top, left, bottom, right.
    ToolBar(0, 52, 52, 18, 9000, 1);
    EXPECT_EQ(platform::control_bounds(41, 9000), platform::make_rect(2, 1, 54, 53));
    // Order 9000, 9006, 9003, 9001, 9002, 9012, 9008, 9013, 9017, 9011, 9010, 9009, 9015.
    const int16_t after_top[] = {9006, 9003, 9001, 9002, 9012, 9008,
                                 9013, 9017, 9011, 9010, 9009, 9015};
    int gaps = 0;
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(platform::control_bounds(41, after_top[k - 1]).top, k * 52 + gaps) << k;
        // The gap is added after the check, so it moves only the buttons that follow. Counting
        // starts after 9000: the fifth top is 5 * 52 + 30 = 290 and the twelfth is 12 * 52 + 90 =
        // 714.
        if (k == 4 || k == 7 || k == 11) gaps += 30;
    }
    // Of the 18 numbers from 9000 to 9017, 13 are placed, and these five must have no control at
    // all.
    for (int16_t hidden : {9004, 9005, 9007, 9014, 9016})
        EXPECT_FALSE(platform::control_exists(41, hidden)) << hidden;
    // The last button's top at 714, its height of 52 and a margin of 10 make 776.
    EXPECT_EQ(gTBwidth, 12 * 52 + 90 + 52 + 10);
    EXPECT_EQ(platform::window_bounds(41).height(), gTBwidth);
}

TEST_F(FloatingToolbar, AcrossInTextStyle) {
    g_pref_A[kPrefToolbarIcons] = 3; // 60 x 30 text buttons; gap 6 below 1024 points
    // The 52 x 52 passed here does not apply in text style. Each step is 60 + 6 = 66, so 9002
    // starts at 269 and 9012, past the first gap of 30, at 365.
    ToolBar(0, 52, 52, 18, 9000, 0);
    EXPECT_EQ(platform::control_bounds(41, 9000), platform::make_rect(2, 5, 32, 65));
    EXPECT_EQ(platform::control_bounds(41, 9006).left, 5 + 66);
    EXPECT_EQ(platform::control_bounds(41, 9002).left, 5 + 4 * 66);      // the 4th counted
    EXPECT_EQ(platform::control_bounds(41, 9012).left, 5 + 5 * 66 + 30); // after its gap
    const int right = platform::control_bounds(41, 9015).right;
    EXPECT_EQ(gTBwidth, right + 10);
    EXPECT_EQ(platform::window_bounds(41).width(), gTBwidth);
}

TEST_F(FloatingToolbar, AnIconsLabelNamesItsOwnButton) {
    g_pref_A[kPrefToolbarIcons] = 3; // titles on the buttons
    ToolBar(0, 52, 52, 18, 9000, 0);
    std::vector<std::pair<int16_t, std::string>> titles;
    // Positions count from 1, and an entry of 0 or less means no button there. The size test keeps
    // the loop inside the array.
    for (int p = 1; p <= 18 && p < int(gTBarray_A.size()); ++p) {
        const int16_t b = gTBarray_A[size_t(p)];
        if (b > 0) titles.emplace_back(int16_t(p), platform::control_text(41, b));
    }
    // Without any titles the loop below would check nothing and still pass.
    ASSERT_FALSE(titles.empty());
    g_pref_A[kPrefToolbarIcons] = 1; // icons with a label under each
    ToolBar(0, 52, 52, 18, 9000, 0);
    for (const auto& [p, title] : titles)
        EXPECT_EQ(platform::control_text(41, p - 1), title) << p;
}

// Arranged downwards, every icon's label shows between its button and the next.
TEST_F(FloatingToolbar, DownwardsEveryLabelClearOfTheButtons) {
    g_pref_A[kPrefToolbarIcons] = 1;
    ToolBar(0, 52, 52, 18, 9000, 1);
    std::vector<platform::Rect> buttons;
    // All the button bounds are collected first, since a label could also run into a button that
    // comes later in the column.
    for (int p = 1; p <= 18 && p < int(gTBarray_A.size()); ++p)
        if (gTBarray_A[size_t(p)] > 0)
            buttons.push_back(platform::control_bounds(41, gTBarray_A[size_t(p)]));
    ASSERT_EQ(buttons.size(), 13u);
    for (int p = 1; p <= 18 && p < int(gTBarray_A.size()); ++p) {
        if (gTBarray_A[size_t(p)] <= 0) continue;
        const platform::Rect label = platform::control_bounds(41, p - 1);
        if (p > 1) { // 9000, the zoom button, has no title
            EXPECT_FALSE(platform::control_text(41, p - 1).empty()) << p;
        }
        // Only top and bottom are compared, as the buttons stand in one column; a label may touch
        // a button's edge but not overlap it.
        for (const platform::Rect& b : buttons)
            EXPECT_TRUE(label.bottom <= b.top || label.top >= b.bottom)
                << "label " << p - 1 << " at " << label.top << "-" << label.bottom
                << " under a button at " << b.top << "-" << b.bottom;
    }
}

TEST(HomeButtons, FiveWithoutUploadSettingsSixWithThem) {
    g_pref_A.fill(0);
    g_prefstring_A.fill("");
    ASSERT_EQ(platform::create_window(7, platform::WindowKind::Document,
                                      platform::make_rect(50, 0, 500, 1000), "Home"),
              0);
    MainToolBar(25, 18, 6001, 7);
    const int16_t shown[] = {6001, 6002, 6003, 6006, 6013};
    // Each button is 110 wide and 94 high with 35 between neighbours, a step of 145: the fifth
    // runs from 620 to 730.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(platform::control_bounds(7, shown[i]),
                  platform::make_rect(25, 40 + i * 145, 119, 150 + i * 145));
    // Button 6016 does exist but is parked above the window, whereas 6004 is never created.
    EXPECT_LT(platform::control_bounds(7, 6016).top, 0); // out of sight
    EXPECT_FALSE(platform::control_exists(7, 6004));
    EXPECT_EQ(g_startwindowbuttons, 1);

    g_prefstring_A[kPrefUploadUrl] = "uploads.example";
    g_pref_A[kPrefReportUploading] = 1;
    MainToolBar(25, 18, 6001, 7);
    // To make room for a sixth button the row starts at 20 instead of 40, which puts the last one
    // at 20 + 5 * 145 = 745. The window stays open between the calls, so the buttons already there
    // must move.
    EXPECT_EQ(platform::control_bounds(7, 6001).left, 20);
    EXPECT_EQ(platform::control_bounds(7, 6016), platform::make_rect(25, 745, 119, 855));
    platform::close_window(7);
}

} // namespace

namespace {

TEST(SearchField, TypingQueuesTheSearchOnlyForText) {
    g_menuNum = g_menuItem = 0;
    // Spaces and punctuation around the text are dropped before it is stored. When nothing is
    // left, as in the second call, the slot is emptied and no command is queued.
    search_field_changed(" ;12345? ");
    EXPECT_EQ(g_array_A[kSearchSlot], "12345");
    EXPECT_EQ(g_menuNum, 15013);
    g_menuNum = 0;
    search_field_changed(" ;? ");
    EXPECT_EQ(g_array_A[kSearchSlot], "");
    EXPECT_EQ(g_menuNum, 0);
}

TEST(SearchField, SearchButtonByFrontWindow) {
    ASSERT_EQ(platform::create_window(21, platform::WindowKind::Document,
                                      platform::make_rect(50, 0, 400, 600), "Items"),
              0);
    // The command depends on the front window: with the item list in front the search button
    // queues 15017, not the 15013 that typing queued above.
    platform::select_window(kItemListWindow);
    g_menuNum = 0;
    search_field_search("Blue Mug");
    EXPECT_EQ(g_array_A[kSearchSlot], "Blue Mug");
    EXPECT_EQ(g_menuNum, 15017);
    platform::close_window(21);
    search_field_cancelled();
    EXPECT_EQ(g_array_A[kSearchSlot], "");
}

} // namespace
