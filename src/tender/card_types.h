// The card type of a card number: the payment type its leading digits select.
#pragma once

#include "common/tender_state.h"

#include <cstdint>
#include <string>

// The payment type detected from the last card number; names the card in the card log.
inline int16_t gCCtype = 0;

// The payment type of a card number by the prefix table (later rows win): 3 Amex (4), 4 Visa (2),
// 5 MasterCard (3), 6 Discover (5), then 51-55 (3), 34 and 37 (4), 6011, 62, 64, 65 (5); 0 for a
// number that matches no row. The client gift card prefix "6032" is card_type's.
int16_t card_type_of_number(const std::string& number);
// Sets the payment type (g_lastpaymenttype) from the prefix of the card number; a number of
// another kind leaves it. A number beginning "6032" while the card sale type is 0 is a client
// gift card: payment type 6 and card sale type 5. gCCtype takes the payment type.
void card_type(const std::string& number);

// Sets every global above back to its value at program start.
inline void reset_card_type() {
    gCCtype = 0;
}
