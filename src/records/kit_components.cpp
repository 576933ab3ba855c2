// Kits and choices (see kit_components.h).
#include "records/kit_components.h"

#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "orders/kits.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <vector>

namespace {

constexpr int W = kComponentsWindow;
constexpr int kWidth = 400;
constexpr int kHeight = 400;
constexpr int kChoiceMode = 6; // g_optiontype of a choice item

// Controls.
constexpr int kOK = 6300;
constexpr int kCancel = 6301;
constexpr int kQuantityField = 6302;
constexpr int kEntryField = 6303;
constexpr int kAdd = 6304;
constexpr int kRemove = 6305;
constexpr int kQuantityLabel = 6213;
constexpr int kEntryLabel = 6214;
constexpr int kCaption = 22;
constexpr int kList = 101;

// A row of array 11: the quantity text, then the entry text.
constexpr int kQuantityWidth = 64;
constexpr int kEntryWidth = 256;
// One below the 64 bytes of the quantity cell, so the text put_row stores cannot fill the cell to
// its last byte.
constexpr size_t kQuantityChars = 63;

// Entries of the item record.
constexpr int kFirstQuantityField = 300;  // rows 1-10: 300 + r, their entries 310 + r
// Row 1 is entries 301 and 311, row 10 is 310 and 320, row 11 is 331 and 341, row 20 is 340 and
// 350. Entries 321-330 belong to no row, which is why the second base jumps to 320.
constexpr int kSecondQuantityField = 320; // rows 11-20: 320 + r, their entries 330 + r

constexpr const char* kKitLinesNote = "Kit lines come from an order";

int quantity_field(int r) {
    return r <= 10 ? kFirstQuantityField + r : kSecondQuantityField + r;
}
int entry_field(int r) {
    return quantity_field(r) + 10;
}

bool choice_mode() {
    return g_optiontype == kChoiceMode;
}

void put_row(int32_t r, const std::string& quantity, const std::string& entry) {
    // The buffer starts as zeros and replaces the whole element, so no bytes of a longer earlier
    // text survive. The array's element size has to be at least 320 bytes (64 + 256) to take both
    // cells.
    std::vector<uint8_t> row(size_t(dyn_element_size(kKitComponentsArray)), 0);
    put_fixed_text(row.data(), kQuantityWidth, quantity.substr(0, kQuantityChars));
    put_fixed_text(row.data() + kQuantityWidth, kEntryWidth, entry);
    dyn_set(kKitComponentsArray, r, row.data(), row.size());
}

// The component row shown at list row `row`: the row-th row with an entry; 0 when none.
int32_t shown_row(int32_t row) {
    // Gaps are skipped by counting filled rows: with entries in rows 1, 3 and 4, list row 2 gives
    // 3 and list row 4 gives 0. The test must stay the same as the one that fills the list box in
    // component_window, or clicks land on the wrong component.
    int32_t seen = 0;
    for (int32_t r = 1; r <= kComponentRows && row >= 1; ++r)
        if (!component_entry(r).empty() && ++seen == row) return r;
    return 0;
}

// True when entries 300-350 of a list hold one of a kit's order lines.
bool holds_kit_lines(int list) {
    for (int k = kFirstKitEntry; k <= kLastKitEntry; ++k)
        if (is_kit_line(CFIndexGet(list, k))) return true;
    return false;
}

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

void build_window() {
    int top = g_windowrect_A[W][0];
    int left = g_windowrect_A[W][1];
    if (top < 1) top = 45;
    if (left < 1) left = 1;
    platform::create_window(W, platform::WindowKind::Document,
                            platform::make_rect(int16_t(top), int16_t(left), int16_t(top + kHeight),
                                                int16_t(left + kWidth)),
                            "");
    using platform::ControlKind;
    platform::create_control(W, kCaption, ControlKind::StaticText, ltrb(20, 10, 380, 30));
    platform::create_control(W, kQuantityLabel, ControlKind::StaticText, ltrb(20, 40, 90, 56));
    platform::create_control(W, kEntryLabel, ControlKind::StaticText, ltrb(100, 40, 300, 56));
    platform::create_control(W, kQuantityField, ControlKind::EditText, ltrb(20, 58, 90, 80),
                             choice_mode() ? "" : "1");
    platform::create_control(W, kEntryField, ControlKind::EditText, ltrb(100, 58, 300, 80));
    platform::create_control(W, kAdd, ControlKind::BevelButton, ltrb(310, 58, 340, 80), "+");
    platform::create_control(W, kRemove, ControlKind::BevelButton, ltrb(350, 58, 380, 80), "-");
    // "-" stays off until component_selected finds a filled row to act on; removecomponents turns
    // it off again.
    platform::set_control_enabled(W, kRemove, false);
    platform::create_control(W, kCancel, ControlKind::PushButton, ltrb(200, 362, 280, 386),
                             "Cancel");
    platform::create_control(W, kOK, ControlKind::PushButton, ltrb(300, 362, 380, 386), "OK");
    platform::set_default_button(W, kOK);
    g_windowopen_A[W] = kWindowOpen;
}

} // namespace

// A null row reads as empty text, the same as a freed row, so callers can loop over all 20 rows
// without checking them first.
std::string component_quantity(int32_t r) {
    const uint8_t* row = dyn_peek(kKitComponentsArray, r);
    return row ? get_fixed_text(row, kQuantityWidth) : std::string();
}

std::string component_entry(int32_t r) {
    const uint8_t* row = dyn_peek(kKitComponentsArray, r);
    return row ? get_fixed_text(row + kQuantityWidth, kEntryWidth) : std::string();
}

int component_window() {
    const bool open = window_state(W) != 0 && platform::window_exists(W);
    // The kit-line check is made when the window is about to be built, on the item in
    // kItemRecordList; updatecomponents checks the stored record again before it writes.
    if (!open && holds_kit_lines(kItemRecordList)) {
        showmessage(kKitLinesNote);
        return 0;
    }
    // An open window is kept and loses its list box alone, which is made again below with as many
    // rows as there are entries now.
    if (!open)
        build_window();
    else
        platform::dispose_control(W, kList);
    platform::select_window(W);

    const bool choice = choice_mode();
    const std::string id = component_entry(0);
    platform::set_window_title(W, choice ? "Choice Selections" : "Component Items");
    platform::set_control_text(W, kCaption, (choice ? "Selections for : " : "Components : ") + id);
    platform::set_control_text(W, kQuantityLabel, choice ? "Price" : "Qty");
    platform::set_control_text(W, kEntryLabel, choice ? "Choice" : "Component Item");
    if (gEM == 0)
        for (int c : {kQuantityField, kEntryField, kOK, kAdd, kRemove})
            platform::set_control_enabled(W, c, false);

    std::vector<int32_t> shown;
    for (int32_t r = 1; r <= kComponentRows; ++r)
        if (!component_entry(r).empty()) shown.push_back(r);
    platform::create_list_box(W, kList, ltrb(20, 95, 380, 350), int(shown.size()), 2, 175, 18);
    for (size_t i = 0; i < shown.size(); ++i) {
        // The columns reverse the array's layout: entry first, quantity or price second.
        platform::set_list_cell(W, kList, int(i), 0, component_entry(shown[i]));
        platform::set_list_cell(W, kList, int(i), 1, component_quantity(shown[i]));
    }
    platform::set_keyboard_focus(W, gEM != 0 ? kEntryField : kList);
    return 0;
}

int addtocomponents() {
    if (gEM == 0 || window_state(W) == 0) return 0;
    const std::string entry = platform::control_text(W, kEntryField);
    if (entry.empty()) return 0; // a row nobody sees would only be dropped later
    // A component has to resolve to an item; a choice is free text and skips the lookup.
    if (!choice_mode() && resolve_record_id(1, entry) == 0) {
        showmessage("Item not found");
        return 0;
    }
    const double value = text_value(platform::control_text(W, kQuantityField));
    // The typed text becomes a number first, so the row holds a price format for a choice and the
    // quantity format for a component, however it was typed.
    const std::string quantity = format_number(choice_mode() ? g_dollar : g_qtyformat, value);
    for (int32_t r = 1; r <= kComponentRows; ++r) {
        // With rows 1 and 3 taken, the new component goes to row 2 and the others keep their
        // places.
        if (component_quantity(r).empty()) {
            put_row(r, quantity, entry);
            break;
        }
    }
    return component_window();
}

int removecomponents(int32_t row, const std::string& text) {
    if (gEM == 0) return 0;
    const int32_t r = shown_row(row);
    // The caller's text must match the row that the list position leads to; if list and array have
    // drifted apart, nothing is freed.
    if (r == 0 || component_entry(r) != text) return 0;
    put_row(r, "", "");
    platform::set_control_enabled(W, kRemove, false);
    return 0;
}

int component_selected(int32_t row) {
    if (gEM == 0) return 0;
    const int32_t r = shown_row(row);
    if (r == 0) return 0;
    platform::set_control_enabled(W, kRemove, true);
    platform::set_control_text(W, kEntryField, component_entry(r));
    platform::set_control_text(W, kQuantityField, component_quantity(r));
    return 0;
}

int updatecomponents() {
    if (gEM == 0) return 0;
    const std::string id = component_entry(0);
    if (id.empty()) return 0;
    // Emptied before the read, so the kit-line check below cannot meet entries of an earlier
    // record.
    CFIndexClear(kRecordList);
    if (open_list(kItemFolder, kRecordList, id) != 0) return 0;
    if (holds_kit_lines(kRecordList)) {
        showmessage(kKitLinesNote);
        return 0;
    }
    std::vector<RecordField> changes;
    for (int r = 1; r <= kComponentRows; ++r) {
        // Every row is sent, freed ones as empty texts, so a removed component is cleared in the
        // record too: 20 rows make 40 changes.
        changes.emplace_back(quantity_field(r), component_quantity(r));
        changes.emplace_back(entry_field(r), component_entry(r));
    }
    // The item shown is saved through its own list, so the window and the grid follow.
    const bool shown = same_text_ignoring_case(id, CFIndexGet(kItemRecordList, 1));
    if (save_record(1, id, changes, kSaveStamp, shown ? -1 : kRecordList) != 0) return 0;
    // Reached after a successful save; a failed one leaves both globals as they were.
    gWR = 1;
    g_last_record_A[1] = g_component_item;
    return 0;
}
