// The shop's own gift cards: one record (a list file named by the card number) per card in the
// gift card folder 16, created and reloaded when a sale of a gift card item is posted, redeemed
// by payments, and maintained in the Gift Card Maintenance window 15. The gift card amount
// window 87 takes the amount and number of a card being sold.
//
// Gift cards are bearer value. The whole number lives only in the card's record (its name and
// entry 1), in the maintenance window's number field while it is typed, and in the sale line's
// user text until the sale is posted; list 100, alerts and console lines show the number masked
// (its last four characters). A number is 1-28 letters, digits or "-", so no name can leave the
// folder ("/" and ".." are refused).
//
// Every change of a record goes through the shared-record update (lock, re-read with any pending
// change settled, change, replace): creation and reload are effects of the posting that sells the
// card, applied exactly once with it; Update and Delete (edit mode only) lock the record, and
// Delete removes it only when the record, read again under the lock, has a zero balance.
#pragma once

#include <cstdint>
#include <string>

// Gift card record entries.
constexpr int kGiftNumberEntry = 1;
constexpr int kGiftDescriptionEntry = 2;
constexpr int kGiftLoadedEntry = 3;
constexpr int kGiftBalanceEntry = 4;
constexpr int kGiftBalanceCopyEntry = 5;
constexpr int kGiftContactEntry = 6;
constexpr int kGiftCreatedEntry = 70;

// History browser mode: 1 the history of the card in string list 0, 2 the gift card report.
inline int16_t g_giftcardhistory = 0;

// Creates or reloads the record of one posted gift card line (number: the line's user text; the
// line's fields in the field buffer, its description in g_itemdescription and unit price in
// g_itemunitprice); the change is added to the posting's effects. 0.
int process_giftcard(const std::string& number);
// Keys and buttons of the gift card amount window 87. 0.
int key_giftcards(int key);
// Builds window 87 (nothing in the program opens it). 0.
int BuildGiftCardAmountWnd();
// Opens the Gift Card Maintenance window 15 or brings it to the front. 0.
int BuildGiftCardEditWnd();
// Buttons of window 15 (19 Find also for Return and command 607; 100 the list). 0.
int button_editgiftcard(int button);

// Sets every global above back to its value at program start.
inline void reset_gift_cards() {
    g_giftcardhistory = 0;
}
