// Downloads of the exchange: one fetch, one check, one split per mode.
#include "exchange/downloads.h"

#include "common/loop_requests.h"
#include "designer/layout_download.h"

#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "exchange/import_text.h"
#include "exchange/tablet_orders.h"
#include "exchange/web_orders.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/layout_file_check.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "tender/internet_check.h"

#include <cctype>

namespace {

constexpr size_t kFieldChars = 254; // a field keeps its first 254 characters
constexpr int kRowColumns = 10;     // array 24 rows hold fields 1-10
constexpr int kTabletColumns = 3;   // array 4 rows hold fields 1-3
constexpr int kStr255 = 256;        // a Str255 column of arrays 4 and 5
constexpr int kRowNumberAt = 0;     // array 24: the row number
constexpr int kRowKeyAt = 4;        // column 1, 64 bytes
constexpr int kRowWideAt = 68;      // columns 2-4, 256 bytes each
constexpr int kRowNarrowAt = 836;   // columns 5-10, 64 bytes each
constexpr int kNarrow = 64;

// The characters a downloaded field keeps: 12, 18 and the printable ones up to 'z' without
// '"', '$', '&', '\', '^' and '`' (and TAB, which never reaches a field). Letters of the system's
// text above 127 are kept only when the file came as UTF-8 and was converted.
bool keeps(unsigned char c, bool converted) {
    if (c >= 128) return converted;
    if (c == 12 || c == 18) return true;
    if (c < 32 || c > 122) return false;
    return c != '"' && c != '$' && c != '&' && c != '\\' && c != '^' && c != '`';
}

bool starts_ignoring_case(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

// An error page's line rather than data.
bool error_page_line(const std::string& field) {
    return starts_ignoring_case(field, "<html") || starts_ignoring_case(field, "<!doctype");
}

std::string with_slash(std::string base) {
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

bool https_setting(const std::string& base) {
    return starts_ignoring_case(base, "https://") && base.size() > 8;
}

void put_str255(int array, int32_t row, int column, const std::string& text) {
    uint8_t* e = dyn_element(array, row);
    if (e) put_fixed_text(e + (column - 1) * kStr255, kStr255, text);
}

void put_row_column(int32_t row, int column, const std::string& text) {
    uint8_t* e = dyn_element(kDownloadedRowsArray, row);
    if (!e) return;
    if (column == 1)
        put_fixed_text(e + kRowKeyAt, kNarrow, text);
    else if (column <= 4)
        put_fixed_text(e + kRowWideAt + (column - 2) * kStr255, kStr255, text);
    else if (column <= kRowColumns)
        put_fixed_text(e + kRowNarrowAt + (column - 5) * kNarrow, kNarrow, text);
}

// Splits the bytes into lines and fields for the mode; false when a line was an error page.
bool split_download(const std::string& bytes, int mode, bool converted, int32_t& lines) {
    std::string field;
    int index = 0;
    int32_t row = 0;
    auto end_field = [&]() {
        if (mode == kDownloadTabletOrder) {
            if (index < kTabletColumns) put_str255(kDownloadedItemsArray, row, index + 1, field);
        } else if (mode == kDownloadWebStore) {
            import_xcart(field, 9, index + 1);
        } else if (mode != kDownloadTabletList && index < kRowColumns) {
            put_row_column(row, index + 1, field);
        }
        field.clear();
        ++index;
    };
    auto end_line = [&]() -> bool {
        if (error_page_line(field)) return false;
        if (mode == kDownloadTabletList) {
            // The list goes to its own table, never over "DB RemoteOrders".
            g_tablet_list.push_back(field);
        } else if (mode == kDownloadTabletOrder) {
            if (index < kTabletColumns) put_str255(kDownloadedItemsArray, row, index + 1, field);
        } else if (mode == kDownloadWebStore) {
            import_xcart(field, 13, index);
        } else {
            uint8_t* e = dyn_element(kDownloadedRowsArray, row);
            if (e) put_int32(e + kRowNumberAt, row);
            if (index < kRowColumns) put_row_column(row, index + 1, field);
        }
        ++row;
        index = 0;
        field.clear();
        return true;
    };
    bool pending = false; // bytes of a line not yet ended
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 13 || c == 10) {
            if (!end_line()) {
                lines = row;
                return false;
            }
            pending = false;
        } else if (c == 9) {
            end_field();
            pending = true;
        } else {
            pending = true;
            if (field.size() < kFieldChars && keeps(c, converted)) field += ch;
        }
    }
    // The last line counts even without its line end (a peer's last order must not be lost).
    if (pending && !end_line()) {
        lines = row;
        return false;
    }
    lines = row;
    return true;
}

// The web store's unique id: the cart line after the one whose key is "unique_id".
void find_unique_id(int32_t last) {
    gUniqueID.clear();
    for (int32_t i = 0; i < last; ++i)
        if (cart_line_key(i) == "unique_id") gUniqueID = cart_line_key(i + 1);
}

bool unique_id_recorded() {
    if (gUniqueID.empty()) return false;
    for (int32_t r = 0; r <= dyn_last(kRemoteOrdersArray); ++r) {
        const uint8_t* e = dyn_peek(kRemoteOrdersArray, r);
        if (!e) continue;
        const std::string id = get_fixed_text(e + kStr255, kStr255);
        if (id == gUniqueID || id.rfind(gUniqueID + " ", 0) == 0) return true;
    }
    return false;
}

void missing_address_alert() {
    g_alert_param_A = {"OK", "Configure", "", ""};
    const int16_t hit =
        EZCautionAlert("File download error", "A valid download URL has not been setup");
    g_err = hit == 2 ? -1 : 0;
}

} // namespace

bool layout_download_ok(const std::string& bytes) {
    return check_layout_bytes(bytes) == kLayoutFileOk;
}

std::string download_address(const std::string& name, int mode) {
    std::string base;
    if (mode == kDownloadLayout) {
        std::string address;
        return layout_download_address(name, address) == kLayoutAddressOk ? address : std::string();
    }
    if (mode == kDownloadTabletList)
        base = with_slash(platform::pref_text(kTabletServerKey, "")) + "android/";
    else if (mode == kDownloadTabletOrder)
        base = with_slash(platform::pref_text(kTabletServerKey, "")) + "android/orders/";
    else
        base = g_prefstring_A[kPrefDownloadUrl];
    if (!https_setting(base)) return {};
    return base + platform::percent_encoded(name);
}

bool download_name_ok(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

int import_web_file(const std::string& name, int folder, int mode) {
    CheckInternet(0);
    const std::string& general = g_prefstring_A[kPrefDownloadUrl];
    if (mode != kDownloadLayout && !https_setting(general)) {
        missing_address_alert();
        return 0;
    }
    dyn_empty(kDownloadedRowsArray);
    gWR = 1;
    if (!download_name_ok(name)) return 0;

    const std::string address = download_address(name, mode);
    const int save_folder = mode == kDownloadTabletList || mode == kDownloadTabletOrder
                                ? kRemoteFolder
                                : kStationFolder;
    std::string path;
    const int where = folder_file_path(save_folder, name, path);
    if (where != platform::kNoErr && where != platform::kFileNotFound) return 0;
    if (address.empty()) {
        platform::console_line("Download of " + name + ": no https address is set up");
        return 0;
    }
    (void)folder; // the saved file is always where its mode keeps it

    std::string bytes;
    long http = 0;
    const int64_t limit = mode == kDownloadLayout ? kLayoutDownloadBytes : kMaxDownloadBytes;
    const int got = platform::https_get(address, bytes, limit, http);
    if (got != platform::kNoErr || (mode == kDownloadLayout && !layout_download_ok(bytes))) {
        platform::console_line("Download of " + name + " failed: " +
                               (got != platform::kNoErr ? platform::download_error_text(got)
                                                        : std::string("not a layout file")));
        // An earlier file of that name must never be read as though it had just come.
        if (where == platform::kNoErr && mode != kDownloadLayout) platform::remove_file(path);
        return 0;
    }
    if (mode == kDownloadWebStore && int64_t(bytes.size()) <= kEmptyWebStoreExport) return 0;
    if (platform::replace_file(path, bytes) != platform::kNoErr) {
        platform::console_line("Download of " + name + " could not be saved");
        return 0;
    }
    if (mode == kDownloadLayout) return 1;
    if (mode == kDownloadWebStore)
        gCartCheck = platform::tick_count() + uint32_t(gCartCheckInterval);

    bool converted = false;
    const std::string text = import_text_form(std::move(bytes), converted);
    int32_t lines = 0;
    const bool whole = split_download(text, mode, converted, lines);
    if (!whole) return 0;
    if (mode == kDownloadWebStore) {
        g_parent_total = g_cartlines;
        find_unique_id(g_cartlines);
        if (unique_id_recorded()) return 0;
    } else if (mode != kDownloadTabletList && mode != kDownloadTabletOrder) {
        g_parent_total = lines;
    }
    return 1;
}
