/*
 * Picks the payment type from the first character that is not a blank; length and later digits
 * play no part, so " 4" already gives 2 and an empty text gives 0.
 */
#include "tender/card_pending.h"

#include "tender/tender_pending.h"

int16_t card_type_of_number(const std::string& number) {
    size_t first = number.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    switch (number[first]) {
    case '4':
        return 2; // Visa
    case '5':
        return 3; // MasterCard (51-55)
    case '3':
        return 4; // American Express (34, 37)
    case '6':
        return 5; // Discover (6011, 62, 64, 65)
    default:
        return 0;
    }
}

void card_type(const std::string& number) {
    int16_t type = card_type_of_number(number);
    if (type != 0) g_lastpaymenttype = type;
}
