// day_check: checks the stored files of the day of trade (scripts/day_of_trade) against what the
// day rang up, with figures worked out here from this file's own item table, never from the
// program's totals routines.
//
//   day_check SALES RECEIPTS
//
// SALES is the day's sale list (tests/data/day-of-trade/sales.txt); RECEIPTS the folder the
// receipts were printed to as PDF files. The database is the one the program finds in HOME.
// Each mismatch is a line on standard error; the exit status is 1 when there is any.
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "platform/app.h"
#include "platform/geometry.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "support/run_program.h"

#include <cmath>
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

using Cents = long long;

// The demo café's items the day sells: price in cents, taxed at 8 % or not, stock at the start
// (-1: kept without stock).
struct Item {
    const char* name;
    Cents price;
    bool taxed;
    int stock;
};
const std::map<std::string, Item> kItems = {
    {"1001", {"Espresso", 220, true, -1}},
    {"1002", {"Double Espresso", 280, true, -1}},
    {"1003", {"Americano", 260, true, -1}},
    {"1004", {"Cappuccino", 320, true, -1}},
    {"1005", {"Latte", 340, true, -1}},
    {"1006", {"Flat White", 330, true, -1}},
    {"1007", {"Mocha", 360, true, -1}},
    {"1008", {"Hot Chocolate", 300, true, -1}},
    {"1009", {"Black Tea", 220, true, -1}},
    {"1010", {"Green Tea", 240, true, -1}},
    {"1011", {"Chai Latte", 340, true, -1}},
    {"2001", {"Butter Croissant", 250, false, 40}},
    {"2002", {"Almond Croissant", 310, false, 30}},
    {"2003", {"Blueberry Muffin", 290, false, 36}},
    {"2004", {"Cinnamon Roll", 320, false, 24}},
    {"2005", {"Banana Bread Slice", 275, false, 20}},
    {"2006", {"Scone with Jam", 295, false, 24}},
    {"3001", {"Ham and Cheese Toastie", 550, true, 20}},
    {"3002", {"Tomato Soup", 480, true, 15}},
    {"3003", {"Avocado Toast", 620, true, 15}},
    {"3004", {"Chicken Wrap", 650, true, 18}},
    {"3005", {"Garden Salad", 590, true, 12}},
    {"4001", {"Still Water 500 ml", 180, true, 96}},
    {"4002", {"Sparkling Water 500 ml", 190, true, 96}},
    {"4003", {"Orange Juice", 290, true, 48}},
    {"4004", {"Apple Juice", 290, true, 48}},
    {"4005", {"Lemonade", 260, true, 48}},
    {"5001", {"Coffee Beans 250 g", 850, false, 20}},
    {"5002", {"Ceramic Mug", 900, true, 12}},
};
constexpr Cents kTaxPercent = 8;
constexpr Cents kStartingCash = 10000;

struct Line {
    std::string id;
    int quantity = 1;
    bool touched = false; // rung up by its touch key
};
struct Sale {
    int number = 0; // the order number
    std::vector<Line> lines;
    std::string tender;
    Cents written_total = 0; // as the sale list writes it by hand
    Cents subtotal = 0, tax = 0, total = 0, tendered = 0;
};

int g_failures = 0;
std::vector<size_t> g_restarts; // the number of sales rung up before each restart
void fail(const std::string& what) {
    ++g_failures;
    std::fprintf(stderr, "day_check: %s\n", what.c_str());
}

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
    std::snprintf(text, sizeof text, "%lld.%02lld", c / 100, c % 100);
    return text;
}
// A stored amount in cents, rounded to the cent.
Cents stored_cents(const std::string& text) {
    return std::llround(text_value(text) * 100);
}

std::vector<Sale> read_sales(const std::string& path) {
    std::vector<Sale> sales;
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
        sale.number = int(sales.size()) + 1;
        sale.tender = trim(tender);
        sale.written_total = cents_of(total);
        std::stringstream tokens(lines);
        std::string token;
        while (tokens >> token) {
            Line line;
            std::string what = token.substr(token.find(':') + 1);
            if (const size_t star = what.find('*'); star != std::string::npos) {
                line.quantity = std::stoi(what.substr(star + 1));
                what.erase(star);
            }
            line.id = what;
            line.touched = token.rfind("k:", 0) == 0;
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
        sales.push_back(sale);
    }
    return sales;
}

// The figures of a sale, from the item table: tax is 8 % of the taxed amount, rounded half up
// to the cent.
void work_out(Sale& sale) {
    Cents taxed = 0;
    for (const Line& line : sale.lines) {
        auto it = kItems.find(line.id);
        if (it == kItems.end()) continue;
        const Cents amount = it->second.price * line.quantity;
        sale.subtotal += amount;
        if (it->second.taxed) taxed += amount;
    }
    sale.tax = (taxed * kTaxPercent + 50) / 100;
    sale.total = sale.subtotal + sale.tax;
    if (sale.tender == "fifty")
        sale.tendered = 5000;
    else if (sale.tender.rfind("cash:", 0) == 0)
        sale.tendered = cents_of(sale.tender.substr(5));
    else
        sale.tendered = sale.total;
    if (sale.total != sale.written_total)
        fail("sale " + std::to_string(sale.number) + ": the sale list writes " +
             money(sale.written_total) + ", its items make " + money(sale.total));
}

// Field k (from 1) of a tab-separated record.
std::string field_of(const std::string& record, int k) {
    std::stringstream in(record);
    std::string field;
    for (int n = 1; n <= k && std::getline(in, field, '\t'); ++n)
        if (n == k) return field;
    return {};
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
    if (CFIndexGet(kWorkList, 229) != "Posted")
        fail(name + ": status " + CFIndexGet(kWorkList, 229));
    for (size_t k = 0; k < sale.lines.size(); ++k) {
        const std::string record = CFIndexGet(kWorkList, int(k) + 1);
        const Line& want = sale.lines[k];
        if (field_of(record, 1) != want.id ||
            stored_cents(field_of(record, 9)) != want.quantity * 100)
            fail(name + " line " + std::to_string(k + 1) + ": " + field_of(record, 1) + " x " +
                 field_of(record, 9) + ", rung up " + want.id + " x " +
                 std::to_string(want.quantity));
    }
    if (!field_of(CFIndexGet(kWorkList, int(sale.lines.size()) + 1), 1).empty())
        fail(name + ": a line more than was rung up");
    if (stored_cents(field_of(CFIndexGet(kWorkList, 311), 2)) != sale.total)
        fail(name + ": payment " + field_of(CFIndexGet(kWorkList, 311), 2) + ", due " +
             money(sale.total));
    CFIndexClear(kWorkList);
}

void check_stock(const std::vector<Sale>& sales) {
    std::map<std::string, int> sold;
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
        if (left != Cents(item.stock - sold[id]) * 100)
            fail("item " + id + ": stock " + CFIndexGet(kWorkList, 9) + ", should be " +
                 std::to_string(item.stock - sold[id]));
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
        want_payments.insert(sales[k].total);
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
    if (payments != want_payments) fail("journal: the payment records are not the sales' totals");
}

// Each receipt: its items, its total, what was tendered and the change.
void check_receipts(const std::vector<Sale>& sales, const std::string& folder) {
    for (const Sale& sale : sales) {
        char name[64];
        std::snprintf(name, sizeof name, "Receipt S%05d.pdf", 1000 + sale.number);
        const std::string path = folder + "/" + name;
        if (!std::filesystem::exists(path)) {
            fail(std::string(name) + ": not printed");
            continue;
        }
        const std::string text = run_program({"pdftotext", "-layout", path, "-"});
        std::vector<std::string> wants = {money(sale.total)};
        for (const Line& line : sale.lines)
            wants.push_back(kItems.at(line.id).name);
        if (sale.tendered != sale.total) {
            wants.push_back(money(sale.tendered));
            wants.push_back(money(sale.tendered - sale.total));
        }
        for (const std::string& want : wants)
            if (text.find(want) == std::string::npos)
                fail(std::string(name) + ": no \"" + want + "\" in\n" + text);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: day_check SALES RECEIPTS\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    std::vector<Sale> sales = read_sales(argv[1]);
    for (Sale& sale : sales)
        work_out(sale);

    set_program_defaults();
    std::string message;
    if (find_database_folder(message) != FolderSearch::Found || OpenDatabase() != 0) {
        std::fprintf(stderr, "day_check: no database: %s\n", message.c_str());
        return 1;
    }
    for (const Sale& sale : sales)
        check_order(sale);
    check_stock(sales);
    check_day_total(sales);
    check_journal(sales);
    check_receipts(sales, argv[2]);
    std::printf("day_check: %zu sales, %d mismatches\n", sales.size(), g_failures);
    return g_failures == 0 ? 0 : 1;
}
