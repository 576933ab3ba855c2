// Masking of card numbers in texts that leave the program: console and log lines, and the
// payment texts of orders and journals.
//
// Any run of 12 or more digits is taken for a card number, check digit or not, whatever separates
// its groups and whatever stands around it. A logged item id of that length is masked too; that
// is the price of never writing a card. Keys stored in records are never passed through here.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Digits in a run from which on it is taken for a card number.
constexpr size_t kCardDigitRun = 12;
// What stands in for the hidden digits of a masked card number.
constexpr std::string_view kCardMask = "xxxxxxxxxx";

// The text with every digit run of kCardDigitRun or more digits (its groups separated by any
// mix of blanks, dots and dashes) replaced by kCardMask and the run's last four digits. The rest
// of the text is kept as it is; masking a masked text changes nothing.
std::string mask_card_digits(std::string_view text);

} // namespace platform
