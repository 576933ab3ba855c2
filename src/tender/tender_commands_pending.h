// Placeholders for tender operations the shell's commands call, until they are built.
#pragma once

#include <string>

// The name of the day's card log file.
std::string CCSession(int day);
