// The card-window, gift-card and card-reader commands 31000-31117, as the dispatcher runs them.
#include "cards/gateway_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/payment_list.h"
#include "platform/controls.h"
#include "platform/hid.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/preferences.h"
#include "tender/card_commands.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

namespace {

// Tests drive a command as the program does: run() puts the number and item into the queue
// globals, and menu_actions() carries the command out before it returns. Results are then read
// from globals, window fields and the record of asked dialogs.
class CardCommandsTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        // The reader kind is stored as a preference first and then read in by GetPrefValues. No
        // reader is plugged in here; a test that needs one plugs it in itself.
        platform::prefs_set_long("Device", kReaderDynaMag);
        GetPrefValues(0);
        g_pref_A[kPrefCardProcessorKind] = 4;
        InstallApplicationEventHandler();
    }
    // The add-item window 19 as a gift-card request leaves it: the amount field and the message
    // lines.
    void open_add_item(const std::string& amount, const std::string& type) {
        platform::create_window(kAddToOrderWindow, platform::WindowKind::Document,
                                platform::make_rect(60, 60, 300, 500), "Add to Order");
        for (int c : {kPriceField, kUserTextField})
            platform::create_control(kAddToOrderWindow, c, platform::ControlKind::EditText,
                                     platform::make_rect(10, 10, 30, 100));
        platform::create_control(kAddToOrderWindow, kFirstMessage,
                                 platform::ControlKind::StaticText,
                                 platform::make_rect(40, 10, 60, 300));
        platform::set_control_text(kAddToOrderWindow, kPriceField, amount);
        platform::select_window(kAddToOrderWindow);
        // The open mark is kept apart from the window itself. A test that is done with window 19
        // has to close the window and reset the mark, or the next command would still take it for
        // open.
        g_windowopen_A[kAddToOrderWindow] = kWindowOpen;
        gcTransType = type;
    }
    // A command that queues a follow-up leaves it in g_menuNum and g_menuItem when this returns.
    // The follow-up is not run, so a test can check what was queued; with nothing queued g_menuNum
    // ends at 0.
    void run(int16_t number, int16_t item = 0) {
        g_menuNum = number;
        g_menuItem = item;
        menu_actions();
    }
};

TEST_F(CardCommandsTest, GiftCardRequestsOfWindowNineteen) {
    // The request type is matched without regard to case: balance gives code 10, issue and promo
    // give 7, reload gives 13. A balance request needs no amount, while an issue of 0 or a reload
    // of -3 is refused before a code is set.
    struct Case {
        std::string type, amount;
        int tran_code; // 0: nothing sent, the amount refused
    } cases[] = {
        {"balance", "", 10},  {"ISSUE", "25.00", 7}, {"Reload", "10", 13},
        {"PROMO", "5.00", 7}, {"ISSUE", "0", 0},     {"RELOAD", "-3", 0},
    };
    for (const Case& c : cases) {
        open_add_item(c.amount, c.type);
        g_approvalset = 0;
        // Puts the transaction code back to 1, so that a code left by the case before cannot pass
        // for this one; PROMO, for example, follows a reload that left 13.
        set_allbuttons(1);
        run(31003);
        if (c.tran_code == 0) {
            EXPECT_EQ(platform::control_text(kAddToOrderWindow, kFirstMessage),
                      "Invalid Amount for this Request")
                << c.type;
            EXPECT_EQ(g_approvalset, 0);
        } else {
            EXPECT_EQ(gateway_tran_code(), c.tran_code) << c.type;
            EXPECT_EQ(gateway_card_type(), kGatewayGift);
            // After a request g_approvalset holds the number of the window that waits for the
            // reply, here 19. A refused amount leaves it at 0.
            EXPECT_EQ(g_approvalset, kAddToOrderWindow);
            EXPECT_FALSE(platform::window_visible(kCardGatewayWindow));
        }
        platform::close_window(kAddToOrderWindow);
        g_windowopen_A[kAddToOrderWindow] = kWindowClosed;
    }
    g_card_events.clear();
    run(31003); // window 19 closed: nothing
    EXPECT_EQ(g_approvalset, 0);
}

TEST_F(CardCommandsTest, AGiftReplyIsShownAndOnlyAnIssueOfferedOrAReloadAfterADeclinedIssue) {
    // Handling a reply depends on its text, the failed mark and the code that was sent. A card not
    // issued brings an offer to issue it, whether a balance (10) or a reload (13) was sent. A
    // duplicate card after an issue (7) brings an offer to reload. Other declines and approvals
    // are just shown.
    struct Case {
        std::string reply;
        int16_t failed, sent_code;
        int answer;        // 1 Yes, 3 Not Now
        int16_t offer;     // the sale type queued with 31005, 0 none
        std::string asked; // the question's title, "" none
    } cases[] = {
        {"Declined - Account Not Issued", 1, 10, 1, kSaleGiftIssue, "Card has NOT been Issued"},
        {"Declined - Account Not Issued", 1, 13, 3, 0, "Card has NOT been Issued"},
        {"Decline - Duplicate Card", 1, 7, 1, kSaleGiftReload, "Card Already Issued"},
        {"Decline - Insufficient Funds", 1, 13, 1, 0, ""},
        {"APPROVED", 0, 7, 1, 0, ""},
    };
    for (const Case& c : cases) {
        open_add_item("20.00", "ISSUE");
        // Marks window 19 as waiting, as a sent request would; 31004 takes the reply for this
        // window and sets the mark back to 0.
        g_approvalset = kAddToOrderWindow;
        g_array_A[kStatusTextSlot] = c.reply;
        g_auth_failed = c.failed;
        g_gateway_sent_code = c.sent_code;
        platform::test_clear_asked_dialogs();
        platform::test_push_button_answer(c.answer);
        run(31004);
        EXPECT_EQ(platform::control_text(kAddToOrderWindow, kFirstMessage), c.reply);
        EXPECT_EQ(g_approvalset, 0);
        EXPECT_EQ(gMacCredit, c.reply);
        // Without an expected title both sides are 0 and this check says nothing; the next one,
        // that no dialog came up at all, then decides the case.
        EXPECT_EQ(c.asked.empty() ? 0 : asked(c.asked), c.asked.empty() ? 0 : 1) << c.reply;
        if (c.asked.empty()) {
            EXPECT_TRUE(platform::test_asked_dialogs().empty()) << c.reply;
        }
        EXPECT_EQ(g_menuNum, c.offer ? 31005 : 0) << c.reply;
        EXPECT_EQ(g_menuItem, c.offer) << c.reply;
        // The queued offer is dropped here and not carried out, so the next case starts with an
        // empty queue.
        g_menuNum = g_menuItem = 0;
        platform::close_window(kAddToOrderWindow);
        g_windowopen_A[kAddToOrderWindow] = kWindowClosed;
    }
    // A second reply for the same request is ignored.
    platform::test_clear_asked_dialogs();
    // The window is closed and g_approvalset is 0 from the last reply, so even the text that
    // raised a question in the first case raises none now.
    g_array_A[kStatusTextSlot] = "Declined - Account Not Issued";
    run(31004);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
}

TEST_F(CardCommandsTest, TheOfferedRequestIsSentOnlyWithTheWindowOpenAndAnAmount) {
    open_add_item("15.00", "ISSUE");
    // The item of 31005 carries the sale type, which picks the code: 7 for an issue, 13 for a
    // reload.
    run(31005, kSaleGiftIssue);
    EXPECT_EQ(gateway_tran_code(), 7);
    EXPECT_EQ(gProcessRequest, 1);
    run(31005, kSaleGiftReload);
    EXPECT_EQ(gateway_tran_code(), 13);
    platform::set_control_text(kAddToOrderWindow, kPriceField, "0");
    // The requests above left this at 1; it is cleared so that 0 after the run proves the refused
    // amount started nothing.
    gProcessRequest = 0;
    run(31005, kSaleGiftReload);
    EXPECT_EQ(platform::control_text(kAddToOrderWindow, kFirstMessage),
              "Invalid Amount for this Request");
    EXPECT_EQ(gProcessRequest, 0);
    platform::close_window(kAddToOrderWindow);
    g_windowopen_A[kAddToOrderWindow] = kWindowClosed;
    // Sets the code to 1 beforehand. With window 19 closed it has to stay 1; a 13 would mean that
    // the reload had been prepared anyway.
    set_allbuttons(1);
    run(31005, kSaleGiftReload);
    EXPECT_EQ(gateway_tran_code(), 1);
}

TEST_F(CardCommandsTest, PaymentCommandsPrepareTheirTransaction) {
    platform::create_window(kPaymentsWindow, platform::WindowKind::Document,
                            platform::make_rect(60, 60, 300, 500), "Payments");
    platform::select_window(kPaymentsWindow);
    // The amount comes in through g_editfieldstring and has to arrive in the gateway window's
    // amount field. Command 31007 depends on the debit PIN preference: with 1 it prepares a debit
    // sale, with 0 it leaves a status text and no waiting window.
    struct Case {
        int16_t command;
        std::string amount;
        int16_t debit_pin;
        int16_t card_type;
        int16_t sale_type; // 0: refused
    } cases[] = {
        {31001, "20.00", 0, kGatewayCredit, kSaleCard},
        {31117, "20.00", 0, kGatewayCredit, kSaleKeyedCard},
        {31007, "20.00", 1, kGatewayDebit, kSaleDebit},
        {31007, "20.00", 0, 0, 0},
    };
    for (const Case& c : cases) {
        g_pref_A[kPrefDebitPin] = c.debit_pin;
        g_editfieldstring = c.amount;
        g_approvalset = 0;
        g_lastpaymenttype = 0;
        // Cleared for each case, so that the refusal text can only come from the command just run.
        g_array_A[kStatusTextSlot].clear();
        platform::select_window(kPaymentsWindow);
        run(c.command);
        if (c.sale_type == 0) {
            EXPECT_EQ(g_array_A[kStatusTextSlot], "Debit PIN Transactions not Permitted");
            EXPECT_EQ(g_approvalset, 0);
            continue;
        }
        EXPECT_EQ(g_approvalset, kPaymentsWindow) << c.command;
        EXPECT_EQ(gateway_card_type(), c.card_type) << c.command;
        EXPECT_EQ(gMPsaleType, c.sale_type) << c.command;
        EXPECT_EQ(gateway_window_field(kGatewayAmountField), "20.00");
        EXPECT_EQ(g_lastpaymenttype, c.sale_type == kSaleDebit ? 7 : 6);
    }
    // This command sends nothing itself but queues command 3 with item 15.
    run(31002);
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 15);
}

TEST_F(CardCommandsTest, WindowAndReaderCommands) {
    run(31000);
    EXPECT_TRUE(platform::window_visible(kCardGatewayWindow));

    // Both texts begin with a blank, and the notice window puts a carriage return in front. The
    // window is closed after each round so that the second text is read from a new notice.
    for (const auto& [command, text] :
         {std::pair<int16_t, std::string>{31102, " Mag Reader Device Disconnected"},
          {31103, " Mag Reader Device Connected"}}) {
        run(command);
        EXPECT_EQ(platform::control_text(kNoticeWindow, 1), "\r" + text);
        platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = kWindowClosed;
    }

    platform::prefs_set_long("Device", kReaderIPAD);
    GetPrefValues(0);
    platform::test_hid_plug(kMagTekVendor, kIPADProduct);
    ASSERT_EQ(init_usb(), 0);
    // Drops whatever was sent while connecting, so that the two reports counted below are those of
    // 31101.
    platform::test_hid_clear_features();
    run(31101);
    ASSERT_EQ(platform::test_hid_features().size(), 2u);
    EXPECT_EQ(platform::test_hid_features()[0].bytes,
              (std::vector<uint8_t>{0x0A, 0x14, 0x01, 0x00}));
}

} // namespace
