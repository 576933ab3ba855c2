// Command keys: touch keys whose field 1, upper-cased and compared exactly, is a command word
// rather than an item id. A command key opens an order ticket, lists tables or categories,
// scrolls the pad, prints to a remote printer, sets a discount, moves lines through the line
// clipboard, switches the keypad file, works with table locations, pays the order at once or
// arms a modifier for the next item. It keeps no state of its own: it sets the globals its word
// names and queues at most one command.
#pragma once

#include <cstdint>
#include <string>

// Ticks a modifier armed by "MODIFIER KEY" stays armed; the main loop clears it afterwards.
constexpr uint32_t kModifierKeyTicks = 180;

// Runs the key split into the field buffer as a command key. True when a word acted and the
// touch ends there; false when field 1 is no command word, or its word's condition failed, so
// the key goes on as a category or item key.
bool run_command_key();

// The discount level a "DISCOUNT%" fraction gives: the fraction × 100 rounded to a whole percent,
// or 0 when outside 5-99 % (levels 1-4 pick price levels and must never come from a fraction).
int16_t discount_percent(const std::string& fraction);
