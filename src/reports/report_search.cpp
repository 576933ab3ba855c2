// Find in report and the toolbar search (see report_search.h).
#include "reports/report_search.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <algorithm>

namespace {

constexpr int kSearchTextSlot = 616;   // the toolbar search field's text
constexpr int kInfoSubtitle = 28;      // the report's subtitle line
constexpr int kFoundMapBase = 1001;    // gStack_A entry 1001 + k: found row k
constexpr int32_t kFoundMapRows = 999; // entries 1002-2000
constexpr int kReportColumns = 12;
// These kinds go to findit and row_key and index g_last_record_A.
constexpr int kItemList = 1, kContactList = 2;
constexpr int kItemRecordTable = 1, kContactRecordTable = 2;

// Case-blind "contains" through the upper-case table, without copying the cell.
bool contains_upper(std::string_view cell, std::string_view upper_text_wanted) {
    // An empty search text is contained in every cell, so a contains search with it keeps every
    // row.
    if (upper_text_wanted.empty()) return true;
    // Must come before the subtraction below: the sizes are unsigned, and a shorter cell would
    // wrap to a huge last start.
    if (cell.size() < upper_text_wanted.size()) return false;
    // Last start at which the wanted text still fits: a cell of 5 characters and a text of 3 give
    // starts 0 to 2.
    const size_t last = cell.size() - upper_text_wanted.size();
    for (size_t i = 0; i <= last; ++i) {
        size_t k = 0;
        // Only the cell's side is folded, so the caller must pass the wanted text already in upper
        // case. The uint8_t casts keep bytes above 127 from turning negative.
        while (k < upper_text_wanted.size() &&
               upper_char(uint8_t(cell[i + k])) == uint8_t(upper_text_wanted[k]))
            ++k;
        if (k == upper_text_wanted.size()) return true;
    }
    return false;
}

// Cutting the cell to the wanted length leaves contains_upper a single start, so "Visa card" is
// compared as "Visa" with "VISA".
bool starts_upper(std::string_view cell, std::string_view want) {
    return cell.size() >= want.size() && contains_upper(cell.substr(0, want.size()), want);
}

// With equal lengths the only possible start is 0, which makes "contains" mean "equals".
bool equals_upper(std::string_view cell, std::string_view want) {
    return cell.size() == want.size() && contains_upper(cell, want);
}

bool numeric_match(int16_t type, double cell, double want) {
    switch (type) {
    case kSearchLessThan:
        return cell < want;
    case kSearchGreaterThan:
        return cell > want;
    case kSearchEquals:
        return cell == want; // the texts' own values, as typed and as shown
    default:
        return false;
    }
}

// `want` must be in upper case for the text tests; `value` is its number, worked out once by the
// caller for the numeric tests.
bool row_matches(int32_t r, int16_t column, int16_t type, std::string_view want, double value) {
    const bool any = column == kAnyColumn;
    auto test_any = [&](auto&& test) {
        for (int c = 1; c <= kReportColumns; ++c)
            if (test(report_cell(kReportRowsArray, r, c))) return true;
        return false;
    };
    // A column outside 1-12 other than kAnyColumn reads as an empty cell.
    const std::string_view cell = column >= 1 && column <= kReportColumns
                                      ? report_cell(kReportRowsArray, r, column)
                                      : std::string_view();
    switch (type) {
    case kSearchContains:
        return any ? test_any([&](std::string_view c) { return contains_upper(c, want); })
                   : contains_upper(cell, want);
    case kSearchStartsWith:
        return any ? test_any([&](std::string_view c) { return starts_upper(c, want); })
                   : starts_upper(cell, want);
    case kSearchMatches:
        return any ? test_any([&](std::string_view c) { return equals_upper(c, want); })
                   : equals_upper(cell, want);
    // Over any column the whole test is negated: the row is kept only when none of its 12 cells
    // contains the text.
    case kSearchNotContains:
        return any ? !test_any([&](std::string_view c) { return contains_upper(c, want); })
                   : !contains_upper(cell, want);
    case kSearchLessThan:
    case kSearchGreaterThan:
    case kSearchEquals:
        // Over any column the cell is the empty text, worth 0.
        return numeric_match(type, any ? 0.0 : text_value(cell), value);
    default:
        return false;
    }
}

// The record windows: the record whose id equals the text, or the not-found command.
void find_record(int kind, const std::string& text) {
    // A row of 0 or less means no record has this id; the window and the last-record entry are
    // then left as they were.
    const int32_t row = findit(1, int16_t(kind), text);
    if (row <= 0) {
        queue_command(kind == kItemList ? kItemNotFoundCommand : kContactNotFoundCommand);
        return;
    }
    g_last_record_A[size_t(kind)] = row;
    const int folder = kind == kItemList ? kItemFolder : kContactFolder;
    const int list = kind == kItemList ? kItemRecordTable : kContactRecordTable;
    (void)read_file(list, row_key(kind, row), 0, folder);
    if (kind == kItemList)
        print_item_window(kItemsWindow);
    else
        print_contact_window(kContactsWindow);
}

} // namespace

std::string return_browser_data(int32_t row, int16_t column) {
    if (column < 1 || column > kReportColumns) return {};
    return upper_text(report_cell(kReportRowsArray, row, column));
}

int32_t FindBrowserData(std::string_view text, int16_t column) {
    if (column < 1) column = kAnyColumn;
    // Emptied first, so rows of an earlier search cannot stay behind a shorter result.
    empty_report_rows(kFoundRowsArray);
    // Remembers the column after the any-column default and the text as it was passed in, before
    // upper-casing here.
    g_last_browser_search_field = column;
    g_last_browser_search_data = std::string(text);
    const std::string want = upper_text(text);
    const double value = text_value(want);
    const int32_t n = report_row_count(kReportRowsArray);
    int32_t found = 0;
    for (int32_t r = 1; r <= n; ++r) {
        if (!row_matches(r, column, g_search_type, want, value)) continue;
        ++found;
        // The map is filled only for a contains search over any column and stops at found row 999,
        // entry 2000. Later matches are still shared into the found rows.
        if (column == kAnyColumn && g_search_type == kSearchContains && found <= kFoundMapRows)
            gStack_A[size_t(kFoundMapBase + found)] = report_row_number(kReportRowsArray, r);
        // `found` numbers the matches without gaps: if report rows 3 and 8 match, they become
        // found rows 1 and 2.
        share_report_row(kReportRowsArray, r, kFoundRowsArray, found);
    }
    if (found == 0) message("Could not find " + std::string(text), kReportBrowserWindow, 0);
    return found;
}

int toolbarsearch() {
    const std::string text = g_array_A[kSearchTextSlot];
    switch (platform::front_window()) {
    case kReportBrowserWindow: {
        const int32_t count = FindBrowserData(upper_text(text), g_browsersearchfield);
        // Without a match the report rows stay on screen untouched; only the subtitle changes.
        if (count < 1) {
            g_browserinfo_A[kInfoSubtitle] = "No matches found for " + text;
            display_browserinfo();
            break;
        }
        // The found rows take the report rows' place, shared, not copied.
        empty_report_rows(kReportRowsArray);
        // The report rows are emptied just before, so the found rows replace them instead of
        // mixing with them. The next search then reads this narrowed set.
        share_report_rows(kFoundRowsArray, kReportRowsArray);
        // The browser's counts and gTB must follow the new row set before FillDataBrowser redraws
        // the window.
        g_total_browser_items = g_browser_items = count;
        gTB = count;
        g_browserinfo_A[kInfoSubtitle] = "Search for : " + text;
        FillDataBrowser(kReportBrowserWindow, 0);
        display_browserinfo_found(count);
        break;
    }
    case kContactsWindow:
        find_record(kContactList, text);
        break;
    case kItemsWindow:
        find_record(kItemList, text);
        break;
    default:
        break;
    }
    return 0;
}
