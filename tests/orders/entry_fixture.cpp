/*
 * Builds a small shop with an open sale for each item-entry test and clears it away afterwards.
 * The program keeps its state in globals, so setup first closes leftover windows and resets flags,
 * then saves the items, and only then opens the selling window and the sale. Tests drive window 19
 * by filling a control and passing a key to its handler, and check the result in the field grid or
 * in the saved order file. The loop tests add the event vectors and run real main-loop passes
 * while a simulated typist delivers keys.
 */
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "orders/entry_fixture.h"

#include "common/front_window.h"
#include "drawer/authorisation.h"
#include "platform/event_pump.h"
#include "platform/geometry.h"
#include "platform/testing.h"
#include "reports/order_adding.h"
#include "shell/main_loop.h"
#include "shell/startup.h"

#include <chrono>

namespace {

// Closed both before and after a test. A further window that a test opens belongs in this list, or
// it may still be open when the next test starts.
constexpr int kOpenedWindows[] = {kAddToOrderWindow, kSellingWindow,       kDimmedBackdropWindow,
                                  kKeyboardWindow,   kMessageWindow,       kNoticeWindow,
                                  kSessionWindow,    kReportBrowserWindow, kItemsWindow,
                                  kPaymentsWindow,   kScanIdWindow};

} // namespace

void EntryTest::SetUp() {
    OrderTest::SetUp();
    for (int w : kOpenedWindows)
        if (platform::window_exists(w)) platform::close_window(w);
    reset_add_item_window();
    reset_order_adding();
    for (auto& state : g_windowopen_A)
        state = 0;
    g_security_enabled = 0;
    g_authenticated = 0;
    g_program_active = 1;
    g_askprice = 0;
    g_found_item = 0;
    g_last_found = 0;
    g_gift_card_sale = 0;
    g_repeat_listclick = 0;
    g_edit_tab_field = 0;
    g_editfield = 0;
    g_windowtoclose = 0;
    g_sheet_function = 0;
    g_sheet_alert = 0;
    logical_record_A.fill(0);

    // Items differ in the fields the tests turn on: NOPRICE has no field 3, FREE1, KIT1 and PROMO5
    // are told apart by field 29, GIFT by field 15, and BUY1 has the field 31 that BUY2 lacks.
    save_item("4006381333931", {{1, "4006381333931"}, {2, "Notebook A5"}, {3, "9.99"}, {8, "1"}});
    save_item("4006381333948", {{1, "4006381333948"}, {2, "Pencil HB"}, {3, "0.80"}, {8, "1"}});
    save_item("4006381333955", {{1, "4006381333955"}, {2, "Eraser"}, {3, "1.20"}});
    save_item("LEVELS", {{1, "LEVELS"}, {2, "Levelled"}, {3, "10"}, {4, "9"}, {6, "7"}, {8, "2"}});
    save_item("FREE1", {{1, "FREE1"}, {2, "Water"}, {29, "Free"}});
    save_item("NOPRICE", {{1, "NOPRICE"}, {2, "Open price"}});
    save_item("KIT1", {{1, "KIT1"}, {2, "Picnic kit"}, {3, "20"}, {29, "Kit"}});
    save_item("GIFT", {{1, "GIFT"}, {2, "Gift card"}, {3, "25"}, {15, "Gift Card"}});
    save_item("BUY1", {{1, "BUY1"}, {2, "Paper box"}, {3, "40"}, {10, "2.50"}, {31, "12"}});
    save_item("BUY2", {{1, "BUY2"}, {2, "Paper ream"}, {3, "40"}, {10, "2.50"}});
    save_item("NODISC", {{1, "NODISC"}, {2, "Stamps"}, {3, "5"}, {403, "0100000000000"}});
    save_item("PROMO5", {{1, "PROMO5"}, {2, "Five off"}, {3, "5"}, {29, "Promo"}, {30, "0.05"}});
    // Runs after the last save so that it covers all the items above; an item a test saves later
    // is not part of this scan.
    scan_records();

    platform::create_window(kSellingWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 0, 740, 1000), "Order");
    platform::select_window(kSellingWindow);
    g_windowopen_A[kSellingWindow] = kWindowOpen;
    gactiveWnd = kSellingWindow;
    open_sale();
    // Reset after open_sale, so that a test which finds these set knows its own entry did it.
    g_update_order = 0;
    gWR = 0;
}

void EntryTest::TearDown() {
    platform::test_stop_typist();
    for (int w : kOpenedWindows)
        if (platform::window_exists(w)) platform::close_window(w);
    for (auto& state : g_windowopen_A)
        state = 0;
    OrderTest::TearDown();
}

void EntryTest::fill(int control, const std::string& typed) {
    // Enabled first, since a request can leave a control disabled. The text is set whole, without
    // key events, so only the key passed to keypress_add_item afterwards is handled.
    platform::set_control_enabled(kAddToOrderWindow, control, true);
    platform::set_keyboard_focus(kAddToOrderWindow, control);
    platform::set_control_text(kAddToOrderWindow, control, typed);
}

bool EntryTest::shows(int control) {
    if (!platform::control_exists(kAddToOrderWindow, control) ||
        !platform::control_visible(kAddToOrderWindow, control))
        return false;
    const platform::Rect port = platform::window_port_rect(kAddToOrderWindow);
    const platform::Rect r = platform::control_bounds(kAddToOrderWindow, control);
    // Partly visible is enough, but touching is not: a control whose top equals the port's bottom
    // does not show.
    return r.top < port.bottom && r.left < port.right && r.bottom > 0 && r.right > 0;
}

void EntryTest::enter(const std::string& id, int key) {
    fill(kIdField, id);
    keypress_add_item(key);
}

std::string EntryTest::order_field(int k) {
    return field_cell(k, 3);
}

std::string EntryTest::saved_entry(int k) {
    constexpr int kScratch = 8;
    // The file is read into a scratch list, so the open order in memory stays untouched and the
    // check really concerns the disk.
    CFIndexClear(kScratch);
    if (open_list(kActiveOrdersFolder, kScratch, order_file_name(g_ordernumber, gSM)) != 0)
        return {};
    return CFIndexGet(kScratch, k);
}

void LoopTest::SetUp() {
    EntryTest::SetUp();
    platform::install_event_filter();
    install_vectors();
    platform::test_release_ticks(); // the loop's waits run on the real clock
}

void LoopTest::TearDown() {
    platform::test_stop_typist();
    platform::set_event_vector(nullptr);
    platform::set_mouse_vector(nullptr);
    platform::set_menu_vector(nullptr);
    platform::set_dialog_vector(nullptr);
    EntryTest::TearDown();
}

void LoopTest::run_until_typed(int settle) {
    // After 20 seconds the wait ends without reporting a failure; the settling passes still run,
    // and the caller's own checks have to show that keys are missing.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (platform::test_typist_delivered() < platform::test_typist_keys() &&
           std::chrono::steady_clock::now() < give_up)
        main_loop_pass();
    for (int n = 0; n < settle; ++n)
        main_loop_pass();
}
