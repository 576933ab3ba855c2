// The menus the menu bar creates at start-up and the subsystems show: the contextual menus and
// the clerks menu. The shell's menu bar (shell/menu_bar.h) fills them.
#pragma once

#include <cstdint>

// Contextual menu references, kept for the life of the process (0 until they exist).
inline int16_t g_contexualmenu = 0;  // 1000; also marks that the contextual menus exist
inline int16_t g_contexualmenu1 = 0; // 1001 a data field
inline int16_t g_contexualmenu2 = 0; // 1002 a control button
inline int16_t g_contexualmenu3 = 0; // 1003 an order line
inline int16_t g_contexualmenu4 = 0; // 1004 a field's value
inline int16_t g_contexualmenu5 = 0; // 1005 filled by the code that shows it
inline int16_t g_contexualmenu6 = 0; // 1006 quantity pick list
inline int16_t g_contexualmenu7 = 0; // 1007 a touch key
inline int16_t g_contexualmenu8 = 0; // 1008 discount pick list
inline int16_t g_contexualmenu9 = 0; // 1009 tax pick list
inline int16_t gClerkMenu = 0;       // 1010 the logged-on clerks

// Sets every global above back to its value at program start.
inline void reset_menu_ids() {
    g_contexualmenu = 0;
    g_contexualmenu1 = 0;
    g_contexualmenu2 = 0;
    g_contexualmenu3 = 0;
    g_contexualmenu4 = 0;
    g_contexualmenu5 = 0;
    g_contexualmenu6 = 0;
    g_contexualmenu7 = 0;
    g_contexualmenu8 = 0;
    g_contexualmenu9 = 0;
    gClerkMenu = 0;
}
