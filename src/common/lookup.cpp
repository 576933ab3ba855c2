// Lookups over the record tables and sorted string lists.
#include "common/lookup.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>

namespace {

// A component row is 320 bytes: the quantity text in bytes 0-63, then the component text in the
// next 256. store_components never allocates less than this.
constexpr int kComponentQtyWidth = 64;
constexpr int kComponentTextWidth = 256;
constexpr int kOrderRowName = 64;        // order field 2, 256 bytes
constexpr int kOrderRowTotal = 384;      // order field 71, 64 bytes
constexpr int kOrderRowLocation = 512;   // order field 28, 256 bytes
constexpr int kOrderRowFile = 1472;      // the order file name, 64 bytes
constexpr int kOrderLineItemIdCell = 41; // order-line table: the line's item id
constexpr int32_t kTablePageEntries = 200; // the tickets a table page shows

std::string cut(const std::string& s, size_t n) {
    return s.size() > n ? s.substr(0, n) : s;
}

// Binary insertion position among entries 0..count of list n, comparing `key` to each entry
// through `view` (as is, or upper-cased).
template <class View> int32_t insertion_point(int n, int32_t count, const std::string& key,
                                              View view) {
    // Finds the first of entries 0 to count - 1 that is not below the key, or count when all are
    // below it; entry count itself is never read. With count 3 the first probe is entry 1, then
    // entry 2 if that one was smaller. The entries must already be in the order that `view` gives.
    int32_t lo = 0, hi = count;
    while (hi != lo) {
        int32_t half = (hi - lo + 1) / 2;
        int32_t mid = hi - half;
        if (view(CFIndexGet(n, mid)) < key)
            lo += half;
        else
            hi = mid;
    }
    return hi;
}

// The destination is emptied before the source is read, so the two must be different lists. Its
// blank entry 0 sorts below every non-empty key, which keeps the copied entries at 1 and up; the
// count starts at 1 because it includes that blank while the copy runs.
int32_t sorted_copy(int16_t source, int16_t destination, bool to_count) {
    CFIndexClear(destination);
    CFIndexSet(destination, 0, "");
    list_count(destination) = 1;
    if (destination < int(g_index_change_A.size()))
        g_index_change_A[destination] = 1;
    if (!to_count && platform::front_window() == kProgressWindow &&
        window_state(kProgressWindow) != 0) {
        set_progress_bar(1);
        progress_status("sorting");
    }
    int32_t count = 0;
    int32_t last = to_count ? list_count(source) : CFIndexCount(source) - 1;
    for (int32_t k = 1; k <= last; ++k) {
        std::string entry = CFIndexGet(source, k);
        if (entry.empty()) {
            // For entries "B", "", "A" with a source count of 3, sort_array stops at the gap and
            // yields only "B", while sort_array_2 skips it and yields "A", "B".
            if (!to_count)
                break;
            continue;
        }
        int32_t before = list_count(destination);
        ++list_count(destination);
        // Equal keys: the later source entry goes first (it is inserted before its equals).
        int32_t at = insertion_point(destination, before, upper_text(entry),
                                     [](const std::string& s) { return upper_text(s); });
        CFIndexInsert(destination, at, entry);
        ++count;
    }
    // sort_array_2 leaves the count without the blank entry 0; sort_array leaves it with that
    // entry included.
    if (to_count)
        list_count(destination) = int32_t(CFIndexCount(destination)) - 1;
    return 0;
}

} // namespace

// Returns a reference, so callers change the count by assigning to the result. Numbers outside
// both tables share one spare counter, and a value written there is seen by the next such call.
int32_t& list_count(int n) {
    if (n >= 0 && n < int(gDBCount_A.size()))
        return gDBCount_A[n];
    static int32_t spare = 0;
    if (n < 0 || n >= int(g_list_count_A.size()))
        return spare;
    return g_list_count_A[n];
}

int32_t IndexFind(int32_t first, int16_t kind, const std::string& key) {
    if (kind != 1 && kind != 2)
        return -1;
    return record_index_find(kind, std::max<int32_t>(1, first), key);
}

// The first argument is ignored. A miss becomes 0 instead of -1, so the result can be tested
// directly as a condition.
int32_t findit(int32_t, int16_t kind, const std::string& key) {
    int32_t row = IndexFind(1, kind, key);
    return row < 0 ? 0 : row;
}

// The whole cell must match, not a part of it. Any kind but 1 gives 0, so findall finds nothing
// for contacts, though it still empties the entries.
int32_t LookInAll(int32_t row, int16_t kind, const std::string& text) {
    if (kind != 1)
        return 0;
    std::string want = upper_text(text);
    if (upper_text(row_key(1, row)) == want)
        return row;
    for (int column = 2; column <= 12; ++column)
        if (upper_text(row_column(1, row, column)) == want)
            return row;
    return 0;
}

int32_t findall(int16_t kind, const std::string& text, int32_t count) {
    int32_t rows = DBCount(kind);
    if (kind >= 0 && kind < int(gDBCount_A.size()))
        gDBCount_A[kind] = rows;
    // Entries are numbered from the pad's position: page 2 with start 5 gives base 205, and the
    // first match goes to entry 206.
    int32_t base = int32_t(g_keypad_page) * 100 + g_startkeypad;
    // Only the entries the caller cleared are written, and never more than 300. The results lie
    // over list 8 (the keys stored there stay, and no save writes the results).
    int32_t room = std::clamp<int32_t>(count, 0, kMaxFindAllEntries);
    for (int32_t k = 1; k <= room; ++k)
        CFOverlaySet(kTouchKeyList, base + k, "");
    int32_t matches = 0;
    for (int32_t row = 1; row <= rows && matches < room; ++row) {
        if (!LookInAll(row, kind, text))
            continue;
        // The match's own description (column 2) must hold at least 3 characters.
        std::string description = row_column(1, row, 2);
        if (description.size() < 3)
            continue;
        g_array_A[1] = row_key(1, row);
        g_array_A[2] = description;
        g_array_A[3] = row_column(1, row, 3);
        // Clears what an earlier use left in fields 4-30, since all thirty are joined into the
        // entry below.
        for (int s = 4; s <= 30; ++s)
            g_array_A[s].clear();
        g_array_A[22] = row_column(1, row, 8);
        g_array_A[24] = row_column(1, row, 10);
        g_array_A[25] = row_column(1, row, 11);
        std::string entry;
        for (int s = 1; s <= 30; ++s)
            entry += cut(g_array_A[s], 50) + "\t";
        ++matches;
        // The 254 limit applies to the joined entry. Fields keep their place because empty ones
        // still add a tab, but long early fields can push later ones past the cut.
        CFOverlaySet(kTouchKeyList, base + matches, cut(entry, 254));
    }
    return matches;
}

int32_t FindAllTables(const std::string& location, int16_t page, int16_t first) {
    // The active tab is not put back afterwards, so it is still the order tab when the caller
    // continues.
    gAT = kSalesOrderTab;
    int32_t base = int32_t(page) * 100 + first;
    // Emptied before the scan, so tickets from an earlier call do not remain when fewer orders are
    // found now. Page 1 with first 0 covers entries 101-300.
    for (int32_t k = 1; k <= kTablePageEntries; ++k)
        CFOverlaySet(kTouchKeyList, base + k, "");
    up::ScanOrders(3, kActiveOrdersFolder, 3);
    int32_t rows = dyn_rows(kOrderListArray);
    int32_t next = 0;
    for (int32_t row = 1; row <= rows; ++row) {
        const uint8_t* r = dyn_peek(kOrderListArray, row);
        if (!r)
            continue;
        std::string where = get_fixed_text(r + kOrderRowLocation, 256);
        // Orders without a location are left out even when all locations are asked for. The
        // comparison is exact, including case.
        if (where.empty() || !(location.empty() || where == location))
            continue;
        std::string name = get_fixed_text(r + kOrderRowName, 256);
        std::string entry = "ticket\t" + where + " " + name + "\t" +
                            get_fixed_text(r + kOrderRowTotal, 64) + "\t" +
                            get_fixed_text(r + kOrderRowFile, 64) + "\t" + name + "\t";
        if (next >= kTablePageEntries) break; // only the entries emptied above
        CFOverlaySet(kTouchKeyList, base + ++next, entry);
    }
    return 0;
}

int32_t sort(int16_t n) {
    int32_t& count = list_count(n);
    // A count of -1 would make the halving step 0 and the search would never end.
    if (count < 0)
        count = 0;
    // Compares the text as it is, unlike the sorted copies, which compare in upper case: "apple"
    // goes after "Zoo" here but before it there. A list should be kept by one of the two orders
    // only.
    int32_t at = insertion_point(n, count, g_insert_sort, [](const std::string& s) { return s; });
    CFIndexInsert(n, at, g_insert_sort);
    return at;
}

int32_t sort_array(int16_t source, int16_t destination) {
    return sorted_copy(source, destination, false);
}

int32_t sort_array_2(int16_t source, int16_t destination) {
    return sorted_copy(source, destination, true);
}

int32_t add_to_history(int16_t n, const std::string& text) {
    // The search begins at the list's last entry once that lies beyond 500, so earlier gaps are
    // not refilled. A stored text under 3 characters counts as free and is overwritten by the next
    // call. If nothing is free up to 100000 the text is dropped, still with result 0.
    long start = std::max<long>(500, CFIndexCount(n) - 1);
    for (long k = start; k <= 100000; ++k) {
        if (CFIndexGet(n, k).size() < 3) {
            CFIndexSet(n, k, text);
            return 0;
        }
    }
    return 0;
}

int32_t store_components(int16_t n) {
    dyn_empty(kKitComponentsArray);
    // Relies on g_itemoptions_A already describing this item; the choice switch decides below
    // whether quantities are formatted as money.
    g_optiontype = g_itemoptions_A[6] ? 6 : 0;
    std::vector<uint8_t> row(size_t(std::max(320, dyn_element_size(kKitComponentsArray))), 0);
    put_fixed_text(row.data() + kComponentQtyWidth, kComponentTextWidth, field_cell(1, 1));
    dyn_set(kKitComponentsArray, 0, row.data(), row.size());
    g_component_item = g_last_record_A[1];
    for (int r = 1; r <= 20; ++r) {
        // The fields lie in two blocks: rows 1-10 take quantities from 301-310 and texts from
        // 311-320, rows 11-20 from 331-340 and 341-350.
        int qty_field = r <= 10 ? 300 + r : 320 + r;
        int text_field = r <= 10 ? 310 + r : 330 + r;
        std::fill(row.begin(), row.end(), 0);
        std::string component = CFIndexGet(n, text_field);
        if (!component.empty()) {
            double qty = text_value(CFIndexGet(n, qty_field));
            std::string q = format_number(g_optiontype == 6 ? g_dollar : g_qtyformat, qty);
            put_fixed_text(row.data(), kComponentQtyWidth, cut(q, 63));
            put_fixed_text(row.data() + kComponentQtyWidth, kComponentTextWidth, component);
        }
        // Rows without a component are stored as zeros, so row r keeps matching slot r of the
        // item.
        dyn_set(kKitComponentsArray, r, row.data(), row.size());
    }
    return 0;
}

int32_t SelectLabel() {
    int front = platform::front_window();
    // Window 61 and the default case keep the table chosen by an earlier call.
    int table = g_labeldatabase;
    switch (front) {
    case 1:
        table = 3;
        g_print_from_where = gAT == kSalesOrderTab ? 20 : 0;
        break;
    case 2:
        table = 1;
        g_print_from_where = 0;
        break;
    case 3:
        table = 2;
        g_print_from_where = 0;
        break;
    case 61:
        g_print_from_where = 1;
        break;
    default:
        g_print_from_where = 0;
        break;
    }
    g_labeldatabase = int16_t(table);
    // With no table chosen yet, label table 5 keeps its contents, although g_print_from_where has
    // already been updated.
    if (table < 1)
        return 0;
    for (int field = 1; field <= 100; ++field) {
        set_field_cell(field, 5, field_cell(field, table));
        set_field_label(field, 5, field_label(field, table));
    }
    return 0;
}

// Counting also tidies: marks below 1 and marks on empty order lines are reset to 0. A mark above
// 1 still counts as one line.
int32_t is_a_line_selected() {
    int32_t selected = 0;
    for (int line = 1; line <= 200; ++line) {
        if (g_line_selected_A[line] >= 1 && !CFIndexGet(g_invoice_array, line).empty())
            ++selected;
        else
            g_line_selected_A[line] = 0;
    }
    return selected;
}

int32_t first_divider() {
    for (int row = 1; row <= 200 && row < int(g_list_data_A.size()); ++row)
        if (g_list_data_A[row][kOrderLineItemIdCell] == "=")
            return 1;
    return 0;
}

// The order of the tests keeps the enclosing brackets out of the result. Several groups run
// together, so "Tea [A1] x[9]" gives "A19"; text without "[" gives an empty string, and an
// unclosed "[" takes everything after it.
std::string ValidItem(const std::string& text) {
    std::string out;
    bool inside = false;
    for (char c : text) {
        if (c == ']') {
            inside = false;
            continue;
        }
        if (inside)
            out += c;
        if (c == '[')
            inside = true;
    }
    return out;
}
