// Placeholder for the card processing of tender, not built yet: what the card swipe parser
// calls. The card number and expiry of the payment live with the tender state.
#pragma once

#include "tender/tender_state_pending.h"

#include <string>

// Sets the payment type from the leading digits of the card number.
void card_type(const std::string& number);
