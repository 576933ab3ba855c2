// The report window's operations the menu commands call are built; the menu commands still
// include this name.
#pragma once

#include "reports/key_focus.h"     // FocusSearch
#include "reports/report_window.h" // BuildScanClientID
#include "reports/saved_reports.h" // read_browser_file, save_browser_file, save_browser
