// The item window (2, "Items"), the contact window (3, "Contacts") and the document-layout
// window (4, " Document Layout "): opening them, drawing the record shown (string list 1 or 2)
// into its designed layout (layers 1 and 2, controls 11 and 12; the document layout on layer 5,
// controls 15), the item and contact panels of the list windows 21 and 22, and the three list
// searches.
//
// The record shown is read from its file whenever the position changes. A record that cannot be
// read is shown empty under its ID with a notice, and nothing is stored into it until a record
// is read again (never the previous record's fields, never over a damaged file).
#pragma once

#include <cstdint>
#include <string>

// Opens (or brings forward) window 2 on the item at the current position (the last item when
// the position lies outside the rows) and draws it.
int MakeItemWindow();
// The same for window 3 and contacts.
int MakeContactWindow();
// Opens (or brings forward) window 4 and draws it.
int MakeLayoutWindow();

// Draw the record shown into window 2 or 3; nothing while the window is closed, a combo box is
// open or an edit field (control 99) is up in it.
int print_item_window(int16_t window);
int print_contact_window(int16_t window);
// Draws the layout of layer 5 into window 4.
int print_layout_window(int16_t window);
// Redraws the record window of a table (1 items, 2 contacts) when it is open.
void redraw_record_window(int table);

// Reads the record at the table's position (g_last_record_A) into its string list; an
// unreadable one shows empty under its ID, with a notice. 0 read (or no row), else the status.
int load_record_shown(int table);

// The item panel of window 21 filled from string list 1, or emptied.
int show_item();
int show_blankitem();
// The contact panel of window 22 filled from row `row` of the contact rows (the first argument
// is not read), or emptied.
int show_contact(int32_t ignored, int32_t row);
int show_blankcontact();
// The address block of the contact panel from address lines, city, state and zip code.
std::string address_block(const std::string& line1, const std::string& line2,
                          const std::string& city, const std::string& state,
                          const std::string& zip);

// The list searches of windows 21, 22 and 33; the text is replaced by the window's search field.
int find_itemList(const std::string& text);
int find_ContactList(const std::string& text);
int find_OrderList();

// The picture a picture cell `cell` of the document layout's control layer shows ("" none).
std::string layout_picture_name(int cell);

// Reads the item's record into the work list and takes its notes; shown in a note alert when
// it has any.
int display_item_information(const std::string& id);
