// Downloads: every file the system takes from the network comes through import_web_file.
//
// A download fetches an https:// address only (a setting plus the file name, percent-encoded),
// keeps the saved file only when the whole transfer succeeded, and splits what came into lines
// and TAB-separated fields for its mode: rows of array 24, the tablet order list (its own
// table), columns 1-3 of array 4 (a tablet order file) or, for the web store's export, token by
// token to import_xcart. A failed transfer never leaves an older file of the same name to be read
// in its place. A layout (mode 10) is saved only once it checks out as a layout file.
#pragma once

#include "storage/layout_file_check.h"

#include <cstdint>
#include <string>

// Download modes (the third argument of import_web_file).
constexpr int kDownloadFile = 0;         // a file for the caller (rows of array 24)
constexpr int kDownloadLayout = 10;      // a layout file from the layout server
constexpr int kDownloadTabletList = 11;  // the tablet order list "orders.txt"
constexpr int kDownloadTabletOrder = 12; // one tablet order file
constexpr int kDownloadWebStore = 100;   // the web store's order export

// Installation setting (application preference key) of the tablet server (modes 11, 12); the
// layout server (mode 10) is the designer's.
constexpr const char* kTabletServerKey = "TabletExchangeAddress";

// The largest file a download keeps, and the exact size of a downloaded layout (two records).
constexpr int64_t kMaxDownloadBytes = 64LL * 1024 * 1024;
constexpr int64_t kLayoutDownloadBytes = int64_t(kLayoutPairBytes);
// A web-store export of at most this many bytes holds no orders.
constexpr int64_t kEmptyWebStoreExport = 200;

// The web store's unique id of the last export read (mode 100).
inline std::string gUniqueID;

// Downloads `name` for `mode` into the preferences folder (its "remote" folder for modes 11
// and 12) and reads it: 1 when the whole file came and was read, else 0.
int import_web_file(const std::string& name, int folder, int mode);
// True when `name` names one file of its server folder: not empty, no "/", not "." or "..",
// which an address would resolve to a folder above it.
bool download_name_ok(const std::string& name);

// True when `bytes` is a layout file: exactly two records, each with the byte-order marker.
bool layout_download_ok(const std::string& bytes);
// The address a mode fetches `name` from ("" when its server setting is missing or not https).
std::string download_address(const std::string& name, int mode);

// Sets every global above back to its value at program start.
inline void reset_downloads() {
    gUniqueID.clear();
}
