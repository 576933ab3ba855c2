// What the payment command reaches under this name: the payment window and the restamp of the
// order's lines before tender.
#pragma once

#include "orders/line_repricing.h" // update_all_transactions
#include "orders/payment_window.h" // MakePaymentWindow, which callers reached through here
