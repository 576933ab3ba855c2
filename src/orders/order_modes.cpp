// Switching between sales and purchase modes.
#include "orders/order_modes.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/upcalls.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/order_files.h"
#include "touchkeys/picture_cache.h"

namespace {

constexpr int kOrderTab = 3;
constexpr int16_t kPurchaseOrderForm = 5;
constexpr int kSavedCopyLayer = 70; // its cell 101's top marks a saved copy of a layer
constexpr int kSavedCopyCell = 101;

void clear_saved_copy_mark() {
    cell_at(kSavedCopyCell, 0, kSavedCopyLayer) = 0;
}

// Files an open order with unsaved changes and remembers it as the mode's last order.
void leave_mode() {
    if (g_update_order == 1 && g_ordernumber != 0) {
        int filed = save_order(g_ordernumber);
        if (filed != 0 && filed != kOrderNotWritten)
            platform::console_line("The open order could not be filed before the mode switch.");
    }
    if (g_ordernumber > 0 && g_orderstatus != 0) {
        if (gSM == 1)
            g_last_po_order = g_ordernumber;
        else if (gSM == 0)
            g_last_sales_order = g_ordernumber;
    }
}

void show_order_tab() {
    if (kOrderTab < int(g_window_read_A.size())) g_window_read_A[kOrderTab] = 0;
    up::change_tab(kOrderTab);
}

} // namespace

int switch_to_purchasing() {
    leave_mode();
    g_so_print_layout = g_invoice_print_form;
    g_invoice_print_form = kPurchaseOrderForm;
    gAT = kOrderTab;
    gSM = 1;
    g_print_layout = 0;
    clear_saved_copy_mark();
    clear_data();
    dispose_pictures(0);
    if (read_index_order() != 0) platform::console_line("The session totals could not be read.");
    if (g_last_po_order != 0) g_nextorder_increment = g_last_po_order;
    g_ordernumber = g_nextorder_increment;
    g_last_record_A[3] = g_nextorder_increment;
    open_field_names(kOrderTab);
    if (open_order(kActiveOrdersFolder, g_nextorder_increment) != 0) {
        // No purchase order of that number: an empty "Void" order shows until one is started.
    }
    gSMscreen = 1;
    show_order_tab();
    g_block_refresh = 0;
    return 0;
}

int switch_to_sales() {
    leave_mode();
    g_invoice_print_form = g_so_print_layout;
    g_print_layout = 0;
    gAT = kOrderTab;
    gSM = 0;
    clear_saved_copy_mark();
    gSMscreen = 0;
    clear_data();
    dispose_pictures(0);
    if (g_salesopen != 0) {
        g_orderfolder = g_salesopen;
        g_salesopen = 0;
    }
    open_field_names(kOrderTab);
    if (read_index_order() != 0) platform::console_line("The session totals could not be read.");
    if (g_last_sales_order != 0) g_nextorder_increment = g_last_sales_order;
    g_ordernumber = g_nextorder_increment;
    if (open_order(kActiveOrdersFolder, g_ordernumber) != 0) {
        // No sales order of that number: an empty "Void" order shows until one is started.
    }
    g_last_record_A[3] = g_nextorder_increment;
    show_order_tab();
    g_salesopen = int16_t(g_orderfolder);
    return 0;
}
