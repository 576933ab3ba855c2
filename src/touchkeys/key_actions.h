// What a touched key does: the key's entry in the keypad file (string list 8) is found, tried as a
// command key (command_keys.h), and otherwise opens a category page, fills a page with the items
// a find text matches, or becomes an order line through build_transaction: item keys with their
// record, open-item keys (type 11) that need none, kits, modifier keys, person dividers, and
// choice items whose choices are laid out as a page of keys.
//
// A touch is complete when click_to_add returns: the line is in the invoice list and a redraw is
// asked for, commands it queues run on a later pass, and nothing waits (beeps and speech are
// queued by the platform). The only state one touch hands the next is the current item, the key
// last used (g_tp_*), an armed modifier, the window colour overrides and the pad's page.
//
// Entries reach 100,000 (page 1000), so every key and entry number here is 32-bit.
#pragma once

#include <cstdint>

// Origins of a touch.
constexpr int16_t kTouchFromOrderWindow = 0; // the order window's pad or a designed touch key
constexpr int16_t kTouchFromPadWindow = 1;   // a key of the TouchPad window 18
constexpr int16_t kTouchReplayed = 2;        // command 280 after it started an order: key = entry

// Performs the touched key `key` (a key cell number, or with origin 2 the keypad-file entry).
// Result 0.
int click_to_add(int32_t key, int16_t origin);
