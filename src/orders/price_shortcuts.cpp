// Price entry shortcuts and combo boxes.
#include "orders/price_shortcuts.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "designer/field_value_lists.h"
#include "drawer/edit_mode.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/value_lists.h"

#include <cmath>

namespace {

constexpr int kCostField = 10;
constexpr int kFirstEndingPref = 114; // 114-123: the ending by tenths of the cents
constexpr int kComboControl = 29000;
constexpr int kComboWindow = 12;
constexpr int16_t kEditEditDataItem = 10;

// Replaces the cents of a price by the ending preference for their group of ten: 1-10 reads
// preference 114, 11-20 reads 115, 91-99 reads 123. For 12.34 the cents are 34, (34 - 1) / 10 is
// 3, so preference 117 is read; if it holds 0.39 the price becomes 12.39.
double with_ending(double price) {
    const double whole = std::floor(price);
    const long long cents = std::llround((price - whole) * 100);
    if (cents > 0 && cents <= 99) {
        const int pref = kFirstEndingPref + int(std::min<long long>(9, (cents - 1) / 10));
        const double ending = text_value(g_prefstring_A[size_t(pref)]);
        if (ending != 0) return whole + ending;
    }
    // Reached by whole prices, by cents that round up to 100 and by groups whose ending preference
    // is zero: the price is rounded without an ending.
    return RoundDecimalPlaces(price, g_round_decimals);
}

// The name of the field's value list, or "" when there is none.
std::string value_list_name() {
    // An order cell of 0 or less has no list. Tabs not named here fall back on the name the combo
    // box was opened with.
    switch (gAT) {
    case kItemsTab:
    case kContactsTab:
        return field_value_list_name(g_lastcombocell, gAT);
    case kSalesOrderTab:
        return g_lastcombocell > 0 ? field_value_list_name(g_lastcombocell, gAT) : std::string();
    default:
        return g_comboboxfieldname;
    }
}

void add_to_value_list(const std::string& value) {
    const std::string name = value_list_name();
    if (!name.empty()) add_field_list_value(name, value);
}

// Common end of a closed combo box. The bounds test keeps a tab number outside g_index_change_A
// from indexing it.
void finish(int16_t tab) {
    // Item and contact rows follow their record's save in place; no rescan is asked for.
    if (tab != kItemsTab && tab != kContactsTab && tab >= 0 &&
        tab < int16_t(g_index_change_A.size()))
        g_index_change_A[size_t(tab)] = 1;
    platform::menu_item_enable(kEditMenu, kEditEditDataItem, true);
    gWR = 1;
}

} // namespace

// Works from the typed text in g_editfieldstring and writes the result back there; the argument is
// not read. The `*` form needs one character after the sign, the `+` and `!` forms two; shorter
// text stays as typed.
int price_calculate(int16_t) {
    const std::string text = g_editfieldstring;
    if (text.empty()) return 0;
    const double cost = text_value(field_cell(kCostField, gAT));
    double price = 0;
    if (text[0] == '*' && text.size() >= 2) {
        price = cost * text_value(text.substr(1));
    } else if (text[0] == '+' && text.size() >= 3) {
        // A markup is taken on the cost: cost 60 with "+25" gives 60 + 15 = 75, before the ending
        // is applied.
        price = cost + cost * text_value(text.substr(1)) / 100;
    } else if (text[0] == '!' && text.size() >= 3) {
        const double margin = text_value(text.substr(1));
        if (margin >= 100) return 0; // no price has such a margin
        // A margin is a share of the price, not of the cost: cost 60 with "!40" gives 60 / 0.6 =
        // 100. The test above keeps this divisor above zero.
        price = cost / ((100 - margin) / 100);
    } else {
        return 0;
    }
    g_editfieldstring = number_text(with_ending(price));
    return 0;
}

int close_combo(int16_t window, const std::string&) {
    if (window != 1 && window != 2 && window != 3 && window != 5) {
        platform::menu_item_enable(kEditMenu, kEditEditDataItem, true);
        gWR = 1;
        return 0;
    }
    platform::set_port_window(window);
    gACombo_A[size_t(window)] = 0;
    // Without its control there is no chosen text: the field keeps what it holds.
    if (!platform::control_exists(window, kComboControl)) {
        finish(gAT);
        return 0;
    }
    const std::string value = rtrim(platform::control_text(window, kComboControl));
    platform::dispose_control(window, kComboControl);
    g_windowopen_A[kComboWindow] = 0;
    g_last_editfield = g_lastcombocell;
    g_editfield = 0;
    gactiveWnd = platform::front_window();
    up::RefreshWindow();

    const int16_t cell = g_lastcombocell;
    const bool record = gAT == kItemsTab || gAT == kContactsTab;
    // Read before set_field_cell below, which overwrites the cell. Item and contact tabs compare
    // with the record's own text, other tabs with the cell.
    const std::string previous = record ? CFIndexGet(gAT, cell) : field_cell(cell, gAT);
    set_field_cell(cell, gAT, value);
    // A cleared or unchanged field adds nothing to the value list, nor does a cell below 2.
    if (!value.empty() && cell >= 2 && value != previous) add_to_value_list(value);

    switch (gAT) {
    case kSalesOrderTab:
        g_update_order = 1;
        CFIndexSet(g_invoice_array, kOrderFieldEntry + cell, value);
        break;
    case kContactsTab:
    case kItemsTab: {
        // The record's one save: only this field changes, against the text it showed.
        const std::string id = CFIndexGet(gAT, 1);
        if (value == previous) break;
        // A record without an id is changed in the cache entry alone; one with an id goes through
        // save_record, and when that fails the cell shows the previous text again.
        if (id.empty())
            CFIndexSet(gAT, cell, value);
        else if (save_record(gAT, id, {{cell, value, previous}}) != 0) // reported there
            set_field_cell(cell, gAT, previous);
        break;
    }
    default:
        break;
    }
    finish(gAT);
    return 0;
}
