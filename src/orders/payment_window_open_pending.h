// Placeholders for the payment window's opening and the repricing of the order's lines, until
// the order windows and line routines are built; their owner replaces this file.
#pragma once

// Opens window 5 "Payments", makes it the front window with active tab 4 and draws it.
int MakePaymentWindow();
// Reprices every order line from its item record; 1 when the order has a line, else 0.
int update_all_transactions();
