// The line edit guard and the quantity stepper (see line_guard.h).
#include "tender/line_guard.h"

#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/text_rules.h"
#include "drawer/authorisation.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

namespace {

constexpr int16_t kLineMenu = 1003;
constexpr int kLookupPanel = 21;
constexpr int kQuantityControl = 8003;
constexpr int kCompanionBase = 400;

} // namespace

int evaluate_line_edit(int line) {
    extract_text(CFIndexGet(g_invoice_array, kCompanionBase + line));
    const bool printed = g_array_A[10] == "X";
    const bool manager = g_authorize_level >= 1 && g_authorize_level <= 3;
    const bool protect = g_security_enabled == 1 && printed && !manager;
    extract_text(CFIndexGet(g_invoice_array, line));
    platform::menu_item_enable(kLineMenu, 6, text_value(g_array_A[9]) > 1);
    platform::menu_item_enable(kLineMenu, 2, true);
    platform::menu_item_enable(kLineMenu, 3, true);
    // Has to follow the enables above, because it overrides items 3 and 6 for a protected line.
    if (protect)
        for (int16_t item : {3, 5, 6})
            platform::menu_item_enable(kLineMenu, item, false);
    return protect ? 1 : 0;
}

int changeQty(int direction) {
    // Starts from the text in the control, so a typed quantity counts: "3" stepped up becomes 4 in
    // both the control and g_itemqty.
    double quantity = text_value(platform::control_text(kLookupPanel, kQuantityControl));
    if (direction == 1) quantity += 1.0;
    if (direction == 0) quantity -= 1.0;
    const std::string text = StripBlank(number_text(quantity));
    platform::set_control_text(kLookupPanel, kQuantityControl, text);
    g_itemqty = text;
    return 0;
}
