// The Layout menu (a submenu of Document): view and layout mode, the screen layout templates,
// the print form that layouts and printing use, colour themes, the field tab order, and the
// copying, backing up and downloading of screen layouts.
//
// The print-form items do not follow the form numbers: the menu lists the forms in the order
// 1, 2, 3, 5, 4, 6, 7, 8 and numbers its titles by position, so item 24 ("4 - Purchase Order")
// is form 5. kPrintFormItems is the one place that maps items to forms and printers; the menu's
// check mark and the command both go through it.
//
// A case that overwrites stored layouts (Copy this Layout to Others, Backup current Layout) acts
// only after the user's Yes and writes each file whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One print-form item of the Layout menu.
struct PrintFormItem {
    int16_t item;    // Layout menu item
    int16_t form;    // g_invoice_print_form
    int32_t printer; // g_selectedprinter: 0 receipt printer, 1 full-page printer
};
inline constexpr std::array<PrintFormItem, 8> kPrintFormItems = {{
    {21, 1, 1}, // "1 - Invoice format"
    {22, 2, 0}, // "2 - POS Receipt - Printer 1"
    {23, 3, 1}, // "3 - Full page Invoice"
    {24, 5, 1}, // "4 - Purchase Order"
    {25, 4, 0}, // "5 - Remote Receipt - Printer 3"
    {26, 6, 0}, // "6 - Remote Receipt - Printer 4"
    {27, 7, 0}, // "7 - Remote Receipt - Printer 5"
    {28, 8, 0}, // "8 - Tip Receipt"
}};

// The Layout menu item of print form `form`; 0 when the form is not 1-8.
int16_t print_form_menu_item(int16_t form);

inline int16_t g_layoutwindow = 0; // the front window when the last Layout command ran

// Backup current Layout: the file name for the tab at a stamp (seconds since 1904), before any
// "-2", "-3" that keeps it from replacing an earlier backup.
std::string layout_backup_name(int16_t tab, int64_t stamp);

// Sets every global above back to its value at program start.
inline void reset_layout_menu() {
    g_layoutwindow = 0;
}
