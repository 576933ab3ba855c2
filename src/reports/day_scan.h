// The day-file scan: the closed sales days of a span, read from their day files in folder 17
// ("_session_YYYY_DDD") into the report journal (reports/report_journal.h), never into the open
// session's journal.
//
// The folder is listed once, in name order (which is date order for these names); hidden names
// and names not of 17 characters (clerk journals, other files) are skipped. Each day file of the
// span is opened once and read sequentially in bounded chunks. A damaged file is reported once
// (set aside, like any damaged dynamic-array file) and skipped; a missing or unreadable one is
// skipped with its status in g_err. Holding Shift stops the scan: the days taken so far stay.
#pragma once

#include <cstdint>
#include <string>

// Loads the day files from (first_year, first_day) to (last_year, last_day), both ends included,
// into the report journal. 0.
int get_sales(int16_t first_day, int16_t last_day, int16_t first_year, int16_t last_year);
// Appends one journal file (a day file, a session journal) to the report journal. kNoErr; the
// read's status; or kDamagedFileErr (reported once, set aside, nothing of the file kept).
int load_report_journal_file(const std::string& path);
