// The kiosk application's process check and its printer counts, until the exchange builds them.
#pragma once

#include <string>

// 1 when a process of that application name runs, else 0.
int IsAppRunning(const std::string& name);
// Journals the end print counts of printers 1 and 2 ("91-Print End"). Result 0.
int vusk_endprintercounts();
