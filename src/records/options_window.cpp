// The Options window 68 for items, contacts and the open order (see options_window.h).
#include "records/options_window.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/passwords.h"
#include "layout/window_closing.h"
#include "orders/add_item_window.h"
#include "orders/kits.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/crypto.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/auto_pricing.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/record_save.h"
#include "setup/preferences_window.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using platform::ControlKind;
using platform::Rect;

constexpr int kWindow = kOptionsWindow;

// Placement and sizes.
constexpr int kItemWidth = 362;
constexpr int kItemHeight = 575;
constexpr int kContactHeight = 245;
constexpr int kOrderWidth = 440;
constexpr int kOrderHeight = 360;
constexpr int kLowestTop = 45;
constexpr int kLeftWhenOffScreen = 22;

// The pop-ups carry no title of their own: a label beside each (numbers no control uses).
constexpr int kFirstPopupLabel = 6892;
constexpr int kComponentQtyHeads[] = {6881, 6883};
constexpr int kComponentIdHeads[] = {6882, 6884};
constexpr int kFirstOptionLabel = 6886;

// Item fields.
constexpr int kFirstPriceField = 3; // 3-6: prices 1-4
constexpr int kTaxCodeField = 8;
constexpr int kStockKindField = 15;
constexpr int kItemKindField = 29;
constexpr int kUnitField = 30;
constexpr int kFirstComponentField = 301; // 301-323 shown in 6833-6855
// Ten quantities, ten ids and three option texts. Loops run over control kOptFirstComponentQty + i
// and field 301 + i together, so the controls must stay numbered without gaps: i = 0 is the first
// quantity in 301, i = 10 the first id in 311, i = 20 the first option text in 321.
constexpr int kComponentFields = 23;

// Contact fields.
constexpr int kClassField = 12;
constexpr int kTypeField = 13;
constexpr int kDiscountLevelField = 14;
constexpr int kTaxStatusField = 15;

// Order fields (field grid table 3).
constexpr int kOrderDiscountField = 14;
constexpr int kOrderTaxField = 15;
constexpr int kOrderTypeField = 58;

constexpr int kSpecialUnchanged = 1;
constexpr int kSpecialPromo = 10; // does not fit position 3: written as 0, shown from field 29
// Items 1-16 are 0 % to 75 % in steps of 5, which leaves the 17th for "Other". Changing the steps
// in make_menus moves this number.
constexpr int kPercentTyped = 17; // the item of menu 506 that takes a typed percentage
constexpr int kPercentStep = 5;
constexpr int kLargestPercent = 99; // two characters; a markup of 100 % is a margin of 50 %
constexpr int kQuickDiscounts = 15; // 5 % ... 75 %
// Also the offset of the percentages in the order's discount pop-up: item 8 is (8 - 5) * 5 = 15 %.
constexpr int kLevelItems = 5;      // discount level pop-ups: none, 1-4
constexpr int kTaxItems = 10;       // tax status and tax level 0-9

const char* const kStockInventory = "Inventory";
const char* const kStockGiftCard = "Gift Card";
const char* const kStockOther = "Other";

// Item kinds of the "Special" pop-up 515, by item number from 2: what fields 29 and 30 become
// ("" keeps the field).
struct SpecialKind {
    const char* title;
    const char* kind; // field 29
    const char* unit; // field 30
};
// The index is the pop-up's item number, so the empty first row stands for item 0, no choice, and
// make_menus starts at 1. "Each" and "Modifier" both write "1" to field 29 and differ in the unit
// alone.
constexpr std::array<SpecialKind, 11> kSpecialKinds = {{
    {"", "", ""},
    {"Unchanged", "", ""},
    {"Each", "1", "Each"},
    {"S/N", "S/N", ""},
    {"Time", "Time", ""},
    {"Free", "Free", ""},
    {"Scale", "Scale", ""},
    {"Kit", "Kit", ""},
    {"Modifier", "1", "Modifier"},
    {"Discount", "Discount", ""},
    {"Promo", "Promo", ""},
}};

// Contact classes of pop-up 518 by item number ("" item 1 clears, nullptr a separator).
constexpr std::array<const char*, 12> kClasses = {
    nullptr,      "",      "Administrator", "Manager",   "Clerk",      "Trainee",
    "Restricted", nullptr, "Retail",        "WholeSale", "Individual", "Relative",
};
constexpr std::array<const char*, 5> kTypes = {nullptr, "", "Customer", "Vendor", "Employee"};
// Order types of pop-up 525 from item 3 (item 2 is the mode's own kind, 8 a separator).
constexpr std::array<const char*, 10> kOrderKinds = {
    nullptr,   nullptr,    nullptr,  "Service Order", "Quotation",
    "Layaway", "Delivery", "Rental", nullptr,         "Kit",
};

// None also covers a tab without options of its own: the window then opens with no controls in it.
enum class Variant { None, Item, Contact, Order };
// The variant window 68 was built as, so a request for another tab rebuilds it.
Variant g_built = Variant::None;
// The method buttons as the program last set them: a click on a button that was already on
// must be told from one that turned it on, and the platform's button has changed by then.
std::array<bool, 3> g_method_on{};

// --- small helpers -----------------------------------------------------------------------

Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Both the program's state and the platform must report the window, so the handlers do not touch
// controls of a window that has gone.
bool window_is_open() {
    return window_state(kWindow) != kWindowClosed && platform::window_exists(kWindow);
}

void enable(int control, bool on) {
    platform::set_control_enabled(kWindow, control, on);
}

int value(int control) {
    return platform::control_value(kWindow, control);
}

void set_value(int control, int v) {
    platform::set_control_value(kWindow, control, v);
}

std::string text(int control) {
    return platform::control_text(kWindow, control);
}

void set_text(int control, const std::string& t) {
    platform::set_control_text(kWindow, control, t);
}

// In defaults mode the item variant edits the preference string of default options in place of an
// item's field, and save_item leaves the record fields alone.
bool defaults_mode() {
    return g_preferenceset == 1;
}

// Writes `digits` into the option string at 1-based position p (the string is at least 25
// characters once repaired, so positions 1-21 are always inside it).
void put(std::string& s, int p, const std::string& digits) {
    // Grows the string with '0' when the digits would pass its end: two digits at position 18 of a
    // 16-character string make it 19 long, with '0' at position 17. p must be 1 or more.
    if (s.size() < size_t(p - 1) + digits.size()) s.resize(size_t(p - 1) + digits.size(), '0');
    s.replace(size_t(p - 1), digits.size(), digits);
}

void put_digit(std::string& s, int p, int v) {
    // A switch has one character, so values are held to 0-9. The "Special" pop-up's item 10 would
    // come out as 9, which is why save_item turns it into 0 first.
    put(s, p, std::string(1, char('0' + std::clamp(v, 0, 9))));
}

int digit_at(const std::string& s, int p) {
    // A position past the end, or a character that is no digit, reads 0, so a short or damaged
    // string shows those switches as off.
    if (p < 1 || size_t(p) > s.size()) return 0;
    const char c = s[size_t(p - 1)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string percent_text(int p) {
    return format_number("##", p);
}

// A typed percentage: a whole number 0-99, blanks around it allowed; empty reads 0.
bool read_percent(const std::string& typed, int& out) {
    const std::string t = ltrim(rtrim(typed));
    if (t.empty()) {
        out = 0;
        return true;
    }
    // Length and digits are tested before std::stoi, which therefore cannot throw: " 7 " gives 7,
    // while "100", "-5" and "7.5" are refused with `out` untouched.
    if (t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoi(t);
    return out <= kLargestPercent;
}

// Edit fields never put a TAB or CR into a record (a TAB would make a kit line of it).
std::string field_text(int control) {
    std::string t = text(control);
    std::erase_if(t, [](char c) { return c == '\t' || c == '\r'; });
    return t;
}

bool item_has_kit_lines() {
    // One kit line anywhere in the range is enough. The entries then hold order lines in place of
    // quantities and ids, so fill_item locks the component fields and save_item leaves them out.
    for (int k = kFirstKitEntry; k <= kLastKitEntry; ++k)
        if (is_kit_line(CFIndexGet(kItemRecordList, k))) return true;
    return false;
}

// The fields a save changes: only those whose text differs from the list's.
void change(std::vector<RecordField>& changes, int list, int field, const std::string& t) {
    // A second call for a field already collected replaces its text, so the last rule applied wins
    // and the field is sent once. The comparison is with the list, which must still hold the old
    // text at the time of the call.
    for (RecordField& c : changes)
        if (c.field == field) {
            c.text = t;
            return;
        }
    if (CFIndexGet(list, field) != t) changes.emplace_back(field, t);
}

// --- the pop-up menus --------------------------------------------------------------------

void make_menu(int16_t menu, const std::vector<const char*>& items) {
    // An existing menu is left as it is; appending again on a second build of the window would
    // double its items. A separator takes an item number too, hence the nullptr entries inside
    // kClasses and kOrderKinds.
    if (platform::menu_exists(menu)) return;
    platform::menu_create(menu, "");
    for (const char* title : items) {
        if (title == nullptr)
            platform::menu_append_separator(menu);
        else
            platform::menu_append(menu, title);
    }
}

// The order of the items is a contract: the save code uses a pop-up's value as an index into
// kSpecialKinds, kClasses, kTypes and kOrderKinds, or computes a level or percentage from it. An
// item added here needs the same place in its table.
void make_menus() {
    if (!platform::menu_exists(kPricePercentMenu)) {
        platform::menu_create(kPricePercentMenu, "");
        for (int p = 0; p <= 75; p += kPercentStep)
            platform::menu_append(kPricePercentMenu, std::to_string(p) + " %");
        platform::menu_append(kPricePercentMenu, "Other\xC9"); // "Other…"
    }
    std::vector<const char*> special;
    for (size_t i = 1; i < kSpecialKinds.size(); ++i)
        special.push_back(kSpecialKinds[i].title);
    make_menu(kSpecialKindMenu, special);
    make_menu(kTaxStatusMenu, {"0 - Tax Exempt", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    make_menu(kDiscountLevelMenu, {"None", "Level 1", "Level 2", "Level 3", "Level 4"});
    make_menu(kContactClassMenu,
              {"None", "Administrator", "Manager", "Clerk", "Trainee", "Restricted", nullptr,
               "Retail", "WholeSale", "Individual", "Relative"});
    make_menu(kContactTypeMenu, {"None", "Customer", "Vendor", "Employee"});
    make_menu(kOrderTypeMenu, {"Unchanged", "Sales Order", "Service Order", "Quotation", "Layaway",
                               "Delivery", "Rental", nullptr, "Kit"});
    make_menu(kOrderDiscountMenu,
              {"None", "Level 1", "Level 2", "Level 3", "Level 4", "5 %", "10 %", "15 %", "20 %",
               "25 %", "30 %", "35 %", "40 %", "45 %", "50 %"});
    make_menu(kOrderTaxLevelMenu, {"0 - Tax Exempt", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    make_menu(kOrderTermsMenu, {"None"});
}

// --- building ----------------------------------------------------------------------------

Variant variant_of_tab() {
    switch (gAT) {
    case kItemsTab:
        return Variant::Item;
    case kContactsTab:
        return Variant::Contact;
    case kSalesOrderTab:
        return Variant::Order;
    default:
        return Variant::None;
    }
}

// The window's bounds, placed beside the window in front when the request came.
Rect placement(Variant v) {
    int from = platform::front_window();
    // When the options window itself is in front it cannot be placed beside itself, so the active
    // window serves as the neighbour.
    if (from == kWindow || !platform::window_exists(from)) from = int(gactiveWnd);
    Rect near = platform::window_exists(from) ? platform::window_bounds(from) : Rect{};
    const int width = v == Variant::Order ? kOrderWidth : kItemWidth;
    const int height = v == Variant::Order     ? kOrderHeight
                       : v == Variant::Contact ? kContactHeight
                                               : kItemHeight;
    // With no neighbour, `near` is an empty rectangle and an item or contact window starts from
    // top 45, left 22. Otherwise its left edge touches the neighbour's right one.
    int top = std::max(int(near.top), kLowestTop);
    int left = near.right < 1 ? kLeftWhenOffScreen : int(near.right);
    // Centred on the neighbour: with one 800 wide whose left is 100, the window starts at 100 +
    // (800 - 440) / 2 = 280.
    if (v == Variant::Order) left = near.left + (near.width() - width) / 2;
    const Rect screen = platform::screen_available_bounds();
    if (!screen.empty()) {
        if (left + width > screen.right) left = screen.right - width;
        // Moved up whole, so Save and Done stay on the screen.
        if (top + height > screen.bottom) top = screen.bottom - height;
        // These two come last, so on a screen smaller than the window the top left corner stays
        // visible and the far edges run off.
        left = std::max(left, int(screen.left));
        top = std::max(top, int(screen.top));
    }
    return ltrb(left, top, left + width, top + height);
}

void popup(int control, const Rect& r, int16_t menu, int label, const char* title,
           const Rect& label_rect) {
    platform::create_control(kWindow, label, ControlKind::StaticText, label_rect, title);
    platform::create_popup_button(kWindow, control, r, menu);
}

void build_common(const Rect& bounds, const char* upper, const char* lower, int upper_bottom,
                  int lower_bottom) {
    const int w = bounds.width(), h = bounds.height();
    platform::create_control(kWindow, kOptionsSave, ControlKind::PushButton,
                             ltrb(w - 90, h - 34, w - 10, h - 10), "Save");
    platform::create_control(kWindow, kOptionsDone, ControlKind::PushButton,
                             ltrb(w - 180, h - 34, w - 100, h - 10), "Done");
    platform::set_default_button(kWindow, kOptionsSave);
    // Save starts off; fill_item, fill_contact or a click handler turns it on.
    enable(kOptionsSave, false);
    platform::create_tab_panes(kWindow, kOptionsUpperTabs, ltrb(8, 6, w - 8, upper_bottom),
                               {upper});
    // The lower frame starts 4 below the upper one. The contact and order variants pass a lower
    // bottom just 4 further down, which gives a frame of no height, and then hide it.
    platform::create_tab_panes(kWindow, kOptionsLowerTabs,
                               ltrb(8, upper_bottom + 4, w - 8, lower_bottom), {lower});
}

void in_upper(int control) {
    platform::embed_in_pane(kWindow, kOptionsUpperTabs, 1, control);
}

void in_lower(int control) {
    platform::embed_in_pane(kWindow, kOptionsLowerTabs, 1, control);
}

void build_item(const Rect& bounds) {
    build_common(bounds, "Items", "Pricing", 180, 304);
    popup(kOptSpecial, ltrb(90, 34, 220, 56), kSpecialKindMenu, kFirstPopupLabel, "Special",
          ltrb(20, 37, 88, 55));
    in_upper(kFirstPopupLabel);
    in_upper(kOptSpecial);
    struct Box {
        int control;
        const char* title;
    };
    const Box left[] = {{kOptUnavailable, "Unavailable to Sell"},
                        {kOptNoDiscounts, "No Discounts"},
                        {kOptInventory, "Inventory"},
                        {kOptGiftCard, "Gift Card Item"},
                        {kOptChoice, "Choice Item"}};
    const Box right[] = {{kOptRequestInfo, "Request Info"},
                         {kOptBundle, "Bundle Item"},
                         {kOptAutoPricing, "Auto-pricing"},
                         {kOptTaxable, "Taxable"}};
    for (int i = 0; i < 5; ++i) {
        const int y = 60 + 24 * i;
        platform::create_check_box(kWindow, left[i].control, ltrb(20, y, 180, y + 20),
                                   left[i].title);
        in_upper(left[i].control);
        if (i < 4) {
            // Taxable is cut short at 262 because the tax code pop-up starts there on the same row
            // (y = 60 + 24 * 3 = 132).
            const int right_edge = right[i].control == kOptTaxable ? 262 : 345;
            platform::create_check_box(kWindow, right[i].control, ltrb(185, y, right_edge, y + 20),
                                       right[i].title);
            in_upper(right[i].control);
        }
    }
    platform::create_popup_button(kWindow, kOptTaxCode, ltrb(262, 132, 345, 154), tax_code_menu());
    in_upper(kOptTaxCode);

    const char* methods[] = {"Markup from Cost", "Margin Percent", "Discount Price 1"};
    // Four price rows share a grid with three method buttons, so the last row has none. A
    // percentage field starts disabled and opens when its pop-up is on "Other".
    for (int i = 0; i < 4; ++i) {
        const int y = 212 + 22 * i;
        const int label = kFirstPopupLabel + 1 + i;
        const std::string title = "Price " + std::to_string(i + 1);
        popup(kOptFirstPricePopup + i, ltrb(72, y, 150, y + 20), kPricePercentMenu, label,
              title.c_str(), ltrb(20, y + 2, 70, y + 18));
        platform::create_control(kWindow, kOptFirstPercent + i, ControlKind::EditText,
                                 ltrb(155, y, 190, y + 20));
        enable(kOptFirstPercent + i, false);
        for (int c : {label, kOptFirstPricePopup + i, kOptFirstPercent + i})
            in_lower(c);
        if (i < 3) {
            // Each method is a radio group of its own, so the platform does not switch the other
            // two off; click_method works out the new state and show_methods sets it.
            platform::create_radio_group(kWindow, kOptMarkup + i, ltrb(205, y, 345, y + 20),
                                         {methods[i]});
            in_lower(kOptMarkup + i);
        }
    }
    platform::create_control(kWindow, kOptSetPrices, ControlKind::PushButton,
                             ltrb(10, 308, 110, 330), "Set Prices");
    platform::create_control(kWindow, kOptClearAll, ControlKind::PushButton,
                             ltrb(120, 308, 210, 330), "Clear all");
    platform::hide_control(kWindow, kOptClearAll);
    platform::create_control(kWindow, kOptSetToDefault, ControlKind::PushButton,
                             ltrb(222, 308, 352, 330), "Set to Default");

    platform::create_control(kWindow, kOptComponentHead, ControlKind::StaticText,
                             ltrb(10, 338, 240, 354), "Component Items");
    platform::create_control(kWindow, kOptComponents, ControlKind::PushButton,
                             ltrb(250, 334, 352, 356), "Components ");
    for (int col = 0; col < 2; ++col) {
        const int x = 10 + 175 * col;
        platform::create_control(kWindow, kComponentQtyHeads[col], ControlKind::StaticText,
                                 ltrb(x, 360, x + 50, 376), "Qty");
        platform::create_control(kWindow, kComponentIdHeads[col], ControlKind::StaticText,
                                 ltrb(x + 55, 360, x + 167, 376), "Item ID");
        for (int row = 0; row < 5; ++row) {
            const int y = 378 + 22 * row;
            // Counts down the left column and then the right: row 0 of column 1 is n = 5, the
            // sixth component, with its quantity in field 306 and its id in field 316.
            const int n = col * 5 + row;
            platform::create_control(kWindow, kOptFirstComponentQty + n, ControlKind::EditText,
                                     ltrb(x, y, x + 50, y + 20));
            platform::create_control(kWindow, kOptFirstComponentId + n, ControlKind::EditText,
                                     ltrb(x + 55, y, x + 167, y + 20));
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int x = 10 + 116 * i;
        platform::create_control(kWindow, kFirstOptionLabel + i, ControlKind::StaticText,
                                 ltrb(x, 490, x + 110, 506), "Option " + std::to_string(i + 1));
        platform::create_control(kWindow, kOptFirstOptionText + i, ControlKind::EditText,
                                 ltrb(x, 506, x + 110, 528));
    }
}

void build_contact(const Rect& bounds) {
    // Everything sits in the upper frame; the lower one holds nothing for a contact.
    build_common(bounds, "Contacts", "Discount - Tax", 200, 204);
    platform::hide_control(kWindow, kOptionsLowerTabs);
    struct Row {
        int control;
        int16_t menu;
        const char* title;
    };
    const Row rows[] = {{kOptDiscountLevel, kDiscountLevelMenu, "Discount Level"},
                        {kOptTaxStatus, kTaxStatusMenu, "Tax status"},
                        {kOptType, kContactTypeMenu, " Type"},
                        {kOptClass, kContactClassMenu, " Class"}};
    for (int i = 0; i < 4; ++i) {
        const int y = 36 + 28 * i;
        popup(rows[i].control, ltrb(130, y, 320, y + 22), rows[i].menu, kFirstPopupLabel + i,
              rows[i].title, ltrb(20, y + 3, 125, y + 19));
        in_upper(kFirstPopupLabel + i);
        in_upper(rows[i].control);
    }
    platform::create_control(kWindow, kOptPasswordLabel, ControlKind::StaticText,
                             ltrb(20, 155, 125, 171), "Password");
    platform::create_control(kWindow, kOptPassword, ControlKind::PasswordText,
                             ltrb(130, 152, 320, 174));
    in_upper(kOptPasswordLabel);
    in_upper(kOptPassword);
}

void build_order(const Rect& bounds) {
    build_common(bounds, "Orders", "Type", 316, 320);
    platform::hide_control(kWindow, kOptionsLowerTabs);
    struct Row {
        int control;
        int16_t menu;
        const char* title;
    };
    const Row rows[] = {{kOptOrderType, kOrderTypeMenu, " Order Type"},
                        {kOptOrderDiscount, kOrderDiscountMenu, "Order Discount Level"},
                        {kOptTaxLevel, kOrderTaxLevelMenu, "Tax level"},
                        {kOptTerms, kOrderTermsMenu, "Terms"}};
    for (int i = 0; i < 4; ++i) {
        const int y = 36 + 28 * i;
        popup(rows[i].control, ltrb(170, y, 400, y + 22), rows[i].menu, kFirstPopupLabel + i,
              rows[i].title, ltrb(20, y + 3, 165, y + 19));
        in_upper(kFirstPopupLabel + i);
        in_upper(rows[i].control);
    }
    platform::hide_control(kWindow, kFirstPopupLabel + 3);
    platform::hide_control(kWindow, kOptTerms);
    for (int i = 0; i < kQuickDiscounts; ++i) {
        // Five buttons to a row: i = 7 lands in the third column of the second row, at 184, 192,
        // and reads 40%.
        const int x = 20 + 82 * (i % 5), y = 150 + 42 * (i / 5);
        platform::create_control(kWindow, kOptFirstQuickDiscount + i, ControlKind::BevelButton,
                                 ltrb(x, y, x + 76, y + 36),
                                 std::to_string((i + 1) * kPercentStep) + "%");
        in_upper(kOptFirstQuickDiscount + i);
        enable(kOptFirstQuickDiscount + i, false);
    }
    platform::create_control(kWindow, kOptNoDiscount, ControlKind::BevelButton,
                             ltrb(20, 278, 178, 308), "No Discount");
    in_upper(kOptNoDiscount);
    // fill_order turns these and the quick discounts on when BuildItemOptionsWnd calls it after
    // the build.
    for (int c : {kOptOrderType, kOptOrderDiscount, kOptTaxLevel})
        enable(c, false);
}

// --- filling -----------------------------------------------------------------------------

void show_methods(bool markup, bool margin, bool discount) {
    // The record and the buttons are set together here and nowhere else; click_method depends on
    // that to know the state before a click.
    g_method_on = {markup, margin, discount};
    for (int i = 0; i < 3; ++i)
        set_value(kOptMarkup + i, g_method_on[size_t(i)] ? 1 : 0);
}

void fill_item() {
    const bool edit = gEM == 1;
    const bool defaults = defaults_mode();
    const bool kit = !defaults && item_has_kit_lines();
    for (int c : {kOptionsSave, kOptSetPrices, kOptSetToDefault, kOptComponents})
        enable(c, edit);
    for (int i = 0; i < 4; ++i)
        enable(kOptFirstPricePopup + i, edit);
    // Component fields open for an item being edited that carries no kit lines; the defaults have
    // no components to type.
    for (int i = 0; i < kComponentFields; ++i)
        enable(kOptFirstComponentQty + i, edit && !kit && !defaults);

    std::string s = defaults ? g_prefstring_A[kPrefDefaultItemOptions]
                             : CFIndexGet(kItemRecordList, kItemOptionField);
    const bool choice = digit_at(repaired_item_options(s), kOptionChoice) == 1;
    for (int col = 0; col < 2; ++col) {
        set_text(kComponentQtyHeads[col], choice ? "Price" : "Qty");
        set_text(kComponentIdHeads[col], choice ? "Choice" : "Item ID");
    }
    set_text(kOptComponentHead, choice ? "Choice Selections" : "Component Items");
    for (int i = 0; i < 4; ++i)
        enable(kOptFirstPercent + i, false);

    // Fewer than 10 characters cannot hold the ten switches, so the default options are shown
    // instead, and while editing Save wakes so that they can be stored.
    if (s.size() < 10) {
        s = g_prefstring_A[kPrefDefaultItemOptions];
        if (edit) enable(kOptionsSave, true);
    }
    // The order matters: the k-th control shows position k of the option string, so a control
    // moved here would show another switch's digit.
    const int switches[] = {kOptUnavailable, kOptNoDiscounts, kOptSpecial,     kOptInventory,
                            kOptGiftCard,    kOptChoice,      kOptRequestInfo, kOptBundle,
                            kOptAutoPricing, kOptTaxable};
    for (int k = 1; k <= 10; ++k) {
        const int c = switches[k - 1];
        int v = digit_at(s, k);
        if (c == kOptSpecial) {
            // A promo has 0 at this position, so field 29 decides. Any other 0 is lifted to 1,
            // "Unchanged", since pop-up items count from 1.
            if (v == 0 && !defaults &&
                upper_text(CFIndexGet(kItemRecordList, kItemKindField)) == "PROMO")
                v = kSpecialPromo;
            v = std::max(v, kSpecialUnchanged);
        }
        set_value(c, v);
        enable(c, edit);
    }
    enable(kOptTaxCode, edit);
    // The pop-up starts on its first item. A stored code other than 0 then selects the item of
    // that number and turns Taxable on, whatever the option digit said.
    set_value(kOptTaxCode, 1);
    if (!defaults) {
        const int code = text_int(CFIndexGet(kItemRecordList, kTaxCodeField));
        if (code != 0) {
            set_value(kOptTaxable, 1);
            set_value(kOptTaxCode, code);
        }
    }
    // One method is shown, looked for in the order markup, margin, discount. With the digits 0, 1,
    // 1 margin is on, and with none of them set margin is on as well.
    const bool markup = digit_at(s, kOptionMarkup) == 1;
    const bool margin = !markup && digit_at(s, kOptionMargin) == 1;
    const bool discount = !markup && !margin && digit_at(s, kOptionDiscountPrice1) == 1;
    show_methods(markup, margin || (!markup && !discount), discount);
    for (int i = 0; i < 3; ++i)
        enable(kOptMarkup + i, edit);
    // Field 15 can turn the box on over a 0 in the option string, but does not turn it off.
    if (!defaults && CFIndexGet(kItemRecordList, kStockKindField) == kStockInventory)
        set_value(kOptInventory, 1);
    for (int i = 0; i < 4; ++i) {
        const int p = option_percent_position(i + 1);
        // A percentage is two characters from its position. The length test comes first because
        // substr throws when the start lies past the end; a string that is too short gives an
        // empty text.
        const std::string two = size_t(p) <= s.size() ? s.substr(size_t(p - 1), 2) : "";
        set_text(kOptFirstPercent + i, edit ? percent_text(text_int(two)) : "");
    }
    for (int i = 0; i < kComponentFields; ++i)
        set_text(kOptFirstComponentQty + i,
                 defaults ? "" : CFIndexGet(kItemRecordList, kFirstComponentField + i));
}

void fill_contact() {
    const bool edit = gEM == 1;
    // Stored values count from 0 and pop-up items from 1, so tax status 0 is item 1 and status 3
    // is item 4. The discount level is shifted the same way.
    const int tax = text_int(CFIndexGet(kContactRecordList, kTaxStatusField)) + 1;
    const int level = text_int(CFIndexGet(kContactRecordList, kDiscountLevelField)) + 1;
    // A value the pop-up has no item for shows none, and Save then keeps the field.
    set_value(kOptTaxStatus, tax);
    set_value(kOptDiscountLevel, level);
    const std::string cls = upper_text(CFIndexGet(kContactRecordList, kClassField));
    int class_item = 1;
    // Case is ignored, so "RETAIL" selects item 8. The nullptr at 7 is the separator and has to be
    // skipped before upper_text is given it.
    for (size_t i = 2; i < kClasses.size(); ++i)
        if (kClasses[i] != nullptr && cls == upper_text(kClasses[i])) class_item = int(i);
    set_value(kOptClass, class_item);
    const std::string type = upper_text(CFIndexGet(kContactRecordList, kTypeField));
    // A type outside the table shows item 1. The save writes nothing for item 1, so the stored
    // text stays.
    int type_item = 1;
    for (size_t i = 2; i < kTypes.size(); ++i)
        if (type == upper_text(kTypes[i])) type_item = int(i);
    set_value(kOptType, type_item);
    // Opens empty: the stored password is a hash and is never shown; untouched it stays.
    set_text(kOptPassword, "");
    for (int c : {kOptTaxStatus, kOptDiscountLevel, kOptClass, kOptType, kOptPassword,
                  kOptPasswordLabel, kOptionsSave})
        enable(c, edit);
}

// Order field 14 as the discount pop-up shows it: none as item 1, levels 1-4 as items 2-5, a
// quick discount of 5 % ... 50 % as items 6-15. A percentage the pop-up has no item for shows
// no item (never one meaning another discount), and Save then leaves the field alone.
int order_discount_item(int v) {
    if (v == 0) return 1;
    if (v >= 1 && v <= 4) return v + 1;
    // 35 % is item 5 + 35 / 5 = 12, while 7 and 55 end at 0. Values 1-4 are taken as levels before
    // this test and not as percentages.
    if (v >= kPercentStep && v <= 50 && v % kPercentStep == 0) return 5 + v / kPercentStep;
    return 0;
}

void fill_order() {
    // The order is read from the field grid and not from a record list, and its controls are
    // turned on whatever gEM holds.
    const int tax = text_int(field_cell(kOrderTaxField, kSalesOrderTab)) + 1;
    set_value(kOptTaxLevel, tax);
    set_value(kOptOrderDiscount,
              order_discount_item(text_int(field_cell(kOrderDiscountField, kSalesOrderTab))));
    for (int c : {kOptTaxLevel, kOptOrderDiscount, kOptOrderType})
        enable(c, true);
    for (int i = 0; i < kQuickDiscounts; ++i)
        enable(kOptFirstQuickDiscount + i, true);
}

// Records where the window stood, closes it and ends defaults mode.
void close_options() {
    // The position has to be taken while the window still exists. Resetting g_preferenceset below
    // makes the next item window show the item again and not the defaults.
    win_pos(int16_t(kWindow));
    CloseWindow(int16_t(kWindow));
    g_built = Variant::None;
    g_preferenceset = 0;
}

// --- the item variant --------------------------------------------------------------------

// The method that prices follow: 3 "Discount Price 1", else 2 "Margin Percent", else 1.
int16_t method_chosen() {
    if (value(kOptDiscountPrice1) == 1) return kDiscountPrice1;
    if (value(kOptMargin) == 1) return kMarginPercent;
    return kMarkupFromCost;
}

void click_method(int control) {
    // Relies on the three method controls being numbered in a row from kOptMarkup.
    const size_t i = size_t(control - kOptMarkup);
    std::array<bool, 3> on = g_method_on;
    // A button that was off becomes the one that is on. Clicking markup or margin while on leaves
    // it on, but clicking "Discount Price 1" while on turns it off. show_methods then sets all
    // three buttons, which overrides what the platform did with the click.
    if (!on[i]) {
        on = {false, false, false};
        on[i] = true;
    } else if (control == kOptMarkup) {
        on[1] = false;
    } else if (control == kOptMargin) {
        on[0] = false;
    } else {
        on[2] = false;
    }
    show_methods(on[0], on[1], on[2]);
}

// A price pop-up chose item n: 17 lets the person type the percentage, any other item writes
// its step of 5 %.
void price_popup_chosen(int price) {
    const int n = value(kOptFirstPricePopup + price);
    const int field = kOptFirstPercent + price;
    enable(field, false);
    // Item 6 gives (6 - 1) * 5 = 25. "Other" opens the field with the text it already has, and a
    // pop-up with no item chosen leaves the text alone too.
    if (n >= kPercentTyped)
        enable(field, true);
    else if (n >= 1)
        set_text(field, percent_text((n - 1) * kPercentStep));
}

int save_item() {
    // An edit still open in the items window is ended before the record's fields are read and
    // compared below.
    if (gAE_A[size_t(kItemsWindow)] != 0) EditDone(int16_t(kItemsWindow), g_editfield);
    const bool defaults = defaults_mode();
    // Defaults can be saved with gEM at another value, since that path changes no record.
    if (!defaults && gEM != 1) return 0;

    // Every percentage is checked before anything changes.
    std::array<int, 4> percent{};
    for (int i = 0; i < 4; ++i) {
        const int field = kOptFirstPercent + i;
        if (!read_percent(text(field), percent[size_t(i)])) {
            TemporaryAlert(0, "Percentages are whole numbers from 0 to 99",
                           "Price " + std::to_string(i + 1) + " is not");
            return 0;
        }
    }

    std::vector<RecordField> changes;
    const int list = kItemRecordList;
    const bool keep_components = defaults || item_has_kit_lines();
    if (!keep_components)
        for (int i = 0; i < kComponentFields; ++i)
            change(changes, list, kFirstComponentField + i, field_text(kOptFirstComponentQty + i));

    // Work starts from the stored string after its repair, so positions that no control here
    // writes are carried over.
    std::string s = repaired_item_options(defaults ? g_prefstring_A[kPrefDefaultItemOptions]
                                                   : CFIndexGet(list, kItemOptionField));
    put_digit(s, kOptionUnavailable, value(kOptUnavailable));
    put_digit(s, kOptionNoDiscount, value(kOptNoDiscounts));

    const int special = value(kOptSpecial);
    // "Unchanged" and no choice leave fields 29 and 30 alone. "Each" writes "1" and "Each";
    // "Scale" writes field 29 and keeps the unit, because its unit text is empty.
    if (special > kSpecialUnchanged && special < int(kSpecialKinds.size()) && !defaults) {
        const SpecialKind& k = kSpecialKinds[size_t(special)];
        if (*k.kind) change(changes, list, kItemKindField, k.kind);
        if (*k.unit) change(changes, list, kUnitField, k.unit);
    }
    put_digit(s, kOptionSpecial, special == kSpecialPromo ? 0 : special);

    const std::string stock = CFIndexGet(list, kStockKindField);
    put_digit(s, kOptionInventory, value(kOptInventory));
    if (!defaults) {
        // Turning the box off rewrites field 15 when it said "Inventory"; an item of another stock
        // kind keeps its text here.
        if (value(kOptInventory) == 1)
            change(changes, list, kStockKindField, kStockInventory);
        else if (stock == kStockInventory)
            change(changes, list, kStockKindField, kStockOther);
    }
    // Gift card wins over inventory. With both boxes on, field 15 ends as "Gift Card" because the
    // later change() replaces the earlier one, the Inventory box is cleared and its digit goes
    // back to 0.
    if (value(kOptGiftCard) == 1) {
        if (!defaults) change(changes, list, kStockKindField, kStockGiftCard);
        set_value(kOptInventory, 0);
        put_digit(s, kOptionInventory, 0);
    } else if (!defaults && stock == kStockGiftCard) {
        change(changes, list, kStockKindField, kStockOther);
    }
    put_digit(s, kOptionGiftCard, value(kOptGiftCard));

    // These five follow each other in the option string from kOptionChoice on, so the order of the
    // array fixes which digit each box writes.
    const int later[] = {kOptChoice, kOptRequestInfo, kOptBundle, kOptAutoPricing, kOptTaxable};
    for (int i = 0; i < 5; ++i)
        put_digit(s, kOptionChoice + i, value(later[i]));
    // A stored tax code the pop-up has no item for shows none and is kept.
    if (!defaults && !(value(kOptTaxable) == 1 && value(kOptTaxCode) < 1))
        change(changes, list, kTaxCodeField,
               value(kOptTaxable) == 1 ? format_number("###", value(kOptTaxCode)) : "");

    for (int i = 0; i < 3; ++i)
        put_digit(s, kOptionMarkup + i, value(kOptMarkup + i));
    const int16_t method = method_chosen();

    for (int i = 0; i < 4; ++i) {
        const int n = value(kOptFirstPricePopup + i);
        if (n >= kPercentTyped)
            enable(kOptFirstPercent + i, true);
        else if (n >= 2)
            enable(kOptFirstPercent + i, false);
        const int p = percent[size_t(i)];
        const int field = kFirstPriceField + i;
        // Under "Discount Price 1" price 1 is not recomputed, though its percentage is still
        // stored below.
        if (!defaults && !(i == 0 && method == kDiscountPrice1)) {
            // The price as shown before is the base the save checks against.
            const std::string before = CFIndexGet(list, field);
            // price_discount leaves its result in the list, so the new text is read from there and
            // the old one put back in list and grid. The old text must be back before change()
            // runs, which would otherwise find no difference and drop the price from the save.
            if (price_discount(int16_t(field), method, p) == 1) {
                const std::string after = CFIndexGet(list, field);
                CFIndexSet(list, field, before);
                set_field_cell(field, kItemsTab, before);
                change(changes, list, field, after);
            }
        }
        put(s, option_percent_position(i + 1), percent_text(p));
        // Written back so that the field shows the percentage in its stored form and not as it was
        // typed.
        set_text(kOptFirstPercent + i, percent_text(p));
    }

    if (defaults) {
        // Defaults go into the preference string in memory; no record is saved for them here.
        g_prefstring_A[kPrefDefaultItemOptions] = s;
    } else {
        change(changes, list, kItemOptionField, s);
        if (!changes.empty()) {
            const int err = save_record(kItemsTab, CFIndexGet(list, 1), changes, kSaveStamp, list);
            if (err != 0) return 0; // reported there; Save stays on for another try
        }
        gWR = 1;
    }
    enable(kOptionsSave, false);
    return 0;
}

} // namespace

// --- the operations ------------------------------------------------------------------------

int BuildItemOptionsWnd() {
    const Variant v = variant_of_tab();
    if (window_is_open() && g_built != v) {
        // Built for another tab: built again for this one (defaults mode goes on).
        win_pos(int16_t(kWindow));
        // Closed directly and not through close_options, which would reset g_preferenceset.
        CloseWindow(int16_t(kWindow));
    }
    // An open window of the right variant is not rebuilt: it is brought forward and filled again
    // from the current data, so a further call also refreshes it.
    if (!window_is_open()) {
        make_menus();
        const Rect bounds = placement(v);
        const char* title = v == Variant::Item      ? "Item Options"
                            : v == Variant::Contact ? "Contact Options"
                            : v == Variant::Order   ? "Order Options"
                                                    : " Options";
        // A result other than 0 means no window was made; leaving here keeps it from being marked
        // as open.
        if (platform::create_window(kWindow, platform::WindowKind::Document, bounds, title) != 0)
            return 0;
        // Controls are placed in the window's own coordinates, so the builders get the bounds
        // moved to 0, 0.
        const Rect local = ltrb(0, 0, bounds.width(), bounds.height());
        if (v == Variant::Item) build_item(local);
        if (v == Variant::Contact) build_contact(local);
        if (v == Variant::Order) build_order(local);
        g_built = v;
        g_windowopen_A[kWindow] = kWindowOpen;
    }
    platform::select_window(kWindow);
    if (v == Variant::Item) fill_item();
    if (v == Variant::Contact) fill_contact();
    if (v == Variant::Order) fill_order();
    return 0;
}

int button_itemoptions(int n) {
    if (!window_is_open() || g_built != Variant::Item) return 0;
    // A case that breaks goes on to the end, where Save wakes while editing; a case that returns
    // leaves that step out.
    switch (n) {
    case kOptionsSave:
        return save_item();
    case kOptionsDone:
        close_options();
        return 0;
    case kOptionsUpperTabs:
    case kOptionsLowerTabs:
        break; // one tab each: nothing to switch
    case kOptMarkup:
    case kOptMargin:
    case kOptDiscountPrice1:
        click_method(n);
        break;
    // Copies the steps of the four pop-ups into the percentage fields. The prices themselves are
    // worked out by save_item.
    case kOptSetPrices:
        for (int i = 0; i < 4; ++i)
            price_popup_chosen(i);
        break;
    // The component work is queued and the window named in g_windowtoclose, so the handler returns
    // while its window still exists.
    case kOptComponents:
        queue_command(kStoreComponentsCommand);
        g_windowtoclose = int16_t(kWindow);
        return 0;
    case kOptSetToDefault:
        // Saves at once, without the Save button, and hands over the option string as the only
        // field.
        if (!defaults_mode() && gEM == 1) {
            const int err =
                save_record(kItemsTab, CFIndexGet(kItemRecordList, 1),
                            {{kItemOptionField, g_prefstring_A[kPrefDefaultItemOptions]}},
                            kSaveStamp, kItemRecordList);
            if (err == 0) gWR = 1;
        }
        break;
    default:
        // Controls without a case of their own, such as check boxes and text fields, need no work
        // beyond waking Save; save_item reads them later.
        if (n >= kOptFirstPricePopup && n < kOptFirstPricePopup + 4)
            price_popup_chosen(n - kOptFirstPricePopup);
        break;
    }
    if (gEM == 1 && window_is_open()) enable(kOptionsSave, true);
    return 0;
}

int button_contactoptions(int n) {
    if (!window_is_open() || g_built != Variant::Contact) return 0;
    if (n == kOptionsDone) {
        close_options();
        return 0;
    }
    // A change of any control does no more than wake Save; the values are read from the controls
    // when Save is clicked.
    if (n != kOptionsSave) {
        if (gEM == 1) enable(kOptionsSave, true);
        return 0;
    }
    enable(kOptionsSave, false);
    if (gEM != 1) {
        close_options();
        return 0;
    }
    const int list = kContactRecordList;
    std::vector<RecordField> changes;
    const int tax = value(kOptTaxStatus);
    // Item 4 stores 3. A pop-up showing no item gives 0, fails the test and keeps the field.
    if (tax >= 1 && tax <= kTaxItems) change(changes, list, kTaxStatusField, number_text(tax - 1));
    // The field opens empty, so without this test a save that never touched it would replace the
    // password with an entry made from empty text.
    if (platform::control_text_edited(kWindow, kOptPassword)) {
        // GetEditTextPasswordText takes a control number and no window, so the port has to be set
        // to this window first.
        platform::set_port_window(kWindow);
        std::string typed = GetEditTextPasswordText(kOptPassword);
        change(changes, list, kEmployeePasswordField, employee_password_entry(typed));
        // By now employee_password_entry has made the text that is stored, and the typed one is
        // wiped as soon as it is no longer needed.
        platform::wipe_secret(typed);
    }
    const int level = value(kOptDiscountLevel);
    // "None" is stored as empty text and not as 0; items 2-5 store 1-4, and any other value keeps
    // the field.
    if (level == 1) change(changes, list, kDiscountLevelField, "");
    if (level >= 2 && level <= kLevelItems)
        change(changes, list, kDiscountLevelField, std::to_string(level - 1));
    const int cls = value(kOptClass);
    // Index 7 is the separator; without the null test a string would be built from a null pointer.
    if (cls >= 1 && cls < int(kClasses.size()) && kClasses[size_t(cls)] != nullptr)
        change(changes, list, kClassField, kClasses[size_t(cls)]);
    const int type = value(kOptType);
    if (type >= 2 && type < int(kTypes.size()))
        change(changes, list, kTypeField, kTypes[size_t(type)]);
    // Emptied before the save, so the typed password is gone from the window even when the save
    // fails.
    set_text(kOptPassword, "");
    if (!changes.empty() &&
        save_record(kContactsTab, CFIndexGet(list, 1), changes, kSaveStamp, list) != 0)
        return 0; // reported there; the window stays for another try
    gWR = 1;
    close_options();
    return 0;
}

int button_orderoptions(int n) {
    if (!window_is_open() || g_built != Variant::Order) return 0;
    enable(kOptionsSave, true);
    if (n == kOptionsDone) {
        close_options();
        return 0;
    }
    // These buttons act without Save: the discount goes into the order, the window closes and the
    // order's save is queued. The fourth quick button gives (3 + 1) * 5 = 20, so 0.2 in
    // g_discountamount and 20 in field 14.
    if (n == kOptNoDiscount || (n >= kOptFirstQuickDiscount && n <= kOptLastQuickDiscount)) {
        const int percent =
            n == kOptNoDiscount ? 0 : (n - kOptFirstQuickDiscount + 1) * kPercentStep;
        g_discountamount = percent / 100.0;
        close_options();
        g_qty_change = 3;
        // Buttons go up to 75 % while the pop-up ends at 50 %; with 75 stored here,
        // order_discount_item shows no item the next time.
        set_field_cell(kOrderDiscountField, kSalesOrderTab, number_text(percent));
        g_update_order = 1;
        queue_command(kSaveOrderRecordCommand, 1);
        return 0;
    }
    if (n != kOptionsSave) return 0;

    enable(kOptionsSave, false);
    const int tax = value(kOptTaxLevel) - 1;
    if (tax >= 0) { // no item shown: the level stays
        set_field_cell(kOrderTaxField, kSalesOrderTab, number_text(tax));
        g_customer_tax_level = int16_t(tax);
    }
    const int v = value(kOptOrderDiscount);
    // Items 6-15 are 5 % to 50 %, after "None" and the four levels.
    const bool quick = v >= 6 && v <= 5 + 10;
    if (v >= 2 && v <= kLevelItems)
        set_field_cell(kOrderDiscountField, kSalesOrderTab, number_text(v - 1));
    // The global takes the fraction and field 14, further down, the whole percentage: item 8 gives
    // 0.15 and 15.
    if (quick) g_discountamount = (v - kLevelItems) * kPercentStep / 100.0;
    // Stands after the write of a level and before that of a quick percentage, so a level chosen
    // now becomes the customer's level while a percentage chosen now does not.
    g_customer_discount_level = int16_t(text_int(field_cell(kOrderDiscountField, kSalesOrderTab)));
    if (quick) {
        g_qty_change = 3;
        set_field_cell(kOrderDiscountField, kSalesOrderTab,
                       number_text((v - kLevelItems) * kPercentStep));
    } else {
        g_qty_change = 0;
    }
    queue_command(kSaveOrderRecordCommand, 1);

    const int type = value(kOptOrderType);
    std::string kind = field_cell(kOrderTypeField, kSalesOrderTab);
    // Item 2 depends on gSM: "Purchase Order" when it is 1, else the preferred order type, with
    // "Sales Order" when that preference is empty.
    if (type == 2) {
        kind = gSM == 1 ? "Purchase Order" : g_prefstring_A[kPrefDefaultOrderType];
        if (kind.empty()) kind = "Sales Order";
    } else if (type >= 3 && type < int(kOrderKinds.size()) &&
               kOrderKinds[size_t(type)] != nullptr) {
        kind = kOrderKinds[size_t(type)];
    }
    // "Unchanged", the separator and no choice leave `kind` as it was read, so the write then puts
    // the same text back.
    set_field_cell(kOrderTypeField, kSalesOrderTab, kind);
    g_update_order = 1;
    gWR = 1;
    close_options();
    return 0;
}
