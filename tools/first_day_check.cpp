// first_day_check: checks the stored files of a new owner's first day (scripts/first_day)
// against what the day typed in, with the sale's figures written here by hand, never taken from
// the program's totals routines.
//
//   first_day_check DOCUMENTS
//
// DOCUMENTS is the folder the receipt and the report were printed to as PDF files. The database
// is the one the program finds in HOME. Each mismatch is a line on standard error; the exit
// status is 1 when there is any.
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "platform/app.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/run_program.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

int g_failures = 0;
void fail(const std::string& what) {
    ++g_failures;
    std::fprintf(stderr, "first_day_check: %s\n", what.c_str());
}

// Field k (from 1) of a tab-separated record.
std::string field_of(const std::string& record, int k) {
    std::stringstream in(record);
    std::string field;
    for (int n = 1; n <= k && std::getline(in, field, '\t'); ++n)
        if (n == k) return field;
    return {};
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

long long cents(const std::string& text) {
    return std::llround(text_value(text) * 100);
}

// One stored record's entries, each compared with the text the day typed (or a money amount in
// cents where `amount` is set).
struct Want {
    int entry;
    std::string text;
    long long amount = -1;
};
bool load(int folder, const std::string& name) {
    CFIndexClear(kWorkList);
    if (open_list(folder, kWorkList, name) == 0) return true;
    fail(name + ": no stored record");
    return false;
}
void check_record(int folder, const std::string& name, const std::vector<Want>& wants) {
    if (!load(folder, name)) return;
    for (const Want& want : wants) {
        const std::string stored = CFIndexGet(kWorkList, want.entry);
        const bool same =
            want.amount >= 0 ? cents(stored) == want.amount : trimmed(stored) == want.text;
        if (!same)
            fail(name + " entry " + std::to_string(want.entry) + ": \"" + stored + "\", typed \"" +
                 (want.amount >= 0 ? std::to_string(want.amount) + " cents" : want.text) + "\"");
    }
    CFIndexClear(kWorkList);
}

// Item record fields; contact record fields; the posted order's entries.
constexpr int kDescription = 2, kPrice = 3, kTaxCode = 8, kOnHand = 9, kDepartment = 13;
constexpr int kName = 2, kAddress = 4, kContactType = 13;
constexpr int kCustomer = 201, kTax1 = 260, kTotal = 271, kStatus = 229, kClerk = 231;
constexpr int kFirstPayment = 311;

// Each sale, by hand: one Rye Bread at 4.50 with the 8.25 % sales tax (0.37125, 0.37) makes
// 4.87, paid in cash.
constexpr long long kSaleTax = 37, kSaleTotal = 487;

void check_text(const std::string& path, const std::vector<std::string>& wants) {
    if (!std::filesystem::exists(path)) {
        fail(path + ": not printed");
        return;
    }
    const std::string text = run_program({"pdftotext", "-layout", path, "-"});
    for (const std::string& want : wants)
        if (text.find(want) == std::string::npos)
            fail(std::filesystem::path(path).filename().string() + ": no \"" + want + "\" in\n" +
                 text);
}

// The printed line of `path` that holds `first` holds each of `wants` too.
void check_line(const std::string& path, const std::string& first,
                const std::vector<std::string>& wants) {
    if (!std::filesystem::exists(path)) return; // check_text says so
    std::istringstream text(run_program({"pdftotext", "-layout", path, "-"}));
    for (std::string line; std::getline(text, line);) {
        if (line.find(first) == std::string::npos) continue;
        for (const std::string& want : wants)
            if (line.find(want) == std::string::npos)
                fail(std::filesystem::path(path).filename().string() + ": no \"" + want +
                     "\" in the line of " + first + ":\n" + line);
        return;
    }
    fail(std::filesystem::path(path).filename().string() + ": no line of " + first);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: first_day_check DOCUMENTS\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    set_program_defaults();
    std::string message;
    if (find_database_folder(message) != FolderSearch::Found || OpenDatabase() != 0) {
        std::fprintf(stderr, "first_day_check: no database: %s\n", message.c_str());
        return 1;
    }
    const std::string documents = argv[1];

    check_record(kDefaultFolder, "Preferences",
                 {{kPrefCompanyName, "Rye & Co"},
                  {kPrefAddress1, "12 Mill Lane"},
                  {kPrefCity, "Dunmore"},
                  {kPrefTax1Rate, "0.0825"},
                  {kPrefTax1Name, "Sales Tax"}});
    // The three items; the stocked one has sold two of its 24.
    check_record(kItemFolder, "I01001",
                 {{kDescription, "Rye Bread"},
                  {kPrice, "", 450},
                  {kTaxCode, "1"},
                  {kOnHand, "", 2200},
                  {kDepartment, "Bakery"}});
    check_record(kItemFolder, "I01002", {{kDescription, "Oat Milk"}, {kPrice, "", 295}});
    check_record(kItemFolder, "I01003", {{kDescription, "Honey Jar"}, {kPrice, "", 600}});
    check_record(kContactFolder, "C00001",
                 {{kName, "Ada Moss"}, {kAddress, "3 Quay Road"}, {kContactType, "Customer"}});
    check_record(kContactFolder, "C00002", {{kName, "Lee Hart"}, {kContactType, "Employee"}});

    // The touch key: a key of the keypad file sells the item.
    if (load(kDefaultFolder, "Keypad")) {
        bool found = false;
        for (int entry = 0; entry <= 2000 && !found; ++entry)
            found = field_of(CFIndexGet(kWorkList, entry), 1) == "I01001";
        if (!found) fail("Keypad: no touch key for I01001");
        CFIndexClear(kWorkList);
    }

    // The posted orders, the first day's and the next session's: the line rung up, its tax and
    // total, the clerk, the cash payment; and each one's receipt.
    for (const std::string number : {"1", "2"}) {
        const std::string order = "Sale-0000" + number;
        check_record(kCompletedOrdersFolder, order,
                     {{kCustomer, "_SALES"},
                      {kStatus, "Posted"},
                      {kClerk, "C00002"},
                      {kTax1, "", kSaleTax},
                      {kTotal, "", kSaleTotal}});
        if (load(kCompletedOrdersFolder, order)) {
            const std::string line = CFIndexGet(kWorkList, 1);
            if (field_of(line, 1) != "I01001" || cents(field_of(line, 9)) != 100)
                fail(order + " line 1: " + line);
            if (!field_of(CFIndexGet(kWorkList, 2), 1).empty()) fail(order + ": a second line");
            const std::string payment = CFIndexGet(kWorkList, kFirstPayment);
            if (field_of(payment, 1) != "Cash" || cents(field_of(payment, 2)) != kSaleTotal)
                fail(order + " payment: " + payment);
            CFIndexClear(kWorkList);
        }
        check_text(documents + "/Receipt S0100" + number + ".pdf",
                   {"Rye & Co", "Rye Bread", "4.87"});
    }
    // The Sales report as printed: every column of the page, the sale's order number and clerk
    // on its line.
    check_text(documents + "/Sales.pdf", {"Sales", "Item ID", "Description", "Qty", "Unit Price",
                                          "Ext. Price", "Date", "Order #", "Clerk", "Trans. Info"});
    check_line(documents + "/Sales.pdf", "I01001", {"Rye Bread", "4.50", "S01001", "C00002"});
    std::printf("first_day_check: %d mismatches\n", g_failures);
    return g_failures == 0 ? 0 : 1;
}
