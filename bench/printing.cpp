// Printing on the sale road and label sheets, written as PDF files as a printer job would be.
//
// BM_ReceiptToPdf: a one-page receipt of a 12-line order, from newPrint to the finished PDF,
// without the dialog (an automatic print after posting). Goal: at most 25 ms.
// BM_LabelSheetWithBarcodes: one page of 80 labels (format 4), each with a Code 39 barcode of
// the item id and its description. Goal: at most 60 ms a page.
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "layout/barcodes.h"
#include "layout/label_printing.h"
#include "layout/print_jobs.h"
#include "platform/app.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/globals.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "temp_database.h"
#include "tender/tender_entry.h"

#include "offscreen_main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kReceiptLayer = 92;

void cell(int c, int layer, int top, int left, int bottom, int right, int format = 0) {
    cell_at(c, 0, layer) = int16_t(top);
    cell_at(c, 1, layer) = int16_t(left);
    cell_at(c, 2, layer) = int16_t(bottom);
    cell_at(c, 3, layer) = int16_t(right);
    font_at(c, 1, layer) = 10;
    wfield_at(c, 3, layer) = int16_t(format);
    for (int row = 0; row < 3; ++row)
        color_at(c, row, layer) = 65535;
}

// The program's defaults (the Code 39 patterns among them), over the benchmark's database.
void set_up(TempDatabase& db) {
    set_program_defaults();
    if (MakeFolderRefs(kStartDocuments) != 0) std::exit(1);
    platform::create_window(1, platform::WindowKind::Document,
                            platform::make_rect(40, 40, 640, 840), "Order");
    platform::show_window(1);
    g_windowopen_A[1] = 1;
    platform::test_set_printers({"Receipt"}, "Receipt");
    CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
    CFPrefsSetAppValue("FullPagePrinter", std::string("Receipt"));
    g_print_pdf_folder = db.home + "/pdf";
    std::filesystem::create_directories(g_print_pdf_folder);
}

// A 12-line order in the invoice list, as the selling window leaves it.
void twelve_lines() {
    CFIndexClear(g_invoice_array);
    for (int n = 1; n <= 12; ++n) {
        const std::string id = "I" + std::to_string(100000 + n);
        CFIndexSet(g_invoice_array, n,
                   id + "\tItem number " + std::to_string(n) +
                       "\t 2.50\t 2.50\t 2.50\t_SALES\tSales\t1\t 1\tAnn\tDrawer 1\t10-Sell\t\t "
                       "3849000000\tINV\tGeneral\t\tSales\tSale-01001\tv9\t\r");
    }
}

void receipt_form() {
    for (int c = 1; c <= 30; ++c) {
        cell(c, kReceiptLayer, 10 + c * 22, 20, 30 + c * 22, 280);
        set_field_cell(c, kReceiptLayer, "Field " + std::to_string(c));
    }
    cell(35, kReceiptLayer, 700, 20, 740, 400, 8); // the invoice number as a barcode
    set_field_cell(35, kReceiptLayer, "1001");
    cell_at(kFormLoadMarkerCell, 0, kReceiptLayer) = kFormLoaded;
    g_printline_fit = 25;
    g_next_item_to_add = 13;
    g_invoice_print_form = 2;
    g_pref_A[kPrefAutoPrintWhenPosting] = 1;
    g_pref_A[kPrefReceiptPrinter] = 1;
}

void BM_ReceiptToPdf(benchmark::State& state) {
    TempDatabase db;
    set_up(db);
    receipt_form();
    twelve_lines();
    gAT = 3;
    if (CFIndexGet(g_invoice_array, 12).empty()) state.SkipWithError("the receipt has no lines");
    for (auto _ : state) {
        gprintRoutine = kPrintForm;
        g_selectedprinter = 0;
        g_autoprint_post = 1;
        newPrint(" Receipt 1001", 1);
        g_done_printing = 0;
    }
    platform::close_window(1);
}
BENCHMARK(BM_ReceiptToPdf)->Unit(benchmark::kMillisecond);

void BM_LabelSheetWithBarcodes(benchmark::State& state) {
    TempDatabase db;
    set_up(db);
    if (!code39_encodable("W-10042")) state.SkipWithError("no Code 39 patterns");
    CFIndexClear(9);
    CFIndexSet(9, 1, "W-10042");
    CFIndexSet(9, 2, "Widget");
    (void)save_list(9, "W-10042", kItemFolder);
    set_field_cell(1, 1, "W-10042");
    g_labeldatabase = 1;
    g_print_from_where = 0;
    g_label_format = 4;
    for (auto _ : state) {
        state.PauseTiming();
        // The design, as stored: 115 lower and 85 further right than on the sheet.
        cell(1, kLabelLayer, 115, 85, 115 + 40, 85 + 250, 8);
        cell(2, kLabelLayer, 115 + 44, 85, 115 + 64, 85 + 250);
        (void)put_layout_record(kLabelLayer, 5, kLabelLayoutFile);
        g_scale = 50;
        g_total_labels_printed = 80;
        g_label_copies = 80;
        g_print_label_pages = 1;
        g_last_label = g_last_label_line = g_last_label_position = 0;
        g_starting_label = 0;
        gprintRoutine = kPrintLabelSheet;
        g_selectedprinter = 1;
        state.ResumeTiming();
        newPrint(" Labels", 0);
        g_done_printing = 0;
    }
    platform::close_window(1);
}
BENCHMARK(BM_LabelSheetWithBarcodes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return run_offscreen_benchmarks(argc, argv, [] { platform::test_script_dialogs(true); });
}
