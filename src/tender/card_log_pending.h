// Placeholder for the card log of card processing, not built yet: what the card-transaction
// file readers set.
#pragma once

#include <cstdint>

// The element of the day's card log (dynamic array 25) the next card reply fills; at least 1.
inline int32_t gTransactionCounter = 1;
