// Placeholders for order-line editing, until order entry is built.
#pragma once

#include <cstdint>

// First order line shown at the right of the order window.
inline int16_t g_right_invoice = 0;

// Cuts the selected order lines, keeping them for Undo.
int delete_line(int mode);
