/*
 * Builds a repeatable day of journal rows by arithmetic on the sale number, so that reports over
 * it have fixed totals. Each sale adds an item, a tax and a payment row through put, which looks
 * up the place and width of each field in kJournalFields.
 */
#include "support/day_of_sales.h"

#include "common/array_numbers.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"

#include <string>
#include <utility>
#include <vector>

void fill_day_of_sales(const DateTime& day) {
    dyn_empty(kDayJournalArray);
    // Row 0 holds only this text; put raises row before using it, so sales begin at row 1.
    put_fixed_text(dyn_element(kDayJournalArray, 0), kJournalFields[0].width, "New");
    int32_t row = 0;
    auto put = [&](const std::vector<std::pair<int, std::string>>& fields) {
        uint8_t* e = dyn_element(kDayJournalArray, ++row);
        for (const auto& [slot, text] : fields)
            for (const JournalField& f : kJournalFields)
                if (f.slot == slot) put_fixed_text(e + f.offset, f.width, text);
    };
    // Cents to text with two decimals: 1205 gives "12.05".
    auto money = [](int c) {
        return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    };
    const char* departments[] = {"Bakery", "Coffee", "Deli", "Gifts", "Tea"};
    const char* tenders[] = {"Cash", "VISA", "AMEX"};
    for (int s = 0; s < 60; ++s) {
        const int cents = 150 + (s * 137) % 1850, quantity = 1 + s % 3;
        // Tax is 7 percent, rounded to the nearest cent. Sale 1 is 2 at 287 cents: 574, and (4018
        // + 50) / 100 gives 40.
        const int line = cents * quantity, tax = (line * 7 + 50) / 100;
        const std::string stamp =
            seconds_text(seconds_of({day.year, day.month, day.day, 8 + s % 10, s % 60, 0}));
        const std::string clerk = s % 4 == 0 ? "ANN" : "BOB";
        put({{1, "I" + std::to_string(100 + s % 17)},
             {3, money(cents)},
             {8, "1"},
             {9, std::to_string(quantity)},
             {10, clerk},
             {12, "10-Sell"},
             {14, stamp},
             {16, departments[s % 5]}});
        put({{1, "TAX"},
             {2, "GST"},
             {3, money(line)},
             {4, money(tax)},
             {10, clerk},
             {12, "50-Tax"},
             {14, stamp}});
        put({{1, tenders[s % 3]},
             {2, tenders[s % 3]},
             {3, money(line + tax)},
             {9, "1"},
             {10, clerk},
             {12, "30-Payment"},
             {14, stamp}});
    }
}
