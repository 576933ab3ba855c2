// The internal commands 222-285 and 2775: numbers no menu shows, queued by code that must let
// the current handler finish first (a swiped card, a card payment, the order's customer, list
// rebuilds, the cash drawer, the payment totals, the on-screen keyboard, fast pay).
#pragma once

#include <cstdint>
#include <string>

// State of the questions and drop-down lists these commands answer.
inline int16_t g_reply = 0;         // the answer of the last question
inline std::string g_combobox_name; // the value the drop-down list opens on

// Runs command 222-285 or 2775 (numbers without a case do nothing).
void internal_command_a(int16_t number, int16_t item);

// Sets every global above back to its value at program start.
inline void reset_internal_commands() {
    g_reply = 0;
    g_combobox_name = {};
}
