/*
 * Builds a small working shop for each touch-key test and takes it down again. Setup writes
 * records to disk, scans them into tables, then opens the selling window and a new order with an
 * empty command queue. A test then stores a key with put_key, touches it through one of the touch
 * helpers, which set the pad globals click_to_add reads, and inspects the order lines, the queue,
 * the messages or the sounds. A touch may only queue a command; run_queued carries it out.
 */
#include "common/command_queue.h"
#include "common/session_state.h"
#include "touchkeys/key_actions_fixture.h"

#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "orders/order_numbers.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/globals.h"
#include "shell/resets.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchpad_window.h"

namespace {

// Closed both before and after each test, so a message or pad left by one test can't be taken for
// the result of the next.
constexpr int kWindowsOpened[] = {kSellingWindow, kTouchPadWindow, kMessageWindow, kNoticeWindow,
                                  kAddToOrderWindow};

} // namespace

void KeyActionsTest::SetUp() {
    set_program_defaults();
    TempHome::SetUp();
    // A failed assertion in setup skips the test body, but the teardown still runs, which is why
    // that checks each window before closing it.
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    CFIndexClear(-1);
    // Pins the clock until the teardown releases it. The number is too large for a signed 32-bit
    // integer.
    platform::test_set_now_1904(3'900'000'000LL);
    platform::test_clear_asked_dialogs();
    platform::test_clear_spoken_texts();
    platform::test_record_sounds(true);
    platform::test_clear_recorded_sounds();

    g_current_clerk = "Ann";
    g_active_drawer = "Drawer 1";
    g_todaysalesfolder = "Sales 2026-351";
    g_customer_tax_level = 1;

    save_record(kContactFolder, "_SALES", {{1, "_SALES"}, {2, "Walk-in customer"}, {15, "1"}});
    save_record(kItemFolder, "APPLE",
                {{1, "APPLE"}, {2, "Apple"}, {3, "2.50"}, {4, "2.25"}, {8, "1"}, {29, "1"}});
    save_record(kItemFolder, "PEAR", {{1, "PEAR"}, {2, "Pear"}, {3, "1.00"}});
    save_record(
        kItemFolder, "KIT1",
        {{1, "KIT1"}, {2, "Picnic kit"}, {3, "20"}, {29, "Kit"}, {45, "Picnic kit for two"}});
    // The first of the 25 option characters is 1, which makes the item not available: touching its
    // key beeps and sells nothing.
    save_record(kItemFolder, "GONE",
                {{1, "GONE"}, {2, "Sold out"}, {3, "3"}, {403, "1000000000000000000000000"}});
    // Field 2, the description, is left out on purpose; a type-1 key for this item asks for a
    // price instead of selling.
    save_record(kItemFolder, "NODESC", {{1, "NODESC"}, {3, "4"}});
    // Must follow the saves above. A test that saves another record has to call scan_records again
    // before touching its key.
    scan_records();

    for (int w : kWindowsOpened)
        if (platform::window_exists(w)) platform::close_window(w);
    platform::create_window(kSellingWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 0, 740, 1000), "Order");
    platform::select_window(kSellingWindow);
    g_windowopen_A[kSellingWindow] = kWindowOpen;
    gactiveWnd = kSellingWindow;
    gAT = kSalesOrderTab;
    ASSERT_EQ(start_new_order(), 0);
    ASSERT_EQ(g_orderstatus, 1);
    // Cleared after the order is started, so that whatever a test finds queued or requested comes
    // from its own touch.
    g_menuNum = 0;
    g_menuItem = 0;
    gWR = 0;
}

void KeyActionsTest::TearDown() {
    for (int w : kWindowsOpened)
        if (platform::window_exists(w)) platform::close_window(w);
    platform::test_release_now();
    reset_all_topics();
    TempHome::TearDown();
}

void KeyActionsTest::scan_records() {
    searchfolder(0, kItemFolder, 0);
    searchfolder(0, kContactFolder, 0);
}

void KeyActionsTest::put_key(int32_t entry, const KeyFields& fields) {
    std::string joined;
    // Missing fields still get their TAB, which keeps later ones in position: with only fields 1
    // and 29 filled, 28 TABs stand between the two values. Field numbers outside 1 to 30 are
    // dropped silently.
    for (int k = 1; k <= 30; ++k) {
        auto it = fields.find(k);
        joined += (it == fields.end() ? std::string() : it->second) + "\t";
    }
    CFIndexSet(kTouchKeyList, entry, joined);
}

std::string KeyActionsTest::key_field(int32_t entry, int field) {
    return record_field(CFIndexGet(kTouchKeyList, entry), field);
}

// The entry is page * 100 + offset + cell: cell 25 on page 3 scrolled by 4 is 329. Page 0, the
// main page, reads as page 1, so cell 25 there is 125.
void KeyActionsTest::touch_pad(int cell, int16_t page, int offset) {
    gTPClicked = 1;
    g_keypad_page = page;
    gTPoffset = int16_t(offset);
    click_to_add(cell, kTouchFromOrderWindow);
}

// With gTPClicked at 0 the cell number is itself the entry, so no page is set.
void KeyActionsTest::touch_designed(int cell) {
    gTPClicked = 0;
    click_to_add(cell, kTouchFromOrderWindow);
}

void KeyActionsTest::touch_window18(int cell, int16_t page) {
    if (!platform::window_exists(kTouchPadWindow))
        platform::create_window(kTouchPadWindow, platform::WindowKind::Document,
                                platform::make_rect(60, 60, 660, 960), "TouchPad");
    platform::select_window(kTouchPadWindow);
    g_windowopen_A[kTouchPadWindow] = kWindowOpen;
    // Also 0 for a designed key; the origin passed to click_to_add is what tells the two apart.
    // Cell 35 on page 11 gives entry 1135.
    gTPClicked = 0;
    g_department_touchpad = page;
    g_keypad_page = page;
    click_to_add(cell, kTouchFromPadWindow);
}

void KeyActionsTest::run_queued() {
    menu_actions();
}

std::string KeyActionsTest::line(int n) {
    return CFIndexGet(g_invoice_array, n);
}

std::string KeyActionsTest::line_field(int n, int field) {
    return record_field(line(n), field);
}

int KeyActionsTest::line_count() {
    int n = 0;
    while (n < 200 && !line(n + 1).empty())
        ++n;
    return n;
}

std::string KeyActionsTest::order_field(int k) {
    return field_cell(k, kSalesOrderTab);
}

// The window keeps its text until it is closed, so a test that loops over cases must close it
// between them or it may read the previous message.
std::string KeyActionsTest::message_shown() {
    return platform::window_exists(kMessageWindow) ? platform::control_text(kMessageWindow, 1)
                                                   : std::string();
}

std::string KeyActionsTest::notice_shown() {
    return platform::window_exists(kNoticeWindow) ? platform::control_text(kNoticeWindow, 1)
                                                  : std::string();
}

// Counts alerts since the recording was last cleared; other recorded sounds are passed over.
int KeyActionsTest::beeps() {
    int n = 0;
    for (const auto& s : platform::test_recorded_sounds())
        if (s.what == "alert") ++n;
    return n;
}
