// The Add to Order window 19: building, opening and its buttons (see add_item_window.h).
#include "orders/add_item_window.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/finger_fit.h"
#include "layout/layout_state.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "orders/add_item.h"
#include "orders/item_entry.h"
#include "orders/line_deletion.h"
#include "orders/line_editing.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <string>

namespace {

using platform::ControlKind;
using platform::TextJust;

// Builds window 19, puts it back to its starting state for the next item and carries out the
// clicks on its buttons. enter_itemtosell fixes the window's size from the small-entry state, has
// buildthebuttons create the controls when the window is new, then refills the fields and sets the
// focus. From then on button_additem reads the id field into g_itemid at the start of a click and
// branches on the control number. The code keeps its state in program-wide globals such as
// g_trans_type_edit, g_askquantity_once and g_smallentry, so these must be set before the window
// is opened and read before it is closed.
constexpr int W19 = kAddToOrderWindow;
constexpr int kWidth = 480;
constexpr int kHeight = 480;
// enter_itemtosell trims the window to this size before creating it, so buildthebuttons gets H =
// 250 from the port and puts the bottom buttons at 210 to 236, inside the small window.
constexpr int kSmallWidth = 460;
constexpr int kSmallHeight = 250;
// In the small entry every control but the asked one lies this much lower, out of sight, and the
// second button row at this top.
constexpr int kOutOfSight = 2000;
constexpr int kSecondRowOutOfSight = 1170;
constexpr platform::RGBColor kMessageRed{55000, 0, 0};
constexpr int kItemFolder = 7;
constexpr int kItemRecordList = 1;
// The queued search runs later and picks the typed id up from this slot of g_array_A.
constexpr int kSearchTextSlot = 616;

// Takes the sides in left, top, right, bottom order and swaps them into the top, left, bottom,
// right order of make_rect; mixing the two up still compiles, since all are ints.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

platform::ControlFont font(int size, TextJust just, bool bold = true,
                           const platform::RGBColor* color = nullptr) {
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = size;
    f.style = bold ? platform::kBold : 0;
    f.just = just;
    if (color) {
        f.has_color = true;
        f.color = *color;
    }
    return f;
}

platform::ControlFont small_system_font() {
    platform::ControlFont f;
    f.font = platform::kSystemFont;
    f.size = 11;
    f.just = TextJust::Left;
    return f;
}

void make(int control, ControlKind kind, const platform::Rect& r, const std::string& title,
          const platform::ControlFont& f) {
    platform::create_control(W19, control, kind, r, title);
    platform::set_control_font(W19, control, f);
}

std::string text_of(int control) {
    return platform::control_text(W19, control);
}

void set_text(int control, const std::string& text) {
    platform::set_control_text(W19, control, text);
}

// Keeps the real keyboard focus and g_edit_tab_field in step; setting one without the other would
// leave the program's idea of the edited field different from the one receiving keys.
void focus(int control) {
    platform::set_keyboard_focus(W19, control);
    g_edit_tab_field = int16_t(control);
}

// The asked field of the small entry, 0 when the whole window shows.
int asked_field() {
    // Translates the ask value into a control number. 6 and 22 happen to equal their control
    // numbers, but 1234 has to be mapped to field 25. An ask value alone is not enough:
    // g_smallentry must be 1 as well.
    if (g_smallentry != 1) return 0;
    switch (g_askquantity_once) {
    case kAskAmount:
        return kPriceField;
    case kAskDescription:
        return kDescriptionField;
    case kAskPromoCode:
        return kUserTextField;
    default:
        return 0;
    }
}

// Looks at the ask value without g_smallentry, because enter_itemtosell uses the answer to decide
// whether to set g_smallentry.
bool asks_single_field() {
    return g_askquantity_once == kAskAmount || g_askquantity_once == kAskDescription ||
           g_askquantity_once == kAskPromoCode;
}

void make_asked_field(int field) {
    // Creates the asked field under its usual control number but at a visible place in the small
    // window, so code that reads or fills it by number works the same in both layouts.
    const platform::ControlFont f =
        font(18, field == kPriceField ? TextJust::Right : TextJust::Left);
    switch (field) {
    case kPriceField:
        make(kPriceField, ControlKind::EditText, ltrb(150, 110, 300, 132), "", f);
        // The amount starts locked; request_information unlocks it once the item is loaded.
        platform::set_control_enabled(W19, kPriceField, false);
        break;
    case kDescriptionField:
        make(kDescriptionField, ControlKind::EditText, ltrb(30, 110, 420, 152), "", f);
        break;
    case kUserTextField:
        make(kUserTextField, ControlKind::EditText, ltrb(150, 110, 300, 134), "", f);
        break;
    default:
        break;
    }
}

// Closes the window and brings the selling window forward (Add Item after a line change, Finish).
void close_to_selling_window() {
    // The window is closed first, so that the selling window is selected last and ends up in
    // front; when it is not open, only the tab is set.
    close_additemwindow();
    gAT = kSalesOrderTab;
    if (window_state(kSellingWindow) != 0) platform::select_window(kSellingWindow);
}

void save_open_order() {
    // Marks the order as changed before the save is requested.
    g_update_order = 1;
    (void)save_order_queued(g_ordernumber); // a failed save is reported there
}

void step_quantity(double step) {
    // Works from the text in the field, so a quantity typed by hand is the base of the step: 3
    // becomes 4 with plus and 2 with minus. A refused result puts 1 in the field rather than
    // leaving the old number.
    const double q = text_value(text_of(kQuantityField)) + step;
    if (negative_quantity_refused(q)) {
        set_text(kQuantityField, format_qty(1));
        return;
    }
    set_text(kQuantityField, format_qty(q));
}

void view_item() {
    // Relies on g_itemid, which button_additem has just read from the id field. A row below 1
    // means the id is not in the index, and the items window is then left as it was.
    const int32_t row = IndexFind(1, 1, g_itemid);
    if (row < 1) {
        message("Item not found", int16_t(W19), 4);
        return;
    }
    // The row is recorded before MakeItemWindow runs, and an items window that is already open
    // also has its record loaded by id.
    g_last_record_A[kItemsTab] = row;
    if (window_state(kItemsWindow) != 0)
        (void)open_list(kItemFolder, kItemRecordList, g_itemid); // a missing file shows nothing
    MakeItemWindow();
}

void delete_a_line() {
    // Only an order with status 1 may lose lines; for another status the clerk gets the posted
    // notice and nothing is deleted.
    if (g_orderstatus != 1) {
        it_is_posted();
        return;
    }
    // While a quantity is being changed, the line meant is the one clicked in the list, not the
    // last one. The click is forgotten afterwards, so a second press does not delete whatever line
    // has moved into that number.
    if (g_trans_type_edit == kChangeQuantity) {
        if (g_repeat_listclick >= 1) delete_transaction(g_repeat_listclick);
        g_repeat_listclick = 0;
        return;
    }
    // The last line; an order without lines has none to delete.
    if (g_next_item_to_add >= 2) delete_transaction(g_next_item_to_add - 1);
}

} // namespace

int16_t tax_code_menu() {
    // The menu is shared and filled only once; asking again would otherwise append the three
    // titles a second time. Their order matters, because the position chosen, 1 to 3, is itself
    // the tax code.
    if (!platform::menu_exists(kTaxCodeMenu)) {
        platform::menu_create(kTaxCodeMenu, "");
        for (const char* title : {"Tax 1", "Tax 2", "Tax 1 + 2"})
            platform::menu_append(kTaxCodeMenu, title);
    }
    return kTaxCodeMenu;
}

int buildthebuttons(int n) {
    // Expects window 19 to be the current port and its controls not to exist yet. The layout
    // depends on the port's size, with 480 by 480 standing in when the port reports no width or
    // height.
    if (n != 0) return 0;
    platform::Rect port = platform::window_port_rect(W19);
    const int W = port.width() > 0 ? port.width() : kWidth;
    const int H = port.height() > 0 ? port.height() : kHeight;
    const int asked = asked_field();
    const bool small = asked != 0;
    // The small entry still creates most of the controls, 2000 lower: the quantity field goes from
    // top 70 to 2070. Code that reads or sets them by number therefore works unchanged, while the
    // clerk sees just the asked field, the messages and the bottom buttons.
    const int dy = small ? kOutOfSight : 0; // every other label and field
    const int row2 = small ? kSecondRowOutOfSight : H - 90;
    const TextJust L = TextJust::Left, R = TextJust::Right, C = TextJust::Center;

    platform::create_group_box(W19, kEntryGroupBox, ltrb(14, 50, W - 14, small ? H - 55 : H - 105),
                               "");
    if (small) make_asked_field(asked);

    make(kFirstMessage, ControlKind::StaticText, ltrb(40, small ? 70 : 15, 420, small ? 90 : 35),
         "Enter the Item ID to Add ", font(16, C, true, &kMessageRed));
    // In the small entry this line is the wide heading above the first message; in the whole
    // window it is a narrow text to the left of the user text field.
    if (small)
        make(kSecondMessage, ControlKind::StaticText, ltrb(50, 20, W - 50, 38), "", font(16, C));
    else
        make(kSecondMessage, ControlKind::StaticText, ltrb(50, 278, 130, 336), "", font(12, L));

    make(kQuantityLabel, ControlKind::StaticText, ltrb(50, 70 + dy, 130, 88 + dy), "Quantity",
         font(14, L));
    make(kQuantityField, ControlKind::EditText, ltrb(140, 70 + dy, 200, 88 + dy), "", font(16, R));
    make(kPlusButton, ControlKind::BevelButton, ltrb(265, 68 + dy, 325, 90 + dy), "+", font(14, C));
    make(kMinusButton, ControlKind::BevelButton, ltrb(345, 68 + dy, 405, 90 + dy), "-",
         font(14, C));
    make(kIdLabel, ControlKind::StaticText, ltrb(50, 108 + dy, 130, 126 + dy), "Item ID",
         font(14, L));
    make(kIdField, ControlKind::EditText, ltrb(140, 108 + dy, 265, 126 + dy), "", font(16, L));
    if (!small)
        make(kPriceLabel, ControlKind::StaticText, ltrb(50, 146, 130, 164), "Unit Price",
             font(14, L));
    // Skipped when make_asked_field has already created this control, since a number may be used
    // once in the window. The description and user text fields below follow the same rule.
    if (asked != kPriceField) {
        make(kPriceField, ControlKind::EditText, ltrb(140, 146 + dy, 200, 164 + dy), "",
             font(16, R));
        platform::set_control_enabled(W19, kPriceField, false);
    }
    make(kExtPriceText, ControlKind::StaticText, ltrb(255, 146 + dy, 400, 164 + dy), "",
         font(16, R));
    make(kDiscountLabel, ControlKind::StaticText, ltrb(50, 184 + dy, 130, 202 + dy), "Discount %",
         font(14, L));
    make(kDiscountField, ControlKind::EditText, ltrb(140, 184 + dy, 200, 202 + dy), "",
         font(16, R));
    make(kDiscPriceText, ControlKind::StaticText, ltrb(255, 184 + dy, 400, 202 + dy), "",
         font(16, R));
    platform::set_control_enabled(W19, kDiscPriceText, false);
    if (!small)
        make(kDescriptionLabel, ControlKind::StaticText, ltrb(50, 222, 130, 258), "Description",
             font(14, L));
    if (asked != kDescriptionField)
        make(kDescriptionField, ControlKind::EditText, ltrb(140, 222 + dy, 400, 258 + dy), "",
             font(16, L));
    if (asked != kUserTextField)
        make(kUserTextField, ControlKind::EditText, ltrb(140, 278 + dy, 400, 296 + dy), "",
             font(16, L));
    platform::create_check_box(W19, kTaxableBox, ltrb(140, 328 + dy, 250, 346 + dy), "Taxable");
    platform::set_control_font(W19, kTaxableBox, small_system_font());
    platform::set_control_value(W19, kTaxableBox, 1);
    platform::create_popup_button(W19, kTaxCodePopup, ltrb(255, 328 + dy, 400, 346 + dy),
                                  tax_code_menu());
    platform::set_control_font(W19, kTaxCodePopup, small_system_font());
    make(kExtPriceLabel, ControlKind::StaticText, ltrb(50, 316 + dy, 130, 334 + dy), "Ext. Price",
         font(12, R));
    platform::hide_control(W19, kExtPriceLabel);
    make(kDiscPriceLabel, ControlKind::StaticText, ltrb(50, 354 + dy, 130, 372 + dy), "Disc. Price",
         font(12, R));
    platform::hide_control(W19, kDiscPriceLabel);

    make(kCloseEntryButton, ControlKind::BevelButton, ltrb(70, H - 40, 165, H - 14), "Close",
         font(14, C));
    make(kFinishButton, ControlKind::BevelButton, ltrb(189, H - 40, 284, H - 14), "Finish",
         font(14, C));
    // Hidden here in both layouts; enter_itemtosell shows it again for the whole window only, so
    // the small entry has no Finish.
    platform::hide_control(W19, kFinishButton);
    make(kAddItemButton, ControlKind::BevelButton, ltrb(308, H - 40, 403, H - 14), "Add Item",
         font(14, C));
    // Stays disabled until request_information has loaded an item or button_additem has run once.
    platform::set_control_enabled(W19, kAddItemButton, false);

    const platform::ControlFont red = font(14, C, true, &kMessageRed);
    // All buttons of this row share the top row2 and start hidden. Lefts advance by 119, a 95 wide
    // button plus a gap of 24: 70, 189, 308, 427, 546.
    auto second_row = [&](int control, int left, const char* title) {
        make(control, ControlKind::BevelButton, ltrb(left, row2, left + 95, row2 + 26), title, red);
        platform::hide_control(W19, control);
    };
    second_row(kLookupButton, 70, "F2-Lookup");
    second_row(kDeleteButton, 189, "F3-Delete");
    second_row(kViewItemButton, 308, "F5-View Item");
    const bool keyboard = g_pref_A[kPrefVirtualKeyboard] == 1;
    if (keyboard) second_row(kKeyboardButton, 427, "Keyboard");
    // Takes the fourth place when there is no Keyboard button and the fifth when there is, so the
    // row has no hole.
    second_row(kReturnItemButton, keyboard ? 546 : 427, "Return Item");
    fit_for_finger(W19, W, H, false); // as drawn, then for a finger on this screen
    return 0;
}

int add_items_window() {
    // Clearing the ask value keeps enter_itemtosell from switching to the small entry for ordinary
    // adding.
    g_askquantity_once = 0;
    // An edit still in progress in another field is finished before the new window takes the
    // focus.
    if (g_editfield != 0) up::handle_edit(g_editfield);
    if (g_ordernumber >= 0 && g_splitorder == 0) enter_itemtosell();
    g_add_items = 0;
    g_last_found = 0;
    return 0;
}

int enter_itemtosell() {
    if (window_state(kOptionsWindow) != 0) CloseWindow(int16_t(kOptionsWindow));
    // Read before window 19 is selected, because afterwards the front window would be window 19
    // itself and Close could not tell where to return.
    const int front = platform::front_window();
    backdrop();
    g_build_callingwindow = front != 0 ? front : gactiveWnd;
    g_askprice = 0;
    if (asks_single_field()) g_smallentry = 1;
    platform::Rect r;
    SetWindowSize(1, W19, r, kHeight, kWidth);
    // SetWindowSize places the full-size rectangle; the small entry keeps its top left corner and
    // just shortens it.
    if (g_smallentry == 1) {
        r.bottom = int16_t(r.top + kSmallHeight);
        r.right = int16_t(r.left + kSmallWidth);
    }
    g_add_itemonthefly = 0;
    const bool pref36 = g_pref_A[kPrefAskQuantity] != 0;

    // Both the recorded state and the real window must agree; otherwise the window is created and
    // its controls built anew.
    const bool was_open = window_state(W19) != 0 && platform::window_exists(W19);
    if (!was_open) {
        close_palette(kKeyboardWindow);
        if (platform::create_window(W19, platform::WindowKind::Document, r, "Add to Order") != 0)
            return 0;
        platform::set_port_window(W19);
        buildthebuttons(0);
    }
    // Shown and in front: the keys of a scanner go to its focused field from now on.
    platform::select_window(W19);
    platform::set_port_window(W19);

    g_change_record = 0;
    g_useritemdescription.clear();
    platform::set_window_title(W19, gSM == 1 ? "Enter the Item to Purchase" : "Add to Order");
    set_text(kFirstMessage, "Enter the Item ID to Add ");
    set_text(kQuantityField, ltrim(g_itemqty));
    // A reused window still holds the last item's texts, while a newly built one has empty fields.
    // The single space counts as empty for the id, because button_additem trims it.
    if (was_open)
        for (int field : {kIdField, kUserTextField, kDescriptionField, kPriceField})
            set_text(field, " ");
    // Levels 5 to 99 are a percentage, so level 10 fills in 10 percent; other levels clear the
    // discount, and 1 to 4 choose a price column in request_information instead.
    if (g_customer_discount_level >= 5 && g_customer_discount_level <= 99) {
        g_itemdiscount = format_number("###", g_customer_discount_level);
        set_text(kDiscountField, g_itemdiscount);
    } else {
        g_itemdiscount.clear();
        set_text(kDiscountField, "");
    }
    // request_information locks the id field while it handles an item, so it has to be opened
    // again for the next one.
    platform::set_control_enabled(W19, kIdField, true);
    focus(pref36 ? kQuantityField : kIdField);
    if (g_smallentry != 1) platform::show_control(W19, kFinishButton);
    g_windowopen_A[W19] = kWindowOpen;
    up::UpdateUI(W19);
    platform::set_control_enabled(W19, kPriceField, false);
    platform::set_control_enabled(W19, kDiscountField, false);
    return 0;
}

int button_additem(int control) {
    if (window_state(W19) == 0 || !platform::window_exists(W19)) return 0;
    platform::set_port_window(W19);
    // Runs for whichever control was clicked, so the cases below can rely on a fresh, trimmed
    // g_itemid. With kRefreshOnly no case matches and these first steps are all that happens.
    g_itemid = rtrim(ltrim(text_of(kIdField)));
    platform::set_control_enabled(W19, kAddItemButton, true);
    if (!g_itemid.empty() && g_trans_type_edit == kChangeNone)
        platform::show_control(W19, kLookupButton);

    switch (control) {
    case kAddItemButton: {
        // Both answers are taken before the key is handled, since they describe the entry as the
        // clerk left it. Add Item with an empty id, or after a line change, saves and returns to
        // the selling window; with an id in adding mode this case leaves the window open for the
        // next item.
        const bool id_empty = g_itemid.empty();
        const bool changing = g_trans_type_edit != kChangeNone;
        g_tax_item_rate = number_text(platform::control_value(W19, kTaxCodePopup));
        keypress_add_item(kReturnKey);
        if (id_empty || changing) {
            save_open_order();
            close_to_selling_window();
        }
        g_change_record = 0;
        break;
    }
    case kCloseEntryButton: {
        // Copied first because closing the window resets the entry state, this global included.
        const int32_t calling = g_build_callingwindow;
        save_open_order();
        close_additemwindow();
        gAT = kSalesOrderTab;
        // The touch keys override the tab just set with their own; a caller that is neither of the
        // two windows is not brought forward.
        if (calling == kTouchPadWindow) {
            platform::select_window(kTouchPadWindow);
            gAT = 8;
        } else if (calling == kSellingWindow) {
            platform::select_window(kSellingWindow);
            print_window(int16_t(kSellingWindow));
        }
        break;
    }
    case kTaxableBox:
        platform::set_control_enabled(W19, kTaxCodePopup, true);
        platform::set_control_value(W19, kTaxCodePopup, 1);
        break;
    case kTaxCodePopup:
        g_tax_item_rate = number_text(platform::control_value(W19, kTaxCodePopup));
        break;
    case kReturnItemButton:
        // Prepares a return by entering -1, or 1 where negative quantities are refused. The focus
        // ends in the id field, ready for the returned item's id.
        if (negative_quantity_refused(-1)) {
            set_text(kQuantityField, format_qty(1));
        } else {
            set_text(kQuantityField, format_number(g_qtyformat, -1));
        }
        focus(kQuantityField);
        focus(kIdField);
        break;
    case kDeleteButton:
        delete_a_line();
        break;
    case kFinishButton:
        // The command is queued after the window has closed, so finishing the order starts from
        // the selling window.
        close_to_selling_window();
        queue_command(kCommandMenu, kCommandFinishOrder);
        break;
    case kViewItemButton:
        view_item();
        break;
    case kLookupButton:
        // Lookup works only while adding in the whole entry; during a line change or a single
        // asked value it just sounds the alert.
        if (g_askquantity_once == 0 && g_trans_type_edit == kChangeNone) {
            g_array_A[kSearchTextSlot] = g_itemid;
            queue_command(kItemListSearchCommand);
        } else {
            AlertSound();
        }
        break;
    case kPlusButton:
        step_quantity(1);
        break;
    case kMinusButton:
        step_quantity(-1);
        break;
    case kKeyboardButton:
        checkkeyboard(0);
        break;
    default:
        break;
    }
    return 0;
}
