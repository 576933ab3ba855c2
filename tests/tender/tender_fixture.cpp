/*
 * Builds the state a tender test works on directly in the program's globals, field tables and
 * invoice list, so no item entry has to run first. SetUp prepares the folders and the day's names,
 * open_order then starts an order, and put_line adds to it, copying the sales folder and order
 * file name those two have set. The other helpers read results back from the same lists and
 * tables. Pole output is caught by a hook that SetUp installs and TearDown removes.
 */
#include "tender/tender_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "drawer/serial_devices.h"
#include "orders/order_numbers.h"
#include "platform/clock.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "shell/globals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/program_fixture.h"

namespace {

// Kept at file level because the hook is a free function with no fixture object to reach. SetUp
// empties it, so lines do not carry over between tests.
std::vector<std::pair<int, std::string>> g_pole;

int record_pole_line(const std::string& text, int line) {
    g_pole.emplace_back(line, text);
    return 0;
}

} // namespace

void TenderTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    reset_journal_store();
    set_wall_clock(2026, 12, 17, 10, 30);
    platform::test_clear_asked_dialogs();
    platform::test_clear_spoken_texts();
    platform::test_reset_unbuilt();
    g_pole.clear();
    g_display_pole_standin = record_pole_line;
    g_current_clerk = "Ann";
    g_active_drawer = "Drawer 1";
    // Agrees with the frozen clock: 17 December 2026 is day 351 of the year (334 days to the end
    // of November, plus 17).
    g_todaysalesfolder = "Sales 2026-351";
    save_record(kContactFolder, "_SALES", {{1, "_SALES"}, {2, "Walk-in customer"}});
}

void TenderTest::TearDown() {
    g_display_pole_standin = nullptr;
    platform::test_release_now();
    TempHome::TearDown();
}


void TenderTest::open_order(int number, const std::string& customer) {
    CFIndexClear(g_invoice_array);
    for (int k = 0; k < kGridFields; ++k)
        set_field_cell(k, kOrderTable, "");
    g_ordernumber = number;
    gSM = 0;
    gAT = kSalesOrderTab;
    g_orderstatus = 1;
    // Writes each field to both the order table and the invoice list, so the two copies of the
    // order agree.
    auto field = [](int k, const std::string& text) {
        set_field_cell(k, kOrderTable, text);
        CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
    };
    field(1, customer);
    field(2, customer == "_SALES" ? "Walk-in customer" : customer);
    field(15, "1");
    field(29, "Active");
    field(30, "INV-" + std::to_string(number));
    field(31, "Ann");
    CFIndexSet(g_invoice_array, 309, g_todaysalesfolder);
    g_sales_order_file = order_file_name(number, 0);
    g_update_order = 1;
}

void TenderTest::put_line(double quantity, double unit, int tax_code, double regular,
                          const std::string& id, int slot) {
    if (slot == 0) {
        slot = 1;
        // An entry of one character or none counts as free, so the line goes into the first such
        // slot from 1 up.
        while (CFIndexGet(g_invoice_array, slot).size() > 1)
            ++slot;
    }
    // Fields are separated by tabs and their positions matter: field 3 is the unit price, field 4
    // the line total, field 8 the tax code and field 9 the quantity. Five at 2.50 give 2.5 in
    // field 3 and 12.5 in field 4.
    std::string line = id + "\t" + id + " desc\t" + number_text(unit) + "\t" +
                       number_text(quantity * unit) + "\t" + number_text(regular) + "\t_SALES\t" +
                       "Sales\t" + std::to_string(tax_code) + "\t" + number_text(quantity) +
                       "\tAnn\tDrawer 1\t10-Sell\t\t 3849000000\tINV-7\tGeneral\t\t" +
                       g_todaysalesfolder + "\t" + g_sales_order_file + "\tv9\t\r";
    CFIndexSet(g_invoice_array, slot, line);
    // The companion entry sits 400 above its line, so slot 1 pairs with entry 401.
    CFIndexSet(g_invoice_array, 400 + slot,
               id + "\t\t\t\t" + number_text(regular) + "\t\t\t\t-\t-\t\t\r");
}

std::string TenderTest::entry(int k) {
    return CFIndexGet(g_invoice_array, k);
}

std::string TenderTest::order_field(int k) {
    return field_cell(k, kOrderTable);
}

std::string TenderTest::payment_field(int k) {
    return field_cell(k, kPaymentsTab);
}

// Looks in the dialog's text as well as its title; a dialog matching in both counts once.
int TenderTest::asked(const std::string& title_part) {
    int n = 0;
    for (const auto& d : platform::test_asked_dialogs())
        if (d.title.find(title_part) != std::string::npos ||
            d.text.find(title_part) != std::string::npos)
            ++n;
    return n;
}

// Returned by reference, so a test can clear the list between steps.
std::vector<std::pair<int, std::string>>& TenderTest::pole_lines() {
    return g_pole;
}
