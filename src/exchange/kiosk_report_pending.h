// The kiosk summary rows of the day-end summary, until the kiosk link is built.
#pragma once

#include <cstdint>

// Writes the kiosk-application summary rows from report row `row`; 0.
int vusk_report_build(int mode, int32_t row);
