// The card gateway's request: the TStream text, the endpoint and the call (see card_gateway.h).
#include "tender/card_gateway.h"

#include "common/platform_wrappers.h"
#include "platform/crypto.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/text.h"
#include "platform/xml_elements.h"
#include "platform/xml_text.h"

#include <algorithm>
#include <cctype>

namespace {

// What a value may hold. Values are checked before they are escaped, so a damaged or hostile
// value (a replayed log entry, a typed field) can never change the request's shape.
enum class Kind {
    Printable, // characters 32-126, no line break
    Digits,    // 0-9
    Amount,    // digits with at most one "." and two decimals
    Hex,       // 0-9, A-F, a-f
};

// The default limit, for values whose check names no length of its own.
constexpr size_t kMaxValue = 255;
constexpr size_t kMaxBlock = 2048; // encrypted blocks are the longest values

// An empty value passes for every kind, so a field that is not in use does not stop a request.
// Where a value is required, as with the password, the caller tests for emptiness itself.
bool fits(const std::string& v, Kind kind, size_t max = kMaxValue) {
    if (v.size() > max) return false;
    switch (kind) {
    case Kind::Printable:
        return std::all_of(v.begin(), v.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 32 && u <= 126;
        });
    case Kind::Digits:
        // The cast matters: isdigit and isxdigit are undefined for a negative char, which a byte
        // above 127 can be.
        return std::all_of(v.begin(), v.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    case Kind::Hex:
        return std::all_of(v.begin(), v.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    case Kind::Amount: {
        if (v.empty()) return true;
        // Splits at the first point, so a second one lands in the cents and fails as a non-digit.
        // "12", "12." and "12.50" pass; ".50" has no whole part, "12.345" has three decimals and
        // "-5.00" has a sign, so all three fail.
        const size_t dot = v.find('.');
        const std::string whole = v.substr(0, dot);
        const std::string cents = dot == std::string::npos ? "" : v.substr(dot + 1);
        return !whole.empty() && fits(whole, Kind::Digits) && fits(cents, Kind::Digits) &&
               cents.size() <= 2;
    }
    }
    return false;
}

// Quotes are escaped too because the envelope also puts a value, the namespace, inside a quoted
// attribute.
std::string escaped(const std::string& v) {
    return platform::xml_escaped(v, {.quotes = true});
}

// The name is written as it stands, without escaping, so pass fixed element names and no data. An
// opened element must be closed under the same condition.
void open_tag(std::string& xml, const char* name) {
    xml += '<';
    xml += name;
    xml += '>';
}

void close_tag(std::string& xml, const char* name) {
    xml += "</";
    xml += name;
    xml += '>';
}

// The record's values by the kind they must be.
bool record_checks_out(const GatewayRecord& r) {
    return fits(r.merchant_id, Kind::Printable, 64) && fits(r.operator_id, Kind::Printable, 16) &&
           fits(r.invoice, Kind::Printable, 64) && fits(r.reference, Kind::Printable, 64) &&
           fits(r.memo, Kind::Printable) && fits(r.amount, Kind::Amount, 16) &&
           fits(r.gratuity, Kind::Amount, 16) && fits(r.security_code, Kind::Digits, 4) &&
           fits(r.postal_code, Kind::Printable, 16) &&
           fits(r.encrypted_block, Kind::Hex, kMaxBlock) && fits(r.encrypted_key, Kind::Hex, 64) &&
           fits(r.account_source, Kind::Printable, 16) && fits(r.pin_block, Kind::Hex, 64) &&
           fits(r.derived_key, Kind::Hex, 64) && fits(r.auth_code, Kind::Printable, 64) &&
           fits(r.acq_ref, Kind::Printable) && fits(r.process_data, Kind::Printable) &&
           fits(r.record_no, Kind::Printable);
}

bool is_any(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A setting that is absent reads as empty, and CreateMercuryCreditTransaction then refuses to
// prepare a call if it was the endpoint or the namespace.
std::string setting(const char* key) {
    return platform::pref_text(key, "");
}

} // namespace

void gateway_settings_load() {
    // Live mode needs a stored value of exactly 1; a missing or odd one, such as 2, selects test
    // mode. The standby switch is read the same way.
    gMercuryLive = int16_t(CFPrefsGetLong(kGatewayLiveKey, 0) == 1 ? 1 : 0);
    gStandinGateway = int16_t(CFPrefsGetLong(kGatewayStandbyKey, 0) == 1 ? 1 : 0);
    GatewayInstallation& g = g_gateway_installation;
    g.live_url = setting(kGatewayLiveUrlKey);
    g.live_backup_url = setting(kGatewayLiveBackupUrlKey);
    g.test_url = setting(kGatewayTestUrlKey);
    g.test_backup_url = setting(kGatewayTestBackupUrlKey);
    g.name_space = setting(kGatewayNamespaceKey);
    g.memo = setting(kGatewayMemoKey);
    g.test_password = platform::secret_lookup(kGatewayTestPasswordSecret).value_or("");
    // Requests take the memo from the gateway record, so resetting gmercury loses it until the
    // settings are loaded again.
    gmercury.memo = g.memo;
}

// Codes start at 1 and the table at 0: code 8 gives texts[7], "PreAuthCaptureByRecordNo". The
// request builder and gateway_code_refunds test these numbers directly, so reordering the table
// would change what they mean.
std::string tran_code_text(int code) {
    static const char* const texts[] = {
        "Sale",      "Return",    "VoidSale",  "Adjust",
        "PreAuth",   "VoiceAuth", "Issue",     "PreAuthCaptureByRecordNo",
        "NoNSFSale", "Balance",   "VoidIssue", "VoidReload",
        "Reload",    "VoidReturn"};
    return code >= 1 && code <= 14 ? texts[code - 1] : "";
}

// Appends one element: "Memo" with "A&B" becomes "<Memo>A&amp;B</Memo>". The name is not escaped.
void MakeTrans(std::string& xml, const std::string& name, const std::string& value) {
    xml += '<';
    xml += name;
    xml += '>';
    if (!value.empty()) xml += escaped(value);
    xml += "</";
    xml += name;
    xml += '>';
}

// Builds the text in one pass, with the kind choosing the transaction type and the code choosing
// most of the optional parts. The whole record is checked first, including fields this request
// would not send, so a bad postal code stops a gift-card request too.
std::string& CreateMercuryCreditTransactionXMLString(std::string& xml, int16_t kind, int code) {
    const GatewayRecord& r = gmercury;
    if (!record_checks_out(r)) {
        xml.clear();
        return xml;
    }
    xml += "<?xml version=\"1.0\"?>";
    open_tag(xml, "TStream");
    open_tag(xml, "Transaction");
    MakeTrans(xml, "MerchantID", r.merchant_id);
    MakeTrans(xml, "OperatorID", r.operator_id);
    // Keeps a credit sale from getting a second TranCode, since its branch writes one together
    // with the permission for a partial approval. A debit sale takes the common path and gets no
    // PartialAuth.
    bool code_written = false;
    if (kind == kGatewayDebit) {
        MakeTrans(xml, "TranType", "Debit");
    } else if (kind == kGatewayGift) {
        MakeTrans(xml, "IpPort", "9100");
        MakeTrans(xml, "TranType", "PrePaid");
    } else if (kind == kGatewayCredit) {
        MakeTrans(xml, "TranType", "Credit");
        if (code == 1) {
            MakeTrans(xml, "PartialAuth", "Allow");
            MakeTrans(xml, "TranCode", "Sale");
            code_written = true;
        }
    }
    if (!code_written) {
        const std::string text = tran_code_text(code);
        // A number outside 1 to 14 leaves the element out altogether.
        if (!text.empty()) MakeTrans(xml, "TranCode", text);
        if (code == 8) MakeTrans(xml, "PartialAuth", "Allow");
    }
    MakeTrans(xml, "InvoiceNo", r.invoice);
    MakeTrans(xml, "RefNo", r.reference);
    MakeTrans(xml, "Memo", r.memo);
    if ((kind == kGatewayCredit || kind == kGatewayDebit) && is_any(code, {1, 2, 3, 4, 5, 6, 9})) {
        // Asks the gateway to return a record number. The reply handler stores it in record_no,
        // and code 8 sends it back in place of card data: a PreAuth (5) is later captured (8) that
        // way.
        MakeTrans(xml, "RecordNo", "RecordNumberRequested");
        MakeTrans(xml, "Frequency", "OneTime");
    }
    if (code == 8) {
        MakeTrans(xml, "RecordNo", r.record_no);
        MakeTrans(xml, "Frequency", "OneTime");
    } else {
        // Opened for all codes but 8 and closed below under the same test; if the two tests
        // differed, the text would no longer be well-formed.
        open_tag(xml, "Account");
    }
    if (code >= 1 && code <= 14 && code != 8) {
        MakeTrans(xml, "EncryptedFormat", "MagneSafe");
        MakeTrans(xml, "AccountSource", r.account_source);
        MakeTrans(xml, "EncryptedBlock", r.encrypted_block);
        MakeTrans(xml, "EncryptedKey", r.encrypted_key);
    }
    if (code != 8) close_tag(xml, "Account");
    open_tag(xml, "Amount");
    MakeTrans(xml, "Purchase", r.amount);
    // A pre-authorisation asks for its full amount: 40.00 appears as both Purchase and Authorize.
    if (code == 5) MakeTrans(xml, "Authorize", r.amount);
    if (code == 8) {
        // The capture sends the gratuity beside the amount and does not add it in, so r.amount
        // must already be the sum to authorise.
        MakeTrans(xml, "Authorize", r.amount);
        MakeTrans(xml, "Gratuity", r.gratuity);
    }
    close_tag(xml, "Amount");
    if (kind == kGatewayDebit) {
        open_tag(xml, "PIN");
        MakeTrans(xml, "PINBlock", r.pin_block);
        MakeTrans(xml, "DervdKey", r.derived_key);
        close_tag(xml, "PIN");
    }
    // Tested as a pair first, so that no empty AVS element is sent when neither value was entered.
    if (!r.postal_code.empty() || !r.security_code.empty()) {
        open_tag(xml, "AVS");
        if (!r.security_code.empty()) MakeTrans(xml, "CVV", r.security_code);
        if (!r.postal_code.empty()) MakeTrans(xml, "Zip", r.postal_code);
        close_tag(xml, "AVS");
    }
    // Code 8 is absent from this list because it writes its own TranInfo below, with its elements
    // in another order.
    if (is_any(code, {3, 4, 6, 11, 12, 14})) {
        open_tag(xml, "TranInfo");
        // ProcessData depends on acq_ref being present, not on its own value, so it can go out as
        // an empty element.
        if ((code == 3 || code == 4) && !r.acq_ref.empty()) {
            MakeTrans(xml, "AcqRefData", r.acq_ref);
            MakeTrans(xml, "ProcessData", r.process_data);
        }
        MakeTrans(xml, "AuthCode", r.auth_code);
        close_tag(xml, "TranInfo");
    }
    if (code == 8) {
        open_tag(xml, "TranInfo");
        MakeTrans(xml, "AuthCode", r.auth_code);
        if (!r.acq_ref.empty()) MakeTrans(xml, "AcqRefData", r.acq_ref);
        close_tag(xml, "TranInfo");
    }
    close_tag(xml, "Transaction");
    close_tag(xml, "TStream");
    return xml;
}

std::string SoapInvocation::envelope() const {
    // The TStream text travels as a string parameter: escaped once more, as any string is.
    std::string e = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><";
    e += operation + " xmlns=\"" + escaped(name_space) + "\">";
    // Converted before escaping, since the envelope declares UTF-8. The tag "<Memo>" travels as
    // "&lt;Memo&gt;", and an "&amp;" already in the text becomes "&amp;amp;"; unescaping once
    // gives back the exact request.
    e += "<tran>" + escaped(platform::macroman_to_utf8(tran)) + "</tran>";
    e += "<pw>" + escaped(platform::macroman_to_utf8(pw)) + "</pw>";
    e += "</" + operation + "></soap:Body></soap:Envelope>";
    return e;
}

// Joins namespace and operation with a slash of its own, so a namespace setting that ends in one
// produces two. The namespace is not escaped here because a header is not XML; the printable check
// made during preparation rules out line breaks.
std::vector<platform::HttpHeader> SoapInvocation::headers() const {
    return {{"Content-Type", "text/xml; charset=utf-8"},
            {"SOAPAction", "\"" + name_space + "/" + operation + "\""}};
}

bool CreateMercuryCreditTransaction(const std::string& tran, const std::string& pw, int16_t kind,
                                    SoapInvocation& out) {
    gSoapTransaction = kind;
    // Starts from an empty call, so nothing of an earlier one remains. When a later test fails,
    // out already holds the request and the password, and the caller has to wipe it in that case
    // too.
    out = {};
    if (kind < kGatewayCredit || kind > kGatewayGift || tran.empty()) return false;
    const GatewayInstallation& g = g_gateway_installation;
    // The two switches pick one of four endpoints: live with standby uses live_backup_url. There
    // is no automatic change to the backup when a call fails.
    if (gMercuryLive == 1)
        out.url = gStandinGateway == 1 ? g.live_backup_url : g.live_url;
    else
        out.url = gStandinGateway == 1 ? g.test_backup_url : g.test_url;
    out.operation = kind == kGatewayGift ? "GiftTransaction" : "CreditTransaction";
    out.name_space = g.name_space;
    out.tran = tran;
    out.pw = pw;
    if (out.url.empty() || out.name_space.empty() || pw.empty()) return false;
    if (!fits(pw, Kind::Printable, 128) || !fits(out.name_space, Kind::Printable)) return false;
    return true;
}

// Gives -1 for text that is not XML and -2 for a SOAP fault. An answer without the result element
// is no fault: has_result stays false, and the reply handler treats that as not approved.
SoapResult soap_result_of(const std::string& answer_utf8, const std::string& result_name) {
    SoapResult r;
    std::vector<platform::XmlElement> elements;
    if (!platform::read_xml_elements(answer_utf8, elements, 64)) {
        r.fault = -1;
        return r;
    }
    for (const platform::XmlElement& e : elements) {
        if (e.name == "Fault") {
            // A fault found after the result still fails the call, with has_result perhaps already
            // true, so callers must test fault first.
            r.fault = -2;
            return r;
        }
        // The first matching element counts; a repeated one is ignored.
        if (e.name == result_name && !r.has_result) {
            r.has_result = true;
            r.result = e.text;
        }
    }
    return r;
}

SoapResult SOAPCallCopyReply(const SoapInvocation& invocation) {
    std::string answer;
    long http_status = 0;
    // Kept in a named variable so that it can be wiped once the post returns, before either way
    // out of the function.
    std::string body = invocation.envelope(); // holds the request and the password
    const int status =
        platform::https_post(invocation.url, invocation.headers(), body, answer, http_status);
    platform::wipe_secret(body);
    if (status != 0) {
        // A SOAP fault comes back as status 500 with a Fault body; either way the call failed.
        console_message("card gateway: " + platform::download_error_text(status) +
                        (http_status ? " (status " + std::to_string(http_status) + ")" : ""));
        SoapResult r;
        // The non-zero status becomes the fault, which sends doMercuryAuthorization down its
        // connect-error path without reading a reply.
        r.fault = status;
        return r;
    }
    // The result element is named after the operation: "GiftTransaction" is answered in
    // "GiftTransactionResult".
    return soap_result_of(answer, invocation.operation + "Result");
}
