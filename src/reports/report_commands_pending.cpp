#include "reports/report_commands_pending.h"
