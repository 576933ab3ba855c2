// Placeholder for the repricing of the order's lines, until the line routines are built; their
// owner replaces this file.
#pragma once

#include "orders/payment_window.h" // MakePaymentWindow, which callers reached through here

// Reprices every order line from its item record; 1 when the order has a line, else 0.
int update_all_transactions();
