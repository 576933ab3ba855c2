// The clerk of the order, picked from the clerk pop-up.
#include "orders/entry_fixture.h"

#include "common/front_window.h"
#include "common/session_state.h"
#include "drawer/session_window.h"
#include "platform/geometry.h"
#include "storage/record_cache.h"

namespace {

// Checks where a clerk picked from the pop-up menu ends up. choose() sets the menu's answer and
// then runs show_clerk(), which asks for it. The fixture starts on the order tab with Ann serving
// and three clerks listed, one of them clocked out. Depending on the open tab and windows, the
// name goes to the order, to the home field or to the session window.
class OrderClerk : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        for (auto& clerk : g_clerks_A)
            clerk.clear();
        g_clerks_A[1] = "Ann";
        g_clerks_A[2] = "Bob - "; // clocked out
        g_clerks_A[3] = "Cy";
        gactiveWnd = kSellingWindow;
        gAT = kSalesOrderTab;
        set_field_cell(31, 3, "Ann");
        // Starts at 0 so that a test can see whether the choice set it.
        gWR = 0;
    }
    // The clerk at `position` of the menu is chosen (0: the menu is dismissed).
    void choose(int16_t position) {
        // The answer must be in place before show_clerk() opens the menu.
        platform::test_menu_popup_answer(0, position);
        show_clerk();
    }
};

TEST_F(OrderClerk, TheChosenClerkServesTheOrder) {
    choose(3);
    EXPECT_EQ(order_field(31), "Cy");
    EXPECT_EQ(g_current_clerk, "Cy");
    EXPECT_EQ(gWR, 1);
    EXPECT_EQ(platform::menu_item_title(1010, 2), "Bob - "); // listed as clocked out
    choose(2);
    EXPECT_EQ(order_field(31), "Bob"); // written without the mark
}

TEST_F(OrderClerk, OnTheHomeTabTheHomeFieldTakesTheClerk) {
    gAT = kHomeTab;
    choose(1);
    EXPECT_EQ(field_cell(83, kGeneralFieldsTable), "Ann");
    EXPECT_EQ(g_current_clerk, "Ann");
}

TEST_F(OrderClerk, DismissingChangesNothing) {
    g_current_clerk = "Ann";
    choose(0);
    EXPECT_EQ(order_field(31), "Ann");
    EXPECT_EQ(gWR, 0);
}

// On the items tab the choice fills the employee field of the session window, and neither the
// order's clerk nor the current clerk follows.
TEST_F(OrderClerk, WithTheSessionWindowOpenElsewhereOnlyItChanges) {
    platform::create_window(kSessionWindow, platform::WindowKind::Document,
                            platform::make_rect(100, 100, 350, 704), "Time Clock");
    platform::create_control(kSessionWindow, kEmployeeField, platform::ControlKind::EditText,
                             platform::make_rect(35, 235, 55, 365));
    g_windowopen_A[kSessionWindow] = kWindowOpen;
    gAT = kItemsTab;
    choose(3);
    EXPECT_EQ(platform::control_text(kSessionWindow, kEmployeeField), "Cy");
    EXPECT_EQ(order_field(31), "Ann");
    EXPECT_EQ(g_current_clerk, "Ann");
}

TEST_F(OrderClerk, AClerkOfAnEarlierLongerListCannotBeChosen) {
    g_clerks_A[4] = "Dee";
    g_clerks_A[5] = "Eve";
    // Opens the menu once with five clerks. After two are cleared it must shrink to three, so
    // position 5 names nobody and Ann stays.
    choose(0);
    g_clerks_A[4].clear();
    g_clerks_A[5].clear();
    choose(5);
    EXPECT_EQ(platform::menu_count(1010), 3);
    EXPECT_EQ(order_field(31), "Ann");
}

} // namespace
