// The list windows and report printing at shop size.
//
// BM_ItemListSearch: 100,000 item rows in the item list (window 21); one search typed into its
// search field, from the search run to the list shown (the rows filtered, the browser refilled
// and the window's events handled). Goal: 100 ms.
// BM_ReportPageToPdf: a report of 180,000 rows printed as a PDF; one page (the page laid out,
// its lines read and drawn, the title block and frame). Goal: 50 ms.
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/print_jobs.h"
#include "offscreen_main.h"
#include "platform/app.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "records/record_windows.h"
#include "reports/list_windows.h"
#include "reports/printed_report.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "shell/globals.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int32_t kItems = 100000;
constexpr int32_t kReportRows = 180000;

// The member db is constructed before the constructor body runs, so the temporary database exists
// by the time defaults, folders and rows are set up. Both benchmarks share this one state.
struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        g_browser_report = 1;
        set_browser_dimensions(0, kItemsTab);
        // One more than kItems because rows are numbered from 1 and the last one is row 100,000
        // itself.
        dyn_reserve(kItemRows, kItems + 1);
        const char* kinds[] = {"Tea", "Coffee", "Scone", "Muffin", "Juice", "Bagel", "Cookie"};
        for (int32_t r = 1; r <= kItems; ++r) {
            char id[16], price[16];
            std::snprintf(id, sizeof id, "I%06d", r);
            // Prices run from 1.00 to 9.99: row 1 gets 2.07, and row 100,000 gets 2.00, since
            // 100000 % 9 is 1 and 700000 % 100 is 0.
            std::snprintf(price, sizeof price, "%d.%02d", 1 + r % 9, (r * 7) % 100);
            std::string fields[26];
            fields[1] = id;
            // The kind follows r % 7, so row 12 is "Bagel no. 12" and row 128 is "Scone no. 128";
            // multiples of 7 are Tea.
            fields[2] = std::string(kinds[r % 7]) + " no. " + std::to_string(r);
            fields[3] = price;
            fields[9] = std::to_string(r % 40);
            fields[13] = "Dept " + std::to_string(r % 7 + 1);
            fill_record_row(kItemsTab, r, fields, 26, true, &fields[1]);
        }
        // The rows were written straight into the table, so the counts have to be set here by
        // hand.
        gDBCount_A[1] = g_totalitems = kItems;
    }
};

Setup& setup() {
    // Built on the first call only, so the 100,000 rows are made once and before the timed loop of
    // whichever benchmark runs first.
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_ItemListSearch(benchmark::State& state) {
    setup();
    ::database(0, 0, kItemListKind);
    // The texts differ in how much they narrow the list: "i0999", for one, begins the ids I099900
    // to I099999, while "tea" names a whole kind.
    const char* searches[] = {"scone no. 12", "tea", "i0999", "cookie no. 5"};
    int k = 0;
    for (auto _ : state) {
        platform::set_control_text(kItemListWindow, kItemSearchControl, searches[k++ % 4]);
        // The search and the event handling after it both belong to the timed work; leaving out
        // the pump would stop the clock before the window's events are handled.
        find_itemList("");
        platform::test_pump_events(0);
    }
    // Read after the loop, so it is the row count of the last search run, which depends on the
    // number of iterations modulo 4.
    state.counters["shown"] = double(platform::browser_item_count(gHIBrowser_A[kItemListKind]));
}
BENCHMARK(BM_ItemListSearch)->Unit(benchmark::kMillisecond);

void BM_ReportPageToPdf(benchmark::State& state) {
    setup();
    const int L = kReportListLayer;
    const int widths[] = {0, 90, 220, 60, 80, 80, 60};
    for (int c = 1; c <= 6; ++c) {
        // Rows 1 and 3 hold the left and right edges, so only their difference matters as a width:
        // column 2 runs from 10 to 230, 220 wide.
        cell_at(c, 1, L) = 10;
        cell_at(c, 3, L) = int16_t(10 + widths[c]);
        font_at(c, 0, L) = int16_t(platform::kArialFont);
        font_at(c, 1, L) = 10;
    }
    for (int k = 0; k <= 20; ++k)
        g_browser_columns_A[size_t(k)] = int16_t(k);
    g_dbformat_A[4] = kColumnWhole;
    g_dbformat_A[5] = kColumnMoney;
    g_dbformat_A[6] = kColumnMoney;
    reserve_report_rows(kReportRowsArray, kReportRows + 1);
    // Item codes repeat every 5,000 rows, from A1000 to A5999, so each occurs 36 times in the
    // report.
    for (int32_t r = 1; r <= kReportRows; ++r) {
        ReportRow row;
        row.text[1] = "A" + std::to_string(1000 + r % 5000);
        row.text[2] = "Item A" + std::to_string(1000 + r % 5000) + " description";
        row.text[3] = "C" + std::to_string(r % 40);
        row.text[4] = std::to_string(1 + r % 3);
        row.text[5] = "4.99";
        row.text[6] = "1.05";
        row.number = r;
        put_report_row(kReportRowsArray, r, row);
    }
    gDBCount_A[9] = kReportRows;
    g_databrowser_print = 1;
    g_active_report_tab = 9;
    const std::string folder = setup().db.home + "/pdf";
    std::filesystem::create_directories(folder);
    platform::set_print_to_pdf_folder(folder);
    platform::test_set_printers({"Office"}, "Office");
    const int session = platform::create_print_session();
    platform::PageFormat format;
    platform::set_paper(format, "A4");
    const platform::PageRect page = platform::adjusted_page_rect(format);
    // The order is top, left, bottom, right; element 2 is therefore the page height that the
    // lines-per-page sum below takes.
    g_pageRect = {0, 0, int16_t(page.bottom), int16_t(page.right)};
    platform::PrintSettings settings;
    settings.job_name = "Year";
    if (platform::begin_document(session, format, settings) != 0) {
        state.SkipWithError("no document");
        return;
    }
    // The line height must be known first, as the number of lines per page is worked out from it.
    gLineHt = report_line_height();
    g_linesinscroll = report_lines_per_page(g_pageRect[2], gLineHt);
    int p = 0;
    for (auto _ : state) {
        int port = 0;
        // begin_page hands back the port of the new page, which must be made current before
        // anything is drawn.
        platform::begin_page(session, port);
        platform::set_port(port);
        printinitlist();
        // The product is taken before the remainder: pass 1 prints page 98, pass 31 prints page 8
        // (3007 % 3000 + 1). As 97 and 3000 share no factor, 3,000 passes visit pages 1 to 3000
        // once each.
        PrintReport(++p * 97 % 3000 + 1); // pages all through the report
        platform::end_page(session);
    }
    state.counters["lines_per_page"] = double(g_linesinscroll);
    platform::end_document(session);
    platform::release_print_session(session);
}
BENCHMARK(BM_ReportPageToPdf)->Unit(benchmark::kMillisecond);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
