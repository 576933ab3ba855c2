// Cash-drawer and clerk operations the shell calls before those windows are built.
#pragma once

#include <cstdint>
#include <string>

// Key handler of the reconciliation window 35.
int keypress_reconcile(int key);
// Key handler of the cash drawer window 36.
int keypress_cashdrawer(int key);
// Key handler of the password window 60.
int button_password(int key);
// Key handler of the authorisation window 65.
int button_passwordauth(int key, int mode);
// Closes the previous day's session when the stored session day is before today.
int check_sales(int mode);
// Sends a line to the customer display pole.
int print_display_pole(const std::string& text, int line);
// A stand-in for the pole (tests record its lines); while set, it receives every pole line.
using DisplayPoleStandIn = int (*)(const std::string& text, int line);
inline DisplayPoleStandIn g_display_pole_standin = nullptr;
// Opens the serial device of the receipt printer, drawer and pole.
int init_serial_ports();
