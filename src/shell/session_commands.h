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
// touch-key editor are in touchkeys/touchkeys_state.h.
#pragma once

// The start-up command 31006: caches, order list, toolbar, menus, card log and the log-on.
void startup_command();
