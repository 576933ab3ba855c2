// Tender and card-processing operations the shell calls before that subsystem is built.
#pragma once

#include <cstdint>
#include <string>

// Payment type of the last tender chosen (2-7 the card types).
inline int16_t g_lastpaymenttype = 0;
// 1 while a gift card is being sold in window 19.
inline int16_t g_gift_card_sale = 0;
// 1 when the Internet check found the network reachable.
inline int16_t gOnline = 0;

// Default button of the gift-card window 15.
int button_editgiftcard(int button);
// Key handler of the gift-card window 87.
int key_giftcards(int key);
// Reads the card gateway's settings from the application preferences.
int GetPrefValues(int window);
// Checks that the Internet can be reached and records it in gOnline.
int CheckInternet(int mode);
// Prepares and connects the USB card reader; 0 when it is ready.
int init_usb();
// Sends a reader command to the USB card reader (101 resets it).
int sendUSBreport(int reader, int command, int argument);
// Starts and activates the card client application (script 9).
int doAppleScript(int script);
// Runs a card authorisation with the amount and card held in the card globals; leaves
// g_authpaytransaction_response and g_approvalcode.
int process_creditcard();
// Sells or reloads the in-house gift card `number` of the order line in the field buffer.
int process_giftcard(const std::string& number);
// Installs the application-level handler of the menu command and 'mUEC' events 1, 2, 3 and 6.
int InstallApplicationEventHandler();

// Sets every global above back to its value at program start.
inline void reset_tender() {
    g_lastpaymenttype = 0;
    g_gift_card_sale = 0;
    gOnline = 0;
}
