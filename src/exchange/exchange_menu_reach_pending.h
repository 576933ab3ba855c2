// Exchange operations that the Utilities and Special menus and the layout download call, until
// the exchange subsystem builds them; their owner replaces this file with the topics' headers.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/downloads.h"
#include "exchange/file_import.h"
#include "exchange/import_window.h"
#include "exchange/web_orders.h"

// 1 while a session-rebuilding export is pending (the next report export rebuilds the session
// journal from the listed orders and clears it).
inline int16_t g_session_fix = 0;
// Rows of the last web-store cart download.
inline int32_t g_cartlines = 0;
// The resource number of the web-store order being imported.
inline int32_t g_resourceid = 0;
// 1 while the report export should also upload its file.
inline int16_t g_ftp_report = 0;

// Writes table `tab` (1-3) as tab-delimited text.
int export_database(int16_t tab);
// Rebuild Session File from Orders: the report export's session rebuild from the listed orders.
// It empties the session journal (array 8) only when the rebuild really runs (the report browser
// showing a session report), after keeping a dated copy of the journal file.
int export_browser_session_rebuild();

// Sets every global above back to its value at program start.
inline void reset_exchange_menu_reach() {
    g_session_fix = 0;
    g_cartlines = 0;
    g_resourceid = 0;
    g_ftp_report = 0;
}
