/*
 * Brings the order-entry globals, the in-memory lists and a set of record folders to one known
 * state before a test, and removes the hooks again afterwards. SetUp makes the folders first, then
 * empties memory, then writes one item and two contacts as files. A test calls scan_records to
 * bring those files into the row tables; after that add_item can find an item's row by its id.
 * Results are read back from the invoice list, a shared global that fill_lines can also fill
 * directly. Because the state is global, a value changed by one test reaches the next unless SetUp
 * or TearDown puts it back.
 */
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "orders/order_fixture.h"

#include "common/card_tracks.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "platform/sound.h"
#include "platform/windows.h"
#include "storage/folders.h"

#include <algorithm>

namespace {

// Stores the pair as (line, text), the reverse of the parameter order, so a test compares `first`
// with the line number. Pairs stay in the order they were sent.
int record_pole_line(const std::string& text, int line) {
    g_test_pole_lines.emplace_back(line, text);
    return 0;
}

} // namespace

void OrderTest::SetUp() {
    TempHome::SetUp();
    // A failure here leaves this SetUp at once and the test body is skipped, but a derived SetUp
    // still runs on to its end and TearDown is still called.
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    init_dynamic_arrays();
    CFIndexClear(-1);
    for (int k = 0; k < kGridFields; ++k)
        for (int t : {2, 3, 4})
            set_field_cell(k, t, "");
    for (int c = 0; c < kLabelFields; ++c)
        set_field_label(c, 14, "");
    for (auto& slot : g_array_A)
        slot.clear();
    for (auto& slot : g_array2_A)
        slot.clear();
    g_pref_A.fill(0);
    for (auto& text : g_prefstring_A)
        text.clear();
    // Pins the clock, so that what depends on the date comes out the same on each run; TearDown
    // releases it.
    platform::test_set_now_1904(moment(2026, 12, 17, 10, 30));
    platform::test_clear_asked_dialogs();
    platform::test_clear_spoken_texts();
    platform::test_record_sounds(true);

    // Modes, numbering and the order header.
    gSM = 0;
    gAT = kSalesOrderTab;
    gLM = 0;
    gEM = 0;
    gWR = 0;
    gactiveWnd = 0;
    g_menuNum = 0;
    g_menuItem = 0;
    g_sheet_alert = 0;
    g_ordernumber = 0;
    g_nextorder_increment = 0;
    g_update_order = 0;
    g_orderstatus = 0;
    g_save_new_order = 0;
    g_deleted_order = 0;
    g_podeleted_order = 0;
    g_training_mode = 0;
    g_customer_for_order = 0;
    g_account_for_order.clear();
    g_return_order = 0;
    g_splitorder = 0;
    gxCartorder = 0;
    gDroidOrder = 0;
    g_discount = 0;
    g_start_new_order_new_customer = 0;
    g_swiped = 0;
    g_nocashacount = 0;
    g_select_newcustomer = 0;
    g_return = 0;
    g_import_vuskorder = 0;
    g_doVUSK = 0;
    g_keldaron = 0;
    g_sales_order_file.clear();
    g_invoice_ordernumber.clear();
    g_customer_discount_level = 0;
    g_customer_tax_level = 1;
    g_bistal = 0;
    g_current_clerk = "Ann";
    g_active_drawer = "Drawer 1";
    g_version = "v9";
    // 17 December is day 351 of 2026 (334 days up to the end of November, plus 17), so this name
    // agrees with the pinned clock. Change the two together.
    g_todaysalesfolder = "Sales 2026-351";
    g_orderfolderpath.clear();
    g_dailypurchasefolder = "Purchases 2026";
    gSMscreen = 0;
    g_last_sales_order = 0;
    g_last_po_order = 0;
    g_salesopen = 0;
    g_invoice_print_form = 1;
    g_so_print_layout = 1;

    // The current item and the adding flags.
    g_itemid.clear();
    g_itemdescription.clear();
    g_itemunitprice.clear();
    g_itemextprice.clear();
    g_original_price.clear();
    g_itemqty = "1";
    g_salesaccount.clear();
    g_department.clear();
    g_tax_item_rate.clear();
    g_useritemdescription.clear();
    g_itemdiscount.clear();
    g_change_record = 0;
    g_return_one_item = 0;
    g_valid_GC = 0;
    g_trans_type_edit = 0;
    g_lastqtysold = 0;
    g_lastsaleamount = 0;
    g_subtotal_order = 0;
    g_askquantity_once = 0;
    g_order_this_qty = 0;
    g_nocombine = 0;
    g_resumeadding = 0;
    g_add_itemonthefly = 0;
    g_itemread = 0;
    g_click_to_add = 0;
    g_keypadtype = 0;
    g_touchpad_info = 0;
    g_tp_description.clear();
    g_tp_price.clear();
    g_tp_voicedescription.clear();
    g_product_modifier = 0;
    g_product_mod_level = 0;
    g_additems_to_order = 0;
    g_line_selected_A.fill(0);
    g_next_item_to_add = 0;
    g_spokendescription = 0;
    g_itemoptions_A.fill(0);
    g_start_line = 0;

    // Payments.
    g_balance = 0;
    g_total_order = 0;
    g_change_amount = 0;
    g_payment_amount_A.fill(0);
    gMercuryGCBalance.clear();
    g_creditcardnumber.clear();
    g_authpayresponse.clear();
    g_approvalcode.clear();
    g_ccExpiration.clear();
    g_authpaytransaction_response.clear();
    g_postorder = 0;
    gLastPaymentArray = 0;
    for (auto& name : g_payment_type_A)
        name.clear();

    g_test_pole_lines.clear();
    g_display_pole_standin = record_pole_line;

    // Each record repeats in field 1 the id it is saved under. Saving writes only the file; call
    // scan_records before asking for a row.
    save_contact("_SALES", {{1, "_SALES"}, {2, "Walk-in customer"}, {15, "1"}, {82, "12"}});
    save_contact("C-LEVEL3", {{1, "C-LEVEL3"},
                              {2, "Level Three Ltd"},
                              {14, "3"},
                              {15, "2"},
                              {24, "Net 30"},
                              {39, "Deliver to rear"}});
    save_item("APPLE", {{1, "APPLE"},
                        {2, "Apple"},
                        {3, "2.50"},
                        {4, "2.25"},
                        {7, "Produce"},
                        {8, "1"},
                        {9, "40"},
                        {10, "1.10"},
                        {13, "Fruit"},
                        {25, "KITCHEN"},
                        {29, "1"},
                        {30, "Each"}});
}

void OrderTest::TearDown() {
    // An add that asked for a price opened the Add to Order window.
    if (platform::window_exists(19)) platform::close_window(19);
    // Cleared even when no window was there, because SetUp does not reset this flag and the next
    // test would inherit it.
    g_windowopen_A[19] = 0;
    g_display_pole_standin = nullptr;
    platform::test_release_now();
    TempHome::TearDown();
}


void OrderTest::scan_records() {
    searchfolder(0, 7, 0);
    searchfolder(0, 4, 0);
}

// List 4 is emptied first so that nothing of an earlier item stays behind. With an unknown id the
// field buffer is not filled, and the calling test carries on after the recorded failure.
void OrderTest::load_item(const std::string& id) {
    CFIndexClear(4);
    ASSERT_EQ(open_list(7, 4, id), 0);
    fill_db_array(1);
}

// Counts up to the first empty entry, at most 200. With entries 1, 2 and 4 filled the answer is 2,
// so a gap hides what follows it.
int OrderTest::line_count() {
    int n = 0;
    while (n < 200 && !entry(n + 1).empty())
        ++n;
    return n;
}

bool OrderTest::order_file(int folder, const std::string& name) {
    std::string path;
    return folder_file_path(folder, name, path) == 0;
}

void OrderTest::open_sale() {
    ASSERT_EQ(start_new_order(), 0);
    ASSERT_EQ(g_orderstatus, 1);
}

// The quantity travels through the global g_itemqty, so it must be set before build_transaction
// runs. An id without a row stops here and adds nothing.
void OrderTest::add_item(const std::string& id, const std::string& quantity) {
    int32_t row = item_row(id);
    ASSERT_GT(row, 0) << id << " is not in the item table (scan_records)";
    g_itemqty = quantity;
    build_transaction(row, 1);
}

void OrderTest::fill_lines(int lines) {
    for (int n = 1; n <= lines; ++n) {
        std::string id = "L" + std::to_string(n);
        CFIndexSet(g_invoice_array, n,
                   id + "\tLine " + std::to_string(n) + "\t 1\t 1\t\t\t\t\t 1\t\r");
        CFIndexSet(g_invoice_array, 400 + n, id + "\t\r");
    }
    // The next free line: after three lines it is 4.
    g_next_item_to_add = lines + 1;
}
