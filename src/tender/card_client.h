// The card client route: card payments authorised by the station's card client program.
//
// For each card transaction the station's setting "Card Client Program" (a program and its
// arguments as separate words) is run once, never through a shell. Its standard input gets a
// structured request: "request=" sale, debit, gift or settle, then one "name=value" line for each
// value the request sends, in the request's order, named by its words ("type", "card type",
// "account number", "expiration date", "track data", "security code", "street", "zip",
// "amount", "original amount", "reference number", "transaction identifier"; a debit request
// ends with "solicit PIN=yes"). Values are data, never program text: each is checked by its kind
// (digits, an amount, printable text without quotes or line breaks) and a request with a value
// that fails its check is not sent at all. The program answers on its standard output with the
// record text read here: key:value items separated by commas.
//
// A run that fails, ends with a non-zero status or outlasts 90 seconds (it is then killed) is
// an empty reply, which is never approved; after a time-out the outcome text says that the
// outcome is unknown, since the card may have been charged.
//
// Every reply is recorded in the card log (tender/card_log.h) and shown in the results window
// 2333. Card data is never written anywhere but the request: the log keeps the account number's
// last four digits, and the swipe and card information are wiped once the reply is read.
#pragma once

#include <cstdint>
#include <string>

// The station setting naming the card client program (words).
constexpr const char* kCardClientProgramSetting = "Card Client Program";
// The longest reply read (longer replies are cut), and how long a request may take.
constexpr size_t kCardClientReplyBytes = 32767;
constexpr int kCardClientTimeoutMs = 90000;
// The outcome text after a request that outlasted its time.
constexpr const char* kCardClientTimedOut =
    "outcome unknown: check the card client before retrying";

// Transaction identifier and amount (money mask) of an earlier authorisation of this order,
// sent with its settlement.
inline std::string g_authtransid;
inline std::string g_authorizeamount;
// The text the last request returned.
inline std::string gContainer;
// 1 when the last request outlasted its time and was killed.
inline int16_t g_card_client_timed_out = 0;
// How long a request may take (tests shorten it).
inline int g_card_client_timeout_ms = kCardClientTimeoutMs;

// Builds and runs the request of one kind: 1 sale (charge, credit, authorisation, client gift
// card charge or balance inquiry), 2 debit with PIN, 3 client gift card activation or
// deactivation, 4 settlement of an earlier authorisation; 9 checks that the card client program
// exists; 15 opens the address in the field last clicked (mailto:, http: and https: only). 0.
int doAppleScript(int kind);
// Kind 12: opens the mail link the caller gives (mailto:, http: and https: only). 0.
int doAppleScript(int kind, const std::string& address);
// The request text of kinds 1-4 for the card transaction state as it stands (no side effects);
// empty when a value fails its check (`refused` then names the value).
std::string card_client_request(int kind, std::string* refused = nullptr);

// Runs one card transaction through the card client and leaves the outcome in g_auth_failed,
// g_authpaytransaction_response, g_approvalcode and g_authpayresponse. 0.
int process_creditcard();

// A card was swiped for the payment under way: an open results window drops the last outcome and
// says so. The current port stays.
void results_card_swiped();

// Splits a text at the delimiter's first character into the reply items (dynamic array 12): a
// piece is cut at 255 characters. The number of items.
int Split(const std::string& text, const std::string& delimiter);
// Reply item k (empty past the last).
std::string reply_item(int k);
// The key of reply item k: its characters up to and including the first ":", without carriage
// returns, double quotes and braces, trimmed of blanks.
std::string parse_colon(int k);
// The value of reply item k: its characters after the first ":" (later colons kept), without
// carriage returns, double quotes and braces, trimmed of blanks.
std::string parse_authpay_response(int k);
// The message for a client return code ("00" also clears g_auth_failed and gives "").
std::string EFSNetError(const std::string& code);
// Command 407 calls it when the clerk-request flag is set; nothing to do. 0.
int request_clerk(const std::string& order_number);

// Sets every global above back to its value at program start.
inline void reset_card_client() {
    g_authtransid = {};
    g_authorizeamount = {};
    gContainer = {};
    g_card_client_timed_out = 0;
    g_card_client_timeout_ms = kCardClientTimeoutMs;
}
