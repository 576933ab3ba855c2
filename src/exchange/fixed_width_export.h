// The fixed-width sales export of the FENMOORE client mode: for each item whose ID begins with
// "703" and that the report of the period lists, a header record, a detail record per sale line
// of that item and a trailer with the group's record count and quantity total. It is the body
// of the day-end file in that mode (export_browserdata writes it in place of the report text).
//
// A value too wide for its field refuses the whole export (a notice and a console line naming
// the item and the value): a receiver must never get a record it would misread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Record templates: header (56 characters), detail (120) and trailer (51).
inline const std::string gfm_saleshdr =
    "02" + std::string(11, ' ') + std::string(20, '0') + "PYYYYMMDDYYYYMMDDHHMMSS";
inline const std::string gfm_salesdetail = "21" + std::string(118, ' ');
inline const std::string gfm_salestrail = "98" + std::string(12, ' ') + std::string(37, '0');

// The installation's account in the FENMOORE mode (installation settings, fitted to width).
inline std::string g_distid;     // 4 characters
inline std::string g_distriglid; // 13 characters, thirteen zeros unless set
inline std::string g_idsvcode;   // 4 characters

// Detail records since the last trailer, and the quantities those records show.
inline int32_t g_fm_totrec = 0;
inline int32_t g_fm_totqty = 0;

// Mode 209 lists the "703" items of the last run's group table (report 49: one group per item
// ID) in the export item list (dynamic array 19); mode 0 writes
// the day-end file (export_browserdata final). 0, or the status of the failed or refused export.
int export_fenmoore(int16_t mode);
// The body written into the export buffer: every listed item's group. 0, or the refusal status.
int write_fixed_width_body();

// The records, from the item in string list 4 and report row `row`.
std::string fm_buildsales_hdr(int32_t row);
std::string fm_buildsales_detail(int32_t row);
std::string fm_buildsales_trailer();

// "YYYYMMDD" and "HHMMSS" of a seconds text.
std::string datefromtime(std::string_view seconds);
std::string timefromtime(std::string_view seconds);
// Nine characters of hundredths, seven of a whole number: rounded half to even, leading zeros,
// a "-" first when negative; a value that does not fit shows "00" and "?"s.
std::string convert_to_numeric(double amount);
std::string convert_to_signed(double number);

// Reads the installation's FENMOORE account settings into the globals above.
void load_fixed_width_settings();

// Sets every global above back to its value at program start.
inline void reset_fixed_width_export() {
    g_distid = {};
    g_distriglid = {};
    g_idsvcode = {};
    g_fm_totrec = 0;
    g_fm_totqty = 0;
}
