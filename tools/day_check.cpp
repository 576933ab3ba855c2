// day_check: checks the stored files of the day of trade (scripts/day_of_trade) against what the
// day rang up, with figures worked out here from this file's own item table, never from the
// program's totals routines.
//
//   day_check SALES RECEIPTS CARD_REQUESTS
//
// SALES is the day's sale list (tests/data/day-of-trade/sales.txt); RECEIPTS the folder the shop's
// printers kept their jobs in as PDF files (the receipts and the day-end reports); CARD_REQUESTS
// what the card client stand-in was asked. The database is the one the program finds in HOME.
// Each mismatch is a line on standard error; the exit status is 1 when there is any.
#include "checker.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "drawer/reconcile.h"
#include "drawer/session_files.h"
#include "platform/geometry.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace checker;
using Cents = long long;

// The demo café's items the day sells: price in cents, tax code (1 the 8 % sales tax, 2 the 5 %
// goods tax, 0 none), stock at the start (-1: kept without stock).
struct Item {
    const char* name;
    Cents price;
    int tax_code;
    int stock;
};
const std::map<std::string, Item> kItems = {
    {"1001", {"Espresso", 220, 1, -1}},
    {"1002", {"Double Espresso", 280, 1, -1}},
    {"1003", {"Americano", 260, 1, -1}},
    {"1004", {"Cappuccino", 320, 1, -1}},
    {"1005", {"Latte", 340, 1, -1}},
    {"1006", {"Flat White", 330, 1, -1}},
    {"1007", {"Mocha", 360, 1, -1}},
    {"1008", {"Hot Chocolate", 300, 1, -1}},
    {"1009", {"Black Tea", 220, 1, -1}},
    {"1010", {"Green Tea", 240, 1, -1}},
    {"1011", {"Chai Latte", 340, 1, -1}},
    {"2001", {"Butter Croissant", 250, 0, 40}},
    {"2002", {"Almond Croissant", 310, 0, 30}},
    {"2003", {"Blueberry Muffin", 290, 0, 36}},
    {"2004", {"Cinnamon Roll", 320, 0, 24}},
    {"2005", {"Banana Bread Slice", 275, 0, 20}},
    {"2006", {"Scone with Jam", 295, 0, 24}},
    {"3001", {"Ham and Cheese Toastie", 550, 1, 20}},
    {"3002", {"Tomato Soup", 480, 1, 15}},
    {"3003", {"Avocado Toast", 620, 1, 15}},
    {"3004", {"Chicken Wrap", 650, 1, 18}},
    {"3005", {"Garden Salad", 590, 1, 12}},
    {"4001", {"Still Water 500 ml", 180, 1, 96}},
    {"4002", {"Sparkling Water 500 ml", 190, 1, 96}},
    {"4003", {"Orange Juice", 290, 1, 48}},
    {"4004", {"Apple Juice", 290, 1, 48}},
    {"4005", {"Lemonade", 260, 1, 48}},
    {"5001", {"Coffee Beans 250 g", 850, 0, 20}},
    {"5002", {"Ceramic Mug", 900, 1, 12}},
    {"5003", {"Gift Card", 0, 0, -1}},
    {"5004", {"Tea Tin", 1200, 2, 10}},
    {"5005", {"House Blend by Weight", 2400, 0, 20}},
};
// The customers' tax levels: level 1 pays both taxes, level 2 the sales tax alone.
const std::map<std::string, int> kTaxLevels = {{"_SALES", 1}, {"C1004", 2}};
constexpr Cents kSalesTaxPercent = 8, kGoodsTaxPercent = 5;
constexpr int kTipEntry = 268;                   // the order's charge, where a tip goes
constexpr int kGiftLoaded = 3, kGiftBalance = 4; // a gift card record's entries
constexpr int kCustomerEntry = 201;              // the order's customer
constexpr int kSalesToDate = 31;                 // a customer's sales to date
constexpr Cents kStartingCash = 10000;

struct Line {
    std::string id;
    Cents quantity = 100;  // in hundredths (a weighed item's 0.35 kg is 35)
    bool touched = false;  // rung up by its touch key
    Cents price = -1;      // the price rung up, where it is not the item's (a gift card's load)
    std::string gift_card; // the number of a gift card sold
    int discount = 0;      // per cent off, chosen from the line's "Disc %" menu
};
// A payment by gift card takes the shop's own card of this item (price the amount loaded).
const std::string kGiftCardItem = "5003";
// One payment of a sale: what it applied to the order, whether it went on a card, and the gift
// card it was taken from.
struct Payment {
    Cents amount = 0;
    bool card = false;
    std::string gift_card;
    std::string type;     // the payment type's name, where the day knows it
    bool charged = false; // on the customer's account: the order's balance stays
    bool swiped = false;  // the card swiped at the selling window, not keyed in
};
struct Sale {
    int number = 0; // the order number
    std::vector<Line> lines;
    std::string tender;
    Cents written_total = 0; // as the sale list writes it by hand
    Cents subtotal = 0, tax = 0, tip = 0, total = 0;
    Cents tendered = 0; // handed over for the last payment
    Cents charged = 0;  // put on the customer's account
    std::vector<Payment> payments;
    std::string customer = "_SALES";
    Cents declined = 0; // asked of the declined card, swiped before the sale's payments
};

std::vector<size_t> g_restarts; // the number of sales rung up before each restart
std::vector<Sale> g_cancelled;  // the orders cancelled, with the number each had
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    const size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// "12.62" in cents; a text that is not a money amount is -1.
Cents cents_of(const std::string& text) {
    const std::string t = trim(text);
    const size_t dot = t.find('.');
    try {
        const Cents whole = std::stoll(t.substr(0, dot));
        const Cents part =
            dot == std::string::npos ? 0 : std::stoll((t.substr(dot + 1) + "00").substr(0, 2));
        return whole * 100 + part;
    } catch (...) {
        return -1;
    }
}
std::string money(Cents c) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", c < 0 ? "-" : "", std::llabs(c) / 100,
                  std::llabs(c) % 100);
    return text;
}
std::string order_name(int number);

std::vector<Sale> read_sales(const std::string& path) {
    std::vector<Sale> sales;
    int next_number = 1;             // the order number the next new order takes
    std::map<std::string, Sale> held; // the orders held, by their label
    std::ifstream in(path);
    if (!in) fail("no sale list " + path);
    std::string row;
    while (std::getline(in, row)) {
        if (const size_t hash = row.find('#'); hash != std::string::npos) row.erase(hash);
        if (trim(row).empty()) continue;
        if (trim(row) == "restart") { // the session closes; the sales after it are the next one's
            g_restarts.push_back(sales.size());
            continue;
        }
        std::stringstream fields(row);
        std::string lines, tender, total;
        std::getline(fields, lines, '|');
        std::getline(fields, tender, '|');
        std::getline(fields, total, '|');
        Sale sale;
        sale.number = next_number;
        std::stringstream tokens(lines);
        std::string token;
        while (tokens >> token) {
            if (token.rfind("r:", 0) == 0) { // a held order taken up again: its lines go on
                auto it = held.find(token.substr(2));
                if (it == held.end()) {
                    fail("no held order " + token.substr(2));
                    continue;
                }
                sale = it->second;
                held.erase(it);
                continue;
            }
            if (token.rfind("c:", 0) == 0) { // the order's customer
                sale.customer = token.substr(2);
                if (!kTaxLevels.count(sale.customer))
                    fail("sale " + std::to_string(sale.number) + ": no customer " + sale.customer +
                         " in the checker's table");
                continue;
            }
            if (token.rfind("q:", 0) == 0) { // q:N+K or q:N-K: line N stepped K times
                const std::string what = token.substr(2);
                const size_t sign = what.find_first_of("+-");
                const size_t n = sign == std::string::npos ? 0 : std::stoul(what.substr(0, sign));
                if (n < 1 || n > sale.lines.size()) {
                    fail("sale " + std::to_string(sale.number) + ": no line " + what);
                    continue;
                }
                const Cents steps = 100 * std::stol(what.substr(sign + 1));
                sale.lines[n - 1].quantity += what[sign] == '+' ? steps : -steps;
                continue;
            }
            if (token.rfind("d:", 0) == 0) { // d:N*P: line N's discount of P per cent
                const std::string what = token.substr(2);
                const size_t star = what.find('*');
                const size_t n = star == std::string::npos ? 0 : std::stoul(what.substr(0, star));
                if (n < 1 || n > sale.lines.size()) {
                    fail("sale " + std::to_string(sale.number) + ": no line " + what);
                    continue;
                }
                sale.lines[n - 1].discount = std::stoi(what.substr(star + 1));
                continue;
            }
            if (token == "v:last") { // Void Line
                if (!sale.lines.empty()) sale.lines.pop_back();
                continue;
            }
            Line line;
            std::string what = token.substr(token.find(':') + 1);
            if (const size_t star = what.find('*'); star != std::string::npos) {
                line.quantity = cents_of(what.substr(star + 1));
                what.erase(star);
            }
            line.id = what;
            line.touched = token.rfind("k:", 0) == 0;
            if (token.rfind("g:", 0) == 0) { // g:NUMBER*AMOUNT
                line.gift_card = what;
                line.price = cents_of(token.substr(token.find('*') + 1));
                line.quantity = 100;
                line.id = kGiftCardItem;
            }
            if (!kItems.count(line.id))
                fail("sale " + std::to_string(sale.number) + ": no item " + line.id +
                     " in the checker's table");
            // A touch key pressed again for the item of the line above adds to that line.
            if (line.touched && !sale.lines.empty() && sale.lines.back().touched &&
                sale.lines.back().id == line.id)
                sale.lines.back().quantity += line.quantity;
            else
                sale.lines.push_back(line);
        }
        sale.tender = trim(tender);
        sale.written_total = cents_of(total);
        // A cancelled order's number goes to the next order; a held one keeps its own.
        if (sale.tender.rfind("cancel:", 0) == 0) {
            g_cancelled.push_back(sale);
            continue;
        }
        if (sale.number == next_number) ++next_number;
        if (sale.tender.rfind("hold:", 0) == 0) {
            held[sale.tender.substr(5)] = sale;
            continue;
        }
        sales.push_back(sale);
    }
    for (const auto& [label, sale] : held)
        fail("held order " + label + " (" + order_name(sale.number) + ") is never taken up");
    return sales;
}

// A line's unit price less its discount, the discount rounded half up to the cent.
Cents discounted(Cents price, const Line& line) {
    return price - (price * line.discount + 50) / 100;
}

// The figures of a sale, from the item table: each tax is its rate of the amount it is due on,
// rounded half up to the cent.
void work_out(Sale& sale) {
    Cents sales_taxed = 0, goods_taxed = 0;
    const int level = kTaxLevels.at(sale.customer);
    for (const Line& line : sale.lines) {
        auto it = kItems.find(line.id);
        if (it == kItems.end()) continue;
        const Cents price = discounted(line.price >= 0 ? line.price : it->second.price, line);
        const Cents amount = (price * line.quantity + (line.quantity < 0 ? -50 : 50)) / 100;
        sale.subtotal += amount;
        if (it->second.tax_code == 1) sales_taxed += amount;
        if (it->second.tax_code == 2 && level == 1) goods_taxed += amount;
    }
    sale.tax =
        (sales_taxed * kSalesTaxPercent + 50) / 100 + (goods_taxed * kGoodsTaxPercent + 50) / 100;
    // A tip (untaxed) is added to the total before any payment is taken.
    std::stringstream parts(sale.tender);
    std::string part;
    std::vector<std::string> payments;
    while (std::getline(parts, part, '+')) {
        if (part.rfind("tip:", 0) == 0)
            sale.tip += cents_of(part.substr(4));
        else
            payments.push_back(part);
    }
    sale.total = sale.subtotal + sale.tax + sale.tip;
    // The payments, joined by "+": each applies what it is given, the last what is left.
    Cents left = sale.total;
    for (const std::string& part : payments) {
        if (part == "declined") { // no payment: the card client is asked for what is left
            sale.declined = left;
            continue;
        }
        Payment payment;
        const std::string kind = part.substr(0, part.find(':'));
        payment.swiped = kind == "swipe";
        payment.card = kind == "card" || kind == "gift" || payment.swiped;
        payment.charged = kind == "charge";
        const std::map<std::string, std::string> names = {
            {"exact", "Cash"},          {"cash", "Cash"},     {"fifty", "Cash"},
            {"charge", "Store Charge"}, {"cheque", "Cheque"}, {"coupon", "Coupon"}};
        if (names.count(kind)) payment.type = names.at(kind);
        // A gift card, a cheque, a coupon and a charge take what is left (after the colon: the
        // card's or cheque's number, the coupon's text).
        const bool takes_the_rest = kind == "gift" || kind == "cheque" || kind == "coupon" ||
                                    kind == "charge" || kind == "swipe";
        if (kind == "gift") payment.gift_card = part.substr(5);
        Cents given = left;
        if (part == "fifty")
            given = 5000;
        else if (const size_t colon = part.find(':'); colon != std::string::npos && !takes_the_rest)
            given = cents_of(part.substr(colon + 1));
        payment.amount = std::min(given, left);
        sale.tendered = given;
        left -= payment.amount;
        if (payment.charged) sale.charged += payment.amount;
        sale.payments.push_back(payment);
    }
    if (left != 0)
        fail("sale " + std::to_string(sale.number) + ": its tender leaves " + money(left));
    if (sale.total != sale.written_total)
        fail("sale " + std::to_string(sale.number) + ": the sale list writes " +
             money(sale.written_total) + ", its items make " + money(sale.total));
}

std::string order_name(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "Sale-%05d", number);
    return name;
}

void check_order(const Sale& sale) {
    const std::string name = order_name(sale.number);
    CFIndexClear(kWorkList);
    if (open_list(kCompletedOrdersFolder, kWorkList, name) != 0) {
        fail(name + ": no posted order file");
        return;
    }
    if (CFIndexGet(kWorkList, kCustomerEntry) != sale.customer)
        fail(name + ": customer " + CFIndexGet(kWorkList, kCustomerEntry) + ", rung up for " +
             sale.customer);
    if (CFIndexGet(kWorkList, 229) != "Posted")
        fail(name + ": status " + CFIndexGet(kWorkList, 229));
    for (size_t k = 0; k < sale.lines.size(); ++k) {
        const std::string record = CFIndexGet(kWorkList, int(k) + 1);
        const Line& want = sale.lines[k];
        if (field_of(record, 1) != want.id || stored_cents(field_of(record, 9)) != want.quantity)
            fail(name + " line " + std::to_string(k + 1) + ": " + field_of(record, 1) + " x " +
                 field_of(record, 9) + ", rung up " + want.id + " x " + money(want.quantity));
    }
    if (!field_of(CFIndexGet(kWorkList, int(sale.lines.size()) + 1), 1).empty())
        fail(name + ": a line more than was rung up");
    if (stored_cents(CFIndexGet(kWorkList, kTipEntry)) != sale.tip)
        fail(name + ": tip " + CFIndexGet(kWorkList, kTipEntry) + ", given " + money(sale.tip));
    // A payment record for each payment: its type's name, the amount and the balance after it.
    Cents balance = sale.total;
    for (size_t k = 0; k <= sale.payments.size(); ++k) {
        const std::string record = CFIndexGet(kWorkList, 311 + int(k));
        if (k == sale.payments.size()) {
            if (!field_of(record, 1).empty()) fail(name + ": a payment more than was taken");
            break;
        }
        const Payment& want = sale.payments[k];
        if (!want.charged) balance -= want.amount;
        const std::string where = name + " payment " + std::to_string(k + 1) + ": ";
        if (stored_cents(field_of(record, 2)) != want.amount)
            fail(where + field_of(record, 2) + ", taken " + money(want.amount));
        if (want.type.empty() ? field_of(record, 1) == "Cash" : field_of(record, 1) != want.type)
            fail(where + "type " + field_of(record, 1));
        if (stored_cents(field_of(record, 3)) != balance)
            fail(where + "balance " + field_of(record, 3) + ", left " + money(balance));
    }
    CFIndexClear(kWorkList);
}

void check_stock(const std::vector<Sale>& sales) {
    std::map<std::string, Cents> sold; // in hundredths
    for (const Sale& sale : sales)
        for (const Line& line : sale.lines)
            sold[line.id] += line.quantity;
    for (const auto& [id, item] : kItems) {
        if (item.stock < 0) continue;
        CFIndexClear(kWorkList);
        if (open_list(kItemFolder, kWorkList, id) != 0) {
            fail("item " + id + ": no record");
            continue;
        }
        const Cents left = stored_cents(CFIndexGet(kWorkList, 9));
        if (left != item.stock * Cents(100) - sold[id])
            fail("item " + id + ": stock " + CFIndexGet(kWorkList, 9) + ", should be " +
                 money(item.stock * Cents(100) - sold[id]));
    }
    CFIndexClear(kWorkList);
}

void check_day_total(const std::vector<Sale>& sales) {
    Cents day = 0;
    for (const Sale& sale : sales)
        day += sale.total;
    CFIndexClear(kWorkList);
    if (open_list(kDailyTotalsFolder, kWorkList, kDailyTotalsFile) != 0) {
        fail("no day totals file");
        return;
    }
    const std::string stored =
        CFIndexGet(kWorkList, daily_day_amount_entry(GetDayOfYearForCurrentDate()));
    if (stored_cents(stored) != day) fail("day total " + stored + ", rung up " + money(day));
    CFIndexClear(kWorkList);
}

// Each gift card sold: its record holds what was loaded less what was paid with it.
void check_gift_cards(const std::vector<Sale>& sales) {
    std::map<std::string, Cents> loaded, left;
    for (const Sale& sale : sales) {
        for (const Line& line : sale.lines)
            if (!line.gift_card.empty()) {
                loaded[line.gift_card] += line.price;
                left[line.gift_card] += line.price;
            }
        for (const Payment& payment : sale.payments)
            if (!payment.gift_card.empty()) left[payment.gift_card] -= payment.amount;
    }
    for (const auto& [number, balance] : left) {
        CFIndexClear(kWorkList);
        if (open_list(kGiftCardFolder, kWorkList, number) != 0) {
            fail("gift card " + number + ": no record");
            continue;
        }
        if (stored_cents(CFIndexGet(kWorkList, kGiftLoaded)) != loaded[number])
            fail("gift card " + number + ": loaded " + CFIndexGet(kWorkList, kGiftLoaded) +
                 ", sold " + money(loaded[number]));
        if (stored_cents(CFIndexGet(kWorkList, kGiftBalance)) != balance)
            fail("gift card " + number + ": balance " + CFIndexGet(kWorkList, kGiftBalance) +
                 ", left " + money(balance));
    }
    CFIndexClear(kWorkList);
}

// Each customer who bought: the record's sales to date are the sales rung up for it, and its
// history keeps each order with the balance the customer still owes on it.
void check_customers(const std::vector<Sale>& sales) {
    for (const auto& [customer, level] : kTaxLevels) {
        if (customer == "_SALES") continue;
        Cents bought = 0;
        std::map<std::string, Cents> owed; // by invoice number
        for (const Sale& sale : sales)
            if (sale.customer == customer) {
                bought += sale.total;
                char invoice[16];
                std::snprintf(invoice, sizeof invoice, "S%05d", 1000 + sale.number);
                owed[invoice] = sale.charged;
            }
        CFIndexClear(kWorkList);
        if (open_list(kContactFolder, kWorkList, customer) != 0) {
            fail("customer " + customer + ": no record");
            continue;
        }
        if (stored_cents(CFIndexGet(kWorkList, kSalesToDate)) != bought)
            fail("customer " + customer + ": sales to date " + CFIndexGet(kWorkList, kSalesToDate) +
                 ", rung up " + money(bought));
        for (const auto& [invoice, balance] : owed) {
            bool found = false;
            for (int e = 500; e <= 600 && !found; ++e) {
                const std::string line = CFIndexGet(kWorkList, e);
                if (field_of(line, 1) != invoice) continue;
                found = true;
                if (stored_cents(field_of(line, 5)) != balance)
                    fail("customer " + customer + " " + invoice + ": owes " + field_of(line, 5) +
                         ", charged " + money(balance));
            }
            if (!found) fail("customer " + customer + ": no history of " + invoice);
        }
    }
    CFIndexClear(kWorkList);
}

// The slot of the session's payment totals ("DB Payments") a payment adds to.
int payment_slot(const Payment& payment) {
    if (payment.charged) return 49;
    if (!payment.gift_card.empty()) return 45;
    if (payment.card) return 35; // the day's card is a Visa
    if (payment.type == "Cheque") return 43;
    if (payment.type == "Coupon") return 44;
    return 47; // cash
}

// The first session's drawer as the clerk counted it, kept with its payment totals (in list 0):
// the cash counted is the starting cash and the cash taken, and every other kind is confirmed
// as the till shows it, so nothing is over or short.
void check_counted_drawer(const std::map<int, Cents>& by_slot) {
    const auto slot = [&](int s) { return by_slot.count(s) ? by_slot.at(s) : 0; };
    const Cents cash = slot(47);
    Cents other = 0; // what else the drawer holds: everything but cash and store charges
    for (const auto& [s, amount] : by_slot)
        if (s != 47 && s != 49) other += amount;
    if (CFIndexGet(kWorkList, kKeptReconciled) != kKeptReconciledMark) {
        fail("the first session's archive keeps no reconciliation");
        return;
    }
    const std::pair<int, Cents> wants[] = {
        {kKeptStartingCash, kStartingCash},       {kKeptCountedCurrency, kStartingCash + cash},
        {kKeptCashVariance, 0},                   {kKeptCalculatedOther, other},
        {kKeptCountedOther, other},               {kKeptOtherVariance, 0},
        {kKeptTotalVariance, 0},                  {kKeptCountedBase + 47, cash},
        {kKeptCountedBase + 35, slot(35)},        {kKeptCountedBase + 49, 0},
    };
    for (const auto& [entry, want] : wants)
        if (stored_cents(CFIndexGet(kWorkList, entry)) != want)
            fail("the kept reconciliation, entry " + std::to_string(entry) + ": " +
                 CFIndexGet(kWorkList, entry) + ", counted " + money(want));
}

// The payment totals by kind of each session: the open one's "DB Payments", and the copy of the
// first session's that its close kept, with the drawer as it was counted.
void check_payment_totals(const std::vector<Sale>& sales) {
    const size_t second = g_restarts.empty() ? 0 : g_restarts.back();
    const auto totals = [&](size_t from, size_t to) {
        std::map<int, Cents> by_slot;
        for (size_t k = from; k < to && k < sales.size(); ++k)
            for (const Payment& payment : sales[k].payments)
                by_slot[payment_slot(payment)] += payment.amount;
        return by_slot;
    };
    const auto compare = [](const std::string& what, const std::map<int, Cents>& want) {
        for (int slot = 35; slot <= 50; ++slot) {
            const Cents stored = stored_cents(CFIndexGet(kWorkList, slot));
            const Cents rung = want.count(slot) ? want.at(slot) : 0;
            if (stored != rung)
                fail(what + " slot " + std::to_string(slot) + ": " + CFIndexGet(kWorkList, slot) +
                     ", taken " + money(rung));
        }
    };
    CFIndexClear(kWorkList);
    if (open_list(kOpenJournalFolder, kWorkList, kPaymentsFile) != 0)
        fail("no \"DB Payments\"");
    else
        compare("DB Payments", totals(second, sales.size()));
    if (g_restarts.empty()) return;
    // The opening of a day and each close keep a copy; the first session's is the one that
    // holds takings.
    std::vector<std::string> kept;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(folder_path(kSessionArchiveFolder), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("_session", 0) != 0) continue;
        CFIndexClear(kWorkList);
        if (open_list(kSessionArchiveFolder, kWorkList, name) != 0) continue;
        for (int slot = 35; slot <= 50; ++slot)
            if (stored_cents(CFIndexGet(kWorkList, slot)) != 0) {
                kept.push_back(name);
                break;
            }
    }
    CFIndexClear(kWorkList);
    if (kept.size() != 1 || open_list(kSessionArchiveFolder, kWorkList, kept[0]) != 0) {
        fail(std::to_string(kept.size()) + " kept payment totals with takings, not 1");
    } else {
        compare("the first session's payment totals", totals(0, second));
        check_counted_drawer(totals(0, second));
    }
    CFIndexClear(kWorkList);
}

// The card the day swipes (scripts/day_of_trade types these tracks): its number, holder and
// expiry as the tracks hold them, and its track 2 as the card client is sent it.
const std::string kSwipedNumber = "4012888888881881";
const std::string kSwipedHolder = "DOE, JANE";
const std::string kDeclinedNumber = "4000000000000002"; // the card client declines it

std::string swiped_request(const std::string& number, Cents amount) {
    return "request=sale\ntype=Charge\ncard type=Credit Card\naccount number=" + number +
           "\nexpiration date=1228\ntrack data=;" + number + "=28121010000000000?\namount=" +
           money(amount) + "\n";
}

// The card client's requests, one for each card payment in the order taken: a sale of the
// payment's amount, with the card keyed in, or swiped (its number and expiry from the tracks,
// and track 2).
void check_card_requests(const std::vector<Sale>& sales, const std::string& path) {
    std::vector<std::string> wants, requests;
    for (const Sale& sale : sales) {
        if (sale.declined != 0) wants.push_back(swiped_request(kDeclinedNumber, sale.declined));
        for (const Payment& payment : sale.payments)
            if (payment.swiped)
                wants.push_back(swiped_request(kSwipedNumber, payment.amount));
            else if (payment.card && payment.gift_card.empty())
                wants.push_back("request=sale\ntype=Charge\ncard type=Credit Card\n"
                                "account number=4111111111111111\nexpiration date=1229\n"
                                "amount=" +
                                money(payment.amount) + "\n");
    }
    std::ifstream in(path);
    std::string row, request;
    while (std::getline(in, row)) {
        if (row == "--") {
            requests.push_back(request);
            request.clear();
        } else if (row.rfind("reference number=", 0) != 0) { // the order's own
            request += row + "\n";
        }
    }
    if (requests != wants)
        fail("card client: " + std::to_string(requests.size()) + " requests, " +
             std::to_string(wants.size()) + " card payments taken, or not as taken");
}

// A sale paid by a swiped card: the order names the card's holder, its card payment shows the
// number masked, and neither the posted order nor its receipt keeps the whole number or the
// tracks (nor anything of a declined card swiped before).
void check_swiped_cards(const std::vector<Sale>& sales, const std::string& receipts) {
    const std::string masked = "xxxxxxxxxx" + kSwipedNumber.substr(kSwipedNumber.size() - 4);
    for (const Sale& sale : sales) {
        auto swiped = std::find_if(sale.payments.begin(), sale.payments.end(),
                                   [](const Payment& p) { return p.swiped; });
        if (swiped == sale.payments.end()) continue;
        const std::string name = order_name(sale.number);
        CFIndexClear(kWorkList);
        if (open_list(kCompletedOrdersFolder, kWorkList, name) != 0) continue; // check_order says
        if (CFIndexGet(kWorkList, 228) != kSwipedHolder)
            fail(name + ": card holder \"" + CFIndexGet(kWorkList, 228) + "\", swiped " +
                 kSwipedHolder);
        const std::string payment =
            CFIndexGet(kWorkList, 311 + int(swiped - sale.payments.begin()));
        if (field_of(payment, 1) != "Card" || field_of(payment, 6) != masked)
            fail(name + ": the swiped card's payment is " + payment);
        for (int k = 1; k <= 600; ++k)
            for (const std::string& number : {kSwipedNumber, kDeclinedNumber})
                if (CFIndexGet(kWorkList, k).find(number) != std::string::npos)
                    fail(name + ": entry " + std::to_string(k) + " keeps a swiped card's number");
        CFIndexClear(kWorkList);
        char receipt[64];
        std::snprintf(receipt, sizeof receipt, "Receipt S%05d.pdf", 1000 + sale.number);
        const std::string text = printed_text(receipts + "/" + receipt);
        if (text.find("Card") == std::string::npos || text.find(masked) == std::string::npos ||
            text.find(kSwipedNumber) != std::string::npos)
            fail(std::string(receipt) + ": the swiped card is not shown masked in\n" + text);
    }
}

// Each cancelled order: out of the active orders, never posted (its number is the next sale's),
// and its lines kept in the deleted orders for Restore. Stock and the journal leave its lines
// out, as the checks above do.
void check_cancelled() {
    for (const Sale& sale : g_cancelled) {
        const std::string name = order_name(sale.number);
        std::string path;
        if (folder_file_path(kActiveOrdersFolder, name, path) == 0 &&
            std::filesystem::exists(path))
            fail(name + ": the cancelled order is still an active order");
        CFIndexClear(kWorkList);
        if (open_list(kDeletedFolder, kWorkList, name) != 0) {
            fail(name + ": the cancelled order is not kept for Restore");
            continue;
        }
        for (size_t k = 0; k <= sale.lines.size(); ++k) {
            const std::string record = CFIndexGet(kWorkList, int(k) + 1);
            const std::string want = k < sale.lines.size() ? sale.lines[k].id : "";
            if (field_of(record, 1) != want)
                fail(name + " kept line " + std::to_string(k + 1) + ": \"" + field_of(record, 1) +
                     "\", cancelled \"" + want + "\"");
        }
        if (CFIndexGet(kWorkList, 229) == "Posted") fail(name + ": the cancelled order is posted");
    }
    CFIndexClear(kWorkList);
}

// The session journal: a sell record for each line, a payment record for each sale.
void check_journal(const std::vector<Sale>& sales) {
    std::string path;
    if (folder_file_path(kActiveOrdersFolder, "_session", path) != 0 ||
        read_dynamic_file(kJournalArray, path) != 0) {
        fail("no session journal");
        return;
    }
    size_t want_sells = 0;
    std::multiset<Cents> want_payments, payments;
    const size_t first = g_restarts.empty() ? 0 : g_restarts.back(); // the open session's
    for (size_t k = first; k < sales.size(); ++k) {
        want_sells += sales[k].lines.size();
        for (const Payment& payment : sales[k].payments)
            want_payments.insert(payment.amount);
    }
    size_t sells = 0;
    for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row) {
        if (journal_field(row, 12) == "10-Sell") ++sells;
        if (journal_field(row, 12) == "30-Payment")
            payments.insert(stored_cents(journal_field(row, 3)));
    }
    reset_journal_store();
    if (sells != want_sells)
        fail("journal: " + std::to_string(sells) + " sell records, rung up " +
             std::to_string(want_sells) + " lines");
    if (payments != want_payments) fail("journal: the payment records are not the payments taken");
}

// Each discounted line: the order file keeps the per cent and the price less it, the order's
// tax is due on what is left, and the open session's journal sells the line at that price.
void check_line_discounts(const std::vector<Sale>& sales) {
    constexpr int kNote = 17;                                        // a line's discount
    constexpr int kSubtotalEntry = 269, kTaxEntry = 270, kTotalEntry = 271; // of the order
    const size_t open_session = g_restarts.empty() ? 0 : g_restarts.back();
    std::string path;
    const bool journal = folder_file_path(kActiveOrdersFolder, "_session", path) == 0 &&
                         read_dynamic_file(kJournalArray, path) == 0;
    for (size_t s = 0; s < sales.size(); ++s) {
        const Sale& sale = sales[s];
        const std::string name = order_name(sale.number);
        char invoice[16];
        std::snprintf(invoice, sizeof invoice, "S%05d", 1000 + sale.number);
        for (size_t k = 0; k < sale.lines.size(); ++k) {
            const Line& line = sale.lines[k];
            if (line.discount == 0) continue;
            const Cents price = discounted(kItems.at(line.id).price, line);
            const Cents amount = (price * line.quantity + 50) / 100;
            const std::string where = name + " line " + std::to_string(k + 1) + ": ";
            CFIndexClear(kWorkList);
            if (open_list(kCompletedOrdersFolder, kWorkList, name) != 0) continue; // told above
            const std::string record = CFIndexGet(kWorkList, int(k) + 1);
            if (trim(field_of(record, kNote)) != std::to_string(line.discount))
                fail(where + "discount \"" + field_of(record, kNote) + "\", given " +
                     std::to_string(line.discount));
            if (stored_cents(field_of(record, 3)) != price ||
                stored_cents(field_of(record, 4)) != amount)
                fail(where + field_of(record, 3) + " / " + field_of(record, 4) + ", less " +
                     std::to_string(line.discount) + " % " + money(price) + " / " + money(amount));
            const std::pair<int, Cents> totals[] = {
                {kSubtotalEntry, sale.subtotal}, {kTaxEntry, sale.tax}, {kTotalEntry, sale.total}};
            for (const auto& [entry, want] : totals)
                if (stored_cents(CFIndexGet(kWorkList, entry)) != want)
                    fail(name + " entry " + std::to_string(entry) + ": " +
                         CFIndexGet(kWorkList, entry) + ", worked out " + money(want));
            if (s < open_session) continue; // its journal is the closed session's
            int sold = 0;
            for (int32_t row = 1; journal && row <= dyn_last(kJournalArray); ++row)
                if (journal_field(row, 12) == "10-Sell" && journal_field(row, 15) == invoice &&
                    journal_field(row, 1) == line.id) {
                    ++sold;
                    if (stored_cents(journal_field(row, 4)) != amount ||
                        trim(journal_field(row, kNote)) != std::to_string(line.discount))
                        fail(where + "journal " + journal_field(row, 4) + " less \"" +
                             journal_field(row, kNote) + "\", sold at " + money(amount));
                }
            if (sold != 1) fail(where + std::to_string(sold) + " journal sell records, not 1");
        }
    }
    CFIndexClear(kWorkList);
    if (journal) reset_journal_store();
}

// A printed text holds a line with the label and the amount on it as a word of its own.
bool line_with(const std::string& text, const std::string& label, const std::string& amount) {
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(label) == std::string::npos) continue;
        std::stringstream words(line);
        std::string word;
        while (words >> word)
            if (word == amount) return true;
    }
    return false;
}

// The day-end reports printed at the first session's close: the reconciliation and the session's
// Department Summary, their figures against the first session's sales.
void check_day_end_reports(const std::vector<Sale>& sales, const std::string& folder) {
    if (g_restarts.empty()) return;
    const size_t closed = g_restarts.front();
    Cents gross = 0, tax = 0, cash = 0, paid = 0, charged = 0;
    std::map<int, Cents> by_slot;
    for (size_t k = 0; k < closed && k < sales.size(); ++k) {
        gross += sales[k].total;
        tax += sales[k].tax;
        for (const Payment& payment : sales[k].payments) {
            by_slot[payment_slot(payment)] += payment.amount;
            if (payment_slot(payment) == 47) cash += payment.amount;
            if (payment.charged)
                charged += payment.amount;
            else
                paid += payment.amount;
        }
    }
    const auto check = [&](const std::string& name,
                           const std::vector<std::pair<std::string, Cents>>& wants) {
        const auto text = printed(folder + "/" + name + ".pdf", name);
        if (!text) return;
        for (const auto& [label, amount] : wants)
            if (!line_with(*text, label, money(amount)))
                fail(name + ": no \"" + label + "\" of " + money(amount) + " in\n" + *text);
    };
    check("Drawer Reconciliation", {{"Starting Cash", kStartingCash},
                                    {"Cash Counted", kStartingCash + cash},
                                    {"Total Payments", paid},
                                    {"Cash Variance", 0},
                                    {"Other Variance", 0},
                                    {"Total Variance", 0}});
    check("Department Summary", {{"Gross Sales Total", gross},
                                 {"Tax collected", tax},
                                 {"Total Payments", paid + charged},
                                 {"CASH", cash}});
}

// Each receipt: its items, its total, what was tendered and the change.
void check_receipts(const std::vector<Sale>& sales, const std::string& folder) {
    for (const Sale& sale : sales) {
        char name[64];
        std::snprintf(name, sizeof name, "Receipt S%05d.pdf", 1000 + sale.number);
        const auto text = printed(folder + "/" + name, name);
        if (!text) continue;
        std::vector<std::string> wants = {money(sale.total)};
        for (const Line& line : sale.lines)
            wants.push_back(kItems.at(line.id).name);
        if (sale.payments.size() == 1 && sale.tendered != sale.total) {
            wants.push_back(money(sale.tendered));
            wants.push_back(money(sale.tendered - sale.total));
        }
        expect_in(*text, name, wants);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!start("day_check", argc, argv, 3, "SALES RECEIPTS CARD_REQUESTS")) return 2;
    std::vector<Sale> sales = read_sales(argv[1]);
    for (Sale& sale : sales)
        work_out(sale);

    if (!open_database()) return 1;
    for (const Sale& sale : sales)
        check_order(sale);
    check_stock(sales);
    check_day_total(sales);
    check_gift_cards(sales);
    check_customers(sales);
    check_payment_totals(sales);
    check_card_requests(sales, argv[3]);
    check_swiped_cards(sales, argv[2]);
    check_journal(sales);
    check_line_discounts(sales);
    check_receipts(sales, argv[2]);
    check_cancelled();
    check_day_end_reports(sales, argv[2]);
    return finish(std::to_string(sales.size()) + " sales");
}
