// Swiped texts: a keyboard-emulating card reader types a card's tracks, framed by the sentinel
// characters "%", ";", "?" and "^", into whatever has the focus. These routines take the
// sentinels out again, for employee and customer IDs, gift-card numbers and search texts.
#pragma once

#include <cstdint>
#include <string>

// The text without any "%", ";", "?" and "^" and without trailing blanks. When a sentinel was
// dropped and `window` is not 0, the cleaned text is also shown in that control of that window.
std::string stripmagcard(const std::string& text, int control, int window);
// Starts capturing a swipe: both track buffers emptied, capture on from track 2, now; 0.
int cardscan_started();
// Clears the card payment state of the open order (a new order, a cancelled details window);
// the card texts are wiped, not just emptied. 0.
int clearpaymentflags();

// Card payment state that clearpaymentflags clears besides the shared ones.
inline std::string g_ccAmount;
inline std::string g_ccStreet;
inline std::string g_ccSecurityCode;
inline std::string g_ccZip;
inline int16_t g_invalid_trackdata = 0;

// As stripmagcard, after first dropping the text's leading blanks.
std::string stripmaggiftcard(const std::string& text, int control, int window);

// Sets every global above back to its value at program start.
inline void reset_card_swipes() {
    g_ccAmount = {};
    g_ccStreet = {};
    g_ccSecurityCode = {};
    g_ccZip = {};
    g_invalid_trackdata = 0;
}
