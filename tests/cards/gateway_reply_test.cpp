// The gateway reply over the loopback HTTPS fake: approvals, declines and failed calls, what the
// gateway record, the card log and the payment status keep, and the chains from the payment
// window and the add-item window.
#include "cards/gateway_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/hid.h"
#include "platform/prefs.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

namespace {

// Starts each test with the gateway window made and a credit sale of 12.50 ready in gmercury, so
// tests call the gateway code directly without a swipe.
class GatewayReplyTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        platform::prefs_set_long("Device", kReaderDynaMag); // no reader commands: field 8 keeps
                                                            // the outcome
        g_currency = "$";
        // The window must exist before a test runs, since outcomes are read back from its fields
        // through field().
        MakeCreditWindow(1);
        gmercury.amount = "12.50";
        gmercury.encrypted_block = "A1B2";
        gmercury.encrypted_key = "9011";
    }
    std::string field(int control) { return gateway_window_field(control); }
};

// The pairs are judged in order and a later one can overturn an earlier one. Approved followed by
// AP* ends as not approved, while AP* followed by Approved ends as approved. Text that reads AP
// cannot rescue an Error status or stand in for a missing one.
TEST_F(GatewayReplyTest, RepliesAreApprovedOnlyByTheirLastWord) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> pairs;
        bool approved;
    } cases[] = {
        {{{"CmdStatus", "Approved"}, {"TextResponse", "AP"}}, true},
        {{{"CmdStatus", "Approved"}, {"TextResponse", "AP*"}}, false},
        {{{"TextResponse", "AP*"}, {"CmdStatus", "Approved"}}, true},
        {{{"CmdStatus", "Approved"}, {"CmdStatus", "Decline"}}, false},
        {{{"CmdStatus", "Error"}, {"TextResponse", "AP"}}, false},
        {{{"CmdStatus", "Success"}}, false},
        {{{"TextResponse", "AP"}, {"AuthCode", "1"}}, false}, // no CmdStatus: never approved
    };
    // Queues one answer and makes one call per case. The calls share the same frozen tick, so
    // doMercuryAuthorization() is used directly, and the wait that follows a processed outcome
    // does not get in the way.
    for (const Case& c : cases) {
        answer_with(reply(c.pairs));
        EXPECT_EQ(doMercuryAuthorization(kGatewayCredit, 1), c.approved) << reply(c.pairs);
    }
}

// Purchase and Authorize differ on purpose: 12.50 was asked and 10.00 granted, and the log and
// gMauthorize must both hold the 10.00. The record number contains a slash, plus and equals sign
// to show that it is stored unchanged.
TEST_F(GatewayReplyTest, TheReplyFillsTheRecordAndTheCardLog) {
    gTransactionCounter = 1;
    answer_with(reply({{"CmdStatus", "Approved"},
                       {"TextResponse", "AP"},
                       {"AcctNo", "5499990123455454"},
                       {"CardType", "VISA"},
                       {"TranType", "Credit"},
                       {"TranCode", "Sale"},
                       {"AuthCode", "KB2"},
                       {"InvoiceNo", "7"},
                       {"RefNo", "0007"},
                       {"Purchase", "12.50"},
                       {"Authorize", "10.00"},
                       {"RecordNo", "kLs/9+Ab="},
                       {"ProcessData", "|00|600"},
                       {"AcqRefData", "bMCC"}}));
    // Stops the test if the call fails, since the checks below would only read leftovers.
    ASSERT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(gTransactionCounter, 1); // the first reply of the day goes to record 1
    EXPECT_EQ(card_log_get(CardLogField::card_type), "Credit - Sale");
    EXPECT_EQ(card_log_get(CardLogField::amount), "10.00");
    EXPECT_EQ(card_log_get(CardLogField::record_number), "kLs/9+Ab="); // "/" kept
    EXPECT_EQ(card_log_get(CardLogField::status), "Approved");
    EXPECT_EQ(card_log_get(CardLogField::acq_ref), "bMCC");
    // Looks for the first twelve digits alone, so a log that hid only the last four would fail
    // too.
    EXPECT_EQ(card_log_get(CardLogField::account).find("549999012345"), std::string::npos);
    EXPECT_FALSE(card_log_get(CardLogField::when).empty());
    EXPECT_EQ(gmercury.record_no, "kLs/9+Ab=");
    EXPECT_EQ(gMauthorize, "10.00");
    EXPECT_EQ(g_lastpaymenttype, 2); // VISA
    EXPECT_EQ(field(kGatewayReplyField).find("5499990123455454"), std::string::npos);
}

// Spaces around a value are trimmed and entities decoded, and line breaks between elements make no
// pairs. The pair table counts from 1 and includes the containers: RStream is 1, CmdResponse 2 and
// CmdStatus 3.
TEST_F(GatewayReplyTest, IndentedEntityFilledRepliesReadAsTheirElements) {
    answer_with(
        "<?xml version=\"1.0\"?>\n<RStream>\n  <CmdResponse>\n"
        "    <CmdStatus> Approved </CmdStatus>\n    <TextResponse>AP &amp; OK</TextResponse>\n"
        "  </CmdResponse>\n  <TranResponse>\n    <RecordNo>a/b&lt;c</RecordNo>\n"
        "  </TranResponse>\n</RStream>\n");
    EXPECT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(gmercury.response, "AP & OK");
    EXPECT_EQ(gmercury.record_no, "a/b<c");
    EXPECT_EQ(g_gateway_pairs[1].name, "RStream");
    EXPECT_EQ(g_gateway_pairs[3].name, "CmdStatus");
}

// The entity would expand to Approved. The reply must be refused as a whole, leaving the status
// empty, not just judged as a decline.
TEST_F(GatewayReplyTest, AReplyWithADocumentTypeIsRefused) {
    answer_with("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"Approved\">]>"
                "<RStream><CmdStatus>&a;</CmdStatus></RStream>");
    EXPECT_FALSE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(gmercury.status, "");
}

// The limit counts containers as well. RStream, CmdResponse and TranResponse take places 1 to 3,
// X0 takes 4, and so X96 takes 100. The approval at the very end falls outside, and a reply whose
// status was not read must not count as approved.
TEST_F(GatewayReplyTest, AtMostOneHundredPairsAreRead) {
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 150; ++i)
        many.emplace_back("X" + std::to_string(i), "v");
    many.emplace_back("CmdStatus", "Approved"); // beyond the table: never read
    answer_with(reply(many));
    EXPECT_FALSE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(g_gateway_pairs[100].name, "X96");
    EXPECT_TRUE(g_gateway_pairs[101].name.empty());
}

// The amount granted is global and outlives a call. If the second reply left the 30.00 standing, a
// 5.00 sale could be posted as 30.00. It must become empty, and the Purchase amount does not fill
// in for it.
TEST_F(GatewayReplyTest, AnApprovalWithoutAuthorizeLeavesNoOlderAmountBehind) {
    answer_with(approved("30.00"));
    ASSERT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(gMauthorize, "30.00");
    answer_with(reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}, {"Purchase", "5.00"}}));
    ASSERT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(gMauthorize, "");
}

TEST_F(GatewayReplyTest, AGiftBalanceIsShownAndKeptInTheRecordNumberField) {
    answer_with(reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}, {"Balance", "12.5"}}),
                "GiftTransaction");
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayGift, 10);
    EXPECT_EQ(gMercuryGCBalance, " Balance : $12.50");
    EXPECT_EQ(card_log_get(CardLogField::record_number), "12.5");
    EXPECT_EQ(field(kGatewayStatusField), " Balance : $12.50");
    EXPECT_EQ(g_array_A[kStatusTextSlot], "APPROVED");
}

// Covers calls that fail at different stages: in the TLS handshake, by HTTP status, by a missing
// result and by running out of time. In each the transaction counter must not move, so no log
// record is used up, and g_auth_failed must be set.
TEST_F(GatewayReplyTest, FailedCallsAreNotApprovedAndLogNothing) {
    struct Case {
        const char* what;
        FakeAnswer answer;
        bool wrong_authority;
    } cases[] = {
        {"SOAP fault", {500, soap_fault(), 0, ""}, false},
        {"redirect", {302, "", 0, "https://127.0.0.1:1/ws/ws.asmx"}, false},
        {"wrong authority", {200, soap_answer("CreditTransaction", approved("1.00")), 0, ""}, true},
        {"no result", {200, soap_answer("GiftTransaction", approved("1.00")), 0, ""}, false},
        {"slow", {200, soap_answer("CreditTransaction", approved("1.00")), 3000, ""}, false},
    };
    for (const Case& c : cases) {
        platform::test_set_https_authority(c.wrong_authority ? fake->other_authority()
                                                             : fake->authority());
        // Shorter than the fixture's limits, so that the 3000 ms answer of the slow case comes too
        // late. That case is last, so its sleeping server thread holds up no other case.
        platform::test_set_post_timeouts(1000, 1500);
        const int32_t counter = gTransactionCounter;
        if (!c.wrong_authority) fake->answer(c.answer); // that call never reaches the server
        // Ticks stand still in this test, so the wait set by the previous outcome would never pass
        // by itself.
        gLastMercuryProcessTick = 0;
        gProcessRequest = 1;
        ProcessMercuryRequest(kGatewayCredit, 1);
        EXPECT_EQ(gTransactionCounter, counter) << c.what;
        EXPECT_EQ(g_auth_failed, 1) << c.what;
        // That case gets a proper HTTP answer that merely lacks the expected result, so the
        // connect error text is not required of it.
        if (std::string(c.what) != "no result") {
            EXPECT_EQ(field(kGatewayStatusField), "Processor Connect Error - Authorization failed")
                << c.what;
        }
    }
}

// The call must not handle keyboard events while it waits, or a key could act on a half-finished
// sale. The answer is held for 400 ms, giving the three keys time to fall due. None may be
// delivered until events are pumped after the call.
TEST_F(GatewayReplyTest, KeysTypedDuringTheCallWaitForTheMainLoop) {
    FakeAnswer slow{200, soap_answer("CreditTransaction", approved("12.50")), 400, ""};
    fake->answer(slow);
    platform::test_start_typist(platform::typed_keys("123", 20, 20));
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayCredit, 1);
    EXPECT_EQ(gMauthorize, "12.50");
    EXPECT_EQ(platform::test_typist_delivered(), 0);
    platform::test_pump_events(50);
    EXPECT_EQ(platform::test_typist_delivered(), 3);
    platform::test_stop_typist();
}

// After an outcome the next request has to wait 600 ticks. The clock is frozen at 100000, so the
// gate stands at 100600, and the reader message is due at the same tick.
TEST_F(GatewayReplyTest, AnOutcomeGatesTheNextRequestAndResetsTheReaderLater) {
    answer_with(approved("12.50"));
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayCredit, 1);
    EXPECT_EQ(gLastMercuryProcessTick, platform::tick_count() + 600);
    EXPECT_EQ(giPADmessage, int32_t(platform::tick_count() + 600));
    // Inside the gate nothing starts, and the operator is told to wait.
    gProcessRequest = 1;
    gateway_window_text(kGatewayAmountField, "5.00");
    ProcessReply();
    // Still one request: ProcessReply() turned the second one away without calling the server.
    EXPECT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(field(kGatewayStatusField), "Please wait");
    // One tick more than the wait, giving 100601. The request is not set up again, so the one
    // turned away must still be pending, with its amount, for the next ProcessReply() to send.
    platform::test_advance_ticks(601);
    answer_with(approved("5.00"));
    ProcessReply();
    EXPECT_EQ(fake->requests().size(), 2u);
}

// g_approvalset tells which window asked, and that decides what a decline queues: command 3, item
// 15 for the payment window and 31004 for the add-item window. The text left in gMacCredit differs
// too: the credit decline has a DECLINED~ prefix and the gift decline has none.
TEST_F(GatewayReplyTest, ADeclineQueuesTheNextStepOfTheWindowItCameFrom) {
    answer_with(reply({{"CmdStatus", "Decline"}, {"TextResponse", "DECLINE"}}));
    g_approvalset = kPaymentsWindow;
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayCredit, 1);
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 15);
    EXPECT_EQ(g_array_A[kStatusTextSlot], "Decline - DECLINE");
    EXPECT_EQ(gMacCredit, "DECLINED~Decline - DECLINE");

    answer_with(reply({{"CmdStatus", "Declined"}, {"TextResponse", "Account Not Issued"}}),
                "GiftTransaction");
    g_approvalset = kAddToOrderWindow;
    // Passes the 600-tick wait that the first decline set; otherwise the gift request could be
    // held back.
    platform::test_advance_ticks(700);
    ProcessMercuryRequest(kGatewayGift, 7);
    EXPECT_EQ(g_menuNum, 31004);
    EXPECT_EQ(gMacCredit, "Declined - Account Not Issued");
}

// Card data and the security code may live only until the reply is in. The test fills both the
// record and the typed field, because each keeps its own copy and each must be emptied.
TEST_F(GatewayReplyTest, SecretsAreWipedAfterTheReplyAndTheRequestShownMasked) {
    gateway_window_text(kGatewayCvvField, "123");
    gmercury.security_code = "123";
    gmercury.track2 = "3B34";
    answer_with(approved("12.50"));
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayCredit, 1);
    EXPECT_EQ(gmercury.security_code, "");
    EXPECT_EQ(gmercury.encrypted_block, "");
    EXPECT_EQ(gmercury.track2, "");
    // The request stays visible in the window, so its elements must still be there with stars for
    // values, and the gateway password must not appear at all.
    const std::string shown = field(kGatewayRequestField);
    EXPECT_NE(shown.find("<CVV>***</CVV>"), std::string::npos);
    EXPECT_NE(shown.find("<EncryptedBlock>***</EncryptedBlock>"), std::string::npos);
    EXPECT_EQ(shown.find("XYZ123ABC"), std::string::npos);
    EXPECT_EQ(field(kGatewayCvvField), "") << "the typed code is gone once the sale ended";
}

// A gateway may repeat the card number inside its free text. The sixteen digits are replaced by
// ten x's and the last four digits before the text spreads, so the window, the status slot and
// gMacCredit must all show the masked form.
TEST_F(GatewayReplyTest, AReplysCardNumberIsShownMaskedInTheStatusLine) {
    answer_with(reply({{"CmdStatus", "Decline"}, {"TextResponse", "CARD 5499990123455454 HOLD"}}));
    gProcessRequest = 1;
    ProcessMercuryRequest(kGatewayCredit, 1);
    const std::string masked = "Decline - CARD xxxxxxxxxx5454 HOLD";
    EXPECT_EQ(field(kGatewayStatusField), masked);
    EXPECT_EQ(g_array_A[kStatusTextSlot], masked);
    EXPECT_EQ(gMacCredit, "DECLINED~" + masked);
}

} // namespace
