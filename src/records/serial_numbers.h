// Serial numbers: window 67 takes the serial numbers of one item ("S/N" kind) one at a time and
// records each as a history line of that item's record: "21-Receive Item" when stock is received
// from the item window, "20-Buy" when the item is being bought on a purchase order.
//
// A number enters the window's list only once its line is stored; the list lives as long as the
// window and removing a row from it never removes a stored line.
#pragma once

#include <cstdint>
#include <string>

// The id of the item whose serial numbers are entered.
inline std::string g_serialnumber_file;
// 1 while the numbers belong to a purchase order ("20-Buy" lines), 0 "21-Receive Item".
inline int16_t g_record_serialfromPO = 0;
// The list row chosen for removal (1 and up), 0 none.
inline int16_t g_cellselected = 0;

// Opens window 67 (or brings it forward) for item `id`; `from_purchase_order` 1 records "20-Buy"
// lines with the globals of the order line being added, 0 "21-Receive Item" lines.
int open_serial_numbers(const std::string& id, int16_t from_purchase_order);
// Builds window 67 for g_serialnumber_file, or brings it forward.
int BuildSerialNumberWnd();
// Control n of window 67: 6 or 13 (Return) Add, 3 a list row chosen, 7 Remove, 1 and 2 close.
int button_serialnum(int n);
// The history line of serial number `serial` for item `id` in the current kind.
std::string serial_number_line(const std::string& id, const std::string& serial);

// Sets every global above back to its value at program start.
inline void reset_serial_numbers() {
    g_serialnumber_file.clear();
    g_record_serialfromPO = 0;
    g_cellselected = 0;
}
