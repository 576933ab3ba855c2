// A year of trading for the benchmarks, written through the project's own journal writer
// (AddTransaction, then write_session into the sessions folder): 365 day files of 125 sales of
// four lines each (~500 a day, ~180,000 in all): two items, the tax and a payment.
#pragma once

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench_year {

inline constexpr int kDays = 365;
inline constexpr int kSalesPerDay = 125;
inline constexpr int kYear = 2026;

// The first line of a sale: its transaction code, item ID, quantity and unit price.
struct FirstLine {
    std::string code;
    std::string id;
    std::string quantity;
    std::string amount;
};

inline constexpr const char* kClerks[] = {"Kim", "Ann", "Lee", "Sam"};
inline constexpr const char* kTenders[] = {"Cash", "VISA", "Check", "Gift Card"};
inline constexpr const char* kDepartments[] = {"Coffee", "Tea", "Bakery", "Kitchen", "Drinks",
                                               "Retail"};
inline constexpr double kTaxRate = 0.07;

// Money as the journal stores it: two decimals, a leading blank before a number not negative.
inline std::string money_text(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%.2f", value < 0 ? "" : " ", value);
    return buf;
}

// Writes the year; `first_line(day, sale)` chooses each sale's first line. Each sale is rung up
// by one of four clerks at one of two drawers and paid by one of four tenders; its second line
// is now and then a return (every 20th sale) or discounted 10 % (every 7th). Every line carries
// its quantity, unit price and amount, the moment of the sale (field 14), the invoice, the
// department and the order. The number of lines written.
inline int64_t write_trading_year(const std::function<FirstLine(int day, int sale)>& first_line) {
    int64_t lines = 0;
    for (int day = 1; day <= kDays; ++day) {
        dyn_empty(kJournalArray);
        const DateTime date = DayOfYearGetDate(int16_t(day), kYear);
        int64_t stamp = seconds_of({date.year, date.month, date.day, 9, 0, 0});
        for (int s = 0; s < kSalesPerDay; ++s) {
            const int number = day * 1000 + s;
            const std::string order = "Sale-" + std::to_string(number);
            const std::string clerk = kClerks[(s + day) % 4];
            const std::string drawer = "Drawer " + std::to_string(1 + s % 2);
            const std::string department = kDepartments[s % 6];
            auto line = [&](const std::string& code, const std::string& id,
                            const std::string& description, double quantity, double price,
                            double amount, const std::string& discount) {
                clearTransactionData();
                g_array_A[1] = id;
                g_array_A[2] = description;
                g_array_A[3] = money_text(price);
                g_array_A[4] = money_text(amount);
                g_array_A[5] = money_text(amount);
                g_array_A[6] = "C" + std::to_string(s % 40);
                g_array_A[7] = "Sales";
                g_array_A[8] = "1";
                g_array_A[9] = std::to_string(int(quantity));
                g_array_A[10] = clerk;
                g_array_A[11] = drawer;
                g_array_A[12] = code;
                g_array_A[14] = seconds_text(stamp);
                g_array_A[15] = "INV" + std::to_string(number);
                g_array_A[16] = department;
                g_array_A[17] = discount;
                g_array_A[18] = "current";
                g_array_A[19] = order;
                AddTransaction();
                ++lines;
            };
            const FirstLine first = first_line(day, s);
            const double qty1 = std::atof(first.quantity.c_str());
            const double price1 = std::atof(first.amount.c_str());
            line(first.code, first.id, "Item " + first.id + " description", qty1, price1,
                 qty1 * price1, "");
            const bool returned = s % 20 == 0, discounted = s % 7 == 0;
            const double qty2 = returned ? -1 : 1;
            const double amount2 = qty2 * 12.50 * (discounted ? 0.9 : 1.0);
            line("10-Sell", "B" + std::to_string(s % 300), "Second item", qty2, 12.50, amount2,
                 discounted ? "10" : "");
            const double subtotal = qty1 * price1 + amount2;
            const double tax = double(int64_t(subtotal * kTaxRate * 100 + 0.5)) / 100;
            line("50-Tax", "Sales Tax", "Sales Tax", 1, subtotal, tax, "");
            line("30-Payment", kTenders[(s / 3) % 4], "Payment", 1, subtotal + tax,
                 subtotal + tax, "");
            stamp += 240;
        }
        char name[32];
        std::snprintf(name, sizeof name, "_session_%04d_%03d", kYear, day);
        if (write_session(name, kSessionsFolder) != 0) std::exit(1);
    }
    dyn_empty(kJournalArray);
    return lines;
}

} // namespace bench_year
