// Placeholder for the list selection actions, until they are built.
#pragma once

#include "platform/browser.h"

#include <cstdint>

// The notification callback of the item, contact, order, report and matrix browsers: 5
// (selected) and 7 (double-clicked) handled (0); others -1.
int DBItemListNotificationCallback(platform::BrowserRef browser, uint32_t item, int message);
