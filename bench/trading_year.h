// A year of trading for the benchmarks, written through the project's own journal writer
// (AddTransaction, then write_session into the sessions folder): 365 day files of 125 sales of
// four lines each (~500 a day, ~180,000 in all): two items, the tax and a cash payment.
#pragma once

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "shell/globals.h"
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

// The first line of a sale: its transaction code, item ID, quantity and amount.
struct FirstLine {
    std::string code;
    std::string id;
    std::string quantity;
    std::string amount;
};

// Writes the year; `first_line(day, sale)` chooses each sale's first line. The number of lines
// written.
inline int64_t write_trading_year(const std::function<FirstLine(int day, int sale)>& first_line) {
    int64_t lines = 0;
    for (int day = 1; day <= kDays; ++day) {
        dyn_empty(kJournalArray);
        const DateTime date = DayOfYearGetDate(int16_t(day), kYear);
        int64_t stamp = seconds_of({date.year, date.month, date.day, 9, 0, 0});
        for (int s = 0; s < kSalesPerDay; ++s) {
            const std::string order = "Sale-" + std::to_string(day * 1000 + s);
            auto line = [&](const std::string& code, const std::string& id, const std::string& qty,
                            const std::string& amount) {
                clearTransactionData();
                g_array_A[1] = id;
                g_array_A[2] = "Item " + id + " description";
                g_array_A[3] = qty;
                g_array_A[4] = amount;
                g_array_A[5] = amount;
                g_array_A[6] = "C" + std::to_string(s % 40);
                g_array_A[7] = short_date(stamp) + "     " + seconds_text(stamp);
                g_array_A[10] = "Kim";
                g_array_A[12] = code;
                g_array_A[18] = "current";
                g_array_A[19] = order;
                AddTransaction();
                ++lines;
            };
            const FirstLine first = first_line(day, s);
            line(first.code, first.id, first.quantity, first.amount);
            line("10-Sell", "B" + std::to_string(s % 300), "1", "12.50");
            line("50-Tax", "TAX", "1", "1.05");
            line("30-Payment", "Cash", "1", "23.53");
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
