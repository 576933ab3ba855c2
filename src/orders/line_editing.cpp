// Changing lines already on the open order (see line_editing.h).
#include "orders/line_editing.h"

#include "common/alerts.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/program_names.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/line_routines.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/line_guard.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int W19 = kAddToOrderWindow;
constexpr int kLastField = 850;
constexpr int kLineUserTextSlot = 615; // kept for the promo code of the line being changed
constexpr int kCopyField = 30;         // a mode: the line is a copy
constexpr int kNextQuantityField = 98;
constexpr int16_t kPlacementAbove = 4;
constexpr int kScratchList = 0;

std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

void set_text(int control, const std::string& text) {
    platform::set_control_text(W19, control, text);
}

void focus(int control) {
    platform::set_control_enabled(W19, control, true);
    platform::set_keyboard_focus(W19, control);
    g_edit_tab_field = int16_t(control);
}

// Only the blank character is removed; tabs and other white space stay in the text.
std::string without_blanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// With security off everyone may make a return; with it on, g_authenticated has to be other than
// 0.
bool may_make_returns() {
    return g_security_enabled != 1 || g_authenticated != 0;
}

// The quantity of line `line` as stored, without disturbing the field buffer.
double stored_quantity(int32_t line) {
    extract2(line, g_invoice_array);
    return text_value(g_array2_A[kLineQuantity]);
}

// The lines stepped by the stepper: the selected ones among the lines that exist.
std::vector<int32_t> selected_lines() {
    // The walk ends at the first line whose logical_record_A is 0 or less, so a selection flag
    // left on an entry beyond the last line is never picked up.
    std::vector<int32_t> lines;
    for (int32_t line = 1; line <= kLastLine && logical_record_A[size_t(line)] > 0; ++line)
        if (g_line_selected_A[size_t(line)] > 0) lines.push_back(line);
    return lines;
}

// Steps by one but jumps over 0, so a step never leaves a line with no quantity: 1 down gives -1,
// and -1 up gives 1. A direction other than 0 and 1 returns q as it is.
double stepped(double q, int16_t direction) {
    if (direction == 0) return q + 1 == 0 ? 1 : q + 1;
    if (direction == 1) return q - 1 == 0 ? -1 : q - 1;
    return q;
}

// Line-change modes: where the focus ends, the window's title and the prompt.
struct ModeLook {
    int16_t mode;
    int focus;
    const char* title; // nullptr: unchanged
    const char* prompt;
};
// edit_transaction uses the first row whose mode equals g_trans_type_edit. A mode without a row
// leaves the title and the focus alone and shows an empty prompt.
constexpr ModeLook kModeLooks[] = {
    {kChangeNone, kQuantityField, nullptr, ""},
    {kChangeQuantity, kQuantityField, nullptr, "Enter the Quantity"},
    {kChangePrice, kPriceField, "Enter the New Price", "Enter the New Price"},
    {kChangeDiscount, kDiscountField, "Enter the Discount to Apply", "Enter the Discount to Apply"},
    {kChangeMisprint, kUserTextField, "Enter a reason for the Misprint",
     "Enter a reason for the Misprint"},
    {kChangePromo, kUserTextField, "Transaction Edit", "Enter the Promo Code"},
    {kChangeReturn, kUserTextField, "Transaction Edit",
     "Enter the reason for the Return or Exchange"},
};

} // namespace

// The approval message appears only on refusal, so a caller that gets true has just to stop or to
// fall back; it need not report anything itself. A quantity of exactly 0 passes.
bool negative_quantity_refused(double q) {
    if (q >= 0 || may_make_returns()) return false;
    manager_approval(kPlacementAbove);
    return true;
}

int edit_transaction(int16_t line) {
    // Tested before g_update_order is set, so asking to edit a posted order does not mark it as
    // changed.
    if (g_orderstatus == 2) {
        it_is_posted();
        return 0;
    }
    g_update_order = 1;
    std::string prompt;
    extract_transactiondata(line);
    slot(kLineUserTextSlot) = slot(kLineUserText);
    platform::set_port_window(W19);
    set_text(kUserTextField, g_useritemdescription);

    // The whole part of the tax field drives both controls: 0 unticks the box and disables the
    // popup, any other value ticks the box and is also the popup's entry.
    const int t = int(text_value(slot(kLineTaxRate)));
    platform::set_control_value(W19, kTaxableBox, t != 0 ? 1 : 0);
    platform::set_control_enabled(W19, kTaxCodePopup, t != 0);
    platform::set_control_value(W19, kTaxCodePopup, t);
    set_text(kIdField, slot(kLineItemId));

    // A quantity stored with a decimal point is shown as stored, so "1.5" appears as 1.5 whatever
    // g_qtyformat would make of it. Other quantities go through the format.
    const std::string& quantity = slot(kLineQuantity);
    const double q = text_value(quantity);
    set_text(kQuantityField, quantity.find('.') != std::string::npos
                                 ? without_blanks(quantity)
                                 : format_number(g_qtyformat, q));
    const double u = text_value(slot(kLineUnitPrice));
    g_itemunitprice = format_number(g_dollar, u);
    set_text(kPriceField, g_itemunitprice);
    g_itemdiscount.clear();
    set_text(kDiscountField, g_itemdiscount);
    // Worked out from unit price and quantity rather than read from the line's field 4: 2.50 times
    // 3 shows 7.50.
    g_itemextprice = format_number(g_dollar, round_money(u * q));
    set_text(kExtPriceText, g_itemextprice);
    set_text(kDescriptionField, slot(kLineDescription));

    // Runs after the general filling because a mode may overwrite the quantity, price or discount
    // set above.
    for (const ModeLook& look : kModeLooks) {
        if (look.mode != g_trans_type_edit) continue;
        if (look.title) platform::set_window_title(W19, look.title);
        prompt = look.prompt;
        switch (look.mode) {
        // A misprint is entered as a positive quantity without a price, so a line of -2 is shown
        // as 2.
        case kChangeMisprint:
            set_text(kQuantityField, format_qty(std::fabs(q)));
            set_text(kPriceField, "");
            set_text(kDiscountField, "MP");
            g_department = "Misprint";
            break;
        // The sign is forced, not flipped: 2 is shown as -2, and a line already at -2 stays there.
        case kChangeReturn:
            set_text(kQuantityField, format_qty(-std::fabs(q)));
            break;
        default:
            break;
        }
        focus(look.focus);
        break;
    }
    set_text(kFirstMessage, prompt);
    platform::set_control_text(W19, kAddItemButton, "Change");
    platform::set_control_enabled(W19, kAddItemButton, true);
    platform::hide_control(W19, kFinishButton);
    platform::set_control_enabled(W19, kFinishButton, false);
    g_qty_change = 0;
    // The item id is locked: in this window a line's quantity, price or text can change, but not
    // which item it is.
    platform::set_control_enabled(W19, kIdField, false);
    return 0;
}

// Splits the line into the field buffer, changes slots there and joins them back into the same
// entry. Nothing is stored until the last step, so each early return leaves the stored line as it
// was, though the buffer then holds that line's fields.
int update_transactiondata(int32_t line, int16_t field, const std::string& text,
                           int16_t direction) {
    if (line < 1 || line > kLastLine || field < 1 || field > kLastField) return 0;
    extract(line, g_invoice_array);
    if (slot(kLineItemId).empty() || logical_record_A[size_t(line)] <= 0) return 0;
    // Read before the text is placed, so a quantity step starts from the stored quantity.
    const double q = text_value(slot(kLineQuantity));
    // Fields 10 and 12 stand for the misprint and the return: their text is the reason, which the
    // line keeps as its user text (never over the clerk or the transaction code).
    const bool reason = field == kLineClerk || field == kLineCode;
    if (!text.empty()) slot(reason ? int(kLineUserText) : int(field)) = text;

    switch (field) {
    case kLineUnitPrice:
        // The new price is already in its slot at this point, so the extended price follows it: a
        // price of 4 on a line of 3 gives 12.
        slot(kLineExtPrice) = number_text(text_value(slot(kLineUnitPrice)) * q);
        g_line_selected_A[size_t(line)] = 0;
        slot(kLineNote) = g_price;
        g_itemdiscount = g_price;
        break;
    case kLineQuantity: {
        const double next = stepped(q, direction);
        // Only the crossing below 0 needs the right. Going from 1 to -1 is checked; going from -1
        // to -2 is not, as the line is already a return.
        if (next < 0 && q >= 0 && negative_quantity_refused(next)) return 0;
        slot(kLineQuantity) = number_text(next);
        break;
    }
    // Both prices are emptied and the quantity is kept. The note "Misprint" also makes discount()
    // in line_repricing.cpp pass the line over later.
    case kLineClerk: // misprint
        slot(kLineExtPrice).clear();
        slot(kLineUnitPrice).clear();
        slot(kLineNote) = "Misprint";
        slot(kLineDepartment) = "Misprint";
        break;
    case kLineCode: { // return
        // Zero is handled apart so that the negation cannot produce a negative zero. A line of 3
        // becomes -3 and one of -3 stays.
        const double returned = q == 0 ? 0 : -std::fabs(q);
        if (returned < 0 && q > 0 && negative_quantity_refused(returned)) return 0;
        slot(kLineQuantity) = number_text(returned);
        slot(kLineNote) = "Return";
        slot(kLineCode) = gSM == 1 ? kCodeBuyReturn : kCodeSellReturn;
        break;
    }
    // A copy starts at one unit, whatever quantity the copied line had.
    case kCopyField:
        slot(kLineQuantity) = "1";
        break;
    default:
        break;
    }
    CFIndexSet(g_invoice_array, line, join_order_line());
    return 0;
}

// Works in three passes over the selection: the line edit check, the right to go below 0, and only
// then the change. Joining the passes would leave the first lines stepped when a later one is
// refused.
int addjustqty_line(int16_t direction) {
    CFIndexClear(kScratchList);
    g_update_order = 1;
    if (direction != 0 && direction != 1) return 0;

    const std::vector<int32_t> lines = selected_lines();
    if (!lines.empty()) {
        for (int32_t line : lines)
            if (evaluate_line_edit(line) == 1) return 0;
        for (int32_t line : lines) {
            const double q = stored_quantity(line);
            // Any negative number serves for the question, so -1 is passed. The return on the
            // first refusal also keeps the message from appearing once for each line.
            if (q >= 0 && stepped(q, direction) < 0 && negative_quantity_refused(-1)) return 0;
        }
        for (int32_t line : lines)
            update_transactiondata(line, kLineQuantity, "", direction);
        gWR = 1;
        return 0;
    }

    // A fraction is dropped before stepping, so 2.7 stepped up becomes 3.
    double q = std::trunc(text_value(field_cell(kNextQuantityField, kOrderTable)));
    q = stepped(q, direction);
    // A refused step puts the next quantity at 1: from 1, a step down gives -1, which is refused
    // and becomes 1 again.
    if (q < 0 && negative_quantity_refused(q)) q = 1;
    g_itemqty = ltrim(format_number(g_qtyformat, q));
    set_field_cell(kNextQuantityField, kOrderTable, g_itemqty);
    gWR = 1;
    return 0;
}
