/*
 * Builds the state a print test starts from and fills the open order, the form layers and the
 * picture folders by writing the globals and array entries that printing reads. Set-up directs
 * jobs to PDF files under the temporary home, where the tests find them again through the list of
 * printed jobs. An order must be started before lines are added, because starting one puts the
 * next free line back to 1.
 */
#include "print_fixture.h"

#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/tab_numbers.h"
#include "layout/print_filter.h"
#include "layout/print_jobs.h"
#include "orders/order_numbers.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/resets.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

namespace print_test {

void PrintTest::SetUp() {
    reset_all_topics();
    LayoutTest::SetUp();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    gAT = kSalesOrderTab;
    gAA = 1;
    g_windowopen_A[1] = 1;
    platform::test_set_now_1904(3'900'000'000LL); // 2027, a fixed moment
    pdf_folder = home + "/pdf";
    start_pdf_printing(pdf_folder, "Receipt");
    platform::show_window(1);
    CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
    CFPrefsSetAppValue("FullPagePrinter", std::string("Office"));
    // Dialogs recorded up to here are dropped, so asked() and alert_said() report only on what the
    // test body causes.
    platform::test_clear_asked_dialogs();
}

void PrintTest::TearDown() {
    stop_pdf_printing();
    reset_all_topics();
    LayoutTest::TearDown();
}

const std::vector<platform::PrintedJob>& PrintTest::jobs() {
    return platform::test_printed_jobs();
}

std::string PrintTest::last_pdf() {
    return jobs().empty() ? std::string() : jobs().back().path;
}

// The leading :: reaches the free function; without it the name would find this member. The output
// name depends on the page alone, so page 1 of two different PDFs shares one name.
std::string PrintTest::pdf_png(const std::string& pdf, int page, int dpi) {
    return ::pdf_png(pdf, page, dpi, home + "/page" + std::to_string(page));
}

// Marks the layer as loaded and sets the lines per page directly, so cells a test places there are
// the ones used.
void PrintTest::use_form(int form, int lines_per_page) {
    const int layer = kFirstFormLayer + form;
    cell_at(kFormLoadMarkerCell, 0, layer) = kFormLoaded;
    g_printline_fit = int16_t(lines_per_page);
    g_invoice_print_form = int16_t(form);
}

void PrintTest::field(int cell, int layer, const platform::Rect& r, const std::string& value) {
    place(cell, layer, r);
    set_field_cell(cell, layer, value);
}

int PrintTest::asked(const std::string& kind) {
    int n = 0;
    for (const auto& d : platform::test_asked_dialogs())
        if (d.kind == kind) ++n;
    return n;
}

bool PrintTest::alert_said(const std::string& text) {
    for (const auto& d : platform::test_asked_dialogs())
        if (d.kind == "alert" &&
            (d.title.find(text) != std::string::npos || d.text.find(text) != std::string::npos))
            return true;
    return false;
}

// Status and invoice number are kept twice: in cells 29 and 30 of the sales order and in array
// entries 229 and 230. Lines of an earlier order stay in the array; only the counter goes back.
void PrintTest::start_order(int number) {
    g_ordernumber = number;
    gSM = 0;
    set_field_cell(29, kSalesOrderTab, "Active");
    set_field_cell(30, kSalesOrderTab, "1001");
    CFIndexSet(g_invoice_array, 229, "Active");
    CFIndexSet(g_invoice_array, 230, "1001");
    g_orderstatus = 1;
    g_next_item_to_add = 1;
}

// Line n takes two array entries, n and 400 + n. A unit price of 2.5 with quantity 2 puts 5 into
// field 4.
void PrintTest::add_line(int n, const std::string& id, const std::string& description, double unit,
                         double quantity, const std::string& destination) {
    std::string line;
    for (int k = 1; k <= 20; ++k) {
        std::string f;
        switch (k) {
        case 1:
            f = id;
            break;
        case 2:
            f = description;
            break;
        case 3:
            f = number_text(unit);
            break;
        case 4:
            f = number_text(unit * quantity);
            break;
        case 9:
            f = number_text(quantity);
            break;
        case 14:
            f = " " + std::to_string(3'900'000'000LL + n);
            break;
        default:
            f = "-";
            break;
        }
        line += f + "\t";
    }
    CFIndexSet(g_invoice_array, n, line + "\r");
    // Eleven fields, each closed by a tab. The destination is field 4, and field 10 starts as "-"
    // until a sent line gets its "X".
    std::string companion = id + "\t-\t-\t" + destination + "\t-\t-\t-\t-\t-\t-\t-\t\r";
    CFIndexSet(g_invoice_array, 400 + n, companion);
    if (g_next_item_to_add <= n) g_next_item_to_add = n + 1;
}

std::string PrintTest::companion_field(int n, int field) {
    return tab_field(CFIndexGet(g_invoice_array, 400 + n), field);
}

std::string PrintTest::picture_file(int folder, const std::string& name) {
    const int port = platform::create_offscreen_port(40, 40);
    platform::set_port(port);
    platform::fill_rect(platform::make_rect(0, 0, 40, 40), layout_test::kBlue);
    std::string path = folder_path(folder) + "/" + name;
    platform::save_port_image(port, path);
    platform::dispose_offscreen_port(port);
    // Disposing of the port leaves drawing without it, so window 1 becomes the target again.
    platform::set_port_window(1);
    return name;
}

} // namespace print_test
