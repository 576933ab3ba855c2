// Posting a payment and the sale: routing the chosen payment (post_to_complete), posting it and
// closing the payment window (complete_post), and post_sale, which records the payment and, when
// nothing is left to pay, posts the order.
//
// post_sale is all or nothing, whenever the process dies (the invariants are in posting.cpp's
// head). recover_unfinished_posting completes at start-up what a dead process had committed.
#pragma once

#include <cstdint>
#include <string>

// Posting state read by the order window, printing and the main loop.
inline int16_t g_showchange = 0;       // the order window shows the change of the last payment
inline std::string g_change_message;   // "Change Due " CR and the change
inline int16_t g_postprint = 0;        // the posted order is to be printed
inline int16_t g_printafterpost = 0;   // the order window prints after posting
inline int16_t g_postreset = 0;        // posting reset the order: the next action starts anew
inline int16_t g_release_to_kiosk = 0; // the end of the receipt print releases the kiosk order
inline int32_t g_postings_made = 0;    // postings of this run (part of each posting's id)

// Routes the payment chosen in the payment window; 0.
int post_to_complete();
// Posts the last payment and closes the payment window; 0.
int complete_post();
// Records a payment of `amount` of g_lastpaymenttype and posts the order when paid; 0.
int post_sale(double amount);
// Queues check-out again for what remains and withdraws the receipt request; 0.
int alert_balancedue(double amount, int16_t mode);
// Completes a posting that a dead process (or a failed write) left unfinished: at start-up,
// before the main loop, and before the next payment. 0 when none is left unfinished; otherwise
// the status of the write that failed (the record stays for the next try).
[[nodiscard]] int recover_unfinished_posting();

// Sets every global above back to its value at program start.
inline void reset_posting() {
    g_showchange = 0;
    g_change_message = {};
    g_postprint = 0;
    g_printafterpost = 0;
    g_postreset = 0;
    g_release_to_kiosk = 0;
    g_postings_made = 0;
}
