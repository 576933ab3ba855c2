// The payment window (window 5, "Payments"): the order's totals, the payment list and the
// payment-type buttons, drawn from the payments layout (layer 4, controls on layer 14). The
// buttons' actions and the tender belong to tender; this topic opens and draws the window.
#pragma once

#include <cstdint>

// Opens window 5 when needed, brings it to the front and draws it. Result 0.
int MakePaymentWindow();
// Draws window 5; for another window only the drawing state is reset. Result 0.
int print_payment_window(int16_t window);
