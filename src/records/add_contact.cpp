// Add contact and start order (see add_contact.h).
#include "records/add_contact.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/record_numbers.h"

#include <algorithm>
#include <vector>

namespace {

// Runs a small dialog that collects one new contact and passes it on to an order. Opening it
// proposes an unused ID, clears the text fields and sets g_edit_tab_field, the counter by which
// Return later walks the edit controls. The OK button and Return on the last field both end in
// save_contact, which checks the input, stores the record and only then touches the order. A
// refused or failed save returns 1 with the window still up; closing is just a request left in
// g_windowtoclose.
constexpr int kWindow = kAddContactWindow;
constexpr int kWidth = 387;
constexpr int kHeight = 405;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kGroup = 3;
constexpr int kIdControl = 4;
constexpr int kEmailControl = 12;
constexpr int kSaveAfterField = 13; // Return past the e-mail field saves
constexpr int kTaxable = 21;
constexpr int kEscapeKey = 27;
constexpr int kTabKey = 9;
constexpr int kReturnKey = 13;
constexpr int16_t kMessageBeside = 4;
constexpr int16_t kNewCustomerOrderCommand = 245;
constexpr int kContactList = kContactsTab; // string list 2
constexpr int kOrderHeaderFields = 20;     // contact fields 1-20 go on the order
constexpr int kDiscountField = 14;
constexpr int kTaxField = 15;

// The edit fields of window 32 and the contact field each one fills.
struct FieldControl {
    int control;
    int field;
    int right;
    const char* label;
    int label_control;
    int label_left;
};
// The edit controls must stay consecutive from 4 to 12, because the Return walk and the clearing
// loop count through them, and Name must stay on control 5, which save_contact reads by number.
// The label controls run from 13 to 20 and then jump to 22, since 21 is the Taxable check box.
constexpr FieldControl kFields[] = {
    {4, 1, 319, "Account ID", 13, 24}, {5, 2, 319, "Name", 14, 29},
    {6, 4, 319, "Address", 15, 29},    {7, 5, 319, "Address2", 16, 29},
    {8, 6, 319, "City", 17, 29},       {9, 7, 242, "State", 18, 29},
    {10, 8, 242, "Zip", 19, 26},       {11, 10, 300, "Phone", 20, 26},
    {12, 11, 319, "eMail", 22, 26},
};

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

void make_window() {
    platform::Rect r;
    SetWindowSize(4, kWindow, r, kHeight, kWidth);
    if (platform::create_window(kWindow, platform::WindowKind::Dialog, r,
                                "Add New Contact and Start Order") != 0)
        return;
    using platform::ControlKind;
    platform::create_group_box(kWindow, kGroup, ltrb(20, 10, 366, 336), "New Contact Info");
    for (size_t i = 0; i < std::size(kFields); ++i) {
        const FieldControl& f = kFields[i];
        // Rows are 30 apart: the ninth (i = 8) starts at 44 + 240 = 284 and its edit ends at 304,
        // just above the check box at 311. A further row would run into it.
        const int top = 44 + int(i) * 30;
        platform::create_control(kWindow, f.control, ControlKind::EditText,
                                 ltrb(87, top - 2, f.right, top + 20)); // room for the bold face
        platform::ControlFont font;
        font.font = platform::kArialFont;
        font.size = 14;
        font.style = platform::kBold;
        font.just = platform::TextJust::Left;
        platform::set_control_font(kWindow, f.control, font);
        platform::create_control(kWindow, f.label_control, ControlKind::StaticText,
                                 ltrb(f.label_left, top, 80, top + 25), f.label);
        platform::ControlFont small;
        small.font = platform::kSystemFont;
        small.size = 10;
        small.just = platform::TextJust::Left;
        platform::set_control_font(kWindow, f.label_control, small);
    }
    platform::create_check_box(kWindow, kTaxable, ltrb(84, 311, 154, 326), "Taxable");
    platform::set_control_value(kWindow, kTaxable, 1);
    platform::create_control(kWindow, kCancel, ControlKind::PushButton, ltrb(214, 356, 284, 376),
                             "Cancel");
    platform::create_control(kWindow, kOk, ControlKind::PushButton, ltrb(296, 356, 366, 376), "OK");
    platform::set_default_button(kWindow, kOk);
}

std::string field_text(int control) {
    return platform::control_text(kWindow, control);
}

// A sheet over window 32 with OK and Cancel; the window stays as it is.
void refuse(const std::string& title, const std::string& text) {
    // Both globals are reset before the sheet goes up, so that neither an earlier answer nor an
    // earlier sheet function is left standing for this one.
    g_sheet_alert = 0;
    g_sheet_function = 0;
    DoSheetAlert(int16_t(kWindow), title, text, 2, true, false);
}

// Writes the stripped ID back into the control as well as returning it, so the clerk sees exactly
// the text that is checked and saved.
std::string clean_id() {
    const std::string id = strip_card(field_text(kIdControl));
    platform::set_control_text(kWindow, kIdControl, id);
    return id;
}

void close_window32() {
    g_windowtoclose = int16_t(kWindow);
}

// Gathers the input, checks it, saves, then updates the order. The result is 1 whenever the
// contact was not stored and 0 once it was. The three checks return before any shared record state
// changes, so a refusal there leaves string list 2 as it was.
int save_contact() {
    const std::string id = clean_id();
    std::vector<RecordField> fields;
    for (const FieldControl& f : kFields)
        fields.push_back({f.field, f.field == 1 ? id : field_text(f.control)});
    // A preference of 3 is stored as "3", but 0 is stored as "1", so the new record's discount
    // field is never written as zero.
    const int discount = g_pref_A[kPrefContactDiscount];
    fields.push_back({kDiscountField, discount != 0 ? std::to_string(discount) : "1"});
    // Taxable: the shop's normal level (level 1 when the preference names none).
    const int16_t level = std::max<int16_t>(default_tax_level(), 1);
    fields.push_back(
        {kTaxField, platform::control_value(kWindow, kTaxable) == 1 ? std::to_string(level) : "0"});

    if (id.empty()) {
        refuse(" An Account ID must be entered ", " Please enter all required info ");
        return 1;
    }
    // 5 is the control number of the Name edit; the contact field it fills is 2.
    if (field_text(5).empty()) {
        refuse(" A name must be entered ", " Please enter all required info ");
        return 1;
    }
    // An ID of exactly kMaxIdChars characters still passes.
    if (id.size() > kMaxIdChars) {
        refuse("The ID for this record is too long",
               "Please shorten it to less than 30 characters");
        return 1;
    }
    // The new record replaces what list 2 showed: an open edit of window 2 or 3 is stored first,
    // then the record is written whole, as a new file only.
    end_record_edits();
    g_record_unreadable[kContactList] = 0;
    CFIndexClear(kContactList);
    // kSaveNewFile makes the save itself refuse an ID in use. This is the deciding test: the ID
    // may have been retyped, or taken, since the window proposed it.
    const int err = save_record(kContactsTab, id, fields, kSaveStamp | kSaveNewFile);
    if (err == kRecordIdUsed) {
        refuse(" This Account ID already exists ", "Please enter a different ID ");
        return 1;
    }
    if (err != 0) {
        // Reported by the save; the clerk keeps what was typed.
        message("The contact was not saved", int16_t(kWindow), kMessageBeside);
        return 1;
    }
    // When the index has no row for the ID, the last-record globals keep their old values. The
    // second one is 16 bits wide, so row 40000 is held there as 32767 while g_last_record_A takes
    // the full number.
    const int32_t row = record_index_find(kContactsTab, 1, id);
    if (row >= 1) {
        g_last_record_A[kContactsTab] = row;
        g_lastselected_index = int16_t(std::min<int32_t>(row, INT16_MAX));
    }
    g_update_order = 1;
    // The values come from list 2 and not from the controls, so this must follow the save. All
    // twenty order cells are overwritten, including those for fields this window does not offer,
    // such as 3 and 9.
    for (int k = 1; k <= kOrderHeaderFields; ++k)
        set_field_cell(k, kSalesOrderTab, CFIndexGet(kContactList, k));
    // With the flag set, the ID is left in g_array_A[1] for the queued command, which therefore
    // must not be overwritten before the command runs. Otherwise the contact goes onto the order
    // already open, whose discount and tax levels are set here before the selling window is
    // redrawn.
    if (g_start_new_order_new_customer == 1) {
        g_array_A[1] = id;
        queue_command(kNewCustomerOrderCommand);
    } else {
        g_customer_discount_level = int16_t(discount);
        g_customer_tax_level = int16_t(text_int(CFIndexGet(kContactList, kTaxField)));
        gLAT = kSalesOrderTab;
        print_window(kSellingWindow);
    }
    close_window32();
    return 0;
}

} // namespace

// The number has priority over the prefix: with a limit of 30, a 27-character prefix and 6 digits
// make 33, so the prefix is cut to 24. Cutting the digits instead would give successive numbers
// the same ID.
std::string new_contact_id(int64_t counter_number) {
    const int64_t n = counter_number + int64_t(text_int(g_prefstring_A[kPrefContactSuffix]));
    const std::string digits = record_id_text("", n);
    std::string prefix = g_prefstring_A[kPrefContactPrefix];
    if (prefix.size() + digits.size() > kMaxIdChars)
        prefix.resize(digits.size() >= kMaxIdChars ? 0 : kMaxIdChars - digits.size());
    return (prefix + digits).substr(0, kMaxIdChars);
}

// Returns 0 on every path, so a caller can't tell from the result whether the window opened.
int BuildAddCustomerWnd() {
    if (g_pref_A[kPrefClerkSwipeStartsSale] == 1 && g_swiped == 0) {
        message("Swipe clerk card to start", int16_t(platform::front_window()), kMessageBeside);
        return 0;
    }
    backdrop();
    if (!platform::window_exists(kWindow)) make_window();
    // Tested again because make_window reports nothing; if creation failed, no record number is
    // drawn.
    if (!platform::window_exists(kWindow)) return 0;

    // new_record_number takes no table argument, so the active tab is switched to contacts for the
    // call. It is put back before the check on n, so the early return can't leave the wrong tab
    // active.
    const int16_t tab = gAT;
    gAT = kContactsTab;
    const int32_t n = new_record_number();
    gAT = tab;
    if (n < 1) return 0;
    // The first ID of the counter's number on whose record no file or row exists yet.
    int64_t number = n;
    std::string id = new_contact_id(number);
    // If 500 and 501 are taken, 502 is proposed. After 1000 steps the last candidate is offered
    // untested, and the new-file save still refuses it if it is in use.
    for (int tries = 0; tries < 1000 && resolve_record_id(kContactsTab, id) >= 1; ++tries)
        id = new_contact_id(++number);

    platform::show_window(kWindow);
    platform::select_window(kWindow);
    platform::set_control_text(kWindow, kIdControl, id);
    // The window may still exist from an earlier use, so controls 5 to 12 are emptied each time.
    for (int c = kIdControl + 1; c <= kEmailControl; ++c)
        platform::set_control_text(kWindow, c, "");
    g_windowopen_A[kWindow] = kWindowOpen;
    platform::set_keyboard_focus(kWindow, kIdControl);
    g_edit_tab_field = kIdControl;
    checkkeyboard(0);
    return 0;
}

// Cancel also drops the pending new-order flag; left set, it would send a later save down the
// new-order path.
int button_addcustomer(int button) {
    if (!platform::window_exists(kWindow)) return 0;
    if (button == kOk) return save_contact();
    if (button == kCancel) {
        close_window32();
        g_start_new_order_new_customer = 0;
        print_window(kSellingWindow);
        g_edit_tab_field = 0;
    }
    return 0;
}

int keypress_add_customer(int key) {
    if (!platform::window_exists(kWindow)) return 0;
    platform::select_window(kWindow);
    // A card swiped into the ID field is stripped as soon as the field is left by Tab or Return,
    // not only at the save.
    if (key == kTabKey || key == kReturnKey) clean_id();
    if (key == kEscapeKey) {
        close_window32();
        g_start_new_order_new_customer = 0;
        return 0;
    }
    if (key != kReturnKey) return 0;
    // From the ID (4), Return moves to 5, and so on up to 12; the next Return makes 13 and saves.
    // The counter is shared and Cancel sets it to 0, so values up to 4 are lifted to 5.
    ++g_edit_tab_field;
    if (g_edit_tab_field < kSaveAfterField) {
        if (g_edit_tab_field <= kIdControl) g_edit_tab_field = kIdControl + 1;
        platform::set_keyboard_focus(kWindow, g_edit_tab_field);
        return 0;
    }
    g_edit_tab_field = kEmailControl; // a refused save leaves Return on the last field
    return save_contact();
}
