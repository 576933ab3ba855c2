// Import and end-of-day upload operations that the shell's button routing calls, until the
// exchange topics are built; their owner replaces this file with the topic's header.
#pragma once

#include "exchange/browser_export.h"
#include "exchange/end_of_day.h"
#include "exchange/fixed_width_export.h"
#include "exchange/import_window.h"
#include "exchange/report_export.h"
#include "exchange/uploads.h"
