// Amount requests and tips (see amount_requests.h).
#include "orders/amount_requests.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/tender_entry.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"

#include <string>

namespace {

// Loads a chosen item into the Add to Order window so the clerk can supply a missing value, and
// totals the order again after a tip. request_information copies the item record into the shared
// field buffer g_array_A, derives the line's globals from it, fills window 19 and puts the focus
// on the asked field. It needs window 19 to be open and g_askquantity_once to be set beforehand.
// update_tips works on the stored order fields instead and ends by running the payment step.
constexpr int W19 = kAddToOrderWindow;
constexpr int kItemList = 4;
constexpr int kItemFields = 60;

// Item record fields.
constexpr int kItemId = 1;
constexpr int kItemDescription = 2;
// The first of four prices in a row, fields 3 to 6; price() counts on them being adjacent.
constexpr int kItemPrice1 = 3;
constexpr int kItemSalesAccount = 7;
constexpr int kItemTaxCode = 8;
constexpr int kItemCost = 10;
constexpr int kItemDepartment = 13;
constexpr int kItemOrigin = 16;

// Order fields of the totals.
constexpr int kFieldTax1 = 60;
constexpr int kFieldTax2 = 61;
constexpr int kFieldBalance = 65;
constexpr int kFieldCharge1 = 66;
constexpr int kFieldCharge2 = 67;
constexpr int kFieldCharge3 = 68;
constexpr int kFieldSubtotal = 69;
constexpr int kFieldTax = 70;
constexpr int kFieldTotal = 71;
// An entry of the list g_invoice_array, not a field of the order table like the numbers above.
constexpr int kEntryPaid = 302;

constexpr int16_t kNumberPad = 1;
constexpr int16_t kLetters = 0;

std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

void set_text(int control, const std::string& text) {
    platform::set_control_text(W19, control, text);
}

double price(int n) {
    // Price 1 is in slot 3 and price 4 in slot 6, so the record must already be in the buffer.
    return text_value(slot(kItemPrice1 + n - 1));
}

// The item's price for the customer's level (a price counts when it is not 0).
double level_price() {
    // Returns the first price in the given order that is not zero, or 0 when none is set. At level
    // 3 with price 3 empty and price 2 at 9.50, the result is 9.50.
    auto first_set = [](std::initializer_list<int> order) {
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
        // Levels outside 1 to 4, the percentage levels 5 to 99 among them, start from price 1 with
        // no fallback to another price.
        return price(1);
    }
}

double order_value(int field) {
    return text_value(field_cell(field, kOrderTable));
}

} // namespace

int request_information() {
    g_store_window1_tab = kSalesOrderTab;
    gAT = kSalesOrderTab;
    platform::set_port_window(W19);
    platform::set_control_enabled(W19, kAddItemButton, true);
    // The whole record goes into slots 1 to 60, overwriting what they held; the steps below read
    // the slots, not the list.
    for (int k = 1; k <= kItemFields; ++k)
        slot(k) = CFIndexGet(kItemList, k);
    // An item whose record could not be read keeps the id the adding gave it (the default id).
    if (slot(kItemId).empty()) slot(kItemId) = g_itemid;

    g_tax_item_rate = slot(kItemTaxCode);
    // Code 0 clears the Taxable box and locks the pop-up; code 2 ticks the box and selects the
    // second menu entry, "Tax 2".
    const int t = int(text_value(g_tax_item_rate));
    platform::set_control_value(W19, kTaxableBox, t != 0 ? 1 : 0);
    platform::set_control_enabled(W19, kTaxCodePopup, t != 0);
    platform::set_control_value(W19, kTaxCodePopup, t);

    g_useritemdescription.clear();
    g_itemid = slot(kItemId);
    g_itemdescription = slot(kItemDescription);
    g_department = slot(kItemDepartment);
    g_salesaccount = slot(kItemSalesAccount);
    // A purchase takes the item's cost; a sale takes the price for the customer's level.
    double p = gSM == 1 ? text_value(slot(kItemCost)) : level_price();
    if (g_customer_discount_level >= 5 && g_customer_discount_level <= 99)
        g_itemdiscount = format_number("###", g_customer_discount_level);
    g_original_price = slot(kItemOrigin);

    const bool touch_key = g_touchpad_info == 1;
    // The touch key's own description and price only fill gaps: an item that has them keeps them.
    // Clearing g_found_item makes the block below refill the fields.
    if (touch_key) {
        if (g_itemdescription.empty()) {
            g_itemdescription = g_tp_description;
            slot(kItemDescription) = g_tp_description;
        }
        if (money_is_zero(p)) p = text_value(g_tp_price);
        g_found_item = 0;
    }
    // Skipped when the item was already shown and not added by a click, so a second call does not
    // overwrite what the clerk has typed. A zero price is shown as an empty field.
    if (!(g_found_item == 1 && g_click_to_add == 0)) {
        platform::set_port_window(W19);
        set_text(kQuantityField, g_itemqty);
        set_text(kIdField, slot(kItemId));
        set_text(kPriceField, money_is_zero(p) ? "" : format_number(g_dollar, p));
        set_text(kExtPriceText, "");
        set_text(kDiscPriceText, "");
        set_text(kUserTextField, g_useritemdescription);
        set_text(kDescriptionField, slot(kItemDescription));
        g_found_item = 1;
    }

    if (g_askquantity_once == kAskAmount) {
        // The price field is built locked, so the amount could not be typed without this.
        platform::set_control_enabled(W19, kPriceField, true);
        std::string ask =
            g_gift_card_sale == 1 ? "Enter the Amount and Swipe GC" : "Enter the Amount";
        // The confirm preference replaces either wording, the gift card one too.
        if (g_pref_A[kPrefConfirmPrice] == 1) ask = "Confirm the Amount";
        set_text(kFirstMessage, ask);
        set_text(kSecondMessage, g_itemdescription);
        g_keyboard_type = kNumberPad;
        checkkeyboard(0);
    } else if (g_askquantity_once == kAskDescription) {
        set_text(kFirstMessage, g_tp_description);
        g_keyboard_type = kLetters;
        checkkeyboard(0);
    }

    platform::set_port_window(W19);
    // The item is settled at this point, so its id is locked until enter_itemtosell opens the
    // field for the next one.
    platform::set_control_enabled(W19, kIdField, false);
    platform::set_keyboard_focus(W19, kDiscountField);
    // Ask values 6 and 22 are also the numbers of the price and description fields, so the value
    // can be used directly as the control. With nothing asked, the focus stays on the discount
    // field.
    if (g_askquantity_once != 0) platform::set_keyboard_focus(W19, g_askquantity_once);
    g_edit_tab_field = g_askquantity_once;
    return 0;
}

int update_tips() {
    const double c3 = order_value(kFieldCharge3);
    const double c1 = order_value(kFieldCharge1);
    const double c2 = order_value(kFieldCharge2);
    g_tax_order = order_value(kFieldTax);
    g_subtotal_order = order_value(kFieldSubtotal);
    // Adds up stored amounts and does not compute the tax again. Subtotal 100, tax 8 and a tip of
    // 15 give 123; with 50 already paid, the balance becomes 73.
    g_total_order = g_subtotal_order + g_tax_order + c3 + c1 + c2;
    g_change_amount = 0;
    set_field_cell(kFieldTotal, kOrderTable, format_number(g_dollar, g_total_order));
    g_tax1_total = order_value(kFieldTax1);
    g_tax2_total = order_value(kFieldTax2);
    // The balance follows the new total: what is still to pay of it, as the totals take it.
    g_balance = round_money(g_total_order - text_value(CFIndexGet(g_invoice_array, kEntryPaid)));
    // Total and balance are both written back to the order before payment() runs, so the payment
    // step finds the new figures in the order fields as well as in the globals.
    set_field_cell(kFieldBalance, kOrderTable, format_number(g_dollar, g_balance));
    gAT = kPaymentsTab;
    payment();
    return 0;
}
