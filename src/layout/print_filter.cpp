// The order-line print filter (see print_filter.h).
#include "layout/print_filter.h"

#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/line_record.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

// Decides for each order line whether the current form prints it, and records in the line's
// companion that it was sent. filter_printline only reads: it takes quantity, amount and
// destination from the line grid and the filter text from the preferences. update_printdestination
// rewrites the companion in g_invoice_array, where line_sent later finds the mark.
constexpr int kLastLine = 200;
constexpr int kCompanionBase = 400; // line n's companion is invoice-list entry 400 + n
constexpr int kQuantityCell = 40;
constexpr int kAmountCell = 44;
constexpr int kDestinationCell = 53;
constexpr int kDestinationField = 4;
constexpr int kSentField = 10;

bool any_line_selected() {
    for (int n = 1; n <= kLastLine; ++n)
        if (g_line_selected_A[size_t(n)] > 0) return true;
    return false;
}

} // namespace

std::string tab_field(const std::string& record, int field) {
    int k = 1;
    size_t start = 0;
    // Runs one step past the last character so that a final field without a terminator is found as
    // well. In a record of a, TAB, b and a carriage return, field 2 is b and field 3 is empty.
    for (size_t i = 0; i <= record.size(); ++i) {
        if (i == record.size() || record[i] == '\t' || record[i] == '\r') {
            if (k == field) return record.substr(start, i - start);
            if (i < record.size() && record[i] == '\r') break;
            ++k;
            start = i + 1;
        }
    }
    return {};
}

const std::string& remote_filter(int16_t form) {
    // The function returns a reference, so the empty text has to outlive the call.
    static const std::string none;
    switch (form) {
    case 4:
        return g_prefstring_A[kPrefPrinter3Filter];
    case 6:
        return g_prefstring_A[kPrefPrinter4Filter];
    case 7:
        return g_prefstring_A[kPrefPrinter5Filter];
    default:
        return none;
    }
}

int16_t filter_printline(int16_t line) {
    if (line < 1 || line > kLastLine) return 1;
    const bool selected = any_line_selected();
    const auto& row = g_list_data_A[size_t(line)];
    const int16_t form = g_invoice_print_form;
    bool left_out = false;
    // These forms return here, so a selection of lines has no effect on them.
    if (form == 1 || form == 2) {
        left_out = text_value(row[kQuantityCell]) == 0 && text_value(row[kAmountCell]) == 0;
        return left_out ? 1 : 0;
    }
    if (form == 4 || form == 6 || form == 7) {
        const std::string& filter = remote_filter(form);
        left_out = !filter.empty() && upper_text(filter) != upper_text(row[kDestinationCell]);
    }
    // The selection replaces the destination's verdict instead of adding to it: a selected line
    // prints even if its destination does not match the filter.
    if (selected && g_postorder == 0) left_out = g_line_selected_A[size_t(line)] <= 0;
    return left_out ? 1 : 0;
}

void update_printdestination(int16_t line) {
    if (line < 1 || line > kLastLine) return;
    const int entry = kCompanionBase + line;
    const int count =
        std::clamp(extract_text(CFIndexGet(g_invoice_array, entry)), 0, int(kLineFields));
    std::array<std::string, kLineFields + 1> fields;
    for (int k = 1; k <= kLineFields; ++k)
        fields[size_t(k)] = g_array_A[size_t(k)];
    fields[kDestinationField] = "";
    fields[kSentField] = "X";
    // With 14 fields of which the last is empty and field 13 is filled, 13 are written. With 8
    // fields the loop does not run and 10 are written, enough to hold the mark.
    int used = kSentField; // the last field that holds something, and at least the mark
    for (int k = count; k > kSentField; --k)
        if (!fields[size_t(k)].empty()) {
            used = k;
            break;
        }
    CFIndexSet(g_invoice_array, entry,
               join_record(fields, used, {2, 3, 5, 6, 7, 11}, kMaxRecordChars, "\r"));
    g_update_order = 1;
}

bool line_sent(int16_t line) {
    if (line < 1 || line > kLastLine) return false;
    return tab_field(CFIndexGet(g_invoice_array, kCompanionBase + line), kSentField) == "X";
}
