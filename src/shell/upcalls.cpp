// The shell knows every subsystem, so it connects the upward calls of common/, storage/ and the
// subsystems to their owners. Each entry is a small adapter, so an owner may change its result type freely.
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
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_bar.h"
#include "shell/menu_state.h"
#include "shell/toolbars.h"
#include "shell/window_events.h"
#include "tender/card_types.h"
#include "tender/tender_entry.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"

// Fills g_upcalls with one lambda per entry, so that code that includes only the table can reach
// operations owned by the shell, orders, records, reports and other subsystems. None of the
// lambdas captures anything, so an entry carries no state and stays valid for the whole run.
// Arguments go through in the order they arrive; the adapters differ only in what comes back:
// nothing, the owner's result, or a result converted to a fixed type. Running it again just
// assigns the same adapters. It has to run before code relies on an entry reaching its owner.
void install_upcalls() {
    // This has to stay a reference: with a copy, the assignments below would fill a local table
    // that vanishes on return.
    Upcalls& u = g_upcalls;
    // A body in braces without return gives a void lambda, so whatever the owner returns is
    // dropped here. A caller that needs the result needs a return in the adapter as well.
    u.backdrop = [] { backdrop(); };
    u.checkkeyboard = [](int16_t mode) { checkkeyboard(mode); };
    u.close_window = [](int16_t window) { CloseWindow(window); };
    u.close_additemwindow = [] { close_additemwindow(); };
    u.print_window = [](int16_t window) { print_window(window); };
    u.closesheet = [] { closesheet(); };
    // The bounds travel as a non-const reference, so a change the owner makes to them can reach
    // the caller. The int conversion pins the result type whatever the owner returns.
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
    // Unlike its neighbours this adapter returns the owner's result, so the caller can tell how
    // the deletion went.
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
    // The owner returns one struct, while the table's caller passes two arrays to be filled. Both
    // are overwritten whole, all 21 elements, so nothing the caller put in them survives. An array
    // of another length could not be assigned, so a changed size shows up when building.
    u.list_row_columns = [](int table, std::array<int16_t, 21>& columns,
                            std::array<int16_t, 21>& formats) {
        const ListRowColumns list = list_row_columns(table);
        columns = list.columns;
        formats = list.formats;
    };
    // The text is a view and owns no characters; the caller's string has to stay alive until the
    // call returns.
    u.item_browser = [](int browser, std::string_view text) {
        return int(item_Browser(browser, text));
    };
    u.contact_browser = [](int browser, std::string_view text) {
        return int(contact_Browser(browser, text));
    };
    u.handle_edit = [](int16_t field) { handle_edit(field); };
    // From here on most adapters pass the owner's result back, so changing an owner's result type
    // can matter to the entry it is assigned to.
    u.update_ui = [](int32_t window) { return UpdateUI(window); };
    u.refresh_window = [] { return RefreshWindow(); };
    u.change_tab = [](int16_t tab) { return change_tab(tab); };
    // Not the same operation as close_window above: that entry leads to CloseWindow, this one to
    // window_close. The names are easily swapped, and both take a window number.
    u.window_close = [](int window) { return window_close(window); };
    u.make_home_window = [] { return MakeHomeWindow(); };
    u.keypress = [](int key) { return keypress(key); };
    u.scroll_database = [](int direction) { return ScrollDatabase(direction); };
    u.build_browser_menu = [] { return build_browser_menu(); };
    u.build_report_menu = [](int16_t table) { return build_report_menu(table); };
    u.buildfieldmenu = [](int16_t layer) { return buildfieldmenu(layer); };
    u.buildcommandmenu = [](int16_t layer) { return buildcommandmenu(layer); };
    u.update_menu = [](int16_t w) { return update_menu(w); };
    u.update_buttons = [](int16_t w) { return update_buttons(w); };
    u.buttontext = [](int16_t b, int16_t state) { return buttontext(b, state); };
    u.seteditmenu = [] { return seteditmenu(); };
    u.build_toolbar = [](int8_t n) { return BuildToolbar(n); };
    u.calculate_toolbar = [] { return calculate_toolbar(); };
    u.set_toolbar_icons = [] { return SetToolbarIcons(); };
    u.tool_bar = [](int16_t top, int16_t width, int16_t height, int16_t count, int16_t first,
                    int16_t orientation) {
        return ToolBar(top, width, height, count, first, orientation);
    };
    u.toolbar_item_enable = [](int16_t n, int16_t id, bool enabled) {
        toolbar_item_enable(n, id, enabled);
    };
    u.search_field_set_focus = [](platform::ToolbarViewRef view, uint8_t flag) {
        return SearchFieldSetFocus(view, flag);
    };
    u.search_field_changed = [](const std::string& text) { search_field_changed(text); };
    u.install_my_window_handler = [](int window) { return InstallMyWindowHandler(window); };
    // Despite its name this keeps no backup file: the owner, in window_events.cpp, stores the
    // current layout in the undo layer and turns on the Undo menu item.
    u.savebackup = [] { return savebackup(); };
}
