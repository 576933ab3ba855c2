/*
 * Works the import window through simulated mouse clicks and checks its buttons, the import it
 * starts and how it closes. BuildImportWnd opens the window, and click() aims at a control,
 * delivers the event and gives the main loop a pass. The fixture installs the event filter and
 * vectors before the first click and clears the vectors afterwards. One test follows a file from
 * the chosen format to a stored contact; the other covers cancelling and reopening.
 */
#include "exchange/import_window.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "exchange/exchange_fixture.h"
#include "exchange/file_import.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/tab_import.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The window is selected first so that it is in front when the click lands. The horizontal aim is
// 20 in from the left edge, or the centre if that comes sooner: a control 30 wide is hit at 15.
void click(int control) {
    platform::select_window(kImportWindow);
    const platform::Rect r = platform::control_bounds(kImportWindow, control);
    // On the button's mark or title, as a person aims (a radio button takes no click beside it).
    platform::test_click(kImportWindow, std::min(r.left + 20, (r.left + r.right) / 2),
                         (r.top + r.bottom) / 2);
    platform::test_pump_events();
    main_loop_pass();
}

class ImportWindow : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        platform::install_event_filter();
        install_vectors();
    }
    // A test that fails midway can leave the window open, so it is closed here, while the vectors
    // are still in place.
    void TearDown() override {
        if (platform::window_exists(kImportWindow)) platform::close_window(kImportWindow);
        platform::set_event_vector(nullptr);
        platform::set_mouse_vector(nullptr);
        platform::set_menu_vector(nullptr);
        platform::set_dialog_vector(nullptr);
        ExchangeTest::TearDown();
    }
};

TEST_F(ImportWindow, FormatButtonsKeepOneOnAndImportReadsTheChosenFile) {
    // These labels are the same words as the header row of the file written below.
    g_field_label_A[1][kContactsTab] = "Contact ID";
    g_field_label_A[2][kContactsTab] = "Name";
    gAT = kContactsTab;
    BuildImportWnd();
    ASSERT_TRUE(platform::window_exists(kImportWindow));
    EXPECT_FALSE(platform::control_enabled(kImportWindow, kImportReplaceButton));
    EXPECT_FALSE(platform::control_enabled(kImportWindow, kImportLocalBox));
    click(kImportIifButton);
    EXPECT_EQ(platform::control_value(kImportWindow, kImportIifButton), 1);
    EXPECT_EQ(platform::control_value(kImportWindow, kImportTabButton), 0);
    click(kImportTabButton);
    EXPECT_EQ(platform::control_value(kImportWindow, kImportIifButton), 0);
    EXPECT_EQ(platform::control_value(kImportWindow, kImportTabButton), 1);

    // The picture is saved only when the environment variable is set; an ordinary run skips this.
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"))
        platform::test_save_window_png(kImportWindow, std::string(dir) + "/import_window.png");

    const std::string file = home + "/people.txt";
    write_text_file(file, "Contact ID\tName\rP1\tAnn\r");
    // The answer is queued before the click because the file panel opens as a result of it.
    platform::test_push_panel_answer(file);
    click(kImportButton);
    // Importing gets a further round of events and another main loop pass before the window is
    // expected to be gone.
    platform::test_pump_events();
    main_loop_pass();
    EXPECT_FALSE(platform::window_exists(kImportWindow));
    // IIF was switched on and then off again, so the method must follow the last button chosen.
    EXPECT_EQ(g_importmethod, kImportTabDelimited);
    CFIndexClear(6);
    ASSERT_EQ(open_list(kContactFolder, 6, "P1"), 0);
    EXPECT_EQ(CFIndexGet(6, 2), "Ann");
    const auto& asked = platform::test_asked_dialogs();
    // Stops the test here if no dialog was asked for, since the next line indexes the first entry.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].title, "Select the Data file to Import");
}

// The own-format button is left and chosen again before the second BuildImportWnd, so the value
// checked afterwards comes from a click made while the window was already open.
TEST_F(ImportWindow, CancelClosesAndReopeningKeepsTheSettings) {
    BuildImportWnd();
    click(kImportOwnButton);
    click(kImportIifButton);
    EXPECT_EQ(platform::control_value(kImportWindow, kImportIifButton), 1);
    click(kImportOwnButton);
    BuildImportWnd(); // already open: settings stay
    EXPECT_EQ(platform::control_value(kImportWindow, kImportOwnButton), 1);
    click(kImportCancel);
    // click() has already made one pass; the window is checked after this second one.
    main_loop_pass();
    EXPECT_FALSE(platform::window_exists(kImportWindow));
}

} // namespace
