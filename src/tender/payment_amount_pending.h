// Placeholder for setting the payment amount to the balance due, until the payment window is
// built; its owner replaces this file with the topic's header.
#pragma once

// The payment amount of the payment window becomes the balance due.
void payment_amount_to_balance();
