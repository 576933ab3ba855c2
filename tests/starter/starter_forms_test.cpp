// The starter's printed forms and the windows a sale reaches past the payment window, in the real
// program on the demo café: the payment details window, the invoice, and the item and contact
// labels as the Print Labels window prints them. With LORVIK_SCREENSHOTS set to a folder, each
// window and printed page is saved there (starter-*.png, starter-*.pdf) to be looked at.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "layout/label_setup.h"
#include "orders/add_item_window.h"
#include "platform/controls_common.h"
#include "records/record_windows.h"
#include "storage/field_grid.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cmath>

namespace {

using StarterForms = StarterProgram;

double luminance(const platform::RGBColor& c) {
    auto channel = [](uint16_t v) {
        const double x = v / 65535.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

// The contrast of a control's text against its background as drawn: its darkest pixel on the
// rows through its middle against the pixel just inside its right edge.
double text_contrast(int window, int control) {
    const platform::Rect r = platform::control_bounds(window, control);
    platform::RGBColor back;
    if (!platform::test_shown_pixel(window, r.right - 4, (r.top + r.bottom) / 2, back)) return 0;
    double darkest = luminance(back);
    for (int v = (r.top + r.bottom) / 2 - 2; v <= (r.top + r.bottom) / 2 + 2; ++v)
        for (int h = r.left + 4; h < r.right - 4; ++h) {
            platform::RGBColor c;
            if (platform::test_shown_pixel(window, h, v, c))
                darkest = std::min(darkest, luminance(c));
        }
    return (luminance(back) + 0.05) / (darkest + 0.05);
}

constexpr int kGiftCardControl = 31; // the payment type 11 button: its details come first
constexpr int kPrintInvoiceControl = 17;
constexpr int kAssignPrintersOk = 1;
constexpr int kPaymentControls = kPaymentsLayer + kControlLayerOffset;

TEST_F(StarterForms, PaymentDetailsInvoiceAndLabelsAreLaidOut) {
    start_printing_to_pdf();
    open_drawer();

    // A sale of two hot chocolates and a muffin.
    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
    add_line("1008", "2");
    add_line("2003");
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);

    // A gift card asks for its details first.
    click_cell(kPaymentsWindow, kGiftCardControl, kPaymentControls);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentDetailsWindow);
    shot("payment-details-window", kPaymentDetailsWindow, "starter-");
    EXPECT_NE(platform::control_text(kPaymentDetailsWindow, 4).find("9.38"), std::string::npos);
    // The amount cannot be changed here, but it is read at the counter.
    EXPECT_FALSE(platform::control_enabled(kPaymentDetailsWindow, 4));
    EXPECT_GE(text_contrast(kPaymentDetailsWindow, 4), 4.5);
    platform::close_window(kPaymentDetailsWindow);
    g_windowopen_A[kPaymentDetailsWindow] = 0;
    passes(2);

    // Print Invoice chooses the invoice form on the full-page printer (and offers the printer
    // assignment); paid in cash and posted, the receipt prints and the payment window closes;
    // then File > Print prints the posted sale's invoice from the order.
    const size_t before = platform::test_printed_jobs().size();
    click_cell(kPaymentsWindow, kPrintInvoiceControl, kPaymentControls);
    passes(2);
    ASSERT_EQ(platform::front_window(), kAssignPrintersWindow);
    click(kAssignPrintersWindow, kAssignPrintersOk);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    click_cell(kPaymentsWindow, kFiftyControl, kPaymentControls);
    passes(1);
    click_cell(kPaymentsWindow, kCashControl, kPaymentControls);
    passes(4);
    const size_t receipts = platform::test_printed_jobs().size();
    ASSERT_GT(receipts, before);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    queue_command(kFileMenu, kFilePrint);
    passes(4);
    ASSERT_GT(platform::test_printed_jobs().size(), receipts);
    const std::string invoice = platform::test_printed_jobs().back().path;
    keep_pdf(invoice, "starter-invoice-form");
    const std::string text = pdf_text(invoice);
    for (const char* want : {"Corner Cafe", "Hot Chocolate", "Blueberry Muffin", "$9.38"})
        EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;

    // Labels of the item and of the contact in front, as File > Print Labels prints them on the
    // window's first sheet.
    struct Labels {
        const char* name;
        int table;
        const char* id; // the record shown
        int (*open)();
        int window;
        std::vector<const char*> printed;
    } labels[] = {
        {"item", 1, "2003", MakeItemWindow, kItemsWindow, {"Blueberry Muffin", "2.90", "2003"}},
        {"contact",
         2,
         "C1001",
         MakeContactWindow,
         kContactsWindow,
         {"Ana Lindqvist", "4 Quay Lane", "Lorvik", "4010"}}};
    for (const Labels& l : labels) {
        SCOPED_TRACE(l.name);
        for (int32_t row = 1; row <= gDBCount_A[size_t(l.table)]; ++row)
            if (row_key(l.table, row) == l.id) g_last_record_A[size_t(l.table)] = row;
        l.open();
        passes(2);
        ASSERT_EQ(platform::front_window(), l.window);
        queue_command(kFileMenu, kFilePrintLabels);
        passes(2);
        ASSERT_EQ(platform::front_window(), kLabelWindow);
        platform::test_choose_control_item(kLabelWindow, kLabelSizePopup, 1); // 30 a sheet
        passes(2);
        shot(std::string(l.name) + "-label-window", kLabelWindow, "starter-");
        const size_t jobs = platform::test_printed_jobs().size();
        click(kLabelWindow, kLabelPrintButton);
        passes(4);
        ASSERT_GT(platform::test_printed_jobs().size(), jobs);
        keep_pdf(platform::test_printed_jobs().back().path,
                 std::string("starter-") + l.name + "-labels");
        const std::string printed = pdf_text(platform::test_printed_jobs().back().path);
        for (const char* want : l.printed)
            EXPECT_NE(printed.find(want), std::string::npos) << want << " in\n" << printed;
        platform::close_window(l.window);
        g_windowopen_A[l.window] = 0;
    }
}

} // namespace
