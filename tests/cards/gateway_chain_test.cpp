// The gateway's chains end to end: a DynaMag swipe in the payment window posts the payment the
// gateway authorised; a gift-card swipe in the add-item window adds the gift item.
#include "cards/gateway_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "drawer/serial_devices.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/hid.h"
#include "platform/prefs.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_reader.h"
#include "tender/order_totals.h"
#include "tender/tender_entry.h"

namespace {

int no_pole(const std::string&, int) {
    return 0;
}

// Adds to the gateway fixture a signed-in clerk, an open drawer, a plugged-in reader and helpers
// that play the operator: open_order() gives something to pay, front() picks the window a swipe
// belongs to, swipe() builds the reader's report and run_queued() plays the main loop.
class GatewayChainTest : public GatewayTest {
protected:
    // The base SetUp() must run first: it writes the program defaults that the lines below
    // override, and it switches to the fake HID bus before the reader is plugged in.
    void SetUp() override {
        GatewayTest::SetUp();
        reset_journal_store();
        g_display_pole_standin = no_pole;
        g_current_clerk = "Ann";
        g_active_drawer = "Drawer 1";
        // The day number agrees with the frozen clock of the base fixture: 334 days before
        // December plus 17 make 351.
        g_todaysalesfolder = "Sales 2026-351";
        g_pref_A[kPrefCardProcessorKind] = 4;
        platform::prefs_set_long("Device", kReaderDynaMag);
        GetPrefValues(0);
        // The reader has to be on the bus before init_usb() looks for it. The tests then address
        // it as device 0 in test_hid_input().
        platform::test_hid_plug(kMagTekVendor, kDynaMagProduct);
        ASSERT_EQ(init_usb(), 0);
        InstallApplicationEventHandler();
    }
    void TearDown() override {
        g_display_pole_standin = nullptr;
        GatewayTest::TearDown();
    }
    // An active order 7 of one line of 12.50.
    void open_order() {
        CFIndexClear(g_invoice_array);
        g_ordernumber = 7;
        gSM = 0;
        gAT = kSalesOrderTab;
        g_orderstatus = 1;
        // An order field is kept in two places, the grid cell and the order array at
        // kOrderFieldEntry + k. Writing both here keeps them from disagreeing when the order is
        // totalled or saved.
        auto field = [](int k, const std::string& text) {
            set_field_cell(k, kOrderTable, text);
            CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
        };
        field(1, "_SALES");
        field(29, "Active");
        field(30, "INV-7");
        field(31, "Ann");
        CFIndexSet(g_invoice_array, 309, g_todaysalesfolder);
        g_sales_order_file = order_file_name(7, 0);
        // Entry 1 is the order's single item line, its columns split by tabs and closed by a
        // carriage return. Column positions count, so the empty columns must stay.
        CFIndexSet(
            g_invoice_array, 1,
            "ITEM\tITEM desc\t12.5\t12.5\t0\t_SALES\tSales\t0\t1\tAnn\tDrawer 1\t10-Sell\t\t "
            "3849000000\tINV-7\tGeneral\t\t" +
                g_todaysalesfolder + "\t" + g_sales_order_file + "\tv9\t\r");
        CFIndexSet(g_invoice_array, 401, "ITEM\t\t\t\t0\t\t\t\t-\t-\t\t\r");
        // Totals come after the item line is in place. They give the 12.50 balance that the
        // payment tests bring to zero or to 2.50.
        total_the_order();
        g_postorder = 1;
    }
    // Creating and selecting the window is not enough: the program keeps its own open flag in
    // g_windowopen_A, which is set here by hand.
    void front(int window) {
        platform::create_window(window, platform::WindowKind::Document,
                                platform::make_rect(60, 60, 300, 500), "w");
        platform::select_window(window);
        g_windowopen_A[window] = kWindowOpen;
    }
    // Builds one 887-byte reader report. The card data starts at byte 119 and repeats C0 to CF, so
    // swipe(40) fills bytes 119 to 158. The ten bytes from 495 to 504 are the key. Up to 376 data
    // bytes fit before the key begins.
    static std::vector<uint8_t> swipe(size_t bytes) {
        std::vector<uint8_t> r(887, 0);
        for (size_t i = 0; i < bytes; ++i)
            r[119 + i] = uint8_t(0xC0 + i % 16);
        for (size_t i = 495; i <= 504; ++i)
            r[i] = 0x42;
        return r;
    }
    // Runs what a swipe set going. A command may queue another, and a card event may queue a
    // command, so both are tried in turn. Four passes bound the loop, so a command that keeps
    // queueing itself cannot hang the test.
    void run_queued() {
        for (int pass = 0; pass < 4; ++pass) {
            if (g_menuNum != 0) menu_actions();
            deliver_card_events();
        }
    }
};

// Full payment: the amount typed, the amount authorised and the order's balance are all 12.50, so
// the order leaves the active ones.
TEST_F(GatewayChainTest, ASwipeInThePaymentWindowPostsWhatTheGatewayAuthorised) {
    open_order();
    front(kPaymentsWindow);
    g_editfieldstring = "12.50";
    answer_with(approved("12.50", "RN/77"));
    platform::test_hid_input(0, swipe(40));
    // The swipe itself only queues a command. The gateway is called when run_queued() carries it
    // out.
    EXPECT_EQ(g_menuNum, 31001);
    run_queued();
    ASSERT_EQ(fake->requests().size(), 1u);
    // Ten key bytes of 0x42 appear as twenty hex digits, which shows that the key was cut from the
    // right place in the report.
    EXPECT_NE(last_tran().find("<EncryptedKey>42424242424242424242</EncryptedKey>"),
              std::string::npos);
    EXPECT_TRUE(money_is_zero(g_balance));
    std::string path;
    // A result of 0 means the file was found: order 7 is now saved among the completed orders.
    EXPECT_EQ(folder_file_path(kCompletedOrdersFolder, "Sale-00007", path), 0);
    EXPECT_EQ(card_log_get(CardLogField::record_number), "RN/77");
    // The card log file of today holds the reply.
    EXPECT_EQ(folder_file_path(kCardLogFolder, card_log_name(), path), 0);
}

// The gateway grants 10.00 of the 12.50 asked, so 12.50 - 10.00 = 2.50 stays due and the order's
// file is expected in the active folder, not the completed one.
TEST_F(GatewayChainTest, APartialApprovalPostsTheAuthorisedPartAndKeepsTheRecordNumber) {
    open_order();
    front(kPaymentsWindow);
    g_editfieldstring = "12.50";
    answer_with(reply({{"CmdStatus", "Approved"},
                       {"TextResponse", "AP"},
                       {"CardType", "VISA"},
                       {"Purchase", "12.50"},
                       {"Authorize", "10.00"},
                       {"RecordNo", "RN/5"}}));
    platform::test_hid_input(0, swipe(40));
    run_queued();
    EXPECT_TRUE(money_equal(g_balance, 2.50));
    EXPECT_EQ(CFIndexGet(g_invoice_array, 362), "RN/5");
    std::string path;
    EXPECT_EQ(folder_file_path(kActiveOrdersFolder, "Sale-00007", path), 0);
}

// A decline must leave the balance alone and send the operator back to check out.
TEST_F(GatewayChainTest, ADeclineReopensCheckOutWithTheStatusLine) {
    open_order();
    front(kPaymentsWindow);
    g_editfieldstring = "12.50";
    answer_with(reply({{"CmdStatus", "Decline"}, {"TextResponse", "DECLINE"}}));
    platform::test_hid_input(0, swipe(40));
    // One round is made by hand in place of run_queued(): the decline queues command 3, item 15,
    // and a second pass would carry it out before the checks below could see it.
    g_menuNum = 31001;
    menu_actions();
    deliver_card_events();
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 15);
    EXPECT_EQ(g_array_A[kStatusTextSlot], "Decline - DECLINE");
    EXPECT_FALSE(money_is_zero(g_balance));
}

// The same kind of swipe takes another path because the add-item window is in front: it queues
// 31003 where the payment window gives 31001, and the request is a gift-card one.
TEST_F(GatewayChainTest, AGiftSwipeInWindowNineteenAddsTheGiftItemWithItsBalance) {
    g_pref_A[kPrefGiftCardProgram] = 4;
    front(kAddToOrderWindow);
    // The front() helper makes an empty window, so the fields this chain uses are created here,
    // before the price is typed.
    for (int c : {kPriceField, kUserTextField, kFirstMessage})
        platform::create_control(kAddToOrderWindow, c, platform::ControlKind::EditText,
                                 platform::make_rect(10, 10, 30, 200));
    platform::set_control_text(kAddToOrderWindow, kPriceField, "25.00");
    gcTransType = "ISSUE";
    // The operation must be named, since answer_with() otherwise wraps the reply as a credit
    // result, which a gift call would not find.
    answer_with(reply({{"CmdStatus", "Approved"}, {"TextResponse", "AP"}, {"Balance", "25"}}),
                "GiftTransaction");
    platform::test_hid_input(0, swipe(32));
    EXPECT_EQ(g_menuNum, 31003);
    run_queued();
    ASSERT_EQ(fake->requests().size(), 1u);
    EXPECT_NE(last_tran().find("<TranType>PrePaid</TranType><TranCode>Issue</TranCode>"),
              std::string::npos);
    // The reply's plain 25 is shown with two decimals.
    EXPECT_EQ(gMercuryGCBalance, " Balance : 25.00");
    EXPECT_EQ(g_approvalset, 0); // the approval was taken: the gift item went to button_additem
}

} // namespace
