// The start-up command, session close, kiosk release, sheet answers, the sales-day change, the
// touch-key context commands and the list, key and toolbar commands (numbers 3002-19200 and
// 31006).
//
// Each case reads and writes the shell's state, calls a service and may queue the next command,
// which runs on the next pass; long actions chain this way. A case whose precondition fails does
// nothing and queues nothing.
//
// The touch-key commands 6000-6003 and the keypad file are the touch keys'
// (touchkeys/keypad_file.h); the key numbers and the two one-key buffers they share with the
// touch-key editor live here.
#pragma once

#include "touchkeys/keypad_file.h"

#include <cstdint>

// 1 while the company setup asked for at start-up is pending.
inline int16_t gCompanySetup = 0;
// Entry of the keypad file (string list 8) of the touch key last right-clicked; the touch-key
// context menu sets it before it queues 6000-6003.
inline int32_t g_modify_touchpad = 0;
// Entry of a touch key picked up to be moved; 0 when none.
inline int32_t g_touchkeymove = 0;
// 1 after a touch key was copied.
inline int16_t g_touchkeycopy = 0;

// Field-buffer slots of the touch key picked up to be moved, and of the copied or last cleared one.
constexpr int kMovedTouchKeySlot = 607;
constexpr int kCopiedTouchKeySlot = 608;
// The touch key's context menu and its changing item.
constexpr int16_t kTouchKeyPlaceItem = 4;

// The start-up command 31006: caches, order list, toolbar, menus, card log and the log-on.
void startup_command();

// Sets every global above back to its value at program start.
inline void reset_session_commands() {
    gCompanySetup = 0;
    g_modify_touchpad = 0;
    g_touchkeymove = 0;
    g_touchkeycopy = 0;
}
