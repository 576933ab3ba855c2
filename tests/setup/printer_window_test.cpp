// The Assign Printers window 99 on a list of stand-in printers: what its pop-ups offer, what
// "OK" and the Page Setup buttons store, and that the window holds the program's input.
#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/print_state.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/printer_assignment.h"
#include "setup/printer_window.h"
#include "setup/setup_fixture.h"
#include "shell/commands.h"

namespace {

// The one window number that nearly every check below refers to, shortened so the expectations
// stay readable.
constexpr int W = kAssignPrintersWindow;
// Pop-up controls, three numbers apart where neighbours are shown. The Page Setup button of a
// pop-up has the next number: 8 goes with 7, and 17 goes with 16.
constexpr int kPos = 4, kFull = 7, kRemote = 10, kRemote3 = 16;

// Gives each test three known printers, so positions can be predicted: Receipt is 1, Office is 2
// and Kitchen is 3. A test may replace the list while the window is open.
class PrinterWindow : public SetupTest {
protected:
    void SetUp() override {
        // The base goes first, because it makes the temporary home and resets the globals the
        // window works on.
        SetupTest::SetUp();
        platform::test_set_printers({"Receipt", "Office", "Kitchen"}, "Receipt");
    }
    void TearDown() override {
        // The printer list belongs to the process, not to the temporary home, so it must be handed
        // back here or later tests would see these names.
        platform::test_use_real_printers();
        SetupTest::TearDown();
    }
    // The text "(none)" tells a preference that was never written from one stored as an empty
    // string.
    std::string stored(const char* key) { return CFPrefsCopyAppValue(key).value_or("(none)"); }
    // Searches every dialog recorded since the last clearing. A test that expects the message a
    // second time has to clear the record in between, or the first message would satisfy it.
    bool asked_no_list() {
        for (const platform::AskedDialog& d : platform::test_asked_dialogs())
            if (d.title == "No printer list could be created.") return true;
        return false;
    }
};

// Positions count from 1, and 0 means that no name matched. The result is 3 for a list of Receipt,
// Office, Receipt, because a later equal name wins over an earlier one.
TEST_F(PrinterWindow, ThePopUpPointsAtTheLastExactMatch) {
    struct Case {
        std::vector<std::string> list;
        std::optional<std::string> stored;
        int position;
    };
    const Case cases[] = {
        {{"Receipt", "Office", "Receipt"}, "Receipt", 3}, // the later of two equal names
        {{"Receipt", "Office"}, "receipt", 0},            // letter case counts
        {{"Receipt", "Office"}, "Gone", 0},
        {{"Receipt", "Office"}, std::nullopt, 0},
        {{}, "Receipt", 0},
    };
    // The cases rebuild the same menu 9950, so the count check also shows that old items are gone:
    // the second case must have 2 items after the first left 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        EXPECT_EQ(BuildPrinterMenu(9950, c.list, c.stored), c.position);
        EXPECT_EQ(platform::menu_count(9950), int(c.list.size()));
    }
}

// The second argument picks the form of the window: 0 gives the short one with two printers, 1 the
// tall one with all five.
TEST_F(PrinterWindow, TheWindowShowsTwoOrFivePrinters) {
    MyPrintersSetupDialog(0, 0);
    ASSERT_TRUE(platform::window_exists(W));
    EXPECT_EQ(platform::window_kind(W), platform::WindowKind::MovableModal);
    EXPECT_EQ(platform::window_title(W), "Assign Printers");
    EXPECT_EQ(platform::window_bounds(W).height(), 300);
    EXPECT_EQ(platform::window_bounds(W).width(), 350);
    EXPECT_TRUE(platform::control_visible(W, kFull));
    for (int control = 9; control <= 17; ++control)
        EXPECT_FALSE(platform::control_visible(W, control)) << control;
    const platform::Rect ok = platform::control_bounds(W, 1);
    // Rectangles are given as top, left, bottom, right, so this button is 20 high and 68 wide and
    // ends 24 short of the window's right edge at 350.
    EXPECT_EQ(ok, platform::make_rect(260, 258, 280, 326));
    platform::close_window(W);
    // The window was closed through the platform, so the program's own open mark is cleared by
    // hand before the dialog is asked for again.
    g_windowopen_A[W] = 0;

    MyPrintersSetupDialog(0, 1);
    EXPECT_EQ(platform::window_bounds(W).height(), 620);
    EXPECT_TRUE(platform::control_visible(W, kRemote3));
    // The byte C9 is the ellipsis in Mac Roman, the encoding in which control texts are compared
    // here.
    EXPECT_EQ(platform::control_text(W, 17), "Page Setup\xC9");
}

// Follows a stored name through the pop-up and back. A name without an exact match is replaced by
// whatever the pop-up offers, even if the user never touched it.
TEST_F(PrinterWindow, OkStoresWhatThePopUpsShow) {
    CFPrefsSetAppValue("POSPrinter", std::string("office")); // differs in letter case only
    CFPrefsSetAppValue("FullPagePrinter", std::string("Office"));
    MyPrintersSetupDialog(0, 0);
    // "office" matches nothing, yet the pop-up shows item 1 rather than an empty choice. That is
    // why "OK" later stores "Receipt" for this printer.
    EXPECT_EQ(platform::control_value(W, kPos), 1); // the first printer is offered
    EXPECT_EQ(platform::control_value(W, kFull), 2);
    choose(W, kFull, 3);
    // The desktop's list changes before "OK": the names shown are stored, not positions.
    platform::test_set_printers({"Kitchen", "Receipt"}, "Receipt");
    // Set to 0 first, so that the 1 found at the end can only come from "OK".
    g_printersinstalled = 0;
    click(W, 1);
    // In the changed list, position 1 is "Kitchen" and position 3 does not exist, so storing by
    // position would fail both of these checks.
    EXPECT_EQ(stored("POSPrinter"), "Receipt");
    EXPECT_EQ(stored("FullPagePrinter"), "Kitchen");
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(window_state(W), 0);
    EXPECT_EQ(g_printersinstalled, 1); // jobs are steered again
}

TEST_F(PrinterWindow, RemotePrintersAreStoredInTableServiceModeOnly) {
    CFPrefsSetAppValue("RemotePrinter", std::string("Bar"));
    // The order matters: with 0 first, the old "Bar" must survive and Remote3Printer must stay
    // missing. Run the other way round, the values stored by mode 1 would still be there for mode
    // 0.
    for (int16_t table_service : {0, 1}) {
        SCOPED_TRACE(table_service);
        g_bistal = table_service;
        MyPrintersSetupDialog(0, 1); // as from a print job: all five shown
        choose(W, kRemote, 3);
        click(W, 1);
        EXPECT_EQ(stored("RemotePrinter"), table_service ? "Kitchen" : "Bar");
        // Nothing was chosen in this pop-up. In table service mode it still stores its first item,
        // "Receipt", as an untouched pop-up does for the other printers.
        EXPECT_EQ(stored("Remote3Printer"), table_service ? "Receipt" : "(none)");
    }
}

TEST_F(PrinterWindow, WithoutAPrinterListNothingIsSavedAndEscapeLeaves) {
    // With false as the third argument the list itself cannot be had, which is not the same as a
    // list without entries. Here the window does not stay open; an empty list opens it.
    platform::test_set_printers({}, "", false);
    MyPrintersSetupDialog(0, 1);
    EXPECT_TRUE(asked_no_list());
    EXPECT_FALSE(platform::window_exists(W));

    platform::test_set_printers({"Receipt"}, "Receipt");
    MyPrintersSetupDialog(0, 0);
    platform::test_set_printers({}, "", false);
    // Forgets the message from the first half, so the next check needs a new one.
    platform::test_clear_asked_dialogs();
    click(W, 1);
    EXPECT_TRUE(asked_no_list());
    // A failed "OK" leaves the window open with nothing stored, and Escape (character 27) is then
    // the way out.
    EXPECT_TRUE(platform::window_exists(W));
    EXPECT_EQ(stored("POSPrinter"), "(none)");
    press(W, 27);
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(stored("POSPrinter"), "(none)");
}

// An empty list is a valid answer: the window opens, "OK" closes it, and the earlier "Receipt" is
// kept instead of being overwritten with nothing.
TEST_F(PrinterWindow, AnEmptyListGivesEmptyPopUpsThatStoreNothing) {
    platform::test_set_printers({}, "");
    CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
    MyPrintersSetupDialog(0, 0);
    ASSERT_TRUE(platform::window_exists(W));
    click(W, 1);
    EXPECT_EQ(stored("POSPrinter"), "Receipt");
    EXPECT_FALSE(platform::window_exists(W));
}

TEST_F(PrinterWindow, PageSetupStoresAtOnceUnlessCancelled) {
    MyPrintersSetupDialog(0, 1);
    // Answers are queued before the click that uses them, because the dialog is answered while the
    // click is being handled. Answer 2 cancels and 1 accepts.
    platform::test_push_button_answer(2);
    click(W, 8);
    EXPECT_EQ(stored("FullPageFormat"), "(none)");
    platform::PageFormat landscape;
    landscape.orientation = 2;
    // The format is what the page set-up will hand back; the accepting answer queued after it is
    // what lets it be stored.
    platform::test_push_page_setup_format(landscape);
    platform::test_push_button_answer(1);
    click(W, 14);                            // printer number 3
    EXPECT_TRUE(platform::window_exists(W)); // stored before, and without, "OK"
    EXPECT_EQ(GetPMPageFormat(3, shared_print_session()).orientation, 2);
    // Printer 1 keeps orientation 1, so the landscape format went to printer 3 alone.
    EXPECT_EQ(GetPMPageFormat(1, shared_print_session()).orientation, 1);
}

TEST_F(PrinterWindow, OtherWindowsTakeNoInputWhileItIsOpen) {
    platform::create_window(2, platform::WindowKind::Document,
                            platform::make_rect(100, 100, 300, 400), "Items");
    platform::create_check_box(2, 250, platform::make_rect(20, 20, 40, 200), "Taxable");
    platform::show_window(2);
    MyPrintersSetupDialog(0, 0);
    platform::test_pump_events(10);
    // The point is 28 across and 30 down. It lies inside the check box, which spans 20 to 200
    // across and 20 to 40 down, so a click that got through would tick it.
    platform::test_click(2, 28, 30);
    EXPECT_EQ(platform::control_value(2, 250), 0);
    press(W, 27);
    // The same click after Escape ticks the box, which proves that the first one was held back by
    // the open window and did not simply miss.
    platform::test_click(2, 28, 30);
    EXPECT_EQ(platform::control_value(2, 250), 1);
}

// Only the first two printers are assigned, so a job for printer 3 has nowhere to go. It is
// cancelled, the steering mark drops to 0, and the window opens in its tall form for the user to
// assign the rest.
TEST_F(PrinterWindow, AJobForAnUnassignedPrinterOpensAllFiveAndIsDropped) {
    CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
    CFPrefsSetAppValue("FullPagePrinter", std::string("Office"));
    g_printersinstalled = 1;
    // Answers the dialog that the job may raise, so the call can return without a person.
    platform::test_push_button_answer(1);
    const int session = platform::create_print_session();
    EXPECT_EQ(SetPMPrinter(3, session), platform::kPrintCancelled);
    EXPECT_EQ(g_printersinstalled, 0);
    ASSERT_TRUE(platform::window_exists(W));
    EXPECT_TRUE(platform::control_visible(W, kRemote3));
    // The test created the session itself, so it also releases it after the cancelled job.
    platform::release_print_session(session);
}

TEST_F(PrinterWindow, TheFileMenuOpensItForThisMode) {
    // With table service off, the menu must open the short form, in which the remote pop-ups are
    // hidden.
    g_bistal = 0;
    file_menu_command(kFileAssignPrinters);
    ASSERT_TRUE(platform::window_exists(W));
    EXPECT_FALSE(platform::control_visible(W, kRemote));
}

} // namespace
