// The drawer kick, the display pole and the serial receipt, read back byte for byte at the other
// end of a pseudo-terminal pair standing in for the serial device.
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "drawer/drawer_fixture.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "orders/order_numbers.h"
#include "platform/prefs.h"
#include "platform/serial.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/pty.h"
#include "common/tender_state.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

// The line end on the wire is line feed first, then carriage return, the reverse of the usual
// pair.
std::string L(const std::string& text) {
    return text + "\n\r";
}

// The text must not be longer than width: the subtraction is unsigned and would wrap round to a
// huge count.
std::string pad(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

// Uses the program's own formatter, so the receipt test checks where the amounts stand and not how
// they are formatted.
std::string money(double value) {
    return format_number(g_dollar, value);
}

// The program writes to the path of the pseudo-terminal as if it were the device, and the tests
// read the other end. Each read_all takes what has arrived, so a check sees the output since the
// previous read.
class SerialDevices : public DrawerTest {
protected:
    Pty pty;
    void SetUp() override {
        DrawerTest::SetUp();
        ASSERT_FALSE(pty.path.empty());
        platform::set_pref_text(kSerialDeviceSetting, pty.path);
    }
    int console_count(const std::string& text) {
        const std::string log = console();
        int n = 0;
        // The search resumes one character after each hit, so overlapping matches would count too.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(SerialDevices, KickBytesByDrawerCode) {
    struct Case {
        int32_t code;
        std::string bytes;
    };
    // Code 6 needs the explicit length 6 because its third byte is zero, and a plain C string
    // would end there. Codes 5 and 1 send nothing.
    const Case cases[] = {
        {3, "\x07\r"},
        {4, "--------\r"},
        {6, std::string("\x1b"
                        "p\0\x40\xf0\r",
                        6)},
        {5, ""},
        {1, ""},
    };
    for (const Case& c : cases) {
        g_pref_A[kPrefCashDrawer] = c.code;
        open_drawer();
        EXPECT_EQ(pty.read_all(), c.bytes) << c.code;
    }
    // Asked for directly, with no port involved: with the flag true, code 4 gives a single zero
    // byte instead of the dashes.
    EXPECT_EQ(drawer_kick_bytes(4, true), std::string(1, '\0'));
}

TEST_F(SerialDevices, APrintedReceiptPrinterKicksThroughItsCommandUnlessTheCodeIs4) {
    g_pref_A[kPrefReceiptPrinter] = 4;
    g_pref_A[kPrefCashDrawer] = 3;
    open_drawer();
    EXPECT_EQ(g_menuNum, kOpenCashDrawerCommand);
    EXPECT_EQ(g_menuItem, 1);
    EXPECT_EQ(pty.read_all(), "");
    // Cleared so that the check after the second kick cannot see the command queued by the first.
    g_menuNum = g_menuItem = 0;
    g_pref_A[kPrefCashDrawer] = 4;
    open_drawer();
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(pty.read_all(), "--------\r");
}

// Four calls are made but three texts are expected, so one of the line numbers sends nothing. Each
// text that goes out has its own prefix and ends in two carriage returns.
TEST_F(SerialDevices, PoleLinesHaveTheirPrefixes) {
    for (int line = 1; line <= 4; ++line)
        print_display_pole("Coffee 2.50", line);
    EXPECT_EQ(pty.read_all(), "!#2Coffee 2.50\r\r!#4Coffee 2.50\r\r!#1Coffee 2.50\r\r");
    EXPECT_EQ(gComPort, 2);
}

TEST_F(SerialDevices, AWholeSmallReceipt) {
    g_pref_A[kPrefCashDrawer] = 6;
    gAT = kSalesOrderTab;
    g_current_clerk = "KIM";
    g_prefstring_A[kPrefCompanyName] = "Corner Shop";
    g_prefstring_A[kPrefAddress1] = "12 High St";
    // Two characters are too few for a centred line, so this address line is missing from the
    // expected receipt, between the street and the town.
    g_prefstring_A[kPrefAddress2] = "ab";
    g_prefstring_A[kPrefCity] = "Town";
    g_prefstring_A[kPrefState] = "ST";
    g_prefstring_A[kPrefPostalCode] = "12345";
    set_field_cell(1, 3, "_SALES");
    set_field_cell(2, 3, "Walk In");
    set_field_cell(30, 3, "INV-7");
    set_field_cell(62, 3, "Thanks!\rignored after the return");
    set_field_cell(63, 3, "See you");
    // Of the tab-separated columns, the receipt takes the name from the second, the line total
    // from the fourth and the quantity from the ninth.
    CFIndexSet(g_invoice_array, 1, "A1\tCoffee\t2.50\t5.00\t\t\t\t\t2\t\r");
    CFIndexSet(g_invoice_array, 2, "B2\tBagel\t2\t24690.00\t\t\t\t\t12345\t\r");
    CFIndexSet(g_invoice_array, 311, "Cash\t24700.00\t\r");
    CFIndexSet(g_invoice_array, 312, "Visa\t0\t\r");
    CFIndexSet(g_invoice_array, 313, "Change\t-3.80\t\r");
    // The figures agree: 5.00 + 24690.00 = 24695.00, plus 1.20 tax makes 24696.20, and 24700.00
    // paid leaves 3.80 change. The first tax is zero, so no line is expected for it.
    g_subtotal_order = 24695.00;
    g_tax1_total = 0;
    g_tax2_total = 1.20;
    g_total_order = 24696.20;

    print_serial_receipt();

    // The receipt begins with the kick for drawer code 6.
    std::string want = std::string("\x1b"
                                   "p\0\x40\xf0\r",
                                   6);
    // Centring on 40 columns rounds the margin down: "Thanks!" has 7 characters, and (40 - 7) / 2
    // gives 16 spaces.
    want += L(std::string(16, ' ') + "Thanks!");
    want += L("  ");
    want += L(std::string(14, ' ') + "Corner Shop");
    want += L(std::string(15, ' ') + "12 High St");
    want += L(std::string(12, ' ') + "Town, ST  12345");
    want += L(" ");
    want += L("_SALES : Walk In");
    want += L("Clerk : KIM  03/15/26  10:00");
    want += L("ORDER # :INV-7");
    want += L(std::string(34, ' '));
    want += L("QTY--- DESCRIPTION ---------------TOTAL");
    want += L("   2  " + pad("Coffee", 25) + "    5.00");
    // Both item lines are 39 characters wide. Coffee takes 6 + 25 + 8. The five-digit quantity
    // takes one column more, so the name gives one up: 7 + 24 + 8.
    want += L("12345  " + pad("Bagel", 24) + "24690.00"); // the quantity whole
    want += L("-------");
    want += L("Subtotal    " + money(24695.00));
    want += L("Tax 2       " + money(1.20));
    want += L("TOTAL       " + money(24696.20));
    want += L(std::string(8, ' '));
    want += L("Cash" + money(24700.00));
    want += L("Change" + money(-3.80)); // the zero payment before it is skipped
    want += L(std::string(16, ' ') + "See you");
    want += L(std::string(8, ' '));
    want += L(std::string(13, ' '));
    want += std::string(13, ' ') + "\n" + std::string(14, ' ') + "\n\n\n\n\n\r";
    EXPECT_EQ(pty.read_all(), want);
    // The flag is set although the Visa amount is 0 and its line is not printed.
    EXPECT_EQ(g_creditcardpayment, 1) << "a Visa payment marks a card receipt";
}

TEST_F(SerialDevices, ReceiptLinesNeverCutANumberOnTheLeft) {
    EXPECT_EQ(receipt_line_text(3, "Tea", 4.5), "   3  " + pad("Tea", 25) + "    4.50");
    EXPECT_EQ(receipt_line_text(1, std::string(30, 'x'), 1),
              "   1  " + std::string(25, 'x') + "    1.00");
    // An amount of 10 characters takes two columns from the name, 6 + 23 + 10 = 39. A name that is
    // too long is cut on the right, as in the case above.
    EXPECT_EQ(receipt_line_text(2, "Ring", 1234567.5), "   2  " + pad("Ring", 23) + "1234567.50");
    EXPECT_EQ(receipt_line_text(123456, "Crate", 12.5), "123456  " + pad("Crate", 23) + "   12.50");
}

TEST_F(SerialDevices, EveryPaymentOfTheOrderPrints) {
    for (int k = 311; k <= 360; ++k)
        CFIndexSet(g_invoice_array, k, "P" + std::to_string(k) + "\t1.00\t\r");
    g_pref_A[kPrefCashDrawer] = 3;
    print_receipt_header2();
    // Throws the header away, so the text searched below comes from print_payments alone. The
    // first and last of the 50 payment rows stand for the whole range.
    pty.read_all();
    print_payments();
    const std::string got = pty.read_all();
    EXPECT_NE(got.find("P311"), std::string::npos);
    EXPECT_NE(got.find("P360"), std::string::npos);
}

TEST_F(SerialDevices, CentredTextsOfOneOrTwoCharactersPrintNothing) {
    open_port();
    PCtr("ab", 40);
    // Four characters long, but still not printed: the surrounding spaces do not count towards the
    // length. A text wider than the line, as in the next call, goes out whole after one space.
    PCtr(" x  ", 40);
    PCtr(std::string(45, 'w'), 40);
    EXPECT_EQ(pty.read_all(), L(" " + std::string(45, 'w')));
}

TEST_F(SerialDevices, AMissingDeviceIsReportedOnceAndTriedAgainAtTheNextKick) {
    // Nothing exists at this path until the symlink is made further down, so the first kicks fail
    // to open it.
    const std::string link = home + "/drawer-tty";
    platform::set_pref_text(kSerialDeviceSetting, link);
    g_pref_A[kPrefCashDrawer] = 3;
    const auto start = std::chrono::steady_clock::now();
    open_drawer();
    print_display_pole("Welcome", 2);
    open_drawer();
    // No waiting for the device: a busy machine takes a few hundred milliseconds at most.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
    EXPECT_EQ(gComPort, 0);
    // Two kicks and a pole line all met the missing device, yet the console holds one message.
    EXPECT_EQ(console_count("could not be opened"), 1);

    std::filesystem::create_symlink(pty.path, link);
    open_drawer();
    EXPECT_EQ(gComPort, 2);
    EXPECT_EQ(pty.read_all(), "\x07\r");
}

TEST_F(SerialDevices, ADeviceThatStopsReadingClosesThePortAndTheNextKickReopensIt) {
    g_pref_A[kPrefCashDrawer] = 3;
    open_port();
    // The lines are never read, so output backs up until the port is given up. The loop ends as
    // soon as gComPort drops to 0.
    for (int i = 0; i < 30 && gComPort != 0; ++i)
        print_line(std::string(1000, 'r')); // never read at the other end
    // The close may come while events are handled and not inside print_line, so events are pumped
    // for a limited number of rounds.
    for (int i = 0; i < 100 && gComPort != 0; ++i)
        platform::test_pump_events(10);
    EXPECT_EQ(gComPort, 0);
    EXPECT_EQ(console_count("stopped taking output"), 1);
    pty.read_all(); // the device takes output again
    open_drawer();
    EXPECT_EQ(gComPort, 2);
    // Searched for instead of compared whole, because leftovers of the long lines may come before
    // the kick.
    EXPECT_NE(pty.read_all().find("\x07\r"), std::string::npos);
}

} // namespace
