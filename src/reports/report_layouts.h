// Custom report layouts: window 59 "Customize Reports", the report window's save-layout control
// (1611), and writing a browser row's edited cells back to its record.
//
// A report's custom columns (field, width and format of columns 1-12, and the marker 999) are
// row 5 of layout layer 31's cells 0-12, stored as record r of the report layout file
// (storage/layout_records.h); report_columns reads them at every column set-up. Column 1's field
// never changes here, and a column whose field has no entry in the field menu (above 100) keeps
// its field.
//
// editDatabase writes, through the one record save, only the cells of columns 2-11 that differ
// from what the row showed when the edit started; contact fields 95 and 99 are never written.
#pragma once

#include <cstdint>

// Opens window 59 for g_browser_report; `tab` is the table whose fields the pop-ups offer. 0.
int BuildBrowserLayoutWnd(int16_t tab);
// Window 59's buttons: 1 OK, 2 Cancel, 28 Default, 4-15 the field pop-ups. 0.
int button_browserlayout(int button);
// Stores the report browser's columns as shown, with their widths, as the report's layout. 0.
int SaveBrowserLayout();
// Reads the report browser's column widths by column into g_browser_column_width_A.
void getbrowsersize();
// Writes the edited cells of the row being edited in window `window` (61, 21 or 22) to its
// record. 0.
int editDatabase(int window);

// Sets everything this topic keeps back to its state at program start.
void reset_report_layouts();
