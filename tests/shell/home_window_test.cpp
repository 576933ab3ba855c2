// The home window, its buttons, tab switching and window closing with their clean-up.
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/swipe_capture.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "platform/draw.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/home_window.h"
#include "shell/main_loop.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test runs in a temporary home with real folders, so layouts are written and read as files.
// Windows are made straight on the platform or by the code under test, and TearDown removes them
// all.
class Home : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        g_pref_A = {};
        g_prefstring_A.fill("");
        g_menuNum = g_menuItem = 0;
        gLM = gEM = gSM = 0;
        g_window_read_A = {};
        g_layout_template = 1;
    }
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        // Closing on the platform does not clear the program's own table of open windows, so it is
        // emptied by hand.
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        g_windowtoclose = 0;
        TempHome::TearDown();
    }
    // ASSERT_EQ needs a void function, and a failure leaves only this helper: the calling test
    // goes on.
    static void open_window(int w) {
        ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                          platform::make_rect(60, 60, 460, 860), "Window"),
                  0);
        platform::select_window(w);
        InstallMyWindowHandler(w);
        g_windowopen_A[w] = 1;
    }
};

TEST_F(Home, OpensInFrontWithTheCompanyLine) {
    g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
    // Rows 0 to 2 are the colour's components, row 0 being red; layer 7 belongs to the home
    // window.
    for (int row = 0; row < 3; ++row)
        color_at(75, row, 7) = 0xFFFF; // a white background
    MakeHomeWindow();
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(platform::front_window(), 7);
    EXPECT_EQ(gactiveWnd, 7);
    EXPECT_EQ(platform::window_title(7), "Home");
    // The caption is drawn in black (cell 74) in the band 130-153 on white.
    platform::RGBColor c;
    // One dark pixel is proof enough and ends both loops. Red alone decides, since the white
    // ground has red at 0xFFFF.
    bool inked = false;
    const int width = platform::window_port_rect(7).right;
    for (int x = 0; x < width && !inked; ++x)
        for (int y = 130; y < 153 && !inked; ++y)
            inked = platform::port_pixel(7, x, y, c) && c.red < 0x4000;
    EXPECT_TRUE(inked);
    // A second call only brings it forward.
    MakeHomeWindow();
    EXPECT_EQ(window_state(kHomeWindow), 1);
}

TEST_F(Home, BackgroundFromTheLayoutsOrWhiteWithoutAny) {
    for (int row = 0; row < 3; ++row) {
        color_at(75, row, 7) = 0;
        color_at(7, row, 0) = 0;
    }
    MakeHomeWindow();
    platform::RGBColor c;
    ASSERT_TRUE(platform::port_pixel(7, 5, 300, c));
    EXPECT_EQ(c, (platform::RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(color_at(75, 0, 7), 0); // nothing invented is stored
    platform::close_window(7);
    // Without this the next call would find the home window open and only bring it forward,
    // leaving the new colour unused.
    g_windowopen_A[kHomeWindow] = 0;

    color_at(7, 0, 0) = 0xFFFF; // window 7's colour on layer 0: red
    MakeHomeWindow();
    ASSERT_TRUE(platform::port_pixel(7, 5, 300, c));
    EXPECT_EQ(c, (platform::RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(color_at(75, 0, 7), 0xFFFF); // now the home window's own
    // SetUp does not clear the colour tables, so both cells go back to 0.
    color_at(7, 0, 0) = 0;
    color_at(75, 0, 7) = 0;
}

TEST_F(Home, ButtonsQueueTheirActivities) {
    struct Case {
        int16_t button, number, item;
    } cases[] = {{6001, 5, 5},   {6002, 5, 4},    {6003, 5, 1}, {6012, 3, 4},
                 {6013, 281, 1}, {6016, 284, 77}, {6099, 0, 77}};
    for (const Case& c : cases) {
        g_menuNum = 0;
        // 77 is a mark that shows which buttons leave g_menuItem alone: 6016 queues 284 without
        // setting it, and 6099 changes neither value.
        g_menuItem = 77;
        button_start_window(c.button);
        EXPECT_EQ(g_menuNum, c.number) << c.button;
        EXPECT_EQ(g_menuItem, c.item) << c.button;
    }
    EXPECT_EQ(gAT, 3); // Find searches the orders
    EXPECT_EQ(home_button_picture(6003), "_pointofsale.jpg");
}

TEST_F(Home, ButtonInLayoutModeOnlyBeeps) {
    gLM = 1;
    button_start_window(6003);
    EXPECT_EQ(g_menuNum, 0);
}

TEST_F(Home, TabLayoutIsReadOnceButThePurchaseOrderEverySwitch) {
    // The layout file holds 11 in cell 1 of record 3 and 22 in record 7.
    cell_at(1, 0, 3) = 11;
    ASSERT_EQ(put_layout_record(3, 3, "DB Layout", 5), 0);
    cell_at(1, 0, 3) = 22;
    ASSERT_EQ(put_layout_record(3, 7, "DB Layout", 5), 0);
    cell_at(1, 0, 3) = 0;

    change_tab(3);
    EXPECT_EQ(cell_at(1, 0, 3), 11);
    EXPECT_EQ(gAT, 3);
    EXPECT_EQ(g_store_window1_tab, 3);
    EXPECT_EQ(gSwitchTab, 1);
    EXPECT_EQ(g_windowresize, 0);
    cell_at(1, 0, 3) = 5; // a change in memory survives a second switch in sales mode
    change_tab(3);
    EXPECT_EQ(cell_at(1, 0, 3), 5);

    gSM = 1; // purchase mode reads record 7, and again on every switch
    change_tab(3);
    EXPECT_EQ(cell_at(1, 0, 3), 22);
    // 5 is in neither record, so it shows whether a switch read the file again. Here 22 replaces
    // it: in purchase mode an unsaved change to the layout is lost at the next switch.
    cell_at(1, 0, 3) = 5;
    change_tab(3);
    EXPECT_EQ(cell_at(1, 0, 3), 22);
}

TEST_F(Home, TabSwitchResetsScreenStateAndClosesOptionsNextPass) {
    gX = gY = 40;
    g_cell_clicked = 9;
    // Only the table says the window is open. The switch goes by that and leaves the number 68 in
    // g_windowtoclose instead of closing at once.
    g_windowopen_A[kOptionsWindow] = 1;
    for (int row = 0; row < 4; ++row)
        cell_at(101, row, 2) = 30;
    change_tab(2);
    EXPECT_EQ(gX, 0);
    EXPECT_EQ(g_cell_clicked, 0);
    EXPECT_EQ(g_windowtoclose, 68);
    EXPECT_EQ(cell_at(101, 2, 2), 0);
}

TEST_F(Home, ClosingTheSellingWindowEndsTheSaleStateAndGoesHome) {
    open_window(1);
    gLM = gEM = 1;
    gSM = 1;
    g_authenticated = 1;
    g_authentication_level = 9;
    gAuthToolBar = 1;
    g_orderfolder = 15;
    g_checkfields_A[3] = 1;
    window_close(kSellingWindow);
    EXPECT_EQ(window_state(kSellingWindow), 0);
    EXPECT_FALSE(platform::window_exists(1));
    // Each of these started above 0, so a sum of 0 means that all were cleared.
    EXPECT_EQ(gLM + gEM + gSM + g_authenticated + g_authentication_level + gAuthToolBar, 0);
    EXPECT_EQ(g_orderfolder, 20);
    EXPECT_EQ(g_checkfields_A[3], 0);
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(platform::front_window(), 7);
    EXPECT_EQ(g_menuNum, 424);
    EXPECT_EQ(gactiveWnd, 7);
}

TEST_F(Home, ClosingAWindowRunsItsOwnCleanUp) {
    open_window(36);
    // Each part starts from the opposite of what it expects: closing window 36 raises gWR, closing
    // window 53 drops g_paymentrequest.
    gWR = 0;
    window_close(kSessionWindow);
    EXPECT_EQ(window_state(kSessionWindow), 0);
    EXPECT_EQ(gWR, 1);

    open_window(53);
    g_paymentrequest = 1;
    window_close(kPaymentDetailsWindow);
    EXPECT_EQ(g_paymentrequest, 0);

    // A window that is not open is left alone, and a pending close is cleared.
    g_windowtoclose = kEditFieldWindow;
    window_close(kEditFieldWindow);
    EXPECT_EQ(g_windowtoclose, 0);
}

TEST_F(Home, ClosingRemembersThePosition) {
    open_window(2);
    platform::set_window_bounds(2, platform::make_rect(100, 120, 500, 720));
    // Read back rather than assumed, since the platform may adjust a rectangle, and read before
    // the window is gone. The stored order is top, left, bottom, right, so index 1 is the left
    // edge and 3 the right.
    const platform::Rect b = platform::window_bounds(2);
    window_close(kItemsWindow);
    EXPECT_EQ(cell_at(2, 0, kLiveBoundsLayer), b.top);
    EXPECT_EQ(cell_at(2, 3, kLiveBoundsLayer), b.right);
    EXPECT_EQ(g_windowrect_A[2][1], b.left);
    EXPECT_GT(b.right, b.left);
}

TEST_F(Home, CloseAllKeepsHomeAndToolbar) {
    // Windows 7 and 41 are to stay while the others go; the sign-in and edit mode end as well.
    for (int w : {1, 7, 41, 36, 61})
        open_window(w);
    g_authenticated = 1;
    g_authorize_level = 3;
    gEM = 1;
    close_all_windows();
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(window_state(kFloatingToolbarWindow), 1);
    EXPECT_EQ(window_state(kSellingWindow), 0);
    EXPECT_EQ(window_state(kSessionWindow), 0);
    EXPECT_EQ(g_authenticated + g_authorize_level + gEM, 0);
}

TEST_F(Home, CloseBoxClosesOnTheNextPass) {
    open_window(2);
    platform::test_close_box(2);
    // The click only leaves the number behind. The loop pass then closes the window outside its
    // own handler and sets the number back to 0.
    EXPECT_EQ(g_windowtoclose, 2);
    EXPECT_TRUE(platform::window_exists(2)); // not in the handler
    main_loop_pass();
    EXPECT_FALSE(platform::window_exists(2));
    EXPECT_EQ(window_state(kItemsWindow), 0);
    EXPECT_EQ(g_windowtoclose, 0);
}

} // namespace
