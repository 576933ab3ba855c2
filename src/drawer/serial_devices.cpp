// The drawer kick, the display pole and the serial receipt (see serial_devices.h).
#include "drawer/serial_devices.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "drawer/session_files.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/serial.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

constexpr int16_t kPortOpen = 2;
constexpr int kOrderTable = 3;
constexpr int kFirstPaymentEntry = 311;
constexpr int kLastPaymentEntry = 360;
constexpr int kLastLineEntry = 200;
constexpr int kQuantityColumns = 4;
constexpr int kDescriptionColumns = 25;
constexpr int kAmountColumns = 8;
constexpr int kLineGap = 2;         // blanks between quantity and description
constexpr int kLastShownCode = 125; // PCtr keeps characters 32-125
constexpr int kPrintedReceiptPrinter = 4;
constexpr int kNoDrawer = 2;
constexpr int16_t kPrinterKickCommand = 239;

bool g_trouble_told = false; // the current serial trouble was reported

// Reads the setting at each call, so a changed device path is used the next time the port is
// opened.
std::string device_path() {
    return platform::pref_text(kSerialDeviceSetting, "");
}

// Tells the clerk and the console once per spell of trouble; the next good open ends the spell.
void report_trouble(const std::string& what) {
    if (g_trouble_told) return;
    g_trouble_told = true;
    const std::string path = device_path();
    const std::string text = path.empty() ? "No serial device is set for the drawer, pole and "
                                            "receipt printer"
                                          : "The serial device " + path + " " + what;
    platform::console_line(text + ".");
    showmessage(text);
}

// Called by send() and also registered as the serial layer's error handler. Setting gComPort to 0
// makes later lines of the same receipt drop out quietly and lets the next kick, pole line or
// header try to open the port again.
void port_failed(int status) {
    gComPort = 0;
    report_trouble(status == platform::kSerialStalled ? "stopped taking output"
                                                      : "is not answering");
}

void open_when_closed() {
    if (gComPort == 0) open_port();
}

// All output to the port passes through here. With the port closed the bytes are dropped, not kept
// for later.
void send(const std::string& bytes) {
    if (gComPort == 0) return;
    int status = platform::serial_write(bytes);
    // Only these three results close the port; any other result leaves it open.
    if (status == platform::kSerialNotOpen || status == platform::kSerialGone ||
        status == platform::kSerialStalled)
        port_failed(status);
}

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}

// A negative count gives an empty text; converted to size_t unchecked, it would ask for an
// enormous string.
std::string blanks(int n) {
    return std::string(size_t(std::max(n, 0)), ' ');
}

// A number for a column: the masked text's last `columns` characters when the value fits them,
// otherwise the whole number without its leading blanks.
std::string column_text(const std::string& mask, double value, int columns) {
    const std::string masked = stored_number(mask, value);
    const std::string shown = ltrim(masked);
    // With 4 columns a masked "    12" gives "  12", while " 12345" has five characters without
    // its blanks and comes back whole as "12345", so no digit is ever cut off.
    if (int(shown.size()) <= columns) return masked.substr(masked.size() - size_t(columns));
    return shown;
}

std::string money_text(double value) {
    return stored_number(g_dollar, value);
}

// Sends a centred line, or nothing for a text of fewer than `least` characters.
void centred(const std::string& text, size_t least = 3) {
    if (rtrim(text).size() >= least) PCtr(text, kReceiptColumns);
}

} // namespace

// An empty result means that the code has no kick, and the callers then send nothing, not even the
// CR.
std::string drawer_kick_bytes(int32_t code, bool receipt_head) {
    switch (code) {
    case 3:
        return "\x07";
    case 4:
        // The NUL is built by count, because a string made from a plain literal would end at it
        // and come out empty, which means no kick.
        return receipt_head ? std::string(1, '\0') : std::string(8, '-');
    case 6:
        // The length is given because the third byte is NUL, where the text would otherwise end:
        // ESC, "p", NUL, 64 and 240 make five bytes.
        return std::string("\x1b"
                           "p\0\x40\xf0",
                           5);
    default:
        return {};
    }
}

// Returns 0 on failure too, so callers must look at gComPort to learn whether the port is open.
int open_port() {
    if (gComPort != 0) {
        platform::serial_close();
        gComPort = 0;
    }
    platform::set_serial_error_handler(port_failed);
    if (platform::serial_open(device_path()) != 0) {
        report_trouble("could not be opened");
        return 0;
    }
    gComPort = kPortOpen;
    // A successful open ends the spell of trouble, so the next failure is reported again.
    g_trouble_told = false;
    return 0;
}

int init_serial_ports() {
    const std::string path = device_path();
    platform::console_line(path.empty() ? "No serial device is set." : "Serial device: " + path);
    return 0;
}

int print_line(const std::string& text) {
    send(text + "\n\r");
    return 0;
}

int CDPprint_line(const std::string& text) {
    send(text + "\r\r");
    return 0;
}

int print_display_pole(const std::string& text, int line) {
    if (g_display_pole_standin) return g_display_pole_standin(text, line);
    open_when_closed();
    // The empty first element lets the line number 1-3 serve directly as the index.
    static constexpr const char* kPrefixes[] = {"", "!#2", "!#4", "!#1"};
    if (line < 1 || line > 3) return 0;
    CDPprint_line(kPrefixes[line] + text);
    return 0;
}

int PCtr(const std::string& text, int width) {
    std::string clean;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // Stops at the first such character instead of skipping it. The cast matters where char is
        // signed: bytes above 127 would otherwise compare as negative numbers.
        if (u < 32 || u > kLastShownCode) break;
        clean.push_back(c);
    }
    clean = rtrim(clean);
    if (clean.size() < 3) return 0;
    // Half of the free width, rounded down: 13 characters in 40 columns get (40 - 13) / 2 = 13
    // blanks. There is always at least one, even when the text fills the width.
    int pad = std::max((width - int(clean.size())) / 2, 1);
    print_line(blanks(pad) + clean);
    return 0;
}

int open_drawer() {
    const int32_t code = g_pref_A[kPrefCashDrawer];
    if (g_pref_A[kPrefReceiptPrinter] == kPrintedReceiptPrinter) {
        // A printed receipt printer does the kick itself through the queued command, except for
        // code 4, which goes out on the serial port even then.
        if (code != 4) {
            queue_command(kPrinterKickCommand, 1);
            return 0;
        }
    } else if (code < kNoDrawer) {
        return 0;
    }
    open_when_closed();
    if (gComPort == 0) return 0;
    // Codes without kick bytes, such as 2 and 5, get this far but send nothing.
    const std::string kick = drawer_kick_bytes(code, false);
    if (!kick.empty()) send(kick + "\r");
    return 0;
}

int print_receipt_header2() {
    open_when_closed();
    const int32_t code = g_pref_A[kPrefCashDrawer];
    const std::string kick = drawer_kick_bytes(code, true);
    // The kick goes out ahead of the text, so the drawer opens as the receipt starts. Code 4 uses
    // a NUL here, so no dashes are printed above the heading.
    if (!kick.empty()) send(kick + "\r");
    centred(order_field(62).substr(0, kReceiptColumns));
    print_line("  ");
    for (int pref : {10, 11, 12})
        centred(g_prefstring_A[size_t(pref)]);
    centred(g_prefstring_A[kPrefCity] + ", " + g_prefstring_A[kPrefState] + "  " +
            g_prefstring_A[kPrefPostalCode]);
    centred(g_prefstring_A[kPrefPhone]);
    print_line(" ");
    print_line(field_cell(1, gAT) + " : " + field_cell(2, gAT));
    print_line("Clerk : " + g_current_clerk + "  " + localdate(g_dateformat) + "  " +
               clock_time_text(stamp_now()).substr(0, 5));
    print_line("ORDER # :" + field_cell(30, gAT));
    print_line(blanks(34));
    print_line("QTY--- DESCRIPTION ---------------TOTAL");
    return 0;
}

int print_payments() {
    for (int entry = kFirstPaymentEntry; entry <= kLastPaymentEntry; ++entry) {
        const std::string record = CFIndexGet(g_invoice_array, entry);
        // Gaps are skipped and the whole range is read, unlike the order lines in
        // print_serial_receipt, which end at the first empty entry.
        if (record.empty()) continue;
        // Splits the record into the shared g_array_A, so the name and amount must be taken before
        // anything else splits another record.
        extract_text(record);
        const std::string name = g_array_A[1];
        const std::string kind = name.substr(0, 4);
        // Looks at the first four letters of the name and comes before the zero test, so a payment
        // of zero with such a name sets the flag as well. Nothing here sets it back to 0.
        if (kind == "Visa" || kind == "Amer" || kind == "Mast" || kind == "Auth" || kind == "Othe")
            g_creditcardpayment = 1;
        const double amount = text_value(g_array_A[2]);
        if (money_is_zero(amount)) continue; // a zero payment is not the end of the list
        print_line(name + money_text(amount));
    }
    return 0;
}

int print_receipt_footer2() {
    // Does not try to open the port itself: after a failed header a footer alone would be of no
    // use.
    if (gComPort == 0) return 0;
    print_line("-------");
    print_line("Subtotal    " + money_text(g_subtotal_order));
    if (!money_is_zero(g_tax1_total)) print_line("Tax         " + money_text(g_tax1_total));
    if (!money_is_zero(g_tax2_total)) print_line("Tax 2       " + money_text(g_tax2_total));
    print_line("TOTAL       " + money_text(g_total_order));
    print_line(blanks(8));
    print_payments();
    const std::string message = order_field(63);
    centred(message.substr(0, kReceiptColumns));
    // The message gets at most two lines of 40 characters; a text of 100 loses its last 20. The
    // length test also keeps substr from starting beyond the end, which would throw.
    if (message.size() > size_t(kReceiptColumns))
        centred(rtrim(message.substr(kReceiptColumns, kReceiptColumns)), 2);
    print_line(blanks(8));
    print_line(blanks(13));
    send(blanks(13) + "\n" + blanks(14) + "\n\n\n\n\n\r"); // past the tear bar
    return 0;
}

std::string receipt_line_text(double quantity, const std::string& description, double amount) {
    const std::string qty = column_text("####", quantity, kQuantityColumns);
    const std::string total = column_text(g_dollar, amount, kAmountColumns);
    const int room = kQuantityColumns + kDescriptionColumns + kAmountColumns;
    // The three columns share 37 characters. A quantity of 12345 takes 5 and an amount 8, which
    // leaves 24 for the description instead of 25; with the two blanks the line is still 39 wide
    // and fits the paper.
    const int width = std::max(room - int(qty.size()) - int(total.size()), 0);
    std::string text = description.substr(0, size_t(width));
    text += blanks(width - int(text.size()));
    return qty + blanks(kLineGap) + text + total;
}

int print_serial_receipt() {
    print_receipt_header2();
    for (int entry = 1; entry <= kLastLineEntry; ++entry) {
        const std::string line = CFIndexGet(g_invoice_array, entry);
        // The order lines stand without gaps from entry 1, so the first empty one ends the list.
        if (line.empty()) break;
        extract_text(line);
        // Takes its three values from g_array_A, which the next extract_text overwrites.
        print_line(
            receipt_line_text(text_value(g_array_A[9]), g_array_A[2], text_value(g_array_A[4])));
    }
    print_receipt_footer2();
    return 0;
}
