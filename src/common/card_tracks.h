// Card tracks and stored-text scrambling.
//
// Turns the text a keyboard-emulating stripe reader types (tracks 1 and 2 in the ISO/IEC 7813
// layouts, without the "%" the capture drops) into the card's number, holder name and expiry;
// cleans a gift-card number out of a swipe; and keeps the small reversible scrambler with which
// older databases stored card texts and passwords.
//
// Card data rules: the full card number lives only in memory (g_creditcard_info_A entry 1 and
// g_creditcardnumber) for as long as the payment needs it; nothing here writes it to a file, the
// console or the screen. The swipe text handed to parse_creditcard_swipe is wiped once parsed.
// The scrambler is kept only to read texts already stored that way; it protects nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Card information of the card just swiped (entries 1-10; 1-4 filled by a swipe):
// 1 the card number, 2 the holder name ("surname, given names", or "Card info" for a track-2
// swipe), 3 a marker (empty, or "=>" for a track-2 swipe), 4 the expiry as MMYY.
inline std::array<std::string, 11> g_creditcard_info_A;

// Splits a swipe into g_creditcard_info_A entries 1-4, g_creditcardnumber and g_ccExpiration,
// writes the holder name into order field 28 and invoice-list entry 228 (unless the KELDARON
// client mode is on) and sets the payment type from the number. Tracks are found by their
// sentinels, whatever else the reader sent around them; the holder name comes from a track 1 only
// and never holds a card-length digit run. The swipe text is wiped (overwritten and emptied)
// before returning. Result 0.
int parse_creditcard_swipe(std::string& track);

// A track-1 holder name ("SURNAME/GIVEN") as "SURNAME, GIVEN"; a name without "/" as it is.
std::string parse_creditcard_name(const std::string& name);

// The gift-card number of a swipe or typed text: "%", ";", "?" and "^" are dropped, the number
// ends at the first "=". When the text held a sentinel, had no "=" and window is above 0, the
// number is also shown in that control of that window.
std::string parsegiftcard(const std::string& text, int16_t control, int16_t window);

// The reversible per-character scrambler of stored card texts and old passwords.
std::string encryptstring(const std::string& text);
std::string decrypt(const std::string& text);

// "xxxxxxxxxx" followed by the last four characters of a card text: the only form in which a
// card number may be stored, printed or shown.
std::string mask_card_number(const std::string& number);

// The user text of an order line as it may be shown: on a gift-card line (its transaction code
// "10-Sell Gift Card", or a description that begins with a masked card number) the card number
// masked; the full number stays in the line for the gift-card posting.
std::string shown_line_user_text(std::string_view code, std::string_view description,
                                 const std::string& user_text);

// Overwrites a text that held card data and empties it.
void wipe_card_text(std::string& text);
// Wipes every entry of g_creditcard_info_A and the payment's card number and expiry, once the
// payment no longer needs them.
void clear_card_info();

// Sets every global above back to its value at program start.
inline void reset_card_tracks() {
    g_creditcard_info_A = {};
}
