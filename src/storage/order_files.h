// Order files and order numbers.
//
// Every sale or purchase order is the list file "Sale-" or "Buy-" + its number, kept in the
// active-orders folder (20) while its status is "Active"/"ACTIVE" and in the completed-orders
// folder (18) once it is "Posted"/"Logged"; any other status is never saved. The open order is
// the invoice list (string list g_invoice_array); this topic stores and retrieves it, issues
// order numbers and builds the order list rows behind the orders browser.
//
// Order numbering invariant: the counters "DB Orders" and "DB POrders" in the shared sales
// folder (27) are common to every station of a shop. A number is taken by reading the counter,
// adding one and writing it back through the shared-record routine, which holds the counter's
// lock throughout, so two stations can never take the same number and therefore never write the
// same order file. A counter never goes back (the counter rewrite keeps the higher number) and
// never wraps. A counter that exists but cannot be read, or holds a number outside 0 ..
// 2,147,483,647, issues no number (it is reported and left for inspection), since starting
// again would overwrite posted orders.
#pragma once

#include "common/array_numbers.h"
#include "common/folder_numbers.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

constexpr int kOrderListRowBytes = 1936;
constexpr int kLastSavedOrderSlot = 498; // field-buffer slot: file name of the order last saved

// save_order's result when nothing was written (order 0, no changes, or a status not saved).
constexpr int kOrderNotWritten = 1;
// read_next_order's result when the counter exists but cannot be read, or holds a negative
// number (no number is taken).
constexpr int kOrderCounterDamaged = 2;
// read_next_order's result when the counter has given its highest number, 2,147,483,647.
constexpr int kOrderCounterFull = 3;

// The number of the open order (0: a training order, never saved).
inline int32_t g_ordernumber = 0;
// The number just taken from an order counter.
inline int32_t g_nextorder_increment = 0;
// The file name of the open order; empty when it could not be opened.
inline std::string g_sales_order_file;
// The order counters of sales (0) and purchase (1) mode, in folder 27.
inline std::array<std::string, 2> g_order_file_A = {"DB Orders", "DB POrders"};
// 1 while only the station user's own queued orders are listed from folder 19.
inline int16_t g_username_match = 0;

// The file name of an order number in a mode (0 "Sale-", 1 "Buy-"); empty for a negative number.
std::string order_file_name(int32_t number, int mode);
// The file name of g_ordernumber in the current mode; also kept in g_sales_order_file.
std::string index_order();
// "Sale-" and the formatted number whatever the mode; empty for a negative number.
std::string format_salefile(int32_t number);

// Takes the next number of the current mode's counter into g_nextorder_increment under the
// counter's lock. 0; otherwise g_nextorder_increment is 0 and the result is kOrderCounterDamaged,
// kOrderCounterFull, or the error of the counter's lookup or write (reported on the console).
[[nodiscard]] int read_next_order();

// Sets the sales (mode 0) or purchase (1) counter to `last`, the number given out last, under
// the counter's lock: the one way a counter goes back (File Maintenance's "Set Sales Counter");
// the numbers the order start skips because their files exist keep a lowered counter safe.
// 0, or the status of the counter's failed read or write (reported on the console).
[[nodiscard]] int set_order_counter(int mode, int32_t last);
// The highest number of the order files of a mode ("Sale-" 0, "Buy-" 1) in the active, queued and
// completed orders folders; 0 when there are none.
int32_t highest_filed_order(int mode);

// Saves the open order by its status. 0 when the order file was written; kOrderNotWritten when
// nothing was written (number 0, no unsaved change, or a status that is not saved); the write's
// error (negative) when the file could not be written.
[[nodiscard]] int save_order(int32_t number);
// save_order for the scan and tap paths, which must not wait on a slow disk: the flushed write is
// queued (platform/queued_writes.h) and the result is 0 once it is. The write keeps save_order's
// guarantees, only later: until it is done the file holds the order as last written before (a
// crash then loses the lines added since); anything that reads, moves, posts or deletes order
// files, and every other durable write, waits for it first. A write that fails is reported by the
// next report_queued_order_failures, and the open order is then written again by its autosave.
[[nodiscard]] int save_order_queued(int32_t number);
// Reports the queued order writes that failed since the last call (the main loop calls it every
// pass, and so does every order save).
void report_queued_order_failures();
// Saves a sales order into `target` and removes it from `source` (0: none). 0, or nonzero when
// nothing was written (purchase mode, a negative number, a failed write).
[[nodiscard]] int save_orderhere(int32_t number, int target, int source);

// Moves the open order (the invoice list) named `name` from folder `from` into folder `to`: it is
// written into `to` first and deleted from `from` only once it is safely there, so a failed write
// never loses it. 0, or the write's status (reported; the order stays in `from`). A copy that
// cannot be deleted from `from` is reported; the move still counts as done.
[[nodiscard]] int move_open_order(const std::string& name, int from, int to);

// Opens an order of a folder (0 or less: 20) into the invoice list and the order fields. 0 when
// found; otherwise the lookup error, and the open order is an empty "Void" order.
[[nodiscard]] int open_order(int folder, int32_t number);
// The same by file name; also sets g_ordernumber from the name.
[[nodiscard]] int OrderByFilename(const std::string& name, int folder);
// Read the order file of the current mode into string list 0. 0 when it exists.
[[nodiscard]] int open_ordercopy(int32_t number, int folder);
// 0 when the order file of the current mode exists in the folder (nothing is read).
[[nodiscard]] int does_order_exist(int32_t number, int folder);
// Deletes the named file of a folder. 0, or the lookup error when it is missing.
[[nodiscard]] int deleteOrderFile(const std::string& name, int folder);

// Fills order list row `row` (from 1) from the order held in string list `list`.
int addOrderList(int32_t row, const std::string& name, int list);
// Lists a folder: kind 3 builds the order list rows, kinds 1 and 2 the record caches.
int scan_folder(int progress, int folder, int kind);
// The order list rows of several order folders together, in the order given.
int scan_order_folders(int progress, std::initializer_list<int> folders);
// Opens the named order from folder 20, else 18, switching sales or purchase mode to match.
int ReadSelectedOrder(const std::string& name);

// Sets every global above back to its value at program start.
inline void reset_order_files() {
    g_ordernumber = 0;
    g_nextorder_increment = 0;
    g_sales_order_file = {};
    g_order_file_A = {"DB Orders", "DB POrders"};
    g_username_match = 0;
}
