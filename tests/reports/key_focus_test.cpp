// The return-to-tab key filter on the fields that are not data-cell edits (the payment
// information window, the find window's search text, the payments tab's change field), and the
// focus routines of the list windows and the toolbar search field.
#include "common/swipe_capture.h"
#include "support/fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/toolbar_helpers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "reports/key_focus.h"
#include "shell/resets.h"
#include "shell/toolbars.h"
#include "storage/cell_tables.h"
#include "tender/tender_entry.h"

#include <string>

namespace {

constexpr int kField = 5;

// The tests put a window and its field in front, send keys through the platform's test calls or
// straight to the filter, and then look at three results: the field's text, g_numberonly and the
// command left in g_menuNum. SetUp and TearDown reset that shared state, because a command left
// over from one test would look like a result in the next.
class KeyFocusTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        reset_all_topics();
    }
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        reset_all_topics();
        TempHome::TearDown();
    }

    // A window with one edit text carrying the key filter, in front with the focus.
    void field_window(int window) {
        ASSERT_EQ(platform::create_window(window, platform::WindowKind::Document,
                                          platform::make_rect(60, 60, 260, 460), "Window"),
                  0);
        ASSERT_EQ(platform::create_control(window, kField, platform::ControlKind::EditText,
                                           platform::make_rect(20, 20, 44, 300)),
                  0);
        // The filter is attached before the focus is set, so it sees the first key typed. Pumping
        // the events at the end lets the selection and focus take effect before a test types.
        EUTCInstallReturnKeyToTabKeyFilter(window, kField);
        platform::select_window(window);
        platform::set_keyboard_focus(window, kField);
        platform::test_pump_events();
    }
    void type(int window, const std::string& text) {
        platform::test_type_text(window, text);
        platform::test_pump_events();
    }
};

TEST_F(KeyFocusTest, ASwipeStartsTheCaptureInThePaymentInformationWindow) {
    field_window(kPaymentDetailsWindow);
    // The percent sign starts the capture and is kept out of the field, while the characters after
    // it still arrive: "%B41" leaves "B41".
    type(kPaymentDetailsWindow, "%B41");
    EXPECT_EQ(platform::control_text(kPaymentDetailsWindow, kField), "B41");
    EXPECT_EQ(g_valid_creditcard_scanned, 1);
    EXPECT_EQ(g_menuNum, 16003);
}

TEST_F(KeyFocusTest, AWindowsOwnFieldTakesAnyKeyAfterANumericEdit) {
    // The last data-cell edit was a money field; the find window's text is no such edit.
    gAT = kItemsTab;
    // These two lines leave cell 4 marked as the number field edited last. If the filter judged
    // the find window by that state, the letters of "tea%;1" would be refused. The percent sign
    // starts no capture here either, so no command is queued.
    wfield_at(4, 3, kItemsLayer) = 3;
    g_editfield = 4;
    field_window(kFindWindow);
    type(kFindWindow, "tea%;1");
    EXPECT_EQ(platform::control_text(kFindWindow, kField), "tea%;1");
    EXPECT_EQ(g_numberonly, 0);
    EXPECT_EQ(g_menuNum, 0);
}

TEST_F(KeyFocusTest, TheChangeFieldOfThePaymentsTabQueuesTheChangeForEveryKey) {
    gAT = kPaymentsTab;
    wfield_at(20, 3, kPaymentsLayer) = 3;
    g_editfield = 20;
    gAE_A[kPaymentsWindow] = 1;
    platform::create_window(kPaymentsWindow, platform::WindowKind::Document,
                            platform::make_rect(60, 60, 260, 460), "Payments");
    platform::select_window(kPaymentsWindow);
    struct Case {
        int key;
        int passes;
    };
    // The digit and the point pass, the letter and the tab (9) are held back, but all four queue
    // the command.
    for (const Case& c : {Case{'5', 1}, Case{'.', 1}, Case{'x', 0}, Case{9, 0}}) {
        SCOPED_TRACE(c.key);
        // Clearing the command before each key makes each one queue it again; otherwise the first
        // key's result would satisfy the later checks.
        g_menuNum = 0;
        EXPECT_EQ(EUTCReturnKeyToTabKeyFilter(kPaymentsWindow, 99, c.key, 0), c.passes);
        EXPECT_EQ(g_numberonly, 1);
        EXPECT_EQ(g_menuNum, 16004);
    }
}

TEST_F(KeyFocusTest, SetControlFocusMovesTheFocusAndGivesTheSearchFieldsTheirKeys) {
    ASSERT_EQ(platform::create_window(kItemListWindow, platform::WindowKind::Document,
                                      platform::make_rect(60, 60, 460, 660), "Items"),
              0);
    platform::create_control(kItemListWindow, 1131, platform::ControlKind::SearchField,
                             platform::make_rect(20, 20, 44, 300));
    platform::create_control(kItemListWindow, 200, platform::ControlKind::EditText,
                             platform::make_rect(60, 20, 84, 300));
    platform::select_window(kItemListWindow);
    // The focus starts on the other field, so finding it on 1131 afterwards proves that
    // SetControlFocus moved it.
    platform::set_keyboard_focus(kItemListWindow, 200);

    EXPECT_EQ(SetControlFocus(kItemListWindow, 1131, 1), 0);
    EXPECT_EQ(platform::keyboard_focus(kItemListWindow), 1131);
    platform::test_type_text(kItemListWindow, "mug");
    // Return (13) queues the search, and the typed text is then in g_array_A[616]. Escape (27),
    // further down, empties both the field and that entry and queues the same command, so the list
    // is searched again with no text.
    platform::test_press_key(kItemListWindow, 13);
    platform::test_pump_events();
    EXPECT_EQ(platform::control_text(kItemListWindow, 1131), "mug");
    EXPECT_EQ(g_menuNum, 15017); // the item list's search

    EXPECT_EQ(g_array_A[616], "mug");

    g_menuNum = 0;
    platform::test_press_key(kItemListWindow, 27);
    platform::test_pump_events();
    EXPECT_EQ(platform::control_text(kItemListWindow, 1131), "");
    EXPECT_EQ(g_array_A[616], "");
    EXPECT_EQ(g_menuNum, 15017);

    // The search button searches for the text the field shows.
    platform::set_control_text(kItemListWindow, 1131, "cup");
    g_menuNum = 0;
    // The field is 24 high with its top and left at 20, so 32, 32 is the middle of a square button
    // at its left end. The text was set without typing, and the entry takes it over on this click.
    platform::test_click(kItemListWindow, 32, 32);
    EXPECT_EQ(g_array_A[616], "cup");
    EXPECT_EQ(g_menuNum, 15017);

    // A last argument of 0 takes the focus away, leaving 0 for no control. The find window was not
    // created in this test, and asking for a control in it returns -1.
    EXPECT_EQ(SetControlFocus(kItemListWindow, 1131, 0), 0);
    EXPECT_EQ(platform::keyboard_focus(kItemListWindow), 0);
    EXPECT_EQ(SetControlFocus(kFindWindow, 504, 1), -1);
}

TEST_F(KeyFocusTest, FocusSearchGivesTheToolbarSearchFieldTheFocus) {
    gAT = kItemsTab;
    ASSERT_EQ(platform::create_window(kItemsWindow, platform::WindowKind::Document,
                                      platform::make_rect(40, 40, 540, 1000), "Items"),
              0);
    platform::select_window(kItemsWindow);
    // The toolbar is built before it is attached, and the events are pumped before the view is
    // looked up. The same argument as above, 1 or 0, then gives and takes the focus.
    BuildToolbar(1);
    ToolbarAttachToWindow(1, kItemsWindow, 1);
    platform::test_pump_events();
    const platform::ToolbarViewRef view = platform::toolbar_find_view(kItemsWindow, 100);
    ASSERT_NE(view, 0);
    FocusSearch(1);
    platform::test_pump_events();
    EXPECT_TRUE(platform::toolbar_view_has_focus(view));
    FocusSearch(0);
    platform::test_pump_events();
    EXPECT_FALSE(platform::toolbar_view_has_focus(view));
}

} // namespace
