// Printed forms in the document layout window (see document_layouts.h).
#include "designer/document_layouts.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"

namespace {

constexpr int kPrintFormsKind = 1; // ReadWindowPosition: "DB Print_layout"
constexpr int16_t kPrintFormFormat = 1;
constexpr int kLastFormField = 100;

} // namespace

int receipt_layout(int16_t form) {
    g_invoice_print_form = form;
    g_layout_format = kPrintFormFormat;
    ReadWindowPosition(kPrintFormsKind, kDocumentLayer, form);
    // The offsets count upward and leftward, so 70 to the right is passed as -70. The shift must
    // follow the read, which brings in the stored positions.
    celloffset(kFormShownUp, -kFormShownRight, kDocumentLayer);
    gWR = 1;
    return 0;
}

// Copies the values and labels of fields 1-100 from the sales order tab to the document tab, then
// lets receipt_layout load the current form around them.
int print_layout(int16_t) {
    gLayoutFormat = kPrintFormFormat;
    for (int f = 1; f <= kLastFormField; ++f) {
        set_field_cell(f, kDocumentLayoutTab, field_cell(f, kSalesOrderTab));
        set_field_label(f, kDocumentLayoutTab, field_label(f, kSalesOrderTab));
    }
    receipt_layout(g_invoice_print_form);
    // A window that exists but is not marked open goes to MakeLayoutWindow instead of being
    // brought forward.
    if (platform::window_exists(kDocumentLayoutWindow) &&
        g_windowopen_A[kDocumentLayoutWindow] != 0) {
        platform::show_window(kDocumentLayoutWindow);
        platform::select_window(kDocumentLayoutWindow);
        gactiveWnd = kDocumentLayoutWindow;
    } else {
        MakeLayoutWindow();
    }
    return 0;
}
