// The card gateway window: its commands, MercuryApprove, ProcessReply, level 11 with security on,
// the locked radios, the settings, and pictures of both sizes and of the settings window.
#include "cards/gateway_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "orders/payment_list.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/prefs.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Drives the card gateway window through its button numbers and field texts, then checks the
// window, the shared globals and the XML that reached the fake gateway. MakeCreditWindow or
// MercuryApprove opens the window, gateway_button plays a command, and ProcessReply or the Send
// button sends the request, for which answer_with must have prepared a reply. For MercuryApprove
// the window in front counts: front() has to be called before it, since the asking window decides
// whether the gateway window stays hidden and whether a card event is queued. Payments then finish
// through deliver_card_events.
class GatewayWindowTest : public GatewayTest {
protected:
    // Order number 7 is what MercuryApprove later shows as " 7" in the invoice field, and the
    // reader is a DynaMag unless a test chooses another.
    void SetUp() override {
        GatewayTest::SetUp();
        platform::prefs_set_long("Device", kReaderDynaMag);
        InstallApplicationEventHandler();
        g_ordernumber = 7;
    }
    // The program keeps its own note of the front window in gactiveWnd, so the helper sets that as
    // well as selecting the window on the platform.
    void front(int window) {
        platform::create_window(window, platform::WindowKind::Document,
                                platform::make_rect(50, 50, 250, 450), "w");
        platform::select_window(window);
        gactiveWnd = window;
    }
    bool enabled(int control) { return platform::control_enabled(kCardGatewayWindow, control); }
    std::string field(int control) { return gateway_window_field(control); }
    // A picture of a window for looking at: under LORVIK_SCREENSHOTS when set.
    void picture(int window, const std::string& name) {
        // getenv gives null when the variable is not set; the pictures then go to the test's own
        // home folder. Only the saving is checked, the look of the picture is not compared.
        const char* dir = std::getenv("LORVIK_SCREENSHOTS");
        const std::string folder = dir ? dir : home;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform::test_save_window_png(window, folder + "/" + name + ".png"));
    }
};

// Both ways of opening the window are tried, directly and through a payment, and offline neither
// may create it.
TEST_F(GatewayWindowTest, OfflineTheWindowShowsTheNoticeAndOpensNothing) {
    gOnline = 0;
    MakeCreditWindow(0);
    EXPECT_FALSE(platform::window_exists(kCardGatewayWindow));
    MercuryApprove("5.00", kSaleCard);
    EXPECT_FALSE(platform::window_exists(kCardGatewayWindow));
}

TEST_F(GatewayWindowTest, CommandsSetCardTypeTranCodeAndButtons) {
    MakeCreditWindow(0);
    EXPECT_TRUE(platform::window_visible(kCardGatewayWindow));
    EXPECT_EQ(field(kGatewayStatusField), "Ready");
    // The radio for a tran code has the number 1110 plus the code, so 1113 stands for code 3 and
    // 1124 for code 14. The three card type buttons keep code 1, which means radio 1111. A row's
    // disabled list holds the buttons that must be off; an empty list checks none.
    struct Case {
        int button;
        int16_t card_type, tran_code;
        std::vector<int> disabled;
    } cases[] = {
        {kGatewayCreditButton, 1, 1, {kGatewayDebitButton, kGatewayGiftButton}},
        {kGatewayDebitButton, 2, 1, {kGatewayCreditButton, kGatewayGiftButton}},
        {kGatewayGiftButton, 3, 1, {kGatewayDebitButton, kGatewayCreditButton}},
        {1112, 1, 2, {kGatewayGiftButton}},
        {1113, 1, 3, {kGatewayGiftButton}},
        {1114, 1, 4, {}},
        {1117, 3, 7, {kGatewayDebitButton, kGatewayCreditButton}},
        {1118, 1, 8, {kGatewayGiftButton, kGatewayDebitButton}},
        {1120, 3, 10, {kGatewayDebitButton, kGatewayCreditButton}},
        {1124, 3, 14, {kGatewayDebitButton, kGatewayCreditButton}},
    };
    for (const Case& c : cases) {
        // Each row starts from a credit sale, because the row before may have left another card
        // type and switched-off buttons behind.
        gateway_button(kGatewayFirstRadio); // back to a credit sale
        gateway_button(c.button);
        EXPECT_EQ(gateway_card_type(), c.card_type) << c.button;
        EXPECT_EQ(gateway_tran_code(), c.tran_code) << c.button;
        for (int off : c.disabled)
            EXPECT_FALSE(enabled(off)) << c.button << " " << off;
        EXPECT_EQ(platform::control_value(kCardGatewayWindow, 1110 + c.tran_code), 1);
    }

    // The command reads the control's value to choose the size, so the value is set before the
    // press: 1 gives a height of 320, 0 goes back to 154.
    platform::set_control_value(kCardGatewayWindow, kGatewayDisclosure, 1);
    gateway_button(kGatewayDisclosure);
    EXPECT_EQ(platform::window_bounds(kCardGatewayWindow).height(), 320);
    platform::set_control_value(kCardGatewayWindow, kGatewayDisclosure, 0);
    gateway_button(kGatewayDisclosure);
    EXPECT_EQ(platform::window_bounds(kCardGatewayWindow).height(), 154);

    gateway_window_text(kGatewayAmountField, "9.99");
    gateway_button(1401); // Clear
    EXPECT_EQ(field(kGatewayAmountField), "");
    EXPECT_EQ(field(kGatewayStatusField), "Ready");
    EXPECT_EQ(gateway_tran_code(), 1);
    // The fallback "x" tells a missing entry from an empty one: Clear must leave the entry in
    // place with no text in it.
    EXPECT_EQ(platform::prefs_get_text("IPADData").value_or("x"), "");
    gateway_button(1404); // Hide
    EXPECT_FALSE(platform::window_visible(kCardGatewayWindow));
}

// The sign is turned into the kind of transaction and comes back at the end. For -12.50 the window
// shows 12.50 with code 2, the gateway is sent a Return of 12.50, and the payment is posted as
// -12.50.
TEST_F(GatewayWindowTest, ANegativeCardAmountIsAReturnThatPostsNegative) {
    front(kPaymentsWindow);
    MercuryApprove("-12.50", kSaleCard);
    EXPECT_FALSE(platform::window_visible(kCardGatewayWindow)); // opened hidden
    // The asking window is remembered here, apart from the gateway window that now handles the
    // card.
    EXPECT_EQ(g_approvalset, kPaymentsWindow);
    EXPECT_EQ(gateway_tran_code(), 2);
    EXPECT_EQ(gMPsaleType, kSaleRefund);
    EXPECT_EQ(field(kGatewayAmountField), "12.50");
    EXPECT_EQ(field(kGatewayInvoiceField), " 7");
    // The DynaMag's swipe was taken first; the start event sends the request at once.
    gProcessRequest = 1;
    // The reply is prepared before the events are delivered, because the first round already sends
    // the request.
    answer_with(reply({{"CmdStatus", "Approved"},
                       {"TextResponse", "AP"},
                       {"Purchase", "12.50"},
                       {"Authorize", "12.50"}}));
    deliver_card_events(); // kind 2: ProcessReply
    EXPECT_NE(last_tran().find("<TranCode>Return</TranCode>"), std::string::npos);
    EXPECT_NE(last_tran().find("<Purchase>12.50</Purchase>"), std::string::npos);
    // Sending and posting are two separate events, so a second round is needed before the payment
    // amount can be checked.
    deliver_card_events(); // kind 6: the payment
    EXPECT_DOUBLE_EQ(g_last_payment_amount, -12.50);
}

// From the items window nothing is queued and the window stays open for the user. From the
// payments window one event is queued, and a keyed card still shows the window, where the swiped
// card of the test above kept it hidden.
TEST_F(GatewayWindowTest, FromAnotherWindowTheWindowOpensShownAndWaits) {
    front(kItemsWindow);
    MercuryApprove("5.00", kSaleCard);
    EXPECT_TRUE(platform::window_visible(kCardGatewayWindow));
    EXPECT_TRUE(g_card_events.empty());
    front(kPaymentsWindow);
    MercuryApprove("5.00", kSaleKeyedCard);
    EXPECT_TRUE(platform::window_visible(kCardGatewayWindow));
    EXPECT_EQ(gRequestManualCC, 1);
    EXPECT_EQ(g_card_events.size(), 1u);
}

TEST_F(GatewayWindowTest, WithDebitAllowedTheAskingWindowsDebitButtonIsActive) {
    // The button is created and then switched off by hand, so in the second round only
    // MakeCreditWindow can have switched it on.
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        front(kPaymentDetailsWindow);
        ASSERT_EQ(platform::create_control(kPaymentDetailsWindow, 24,
                                           platform::ControlKind::PushButton,
                                           platform::make_rect(120, 545, 160, 635), "Debit"),
                  0);
        platform::set_control_enabled(kPaymentDetailsWindow, 24, false);
        g_pref_A[kPrefDebitPin] = int16_t(allowed);
        MakeCreditWindow(0);
        EXPECT_EQ(platform::control_enabled(kPaymentDetailsWindow, 24), allowed == 1);
        // Both windows are closed so that the next round can create the same window and control
        // numbers again.
        platform::close_window(kCardGatewayWindow);
        platform::close_window(kPaymentDetailsWindow);
    }
    // The preference array is global, so the value is put back and does not stay set after this
    // test.
    g_pref_A[kPrefDebitPin] = 0;
}

TEST_F(GatewayWindowTest, ProcessReplyFillsTheGapsOrRefuses) {
    MakeCreditWindow(0);
    // With no invoice and no reference given, the counter supplies both, padded to five digits: 42
    // becomes 00042.
    gTransactionCounter = 42;
    gProcessRequest = 1;
    // A credit sale without an amount stops at the message, before anything reaches the gateway.
    gateway_window_text(kGatewayAmountField, "");
    ProcessReply();
    EXPECT_EQ(field(kGatewayStatusField), "Please enter an amount to authorize");
    EXPECT_TRUE(fake->requests().empty());

    set_allbuttons(10); // a balance inquiry needs no amount
    set_gateway_card_type(kGatewayGift);
    // The reply is prepared for the gift operation, since the card type set above changes which
    // operation the request calls.
    answer_with(reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}}), "GiftTransaction");
    ProcessReply();
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_NE(last_tran().find("<InvoiceNo>00042</InvoiceNo><RefNo>00042</RefNo>"),
              std::string::npos);
    // The empty amount that stopped the sale goes out as 0.00 in a balance inquiry.
    EXPECT_NE(last_tran().find("<Purchase>0.00</Purchase>"), std::string::npos);

    platform::test_advance_ticks(700);
    gProcessRequest = 1;
    // The swipe says credit card while the window asks for a gift card. The request is dropped,
    // the message goes to the window and to the shared status text, and the count of sent requests
    // stays at one.
    gMPTrans = 2; // a credit card was swiped
    gateway_window_text(kGatewayAmountField, "5");
    ProcessReply();
    EXPECT_EQ(field(kGatewayStatusField), "Cannot use a CC as Gift Card");
    EXPECT_EQ(g_array_A[kStatusTextSlot], "Cannot use a CC as Gift Card");
    EXPECT_EQ(gProcessRequest, 0);
    EXPECT_EQ(fake->requests().size(), 1u);
}

TEST_F(GatewayWindowTest, WithSecurityOnAnotherTranCodeAsksForLevelEleven) {
    g_security_enabled = 1;
    front(kItemsWindow);
    MercuryApprove("5.00", kSaleCard);
    // The count is taken after the payment has opened the window, so that only requests caused by
    // the buttons are measured.
    const uint32_t asked_before = authorisation_requests();
    gateway_button(1113); // VoidSale
    EXPECT_EQ(authorisation_requests(), asked_before + 1);
    EXPECT_EQ(g_authentication_level, 11);
    // Until level 11 is granted the press has no effect on the transaction; the code is still that
    // of a sale.
    EXPECT_EQ(gateway_tran_code(), 1);
    gateway_button(1403); // the settings
    EXPECT_EQ(authorisation_requests(), asked_before + 2);
    EXPECT_FALSE(platform::window_exists(kGatewayPrefsWindow));
    // The test grants the level itself and then presses the same two buttons again, which now take
    // effect.
    g_authenticated = 1;
    gateway_button(1113);
    EXPECT_EQ(gateway_tran_code(), 3);
    gateway_button(1403);
    EXPECT_TRUE(platform::window_exists(kGatewayPrefsWindow));
}

TEST_F(GatewayWindowTest, AReplayedLogEntryIsReadyForAVoidAfterLevelEleven) {
    g_pref_A[kPrefCardProcessorKind] = 4;
    const int32_t k = card_log_begin();
    card_log_set(k, CardLogField::auth_code, "KB2");
    card_log_set(k, CardLogField::amount, "12.50");
    card_log_set(k, CardLogField::invoice, "7");
    card_log_set(k, CardLogField::record_number, "RN/9");
    card_log_set(k, CardLogField::acq_ref, "bMCC");
    card_log_set(k, CardLogField::ref_no, "0007");
    // Security is switched on after the log entry is written, so the first request for a level
    // comes from the replay.
    g_security_enabled = 1;
    // A result of 1 means that level 11 was asked for and the entry not yet loaded; the same call
    // gives 0 once the level is granted.
    EXPECT_EQ(gateway_replay_log_entry(k), 1);
    EXPECT_EQ(g_authentication_level, 11);
    g_authenticated = 1;
    ASSERT_EQ(gateway_replay_log_entry(k), 0);
    EXPECT_EQ(field(kGatewayStatusField), "Transaction Ready");
    EXPECT_EQ(field(kGatewayAuthCodeField), "KB2");
    EXPECT_EQ(field(kGatewayAcqRefField), "bMCC");
    EXPECT_TRUE(enabled(kGatewaySendButton));
    gateway_button(1113); // VoidSale
    answer_with(reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}}));
    gateway_button(kGatewaySendButton);
    EXPECT_NE(last_tran().find("<TranCode>VoidSale</TranCode>"), std::string::npos);
    EXPECT_NE(last_tran().find("<AcqRefData>bMCC</AcqRefData>"), std::string::npos);
    // The log holds invoice 7 but reference 0007, so this text shows that the reference was taken
    // from the log and not made from the invoice or the order number.
    EXPECT_NE(last_tran().find("<RefNo>0007</RefNo>"), std::string::npos);
}

TEST_F(GatewayWindowTest, TheRadiosAreLockedWhileAPaymentOrGiftCardWaits) {
    front(kPaymentsWindow);
    MercuryApprove("5.00", kSaleCard);
    for (int id = 1111; id <= 1124; ++id)
        EXPECT_FALSE(enabled(id)) << id;
    gateway_button(1112);
    // In an idle window the same button gives code 2; here the waiting payment keeps the sale.
    EXPECT_EQ(gateway_tran_code(), 1);
    gateway_button(1401); // Clear ends the flow
    EXPECT_TRUE(enabled(1112));
}

TEST_F(GatewayWindowTest, SavingTheSettingsWritesTheKeysAndTheNextRequestUsesThem) {
    BuildPrefsWindow();
    ASSERT_TRUE(platform::window_exists(kGatewayPrefsWindow));
    // A password control keeps the typed key from being shown, also in the picture taken next.
    EXPECT_EQ(platform::control_kind(kGatewayPrefsWindow, kPrefsKeyField),
              platform::ControlKind::PasswordText);
    picture(kGatewayPrefsWindow, "gateway-settings");
    platform::set_control_text(kGatewayPrefsWindow, kPrefsCompanyField, "Corner Cafe");
    platform::set_control_text(kGatewayPrefsWindow, kPrefsMerchantField, "M-NEW");
    platform::set_control_text(kGatewayPrefsWindow, kPrefsServerField, "https://x.test");
    // Item 1 of the popup is the IPAD reader, which g_devicetype must show right after saving,
    // with no restart or reload.
    platform::test_choose_control_item(kGatewayPrefsWindow, kPrefsDevicePopup, 1);
    gateway_button(kPrefsSaveButton);
    EXPECT_FALSE(platform::window_exists(kGatewayPrefsWindow));
    // Saving writes the whole set, also Interface and PrefBounds, which the test never touched.
    // The account key must not be among them.
    for (const char* key :
         {"Company Name", "Account ID", "Device", "Interface", "PrefBounds", "Server URL"})
        EXPECT_TRUE(platform::prefs_has(key)) << key;
    EXPECT_FALSE(platform::prefs_has("Account Key"));
    EXPECT_EQ(g_devicetype, kReaderIPAD);

    MakeCreditWindow(0);
    gateway_window_text(kGatewayAmountField, "3.00");
    gProcessRequest = 1;
    answer_with(approved("3.00"));
    ProcessReply();
    // The new merchant number appears in the very next request, which proves that saving also
    // renews the values in memory.
    EXPECT_NE(last_tran().find("<MerchantID>M-NEW</MerchantID>"), std::string::npos);
}

TEST_F(GatewayWindowTest, PicturesOfBothSizes) {
    MakeCreditWindow(0);
    gateway_window_text(kGatewayAmountField, "12.50");
    gateway_window_text(kGatewayInvoiceField, " 7");
    gateway_window_text(kGatewayStatusField, "Approved : AP");
    gateway_window_text(kGatewaySavedField, gmercury.last_login);
    // The compact picture is taken before the disclosure is opened; the request and reply texts
    // are filled in only for the expanded one.
    picture(kCardGatewayWindow, "gateway-compact");
    platform::set_control_value(kCardGatewayWindow, kGatewayDisclosure, 1);
    gateway_button(kGatewayDisclosure);
    gateway_window_text(kGatewayRequestField, "<?xml version=\"1.0\"?><TStream>...</TStream>");
    gateway_window_text(kGatewayReplyField, "<RStream><CmdStatus>Approved</CmdStatus></RStream>");
    picture(kCardGatewayWindow, "gateway-expanded");
}

} // namespace
