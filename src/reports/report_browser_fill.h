// Filling the report browser (window 61's data browser) from the report rows.
//
// The browser keeps no copy of the rows: its items are the row numbers of table 15 and every
// cell is answered from the row store when the view asks (report_browser_item_data, installed as
// the store's user item-data callback). A cell the user edits waits in an overlay, keyed by row
// and column, until editDatabase writes it to its record; the store's read-backs
// (DBDataGetText) see the overlay, so what is read is what is shown.
//
// A header click sorts by a key computed once per row for the column (formats 1-4 and numeric
// texts by value, the date column C014 by seconds, other texts by character code); the keys
// are dropped when the browser is filled again or a cell is edited. Scrolling reads no file.
//
// A full report run fills with the backup on: the unfiltered copy (table 17) then shares the
// rows, so searches narrow table 15 and RestoreBrowser brings the full report back, as often as
// wanted.
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <string>

// Property IDs of the report browser's columns: C001-C013, and C014 the date twin of column 7.
uint32_t report_browser_property(int column);
constexpr int kReportDateColumn = 14;

// Fills the report browser from the report rows; with `backup` non-zero the unfiltered copy is
// rebuilt from the same rows. An empty report leaves the browser as it was. 0.
int FillDataBrowser(int window, int backup);
// Puts the unfiltered copy back into the report rows, refills the browser and shows the
// information lines again.
void RestoreBrowser();

// The report browser's cell answers (the store's user item-data callback): 0 when answered.
int report_browser_item_data(platform::BrowserRef browser, uint32_t item, uint32_t property,
                             platform::BrowserCell& cell, bool set);
// The report browser's order (the store's user compare callback).
bool report_browser_compare(platform::BrowserRef browser, uint32_t one, uint32_t two,
                            uint32_t property);

// The text of column 1-13 of a browser row as shown: an edit waiting in the overlay, else the
// report row's text (column 7 empty when it is shown as a date).
std::string report_browser_text(uint32_t item, int column);
// True when column `column` of row `item` holds an edit not yet written; its text in `text`.
bool report_browser_edited(uint32_t item, int column, std::string& text);
// Drops the edits waiting for a row (0: every row).
void report_browser_forget_edits(uint32_t item);

// Sets everything this topic keeps back to its state at program start.
void reset_report_browser_fill();
