// Duplicate, credit memo and split orders.
#include "orders/order_copies.h"

#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/session_state.h"
#include "common/upcalls.h"
#include "layout/layout_state.h"
#include "orders/add_item.h"
#include "orders/line_clipboard.h"
#include "orders/line_routines.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "tender/tender_entry.h"
#include "touchkeys/touchpad_window.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kFieldDate = 24;
constexpr int kFieldSecondDate = 25;
constexpr int kFieldChanged = 26;
constexpr int kFieldStatus = 29;
constexpr int kFieldInvoice = 30;
constexpr int kFieldClerk = 31;
constexpr int kOrderFields = 100;
constexpr int kFirstPaymentEntry = 300; // payment state, payments and the split counter
constexpr int kLastPaymentEntry = 360;
constexpr int kEntryFolderPath = 309;
constexpr int kEntrySplitCounter = 361;

void set_order_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// Status, dates, the clerk and the last-change stamp of a new copy.
void stamp_copy() {
    g_orderstatus = 1;
    set_order_field(kFieldStatus, "Active");
    set_order_field(kFieldDate, localdate(0));
    set_order_field(kFieldSecondDate, localdate(0));
    set_order_field(kFieldClerk, g_current_clerk);
    const DateTime now = date_time_of(stamp_now());
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    set_order_field(kFieldChanged, localdate(g_dateformat) + " " + time);
}

// Lists the new order in the order list's next row.
void list_new_order() {
    g_insert_sort = index_order();
    gDBCount_A[3] = DBCount(3) + 1;
    addOrderList(gDBCount_A[3], g_insert_sort, g_invoice_array);
}

// Empties the payment state and files the copy as an open order.
void file_copy() {
    for (int k = kFirstPaymentEntry; k <= kLastPaymentEntry; ++k)
        CFIndexSet(g_invoice_array, k, "");
    CFIndexSet(g_invoice_array, kEntryFolderPath, g_todaysalesfolder);
    g_orderfolder = kActiveOrdersFolder;
    g_update_order = 1;
    g_orderstatus = 1;
    (void)save_order(g_ordernumber); // a failed write is reported there; the autosave retries
    list_new_order();
}

// True when start_new_order gave a new number (the order counter may refuse one).
bool new_order_taken(int32_t source) {
    return g_orderstatus == 1 && !g_sales_order_file.empty() && g_ordernumber != source;
}

int32_t lines_in_order() {
    int32_t m = 0;
    for (int n = 1; n <= kLastLine; ++n)
        if (CFIndexGet(g_invoice_array, n).size() > 1) ++m;
    return m;
}

} // namespace

std::string invoice_base(const std::string& invoice) {
    return invoice.substr(0, invoice.find('-'));
}

std::string duplicate_invoice(const std::string& invoice) {
    const size_t dash = invoice.find('-');
    int64_t n = 1;
    if (dash != std::string::npos) n = int64_t(text_value(invoice.substr(dash + 1))) + 1;
    if (n < 1) n = 1;
    // Written in full, however large: a cut number would collide with another copy's.
    return invoice_base(invoice) + "-" + std::to_string(n);
}

int duplicate_order_record() {
    copy_order();
    g_start_line = 0;
    const int32_t source = g_ordernumber;
    const std::string invoice = field_cell(kFieldInvoice, kOrderTable);
    const int16_t status = g_orderstatus;
    g_return_order = source;

    start_new_order();
    if (!new_order_taken(source)) {
        g_return_order = 0;
        return 0;
    }
    const std::string name = index_order();
    const int32_t number = g_ordernumber;

    // The header is the source's, read again from where it is filed.
    if (open_order(status == 2 ? kCompletedOrdersFolder : kActiveOrdersFolder, source) != 0) {
        // The source file was just filed; a failed read keeps the lines from the backup.
    }
    g_ordernumber = number;
    g_sales_order_file = name;
    g_orderfolder = kActiveOrdersFolder;
    g_update_order = 1;
    stamp_copy();
    set_order_field(kFieldInvoice,
                    g_return == 1 ? invoice_base(invoice) + "-CM" : duplicate_invoice(invoice));

    restore_order();
    for (int k = 1; k <= kLastLine && CFIndexGet(g_invoice_array, k).size() > 1; ++k)
        return_transaction(k, k);
    print_window(int16_t(kSellingWindow));

    file_copy();
    g_return_order = 0;
    g_auth_failed = 0;
    return 0;
}

int splitorder() {
    g_start_line = 0;
    const int32_t m = lines_in_order();
    const int32_t s = is_a_line_selected();
    if (s == 0) {
        show_nothing_selected();
        return 0;
    }
    if (s >= m) {
        message("Cannot Split Items" + number_text(s), 0, kNoticePlacement);
        return 0;
    }

    // The cut must really take place: otherwise the clipboard holds something else.
    g_cutitem = 0;
    xcv_selected_items(1);
    if (g_cutitem != 1 || lines_in_order() != m - s) return 0;

    const int32_t source = g_ordernumber;
    const std::string counter_before = CFIndexGet(g_invoice_array, kEntrySplitCounter);
    const int64_t n = int64_t(text_value(counter_before)) + 1;
    const std::string counter = format_number(g_qtyformat, double(n));
    CFIndexSet(g_invoice_array, kEntrySplitCounter, counter);
    g_update_order = 1;
    (void)save_order(source);

    g_keypad = 0;
    g_keypad_page = 0;
    g_last_tp_count = 0;
    g_touchpad = 0;
    g_print_layout = 0;
    g_layout_format = 0;
    g_noassign_tlbr = 0;
    g_return_order = 0;
    const std::string invoice = field_cell(kFieldInvoice, kOrderTable);
    std::array<std::string, kOrderFields + 1> header;
    for (int k = 1; k <= kOrderFields; ++k)
        header[size_t(k)] = field_cell(k, kOrderTable);

    g_splitorder = 1;
    start_new_order();
    g_splitorder = 0;
    if (!new_order_taken(source)) {
        // No number for the new order: the cut lines go back where they came from.
        if (open_order(kActiveOrdersFolder, source) == 0) {
            g_ordernumber = source;
            g_orderstatus = 1;
            restore_order();
            CFIndexSet(g_invoice_array, kEntrySplitCounter, counter_before);
            g_update_order = 1;
            (void)save_order(source);
        }
        return 0;
    }

    // The customer and the rest of the header stay the source's.
    for (int k = 1; k <= kOrderFields; ++k)
        set_order_field(k, header[size_t(k)]);
    stamp_copy();
    set_order_field(kFieldInvoice, invoice_base(invoice) + "-" + std::to_string(n));
    CFIndexSet(g_invoice_array, kEntrySplitCounter, counter);

    paste_line();
    print_window(int16_t(kSellingWindow));
    file_copy(); // the split counter (361) lies past the payment entries it empties
    g_return_order = 0;
    g_auth_failed = 0;
    return 0;
}
