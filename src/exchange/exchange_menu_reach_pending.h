// Exchange operations that the Utilities and Special menus and the layout download call, until
// the exchange subsystem builds them; their owner replaces this file with the topics' headers.
#pragma once

#include "exchange/browser_export.h"
#include "exchange/downloads.h"
#include "exchange/file_import.h"
#include "exchange/import_window.h"
#include "exchange/web_orders.h"

#include <cstdint>
#include <string>

// Rows of the last web-store cart download.
inline int32_t g_cartlines = 0;
// The resource number of the web-store order being imported.
inline int32_t g_resourceid = 0;
// 1 while the report export should also upload its file.
inline int16_t g_ftp_report = 0;

// Sets every global above back to its value at program start.
inline void reset_exchange_menu_reach() {
    g_cartlines = 0;
    g_resourceid = 0;
    g_ftp_report = 0;
}
