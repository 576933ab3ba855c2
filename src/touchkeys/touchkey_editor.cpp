// The touch-key editor, window 11 (see touchkey_editor.h).
//
// The key travels through the field buffer: loading splits its entry there and shows the fields;
// storing reads the entry again (fields the editor does not show keep their stored values), lays
// the shown fields over it and joins it back. Nothing stores into entry 0.
#include "touchkeys/touchkey_editor.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "touchkeys/category_pages.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <array>
#include <vector>

using platform::ControlKind;
using platform::Rect;
using platform::TextJust;

namespace {

constexpr int W = kTouchKeySetupWindow;
constexpr int kWidth = 490; // wide enough for the category list beside the key's fields
constexpr int kHeight = 620;
// Least top edge the window may get, whatever top SetWindowSize hands back.
constexpr int kHighestTop = 45;
constexpr int kTabs = 11100;
constexpr int kTypeLabel = 11091, kColorLabel = 11092, kTextColorLabel = 11093;
constexpr int kCategoryLabel = 11079;
// Each number is both a position in the type popup and the value stored in field 29 of the key, so
// neither can change alone.
constexpr int kItemType = 1, kCategoryType = 2;
constexpr int kItemList = kItemRecordList;
// Used by step_key for forward steps from kSellingWindow: a step landing on 19 or lower, or above
// 69, goes to key 30 instead. So 68 steps to 69, and 69 steps to 30.
constexpr int kSellingFirstKey = 19, kSellingLastKey = 68, kSellingRestart = 30;

// Editor field → key field (the fields the editor shows).
constexpr std::array<std::pair<int, int>, 14> kShownFields = {{{kTKIdField, 1},
                                                               {kTKDescriptionField, 2},
                                                               {11039, 3},
                                                               {11040, 4},
                                                               {11041, 5},
                                                               {11042, 6},
                                                               {11043, 7},
                                                               {11044, 8},
                                                               {kTKDepartmentField, 13},
                                                               {kTKVoiceField, 17},
                                                               {kTKQuantityField, 18},
                                                               {kTKPictureField, 22},
                                                               {kTKGroupField, 23},
                                                               {kTKOptionsField, 24}}};

// Takes the edges in the order the layout tables of build_window list them; make_rect wants top
// and left swapped, and bottom and right swapped.
Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Text is left-aligned unless the caller changes just afterwards, as build_window does for the
// push buttons.
platform::ControlFont font(int family, int size, int style = 0) {
    platform::ControlFont f;
    f.font = family;
    f.size = size;
    f.style = style;
    f.just = TextJust::Left;
    return f;
}

// Puts the control into pane 1 of kTabs, so the tab panes must exist before the first call.
// Popups, the multi-line field and the check box come from other create calls, and build_window
// repeats the font and embedding steps for them by hand.
void make(int control, ControlKind kind, const Rect& r, const std::string& title,
          const platform::ControlFont& f) {
    platform::create_control(W, control, kind, r, title);
    platform::set_control_font(W, control, f);
    platform::embed_in_pane(W, kTabs, 1, control);
}

std::string text_of(int control) {
    return platform::control_text(W, control);
}

void set_text(int control, const std::string& text) {
    platform::set_control_text(W, control, text);
}

// Both tests are needed: g_windowopen_A is kept by hand in this code, while the platform window
// may be missing, for example when create_window failed.
bool editor_open() {
    return window_state(W) != kWindowClosed && platform::window_exists(W);
}

// Built on first use and then shared. The popup's value goes unchanged into field 29, so a title's
// position is its stored type: "Layout Category" must stay ninth. Types without a title of their
// own appear as "Type 3" and so on, which keeps the later ones in place.
int16_t type_menu() {
    if (!platform::menu_exists(kTouchKeyTypeMenu)) {
        platform::menu_create(kTouchKeyTypeMenu, "");
        for (int n = 1; n <= 20; ++n) {
            std::string title;
            switch (n) {
            case 1:
                title = "Item";
                break;
            case 2:
                title = "Category";
                break;
            case 6:
                title = "Modifier";
                break;
            case 7:
                title = "Find All (TouchPad)";
                break;
            case 8:
                title = "Find All (Order)";
                break;
            case 9:
                title = "Layout Category";
                break;
            case 11:
                title = "Open Item";
                break;
            default:
                title = "Type " + std::to_string(n);
                break;
            }
            platform::menu_append(kTouchKeyTypeMenu, title);
        }
    }
    return kTouchKeyTypeMenu;
}

// Positions count from 1 and the stored colour from 0, so "None" is position 1 and stored 0, and
// "Red" is position 10 and stored 9. The two "Green" entries hold positions 5 and 6; dropping one
// would shift the colour of every key stored with a later number.
int16_t colour_menu() {
    if (!platform::menu_exists(kTouchKeyColorMenu)) {
        platform::menu_create(kTouchKeyColorMenu, "");
        for (const char* title : {"None", "Black", "Blue", "Brown", "Green", "Green", "Magenta",
                                  "Orange", "Purple", "Red", "Yellow", "White"})
            platform::menu_append(kTouchKeyColorMenu, title);
    }
    return kTouchKeyColorMenu;
}

// Creates the window and its controls empty; EditTouchKey fills them. When create_window fails, it
// returns with g_windowopen_A unchanged, and EditTouchKey finds the editor still closed.
void build_window() {
    Rect saved;
    SetWindowSize(0, W, saved, kHeight, kWidth);
    const Rect screen = platform::screen_bounds();
    // Centred across the screen: with a left edge of 0 and a width of 1440, left is (1440 - 490) /
    // 2 = 475. A screen narrower than the window would give a negative edge, so 0 is the least.
    const int left = std::max(0, screen.left + (screen.width() - kWidth) / 2);
    const int top = std::max<int>(kHighestTop, saved.top);
    if (platform::create_window(W, platform::WindowKind::Document,
                                platform::make_rect(top, left, top + kHeight, left + kWidth),
                                "TouchKey Setup") != 0)
        return;
    platform::set_port_window(W);
    // Must come before the first make call, which embeds its control in pane 1.
    platform::create_tab_panes(W, kTabs, ltrb(8, 8, 368, 612), {"TK Settings"});

    const platform::ControlFont label = font(platform::kSystemFont, 11);
    const platform::ControlFont popup = font(platform::kArialFont, 14);
    const platform::ControlFont field = font(platform::kArialFont, 14, platform::kBold);

    make(kTypeLabel, ControlKind::StaticText, ltrb(65, 35, 110, 52), "Type :", label);
    platform::create_popup_button(W, kTKTypePopup, ltrb(110, 35, 265, 52), type_menu());
    platform::set_control_font(W, kTKTypePopup, popup);
    platform::embed_in_pane(W, kTabs, 1, kTKTypePopup);

    make(kTKIdLabel, ControlKind::StaticText, ltrb(16, 72, 107, 88), "Item ID", label);
    make(11006, ControlKind::StaticText, ltrb(16, 103, 107, 135), "Description", label);
    // Starting texts only: on each load EditTouchKey writes the non-empty item field labels over
    // the eight controls numbered from kTKIdLabel.
    const char* prices[] = {"Price 1", "Price 2", "Price 3", "Price 4", "GL Account", "Tax Code"};
    for (int n = 0; n < 6; ++n)
        make(11007 + n, ControlKind::StaticText, ltrb(16, 150 + 31 * n, 107, 166 + 31 * n),
             prices[n], label);
    // These rows continue the 31-pixel spacing of the price rows: 150 + 31 × 6 = 336. The edit
    // fields follow the same steps one pixel lower, from 151 and 337.
    const std::pair<int, const char*> lower[] = {{11013, "Department"}, {11021, "Voice Text"},
                                                 {11022, "Set Qty"},    {11026, "Picture File"},
                                                 {11027, "Group Name"}, {11028, "Options"}};
    for (int n = 0; n < 6; ++n)
        make(lower[n].first, ControlKind::StaticText, ltrb(16, 336 + 31 * n, 107, 352 + 31 * n),
             lower[n].second, label);

    make(kTKIdField, ControlKind::EditText, ltrb(116, 73, 265, 89), "", field);
    platform::create_multiline_edit(W, kTKDescriptionField, ltrb(116, 104, 265, 136), "");
    platform::set_control_font(W, kTKDescriptionField, field);
    platform::embed_in_pane(W, kTabs, 1, kTKDescriptionField);
    for (int n = 0; n < 6; ++n)
        make(kTKPrice1Field + n, ControlKind::EditText, ltrb(116, 151 + 31 * n, 265, 167 + 31 * n),
             "", field);
    const int lower_fields[] = {kTKDepartmentField, kTKVoiceField, kTKQuantityField,
                                kTKPictureField,    kTKGroupField, kTKOptionsField};
    for (int n = 0; n < 6; ++n)
        make(lower_fields[n], ControlKind::EditText, ltrb(116, 337 + 31 * n, 265, 353 + 31 * n), "",
             field);

    make(kColorLabel, ControlKind::StaticText, ltrb(25, 522, 135, 538), " TouchKey Color :", label);
    make(kTextColorLabel, ControlKind::StaticText, ltrb(25, 546, 135, 562),
         " TK Text Color :", label);
    for (auto [control, top_edge] : {std::pair{kTKColorPopup, 522}, {kTKTextColorPopup, 546}}) {
        platform::create_popup_button(W, control, ltrb(135, top_edge, 265, top_edge + 16),
                                      colour_menu());
        platform::set_control_font(W, control, popup);
        platform::embed_in_pane(W, kTabs, 1, control);
    }
    platform::create_check_box(W, kTKNotAvailableBox, ltrb(75, 574, 265, 590),
                               "Item not Available");
    platform::set_control_font(W, kTKNotAvailableBox, label);
    platform::embed_in_pane(W, kTabs, 1, kTKNotAvailableBox);

    // buttons and rows are matched by index, so an entry added to one needs its partner in the
    // other and a higher loop count below. Next, at index 5, gets the sixth pair and spans 350 to
    // 370.
    const std::pair<int, const char*> buttons[] = {
        {kTKLookupButton, "Lookup"},     {kTKListButton, "List"},
        {kTKMoveButton, "Move"},         {kTKCopyButton, "Copy"},
        {kTKPasteButton, "Paste"},       {kTKNextButton, "Next"},
        {kTKPreviousButton, "Previous"}, {kTKPictureButton, "Picture"},
        {kTKClearButton, "Clear"},       {kTKOkButton, "OK"},
        {kTKCancelButton, "Cancel"}};
    const std::pair<int, int> rows[] = {{68, 89},   {104, 119}, {185, 205}, {225, 245},
                                        {265, 285}, {350, 370}, {390, 410}, {430, 450},
                                        {470, 490}, {530, 548}, {568, 588}};
    platform::ControlFont button = label;
    button.just = TextJust::Center;
    for (int n = 0; n < 11; ++n)
        make(buttons[n].first, ControlKind::PushButton,
             ltrb(278, rows[n].first, 348, rows[n].second), buttons[n].second, button);
    platform::set_default_button(W, kTKOkButton);
    // The copied key lives in g_array_A and not in the window, so a key copied before the editor
    // was closed can still be pasted after it is built again.
    platform::set_control_enabled(W, kTKPasteButton, !g_array_A.at(kCopiedTouchKeySlot).empty());

    // The category label and list are not embedded in a pane: they stand at 380, to the right of
    // the tab area, which ends at 368.
    platform::create_control(W, kCategoryLabel, ControlKind::StaticText, ltrb(380, 10, 466, 23),
                             "Category List");
    platform::set_control_font(W, kCategoryLabel, label);
    platform::create_list_box(W, kTKCategoryList, ltrb(380, 30, 479, 180), 0, 1, 99, 16);
    // Set last, so editor_open is true only once all the controls exist.
    g_windowopen_A[W] = kWindowOpen;
}

// The category list: the names of the headers from page 2 on, in page order.
void fill_category_list() {
    // Runs on every load, also when the window was already open, so the old rows go first;
    // otherwise each load would add the names again.
    const int rows = platform::list_rows(W, kTKCategoryList);
    if (rows > 0) platform::list_delete_rows(W, kTKCategoryList, 0, rows);
    const std::vector<std::string> names = category_names();
    if (names.empty()) return;
    platform::list_insert_rows(W, kTKCategoryList, 0, int(names.size()));
    for (size_t row = 0; row < names.size(); ++row)
        platform::set_list_cell(W, kTKCategoryList, int(row), 0, names[row]);
}

// An amount of zero is shown as an empty field. Since storing takes the text as shown, a price
// stored as 0 becomes an empty field at the next store.
std::string money_or_empty(const std::string& text) {
    const double v = text_value(text);
    return v == 0 ? std::string() : format_number(g_dollar, v);
}

// Algorithm 2 of loading: the key's entry shown field by field.
void set_database_fields() {
    // Splits the entry into g_array_A from index 1 on, overwriting whatever key was there;
    // everything below reads those fields. Nothing may load another entry into the buffer before
    // the last control is set.
    extract_text(pad_entry(g_modify_touchpad));
    // When the key's id is in the index, its row becomes the items tab's last record; otherwise
    // the last record stays as it was.
    const int32_t row = IndexFind(1, 1, g_array_A[1]);
    if (row > 0) g_last_record_A[kItemsTab] = row;
    for (auto [control, k] : kShownFields) {
        std::string shown = g_array_A[size_t(k)];
        if (k >= 3 && k <= 6) shown = money_or_empty(shown);
        if (k == 8)
            shown = text_value(shown) == 0 ? "" : format_number(g_intformat, text_value(shown));
        set_text(control, shown);
    }
    // Only the popup falls back to the item type; the labels below go by the stored number. The
    // next store takes the popup's value, so a key stored with type 0 is saved as type 1 from then
    // on.
    const int type = text_int(g_array_A[29]);
    platform::set_control_value(W, kTKTypePopup, type < 1 ? kItemType : type); // items by default
    set_text(kTKLookupButton, "Lookup");
    if (type == kItemType) {
        set_text(kTKIdLabel, "Item ID");
        set_text(kTKQuantityLabel, "TK Qty ");
    } else if (type == kCategoryType) {
        // A category key reuses the item controls: the id is its name, the quantity its category
        // number, and the lookup button offers to update the category header.
        set_text(kTKIdLabel, "Category");
        set_text(kTKQuantityLabel, "Cat # ");
        set_text(kTKLookupButton, "Update");
    } else {
        set_text(kTKQuantityLabel, "TK Qty ");
    }
    // Any non-zero value ticks the box; storing writes back exactly 1 or 0.
    platform::set_control_value(W, kTKNotAvailableBox, text_value(g_array_A[30]) != 0 ? 1 : 0);
    // Stored colours count from 0 and popup positions from 1, so a stored 9 selects position 10.
    // editor_to_buffer subtracts the 1 again.
    platform::set_control_value(W, kTKColorPopup, text_int(g_array_A[9]) + 1);
    platform::set_control_value(W, kTKTextColorPopup, text_int(g_array_A[26]) + 1);
    // A non-zero g_touchkeymove is the entry a started move comes from. It outlives the load of
    // another key, so the button must offer "Place" there.
    set_text(kTKMoveButton, g_touchkeymove != 0 ? "Place" : "Move");
}

// The stored key in the field buffer with the editor's shown fields laid over it.
void editor_to_buffer() {
    // The order matters: extract_text refills the buffer, so the controls and the font must be
    // laid over it afterwards or they would be lost. The result stays in the buffer until
    // store_key joins it.
    extract_text(pad_entry(g_modify_touchpad));
    tp_category_check();
    for (auto [control, k] : kShownFields)
        g_array_A[size_t(k)] = text_of(control);
    // The type popup is stored as its position, while the two colour popups are stored one lower.
    g_array_A[29] = std::to_string(platform::control_value(W, kTKTypePopup));
    g_array_A[30] = std::to_string(platform::control_value(W, kTKNotAvailableBox));
    g_array_A[9] = std::to_string(platform::control_value(W, kTKColorPopup) - 1);
    g_array_A[26] = std::to_string(platform::control_value(W, kTKTextColorPopup) - 1);
    // SetTKFont replaces field 21 even when there is nothing to put in it, so it is called only
    // with a font or size waiting. Otherwise each store would wipe the key's own font.
    if (gKfont != 0 || gKfontsize != 0) SetTKFont();
}

// Fields 1-30 of the key in the field buffer.
std::array<std::string, kKeyFields + 1> key_fields() {
    // Index 0 stays empty so that the numbers match the key's field numbers.
    std::array<std::string, kKeyFields + 1> fields;
    for (int k = 1; k <= kKeyFields; ++k)
        fields[size_t(k)] = g_array_A[size_t(k)];
    return fields;
}

// Stores the joined key at its entry (and at a category header just created); false when the
// key was too long, which the editor says.
bool store_key(bool empty) {
    // With empty true the buffer is ignored and an empty text is stored, which clears the entry. A
    // refused join returns before anything is written and leaves g_newtouchpage waiting for the
    // next store.
    std::string key;
    if (!empty && !join_touchkey(key_fields(), key)) {
        message(kTouchKeyTooLong, int16_t(W), 4);
        return false;
    }
    set_pad_entry(g_modify_touchpad, key);
    // The new header gets the same text as the key. The number is reset at once, or the next key
    // stored would overwrite that header too.
    if (g_newtouchpage != 0) {
        set_pad_entry(g_newtouchpage, key);
        g_newtouchpage = 0;
    }
    return true;
}

// Redraws the window the editor was opened from. The port goes back to the editor only while it is
// open, because dbDone also calls this after closing it.
void redraw_calling_window() {
    if (g_tpedit_callingwindow == kTouchPadWindow) {
        drawnewkeypad(0);
    } else if (window_state(kSellingWindow) != kWindowClosed) {
        print_window(int16_t(kSellingWindow));
    }
    if (editor_open()) platform::set_port_window(W);
}

// Redraws kSellingWindow even when the editor was opened from the touch pad window.
void redraw_selling_window() {
    if (window_state(kSellingWindow) != kWindowClosed) print_window(int16_t(kSellingWindow));
    if (editor_open()) platform::set_port_window(W);
}

// Stores the shown key before moving on, because EditTouchKey at the end fills the same controls
// with the next one. That call works out the entry again from g_keypad_clicked, so the click
// number is what really moves.
void step_key(int by) {
    get_tp_contents(1);
    g_keypad_clicked += by;
    if (by > 0 && g_tpedit_callingwindow == kSellingWindow &&
        (g_keypad_clicked <= kSellingFirstKey || g_keypad_clicked > kSellingLastKey + 1))
        g_keypad_clicked = kSellingRestart;
    // Key 13 of page 3 becomes 313, while page 0 uses the click number alone. This holds for the
    // redraw; EditTouchKey then sets g_keypad_item again, with gTPoffset included for a pad key.
    g_keypad_item =
        g_keypad_page == 0 ? g_keypad_clicked : int32_t(g_keypad_page) * 100 + g_keypad_clicked;
    g_cell_clicked = int16_t(g_keypad_clicked);
    g_assign_keypad = int16_t(g_keypad_clicked);
    redraw_calling_window();
    EditTouchKey(1);
}

} // namespace

// Writes the waiting size and then the font into field 21 of the key in the buffer, leaving out
// whichever is 0. Both are reset, so a choice goes to one stored key and not to those stored after
// it.
int SetTKFont() {
    std::string field;
    if (gKfontsize != 0) field += format_number("#####", gKfontsize);
    if (gKfont != 0) field += format_number("######", gKfont);
    g_array_A[21] = field;
    gKfont = 0;
    gKfontsize = 0;
    return 0;
}

// Opens the editor if needed and loads the key that g_keypad_clicked, g_keypad_page and gTPoffset
// point to. The front window is read first, since showing the editor brings another window
// forward; any front window but the touch pad counts as kSellingWindow.
int EditTouchKey(int16_t show) {
    g_tpedit_callingwindow =
        int16_t(platform::front_window() == kTouchPadWindow ? kTouchPadWindow : kSellingWindow);
    if (!editor_open()) build_window();
    // A failed build ends here, before any key number is changed.
    if (!editor_open()) return 0;
    if (gTPClicked == 1) { // a key of a pad: the current page's (page 1 for the main page)
        if (g_keypad_page == 0) g_keypad_page = 1;
        // Page 2 with offset 20 and click 5 gives entry 225; page 0, raised to 1 above, with
        // offset 0 and click 12 gives 112.
        g_modify_touchpad = int32_t(g_keypad_page) * 100 + gTPoffset + g_keypad_clicked;
        gTK = g_modify_touchpad;
    } else {
        // Outside a pad the click number is the entry number itself, with no page or offset added.
        g_modify_touchpad = g_keypad_clicked;
    }
    g_keypad_item = g_modify_touchpad;
    // Must run before set_database_fields, which puts "Item ID" or "Category" over the first label
    // according to the key's type. An empty label leaves the control's text alone.
    for (int k = 1; k <= 8; ++k) {
        const std::string& label = field_label(k, kItemsLayer);
        if (!label.empty()) set_text(kTKIdLabel + k - 1, label);
    }
    fill_category_list();
    set_database_fields();
    // With any value but 1 the key is loaded and the window stays hidden, which the List button
    // uses while the list view is in front.
    if (show == 1) {
        platform::show_window(W);
        platform::select_window(W);
        up::UpdateUI(W);
    } else {
        platform::hide_window(W);
    }
    return 0;
}

// Stores the shown key in its entry, or an empty one for mode 2. Returns 1 only when the key was
// too long; 0 also covers the case where there was nothing to store. save_keypad is not called
// here but in dbDone.
int get_tp_contents(int16_t mode) {
    if (!editor_open() || g_modify_touchpad == 0) return 0; // no key after Paste or Place
    editor_to_buffer();
    return store_key(mode == 2) ? 0 : 1;
}

// Copies the item named in the id field into the controls. Neither the buffer nor the entry
// changes, so the Lookup button follows it with get_tp_contents to store the result. Any mode but
// 0 does nothing.
int update_kp_item(int16_t mode) {
    if (mode != 0 || !editor_open()) return 0;
    const std::string id = text_of(kTKIdField);
    // An unknown id leaves the controls as they are, so a key can carry an id that has no item.
    const int32_t row = IndexFind(1, 1, id);
    if (row < 1) return 0;
    CFIndexClear(kItemList);
    if (open_list(kItemFolder, kItemList, id) != 0) return 0;
    // The item's field numbers are not the key's: voice text comes from 45 and goes to key field
    // 17, the picture from 39 to 22, and options from 24 and 25 together to 24.
    auto item = [](int k) { return CFIndexGet(kItemList, k); };
    // Only an empty description is filled, so wording typed for this key survives a lookup. The
    // prices and the fields after them are replaced, while quantity and group are not touched.
    if (text_of(kTKDescriptionField).empty()) set_text(kTKDescriptionField, item(2));
    for (int n = 0; n < 4; ++n)
        set_text(kTKPrice1Field + n, money_or_empty(item(3 + n)));
    set_text(11043, item(7));
    set_text(11044, item(8));
    set_text(kTKDepartmentField, item(13));
    set_text(kTKVoiceField, item(45));
    set_text(kTKPictureField, item(39));
    set_text(kTKOptionsField, item(24) + " " + item(25));
    g_last_record_A[kItemsTab] = row;
    return 0;
}

// Mode 1 stores and closes, mode 2 empties the key, and other modes store and leave the editor
// open. After Paste or Place g_modify_touchpad is 0 and the storing part is skipped, so the old
// controls cannot overwrite the entry just written.
int dbDone(int16_t mode) {
    if (!editor_open()) return 0;
    if (g_modify_touchpad != 0) {
        editor_to_buffer();
        // Clears what the user sees; the entry itself is emptied by store_key, which ignores the
        // buffer when its argument is true.
        if (mode == 2) {
            for (auto [control, k] : kShownFields)
                set_text(control, "");
            platform::set_control_value(W, kTKNotAvailableBox, 0);
        }
        if (!store_key(mode == 2)) return 0; // too long: the editor stays open, nothing saved
        save_keypad();
    }
    // Closing has to follow storing, because editor_to_buffer reads the controls of the open
    // window.
    if (mode == 1) {
        CloseWindow(int16_t(W));
        g_windowopen_A[W] = kWindowClosed;
        gTK = 0;
        g_assign_keypad = 0;
        redraw_calling_window();
        up::UpdateUI(g_tpedit_callingwindow);
    } else {
        redraw_calling_window();
    }
    return 0;
}

// Cancel has no field-name change to undo: the editor shows the item field labels on its own
// labels but never changes the labels themselves.
int dbCancel() {
    // Drops only what is still in the controls. Entries already written by Next, Previous, Lookup
    // or a colour choice keep their new text, since those store the key at once.
    const bool selling = g_tpedit_callingwindow == kSellingWindow;
    if (editor_open()) CloseWindow(int16_t(W));
    g_windowopen_A[W] = kWindowClosed;
    gTK = 0;
    g_assign_keypad = 0;
    if (selling) redraw_selling_window();
    return 0;
}

// Moves one key forward, with the wrap described in step_key. The Next button queues
// kNextTouchKeyCommand instead of calling this, while Previous steps directly.
int next_touch_key() {
    if (!editor_open()) return 0;
    step_key(1);
    return 0;
}

// Acts on one control of the editor, given by its number; a number without a case changes nothing
// but the port. Several cases store the key at once, so their effect does not wait for OK.
int ButtonTouchKeySetup(int button) {
    if (!editor_open()) return 0;
    platform::set_port_window(W);
    switch (button) {
    case kTKOkButton:
        dbDone(1);
        break;
    case kTKCancelButton:
        dbCancel();
        break;
    case kTKClearButton:
        // dbDone leaves the type popup alone, so it is put back to the item type afterwards.
        dbDone(2);
        platform::set_control_value(W, kTKTypePopup, kItemType);
        break;
    case kTKLookupButton: {
        // The stored type decides, not the popup, so a type just chosen there counts only after
        // the key has been stored.
        extract_text(pad_entry(g_modify_touchpad));
        if (text_int(g_array_A[29]) == kCategoryType) {
            const int32_t page = find_category(g_array_A[1]);
            if (text_value(text_of(kTKQuantityField)) != 0 && page > 0) {
                setparamtext_noyes();
                const bool yes =
                    EZCautionAlert("Update the original " + text_of(kTKIdField) + " Category Key ?",
                                   "") == 2;
                setparamtext();
                // The header of page 3 is entry 300. What is copied is the entry as stored, so
                // text typed since the last store does not reach the header.
                if (yes) set_pad_entry(page * 100, pad_entry(g_modify_touchpad));
            }
        } else {
            update_kp_item(0);
            get_tp_contents(1);
        }
        redraw_calling_window();
        break;
    }
    case kTKListButton:
        // Closed without storing, so unsaved edits are dropped. Marking the window closed makes
        // EditTouchKey build a new one, which it loads from the entry and keeps hidden.
        CloseWindow(int16_t(W));
        g_windowopen_A[W] = kWindowClosed;
        EditTouchKey(0);
        g_assign_keypad = 1;
        gAT = kItemsTab;
        queue_command(kCommandMenu, kCommandListView);
        break;
    case kTKPictureButton: {
        // The name of the copied file comes first, then g_navfileselected; with both empty the
        // field keeps its text.
        const std::string copied = CopyFileToFolder(int16_t(kPictureFolder));
        if (!copied.empty())
            set_text(kTKPictureField, copied);
        else if (!g_navfileselected.empty())
            set_text(kTKPictureField, g_navfileselected);
        dispose_pictures(0);
        update_kp_item(0);
        get_tp_contents(1);
        redraw_selling_window();
        break;
    }
    case kTKMoveButton:
        if (g_modify_touchpad == 0) break;
        // A move takes two presses. The first notes the entry and its text but leaves the key
        // where it is, so nothing is lost if the move is never finished.
        if (g_touchkeymove == 0) {
            g_array_A.at(kMovedTouchKeySlot) = pad_entry(g_modify_touchpad);
            g_touchkeymove = g_modify_touchpad;
            set_text(kTKMoveButton, "Place");
        } else {
            // The source is emptied before the target is written. If both are the same entry, the
            // key is still there at the end; the other order would erase it.
            set_pad_entry(g_touchkeymove, "");
            set_pad_entry(g_modify_touchpad, g_array_A.at(kMovedTouchKeySlot));
            g_touchkeymove = 0;
            // The controls still show what the target held before, so the entry number is cleared
            // to stop a later store from writing that back.
            g_modify_touchpad = 0;
            set_text(kTKMoveButton, "Move");
        }
        gWR = 1;
        break;
    case kTKCopyButton:
        if (g_modify_touchpad == 0) break;
        // Takes the entry as stored, without edits still in the controls.
        g_array_A.at(kCopiedTouchKeySlot) = pad_entry(g_modify_touchpad);
        g_touchkeycopy = 1;
        platform::set_control_enabled(W, kTKPasteButton, true);
        gWR = 1;
        break;
    case kTKPasteButton:
        // The copied text stays in its slot, so it can be pasted onto further keys. The entry
        // number is cleared for the same reason as after Place.
        if (g_modify_touchpad != 0 && !g_array_A.at(kCopiedTouchKeySlot).empty()) {
            set_pad_entry(g_modify_touchpad, g_array_A.at(kCopiedTouchKeySlot));
            g_modify_touchpad = 0;
        }
        gWR = 1;
        break;
    case kTKNextButton:
        queue_command(kNextTouchKeyCommand);
        break;
    case kTKPreviousButton:
        step_key(-1);
        break;
    case kTKColorPopup:
    case kTKTextColorPopup:
        // Stored right away, because the redraw reads the key from its entry and would otherwise
        // show the old colour.
        get_tp_contents(1);
        redraw_selling_window();
        break;
    case kTKCategoryList: {
        int row = 0, column = 0;
        // The list counts rows from 0, set_category from 1.
        if (platform::list_selection(W, kTKCategoryList, row, column))
            set_category(int16_t(row + 1));
        break;
    }
    default:
        break;
    }
    return 0;
}
