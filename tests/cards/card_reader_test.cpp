// The USB card reader on the fake HID bus: connecting, the commands' feature reports, the IPAD's
// reports of a swipe, a PIN and a read error, the DynaMag's swipes by the window in front, and
// arrival and removal.
#include "cards/gateway_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "platform/hid.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tests plug readers into the fake bus, connect with init_usb and hand in raw reports through
// test_hid_input. What the reader code made of them is read from globals and the gateway window.
class CardReaderTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        g_pref_A[kPrefCardProcessorKind] = 4;
        InstallApplicationEventHandler();
    }
    // The device kind is stored and loaded before init_usb, and the plugged product has to match
    // it. A failed ASSERT leaves just this helper, so the test itself would go on. Reports sent
    // while connecting are dropped at the end.
    void use(int16_t device) {
        platform::prefs_set_long("Device", device);
        GetPrefValues(0);
        platform::test_hid_plug(kMagTekVendor,
                                device == kReaderDynaMag ? kDynaMagProduct : kIPADProduct);
        ASSERT_EQ(init_usb(), 0);
        platform::test_hid_clear_features();
    }
    // Pairs of report id and bytes in the order sent, so a comparison checks the order as well.
    std::vector<std::pair<int, Bytes>> sent() {
        std::vector<std::pair<int, Bytes>> out;
        for (const auto& f : platform::test_hid_features())
            out.emplace_back(f.id, f.bytes);
        return out;
    }
    // An IPAD card-data report: kind 0x23, field, status, the data length and the data.
    static Bytes card_data(uint8_t field, uint8_t status, const Bytes& data, int length = -1) {
        // Without a length the header tells the true size. A given length can differ from the
        // bytes appended: 200 with two data bytes makes a report that claims more than it holds.
        Bytes r = {0x23, field, status, uint8_t(length < 0 ? data.size() : size_t(length))};
        r.insert(r.end(), data.begin(), data.end());
        return r;
    }
    // The header says 0x0E although ten data bytes follow; this is the form the reader code
    // accepts. The first byte differs from call to call so that a test can tell which report was
    // kept.
    static Bytes key_serial(uint8_t first) {
        Bytes d(10, 0x11);
        d[0] = first;
        return card_data(0x63, 0x00, d, 0x0E);
    }
    void front(int window) {
        platform::create_window(window, platform::WindowKind::Document,
                                platform::make_rect(50, 50, 150, 250), "w");
        platform::select_window(window);
    }
    // A DynaMag swipe report with `count` data bytes and a key serial number.
    static Bytes dynamag(size_t count) {
        // No length is stored in the report. Data bytes start at 119 and run through 0xA0 to 0xAF,
        // so none is zero and the zeros after them mark the end. The ten bytes 495 to 504 are the
        // key serial number.
        Bytes r(887, 0);
        for (size_t i = 0; i < count; ++i)
            r[119 + i] = uint8_t(0xA0 + (i % 16));
        for (size_t i = 495; i <= 504; ++i)
            r[i] = 0x42;
        return r;
    }
};

TEST_F(CardReaderTest, ConnectingNeedsExactlyOneReaderAndNeverEndsTheProgram) {
    // With nothing plugged in the result is 1, with two matching readers 2. Each failure is asked
    // about once per attempt, hence the count of 2.
    EXPECT_EQ(init_usb(), 1);
    EXPECT_EQ(g_usbready, 0);
    EXPECT_EQ(asked("The IPAD card reader cannot be found"), 2); // tried twice
    platform::test_hid_plug(kMagTekVendor, kIPADProduct);
    platform::test_hid_plug(kMagTekVendor, kIPADProduct);
    platform::test_clear_asked_dialogs();
    EXPECT_EQ(init_usb(), 2);
    EXPECT_EQ(asked("Connect Error : more than one matching device"), 2);
    // Takes away one of the two readers. The one left is found but cannot be opened until
    // fail_open is lifted.
    platform::test_hid_unplug(kMagTekVendor, kIPADProduct);
    platform::test_hid_fail_open(true);
    platform::test_clear_asked_dialogs();
    EXPECT_NE(init_usb(), 0);
    EXPECT_EQ(asked("Could not connect to the reader"), 2);
    platform::test_hid_fail_open(false);
    EXPECT_EQ(init_usb(), 0);
    EXPECT_EQ(g_usbready, 1);
    EXPECT_EQ(asked("The application must quit"), 0);
}

TEST_F(CardReaderTest, CommandsAreFeatureReportsOfTheIpadOnly) {
    use(kReaderIPAD);
    MakeCreditWindow(1);
    // The swipe request begins with the report that kReaderReset sends alone and ends with the
    // report 100 that also closes kReaderAskData. For kReaderShowResult the argument, here 2,
    // becomes the last byte. An empty status means that the text is not checked.
    struct Case {
        int command, argument;
        std::vector<std::pair<int, Bytes>> reports;
        std::string status;
    } cases[] = {
        {kReaderRequestSwipe,
         0,
         {{3, {0x02, 0x00}}, {1, {0x03, 0x5A, 0x01, 0x00}}, {100, {0x01, 0x00, 0x63}}},
         "Please Swipe"},
        {kReaderSwipeAgain,
         0,
         {{3, {0x03, 0xC8, 0x03, 0x00}}},
         "Sending: Request Swipe Card Again"},
        {kReaderShowResult, 2, {{7, {0x07, 0xC8, 0x02}}}, ""},
        {kReaderAskData,
         0,
         {{1, {0x0A, 0x14, 0x01, 0x00}}, {100, {0x01, 0x00, 0x63}}},
         "Sending: Ask for Card data  "},
        {kReaderReset, 0, {{3, {0x02, 0x00}}}, ""},
        {kReaderManualInput, 0, {{11, {0x11, 0xFF, 0x01, 0x01}}}, "Sending: Request Manual Input"},
        {kReaderPinEntry, 0, {{11, {0x04, 0xFF, 0x00, 0x04, 0x02}}}, ""},
    };
    for (const Case& c : cases) {
        // Empties the status so that a text from the command before cannot satisfy the check.
        gateway_window_text(kGatewayStatusField, "");
        platform::test_hid_clear_features();
        EXPECT_EQ(sendUSBreport(0, c.command, c.argument), 0) << c.command;
        EXPECT_EQ(sent(), c.reports) << c.command;
        if (!c.status.empty()) {
            EXPECT_EQ(gateway_window_field(kGatewayStatusField), c.status);
        }
    }
    // Set by the manual input request; the PIN request after it leaves it alone.
    EXPECT_EQ(gmercury.account_source, "Keyed");

    // With the other kind of reader chosen the same call sends no report.
    platform::prefs_set_long("Device", kReaderDynaMag);
    GetPrefValues(0);
    platform::test_hid_clear_features();
    sendUSBreport(0, kReaderReset, 0);
    EXPECT_TRUE(sent().empty());
}

TEST_F(CardReaderTest, AFailingReportIsReportedAndTheReaderReconnectedOnce) {
    use(kReaderIPAD);
    // One report fails and the reconnection that follows succeeds, so the reader ends up ready
    // again.
    platform::test_hid_fail_features(1, platform::kHidWriteFailed);
    EXPECT_NE(sendUSBreport(0, kReaderSwipeAgain, 0), 0);
    EXPECT_EQ(asked("IPAD Mag Reader not Responding"), 1);
    EXPECT_EQ(g_usbready, 1);
    platform::test_hid_fail_features(1, platform::kHidUnsupported);
    // Now opening fails too, so the reconnection ends with a second message and the reader marked
    // not ready.
    platform::test_hid_fail_open(true);
    sendUSBreport(0, kReaderSwipeAgain, 0);
    EXPECT_EQ(asked(" IO Return is unsupported by this device"), 1);
    EXPECT_EQ(asked("Still no reply"), 1);
    EXPECT_EQ(g_usbready, 0);
    // A failed PIN request is not reported.
    platform::test_hid_fail_open(false);
    ASSERT_EQ(init_usb(), 0);
    platform::test_clear_asked_dialogs();
    platform::test_hid_fail_features(1, platform::kHidWriteFailed);
    EXPECT_EQ(sendUSBreport(0, kReaderPinEntry, 0), 0);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
}

TEST_F(CardReaderTest, AnIpadSwipeCompletesOnTheSecondKeySerialReport) {
    use(kReaderIPAD);
    MakeCreditWindow(1);
    gMPDataEmpty = 0;
    // A report of kind 0x22 queues 31101, the command that asks the reader for its card data.
    platform::test_hid_input(0, {0x22, 0x00, 0x00, 0x00});
    EXPECT_EQ(g_menuNum, 31101);
    platform::test_hid_input(0, card_data(0x05, 0x00, {0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(gmercury.encrypted_block, "DEADBEEF");
    EXPECT_EQ(gateway_window_field(kGatewayBlockField), "DEADBEEF");
    // The first key serial report neither stores a key nor ends the swipe. The second does both,
    // and the key kept is its own: ten bytes as twenty hex digits, starting with 02. Until then
    // gMPDataEmpty stays 0.
    platform::test_hid_input(0, key_serial(0x01));
    EXPECT_EQ(gmercury.encrypted_key, "");
    EXPECT_EQ(gMPDataEmpty, 0);
    platform::test_hid_input(0, key_serial(0x02));
    EXPECT_EQ(gmercury.encrypted_key, "02111111111111111111");
    EXPECT_EQ(gMPDataEmpty, 1);
}

TEST_F(CardReaderTest, ShortOversizedAndForeignReportsAreIgnored) {
    use(kReaderIPAD);
    gMPDataEmpty = 0;
    // Each report breaks the accepted form in one way. Nothing is reset between cases, because a
    // report that is ignored must leave the block empty and the count at 0.
    struct Case {
        const char* what;
        uint8_t id;
        Bytes report;
    } cases[] = {
        {"length beyond the bytes received", 0, card_data(0x05, 0x00, {0x01, 0x02}, 200)},
        {"key serial of another length", 0, card_data(0x63, 0x00, Bytes(10, 0x33), 0x0C)},
        {"key serial cut short", 0, card_data(0x63, 0x00, Bytes(4, 0x33), 0x0E)},
        {"report id 0x84", 0x84, card_data(0x05, 0x00, {0x01})},
        {"status 0x54", 0, card_data(0x05, 0x54, {0x01})},
        {"a header alone", 0, {0x23, 0x05}},
    };
    for (const Case& c : cases) {
        platform::test_hid_input(c.id, c.report);
        EXPECT_EQ(gmercury.encrypted_block, "") << c.what;
        EXPECT_EQ(greportcount, 0) << c.what;
    }
}

TEST_F(CardReaderTest, APinBlockReportCarriesTheDerivedKeyAndThePinBlock) {
    use(kReaderIPAD);
    // Four header bytes, the last of them 0x10 for the sixteen data bytes. Bytes 0 to 7 become the
    // derived key and 8 to 15 the PIN block, both as hex text.
    Bytes pin = {0x24, 0x00, 0x00, 0x10};
    for (uint8_t i = 0; i < 16; ++i)
        pin.push_back(i);
    platform::test_hid_input(0, pin);
    EXPECT_EQ(gmercury.pin_block, ""); // no PIN was asked for
    // The request mark lets one PIN report through and is cleared by it; without the mark the same
    // report was dropped above.
    grequestPIN = 1;
    platform::test_hid_input(0, pin);
    EXPECT_EQ(gmercury.derived_key, "0001020304050607");
    EXPECT_EQ(gmercury.pin_block, "08090A0B0C0D0E0F");
    EXPECT_EQ(grequestPIN, 0);
}

TEST_F(CardReaderTest, AReadErrorAsksForTheSwipeAgain) {
    use(kReaderIPAD);
    gMPDataEmpty = 0;
    // Status 0x02 in place of 0x00 marks the failed read. It ends the wait for data and sends the
    // same report as kReaderSwipeAgain.
    platform::test_hid_input(0, card_data(0x05, 0x02, {}));
    EXPECT_EQ(gMPDataEmpty, 1);
    EXPECT_EQ(sent(), (std::vector<std::pair<int, Bytes>>{{3, {0x03, 0xC8, 0x03, 0x00}}}));
}

TEST_F(CardReaderTest, TrackTwoOfAGatewayGiftCardTurnsTheWindowToGiftCards) {
    use(kReaderIPAD);
    MakeCreditWindow(1);
    // The track's opening 0x3B, a semicolon, is put in front below, which makes the announced
    // length 12 + 1 = 13. The same track turns gMPTrans to 1 under gift card program 4 and leaves
    // it 0 under program 2.
    Bytes track = {'6', '0', '5', '0', '1', '1', '0', '1', '2', '3', '4', '?'};
    for (int program : {2, 4}) {
        g_pref_A[kPrefGiftCardProgram] = program;
        gMPTrans = 0;
        Bytes report = card_data(0x02, 0x00, Bytes(1, 0x3B), int(track.size() + 1));
        report.insert(report.end(), track.begin(), track.end());
        platform::test_hid_input(0, report);
        EXPECT_EQ(gMPTrans, program == 4 ? 1 : 0) << program;
    }
    EXPECT_EQ(gateway_window_field(kGatewayCardTypeValue), "Gift Card");
}

TEST_F(CardReaderTest, ADynaMagSwipeQueuesTheCommandOfTheWindowInFront) {
    use(kReaderDynaMag);
    MakeCreditWindow(1);
    g_pref_A[kPrefGiftCardProgram] = 4;
    // The window in front picks the command: payments 31001, add-item 31003, and none for the
    // items window. A swipe without data bytes queues 31002 with a bad-swipe status.
    struct Case {
        int window;
        size_t bytes;
        int16_t command;
        int16_t kind;
        std::string status;
    } cases[] = {
        {kPaymentsWindow, 40, 31001, 2, "Card Swiped"},
        {kAddToOrderWindow, 32, 31003, 1, "Card Swiped"},
        {kItemsWindow, 40, 0, 2, "Card Swiped"},
        {kPaymentsWindow, 0, 31002, 2, "Bad Swipe"},
        {kPaymentsWindow, 24, 31001, 2, "Card Swiped"},
    };
    for (const Case& c : cases) {
        front(c.window);
        // Cleared for each swipe, so that the command, the waiting window and the key checked
        // below belong to this report.
        g_menuNum = 0;
        g_approvalset = 0;
        gmercury.encrypted_key.clear();
        platform::test_hid_input(0, dynamag(c.bytes));
        EXPECT_EQ(g_menuNum, c.command) << c.window << " " << c.bytes;
        EXPECT_EQ(gMPTrans, c.kind) << c.bytes;
        EXPECT_EQ(g_array_A[kStatusTextSlot], c.status);
        // Two hex digits for each data byte, so 40 bytes give 80 characters and an empty swipe
        // gives none.
        EXPECT_EQ(gmercury.encrypted_block.size(), c.bytes * 2);
        if (c.bytes > 0) {
            EXPECT_EQ(gmercury.encrypted_key, "42424242424242424242");
            EXPECT_EQ(gProcessRequest, 1);
        }
        if (c.command == 31001 || c.command == 31003) {
            EXPECT_EQ(g_approvalset, c.window);
        }
        platform::close_window(c.window);
    }
    // The key serial number ends at byte 504, so 300 bytes cannot hold it. The status keeps the
    // text of the last good swipe, which shows the report was dropped and not taken for a bad
    // swipe.
    platform::test_hid_input(0, Bytes(300, 0x01)); // too short to hold the key serial number
    EXPECT_EQ(g_array_A[kStatusTextSlot], "Card Swiped");
}

TEST_F(CardReaderTest, ArrivalAndRemovalAreToldByQueuedNotices) {
    use(kReaderIPAD);
    // Removal and arrival change g_usbready at once, but the notice is only queued. Plugging the
    // reader in again connects it without a call to init_usb.
    platform::test_hid_unplug(kMagTekVendor, kIPADProduct);
    EXPECT_EQ(g_usbready, 0);
    EXPECT_EQ(g_menuNum, 31102);
    platform::test_hid_plug(kMagTekVendor, kIPADProduct);
    EXPECT_EQ(g_usbready, 1);
    EXPECT_EQ(g_menuNum, 31103);
    g_usbready = 0;
    platform::test_hid_unplug(kMagTekVendor, kIPADProduct);
    MakeCreditWindow(1);
    // With no reader ready, the command puts its message into the gateway window's status field.
    sendUSBreport(0, kReaderReset, 0);
    EXPECT_EQ(gateway_window_field(kGatewayStatusField), "Mag Card Reader not Found");
}

} // namespace
