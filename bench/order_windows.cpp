// The order windows at 1440 x 900, offscreen, with a test layout: a lines area of 20 rows and six
// columns, totals, the payment list and a logo on the selling window; the same kind of layout on
// the payment window and the customer-facing window. The open order has 50 lines and two
// payments.
//
// Goals: print_window(1) at most 8 ms; one scroll step at most 2 ms; ghost_window(7) and
// print_payment_window(5) at most 8 ms each. Pictures are decoded once, not per redraw.
// The scroll step prints "of_plain": its time over a plain paint of the lines area's size with
// its 20 rows of six texts (plain_paint.h), timed step by step in the same run.
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "offscreen_main.h"
#include "plain_paint.h"
#include "orders/customer_window.h"
#include "orders/order_lines_area.h"
#include "orders/order_numbers.h"
#include "orders/order_scrolling.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/globals.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Rows 0 to 3 of a cell hold top, left, bottom and right in that order. Values are narrowed to 16
// bits, so coordinates must stay within int16_t.
void rect(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
}

// Each colour is a single value copied into three rows (background in 0 to 2, text in 3 to 5), so
// all shades here are greys. The arguments don't follow the row order: `align` goes to row 2 and
// `format` to row 3, while row 1 is left as it was.
void look(int cell, int layer, uint16_t back, uint16_t text, int kind, int format, int align,
          int size) {
    for (int row = 0; row < 3; ++row) {
        color_at(cell, row, layer) = back;
        color_at(cell, row + 3, layer) = text;
    }
    wfield_at(cell, 0, layer) = int16_t(kind);
    wfield_at(cell, 2, layer) = int16_t(align);
    wfield_at(cell, 3, layer) = int16_t(format);
    font_at(cell, 0, layer) = int16_t(platform::kArialFont);
    font_at(cell, 1, layer) = int16_t(size);
}

// The area's rectangle is stored on layer L + 10, while its look and its columns are on layer L
// itself.
void lines_area(int L, int top, int bottom, int right) {
    rect(80, L, top - 30, 20, top, 60);
    look(80, L, 10000, 65535, 1, 0, 2, 14);
    rect(79, L + 10, top, 20, bottom, right);
    look(73, L, 65535, 40000, 0, 0, 1, 12);
    const int columns[] = {40, 41, 42, 43, 44, 49};
    const int widths[] = {60, 130, 330, 110, 120, 110};
    const int formats[] = {4, 0, 0, 3, 3, 0};
    // The three arrays run in parallel, so a new column needs an entry in each and a higher loop
    // bound. Column 42, for example, takes its width 330 from index 2 and reaches from 142 to 472.
    // Columns with a nonzero format (40, 43 and 44) get alignment 3, the others 1.
    for (int k = 0; k < 6; ++k) {
        const int c = columns[k];
        rect(c, L, 0, 100 + c, 20, 100 + c + widths[k]);
        look(c, L, 65535, 0, 0, formats[k], formats[k] ? 3 : 1, 13);
        font_at(c, 3, L) = 1;
        set_field_label(c, L, "Column " + std::to_string(c));
    }
}

void field(int cell, int layer, int top, int left, const std::string& label, const std::string& v) {
    rect(cell, layer, top, left, top + 40, left + 320);
    look(cell, layer, 65535, 8000, 1, 0, 3, 18);
    set_field_label(cell, layer, label);
    set_field_cell(cell, layer, v);
}

// `db` is a member, so the temporary database exists before the constructor body uses folders and
// preferences, and outlives that body.
struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        // The logo, a picture file in the icon folder.
        std::string path;
        (void)folder_file_path(6, "logo.png", path);
        // The picture is drawn and saved before its port is disposed of; the preference below then
        // names the same file.
        const int port = platform::create_offscreen_port(320, 120);
        platform::set_port(port);
        platform::fill_rect(platform::port_rect(), platform::RGBColor{4000, 40000, 42000});
        platform::save_port_image(port, path);
        platform::dispose_offscreen_port(port);
        g_prefstring_A[kPrefCompanyLogo] = "logo.png";

        // Layer 3 gets the large layout: its lines area is 1020 wide (20 to 1040) and 600 high
        // (150 to 750), the size BM_ScrollStep gives its plain paint. Layers 4 and 7 share a
        // smaller one, 760 by 300.
        for (int L : {3, 4, 7}) {
            lines_area(L, L == 3 ? 150 : 120, L == 3 ? 750 : 420, L == 3 ? 1040 : 780);
            look(75, L, 62000, 8000, 0, 0, 1, 12);
            rect(92, L, L == 3 ? 770 : 440, 20, L == 3 ? 792 : 462, 780);
            look(92, L, 62000, 8000, 0, 0, 1, 14);
            rect(37, L, 15, L == 3 ? 1080 : 450, 115, L == 3 ? 1400 : 770);
            wfield_at(37, 3, L) = 2;
            field(71, L, L == 3 ? 280 : 480, L == 3 ? 1080 : 20, "Total", "   52.65");
            field(65, L, L == 3 ? 160 : 530, L == 3 ? 1080 : 20, "Subtotal", "   48.75");
        }
        // Integer division pairs the buttons into four rows 70 apart, and odd numbers land in the
        // right column: button 1 is at top 420, left 1250, button 2 at top 420, left 1080, and
        // button 3 at top 490, left 1250.
        for (int b = 1; b <= 8; ++b) {
            rect(b, 13, 420 + (b - 1) / 2 * 70, 1080 + (b % 2) * 170, 480 + (b - 1) / 2 * 70,
                 1230 + (b % 2) * 170);
            look(b, 13, 4000, 65535, 0, 0, 2, 16);
            set_field_label(b, 13, "Button " + std::to_string(b));
        }

        gAT = kSalesOrderTab;
        set_field_cell(29, 3, "Active");
        for (int n = 1; n <= 50; ++n)
            CFIndexSet(g_invoice_array, n,
                       "ITEM-" + std::to_string(n) + "\tCappuccino large " + std::to_string(n) +
                           "\t 3.25\t\t\t\t\t\t 2\t\t\t\t\t 3786543210\t\r");
        // One past the last of the 50 lines; the scroll benchmark derives its rewind point from
        // it.
        g_next_item_to_add = 51;
        g_ordernumber = 7;
        // The payments agree with the total: 52.65 less 10.00 leaves 42.65, and less 20.00 leaves
        // 22.65.
        CFIndexSet(g_invoice_array, 311, "Cash\t 10.00\t 42.65\t 3786543300\tAnn\t\t\r");
        CFIndexSet(g_invoice_array, 312,
                   "Visa\t 20.00\t 22.65\t 3786543400\tAnn\txxxxxxxxxx1111\tOK\tA7731\t\r");
        g_total_order = 52.65;

        platform::create_window(1, platform::WindowKind::Document,
                                platform::make_rect(30, 0, 930, 1440), "Order");
        g_windowopen_A[1] = 1;
        platform::select_window(1);
        platform::create_window(5, platform::WindowKind::Document,
                                platform::make_rect(100, 300, 700, 1100), "Payments");
        g_windowopen_A[5] = 1;
        platform::create_window(42, platform::WindowKind::Document,
                                platform::make_rect(100, 300, 700, 1100), "Order");
        g_windowopen_A[42] = 1;
        // Selected again because two more windows have been created since.
        platform::select_window(1);
    }
};

// Built on the first call, which comes from inside a benchmark, so the application has already
// started and the windows can be created. Callers do this before their loop, which keeps the cost
// out of the timing. Later benchmarks share the same state.
Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_OrderWindowRedraw(benchmark::State& state) {
    setup();
    g_windowopen_A[42] = 0; // the customer window apart
    for (auto _ : state) {
        gAT = kSalesOrderTab;
        print_window(1);
    }
    // The setup is shared, so the flag goes back for the benchmarks that run after this one.
    g_windowopen_A[42] = 1;
}
BENCHMARK(BM_OrderWindowRedraw)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state) {
    setup();
    gAT = kSalesOrderTab;
    print_window(1);
    // 20 rows of six texts, starting at the top edge of the image.
    PlainPaint plain(1020, 600, 20, 6, 0); // the lines area of the selling layout
    double stepped = 0, anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // With 51 as the next item, the list rewinds once the start line reaches 49, so scrolling
        // doesn't run past the order. This happens while the timer is paused.
        if (g_start_line >= g_next_item_to_add - 2) g_start_line = 0;
        // Painted before each step, so that a busy machine slows both sums alike. paint_ms puts
        // the current port back, so the scroll draws where it would have without it.
        anchor += plain.paint_ms();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scroll_order_down();
        stepped += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                       .count();
    }
    // Both sums are in milliseconds over the same number of passes, so their ratio needs no
    // division by iterations: 3 ms of steps over 2 ms of paints gives 1.5.
    state.counters["of_plain"] = stepped / anchor;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

// Window 42 is marked open here, since the order redraw benchmark restores the flag it clears.
void BM_CustomerWindow(benchmark::State& state) {
    setup();
    for (auto _ : state) {
        gAT = kSalesOrderTab;
        ghost_window(7);
    }
}
BENCHMARK(BM_CustomerWindow)->Unit(benchmark::kMillisecond);

void BM_PaymentWindow(benchmark::State& state) {
    setup();
    for (auto _ : state)
        print_payment_window(5);
}
BENCHMARK(BM_PaymentWindow)->Unit(benchmark::kMillisecond);

} // namespace

// No `prepare` function is passed: each benchmark calls setup() itself.
OFFSCREEN_BENCHMARK_MAIN();
