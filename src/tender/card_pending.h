// The card type of a card number: the payment type its leading digits select.
#pragma once

#include "common/tender_state.h"

#include <cstdint>
#include <string>

// The payment type of a card number by its first digits: 4 Visa (2), 5 MasterCard (3),
// 3 American Express (4), 6 Discover (5); 0 for any other number.
int16_t card_type_of_number(const std::string& number);
// Sets the payment type (g_lastpaymenttype) from the leading digits of the card number; a
// number of another kind leaves it as it is.
void card_type(const std::string& number);
