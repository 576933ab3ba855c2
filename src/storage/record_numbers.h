// Record numbers: the running number of new items and contacts, and a new record's defaults.
//
// "DB Counter" (folder 5) holds in entry t the last record number given out for table t
// (1 items, 2 contacts) as plain number text; other entries are kept as read. Several stations
// share the file, so the number is read, raised and written through the shared-record routine,
// under the counter's lock: two stations never get the same number. A number is used up even
// when the new record is dropped. A counter that is damaged, unreadable, negative or at its top
// (2,147,483,647) gives no number and is left as it is, since starting again or wrapping would
// give out numbers already used.
#pragma once

#include <string_view>

// The next record number of the active tab's table (gAT), or 0 when none is given: the counter
// file was missing and has just been made, or it could not be used (reported on the console).
[[nodiscard]] int get_new_record();
// The same as a new record asks for it: on a database whose counter does not exist yet, the
// counter is made and the first number (1) given at once, so the first record is added as the
// second is. 0 when the counter could not be used.
[[nodiscard]] int new_record_number();
// Sets field 1 (the new key) and the defaults of table 1 (string list 1) or 2 (list 2), appends
// the record's row to the row table and requests a redraw; result 0. The record file itself is
// saved by the caller.
int save_new_record(int table, std::string_view key);
