// The card gateway window and the gateway settings.
//
// The window is the operator's view of one gateway transaction: amount, card type, tran code,
// invoice and reference numbers, security and postal codes, the request and reply texts and a
// status line. It opens hidden when the payment window (from-window 5) or the add-item window
// (from-window 19) asks for an authorisation, or shown to run voids, returns, pre-authorisations
// and gift-card operations by hand. Its four-character commands and the card user events ('mUEC'
// 1 card data ready, 2 start the authorisation, 6 approved) run in MyApplicationEventHandler.
//
// User events posted by card processing are delivered later, by the main loop, in posting order
// (post_card_event): the routine that posts one always ends first, as the design requires.
//
// Settings: "Device", "Interface", "Account ID", "Company Name", "Server URL", "PrefBounds",
// "LastLogin", "Lorvik", "IPADData" (always stored empty), "Amount", "Bounds" are application
// preferences; the merchant key is a secret (platform/secrets.h), and a value still found under
// the old preference "Account Key" is moved there and removed.
//
// With password security on, choosing a tran code other than the one MercuryApprove chose and
// opening the gateway settings ask for authorisation level 11 first; while the from-window is 5
// or 19 the tran-code radios are locked.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Shell window numbers of the two windows (the card gateway window's own ID is 199).
constexpr int kCardGatewayWindow = 2199;  // "CreditCard"
constexpr int kGatewayPrefsWindow = 2200; // "Prefs": the gateway settings
constexpr int32_t kCardGatewayWindowID = 199;

// Controls of the card gateway window.
constexpr int kGatewayBlockField = 1; // the reader's encrypted block (hexadecimal)
constexpr int kGatewaySavedField = 2; // date of the last save of the settings
constexpr int kGatewayControl3 = 3;   // its value is stored under "Lorvik"
constexpr int kGatewayAmountField = 4;
constexpr int kGatewayGratuityField = 5;
constexpr int kGatewayCardTypeValue = 6; // 1 credit, 2 debit, 3 gift
constexpr int kGatewayTranCodeValue = 7; // 1-14
constexpr int kGatewayStatusField = 8;
constexpr int kGatewayRequestField = 9;
constexpr int kGatewayReplyField = 11;
constexpr int kGatewayReaderField = 12;
constexpr int kGatewayCounterField = 101;
constexpr int kGatewayAuthCodeField = 1001;
constexpr int kGatewayRefField = 1002;
constexpr int kGatewayInvoiceField = 1003;
constexpr int kGatewayCvvField = 1004;
constexpr int kGatewayZipField = 1005;
constexpr int kGatewayAcqRefField = 1006;
constexpr int kGatewayFirstRadio = 1111; // tran codes 1-14: 1110 + code
constexpr int kGatewayDisclosure = 1199;
constexpr int kGatewayCreditButton = 1304;
constexpr int kGatewayDebitButton = 1305;
constexpr int kGatewayGiftButton = 1306;
constexpr int kGatewaySendButton = 1322;
constexpr int kGatewayReaderButton = 11305;

// Controls of the gateway settings window.
constexpr int kPrefsCompanyField = 2000;
constexpr int kPrefsMerchantField = 2001;
constexpr int kPrefsKeyField = 2002; // concealed
constexpr int kPrefsDevicePopup = 2003;
constexpr int kPrefsInterfacePopup = 2004;
constexpr int kPrefsServerField = 2005;
constexpr int kPrefsSaveButton = 2010;
constexpr int kPrefsCancelButton = 2011;

// Card user events ('mUEC' kinds).
constexpr int kCardEventDataReady = 1;
constexpr int kCardEventStart = 2;
constexpr int kCardEventApproved = 6;

// Sale types of MercuryApprove.
constexpr int kSaleCard = 1111;
constexpr int kSaleKeyedCard = 102;
constexpr int kSaleDebit = 2000;
constexpr int kSaleGiftIssue = 1117;
constexpr int kSaleGiftBalance = 1120;
constexpr int kSaleGiftReload = 1123;
constexpr int kSaleRefund = 2;

// Window state shared with the reply and the reader (the pending request gProcessRequest is in
// tender/card_processing.h, the reader's report count greportcount in common/report_state.h, the
// sale type of the last MercuryApprove gMPsaleType in orders/payment_list.h).
inline int16_t g_approvalset = 0;       // 0 none, 5 the payment window, 19 the add-item window
inline int16_t gMPTrans = 0;            // swiped card: 0 none, 1 gift card, 2 credit card
inline int16_t gRequestManualCC = 0;    // 1 when the card is to be keyed on the reader
inline int16_t grequestPIN = 0;         // 1 when the reader must take a PIN first (debit)
inline int16_t gMPDataEmpty = 1;        // 1 when no card data is expected
inline int16_t g_mercury_code = 1;      // the tran code MercuryApprove chose (level 11 for others)
inline std::string gMacCredit;          // the card result text ("APPROVED", "DECLINED~…")
inline int16_t g_devicetype = 1;        // reader: 1 IPAD, 2 DynaMag ("Device")
inline int16_t g_interface = 1;         // "Interface", stored only
inline int16_t g_gateway_card_type = 1; // the window's value 6: 1 credit, 2 debit, 3 gift
inline int16_t g_gateway_tran_code = 1; // the window's value 7: the tran code 1-14
inline std::deque<int> g_card_events;   // card user events posted, not yet delivered

// Opens (or brings forward) the card gateway window, hidden or shown. Offline: the notice of
// InternetDown and nothing else.
int MakeCreditWindow(int hidden);
// Clears the window (mode 1 also card type, tran code and from-window).
void clear_mercurydata(int mode);
// Turns the manual-entry flags off, empties the payment status text, clears the window and
// resets the reader.
int clearallmercurydata(int mode);
// The window's card type (value 6: 1 credit, 2 debit, 3 gift) and tran code (value 7).
void set_gateway_card_type(int16_t type);
int16_t gateway_card_type();
int16_t gateway_tran_code();
// Selects tran code n in the window.
void set_allbuttons(int n);
// Prepares a transaction for an amount and a sale type.
void MercuryApprove(const std::string& amount, int sale_type);
// Starts the request from the window's fields.
void ProcessReply();
// The application-level handler: a four-character command, or a card user event (kind).
int gateway_command(uint32_t command);
int card_user_event(int kind);
// A press on a control of the gateway window or the gateway settings window: its command.
int gateway_button(int control);
// Posts a card user event for the main loop to deliver after the caller has returned.
void post_card_event(int kind);
// Delivers the card user events posted so far, in order (the main loop's timer; tests).
void deliver_card_events();
// Installs the handler on the application for the process-command event and 'mUEC' 1, 2, 3, 6.
int InstallApplicationEventHandler();

// The texts of the window's controls (nothing when the window does not exist).
void gateway_window_text(int control, const std::string& text);
std::string gateway_window_field(int control);
// The payment status text (field-buffer slot 621 and field 21 of the payments table).
void set_payment_status_text(const std::string& text);
// The window's buttons after a reply.
void gateway_window_after_reply();

// Replays card log record k in the window for a follow-up transaction (a void, an adjustment,
// a capture): with security on it asks for level 11 first. 0, or 1 when nothing was replayed.
int gateway_replay_log_entry(int32_t k);

// Settings.
int BuildPrefsWindow();
void LoadPrefs(int window);
void SavePrefs(int window);
int GetPrefValues(int window);

// Sets every global above back to its value at program start.
inline void reset_card_gateway_window() {
    g_approvalset = 0;
    gMPTrans = 0;
    gRequestManualCC = 0;
    grequestPIN = 0;
    gMPDataEmpty = 1;
    g_mercury_code = 1;
    gMacCredit = {};
    g_devicetype = 1;
    g_interface = 1;
    g_gateway_card_type = 1;
    g_gateway_tran_code = 1;
    g_card_events.clear();
}
