// The card gateway: the gateway record, the request sent to the gateway's web service and the
// reading of its reply.
//
// A request is one SOAP 1.1 document/literal POST to the gateway's endpoint: the operation
// CreditTransaction (credit and debit) or GiftTransaction (gift cards), SOAPAction
// "<namespace>/<operation>", with two string children, "tran" (the TStream text) and "pw" (the
// password). Every value written into the TStream text is first checked by its kind (digits, an
// amount, hexadecimal, printable text without line breaks) and XML-escaped; a value that fails
// its check stops the request before anything is sent. Card numbers never travel: a card is named
// by the reader's encrypted block and key serial number, or by the record number of an earlier
// reply.
//
// The endpoints, the namespace, the memo and the test password are installation settings, kept
// in the application preferences (the test password and the merchant key in the secret store),
// never in the database folder and never in the repository. Without an endpoint no request can be
// prepared and the call is "not approved".
//
// The call blocks the main thread (10 s to connect, 60 s in all). A redirect, a certificate that
// does not check out, a time-out, an answer that is not 2xx or a SOAP fault is a failed call.
#pragma once

#include "platform/net.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The gateway record: the texts a request is built from and a reply is read into. Secrets (the
// merchant key, track data, PIN block) are wiped after each reply and by the window's clear.
struct GatewayRecord {
    std::string merchant_id; // MerchantID ("Account ID")
    std::string account_key; // the live password (from the secret store)
    std::string operator_id = "001";
    std::string invoice;   // InvoiceNo
    std::string reference; // RefNo
    std::string memo;      // Memo (an installation setting)
    std::string amount;    // Purchase, Authorize
    std::string gratuity = "0.00";
    std::string security_code;   // CVV
    std::string postal_code;     // Zip
    std::string encrypted_block; // EncryptedBlock (hexadecimal)
    std::string encrypted_key;   // EncryptedKey (hexadecimal key serial number)
    std::string account_source = "Swiped";
    std::string pin_block;      // PINBlock (hexadecimal)
    std::string derived_key;    // DervdKey (hexadecimal)
    std::string auth_code;      // AuthCode
    std::string acq_ref;        // AcqRefData
    std::string process_data;   // ProcessData
    std::string record_no;      // RecordNo (tran code 8)
    std::string status;         // the reply's CmdStatus
    std::string response;       // the reply's TextResponse
    std::string account_number; // the reply's AcctNo (masked by the gateway)
    std::string authorised;     // the reply's Authorize
    std::string track1;         // the reader's track reports (hexadecimal), never sent
    std::string track2;
    std::string company;    // "Company Name"
    std::string server_url; // "Server URL"
    std::string last_login; // "LastLogin" as shown
};
inline GatewayRecord gmercury;

// Gateway request kinds (the TranType selector).
constexpr int16_t kGatewayCredit = 1;
constexpr int16_t kGatewayDebit = 2;
constexpr int16_t kGatewayGift = 3;
// The kind and tran code of the last request.
inline int16_t gSoapTransaction = 0;
inline int16_t g_gateway_sent_code = 0;
// True for the tran codes whose approval pays money back (Return and the voids).
inline bool gateway_code_refunds(int code) {
    return code == 2 || code == 3 || code == 11 || code == 12 || code == 14;
}

// Installation settings (read by gateway_settings_load).
inline int16_t gMercuryLive = 0;    // 1 live, 0 test
inline int16_t gStandinGateway = 0; // 1 the standby endpoints
struct GatewayInstallation {
    std::string live_url, live_backup_url, test_url, test_backup_url; // https://…/ws/ws.asmx
    std::string name_space;                                           // the gateway's namespace URI
    std::string memo;          // the application's name and version label
    std::string test_password; // from the secret store
};
inline GatewayInstallation g_gateway_installation;

// Application preference keys of the installation settings, and the secret-store keys.
inline constexpr const char* kGatewayLiveKey = "Gateway Live";
inline constexpr const char* kGatewayStandbyKey = "Gateway Standby";
inline constexpr const char* kGatewayLiveUrlKey = "CardGatewayLiveURL"; // the internet check's too
inline constexpr const char* kGatewayLiveBackupUrlKey = "Gateway Live Backup Endpoint";
inline constexpr const char* kGatewayTestUrlKey = "Gateway Test Endpoint";
inline constexpr const char* kGatewayTestBackupUrlKey = "Gateway Test Backup Endpoint";
inline constexpr const char* kGatewayNamespaceKey = "Gateway Namespace";
inline constexpr const char* kGatewayMemoKey = "Gateway Memo";
inline constexpr const char* kGatewayTestPasswordSecret = "card gateway test password";
inline constexpr const char* kGatewayAccountKeySecret = "card gateway account key";

// Reads the installation settings into gMercuryLive, gStandinGateway and g_gateway_installation.
void gateway_settings_load();

// The TranCode text of a tran code number 1-14; empty for any other number.
std::string tran_code_text(int code);

// Appends "<name>value</name>" to xml (the value escaped; an empty value gives an empty element).
void MakeTrans(std::string& xml, const std::string& name, const std::string& value);
// Appends the whole TStream request of the gateway record for the kind and tran code to xml and
// returns it; empty (xml left empty) when a value fails its check.
std::string& CreateMercuryCreditTransactionXMLString(std::string& xml, int16_t kind, int code);

// A prepared call: where, what and with which password.
struct SoapInvocation {
    std::string url;
    std::string operation; // "CreditTransaction" or "GiftTransaction"
    std::string name_space;
    std::string tran;
    std::string pw;
    // The SOAP envelope as posted.
    std::string envelope() const;
    std::vector<platform::HttpHeader> headers() const;
};
// Records the kind as the last one and prepares the call; false (nothing to send) without an
// endpoint, a namespace or a password for the mode, or with a value that fails its check.
bool CreateMercuryCreditTransaction(const std::string& tran, const std::string& pw, int16_t kind,
                                    SoapInvocation& out);

// The result of a call: fault 0 with the result text (the reply XML, empty when the answer held
// no result entry), or a non-zero fault for a failed call.
struct SoapResult {
    int fault = 0;
    bool has_result = false;
    std::string result; // Mac Roman
};
SoapResult SOAPCallCopyReply(const SoapInvocation& invocation);
// Reads a SOAP answer's body: the text of the element `result_name` ("CreditTransactionResult").
SoapResult soap_result_of(const std::string& answer_utf8, const std::string& result_name);

// --- the reply ----------------------------------------------------------------------------

constexpr int kPairSlots = 103; // the pair table's slots 0-102
constexpr int kPairsRead = 100; // slots 1-100 are filled and interpreted
struct GatewayPair {
    std::string name;
    std::string value;
};
inline std::array<GatewayPair, kPairSlots> g_gateway_pairs;

// The last Authorize value received (cleared before each reply is read).
inline std::string gMauthorize;
// The reply's pairs in reply order (slots 1 on), at most 100; false when the text is not XML.
bool scan_gateway_reply(const std::string& reply);
// Scans and interprets a reply; fills the gateway record and a card log record; shows the reply
// in field 11 of the gateway window. The approval flag.
bool HandleMercuryCreditTransactionReply(const SoapResult& result);
// Builds and sends a request and reads its reply; a failed call is "not approved".
bool doMercuryAuthorization(int16_t kind, int code);
// Runs one authorisation from the gateway window and acts on its outcome.
void ProcessMercuryRequest(int16_t kind, int code);

// Wipes the record's card secrets (track data, encrypted block and key, PIN block, derived key,
// security code) once a reply has been read.
void wipe_gateway_secrets();

// Sets every global above back to its value at program start.
inline void reset_card_gateway() {
    gmercury = {};
    gSoapTransaction = 0;
    g_gateway_sent_code = 0;
    gMercuryLive = 0;
    gStandinGateway = 0;
    g_gateway_installation = {};
    g_gateway_pairs = {};
    gMauthorize = {};
}
