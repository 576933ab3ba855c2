#include "reports/report_buttons_pending.h"
