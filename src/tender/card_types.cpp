// The card type of a card number (see card_types.h).
#include "tender/card_types.h"

#include "tender/card_processing.h"

#include <string_view>

namespace {

bool starts(const std::string& number, std::string_view prefix) {
    // A number shorter than the prefix, or an empty one, compares unequal, so "60" does not match
    // "6011".
    return number.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

int16_t card_type_of_number(const std::string& number) {
    struct Row {
        std::string_view prefix;
        int16_t type;
    };
    static constexpr Row kRows[] = {
        {"3", 4},  {"4", 2},  {"5", 3},  {"6", 5},    {"51", 3}, {"52", 3}, {"53", 3}, {"54", 3},
        {"55", 3}, {"34", 4}, {"37", 4}, {"6011", 5}, {"62", 5}, {"64", 5}, {"65", 5},
    };
    int16_t type = 0;
    for (const Row& row : kRows)
        if (starts(number, row.prefix)) type = row.type;
    return type;
}

void card_type(const std::string& number) {
    if (int16_t type = card_type_of_number(number); type != 0) g_lastpaymenttype = type;
    // Must follow the lookup, where the row "6" has already chosen type 5 for such a number. With
    // another card sale type set, it stays at 5.
    if (starts(number, "6032") && g_ccardsaletype == 0) {
        g_lastpaymenttype = 6; // a client gift card
        g_ccardsaletype = 5;
    }
    // When no row matched, this copies the payment type left from before.
    gCCtype = int16_t(g_lastpaymenttype);
}
