// The serial devices: the cash drawer's kick, the customer display pole and the 40-column
// receipt printer, all on the station's one serial port (the station setting "Serial Device", a
// device path; empty: none).
//
// Owns the kick bytes, the pole's line protocol and the serial receipt's lines, which posting,
// the Open Cash Drawer command and the Print command use.
//
// A device that cannot be opened or stops taking output never holds up a sale: the port is left
// closed (gComPort 0), the clerk and the console are told once, and the next kick, pole line or
// receipt tries to open it again.
#pragma once

#include <cstdint>
#include <string>

// 0 while the port is not open, 2 while it is.
inline int16_t gComPort = 0;
// The station setting naming the serial device.
inline constexpr const char* kSerialDeviceSetting = "Serial Device";
// Width of the receipt printer's line.
inline constexpr int kReceiptColumns = 40;

// Drawer kick bytes for a kick code (preference 70), without the CR that follows them: 3 BEL,
// 4 eight "-" (a single NUL at the head of a receipt), 6 ESC "p" NUL 64 240, others none.
std::string drawer_kick_bytes(int32_t code, bool receipt_head);

// Closes the port when open and opens the configured device; gComPort 2 on success.
int open_port();
// Notes the configured device at start-up (the port opens at first use). Result 0.
int init_serial_ports();
// Text, LF, CR when the port is open.
int print_line(const std::string& text);
// Text, CR, CR when the port is open.
int CDPprint_line(const std::string& text);
// Opens the port when needed and sends one pole line: line 1 "!#2", 2 "!#4", 3 "!#1" + text +
// CR CR; other lines send nothing.
int print_display_pole(const std::string& text, int line);
// One line centred in `width`: the text up to its first character outside 32-125, without
// trailing blanks; fewer than 3 characters print nothing.
int PCtr(const std::string& text, int width);
// Kicks the drawer (or queues the printer's kick command 239 for a printed receipt printer).
int open_drawer();

// The receipt: header (opens the port when needed), one line per order line, footer.
int print_receipt_header2();
int print_payments();
int print_receipt_footer2();
// One order line: the quantity right-aligned in 4 columns, two blanks, the description in 25
// and the amount right-aligned in 8; a quantity or amount wider than its column prints whole and
// the description gives up the room.
std::string receipt_line_text(double quantity, const std::string& description, double amount);
// Prints the whole serial receipt of the open order; result 0.
int print_serial_receipt();

// A stand-in for the pole (tests of other subsystems record its lines): while set, it receives
// every pole line instead of the serial port.
using DisplayPoleStandIn = int (*)(const std::string& text, int line);
inline DisplayPoleStandIn g_display_pole_standin = nullptr;

// Sets every global above back to its value at program start.
inline void reset_serial_devices() {
    gComPort = 0;
    g_display_pole_standin = nullptr;
}
