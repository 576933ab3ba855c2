// The dispatcher's print cases (see print_commands.cpp): File > Print (1, 12) and Print to
// Printer 2 (1, 13), the label print and refresh (243, 247), the reset after a cancelled print
// dialog (335), and the print, item-entry, prompt and single commands 603-625, 801-807, 850
// and 901.
#pragma once

#include <cstdint>

// Print-command state.
inline int16_t g_printertwo = 0;        // 1: the next Print goes to the full-page printer
inline int16_t g_printerswitched = 0;   // 1: purchase mode switched the printer on the last Print
inline int16_t g_dontprint = 0;         // 1 while the serial receipt prints the order

// File menu items 12 and 13; false for any other item.
bool print_file_command(int16_t item);
// Internal commands 243, 247 and 335; false for any other number.
bool print_internal_command(int16_t number, int16_t item);

// Sets every global above back to its value at program start.
inline void reset_print_commands() {
    g_printertwo = 0;
    g_printerswitched = 0;
    g_dontprint = 0;
}
