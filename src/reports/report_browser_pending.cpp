#include "reports/report_browser_pending.h"
