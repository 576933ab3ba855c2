// What is printed where: requesting a form on a printer, the remote pass that sends an order's
// lines to the kitchen and bar printers, one remote form on request, and the steps after every
// finished print job.
//
// The remote pass is a small state machine on g_printcounter:
//
//   idle (0) -> started by 617 or 625 (counter 0, first step run) -> waiting for the job of
//   remote printer 2, 3 or 4 (counter 1, 2, 3) -> next step after each finished job (615)
//   -> finished (0: lines marked, order saved)
//
// Invariants of a pass, since any station may take an order from the shared queue:
//   1. The pass holds the order's lock (a record lock on its hidden lock file in the shared
//      queue folder, never on the order file, which is replaced) from its first step to its
//      last. A station finding the lock held starts no pass and says so.
//   2. Its first step re-reads the marks stored in the order file before anything is saved, so
//      a line another station sent is never sent again.
//   3. A line is marked sent only once the job that printed it ended well; a job that failed
//      leaves its lines unmarked with their destination, for a later pass. A cancelled or
//      dropped job ends the pass (counter 0, lock released).
//   4. The marks and "Printed" are written by the order's atomic replace before the lock is
//      released and the order moves to the queue folder.
#pragma once

#include <cstdint>
#include <string>

// 1 while the running job is the receipt printed after posting.
inline int16_t g_post_print = 0;
// The approval texts printed with a card payment's receipt; cleared after each form job.
inline std::string g_printapprovalcode;
inline std::string g_printauthpayresponse;
// The remote form the running pass requested last (4, 6, 7; 0 none).
inline int16_t g_remote_pass_form = 0;

// Requests the print of `form` on printer number `printer` through the command queue. Result 0.
int check_autoprint(int32_t printer, int16_t form);
// Runs one step of the remote pass. Result 0.
int check_print_destination();
// Requests remote form 4, 6 or 7 on `printer` when its filter matches a line. Result 0.
int PrintRemote(int32_t printer, int16_t form);
// The steps after a finished print job (the main loop runs them). Result 0.
int finish_printing();
// A job of the running pass was cancelled or dropped: the pass ends here.
void end_remote_pass_cancelled();
// True when remote filter `filter` matches an order line: the line's print destination has at
// least 2 characters and equals the filter, ignoring case.
bool remote_filter_matches(const std::string& filter);
// True while this station holds the lock of a running pass.
bool remote_pass_locked();
// Lets go of the pass's lock and its failed lines.
void release_remote_pass_lock();

// Sets every global above back to its value at program start.
inline void reset_remote_printing() {
    g_post_print = 0;
    g_printapprovalcode.clear();
    g_printauthpayresponse.clear();
    g_remote_pass_form = 0;
    release_remote_pass_lock();
}
