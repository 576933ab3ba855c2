// Placeholder for the alerts, until they are built; their owner replaces this file with the
// alerts topic's header.
#pragma once

#include <cstdint>
#include <string>

// A stop alert with the prepared buttons; the number of the button pressed, 0 when none shown.
int16_t EZStopAlert(const std::string& title, const std::string& text);
// Plays the alert sound.
int AlertSound();
