// The order scan is built (reports/order_scan.h); its callers still include this name.
#pragma once

#include "common/report_state.h"
#include "reports/order_scan.h"
