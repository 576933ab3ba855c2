// Previous and next order.
#include "orders/order_stepping.h"

#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/card_tracks.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "orders/line_clipboard.h"
#include "orders/order_numbers.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "tender/order_totals.h"

namespace {

constexpr int kOrderListNameAt = 1472; // order list row: the file name column
constexpr int kOrderListNameBytes = 64;
constexpr int kCardTexts = 10;

// A row that dyn_peek cannot supply gives an empty name, which KeyNextOrder takes as nothing to
// open.
std::string row_file_name(int32_t row) {
    const uint8_t* r = dyn_peek(kOrderListArray, row);
    return r ? get_fixed_text(r + kOrderListNameAt, kOrderListNameBytes) : std::string();
}

} // namespace

int KeyNextOrder(int direction) {
    if (g_update_order != 0) (void)save_order(g_ordernumber); // reported there
    const int32_t count = DBCount(3);
    if (count <= 0) {
        noordermessage();
        return 0;
    }
    if (gAT == kHomeTab) gAT = kSalesOrderTab;
    // Slot 0 is left alone; the texts go even when the step ends at the last-order notice below.
    for (int k = 1; k <= kCardTexts; ++k)
        g_creditcard_info_A[size_t(k)].clear();

    int32_t cursor = g_lastselected_index;
    if (direction == 1) {
        // With 5 rows, a step from 4 opens row 5; a step from 5 stops here with the cursor
        // unchanged.
        if (cursor >= count) {
            lastordermessage();
            return 0;
        }
        ++cursor;
    } else if (direction == 0 && cursor >= 1) {
        --cursor;
    }
    g_postorder = 0;
    if (g_post_reset == 1) {
        g_post_reset = 0;
        g_orderfolder = kActiveOrdersFolder;
    }
    // Back from row 1 gives 0: the notice shows, the cursor returns to 1 and row 1 is opened
    // again.
    if (cursor < 1) {
        firstordermessage();
        cursor = 1;
    }
    // Stored before the name is checked, so a row without a name is still passed and the next step
    // continues beyond it.
    g_lastselected_index = int16_t(cursor);

    const std::string name = row_file_name(cursor);
    // Leaving here keeps the line undo, since no other order has been opened.
    if (name.empty()) return 0;
    forget_line_undo(); // Undo belongs to the order being left
    // The number follows "Sale-" or "Buy-", whatever its width.
    const int result = OrderByFilename(name, kActiveOrdersFolder);
    g_readordernumber = g_ordernumber;
    g_orderstarted = 0;
    gWR = 1;
    return result;
}
