// The card client route against a fake card client program: the request each kind sends, the
// values refused, how replies are read and decided, and the card log record each leaves.
#include "cards_fixture.h"

#include "common/array_numbers.h"
#include "common/card_tracks.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "orders/order_numbers.h"
#include "orders/payment_list.h"
#include "platform/prefs.h"
#include "platform/process.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_client.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/card_types.h"
#include "tender/payment_details_window.h"
#include "tender/tender_entry.h"

#include <filesystem>

namespace {

// A reply is a braced list of name:value items parted by commas. The return code stands second
// because it is not found in the first place: RepliesAreDecided refuses a reply that opens with
// it.
constexpr const char* kApproved =
    "{class:sale, return code:00, transaction text:APPROVED, transaction identifier:T-991, "
    "authorization code:A77, reference number:1007, amount:12.50, type:VISA}";

} // namespace

// Runs process_creditcard against a shell script in the place of the card client program. The
// script saves what it is sent in "request", waits if a "sleep" file exists, then prints "reply"
// and exits with the number in "status", so a test steers it through files and reads back what was
// sent.
class CardClient : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        init_dynamic_arrays();
        reset_card_log();
        fake = home + "/fake";
        std::filesystem::create_directories(fake);
        // The fake keeps its request and answers the reply and status it is given.
        write_text_file(fake + "/client", "#!/bin/sh\n"
                                          "d=\"$1\"\n"
                                          "cat > \"$d/request\"\n"
                                          "[ -f \"$d/sleep\" ] && sleep \"$(cat \"$d/sleep\")\"\n"
                                          "cat \"$d/reply\"\n"
                                          "exit \"$(cat \"$d/status\")\"\n");
        // The script is started as a program, so it needs the execute right.
        std::filesystem::permissions(fake + "/client", std::filesystem::perms::owner_all);
        // The setting is a command line: the quoted program, then the folder the script receives
        // as $1. The quotes keep a path with spaces in one word.
        platform::set_pref_text(kCardClientProgramSetting, "'" + fake + "/client' '" + fake + "'");
        // The script reads both answer files on each run, so they must exist before the first
        // request. From here on the fixture describes an approved credit card sale of 12.50 on
        // order 1007, and a test changes only what it is about.
        answer(kApproved);
        g_authpayx = 2;
        g_lastpaymenttype = 2;
        g_creditcardnumber = "4111111111111111";
        g_ccExpiration = "1229";
        g_last_payment_amount = 12.5;
        // This cell supplies the "reference number" line of the requests.
        set_field_cell(30, kOrderTable, "1007");
    }
    // Writes reply and status together, so that a failing status set for one case does not carry
    // over into the next.
    void answer(const std::string& reply, int status = 0) {
        write_text_file(fake + "/reply", reply);
        write_text_file(fake + "/status", std::to_string(status));
    }
    // The file keeps the last request until another one replaces it; a test that expects nothing
    // to be sent must remove it first.
    std::string request() { return read_text_file(fake + "/request"); }

    std::string fake;
};

// Compares whole requests, so that the order of the lines counts as well as their values. A
// negative amount turns the sale into a credit and is sent without its sign (-7.25 as 7.25), an
// authorisation asks for 1.2 times the amount (50 as 60.00), payment type 7 makes a debit request
// that solicits the PIN, and a deactivation of 0 sends an empty amount.
TEST_F(CardClient, EachKindSendsItsRequest) {
    struct Case {
        const char* what;
        int16_t sale_type;
        double amount;
        int16_t payment_type;
        int16_t pin;
        const char* expected;
    } cases[] = {
        {"sale", 0, 12.5, 2, 0,
         "request=sale\ntype=Charge\ncard type=Credit Card\naccount number=4111111111111111\n"
         "expiration date=1229\namount=12.50\nreference number=1007\n"},
        {"credit", 0, -7.25, 2, 0,
         "request=sale\ntype=Credit\ncard type=Credit Card\naccount number=4111111111111111\n"
         "expiration date=1229\namount=7.25\nreference number=1007\n"},
        {"authorise", 4, 50, 2, 0,
         "request=sale\ntype=Authorize\naccount number=4111111111111111\n"
         "expiration date=1229\namount=60.00\nreference number=1007\n"},
        {"debit", 0, 20, 7, 0,
         "request=debit\ntype=Charge\ncard type=Debit Card\naccount number=4111111111111111\n"
         "expiration date=1229\namount=20.00\nreference number=1007\nsolicit PIN=yes\n"},
        {"activate", 2, 25, 2, 0,
         "request=gift\ntype=Active\ncard type=Gift Card\namount=25.00\n"
         "expiration date=1229\n"},
        {"deactivate", 3, 0, 2, 0,
         "request=gift\ntype=Deactivate\ncard type=Gift Card\namount=\nexpiration date=1229\n"},
        {"inquiry", 6, 1, 2, 0,
         "request=sale\ntype=Balancce Inquiry\ncard type=Gift Card\n"
         "account number=4111111111111111\nexpiration date=1229\namount=1.00\n"
         "reference number=1007\n"},
    };
    for (const Case& c : cases) {
        // An authorisation leaves its amount in entry 365, and with an identifier in entry 364 the
        // next payment becomes a settlement. Clearing the array keeps the cases apart.
        CFIndexClear(g_invoice_array);
        g_ccardsaletype = c.sale_type;
        g_last_payment_amount = c.amount;
        g_lastpaymenttype = c.payment_type;
        g_request_pin = c.pin;
        g_creditcardnumber = "4111111111111111";
        g_ccExpiration = "1229";
        process_creditcard();
        EXPECT_EQ(request(), c.expected) << c.what;
        // The sale type serves one request: it falls back to 0 and its value moves to
        // g_lastcardsaletype.
        EXPECT_EQ(g_ccardsaletype, 0) << c.what;
        EXPECT_EQ(g_lastcardsaletype, c.sale_type) << c.what;
    }
    // The authorisation kept 1.2 times its amount for the settlement.
    CFIndexClear(g_invoice_array);
    g_ccardsaletype = 4;
    g_last_payment_amount = 50;
    g_lastpaymenttype = 2;
    process_creditcard();
    EXPECT_EQ(text_value(CFIndexGet(g_invoice_array, 365)), 60);

    // A later payment on the order settles that authorisation with its identifier.
    CFIndexSet(g_invoice_array, 364, "T-500");
    // The sale type is 0 again by now, so the settlement comes from the kept entries alone: 55.00
    // is the new amount, 60.00 the authorised one, and type 7 is recorded.
    g_last_payment_amount = 55;
    process_creditcard();
    EXPECT_EQ(request(), "request=settle\ntype=Settle Transaction\ncard type=Credit Card\n"
                         "amount=55.00\noriginal amount=60.00\nreference number=1007\n"
                         "transaction identifier=T-500\n");
    EXPECT_EQ(g_lastcardsaletype, 7);
}

TEST_F(CardClient, TheTrackPartRunsFromTheFirstSemicolon) {
    g_authpayx = 0; // kind 1 without the card lines
    // Everything before the semicolon, the first question mark included, is dropped, and the part
    // sent is closed with a question mark that this swipe lacks at its end.
    g_cctrackdata = "B4111111111111111^DOE/J^2912101?;4111111111111111=2912101";
    process_creditcard();
    EXPECT_NE(request().find("track data=;4111111111111111=2912101?\n"), std::string::npos);
    EXPECT_TRUE(g_cctrackdata.empty()); // the swipe is wiped once used
    // This swipe has a semicolon but no equals sign. The request still goes out, without a track
    // line; had nothing been sent, the file would still hold the first track and the check would
    // fail.
    g_cctrackdata = ";12345678?";
    process_creditcard();
    EXPECT_EQ(request().find("track data"), std::string::npos);
}

// Each field travels as one name=value line, so a carriage return inside a zip could start a line
// of its own. Such a value stops the whole request and the payment counts as failed, instead of
// going out with the value altered.
TEST_F(CardClient, AValueThatIsNotDataSendsNothing) {
    struct Case {
        const char* what;
        std::string* field;
        const char* value;
    } cases[] = {
        {"quote in the street", &g_ccStreet, "1 Main St\" & quit"},
        {"line break in the zip", &g_ccZip, "12345\rrequest=settle"},
        {"letters in the card number", &g_creditcardnumber, "4111-1111"},
        {"letters in the security code", &g_ccSecurityCode, "12a"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(fake + "/request");
        // Set before the case's own value, because the third case puts its bad value into this
        // same global and the end of that round empties it.
        g_creditcardnumber = "4111111111111111";
        *c.field = c.value;
        process_creditcard();
        EXPECT_FALSE(std::filesystem::exists(fake + "/request")) << c.what;
        EXPECT_EQ(g_auth_failed, 1) << c.what;
        *c.field = "";
    }
    std::string refused;
    g_creditcardnumber = "4111111111111111";
    g_ccStreet = "a \"quoted\" street";
    // Asked directly, the request builder returns an empty text and names the refused field.
    EXPECT_EQ(card_client_request(1, &refused), "");
    EXPECT_EQ(refused, "street");
}

// Approval takes return code 00 together with the text APPROVED: 00 with "OK" fails, and so does
// 00 with an invalid account text. Codes 12 and 257 get words of their own, while 99 and 999 are
// shown as numbers.
TEST_F(CardClient, RepliesAreDecided) {
    struct Case {
        const char* reply;
        int status;
        int16_t failed;
        const char* outcome;
    } cases[] = {
        {kApproved, 0, 0, "APPROVED"},
        {"{x:1, return code:12, transaction text:DECLINED}", 0, 1, " Return Code : Not Authorized"},
        {"{x:1, return code:257, transaction text:NSF}", 0, 1, " Return Code : Insufficient Funds"},
        {"{x:1, return code:999, transaction text:NO}", 0, 1, " Return Code : 999"},
        {"{x:1, return code:99, transaction text:BRIDGE DOWN}", 0, 1, " Return Code : 99"},
        {"{x:1, return code:00, transaction text:INV ACCT 12}", 0, 1, "Invalid Account Number"},
        {"{x:1, return code:00, transaction text:035 Bit 2}", 0, 1,
         "Invalid Card Type or Card Read Error"},
        {"{x:1, return code:00, transaction text:OK}", 0, 1, "Error : {x:1 code : 00"},
        {"{x:1, return code:7}", 0, 1, "Error : {x:1 code : 7"},
        // No return code: never approved, whatever the first item holds.
        {"{return code:00, transaction text:APPROVED}", 0, 1, " Return Code : "},
        {kApproved, 3, 1, "Error :  code : "}, // a failing program's reply is not read
    };
    for (const Case& c : cases) {
        answer(c.reply, c.status);
        g_creditcardnumber = "4111111111111111";
        process_creditcard();
        EXPECT_EQ(g_auth_failed, c.failed) << c.reply;
        EXPECT_EQ(g_authpaytransaction_response, c.outcome) << c.reply;
    }
    // The last case left a failing status, so the approved answer is put back first. The
    // transaction identifier lands in g_approvalcode and the authorization code in
    // g_authpayresponse.
    answer(kApproved);
    process_creditcard();
    EXPECT_EQ(g_approvalcode, "T-991");
    EXPECT_EQ(g_authpayresponse, "A77");
    EXPECT_EQ(g_print_ccinfo, 1);
    EXPECT_TRUE(platform::window_exists(kCardResultsWindow));
}

// The results window opens where it covers neither the till's bottom row (Pay stands at its
// right end) nor the floating toolbar, at every screen size; beside a toolbar that keeps its room
// it stands outside the room the windows open in, so that no window comes over it.
TEST_F(CardClient, TheResultsWindowOpensClearOfPayAndTheToolbar) {
    for (const bool keeps_room : {true, false})
        for (auto [width, height] : {std::pair{1024, 768}, {1280, 800}, {1920, 1080}}) {
            SCOPED_TRACE(std::to_string(width) + (keeps_room ? " keeping its room" : ""));
            platform::close_window(kCardResultsWindow); // one an earlier request left open
            platform::test_set_screen_size(width, height);
            ASSERT_EQ(platform::create_window(kFloatingToolbarWindow,
                                              platform::WindowKind::StripPalette,
                                              platform::make_rect(22, 0, 97, 843), "toolbar"),
                      0);
            platform::show_window(kFloatingToolbarWindow);
            const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
            // An empty rectangle stands for a toolbar that keeps no room; the results window must
            // still stay clear of the bar itself.
            g_toolbar_room = keeps_room ? bar : platform::Rect{};
            process_creditcard();
            const platform::Rect r = platform::window_bounds(kCardResultsWindow);
            // The corners go top, left, bottom, right. On the 1024 by 768 screen Pay covers 678 to
            // 743 down and 824 to 1004 across.
            const platform::Rect pay =
                platform::make_rect(int16_t(height - 90), int16_t(width - 200),
                                    int16_t(height - 25), int16_t(width - 20));
            // The comparisons are strict, so rectangles that only share an edge do not meet.
            auto meet = [](const platform::Rect& a, const platform::Rect& b) {
                return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            };
            EXPECT_FALSE(meet(r, pay)) << r.left << "," << r.top;
            EXPECT_FALSE(meet(r, bar)) << r.left << "," << r.top;
            if (keeps_room) {
                EXPECT_FALSE(meet(r, window_room())) << r.left << "," << r.top;
            }
            EXPECT_GE(r.left, 0);
            EXPECT_LE(r.right, width);
            EXPECT_GE(r.width(), 150) << "the outcome line fits";
            platform::close_window(kCardResultsWindow);
            platform::close_window(kFloatingToolbarWindow);
            // The recorded state is set back along with the window, so that the next round starts
            // with the results window closed.
            g_windowopen_A[kCardResultsWindow] = 0;
        }
    // The toolbar room is a global that outlives the test, so it is emptied for those that follow.
    g_toolbar_room = {};
    platform::test_set_screen_size(0, 0);
}

// The head is item 0, so the loop's k is the item number and item 30 is the last one read. Item 31
// carries a declining code that must not count against the 00 in item 2. Item 3 shows that
// capitals in the name and a space after the colon do no harm.
TEST_F(CardClient, OnlyThirtyPiecesAreReadAndPieceFifteenIsTheBalance) {
    std::string reply = "{head:0";
    for (int k = 1; k <= 31; ++k) {
        if (k == 15)
            reply += ", balance:42.50";
        else if (k == 31)
            reply += ", return code:12"; // past item 30: not read
        else if (k == 2)
            reply += ", return code:00";
        else if (k == 3)
            reply += ", Transaction Text: APPROVED";
        else
            reply += ", filler:" + std::to_string(k);
    }
    answer(reply + "}");
    process_creditcard();
    EXPECT_EQ(g_auth_failed, 0);
    EXPECT_EQ(g_array_A[605], "42.50");
    // An empty piece counts, so the text gives three: "a:1:2", "" and "b". The first is cut at its
    // first colon only, which stays with the name: "a:" and "1:2".
    EXPECT_EQ(Split("a:1:2,,b", ","), 3);
    EXPECT_EQ(parse_colon(0), "a:");
    EXPECT_EQ(parse_authpay_response(0), "1:2");
    EXPECT_EQ(reply_item(1), "");
    // A piece of 300 characters is cut to 255, and the piece after it is still found whole.
    EXPECT_EQ(Split(std::string(300, 'x') + ",y", ","), 2);
    EXPECT_EQ(reply_item(0).size(), 255u);
    EXPECT_EQ(reply_item(1), "y");
}

// The script would sleep 30 seconds against a limit of half a second. The approved reply from
// SetUp is waiting behind that sleep and must not be taken: the payment counts as failed, with a
// flag and a text that tell a timeout from a refusal.
TEST_F(CardClient, AClientThatDoesNotAnswerIsStoppedAndTheOutcomeIsUnknown) {
    write_text_file(fake + "/sleep", "30");
    g_card_client_timeout_ms = 500;
    process_creditcard();
    EXPECT_EQ(g_card_client_timed_out, 1);
    EXPECT_EQ(g_auth_failed, 1);
    EXPECT_EQ(g_authpaytransaction_response, kCardClientTimedOut);
}

// The sleep gives the three keys time to fall due while the request runs. None may be delivered
// before process_creditcard returns; the first pump of events afterwards delivers all three.
TEST_F(CardClient, KeysTypedWhileTheClientRunsWaitForTheMainLoop) {
    write_text_file(fake + "/sleep", "0.4");
    platform::test_start_typist(platform::typed_keys("123", 20, 20));
    process_creditcard();
    EXPECT_EQ(g_auth_failed, 0);
    EXPECT_EQ(platform::test_typist_delivered(), 0);
    platform::test_pump_events(50);
    EXPECT_EQ(platform::test_typist_delivered(), 3);
    platform::test_stop_typist();
}

TEST_F(CardClient, EachReplyIsLoggedWithoutTheCardNumber) {
    // The log file is named for the year and the day of the year: 14 February is day 31 + 14 = 45,
    // written 045.
    set_now(2009, 2, 14, 11, 0);
    // Filled beforehand so that the check near the end can show that logging leaves no number
    // behind in memory.
    g_creditcard_info_A[1] = "4111111111111111";
    process_creditcard();
    answer("{x:1, return code:12, transaction text:DECLINED, transaction identifier:T-2}");
    g_creditcardnumber = "5454545454545454";
    process_creditcard();

    const std::string path = folder_file(kCardLogFolder, "DB CC_2009_045");
    const std::string bytes = read_text_file(path);
    ASSERT_EQ(bytes.size(), 4 + 3 * size_t(kCardLogRecordBytes));
    // Of 16 digits the first 12 become x and the last four stay.
    EXPECT_EQ(card_log_get(1, CardLogField::account), "xxxxxxxxxxxx1111");
    EXPECT_EQ(card_log_get(1, CardLogField::auth_code), "T-991");
    EXPECT_EQ(text_value(card_log_get(1, CardLogField::amount)), 12.5);
    EXPECT_EQ(card_log_get(1, CardLogField::invoice), "1007");
    EXPECT_EQ(card_log_get(1, CardLogField::status), "APPROVED");
    EXPECT_EQ(card_log_get(1, CardLogField::card_type), "VISA-Visa");
    EXPECT_EQ(card_log_get(1, CardLogField::response), "A77");
    EXPECT_EQ(card_log_get(1, CardLogField::record_number), "00");
    EXPECT_FALSE(card_log_get(1, CardLogField::when).empty());
    EXPECT_EQ(card_log_get(2, CardLogField::account), "xxxxxxxxxxxx5454");
    EXPECT_EQ(card_log_get(2, CardLogField::status), "DECLINED");
    // The part before the hyphen is the type named in the reply, the part after it comes from the
    // card number. The second reply names no type, so its first part is empty, where the first
    // reply gave "VISA-Visa".
    EXPECT_EQ(card_log_get(2, CardLogField::card_type), "-MasterCard");
    EXPECT_TRUE(g_creditcard_info_A[1].empty());
    // Both full numbers are looked for, the approved card's and the declined one's, since either
    // payment could have left one in a file.
    EXPECT_EQ(file_holding("4111111111111111"), "");
    EXPECT_EQ(file_holding("5454545454545454"), "");
}

// Prefix 6032 depends on the sale type: with 0 the card becomes type 6 and the sale type turns to
// 5, while with 2 it becomes type 5 and the sale type stays. The other numbers leave the sale type
// alone.
TEST_F(CardClient, CardTypesFollowTheNumbersPrefix) {
    struct Case {
        const char* number;
        int16_t sale_type;
        int16_t type;
        int16_t sale_type_after;
    } cases[] = {
        {"6011000000000004", 0, 5, 0},
        {"6032001122334455", 0, 6, 5},
        {"6032001122334455", 2, 5, 2},
        {"371449635398431", 0, 4, 0},
        {"5500000000000004", 0, 3, 0},
        {"4111111111111111", 0, 2, 0},
        {"9999", 0, 8, 0},
        {"1234", 0, 8, 0},
    };
    for (const Case& c : cases) {
        // Starting from 8 means that any other type must have come from the number; 9999 and 1234
        // match no prefix and end as 8.
        g_lastpaymenttype = 8;
        g_ccardsaletype = c.sale_type;
        card_type(c.number);
        EXPECT_EQ(g_lastpaymenttype, c.type) << c.number;
        EXPECT_EQ(gCCtype, c.type) << c.number;
        EXPECT_EQ(g_ccardsaletype, c.sale_type_after) << c.number;
    }
    g_ccardsaletype = 0;
}

// Of the three addresses only the mailto one may reach the desktop. The count of opens is checked
// first, so that a file or javascript address getting through fails the test.
TEST_F(CardClient, LinksOpenOnlyMailAndWebAddresses) {
    doAppleScript(12, "mailto:shop@example.test");
    doAppleScript(12, "file:///etc/passwd");
    doAppleScript(12, "javascript:alert(1)");
    ASSERT_EQ(platform::test_desktop_opens().size(), 1u);
    EXPECT_EQ(platform::test_desktop_opens()[0], "mailto:shop@example.test");
    EXPECT_TRUE(platform::program_exists(fake + "/client"));
    EXPECT_FALSE(platform::program_exists(fake + "/none"));
    // The card client setting is a command line of this kind. Single quotes, a backslash before a
    // space and double quotes with an escaped quote inside each keep their characters in one word.
    EXPECT_EQ(platform::program_words("'/a b/c' d\\ e \"f\\\"g\""),
              (std::vector<std::string>{"/a b/c", "d e", "f\"g"}));
    // A quote left open yields no words at all, not the part that could be read.
    EXPECT_TRUE(platform::program_words("'unbalanced").empty());
}
