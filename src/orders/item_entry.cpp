// Item entry by id: keypress_add_item (see item_entry.h).
//
// One key runs in four steps: the window's fields are read into the current item; the key is
// dispatched (Escape closes, Enter, Return and Tab look up or apply a promo code); a written line
// resets the window and saves the order; and an Enter, Return or Tab ends by returning where the
// caller asked. A step that must ask the clerk something (a price, a description, a valid gift
// card) ends the key there and leaves what was typed in place.
#include "orders/item_entry.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/finger_fit.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_editing.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/tab_import.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"

#include <string>

namespace {

constexpr int W19 = kAddToOrderWindow;

// Item record fields, in the field buffer after the look-up.
constexpr int kItemId = 1;
constexpr int kItemDescription = 2;
constexpr int kItemPrice1 = 3;
constexpr int kItemSalesAccount = 7;
constexpr int kItemTaxCode = 8;
constexpr int kItemCost = 10;
constexpr int kItemDepartment = 13;
constexpr int kItemClass = 15;
constexpr int kItemOrigin = 16;
constexpr int kItemKind = 29;
constexpr int kItemPurchaseMultiplier = 31;
constexpr int kOptionNoDiscounts = 2;

constexpr int kOrderTypeField = 58;
constexpr int kNextQuantityField = 98;
constexpr int kLineUserTextSlot = 615; // the user text of the line being changed
constexpr size_t kGiftCardTextLimit = 129;
constexpr int16_t kGiftCardNumberSheet = 50;
constexpr int16_t kGiftCardAmountSheet = 51;
constexpr int32_t kDefaultMaxGiftCard = 10000;
constexpr int16_t kPlacementAbove = 4;
constexpr size_t kAddedDescriptionChars = 30;
constexpr int kLastWindow = 3332;
constexpr int16_t kBrowserWindow = 61;
constexpr int16_t kListWindow = 20;

// The working values of one key: q the quantity, p the price, d the discount as a fraction.
struct Entry {
    int key = 0;
    std::string id;
    double q = 0, p = 0, d = 0;
    bool enter() const { return key == kEnterKey || key == kReturnKey; }
};

std::string text_of(int control) {
    return platform::control_text(W19, control);
}

void set_text(int control, const std::string& text) {
    platform::set_control_text(W19, control, text);
}

void focus(int control) {
    platform::set_keyboard_focus(W19, control);
    g_edit_tab_field = int16_t(control);
}

// The field that has the keyboard focus (g_edit_tab_field when the platform knows none).
int focused_field() {
    const int f = platform::keyboard_focus(W19);
    return f != 0 ? f : g_edit_tab_field;
}

std::string slot(int k) {
    return g_array_A[size_t(k)];
}

bool pref_on(int n) {
    return g_pref_A[size_t(n)] != 0;
}

std::string trim_blanks(const std::string& text) {
    return rtrim(ltrim(text));
}

bool changing_a_line() {
    return g_change_record != 0;
}

bool box_checked() {
    return platform::control_value(W19, kTaxableBox) != 0;
}

// The card number as it may be shown: masked to its last four digits.
std::string masked_card(const std::string& number) {
    return mask_card_number(number);
}

// The quantity of line `line` as stored.
double line_quantity(int32_t line) {
    const std::string record = CFIndexGet(g_invoice_array, line);
    size_t start = 0;
    for (int k = 1; k < kLineQuantity; ++k) {
        const size_t tab = record.find('\t', start);
        if (tab == std::string::npos) return 0;
        start = tab + 1;
    }
    return text_value(std::string_view(record).substr(start));
}

// A line taken below 0 needs rights: a new line, or a changed line that was not a return yet.
bool negative_line_refused(double q) {
    if (q >= 0) return false;
    if (changing_a_line() && line_quantity(g_change_record) < 0) return false;
    if (!negative_quantity_refused(q)) return false;
    if (!changing_a_line()) set_text(kQuantityField, format_qty(1));
    return true;
}

// Writes the line: a new one, or the line being changed. False when it was refused (the key
// ends there and the window keeps what was typed).
bool write_line(int32_t index) {
    if (negative_line_refused(text_value(g_itemqty))) return false;
    build_transaction(index, changing_a_line() ? 3 : 0);
    return true;
}

// In the small entry the window closes once its one field gave the line; the order is saved
// first, as after every line.
void close_small_entry() {
    if (g_smallentry != 1) return;
    if (g_transaction_processed == 1) {
        g_update_order = 1;
        (void)save_order_queued(g_ordernumber); // a failed save is reported there
    }
    close_additemwindow();
}

// The gift-card swipe check of a gift-card sale. False when the key ends here.
bool gift_card_accepted(const Entry& e) {
    std::string number = parsegiftcard(g_useritemdescription, kUserTextField, W19);
    set_text(kUserTextField, number);
    if (number.size() >= kGiftCardTextLimit) {
        wipe_card_text(number);
        wipe_card_text(g_useritemdescription);
        set_text(kUserTextField, "");
        g_alert_param_A = {"", "Try another", "", ""};
        EZStopAlert("Invalid Gift Card Format",
                    "Please check the Gift Card type you are swiping.  It appears to be another "
                    "type of card and is not handled by Lorvik");
        setparamtext();
        return false;
    }
    g_useritemdescription = number;
    if (number.empty() || int32_t(number.size()) < g_pref_A[kPrefGiftCardMinDigits]) {
        show_my_sheet(0, kGiftCardNumberSheet);
        return false;
    }
    g_itemdescription = masked_card(number) + " : " + g_itemdescription;
    if (focused_field() != kUserTextField) {
        if (g_pref_A[kPrefGiftCardMaxAmount] == 0)
            g_pref_A[kPrefGiftCardMaxAmount] = kDefaultMaxGiftCard;
        const double low = g_pref_A[kPrefGiftCardMinAmount];
        const double high = g_pref_A[kPrefGiftCardMaxAmount];
        if (money_is_zero(e.p) || money_compare(e.p, low) < 0 || money_compare(e.p, high) > 0) {
            show_my_sheet(0, kGiftCardAmountSheet);
            return false;
        }
    }
    return true;
}

// The promo code of line-change mode 11. False when the key ends here.
bool promo_code_applied() {
    const int32_t row = IndexFind(1, 1, g_useritemdescription);
    if (row < 1) {
        message("Promo code not found", int16_t(W19), kPlacementAbove);
        return false;
    }
    g_itemdiscount = "Promo";
    g_useritemdescription = slot(kLineUserTextSlot);
    build_transaction(row, 3);
    add_quickitem(row);
    g_windowtoclose = int16_t(W19);
    return true;
}

// The customer's price of the item in the field buffer (prices 1-4 are fields 3-6; a price
// counts when it is not 0); levels outside 1-4 take price 1 and their level as the discount.
double level_price(double& d) {
    auto price = [](int n) { return text_value(slot(kItemPrice1 + n - 1)); };
    auto first_set = [&](std::initializer_list<int> order) {
        for (int n : order)
            if (!money_is_zero(price(n))) return price(n);
        return 0.0;
    };
    switch (g_customer_discount_level) {
    case 1:
        return first_set({1, 2});
    case 2:
        return first_set({2, 1});
    case 3:
        return first_set({3, 2, 1});
    case 4:
        return first_set({4, 3, 2, 1});
    default:
        d = g_customer_discount_level / 100.0;
        return price(1);
    }
}

void show_tax_code(const std::string& code) {
    const int t = int(text_value(code));
    platform::set_control_value(W19, kTaxableBox, t != 0 ? 1 : 0);
    platform::set_control_enabled(W19, kTaxCodePopup, t != 0);
    platform::set_control_value(W19, kTaxCodePopup, t);
}

// No price yet: the price field asks for one, or a FREE item (or a line being changed) is
// written at 0. False when the key ends here.
bool zero_price(const Entry& e, const std::string& kind) {
    g_tax_item = int16_t(box_checked());
    if (g_tax_item == 0) g_tax_item_rate = "0";
    if (focused_field() != kPriceField && kind != "FREE" && g_trans_type_edit == kChangeNone) {
        SaySomething(g_price);
        platform::set_control_enabled(W19, kPriceField, true);
        if (g_smallentry == 1 && g_gift_card_sale != 1) {
            platform::hide_control(W19, kDescriptionField);
            platform::set_control_bounds(
                W19, kPriceField, finger_rect(W19, platform::make_rect(110, 150, 130, 300), true));
            platform::ControlFont f;
            f.font = platform::kArialFont;
            f.size = finger_text_size(W19, 18);
            f.style = platform::kBold;
            f.just = platform::TextJust::Right;
            platform::set_control_font(W19, kPriceField, f);
            set_text(kFirstMessage, "Enter the Selling Price");
        }
        if (g_gift_card_sale == 1) set_text(kFirstMessage, "Enter the amount for the Gift Card");
        focus(kPriceField);
        g_askprice = 1;
        return false;
    }
    g_askprice = 1;
    return !e.enter() || write_line(1);
}

// The item in the field buffer was found. False when the key ends here.
bool item_found(const Entry& e) {
    const std::string kind = upper_text(trim_blanks(slot(kItemKind)));
    double p = e.p;
    double d = e.d;
    std::string price_text;
    g_found_item = 0;
    if (!changing_a_line() && g_askquantity_once == 0) {
        g_transaction_processed = 0;
        g_add_itemonthefly = 0;
        g_found_item = 1;
        g_last_found = 1;
        g_useritemdescription.clear();
        g_itemid = slot(kItemId);
        g_itemdescription = slot(kItemDescription);
        g_department = slot(kItemDepartment);
        g_salesaccount = slot(kItemSalesAccount);
        set_text(kFirstMessage, "Found : " + g_itemid);
        set_text(kDescriptionField, g_itemdescription);
        set_text(kIdField, g_itemid);
        if (upper_text(trim_blanks(slot(kItemClass))) == "GIFT CARD") {
            queue_command(kCommandGiftCardPrompt);
            return false;
        }
        if (kind == "KIT" &&
            upper_text(field_cell(kOrderTypeField, kOrderTable)).rfind("KIT", 0) != 0) {
            g_temp_talk = 1;
            SaySomething("Kit Item");
            queue_command(kExpandKitCommand);
            return false;
        }
        p = level_price(d);
        g_tax_item_rate = slot(kItemTaxCode);
        show_tax_code(g_tax_item_rate);
        if (gSM == 1) {
            double multiplier = text_value(slot(kItemPurchaseMultiplier));
            if (multiplier == 0) multiplier = 1;
            p = multiplier * text_value(slot(kItemCost));
        }
        price_text = format_number(g_dollar, p);
        if (g_askprice == 1) g_itemunitprice = price_text;
        g_original_price = slot(kItemOrigin);
    } else {
        price_text = format_number(g_dollar, p);
    }
    g_itemunitprice = ltrim(price_text);

    // Price confirmation: the first Enter opens the price, the next one takes it.
    if (pref_on(kPrefConfirmPrice) && kind != "FREE" && g_trans_type_edit == kChangeNone &&
        focused_field() < kPriceField && g_askprice == 0) {
        platform::set_control_enabled(W19, kPriceField, true);
        platform::set_control_enabled(W19, kDiscountField, gEM == 1);
        set_text(kPriceField, money_is_zero(p) ? "" : price_text);
        if (money_is_zero(p)) {
            set_text(kFirstMessage, "Price Required");
            SaySomething("Enter a Price");
        }
        focus(kPriceField);
        g_askprice = 1;
        g_itemdiscount = g_price;
        return false;
    }
    if (money_is_zero(p) && g_askprice == 0) return zero_price(e, kind);

    if (g_askprice == 1) {
        p = text_value(text_of(kPriceField));
        platform::set_control_enabled(W19, kPriceField, false);
    }
    if (g_itemoptions_A[kOptionNoDiscounts] != 0) {
        g_itemdiscount = "sale";
    } else if (d != 0 && e.key != kTabKey) {
        p = RoundDecimalPlaces(p - p * d, g_round_decimals);
        g_itemdiscount = format_number("###", d * 100);
    }
    g_itemunitprice = format_number(g_dollar, p);
    set_text(kPriceField, g_itemunitprice);
    g_itemextprice = format_number(g_dollar, round_money(e.q * p));
    g_itemdescription = text_of(kDescriptionField);
    g_tax_item = int16_t(box_checked());
    if (g_tax_item == 0) g_tax_item_rate = "0";
    if (trim_blanks(g_itemdescription).empty()) {
        SaySomething("Enter a Description");
        set_text(kFirstMessage, "Enter a Description");
        platform::set_control_enabled(W19, kDescriptionField, true);
        focus(kDescriptionField);
        return false;
    }
    if (g_gift_card_sale == 1)
        g_itemdescription = masked_card(g_useritemdescription) + " : " + g_itemdescription;
    if (e.enter()) {
        if (!write_line(1)) return false;
        close_small_entry();
    }
    return true;
}

// No item of that id (or no id). Nothing new is written; a line being changed keeps its id and
// takes the typed values.
bool item_not_found(const Entry& e, bool looked_up) {
    if (!e.id.empty()) {
        platform::select_window(W19);
        if (e.id.back() == '?') {
            g_itemid = e.id.substr(0, e.id.size() - 1);
            set_text(kFirstMessage, " Searching for : " + g_itemid);
        } else if (!changing_a_line() && e.id != "\t") {
            SaySomething("Item not Found");
            focus(kIdField);
            set_text(kFirstMessage, e.id + " cannot be found");
        }
    }
    platform::set_port_window(W19);
    g_last_found = 0;
    g_found_item = 0;
    double p = e.p;
    g_itemunitprice = format_number(g_dollar, p);
    if (e.d != 0) {
        p = RoundDecimalPlaces(p - p * e.d, g_round_decimals);
        g_itemdiscount = format_number("###", e.d * 100);
        g_itemunitprice = format_number(g_dollar, p);
    }
    g_itemextprice = format_number(g_dollar, round_money(p * e.q));
    g_tax_item = int16_t(box_checked());
    if (g_tax_item == 0) {
        g_tax_item_rate = "0";
    } else if (looked_up && !slot(kItemTaxCode).empty()) {
        g_tax_item_rate = slot(kItemTaxCode);
    } // else the Taxable box's own code stays (a looked-up id that is no item has no code)
    if (changing_a_line() && e.enter()) {
        if (!write_line(0)) return false;
        gWR = 1;
    }
    return true;
}

// Enter, Return or Tab outside the promo-code mode. False when the key ends here.
bool look_up(Entry& e) {
    if (!e.id.empty() && e.id.back() == '\r') e.id = trim_blanks(e.id.substr(0, e.id.size() - 1));
    g_itemid = e.id;
    if (e.id.empty()) return item_not_found(e, false);
    g_array_A[kItemId] = e.id;
    if (extract_from_file(0, 4) == 0) {
        fill_db_array(1); // the item's own options too, never those of the item before
        return item_found(e);
    }
    return item_not_found(e, true);
}

// After a written line the window is ready for the next item and the order is on disk.
void after_a_line() {
    set_field_cell(kNextQuantityField, kOrderTable, format_number(g_qtyformat, 1));
    platform::set_port_window(W19);
    for (int b : {kLookupButton, kViewItemButton, kDeleteButton})
        platform::show_control(W19, b);
    platform::set_control_enabled(W19, kAddItemButton, false);
    platform::set_control_enabled(W19, kIdField, true);
    for (int f : {kDescriptionField, kPriceField, kExtPriceText, kDiscPriceText, kUserTextField})
        set_text(f, "");
    set_text(kIdField, g_blank);
    set_text(kQuantityField, format_number(g_qtyformat, 1));
    set_text(kSecondMessage, "Other");
    if (g_customer_discount_level >= 5) {
        g_itemdiscount = format_number("###", g_customer_discount_level);
        set_text(kDiscountField, g_itemdiscount);
    } else {
        set_text(kDiscountField, "");
    }
    set_text(kFirstMessage, "Added : " + g_itemid + " : " +
                                g_itemdescription.substr(0, kAddedDescriptionChars) + "  @" +
                                g_itemextprice);
    gWR = 1;
    g_itemid.clear();
    focus(pref_on(kPrefAskQuantity) ? kQuantityField : kIdField);
    (void)save_order_queued(g_ordernumber); // a failed save is reported there
}

// Where an Enter, Return or Tab goes on to.
void return_where_asked(const Entry& e, bool wrote) {
    if (e.enter() && g_trans_type_edit != kChangeNone) close_additemwindow();
    if (g_return_to_main == kReturnToSelling) {
        queue_command(kShowOrderCommand);
        gAT = kSalesOrderTab;
        close_additemwindow();
        return;
    }
    const int back = g_return_to_main;
    if (back >= 1 && back <= kLastWindow && window_state(back) == kWindowOpen) {
        gAT = kSalesOrderTab;
        if (back == kBrowserWindow) {
            gAT = kItemsTab;
        } else if (back == kListWindow) {
            order_add_items();
        } else if (back == kSellingWindow && wrote) {
            close_additemwindow();
        }
    }
    g_trans_type_edit = kChangeNone;
    g_return_to_main = 0;
}

void finish_adding() {
    focus(kUserTextField);
    g_askquantity_once = 0;
    g_update_order = 1;
    g_store_window1_tab = kSalesOrderTab;
    (void)save_order_queued(g_ordernumber); // a failed save is reported there
    g_addingitems = 0;
    gAT = kSalesOrderTab;
    if (window_state(kSellingWindow) != 0) platform::select_window(kSellingWindow);
    g_change_record = 0;
    g_trans_type_edit = kChangeNone;
}

} // namespace

int keypress_add_item(int key) {
    if (window_state(W19) == 0 || !platform::window_exists(W19)) return 0;
    g_transaction_processed = 0;
    gAT = kSalesOrderTab;
    platform::set_port_window(W19);
    platform::set_control_enabled(W19, kAddItemButton, true);

    Entry e;
    e.key = key;
    e.q = text_value(text_of(kQuantityField));
    g_itemqty = format_qty(e.q);
    g_itemdescription = text_of(kDescriptionField);
    e.id = trim_blanks(text_of(kIdField));
    g_itemid = e.id;
    e.p = text_value(text_of(kPriceField));
    g_itemunitprice = text_of(kPriceField);
    e.d = text_value(text_of(kDiscountField));
    g_useritemdescription = stripmaggiftcard(text_of(kUserTextField), kUserTextField, W19);
    g_tax_item_rate = number_text(platform::control_value(W19, kTaxCodePopup));

    if (g_gift_card_sale == 1 && e.enter() && !gift_card_accepted(e)) return 0;
    if (pref_on(kPrefAskQuantity) && e.enter() && focused_field() == kQuantityField &&
        e.id.empty()) {
        focus(kIdField);
        return 0;
    }
    e.d /= 100;
    if (e.id.empty()) {
        if (e.enter() && g_askprice == 0) {
            g_edit_tab_field = int16_t(kIdField);
            close_additemwindow();
            return 0;
        }
        platform::show_control(W19, kLookupButton);
        platform::show_control(W19, kViewItemButton);
        platform::set_control_enabled(W19, kAddItemButton, false);
    } else {
        if (g_trans_type_edit == kChangeNone) platform::show_control(W19, kLookupButton);
        platform::show_control(W19, kViewItemButton);
        platform::set_control_enabled(W19, kAddItemButton, true);
    }

    switch (key) {
    case kFinishAddingKey:
        finish_adding();
        return 0;
    case kEscapeKey:
        close_additemwindow();
        return 0;
    case kEnterKey:
    case kTabKey:
    case kReturnKey:
        break;
    default:
        return 0;
    }
    const bool go_on = g_trans_type_edit == kChangePromo ? promo_code_applied() : look_up(e);
    if (!go_on) return 0;
    const bool wrote = g_transaction_processed == 1;
    if (wrote && window_state(W19) != 0) after_a_line();
    return_where_asked(e, wrote);
    return 0;
}
