/*
 * Turns one stored line or payment of the open order into the display texts of its table row. The
 * stored text is fetched from the invoice list and split into numbered fields. On the payment tab
 * the fields are copied as they stand; on the other two tabs they are joined with the line's
 * companion text and made into amounts. Callers read the result from the shared row and its filled
 * flag.
 */
#include "common/order_lines.h"

#include "common/card_tracks.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/upcalls.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

namespace {

constexpr int kFirstCell = 40;
constexpr int kLastCell = 60;
constexpr int kPaymentEntryBase = 310; // payment record n is invoice-list entry 310 + n
constexpr int kCompanionBase = 400;    // the companion of line n is entry 400 + n

enum Tab { kOrderTab = 3, kPaymentTab = 4, kPrintedFormTab = 5 };

std::string money_or_empty(double amount) {
    return money_is_zero(amount) ? std::string() : format_number(g_dollar, amount);
}

std::string last_chars(const std::string& text, size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

} // namespace

// A row out of range or another tab returns 0 and leaves the row as it was, so old cells can
// remain.
double parse_list_data(int n, int payment) {
    if (n < 0 || n >= kListDataRows) return 0;
    if (gAT != kOrderTab && gAT != kPaymentTab && gAT != kPrintedFormTab) return 0;
    const int t = g_invoice_array;
    auto& row = g_list_data_A[size_t(n)];
    const std::string text = CFIndexGet(t, gAT == kPaymentTab ? kPaymentEntryBase + n : n);

    // A text of one character counts as empty too.
    if (text.size() <= 1) {
        for (int c = kFirstCell; c <= kLastCell; ++c)
            row[size_t(c)].clear();
        if (gAT == kPaymentTab)
            payment_record_A[size_t(n)] = 0;
        else
            logical_record_A[size_t(n)] = 0;
        return 0;
    }

    parse(text, t);
    auto field = [&](int k) { return field_cell(k, t); };

    if (gAT == kPaymentTab) {
        payment_record_A[size_t(n)] = 1;
        g_next_item_to_add = n + 1;
        for (int k = 1; k <= 15; ++k)
            row[size_t(kFirstCell + k - 1)] = field(k);
        return 0;
    }

    // The companion's fields arrive in g_array_A, so this must run before cells 50-57 are filled.
    extract_text(CFIndexGet(t, kCompanionBase + n));
    logical_record_A[size_t(n)] = 1;
    row[40] = field(9);
    const double quantity = text_value(row[40]);
    const double unit = text_value(field(3));
    row[41] = field(1);
    row[42] = field(2);
    row[43] = money_or_empty(unit);
    // Quantity 3 at unit price 2.50 gives 7.50; a zero product shows as blank.
    row[44] = money_or_empty(quantity * unit);
    row[45] = field(17);
    const int32_t tax_code = int32_t(text_value(field(8)));
    row[46] = tax_code == 0 ? std::string() : number_text(tax_code);
    row[47] = field(10);
    row[48] = shown_line_user_text(field(12), field(2), field(13)); // a gift card masked
    row[49] = last_chars(field(14), 12);
    row[50] = g_array_A[11];
    for (int k = 2; k <= 7; ++k)
        row[size_t(49 + k)] = g_array_A[size_t(k)];
    row[57] = (g_array_A[8] + g_array_A[10]).substr(0, kMaxText);

    // Payment records number their fields differently: field 2 is the amount here, so the line
    // cells are wiped first.
    if (payment > 0) {
        for (int c = 40; c <= 54; ++c)
            row[size_t(c)].clear();
        row[41] = field(1);
        row[42] = "Payment " + field(6);
        row[43] = money_or_empty(text_value(field(2)));
    }
    return quantity;
}
