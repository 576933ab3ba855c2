// File maintenance, window 13 "File Maintenance": the periodic clean-up of the database in one
// pass. Chosen totals, stock and history are cleared in every item and contact record, the next
// sales order number is set, and the posted sales and the journal of a date range are archived.
//
// Each record is cleared through the record save (under its lock, on the record as stored, and
// replaced atomically), so a run that is killed part way leaves every record whole, cleared or
// not, and a second run finishes the work. There is no cancel and no undo.
#pragma once

#include <cstdint>
#include <string>

// Applies the ticked clearing options (g_clearfield_A) to every record of the table (1 items,
// 2 contacts) with the progress window's text and bar; result 0.
int clear_history_totals(int16_t table);
// The longest time (ticks) the progress bar stood still during the last clearing pass.
uint32_t clear_longest_bar_wait();

// "Set Sales Counter": the next sales order carries invoice number `typed` (preference 57 plus
// the counter's next number; at least preference 57 + 2). A counter whose next order number is
// already filed is stored all the same, with a warning. 0 or the counter's status.
int set_sales_counter(double typed);

// Creates window 13 when it is not open and shows it.
int BuildfilemaintenanceWnd();
// 2 "OK" runs the maintenance, 3 "Cancel" closes, 25 "Archive Sales" enables the dates.
int file_maintbutton(int button);
