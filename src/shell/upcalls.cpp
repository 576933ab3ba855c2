// The shell knows every subsystem, so it connects the upward calls of common/ and storage/ to
// their owners. Each entry is a small adapter, so an owner may change its result type freely.
#include "shell/upcalls.h"

#include "common/upcalls.h"
#include "designer/palette_actions.h"
#include "drawer/time_clock.h"
#include "exchange/old_database.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_closing.h"
#include "orders/line_deletion.h"
#include "orders/order_copies.h"
#include "orders/order_modes.h"
#include "orders/order_window_redraw.h"
#include "platform/geometry.h"
#include "records/record_copies.h"
#include "reports/list_browsers.h"
#include "reports/order_scan.h"
#include "reports/report_columns.h"
#include "setup/window_settings.h"
#include "tender/card_types.h"
#include "tender/tender_entry.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"

void install_upcalls() {
    Upcalls& u = g_upcalls;
    u.backdrop = [] { backdrop(); };
    u.checkkeyboard = [](int16_t mode) { checkkeyboard(mode); };
    u.close_window = [](int16_t window) { CloseWindow(window); };
    u.close_additemwindow = [] { close_additemwindow(); };
    u.print_window = [](int16_t window) { print_window(window); };
    u.closesheet = [] { closesheet(); };
    u.custom_image_file_to_pict = [](int16_t folder, platform::Rect& bounds,
                                     const std::string& name) {
        return int(CustomImageFileToPict(folder, bounds, name));
    };
    u.show_old_picture = [](int16_t kind, int16_t option, const std::string& name, int16_t folder,
                            int16_t cell, int16_t layer) {
        return int16_t(ShowOldPicture(kind, option, name, folder, cell, layer));
    };
    u.erase_all_pictures = [] { EraseAllPictures(); };
    u.buttons_layout = [](int button) { buttonsLayout(button); };
    u.set_window_defaults = [](int control) { set_window_defaults(control); };
    u.window_settings_buttons = [] { WindowSettingsButtons(); };
    u.switch_to_sales = [] { switch_to_sales(); };
    u.switch_to_purchasing = [] { switch_to_purchasing(); };
    u.delete_order = [] { return delete_order(); };
    u.duplicate_order_record = [] { duplicate_order_record(); };
    u.duplicate_item_record = [] { duplicate_item_record(); };
    u.duplicate_contact_record = [] { duplicate_contact_record(); };
    u.card_type = [](const std::string& number) { card_type(number); };
    u.payment_amount_to_balance = [] { payment_amount_to_balance(); };
    u.time_clock_button = [](int16_t unused, int16_t button) { TimeClockButton(unused, button); };
    u.update_lorvik = [] { UpdateLorvik(); };
    u.scan_orders = [](int16_t kind, int16_t folder, int16_t mode) {
        return int(ScanOrders(kind, folder, mode));
    };
    u.set_browser_dimensions = [](int mode, int table) { set_browser_dimensions(mode, table); };
    u.item_browser = [](int browser, std::string_view text) {
        return int(item_Browser(browser, text));
    };
    u.contact_browser = [](int browser, std::string_view text) {
        return int(contact_Browser(browser, text));
    };
}
