// Placeholders for the kiosk exchange's link flag and order release, until the kiosk exchange
// is built; its owner replaces this file with the exchange topic's header.
#pragma once

#include <cstdint>

// 1 while the kiosk link is on (orders come from and are released to the kiosk application).
inline int16_t g_doVUSK = 0;
// 1: the next new order imports the kiosk's order.
inline int16_t g_import_vuskorder = 0;

// Sends the kiosk application an order event.
int doVUSKscript(int event);
