// Saved reports (see saved_reports.h).
#include "reports/saved_reports.h"

#include "common/folder_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "platform/app.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <cstring>
#include <vector>

namespace {

// Moves the rows of report array kReportRowsArray to disk and back. The save commands check that
// the browser's item list can be read, choose a name from the tab or from the table and report
// number, and hand it to write_saved_report, which builds the whole image in memory before
// replacing the file. The open command reduces the chosen path to a name, from which
// read_saved_report empties the array, checks the size, refills the rows and redraws the window.
// Both directions work through the global g_browser_report: it supplies numbers for names when
// saving and is set from the name when reading.
constexpr int kJournalTable = 7;
constexpr size_t kCountBytes = 4;
constexpr std::string_view kBrowserSuffix = ".browser-";

// The report browser's item list; false when it cannot be read (no browser).
bool browser_item_list(int& count) {
    const platform::BrowserRef b = gHIBrowser_A[kReportBrowserHandle];
    if (!platform::browser_exists(b)) return false;
    count = platform::browser_item_count(b);
    return count >= 0;
}

// These three reports are refused below authentication level 4, but read_saved_report applies the
// test only while g_security_enabled is 1.
bool needs_level_four(int report) {
    return report == 50 || report == 51 || report == 53;
}

} // namespace

SavedReportName saved_report_name_of_tab(int tab) {
    if (tab == 3 || tab == 8) return {"db8", kDefaultFolder};
    if ((tab >= 1 && tab <= 2) || (tab >= 4 && tab <= 7) || (tab >= 9 && tab <= 11))
        return {"db" + std::to_string(tab), kDefaultFolder};
    if (tab == 100) return {"dblast", kStartFolder};
    // Any tab not matched above is named by the report on show, so the result depends on
    // g_browser_report at the moment of the call.
    return {"db" + format_number("##", g_browser_report), kStartFolder};
}

std::string saved_report_file_name(int table, int report) {
    std::string number = std::to_string(report);
    // Pads one digit to two, so report 7 of table 7 becomes "SalesTrans.browser-07", while 123
    // stays "123".
    if (report >= 0 && report < 10) number = "0" + number;
    return std::string(table == kJournalTable ? "SalesTrans" : "Lorvik") +
           std::string(kBrowserSuffix) + number;
}

int saved_report_number(const std::string& name) {
    // The last occurrence of the suffix counts, and everything after it is the number, so
    // "Lorvik.browser-123" gives 123. A name without the suffix hands over its last two
    // characters: "db11" gives "11".
    const size_t at = name.rfind(kBrowserSuffix);
    if (at != std::string::npos) return text_int(name.substr(at + kBrowserSuffix.size()));
    return text_int(name.size() > 2 ? name.substr(name.size() - 2) : name);
}

// Callers here drop the status, so a failure is told to the user inside this method. The rows in
// memory are only read, and a failed save leaves them as they were.
int write_saved_report(const std::string& name, int folder) {
    const int32_t last = report_row_count(kReportRowsArray);
    const bool empty = last <= 0;
    // The count is the highest row index, so the unused row 0 adds one: two data rows give last =
    // 2 and 3 x 3412 = 10236 bytes. The sum is done in 64 bits so that a size too large for the
    // four-byte count is caught on the next lines instead of wrapping.
    const uint64_t bytes = empty ? 0 : uint64_t(last + 1) * kReportRowBytes;
    std::string out;
    int status = bytes > UINT32_MAX ? platform::kIoErr : platform::kNoErr;
    if (status == platform::kNoErr) {
        out.resize(kCountBytes + size_t(bytes));
        // Highest byte first: 10236 is written as 00 00 27 FC. read_saved_report rebuilds it in
        // the same order.
        for (size_t k = 0; k < kCountBytes; ++k)
            out[k] = char(uint8_t(bytes >> (8 * (kCountBytes - 1 - k))));
        // The loop includes index `last`. The test on `empty` is needed because last = 0 would
        // otherwise write row 0 past a buffer that holds only the count.
        for (int32_t r = 0; !empty && r <= last; ++r) {
            uint8_t* row =
                reinterpret_cast<uint8_t*>(out.data()) + kCountBytes + size_t(r) * kReportRowBytes;
            // The stored form must be written first, since the row number then goes over the last
            // four bytes of the row.
            report_row_stored_form(kReportRowsArray, r, row);
            const uint32_t n = uint32_t(report_row_number(kReportRowsArray, r));
            for (int k = 0; k < 4; ++k)
                row[kReportRowBytes - 4 + k] = uint8_t(n >> (8 * k)); // little-endian
        }
        std::string path;
        status = folder_file_path(folder, name, path);
        // A first save finds no file yet. That is no failure as long as the folder gave a path to
        // write to.
        if (status == platform::kFileNotFound && !path.empty()) status = platform::kNoErr;
        if (status == platform::kNoErr) status = platform::replace_file(path, out);
    }
    if (status != platform::kNoErr) {
        const std::string text = "The report could not be saved as \"" + name + "\" (error " +
                                 std::to_string(status) + ")";
        platform::console_line(text);
        showmessage(text);
    }
    return status;
}

int save_browser(int tab) {
    int items = 0;
    if (!browser_item_list(items)) return 0;
    const SavedReportName n = saved_report_name_of_tab(tab);
    (void)write_saved_report(n.name, n.folder);
    return 0;
}

int save_browser_file(int table) {
    int items = 0;
    // A list of exactly one item is not saved by this command, whereas save_browser saves whatever
    // the item count.
    if (!browser_item_list(items) || items == 1) return 0;
    (void)write_saved_report(saved_report_file_name(table, g_browser_report), kDefaultFolder);
    return 0;
}

int read_browser(int tab) {
    (void)saved_report_name_of_tab(tab); // the name is formed; nothing is read
    return 0;
}

int read_saved_report(const std::string& name, int tab) {
    if (name.empty()) return 1;
    std::string path;
    if (folder_file_path(kDefaultFolder, name, path) != platform::kNoErr ||
        !platform::path_exists(path))
        return 1;
    // A missing file has returned by now, leaving the shown report alone. From here on the old
    // rows are gone, so a refusal, a read error or damage leaves the report empty.
    empty_report_rows(kReportRowsArray);
    g_last_browser_header = 0;
    const int report = saved_report_number(name);
    g_browser_report = int16_t(report);
    // The check comes before the file is read, so a refused report's rows never reach the array.
    // The number tested is the one taken from the file name.
    if (needs_level_four(report) && g_security_enabled == 1 && g_authentication_level < 4) {
        showmessage("Access Denied");
        return 1;
    }
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) return 1;
    uint64_t count = 0;
    for (size_t k = 0; k < kCountBytes && k < bytes.size(); ++k)
        count = (count << 8) | uint8_t(bytes[k]);
    // The length test must stand first, as the subtraction after it would wrap for a file under
    // four bytes. A count of 10236 needs a file of at least 10240 bytes; bytes beyond the count
    // are ignored.
    if (bytes.size() < kCountBytes || count > bytes.size() - kCountBytes ||
        count % kReportRowBytes != 0) {
        const std::string aside = set_aside_damaged_file(path);
        platform::console_line(
            "saved report damaged, not shown: " + name +
            (aside.empty() ? std::string() : " (kept as " + platform::file_name_of(aside) + ")"));
        showmessage("The saved report \"" + name + "\" is damaged and was set aside.");
        return 1;
    }
    // The count came from four bytes, so the quotient fits an int32_t. 10236 gives 3 rows, row 0
    // included, and a count of 0 gives none.
    const int32_t rows = int32_t(count / kReportRowBytes);
    reserve_report_rows(kReportRowsArray, rows);
    for (int32_t r = 0; r < rows; ++r)
        put_report_row_stored_form(kReportRowsArray, r,
                                   reinterpret_cast<const uint8_t*>(bytes.data()) + kCountBytes +
                                       size_t(r) * kReportRowBytes);
    // The report number selects the table in bands: 53 gives table 7, 20 gives table 2. From 80 up
    // the caller's tab is used.
    const int table = report < 20 ? 1 : report < 40 ? 2 : report < 60 ? 7 : report < 80 ? 3 : tab;
    g_browser_header = int16_t(table);
    set_browser_dimensions(0, table);
    if (platform::window_exists(kReportBrowserWindow)) {
        platform::show_window(kReportBrowserWindow);
        platform::select_window(kReportBrowserWindow);
    }
    add_browser_totals(0);
    platform::set_port_window(kReportBrowserWindow);
    totalbrowserrecords();
    return 0;
}

int read_browser_file(int tab) {
    std::string path;
    if (!platform::choose_file("Open a saved report", {}, path)) return 0;
    // Saved reports live in the database's default folder; nothing else is read.
    const std::string folder = folder_path(kDefaultFolder);
    // Only the bare name goes on to read_saved_report, which forms the path again from the default
    // folder. The parent comparison below therefore ensures that the file opened is the one chosen
    // and not a namesake.
    const std::string name = platform::db_name_from_file(platform::file_name_of(path));
    // An empty folder path is refused first, or a file with an empty parent would match it. The
    // rfind from position 0 is a test for names beginning with "db".
    if (folder.empty() || platform::parent_of(path) != folder ||
        (name.find(kBrowserSuffix) == std::string::npos && name.rfind("db", 0) != 0)) {
        showmessage("Saved reports are opened from the database's default folder.");
        return 0;
    }
    (void)read_saved_report(name, tab);
    // The shared error number is cleared however the reading went, as read_saved_report has its
    // own messages for refused and damaged files.
    g_err = 0;
    return 0;
}
