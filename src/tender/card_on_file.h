// Card numbers as the order and the contact keep them: masked, with the gateway's reference.
//
// A card kept on file is stored (contact field 95, order field 95) as its masked number
// ("xxxxxxxxxx" and the last four digits), followed by " REF " and the gateway's reference (a
// reply's record number) when the gateway gave one. Only the reference is ever used again to
// charge the card; the number itself is never stored. Texts that older databases scrambled are
// decoded here only to be masked.
//
// Payment texts (the card or cash text of a payment record) go through mask_card_digits: any run
// of 12 or more digits, whatever separates its groups, is taken for a card number.
#pragma once

#include <string>
#include <string_view>

// Separates the masked number from the gateway's reference in a stored card text.
inline constexpr std::string_view kCardReferenceMark = " REF ";
// The smallest number of digits taken for a card number.
inline constexpr int kCardNumberDigits = 12;

// The stored form of a card on file.
std::string card_on_file_text(const std::string& masked_number, const std::string& reference);
// The gateway's reference of a stored card text; empty when it has none.
std::string card_on_file_reference(const std::string& stored);
// A stored card text in today's form: kept as it is when already masked, otherwise (an old
// scrambled or plain text) decoded and reduced to its masked number, without a reference.
std::string card_on_file_normalised(const std::string& stored);
// The text with every run of 12 or more digits (groups joined by single separators such as a
// blank or a hyphen) replaced by "xxxxxxxxxx" and the run's last four digits.
std::string mask_card_digits(std::string_view text);
