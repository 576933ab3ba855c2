// Order totals and taxes (rules in the header).
#include "tender/order_totals.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string_view>

namespace {

constexpr int kPaymentsTable = 4;
// Order lines use slots 1 to 199 of the invoice list, and the companion of slot n is entry 400 +
// n, so 401 to 599.
constexpr int kLastLineSlot = 199;
constexpr int kCompanionBase = 400;

// Order fields written and read.
constexpr int kFieldTaxLevel = 15;
constexpr int kFieldOrderNumber = 59;
constexpr int kFieldTax1 = 60;
constexpr int kFieldTax2 = 61;
constexpr int kFieldSavings = 64;
constexpr int kFieldBalance = 65;
constexpr int kFieldCharge2 = 66;
constexpr int kFieldCharge3 = 67;
constexpr int kFieldCharge = 68; // the charge the payment window lets the clerk edit
constexpr int kFieldSubtotal = 69;
constexpr int kFieldTax = 70;
constexpr int kFieldTotal = 71;
constexpr int kFieldSubtotalAndTax = 84;

constexpr int kEntryPaid = 302;
constexpr int kEntryCardMark = 363;

// Values of g_taxinclusive. The mode decides which bases the line loop fills and which of the
// general totals are replaced afterwards.
enum TaxMode {
    kTaxByLevel = 0,
    kTaxElevenths = 1,
    kTaxCompound = 2,
    kTaxInclusive = 3,
    kTaxAdded = 4
};

// Parses the text held in the order table, so a result carries only the precision it was formatted
// with.
double order_value(int field) {
    return text_value(field_cell(field, kOrderTable));
}

double paid_so_far() {
    return text_value(CFIndexGet(g_invoice_array, kEntryPaid));
}

// Read from the order table at each call, so a charge the clerk has edited there counts the next
// time the order is totalled.
double charges() {
    return order_value(kFieldCharge) + order_value(kFieldCharge2) + order_value(kFieldCharge3);
}

// Field k (1-based) of a TAB-separated record, without copying the rest.
std::string_view record_field(std::string_view record, int k) {
    // Skips k - 1 tabs. A record with too few fields gives an empty view, and a carriage return
    // ends the last field as a tab would. The view points into the record, which must outlive it.
    size_t start = 0;
    for (int n = 1; n < k; ++n) {
        size_t tab = record.find('\t', start);
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    size_t end = record.find_first_of("\t\r", start);
    return record.substr(start,
                         end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The bases a line of a tax code adds to, by the customer's tax level (mode 0).
void add_to_bases_by_level(int level, int code, double amount) {
    // At level 1, code 1 feeds base 1, code 2 feeds base 2 and code 3 feeds both. Level 2 feeds
    // only base 1, for codes 1 and 3. Level 3 puts the amount in base 2 whatever the code.
    const bool tax1 =
        (level == 1 && (code == 1 || code == 3)) || (level == 2 && (code == 1 || code == 3));
    const bool tax2 = (level == 1 && (code == 2 || code == 3)) || level == 3;
    if (tax1) g_taxtotal_A[1] += amount;
    if (tax2) g_taxtotal_A[2] += amount;
}

void write_money(int field, double value) {
    set_field(int16_t(field), 1, {}, value);
}

// Takes the stored amounts of the order as they are instead of pricing its lines again, so later
// changes of tax rates or mode cannot alter them. Only the balance is worked out anew, from the
// stored total and the payments, and written back.
void retotal_posted_order() {
    g_tax_order = order_value(kFieldTax);
    g_subtotal_order = order_value(kFieldSubtotal);
    g_total_order = order_value(kFieldTotal);
    g_tax1_total = order_value(kFieldTax1);
    g_tax2_total = order_value(kFieldTax2);
    g_balance = order_value(kFieldBalance);
    // Stays at the last slot when the loop finds no free one.
    g_next_item_to_add = kLastLineSlot;
    for (int slot = 1; slot <= kLastLineSlot; ++slot)
        if (CFIndexGet(g_invoice_array, slot).size() <= 1) {
            g_next_item_to_add = slot;
            break;
        }
    g_totalpayments = paid_so_far();
    g_balance = round_money(g_total_order - g_totalpayments);
    write_money(kFieldBalance, g_balance);
}

} // namespace

// Modes 1 and 2 format the value and ignore the text; mode 3 stores the text, cut to
// kMaxEntryChars, and ignores the value. Any other mode returns before anything is stored.
int set_field(int16_t field, int16_t mode, const std::string& text, double value) {
    std::string stored;
    switch (mode) {
    case 1:
        stored = format_number(g_dollar, value);
        break;
    case 2:
        stored = format_number("###########", value);
        break;
    case 3:
        stored = text.substr(0, kMaxEntryChars);
        break;
    default:
        return 0;
    }
    // The same text goes to the order table and to the invoice list, which keeps the two copies of
    // a field equal.
    set_field_cell(field, kOrderTable, stored);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + field, stored);
    return 0;
}

// Needs g_total_order to be current. A total of 50.00 with 20.00 paid leaves 30.00; paying more
// than the total gives a negative balance.
int calculate_balance() {
    g_totalpayments = paid_so_far();
    g_balance = round_money(g_total_order - g_totalpayments);
    return 0;
}

int total_the_order() {
    const std::string card_mark = CFIndexGet(g_invoice_array, kEntryCardMark);
    if (card_mark == "AUTH" || card_mark == "RETA") g_creditcardpayment = 1;

    g_customer_tax_level = int16_t(text_int(field_cell(kFieldTaxLevel, kOrderTable)));
    const double charge_total = charges();
    // The loop below adds to these, so without the reset a second call would count every line
    // twice.
    g_taxtotal_A.fill(0);
    g_savings = g_tax_order = g_subtotal_order = g_total_order = 0;
    g_tax1_total = g_tax2_total = g_balance = 0;
    g_persons = 0;
    g_next_item_to_add = 0;

    if (g_orderstatus == 2) {
        retotal_posted_order();
        return 0;
    }
    // With any status other than 1 or 2 the totals stay at zero and no order field is written.
    if (g_orderstatus != 1) return 0;

    const int mode = g_taxinclusive;
    const int level = g_customer_tax_level;
    for (int slot = 1; slot <= kLastLineSlot; ++slot) {
        const std::string& line = gStringList_A[size_t(g_invoice_array)].size() > size_t(slot)
                                      ? gStringList_A[size_t(g_invoice_array)][size_t(slot)]
                                      : std::string();
        if (line.size() <= 1) { // an absent slot
            if (g_next_item_to_add == 0) g_next_item_to_add = slot;
            continue;
        }
        const double quantity = text_value(record_field(line, 9));
        const double unit = text_value(record_field(line, 3));
        // Rounded before it is added, so the subtotal and the tax bases are sums of the same line
        // amounts.
        const double amount = round_money(quantity * unit);
        const int code = int(text_value(record_field(line, 8)));
        const std::string companion = CFIndexGet(g_invoice_array, kCompanionBase + slot);
        const double regular = text_value(record_field(companion, 5));
        if (quantity != 0 && regular > 0) {
            // A regular price of 10.00 sold at 8.00, three times, saves 6.00. Negative results are
            // dropped, so a line sold above its regular price does not reduce the savings of the
            // others.
            const double saving = (regular - unit) * quantity;
            if (saving > 0) g_savings += saving;
        }
        if (record_field(line, 1) == "=") ++g_persons;
        if (mode == kTaxInclusive && code != 0) g_taxtotal_A[1] += amount;
        if (mode == kTaxElevenths && code == 0) g_taxtotal_A[0] += amount;
        if (mode == kTaxByLevel) add_to_bases_by_level(level, code, amount);
        g_subtotal_order += amount;
    }
    if (g_next_item_to_add >= kLastLineSlot) g_next_item_to_add = kLastLineSlot - 1;
    g_subtotal_order = round_money(g_subtotal_order);

    // Tax is taken on the summed bases, not line by line. The rates are fractions: bases of 80.00
    // and 50.00 at 0.05 and 0.08 give 4.00 each, an order tax of 8.00.
    g_tax1_total = round_money(g_taxtotal_A[1] * g_tax_1);
    g_tax2_total = round_money(g_taxtotal_A[2] * g_tax_2);
    g_tax_order = round_money(g_tax1_total + g_tax2_total);
    g_readordernumber = g_ordernumber;
    g_total_order = round_money(g_tax_order + g_subtotal_order + charge_total);

    switch (mode) {
    case kTaxElevenths:
        // Base 0 holds the lines with code 0. With a total of 132.00, of which 22.00 has code 0,
        // the tax share is 110.00 / 11 = 10.00. It is only recorded; the total does not change.
        g_tax1_total = round_money((g_total_order - g_taxtotal_A[0]) / 11.0);
        break;
    case kTaxCompound:
        // Tax 2 is charged on the subtotal plus tax 1: 100.00 at 0.05 and 0.10 gives 5.00, then
        // 10.50, and a total of 115.50 before charges. Line codes play no part.
        g_tax1_total = round_money(g_subtotal_order * g_tax_1);
        g_tax2_total = round_money((g_subtotal_order + g_tax1_total) * g_tax_2);
        g_tax_order = round_money(g_tax1_total + g_tax2_total);
        g_total_order = g_tax_order + g_subtotal_order + charge_total;
        break;
    case kTaxInclusive:
        // The price already holds the tax: tax 1 is the share of base 1 that is tax, and
        // nothing is added on top (the total stays the subtotal and the charges).
        g_tax1_total = round_money(g_taxtotal_A[1] - g_taxtotal_A[1] / (g_tax_1 + 1.0));
        // The general step has already added base 1 times the rate to the total, so both the order
        // tax and the total must be replaced here.
        g_tax2_total = 0;
        g_tax_order = 0;
        g_total_order = round_money(g_subtotal_order + charge_total);
        break;
    case kTaxAdded:
        g_tax1_total = round_money(g_subtotal_order * g_tax_1);
        g_total_order = g_tax1_total + g_subtotal_order + charge_total;
        break;
    default:
        break;
    }

    // Comes after the switch because a mode may have replaced the total.
    g_totalpayments = paid_so_far();
    g_balance = round_money(g_total_order - g_totalpayments);

    set_field(kFieldOrderNumber, 2, {}, g_ordernumber);
    write_money(kFieldTax1, g_tax1_total);
    write_money(kFieldTax2, g_tax2_total);
    write_money(kFieldSubtotal, g_subtotal_order);
    write_money(kFieldTax, g_tax_order);
    g_total_order = round_money(g_total_order);
    write_money(kFieldTotal, g_total_order);
    write_money(kFieldBalance, g_balance);
    write_money(kFieldSubtotalAndTax, g_subtotal_order + g_tax_order);
    write_money(kFieldSavings, round_money(g_savings));
    return 0;
}

// Relies on the subtotal and tax left in the globals by total_the_order, and reads the charges
// again to rebuild the total without going through the lines.
int update_paymentamount() {
    const double charge_total = charges();
    // Writes to the payments table only, unlike write_money, which also updates the invoice list.
    auto payment_money = [](int field, double value) {
        set_field_cell(field, kPaymentsTable, format_number(g_dollar, value));
    };
    payment_money(18, order_value(kFieldCharge));
    set_field_cell(1, kPaymentsTable, format_number("########", g_ordernumber));
    payment_money(2, g_subtotal_order);
    payment_money(3, g_tax_order);
    g_total_order = g_tax_order + g_subtotal_order + charge_total;
    write_money(kFieldTotal, g_total_order);
    // Must follow the new total, since the paid amount and balance shown below come from this
    // call.
    calculate_balance();
    g_change_amount = 0;
    payment_money(4, g_total_order);
    payment_money(5, g_totalpayments);
    payment_money(9, g_balance);
    payment_money(19, 0);
    payment_money(20, g_balance);
    // The edit text starts as the full balance, in the same format as cells 9 and 20.
    g_editfieldstring = format_number(g_dollar, g_balance);
    return 0;
}
