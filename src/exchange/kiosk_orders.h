// Kiosk and photo-lab order files: an order taken outside the program arrives as a file of
// fields (TAB, LF, CR and "~" separate them; only plain printable bytes are kept), becomes the
// lines of a new sales order, and, once paid and printed, is answered with the reply file.
//
// A file is taken whole or not at all: over 256 KiB, over 850 fields, more lines than an order
// holds, or a quantity or price that is no number starts no order (the kiosk application hears
// OrderHasError; the photo-lab clerk sees the reason). The end of the file ends its last field.
// A photo-lab file is deleted only once the order it became has been saved.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t kOrderFileMaxBytes = 256 * 1024;
constexpr int kOrderFileMaxFields = 850;
constexpr const char* kKioskReplyFile = "lorvikReplyOrderFile";

// The header of the last order file read (fields 1-5, CR, fields 6-9, each with a TAB).
inline std::string g_vusk_header;
// The photo-lab order file waiting to become the next new order (folder 25); empty when none.
inline std::string g_photolab_order_file;
// The photo-lab file whose order is waiting to be saved before the file is deleted.
inline std::string g_photolab_file_to_delete;
// Why the last order file was refused (empty when it was taken).
inline std::string g_order_file_refusal;

// Reads order file `name` of folder `folder` in the kiosk form (0) or the photo-lab form (1)
// into the open order's lines. Its length in bytes; 0 when it is missing, empty or refused.
int import_vuskfile(const std::string& name, int folder, int form);
// Writes the reply file of the open order into the preferences folder. 0 or the write's status.
int save_replyfile(const std::string& name = kKioskReplyFile);
// The find window's photo-lab search: -1 when the text is no six-digit order number, 0 when its
// file is missing or empty (said beside the find window), else the file's length (a new order
// is queued to import it).
int search_keldaron_order_filename(const std::string& text);
// The order made from a photo-lab file was saved: the file goes.
void photolab_order_saved();

// Sets every global above back to its value at program start.
inline void reset_kiosk_orders() {
    g_vusk_header = {};
    g_photolab_order_file = {};
    g_photolab_file_to_delete = {};
    g_order_file_refusal = {};
}
