#include "reports/reports_pending.h"
