// The report window is built (reports/report_window.h); the internal commands still include this
// name.
#pragma once

#include "reports/report_window.h"
