// Combo boxes (see combo_boxes.h).
#include "records/combo_boxes.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "storage/value_lists.h"

#include <vector>

namespace {

// Lays an editable drop-down over the last clicked data cell and fills it with the values listed
// for that field. MakeComboBox is the guarded way in: it closes a box already open in the front
// window, checks field and cell, and marks the box as open once SimpleComboBox has built it.
// gACombo_A holds the open flag for each window, which the field editing code tests to close the
// box before it goes on.
constexpr int kValueListFolder = 23;
constexpr int kValueWorkList = 0;
constexpr int kComboTextSize = 14;
constexpr int kComboWindow = 12; // its open state stands for an open combo box
constexpr int16_t kEditDoneButton = 9010;

// Rows 0, 1 and 2 of the layer's background supply the colour's three parts, each narrowed to 16
// bits.
platform::RGBColor background_of(int layer) {
    const auto part = [&](int row) { return uint16_t(color_at(g_background, row, layer)); };
    return {part(0), part(1), part(2)};
}

} // namespace

int MakeComboBox(const std::string& text) {
    const int window = platform::front_window();
    if (window < 0 || window >= int(gACombo_A.size())) return 0;
    // The control number is fixed, so a window can hold one box; the old one is closed and the
    // record window redrawn before the next is placed.
    if (gACombo_A[size_t(window)] != 0) {
        close_combo(int16_t(window), "");
        if (window == kContactsWindow) print_contact_window(int16_t(window));
        if (window == kItemsWindow) print_item_window(int16_t(window));
    }
    const int field = g_lastcell;
    // Field 1, the record ID, is excluded, so an ID can't be picked from other records' values.
    if (field < 2 || field > 99) return 0;
    platform::Rect cell;
    RectCell(field, gAT, cell);
    const platform::Rect bounds = platform::window_bounds(window);
    if (cell.bottom >= bounds.bottom - bounds.top || cell.right >= bounds.right - bounds.left)
        return 0;
    if (SimpleComboBox(text) == 0) return 0;
    g_windowopen_A[kComboWindow] = kWindowOpen;
    platform::set_keyboard_focus(window, kComboBoxControl);
    up::buttontext(kEditDoneButton, 1);
    return 0;
}

// Works on the front window and g_lastcell without checking them; a direct caller must make sure
// that the window number is a valid index of gACombo_A.
int SimpleComboBox(const std::string& text) {
    const int window = platform::front_window();
    const int field = g_lastcell;
    const int layer = gAT;
    platform::Rect cell;
    RectCell(field, layer, cell);
    platform::Rect r;
    // The box is 19 high whatever the cell's height, and reaches 17 past its right edge: a cell
    // from 100 to 200 with top 50 gives 103 to 217 and 50 to 69.
    r.left = int16_t(cell.left + 3);
    r.top = cell.top;
    r.right = int16_t(cell.right + 3 + 14);
    r.bottom = int16_t(cell.top + kComboTextSize + 5);

    // On other tabs, or for field 0 of the order, the name already in g_comboboxfieldname stands.
    if (gAT == kItemsTab || gAT == kContactsTab || (gAT == kSalesOrderTab && field != 0))
        g_comboboxfieldname = field_value_list_name(field, gAT);

    platform::dispose_control(window, kComboBoxControl);
    if (platform::create_combo_box(window, kComboBoxControl, r, {}) != 0) return 0;
    platform::ControlFont font;
    font.font = font_at(field, 0, layer);
    font.style = font_at(field, 2, layer);
    font.size = kComboTextSize;
    font.just = platform::TextJust::Left;
    font.has_back = true;
    font.back = background_of(layer);
    platform::set_control_font(window, kComboBoxControl, font);

    if (field >= 1 && field <= 99 && !g_comboboxfieldname.empty()) {
        // List 0 is scratch space here: whatever it held is lost, and it is cleared again
        // afterwards. If the value list can't be opened, the box still appears, without choices.
        CFIndexClear(kValueWorkList);
        if (open_list(kValueListFolder, kValueWorkList, g_comboboxfieldname) == 0) {
            std::vector<std::string> values;
            for (int k = 1; k <= kMaxListValues; ++k) {
                std::string value = CFIndexGet(kValueWorkList, k);
                // The first empty entry ends the list, so values after a gap would not be offered.
                if (value.empty()) break;
                values.push_back(std::move(value));
            }
            platform::set_combo_choices(window, kComboBoxControl, values);
        }
        CFIndexClear(kValueWorkList);
    }
    platform::set_control_text(window, kComboBoxControl, text);
    platform::show_control(window, kComboBoxControl);
    g_lastcombocell = int16_t(field);
    platform::menu_item_enable(kFileMenu, kFileSave, true);
    // Set only once the control exists; the earlier failure return leaves the flag alone, so no
    // box is reported that was never made.
    gACombo_A[size_t(window)] = 1;
    return kComboBoxControl;
}
