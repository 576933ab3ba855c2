// Order and payment field entry (see order_field_entry.h).
#include "records/order_field_entry.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "drawer/time_clock.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "layout/window_placement.h"
#include "orders/line_editing.h"
#include "orders/line_routines.h"
#include "orders/order_clerk.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "tender/card_swipes.h"

#include <algorithm>
#include <initializer_list>

namespace {

// These numbers are cells of kOrderTable, the open order's grid, apart from 18 and 20, which
// belong to payment entry and are matched only in payment_edit_start.
constexpr int kCustomerField = 1;
constexpr int kDiscountLevelField = 14;
constexpr int kTaxLevelField = 15;
constexpr int kStatusField = 29;
constexpr int kClerkField = 31;
constexpr int kLinePriceField = 43;
constexpr int kLineAmountField = 44;
constexpr int kOrderTypeField = 58;
constexpr int kAmountField = 68;
constexpr int kDiscardedField = 96;
constexpr int kQuickItemField = 97;
constexpr int kQuickQuantityField = 98;
constexpr int kMainPageField = 99;
constexpr int kLineListField = 101;
constexpr int kPaymentAmountField = 18;
constexpr int kPaymentBalanceField = 20;
constexpr int kPostedStatus = 2;
constexpr int kActiveStatus = 1;
constexpr int kUnitPriceSlot = 3;     // field-buffer slot of an order line's unit price
constexpr int kUnknownItemSlot = 616; // field-buffer slot of an item ID that was not found
constexpr int kMessagePlacement = 3;  // the fading message window's place beside the window
constexpr int kOrderTypeListFunction = 4;
constexpr int16_t kEditDoneButton = 9010;

// Internal commands.
constexpr int16_t kAddQuickLine = 605;   // add the quick-entry line
constexpr int16_t kSearchItemList = 608; // the item list searched for slot 616

const std::string& order_field(int field) {
    return field_cell(field, kOrderTable);
}

void set_order_field(int field, const std::string& text) {
    set_field_cell(field, kOrderTable, text);
}

bool one_of(int field, std::initializer_list<int> fields) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Refused whatever the order's status. A field that is also in posted_refused, such as 65 or 71,
// gets the posted notice instead when the order is posted, because order_doubleclick tests that
// list first.
bool refused_field(int field) {
    return one_of(field, {29, 59, 60, 61, 65, 69, 70, 71, 81, 82, 83});
}

bool posted_refused(int field) {
    return one_of(field, {1, 14, 15, 24, 25, 26, 65, 66, 67, 68, 71, 81, 82, 83, 97});
}

// The mask of a line price by its size.
std::string line_price_mask(double price) {
    // Sizing by magnitude gives a negative price the same mask as its positive twin: 9.99 and
    // -9.99 both take "##.##", 10 takes "###.##", and 1000 or more falls through to g_dollar.
    const double size = std::abs(price);
    if (size < 10) return "##.##";
    if (size < 100) return "###.##";
    if (size < 1000) return "####.##";
    return g_dollar;
}

void say_cannot_change() {
    message("Cannot change this field", int16_t(kSellingWindow), kMessagePlacement);
    g_temp_talk = 1;
    SaySomething(" Cannot change this field ");
}

// Fields 24 and 25 take a date from a date picker laid over the cell; closing the picker
// (close_date_button) stores the date.
void open_order_date(int field) {
    g_update_order = 1;
    gDateControl = field;
    const std::string& value = order_field(field);
    // An order with no date yet starts the picker at the current time.
    const int64_t seconds = value.empty() ? stamp_now() : convert_orderdate_seconds(value);
    platform::Rect cell;
    RectCell(field, kSalesOrderTab, cell);
    platform::Rect r;
    // The picker is a fixed 95 by 22 whatever the cell's size. A cell with left 100 and top 50
    // gives left 90, right 185, top 52, bottom 74.
    r.top = int16_t(cell.top + 2);
    r.bottom = int16_t(r.top + 22);
    r.left = int16_t(cell.left - 10);
    r.right = int16_t(cell.left + 85);
    // The control's id is the field number itself, so a picker already open on this field has to
    // go before a new one is created under the same id.
    platform::dispose_control(kSellingWindow, field);
    if (platform::create_control(kSellingWindow, field, platform::ControlKind::Clock, r) != 0)
        return;
    platform::ControlFont font;
    font.font = platform::font_number("Lucida Grande");
    font.size = 12;
    platform::set_control_font(kSellingWindow, field, font);
    SetControlClockDate(kSellingWindow, field, date_time_of(seconds));
    platform::menu_item_enable(kFileMenu, kFileSave, true);
    up::buttontext(kEditDoneButton, 1);
}

// Only queues the save of the order record, so a caller must have set the new discount or tax
// level before calling.
void reprice_order() {
    g_qty_change = 0;
    queue_command(kSaveOrderRecordCommand);
}

} // namespace

bool order_field_never_opens(int field) {
    return one_of(field, {40, 41, 42, 79, 80}) || (field >= 45 && field <= 53);
}

// Fills `start` with the opening text and, where needed, a box of its own. False means the field
// takes no typing, and `start` is then left untouched.
bool order_edit_start(int field, OrderEditStart& start) {
    if (order_field_never_opens(field)) return false;
    if (field == kLinePriceField || field == kLineAmountField) {
        g_editfield = int16_t(field);
        // Loads the clicked line into g_array_A, so it must run before the price slot is read
        // below.
        extract_transactiondata(g_repeat_listclick);
        // Both the price and the amount column open with the unit price, matching order_edit_done,
        // which writes either one back as the line's item 3.
        const double price = text_value(g_array_A[kUnitPriceSlot]);
        start.text = ltrim(rtrim(format_number(line_price_mask(price), price)));
        start.numeric = true;
        platform::Rect cell;
        RectCell(field, kSalesOrderTab, cell);
        start.own_rect = true;
        // The cell gives only the left and right edges; the height comes from the selected row and
        // the font. With a row bottom of 200 and a font size of 12, the box runs from 179 to 192.
        start.rect.bottom = int16_t(g_lineselected.bottom - 8);
        start.rect.top = int16_t(g_lineselected.bottom - 9 - font_at(field, 1, kSalesOrderTab));
        start.rect.left = int16_t(cell.left + 8);
        start.rect.right = int16_t(cell.right - 6);
        return true;
    }
    start.text = order_field(field);
    // The list is offered only when at least a first order type is defined; otherwise the field
    // opens for plain typing.
    if (field == kOrderTypeField && !g_ordertype_A[1].empty()) {
        g_editfield = int16_t(field);
        request_ordertype();
        start.list_open = true;
    }
    if (field == kDiscountLevelField) start.numeric = true;
    return true;
}

// The balance comes from g_balance and the amount from field 68 of the order, not from a payment
// cell. Other payment fields start empty.
std::string payment_edit_start(int field) {
    if (field == kPaymentBalanceField) return ltrim(rtrim(format_number(g_dollar, g_balance)));
    if (field == kPaymentAmountField)
        return ltrim(rtrim(format_number(g_dollar, text_value(order_field(kAmountField)))));
    return {};
}

// Stores the typed text and starts whatever follows from it. The result is 0 on every path; an
// unchanged customer or a discount level out of range is signalled through gWR instead.
int order_edit_done(int field, const std::string& text) {
    g_update_order = 1;
    switch (field) {
    case kCustomerField: {
        const std::string id = stripmagcard(text, 0, 0);
        // Retyping the same customer stops here, so the contact is not assigned again.
        if (id == order_field(kCustomerField)) {
            gWR = 1;
            return 0;
        }
        set_order_field(kCustomerField, id);
        const int32_t row = IndexFind(1, 2, id);
        // -1 marks an id the index does not hold. The assign command is queued either way, with
        // the id itself in g_cust_id.
        g_lastselected_index = int16_t(row > 0 ? row : -1);
        g_cust_id = id;
        queue_command(kAssignChosenContactCommand);
        break;
    }
    case kClerkField: {
        const std::string id = stripmagcard(text, 0, 0);
        set_order_field(kClerkField, id);
        authorize_employee(id);
        break;
    }
    case kStatusField:
        break; // never changed by typing
    default:
        // The raw text goes in first; several branches below then overwrite the cell with a
        // formatted value or blank it.
        set_order_field(field, text);
        if (field == kAmountField && !text.empty()) {
            // The converted amount is picked up from g_editfieldstring, so nothing that changes
            // that string may come between the two calls.
            convert_to_dollars(text);
            set_order_field(field, g_editfieldstring);
        } else if ((field == kLinePriceField || field == kLineAmountField) && !text.empty()) {
            convert_to_dollars(text);
            update_transactiondata(g_repeat_listclick, 3, g_editfieldstring, 0);
        } else if (field == kDiscountLevelField) {
            const double level = text_value(text);
            if (level < 0 || level > 100) {
                message("Bad Value", int16_t(kSellingWindow), kMessagePlacement);
                gWR = 1;
                return 0;
            }
            // Fractions are cut off and 1 is the lowest level: 2.7 gives level 2, while 0 and 0.5
            // give level 1 and the cell is rewritten as "1".
            g_customer_discount_level = int16_t(std::max(1, int(level)));
            if (int(level) < 1) set_order_field(field, "1");
            reprice_order();
        } else if (field == kTaxLevelField) {
            g_customer_tax_level = int16_t(text_int(text));
            reprice_order();
        } else if (field == kDiscardedField) {
            set_order_field(field, "");
        } else if (field == kQuickItemField) {
            // The entry cell is blanked whether or not the item is found; from here on the id
            // lives only in `text`.
            set_order_field(field, "");
            std::string id = ltrim(text);
            // Trailing returns would make the index lookup miss, so "  123\r" is reduced to "123".
            while (!id.empty() && id.back() == '\r')
                id.pop_back();
            set_order_field(kQuickQuantityField, format_qty(text_value(g_itemqty)));
            if (id.empty()) break;
            const int32_t row = IndexFind(1, 1, id);
            if (row > 0) {
                add_quickitem(row);
                // gQuickAdd is raised only if no command is waiting in g_menuNum after the item
                // was added.
                if (g_menuNum == kNoCommand) gQuickAdd = 1;
            } else {
                // The id must be in the slot before the queued search runs, since the entry cell
                // is already blank.
                g_array_A[kUnknownItemSlot] = id;
                queue_command(kSearchItemList);
            }
        } else if (field == kQuickQuantityField) {
            // Kept as typed, even when zero, because the next quick item entry refills the
            // quantity cell from g_itemqty.
            g_itemqty = text;
            const double quantity = text_value(text);
            // Zero blanks the cell and queues no line; a negative quantity counts as nonzero and
            // goes through.
            if (quantity != 0) {
                set_order_field(field, format_qty(quantity));
                queue_command(kAddQuickLine);
            } else {
                set_order_field(field, "");
            }
        }
        break;
    }
    return 0;
}

// True means the double-click was dealt with here; false leaves the field to ordinary editing. The
// order of the tests matters: fields 24 and 25 are in the posted list, so a posted order gets the
// notice and never reaches the date picker.
bool order_doubleclick(int field) {
    if (g_orderstatus == kPostedStatus) {
        if (field == kMainPageField) {
            OrderMainPage();
            return true;
        }
        if (posted_refused(field)) {
            it_is_posted();
            return true;
        }
    }
    if (g_orderstatus == kActiveStatus) {
        // Swallowed without a message while the order is active.
        if (field == kLineListField || field == 79) return true;
        // On an active order the clerk is shown rather than opened for typing.
        if (field == kClerkField) {
            show_clerk();
            return true;
        }
    }
    if (refused_field(field)) {
        say_cannot_change();
        return true;
    }
    if (field == 24 || field == 25) {
        open_order_date(field);
        return true;
    }
    return false;
}

// Only records which list is wanted; order_edit_start reports the open list to its caller through
// list_open.
int request_ordertype() {
    g_list_function = kOrderTypeListFunction;
    return 0;
}

int request_selection(int16_t) {
    return 0;
}
