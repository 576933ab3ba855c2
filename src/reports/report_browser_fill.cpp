// Filling the report browser (see report_browser_fill.h).
//
// Invariants:
//   1. The browser's items are exactly rows 1 .. n of table 15 as the last fill found them;
//      item r answers from row r, never from a copy.
//   2. The sort keys, when held, belong to one column and to the rows of the last fill; a fill,
//      a restore and an edit drop them.
//   3. The overlay holds only texts that differ from nothing known yet: editDatabase (or a new
//      fill) takes them away.
#include "reports/report_browser_fill.h"

#include "common/array_numbers.h"
#include "common/browser_store.h"
#include "common/dates.h"
#include "common/report_state.h"
#include "common/toolbar_helpers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "reports/list_selection.h"
#include "reports/order_adding.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/record_cache.h"

#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

using platform::BrowserCell;
using platform::BrowserRef;

namespace {

// The report's information lines a restore empties before showing them again.
constexpr int kInfoLinesCleared[] = {28, 29, 33};

// One row's sort key for one column: numbers (and amounts) by value before every other text,
// then texts by character code. A strict weak order, as sorting needs.
struct SortKey {
    bool number = false;
    double value = 0;
    std::string text;
};

struct FillState {
    std::unordered_map<uint64_t, std::string> edits; // (row << 8 | column) -> edited text
    uint32_t key_property = 0;                       // the column the keys belong to; 0 none
    std::vector<SortKey> keys;                       // by row
};

FillState& state() {
    static FillState s;
    return s;
}

uint64_t edit_key(uint32_t item, int column) {
    return uint64_t(item) << 8 | uint64_t(column & 0xFF);
}

// Column 1-14 of a report-browser property; 0 for another property.
int column_of(uint32_t property) {
    const std::string id = platform::four_char_text(property);
    if (id.size() != 4 || id[0] != 'C' || id[1] != '0' || id[2] < '0' || id[2] > '9' ||
        id[3] < '0' || id[3] > '9')
        return 0;
    const int k = (id[2] - '0') * 10 + (id[3] - '0');
    return k >= 1 && k <= kReportDateColumn ? k : 0;
}

bool column7_is_date() {
    return g_dbformat_A[7] == kColumnDate;
}

void drop_keys() {
    state().key_property = 0;
    state().keys.clear();
}

void build_keys(uint32_t property) {
    FillState& s = state();
    const int column = column_of(property);
    const int32_t n = report_row_count(kReportRowsArray);
    s.keys.assign(size_t(n) + 1, SortKey{});
    for (int32_t r = 1; r <= n; ++r) {
        SortKey& key = s.keys[size_t(r)];
        if (column == kReportDateColumn) {
            // The date column sorts by its moment (read as the signed count a writer may use).
            key.number = true;
            key.value = double(stamp_of_text(report_cell(kReportRowsArray, r, 7)));
            continue;
        }
        key.text = report_browser_text(uint32_t(r), column);
        key.number = browser_text_number(key.text, key.value);
    }
    s.key_property = property;
}

bool key_before(const SortKey& a, const SortKey& b) {
    if (a.number != b.number) return a.number;
    if (a.number && a.value != b.value) return a.value < b.value;
    return a.text < b.text;
}

BrowserRef report_browser() {
    const BrowserRef b = gHIBrowser_A[kReportBrowserHandle];
    return b != 0 && platform::browser_exists(b) ? b : 0;
}

} // namespace

uint32_t report_browser_property(int column) {
    const char id[5] = {'C', '0', char('0' + column / 10 % 10), char('0' + column % 10), 0};
    return platform::four_char_value(id);
}

std::string report_browser_text(uint32_t item, int column) {
    std::string text;
    if (report_browser_edited(item, column, text)) return text;
    if (column == 7 && column7_is_date()) return {};
    if (column < 1 || column > kReportColumnCount) return {};
    return report_text(kReportRowsArray, int32_t(item), column);
}

bool report_browser_edited(uint32_t item, int column, std::string& text) {
    const auto& edits = state().edits;
    auto it = edits.find(edit_key(item, column));
    if (it == edits.end()) return false;
    text = it->second;
    return true;
}

void report_browser_forget_edits(uint32_t item) {
    auto& edits = state().edits;
    if (item == 0) {
        edits.clear();
        return;
    }
    for (int k = 1; k <= kReportDateColumn; ++k)
        edits.erase(edit_key(item, k));
}

int report_browser_item_data(BrowserRef, uint32_t item, uint32_t property, BrowserCell& cell,
                             bool set) {
    const int column = column_of(property);
    if (column == 0 || item < 1 || int64_t(item) > int64_t(report_row_count(kReportRowsArray)))
        return -1; // the store answers the view's own questions
    if (set) {
        if (column == kReportDateColumn || !cell.has_text) return 0;
        state().edits[edit_key(item, column)] = cell.text.substr(0, 255);
        if (state().key_property == property) drop_keys();
        return 0;
    }
    if (column == kReportDateColumn) {
        const std::string_view stamp = report_cell(kReportRowsArray, int32_t(item), 7);
        // Blank, total and summary rows carry no moment: their cell stays empty.
        if (column7_is_date() && stamp.find_first_not_of(' ') != std::string_view::npos) {
            cell.has_date = true;
            cell.date_time = uint32_t(stamp_of_text(stamp));
        }
        return 0;
    }
    cell.has_text = true;
    cell.text = report_browser_text(item, column);
    return 0;
}

bool report_browser_compare(BrowserRef, uint32_t one, uint32_t two, uint32_t property) {
    FillState& s = state();
    if (s.key_property != property) build_keys(property);
    if (one >= s.keys.size() || two >= s.keys.size()) return one < two;
    return key_before(s.keys[one], s.keys[two]);
}

int FillDataBrowser(int, int backup) {
    if (backup != 0) empty_report_rows(kUnfilteredRowsArray);
    const int32_t n = report_row_count(kReportRowsArray);
    if (n < 1) return 0; // the browser keeps what it shows
    if (backup != 0) share_report_rows(kReportRowsArray, kUnfilteredRowsArray);

    drop_keys();
    report_browser_forget_edits(0);
    const BrowserRef b = report_browser();
    if (b != 0) {
        DBDataRemoveAllBrowserItems(b);
        DBDataInstallUserItemDataCB(b, report_browser_item_data);
        // The report browser answers its cells itself, never through a list's row source.
        DBDataSetRowSource(b, nullptr, 0);
        DBDataInstallUserCompareCB(b, report_browser_compare);
        DBDataInstallUserItemNotificationCB(b, DBItemListNotificationCallback);
        platform::browser_set_callbacks(b, DBDataItemDataCallback, DBDataItemCompareCallback,
                                        DBDataItemNotificationCallback);
        std::vector<uint32_t> ids(static_cast<size_t>(n));
        for (int32_t r = 1; r <= n; ++r)
            ids[size_t(r - 1)] = uint32_t(r);
        platform::browser_add_items(b, 0, ids);
        DBDataInstallEventHandler(b, kDBEventClassControl, kDBEventControlDispose);
        // The typing goes to the rows, not to the window's edit fields; but a person typing a
        // search goes on typing it.
        const int window = platform::browser_window(b);
        const platform::ToolbarViewRef search =
            window != 0 ? platform::toolbar_find_view(window, kToolbarSearchViewId) : 0;
        platform::browser_reveal_item(b, 1);
        if (search == 0 || !platform::toolbar_view_has_focus(search)) {
            if (window != 0) platform::set_keyboard_focus(window, 0);
            platform::browser_take_focus(b);
        }
    }
    gTB = n + 1;
    return 0;
}

void RestoreBrowser() {
    for (int line : kInfoLinesCleared)
        g_browserinfo_A[size_t(line)].clear();
    empty_report_rows(kReportRowsArray);
    share_report_rows(kUnfilteredRowsArray, kReportRowsArray);
    g_browser_items = report_row_count(kReportRowsArray);
    FillDataBrowser(kReportBrowserWindow, 0);
    display_browserinfo_found(gTB - 1);
}

void reset_report_browser_fill() {
    state() = FillState{};
}
