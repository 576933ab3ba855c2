// The open order and its numbering: starting a new order, choosing its number, and the header
// that a new order gets.
//
// The open order is the invoice list (string list g_invoice_array):
//
//   entry 0        the program's version code, in memory only
//   entries 1-200  order line n in entry n (an empty entry ends the lines)
//   201-300        order field k in entry 200 + k, the stored copy of field-grid cell (k, 3)
//   300-310        payment state once paid: 300 "-+-", 301 balance, 302 paid, 303 date,
//                  305 a lone CR, 306 the card text being paid, 307 change, 308 tendered,
//                  309 the session folder path, 310 numeric date
//   311-360        payment records (50 at most)
//   361            split counter; 362 the card-on-file reference (never a number or a track);
//                  363 "RETA" or "AUTH"; 364 approval code; 365 the amount the card client
//                  authorised
//   401-600        line companion of line n in entry 400 + n
//   601, 602       print marks
//
// Numbering invariants:
//   1. A number is handed out once. The counter ("DB Orders" / "DB POrders") is advanced under
//      its lock by read_next_order; a number is then skipped while a file of it exists among
//      the open (20), completed (18) or queued (19) orders of the mode.
//   2. The only number handed out twice is the one an abandoned empty order freed
//      (g_deleted_order, g_podeleted_order), and only when no file of it exists in 18 or 19 and
//      the one in 20, if any, is still the empty order that freed it.
//   3. Training mode takes number 0, which is never filed.
//   4. When no number can be had (counter refused, 5001 taken in a row) no order stays loaded:
//      the invoice list is empty, there is no file name and g_orderstatus is 0.
#pragma once

#include "common/open_order.h"            // gSM, g_orderstatus, g_update_order
#include "storage/order_files.h"          // g_ordernumber, the order folders

#include <array>
#include <cstdint>
#include <string>

// The order table of the field grid, and the invoice-list entry of order field k (200 + k).
constexpr int kOrderTable = 3;
constexpr int kOrderFieldEntry = 200;
// Numbers taken in a row before the range counts as exhausted.
constexpr int kMaxTakenNumbersInARow = 5001;

// --- the number of the open order ---

// The number chosen for the order being opened; 0 outside start_new_order.
inline int32_t g_open_order_record = 0;
// The number of the order last opened by start_new_order (printing and the buttons return to it).
inline int32_t g_snapback_order = 0;
// The invoice number last built: the mode's prefix and the number plus the mode's offset.
inline std::string g_invoice_ordernumber;

// --- header state of the open order ---

// Tax level of the order's customer (0: untaxed), and its price level or percentage.
inline int16_t g_customer_tax_level = 0;
inline int16_t g_customer_discount_level = 0;
// 1 while a new order is not yet filed; the first redraw of the selling window files it.
inline int16_t g_save_new_order = 0;
// 1 from the start of a new order until another order is opened or a line is added.
inline int16_t g_orderstarted = 0;
// The walk-in record's points (its field 82).
inline double g_pointpayment = 0;
// The folder open orders are kept in, and the sales folder it returns to (folder numbers).
inline int g_salesfolder = kActiveOrdersFolder;
// The session folder path of today's sales; a new order keeps it in entry 309.
inline std::string g_todaysalesfolder;
// Order locations (tables); a new order takes entry 1 when it is not empty.
inline std::array<std::string, 201> g_orderlocation_A;
// 1 once the note about a missing walk-in record "_SALES" was shown in this run.
inline int16_t g_nocashacount = 0;

// --- flags callers set before start_new_order ---

// 1: training; new orders get number 0 and are announced as test sales.
inline int16_t g_training_mode = 0;
// 1: start the order for the contact g_account_for_order instead of the walk-in account.
inline int16_t g_customer_for_order = 0;
inline std::string g_account_for_order;
// Nonzero: the order is being made as a copy of that order number (invoice list kept).
inline int32_t g_return_order = 0;
// 1 while lines are split off into a new order; 1 while a web-store import runs.
inline int16_t g_splitorder = 0;
inline int16_t gxCartorder = 0;
// 1 while a tablet order is imported (the order type becomes "Mobile Order").
inline int16_t gDroidOrder = 0;
// 2, 3 or 4: give the new order that price level (a touch key that starts an order).
inline int16_t g_discount = 0;
// 1 after a new customer was just created for the order: the level falls back to preference 77.
inline int16_t g_start_new_order_new_customer = 0;
// 1 when a clerk card was swiped for the sale (the clerk-swipe gate lets it through).
inline int16_t g_swiped = 0;

// --- per-order screen state that a new order resets ---

inline int16_t g_suppresslist = 0;             // the next redraw skips the lines area
inline double g_giftcard_amount = 0;           // the gift-card amount being paid or sold
inline double g_points_used = 0;               // loyalty points spent on the order
inline int16_t g_combine_order = 0;            // 1 while orders are being combined
inline int16_t g_order_edit_authenticated = 0; // 1 once editing this order was authorised

// The order file name's number part ("00042", " 10000"): five digits below 10000, "######" from.
std::string order_number_text(int32_t number);
// The invoice number of an order number in a mode: prefix (preference text 56 / 58) and the
// number plus the offset (preference 57 / 59) in the same masks.
std::string invoice_number_text(int32_t number, int mode);

// Files the open order, then opens a new, empty one with the next number and the customer's or
// vendor's header. Result 0.
int start_new_order();

// Sets every global above back to its value at program start.
inline void reset_order_numbers() {
    g_open_order_record = 0;
    g_snapback_order = 0;
    g_invoice_ordernumber = {};
    g_customer_tax_level = 0;
    g_customer_discount_level = 0;
    g_save_new_order = 0;
    g_orderstarted = 0;
    g_pointpayment = 0;
    g_salesfolder = kActiveOrdersFolder;
    g_todaysalesfolder = {};
    g_orderlocation_A = {};
    g_nocashacount = 0;
    g_training_mode = 0;
    g_customer_for_order = 0;
    g_account_for_order = {};
    g_return_order = 0;
    g_splitorder = 0;
    gxCartorder = 0;
    gDroidOrder = 0;
    g_discount = 0;
    g_start_new_order_new_customer = 0;
    g_swiped = 0;
    g_suppresslist = 0;
    g_giftcard_amount = 0;
    g_points_used = 0;
    g_combine_order = 0;
    g_order_edit_authenticated = 0;
}
