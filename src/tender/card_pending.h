// Placeholder for the card transaction state of card processing, not built yet: what the card
// swipe parser fills.
#pragma once

#include <string>

// The card number of the payment in progress (full only in memory, never stored or shown).
inline std::string g_creditcardnumber;
// The expiry of the card of the payment in progress, MMYY.
inline std::string g_ccExpiration;

// Sets the payment type from the leading digits of the card number.
void card_type(const std::string& number);
