// Placeholders for the kiosk exchange's link flag and order release, until the kiosk exchange
// is built; its owner replaces this file with the exchange topic's header.
#pragma once

#include "storage/preferences.h"

#include <cstdint>
#include <string>

// The photo-lab order file waiting to become the next new order (folder 25); empty when none.
inline std::string g_photolab_order_file;

// Imports a kiosk order file (mode 0) or a photo-lab order file (mode 1) of a folder into the
// open order; the number of bytes read, 0 when the file could not be read or is empty.
int import_vuskfile(const std::string& name, int folder, int mode);
// Sends the kiosk application a text.
int send_vusk(int mode, const std::string& text);
// Sends the kiosk application an order event.
int doVUSKscript(int event);

// 1 when the order just posted came from the kiosk application.
inline int16_t g_postorderVUSK = 0;
// Writes the kiosk reply file "lorvikReplyOrderFile" for the posted order.
int save_replyfile();

// Sets every global above back to its value at program start.
inline void reset_kiosk() {
    g_photolab_order_file = {};
    g_postorderVUSK = 0;
}
