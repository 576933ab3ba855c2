// The window event handler: toolbar commands, user events, mouse tracking, activation, the close
// box and resizing, as the platform delivers them to a window that installed the handler.
#include "common/browser_store.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "layout/window_closing.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "shell/toolbars.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test sends platform events or plain calls at a window and then reads the globals the
// handler leaves behind, such as g_menuNum and g_menuItem for a queued command or gWR for a
// redraw. The fixture opens window 3, installs the handler on it and clears the shared globals, so
// a value seen in a test comes from that test's own steps. Toolbar pop-ups take their value from
// g_value through a hook, so it has to be set before the command is sent. Tests that need window 1
// create it and install its handler themselves.
int g_value = 0; // the value the toolbar pop-up reports
// Kept at file scope because the application handler in the card-data test is a lambda without
// captures and has nowhere else to count.
int g_application_took = 0;

class WindowEvents : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        g_menuNum = g_menuItem = 0;
        gLM = gEM = 0;
        gWR = 0;
        g_windowresize = 0;
        // The hook ignores the window and the command and reads g_value at the moment of the call,
        // so one test can change the value between two commands.
        g_command_value_source = [](int, uint32_t) { return g_value; };
        // A failure here is fatal and the test body does not run, since every test in this fixture
        // counts on window 3.
        ASSERT_EQ(platform::create_window(3, platform::WindowKind::Document,
                                          platform::make_rect(60, 60, 460, 860), "Contacts"),
                  0);
        platform::select_window(kContactsWindow);
        g_windowopen_A[kContactsWindow] = 1;
        InstallMyWindowHandler(3);
    }
    // The hook and the handlers outlive the fixture object, so they are taken away here. Handlers
    // go before the windows close, so that closing does not run them. Window 1 is included because
    // some tests add it.
    void TearDown() override {
        g_command_value_source = nullptr;
        platform::remove_target_handlers({platform::TargetKind::Window, 3});
        platform::remove_target_handlers({platform::TargetKind::Window, 1});
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        g_windowtoclose = 0;
        TempHome::TearDown();
    }
    // Builds the event by hand and dispatches it at once, so the effects can be read on the next
    // line. The result is 0 when the event was taken and kEventNotHandledErr when it passes on.
    static int send(uint32_t cls, uint32_t kind, int window = 3, int part = 0) {
        platform::Event e;
        e.type = {cls, kind};
        e.target = {platform::TargetKind::Window, window};
        e.part = part;
        return platform::dispatch_event(e);
    }
    // A toolbar command travels as an ordinary event whose part field holds the four-character id
    // packed into an integer.
    static int command(const char* id, int window = 3) {
        return send(platform::kEventClassCommand, platform::kToolbarCommandEventKind, window,
                    int(four_cc_of(id)));
    }
};

TEST_F(WindowEvents, ToolbarCommandsQueueTheirCommands) {
    struct Case {
        const char* id;
        int16_t number, item; // item 55: the queued item stays
    } cases[] = {
        {"Add1", 2, 14},     {"Dele", 2, 11},     {"Edit", 2, 9},      {"Lout", 4, 1},
        {"Prnt", 1, 12},     {"Save", 1, 5},      {"Cant", 19002, 55}, {"SegL", 15011, 55},
        {"SegR", 15012, 55}, {"dbsv", 15017, 55}, {"dbva", 15018, 55}, {"dbvw", 15003, 55},
        {"dbvx", 19003, 55}, {"Anch", 0, 55},     {"Info", 0, 55},
    };
    // Both globals are reset for each id, so a number left by the case before cannot pass for a
    // new one. With item 55 beforehand, "Add1" must overwrite both and give 2 and 14, while "Cant"
    // sets 19002 and leaves 55. "Anch" and "Info" return 0, so they count as handled, yet queue
    // nothing.
    for (const Case& c : cases) {
        g_menuNum = 0;
        g_menuItem = 55;
        EXPECT_EQ(command(c.id), 0) << c.id;
        EXPECT_EQ(g_menuNum, c.number) << c.id;
        EXPECT_EQ(g_menuItem, c.item) << c.id;
    }
    // Unknown commands and the browser's pop-up refresh pass on.
    EXPECT_EQ(command("Zzzz"), platform::kEventNotHandledErr);
    EXPECT_EQ(command("Lsut"), platform::kEventNotHandledErr);
}

TEST_F(WindowEvents, PopupsSetTheSearchState) {
    g_value = 2;
    command("Pop ");
    EXPECT_EQ(g_search_type, 2);
    // Filled in beforehand so that the empty text expected below shows the command clearing it.
    g_browsersearchtext = "tea";
    g_value = 1; // the first entry: any column
    command("Pop2");
    EXPECT_EQ(g_browsersearchfield, 14);
    EXPECT_EQ(g_browsersearchtext, "");
    // Entry 4 gives field 3, one less than the entry, whereas entry 1 above gives the special
    // field 14.
    g_value = 4;
    command("Pop2");
    EXPECT_EQ(g_browsersearchfield, 3);
}

TEST_F(WindowEvents, LayoutPopupValuesWithoutActionOnlyRedraw) {
    // gWR goes back to 0 for each value, so the second value has to ask for its own redraw.
    // g_menuNum needs no reset because neither value may queue anything.
    for (int v : {5, 11}) {
        g_value = v;
        gWR = 0;
        EXPECT_EQ(command("Add3"), 0);
        EXPECT_EQ(gWR, 1) << v;
        EXPECT_EQ(g_menuNum, 0) << v;
    }
    // The contrasting case: value 10 of the same pop-up does queue a command, the pair 100 and 33.
    g_value = 10;
    command("Add3");
    EXPECT_EQ(g_menuNum, 100);
    EXPECT_EQ(g_menuItem, 33);
}

TEST_F(WindowEvents, KeypadPopupLoadsTheKeypadFile) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    assign_folders();
    // Slot 2 is named to match the pop-up value 2 sent below, and the file of that name has to
    // exist before the command goes out.
    gKeyPad_A[2] = "Keypad2";
    write_text_file(database + "/Windows/Keypad2", ""); // any file: only gKP matters here
    g_value = 2;
    EXPECT_EQ(command("Add2"), 0);
    EXPECT_EQ(gKP, 2);
    EXPECT_EQ(gWR, 1);
}

TEST_F(WindowEvents, CloseBoxNamesTheWindowForTheNextPass) {
    EXPECT_EQ(send(platform::kEventClassWindow, kWindowClose), 0);
    EXPECT_EQ(g_windowtoclose, 3);
    // The event only records the request; the window stays open after the handler returns.
    EXPECT_TRUE(platform::window_exists(3));
    // A second request replaces the first.
    ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                      platform::make_rect(60, 60, 460, 860), "Order"),
              0);
    InstallMyWindowHandler(1);
    send(platform::kEventClassWindow, kWindowClose, 1);
    EXPECT_EQ(g_windowtoclose, 1);
}

TEST_F(WindowEvents, ResizeAndMovePhases) {
    // The started and completed events bracket a resize, and g_windowresize is 1 just between
    // them.
    send(platform::kEventClassWindow, kWindowResizeStarted);
    EXPECT_EQ(g_windowresize, 1);
    send(platform::kEventClassWindow, kWindowResizeCompleted);
    EXPECT_EQ(g_windowresize, 0);
    send(platform::kEventClassWindow, kWindowDragCompleted);
    EXPECT_EQ(gWR, 1);
    // A bounds change (a move) queues the order window's redraw only when window 1 is the output.
    platform::set_port_window(3);
    send(platform::kEventClassWindow, kWindowBoundsChanged);
    EXPECT_EQ(g_menuNum, 0);
    ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                      platform::make_rect(60, 60, 460, 860), "Order"),
              0);
    InstallMyWindowHandler(1);
    // The output port moves to window 1 before the event; with the port on window 3 the same kind
    // of event queued nothing above.
    platform::set_port_window(1);
    send(platform::kEventClassWindow, kWindowBoundsChanged, 1);
    EXPECT_EQ(g_menuNum, 619);
}

TEST_F(WindowEvents, ResizingTheSellingWindowReachesItsHandler) {
    ASSERT_EQ(platform::create_window(1, platform::WindowKind::Document,
                                      platform::make_rect(60, 60, 460, 860), "Order"),
              0);
    InstallMyWindowHandler(1);
    g_windowopen_A[kSellingWindow] = 1;
    // Pending activations are delivered one window at a time, first for window 3 and then for
    // window 1, so neither arrives in the middle of the resize.
    platform::test_pump_events(); // window 3's activation has arrived
    platform::select_window(kSellingWindow);
    platform::test_pump_events();
    platform::set_port_window(1);
    // Cleared after the activations, so the 619 below can come only from size_window. Here the
    // platform raises the event itself, where the test above sends it by hand.
    g_menuNum = 0;
    platform::size_window(1, 900, 500);
    EXPECT_EQ(g_menuNum, 619);
}

TEST_F(WindowEvents, MouseTrackingInLayoutMode) {
    gLM = 1;
    send(kEventClassMouse, kMouseExited);
    EXPECT_EQ(gMT, 1);
    send(kEventClassMouse, kMouseEntered);
    EXPECT_EQ(gMT, 0);
    // With gLM off, leaving the window must not set gMT, which the entered event has just put back
    // to 0.
    gLM = 0;
    send(kEventClassMouse, kMouseExited);
    EXPECT_EQ(gMT, 0);
    EXPECT_EQ(send(kEventClassMouse, 1), platform::kEventNotHandledErr); // mouse down
}

TEST_F(WindowEvents, CardDataUserEventPassesOnToTheApplication) {
    g_application_took = 0;
    platform::EventType card{platform::kEventClassUser, 1};
    const long ref = platform::install_event_handler({platform::TargetKind::Application, 0}, {card},
                                                     [](const platform::Event&, void*) {
                                                         ++g_application_took;
                                                         return 0;
                                                     });
    // A posted user event names no window, so this query supplies window 3 as the front document
    // window. The count of 1 then shows the event reaching the application handler once.
    platform::set_front_document_window_query([] { return 3; });
    platform::post_user_event(1);
    EXPECT_EQ(g_application_took, 1);
    // The list-changed kinds stop at the window.
    EXPECT_EQ(send(platform::kEventClassUser, kUserItemListChanged), 0);
    EXPECT_EQ(send(platform::kEventClassUser, kUserContactListChanged), 0);
    // The fixture's TearDown does not know of this handler or the query, so the test removes both
    // itself.
    platform::remove_event_handler(ref);
    platform::set_front_document_window_query(nullptr);
}

TEST_F(WindowEvents, FinishedCellEditTakesColumnOneIntoTheChosenRow) {
    init_dynamic_arrays();
    const BrowserRef browser = 4242;
    DBDataSetText(browser, 1, 3, "Latte");
    // The row starts with the item as a 32-bit number at byte 0 and the browser at byte 4; its
    // text begins at byte 8 and takes up to 256 bytes. Item 3 of browser 4242 leads to "Latte" in
    // column 1, which the event copies into the text.
    uint8_t* row = dyn_element(3, 1);
    ASSERT_NE(row, nullptr);
    put_int32(row + 0, 3);       // the item
    put_int32(row + 4, browser); // the browser
    EXPECT_EQ(send(platform::kEventClassUser, kUserBrowserEditEnded), 0);
    // The row is looked up again after the event instead of reusing the earlier pointer.
    EXPECT_EQ(get_fixed_text(dyn_element(3, 1) + 8, 256), "Latte");
}

TEST_F(WindowEvents, SaveAsDefaultAsksOnlyInEditModeAndNoKeepsTheFile) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    assign_folders();
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    SaveAsDefault(); // outside edit mode: only the notice
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
    gEM = 1;
    // The answer is pushed before the call because SaveAsDefault asks its question while it runs.
    platform::test_push_button_answer(platform::kAlertCancel); // "No"
    SaveAsDefault();
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Save Layout Changes ");
    std::string path;
    // A nonzero result means the lookup found no such file. The same lookup gives 0 after the
    // default answer below.
    EXPECT_NE(folder_file_path(g_windowlayout_folder, "DB Layout", path), 0); // nothing written
    platform::test_push_button_answer(platform::kAlertDefault);
    SaveAsDefault();
    EXPECT_EQ(folder_file_path(g_windowlayout_folder, "DB Layout", path), 0);
    platform::test_script_dialogs(false);
}

TEST_F(WindowEvents, UpdateWindowsStoresOpenWindowRectangles) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    assign_folders();
    // Read before the update, so the stored cells are compared with the window's actual rectangle.
    const platform::Rect b = platform::window_bounds(3);
    update_windows();
    EXPECT_EQ(cell_at(3, 0, 0), b.top);
    EXPECT_EQ(cell_at(3, 2, 0), b.bottom);
    // Row 0 holds the screen's measure, not a window's: its cell 5 is the right edge.
    EXPECT_EQ(cell_at(0, 5, 0), platform::screen_bounds().right);
}

} // namespace
