#include "reports/report_menu_reach_pending.h"
