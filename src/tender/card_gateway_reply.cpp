// The card gateway's reply: the pair table, its interpretation into the gateway record and the
// card log, and the outcome of one authorisation (see card_gateway.h).
//
// One authorisation runs from ProcessMercuryRequest's first step to its last without yielding:
// the call blocks, the reply is read, the card log saved, and only then are the user event and
// the queued command that carry the outcome on delivered, by the main loop.
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "tender/card_gateway.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "platform/crypto.h"
#include "platform/text.h"
#include "platform/xml_elements.h"
#include "storage/preferences.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

#include <algorithm>

namespace {

// Turns the gateway's answer into one approval flag and carries that outcome to the screen, the
// payment state, the card log and the reader. ProcessMercuryRequest drives the rest:
// doMercuryAuthorization builds, shows and sends the request, HandleMercuryCreditTransactionReply
// reads the answer by way of scan_gateway_reply, and the flag comes back up. All of them share the
// global gmercury, which supplies the request and then takes the reply's values over it. The card
// secrets in it must therefore stay until the call returns, and are wiped straight after.
constexpr size_t kMaxPairText = 255;
constexpr uint32_t kReplyGateTicks = 600;
constexpr int kReaderApproved = 1;
constexpr int kReaderDeclined = 2;

// Counts bytes: a text of 300 bytes keeps its first 255, and one of exactly 255 passes unchanged.
std::string cut(const std::string& text) {
    return text.size() > kMaxPairText ? text.substr(0, kMaxPairText) : text;
}

// The request as shown in field 9: the card secrets and the passwords as "***".
std::string shown_request(const std::string& xml) {
    std::string out = xml;
    for (const char* name : {"CVV", "PINBlock", "DervdKey", "EncryptedBlock", "EncryptedKey"}) {
        const std::string open = std::string("<") + name + ">";
        const std::string close = std::string("</") + name + ">";
        // MakeTrans escapes values, so no "<" can stand inside one and the next closing tag really
        // ends this element. "<CVV>123</CVV>" becomes "<CVV>***</CVV>", while an empty element
        // stays empty, which shows that the value was missing.
        size_t at = out.find(open);
        while (at != std::string::npos) {
            const size_t from = at + open.size();
            const size_t to = out.find(close, from);
            if (to == std::string::npos) break;
            if (to > from) out.replace(from, to - from, "***");
            // Searching on from the value's start finds a repeated element too and cannot match
            // the same opening tag twice.
            at = out.find(open, from);
        }
    }
    return platform::mask_card_digits(out);
}

// The request holds the card's secrets and the password: nothing keeps them once it was sent.
void wipe_request(std::string& xml, SoapInvocation& call) {
    // The request text exists twice, here and as the copy in the prepared call, so both are wiped.
    // call.pw is a copy as well, so the stored password survives for the next request.
    platform::wipe_secret(xml);
    platform::wipe_secret(call.tran);
    platform::wipe_secret(call.pw);
}

// The fixed label means the result is never empty, so a non-empty gMercuryGCBalance tells
// ProcessMercuryRequest that the reply held a Balance, even one of zero.
std::string balance_text(const std::string& value) {
    return " Balance : " + g_currency + ltrim(format_number(g_dollar, text_value(value)));
}

} // namespace

// Overwrites the characters before clearing, because clear() alone leaves them in the string's
// buffer. The record number, authorisation code and reference are kept: a later capture by record
// number (tran code 8) is built from them and needs no new swipe.
void wipe_gateway_secrets() {
    GatewayRecord& r = gmercury;
    for (std::string* s : {&r.track1, &r.track2, &r.encrypted_block, &r.encrypted_key, &r.pin_block,
                           &r.derived_key, &r.security_code}) {
        std::fill(s->begin(), s->end(), '\0');
        s->clear();
    }
}

bool scan_gateway_reply(const std::string& reply) {
    // Old pairs go first; otherwise a short reply would leave the tail of a longer one behind to
    // be interpreted again.
    for (int k = 1; k <= kPairsRead; ++k)
        g_gateway_pairs[size_t(k)] = {};
    std::vector<platform::XmlElement> elements;
    const bool ok =
        platform::read_xml_elements(platform::macroman_to_utf8(reply), elements, kPairsRead);
    int k = 0;
    for (const platform::XmlElement& e : elements) {
        if (++k > kPairsRead) break;
        // An element with children keeps its name but gets an empty value, so the slots follow the
        // reply's element order. Slots are filled even when the result is false, so the caller
        // must test it before using them.
        g_gateway_pairs[size_t(k)] = {cut(e.name), e.leaf ? cut(e.text) : std::string()};
    }
    return ok;
}

// Approval starts as false and becomes true at one place, a CmdStatus of exactly "Approved"; an
// unknown status therefore counts as not approved. Pairs are taken in reply order, so where two
// touch the same value the later one wins.
bool HandleMercuryCreditTransactionReply(const SoapResult& result) {
    if (!result.has_result) {
        gateway_window_text(kGatewayReplyField, "");
        return false;
    }
    gMauthorize.clear(); // an approval without an Authorize posts nothing, not an older amount
    gMercuryGCBalance.clear();
    const bool well_formed = scan_gateway_reply(result.result);
    gateway_window_text(kGatewayReplyField, platform::mask_card_digits(result.result));
    if (!well_formed) {
        console_message("card gateway: the reply is not well-formed XML");
        return false;
    }
    // The log record is begun after the two early returns, so an absent or malformed reply starts
    // none.
    card_log_begin();
    bool approved = false;
    GatewayRecord& r = gmercury;
    std::string card_type;
    for (int k = 1; k <= kPairsRead; ++k) {
        const std::string& name = g_gateway_pairs[size_t(k)].name;
        const std::string& v = g_gateway_pairs[size_t(k)].value;
        if (name.empty()) continue;
        if (name == "AcctNo") {
            r.account_number = card_log_account_text(v);
            card_log_set(CardLogField::account, v);
        } else if (name == "AuthCode") {
            r.auth_code = v;
            card_log_set(CardLogField::auth_code, v);
        } else if (name == "RefNo") {
            // Replaces the reference that was sent. The next request carries this one, and an
            // approval copies it to g_authpayresponse.
            r.reference = v;
            card_log_set(CardLogField::ref_no, v);
        } else if (name == "TextResponse") {
            r.response = v;
            card_log_set(CardLogField::response, v);
            if (v == "AP*") approved = false;
        } else if (name == "CmdStatus") {
            r.status = v;
            card_log_set(CardLogField::status, v);
            card_log_set(CardLogField::when, card_log_now_text());
            if (v == "Error" || v == "Decline") approved = false;
            if (v == "Approved") approved = true;
        } else if (name == "CardType") {
            card_type = v;
            card_log_set(CardLogField::card_type, card_type);
            // Any other card type leaves g_lastpaymenttype as the previous payment set it.
            if (v == "VISA") g_lastpaymenttype = 2;
            if (v == "MC") g_lastpaymenttype = 3;
            if (v == "AMEX") g_lastpaymenttype = 4;
            if (v == "DCVR") g_lastpaymenttype = 5;
        } else if (name == "TranType") {
            card_type = v;
            card_log_set(CardLogField::card_type, card_type);
        } else if (name == "TranCode") {
            // Adds to the type read so far: TranType "PrePaid" followed by TranCode "Issue" is
            // logged as "PrePaid - Issue".
            card_type += " - " + v;
            card_log_set(CardLogField::card_type, card_type);
        } else if (name == "RecordNo") {
            r.record_no = v;
            card_log_set(CardLogField::record_number, v);
        } else if (name == "ProcessData") {
            r.process_data = v;
            card_log_set(CardLogField::process_data, v);
        } else if (name == "AcqRefData") {
            r.acq_ref = v;
            card_log_set(CardLogField::acq_ref, v);
        } else if (name == "InvoiceNo") {
            card_log_set(CardLogField::invoice, v);
        } else if (name == "Purchase") {
            card_log_set(CardLogField::amount, v);
        } else if (name == "Authorize") {
            card_log_set(CardLogField::amount, v);
            // The amount approved can be lower than the one asked for, since credit sales allow
            // partial approval. With Purchase 50.00 and then Authorize 30.00, gMauthorize is
            // 30.00. Both are written to the log's amount field.
            gMauthorize = v;
            r.authorised = v;
        } else if (name == "Balance") {
            // A gift card's balance goes into the log field that RecordNo also uses.
            card_log_set(CardLogField::record_number, v);
            gMercuryGCBalance = balance_text(v);
        }
    }
    return approved;
}

bool doMercuryAuthorization(int16_t kind, int code) {
    g_gateway_sent_code = int16_t(code);
    std::string xml;
    // The result needs no test here: a value that fails its check leaves xml empty, and
    // CreateMercuryCreditTransaction refuses an empty request.
    CreateMercuryCreditTransactionXMLString(xml, kind, code);
    gateway_window_text(kGatewayRequestField, shown_request(xml));
    const std::string& pw =
        gMercuryLive == 1 ? gmercury.account_key : g_gateway_installation.test_password;
    SoapInvocation call;
    if (!CreateMercuryCreditTransaction(xml, pw, kind, call)) {
        wipe_request(xml, call);
        // Both failures before a reply set these texts, so the status line reads "Processor
        // Connect Error - Authorization failed" and not the words of an earlier reply.
        gmercury.status = "Processor Connect Error";
        gmercury.response = "Authorization failed";
        console_message("card gateway: no request could be prepared (settings or values)");
        return false;
    }
    const SoapResult result = SOAPCallCopyReply(call);
    wipe_request(xml, call);
    if (result.fault != 0) {
        gmercury.status = "Processor Connect Error";
        gmercury.response = "Authorization failed";
        gProcessRequest = 0;
        return false;
    }
    return HandleMercuryCreditTransactionReply(result);
}

// Runs one authorisation in a fixed order: call, wipe, show, record the outcome, save the log,
// tell the reader. The approved branch posts an event, while the declined one may queue a command
// that depends on the window in g_approvalset.
void ProcessMercuryRequest(int16_t kind, int code) {
    gateway_window_text(kGatewayStatusField, "Processing");
    const bool approved = doMercuryAuthorization(kind, code);
    wipe_gateway_secrets();
    gateway_window_text(kGatewayCounterField, std::to_string(gTransactionCounter));
    const GatewayRecord& r = gmercury;
    // The reply's texts may hold a card number: shown masked, like the reply field.
    const std::string status_line =
        platform::mask_card_digits(r.status + (approved ? " : " : " - ") + r.response);
    gateway_window_text(kGatewayStatusField, status_line);
    gateway_window_text(kGatewayAuthCodeField, r.auth_code);
    // Declined is the default, so the reader hears of an approval only after the approved branch
    // has run.
    int reader_result = kReaderDeclined;
    if (approved) {
        g_approvalcode = r.auth_code;
        g_authpayresponse = r.reference;
        const std::string& acct = r.account_number;
        // Keeps the last four characters: "XXXXXXXX1234" gives "xxx1234". An account text of four
        // characters or fewer is taken whole.
        g_creditcardnumber = "xxx" + (acct.size() > 4 ? acct.substr(acct.size() - 4) : acct);
        gMacCredit = "APPROVED";
        if (!gMercuryGCBalance.empty()) gateway_window_text(kGatewayStatusField, gMercuryGCBalance);
        g_auth_failed = 0;
        set_payment_status_text("APPROVED");
        post_card_event(kCardEventApproved);
        reader_result = kReaderApproved;
    } else {
        gMacCredit = "DECLINED~" + status_line;
        set_payment_status_text(status_line);
        g_auth_failed = 1;
        // A balance in a declined reply is taken to mean that the card holds too little, so it
        // replaces the status line in both places.
        if (!gMercuryGCBalance.empty()) {
            gateway_window_text(kGatewayStatusField, gMercuryGCBalance);
            set_payment_status_text("Insufficient  " + gMercuryGCBalance);
        }
        if (g_approvalset == kAddToOrderWindow) {
            // Overwrites the "DECLINED~" text set above, for the add-to-order window alone.
            gMacCredit = g_array_A[kStatusTextSlot];
            queue_command(kGiftCardReplyCommand, 0); // gift-card reply for window 19
        } else if (g_approvalset == kPaymentsWindow) {
            queue_command(kCommandMenu, kCommandFinishOrder);
        }
    }
    gWR = 1;
    gateway_window_after_reply();
    card_log_save();
    // Both globals get the same tick, 600 ahead of now: at tick 1000 they hold 1600. It is taken
    // after the blocking call, so the time spent waiting for the gateway does not use it up.
    const uint32_t gate = platform::tick_count() + kReplyGateTicks;
    giPADmessage = int32_t(gate);
    gLastMercuryProcessTick = gate;
    sendUSBreport(0, kReaderShowResult, reader_result);
}
