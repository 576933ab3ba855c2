#include "orders/payment_window_open_pending.h"

#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "storage/list_files.h"

int MakePaymentWindow() {
    unbuilt_drawing("MakePaymentWindow");
    if (!platform::window_exists(kPaymentsWindow))
        platform::create_window(kPaymentsWindow, platform::WindowKind::Document,
                                {100, 100, 700, 900}, "Payments");
    platform::show_window(kPaymentsWindow);
    platform::select_window(kPaymentsWindow);
    g_windowopen_A[kPaymentsWindow] = 1;
    gAT = kPaymentsTab;
    return 0;
}

int update_all_transactions() {
    unbuilt("update_all_transactions");
    return CFIndexGet(g_invoice_array, 1).size() > 1 ? 1 : 0;
}
