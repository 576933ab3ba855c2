// Kiosk installations' reporting: the printer counts journalled when a drawer session starts and
// at the end of the day, the kiosk report export (the browser's report as TAB text with extra
// columns per report kind, UTF-8), and the customer-spend summary rows.
#pragma once

#include <cstdint>
#include <string>

// Journals an empty record and the start counts of printers 1 and 2 ("91-Print Start"). 0, or
// the status of the journal write that failed (reported).
int vusk_printercounts();
// Journals the end counts of printers 1 and 2 ("91-Print End"). 0 or the failed write's status.
int vusk_endprintercounts();
// True when a kiosk installation records printer counts: preference 176 on and the link on.
bool printer_counts_recorded();
// Asks for a file and writes the kiosk report export of report kind `kind`; `header` is not
// used. 0, kNothingExported when cancelled, or the write's status.
int export_vuskreport(int16_t header, int16_t kind);
// Kind 10 appends the customer-spend summary rows after report row `n`; other kinds nothing.
void vusk_report_build(int16_t kind, int32_t n);
// Command 3000: the kiosk export of report 41.
void kiosk_report_command();
