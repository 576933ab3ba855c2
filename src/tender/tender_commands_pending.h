// Placeholders for tender operations the shell's commands call, until they are built.
#pragma once

#include <string>

// The amount typed as tendered.
inline std::string g_amount_tendered;

// The name of the day's card log file.
std::string CCSession(int day);
// Starts a card-swipe capture.
int cardscan_started();
// Computes and draws the change due.
int calculate_change(int unused);
