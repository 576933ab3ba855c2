// Operations of later subsystems that the shared helpers and the record storage call, and
// operations of the shell that the subsystems call.
//
// common/ and storage/ sit below every other subsystem and include none of their headers, and no
// subsystem includes a header of the shell, the top (the check script scripts/check_layers holds
// them to it). Where the design has them call upward at once (a sheet's answer deletes the open
// order, a folder scan refreshes the open list, an alert dims the screen behind it, a record
// window switches the tab or rebuilds a menu), they call through this table, which the shell
// fills with the owners' operations at start-up (install_upcalls, shell/upcalls.h;
// set_program_defaults and the test fixture call it). "Do this next" goes through the command
// queue instead. An entry left empty does nothing and gives the neutral result, as the
// operation's placeholder would. The list is the whole of the upward dependency: it shrinks
// when an operation finds its proper place, and it grows only with a reason.
#pragma once

#include "platform/geometry.h"
#include "platform/toolbar.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Upcalls {
    // Layout engine: window services and drawing.
    void (*backdrop)() = nullptr;                   // dims the screen behind a dialog
    void (*checkkeyboard)(int16_t mode) = nullptr;  // the on-screen keyboard by mode
    void (*close_window)(int16_t window) = nullptr; // CloseWindow
    void (*close_additemwindow)() = nullptr;        // ends adding items, closes window 19
    void (*print_window)(int16_t window) = nullptr; // redraws window 1 with the open order
    void (*closesheet)() = nullptr;                 // closes the progress window
    // Touch keys: pictures.
    int (*custom_image_file_to_pict)(int16_t folder, platform::Rect& bounds,
                                     const std::string& name) = nullptr;
    int16_t (*show_old_picture)(int16_t kind, int16_t option, const std::string& name,
                                int16_t folder, int16_t cell, int16_t layer) = nullptr;
    void (*erase_all_pictures)() = nullptr;
    // Layout designer and window settings.
    void (*buttons_layout)(int button) = nullptr;       // a layout palette button
    void (*set_window_defaults)(int control) = nullptr; // a window-appearance control
    void (*window_settings_buttons)() = nullptr;        // redraws the window settings' controls
    // Order entry.
    void (*switch_to_sales)() = nullptr;
    void (*switch_to_purchasing)() = nullptr;
    int (*delete_order)() = nullptr; // 0 when the open order was deleted
    void (*duplicate_order_record)() = nullptr;
    // Items and contacts.
    void (*duplicate_item_record)() = nullptr;
    void (*duplicate_contact_record)() = nullptr;
    // Tender.
    void (*card_type)(const std::string& number) = nullptr; // payment type from the card number
    void (*payment_amount_to_balance)() = nullptr;
    // Cash drawer, exchange.
    void (*time_clock_button)(int16_t unused, int16_t button) = nullptr;
    void (*update_lorvik)() = nullptr; // imports an older database
    // Browsers and reports.
    int (*scan_orders)(int16_t kind, int16_t folder, int16_t mode) = nullptr;
    void (*list_row_columns)(int table, std::array<int16_t, 21>& columns,
                             std::array<int16_t, 21>& formats) = nullptr;
    int (*item_browser)(int browser, std::string_view text) = nullptr;
    int (*contact_browser)(int browser, std::string_view text) = nullptr;
    // Shell: dialog routing and redraws.
    void (*handle_edit)(int16_t field) = nullptr;
    int (*update_ui)(int32_t window) = nullptr;
    int (*refresh_window)() = nullptr;
    // Shell: the home window and the tabs.
    int (*change_tab)(int16_t tab) = nullptr;
    int (*window_close)(int window) = nullptr;
    int (*make_home_window)() = nullptr;
    // Shell: key routing of the record and list windows.
    int (*keypress)(int key) = nullptr;
    int (*scroll_database)(int direction) = nullptr;
    // Shell: menus built from data, and the menu state.
    int (*build_browser_menu)() = nullptr;
    int (*build_report_menu)(int16_t table) = nullptr;
    int (*buildfieldmenu)(int16_t layer) = nullptr;
    int (*buildcommandmenu)(int16_t layer) = nullptr;
    int (*update_menu)(int16_t w) = nullptr;
    int (*update_buttons)(int16_t w) = nullptr;
    int (*buttontext)(int16_t b, int16_t state) = nullptr;
    int (*seteditmenu)() = nullptr;
    // Shell: toolbars.
    int (*build_toolbar)(int8_t n) = nullptr;
    int (*calculate_toolbar)() = nullptr;
    int (*set_toolbar_icons)() = nullptr;
    int (*tool_bar)(int16_t top, int16_t width, int16_t height, int16_t count,
                    int16_t first, int16_t orientation) = nullptr;
    void (*toolbar_item_enable)(int16_t n, int16_t id, bool enabled) = nullptr;
    int (*search_field_set_focus)(platform::ToolbarViewRef view, uint8_t flag) = nullptr;
    void (*search_field_changed)(const std::string& text) = nullptr;
    // Shell: window events.
    int (*install_my_window_handler)(int window) = nullptr;
    int (*savebackup)() = nullptr;
};

// The table; the shell fills it.
inline Upcalls g_upcalls;

// The calls, each doing nothing (result 0) while its entry is empty.
namespace up {
template <typename F, typename... A> auto call(F* f, A&&... a) -> decltype(f(a...)) {
    if (f) return f(static_cast<A&&>(a)...);
    return decltype(f(a...))();
}
inline void backdrop() {
    call(g_upcalls.backdrop);
}
inline void checkkeyboard(int16_t mode) {
    call(g_upcalls.checkkeyboard, mode);
}
inline void CloseWindow(int16_t window) {
    call(g_upcalls.close_window, window);
}
inline void close_additemwindow() {
    call(g_upcalls.close_additemwindow);
}
inline void print_window(int16_t window) {
    call(g_upcalls.print_window, window);
}
inline void closesheet() {
    call(g_upcalls.closesheet);
}
inline int CustomImageFileToPict(int16_t folder, platform::Rect& bounds, const std::string& name) {
    return call(g_upcalls.custom_image_file_to_pict, folder, bounds, name);
}
inline int16_t ShowOldPicture(int16_t kind, int16_t option, const std::string& name, int16_t folder,
                              int16_t cell, int16_t layer) {
    return call(g_upcalls.show_old_picture, kind, option, name, folder, cell, layer);
}
inline void EraseAllPictures() {
    call(g_upcalls.erase_all_pictures);
}
inline void buttonsLayout(int button) {
    call(g_upcalls.buttons_layout, button);
}
inline void set_window_defaults(int control) {
    call(g_upcalls.set_window_defaults, control);
}
inline void WindowSettingsButtons() {
    call(g_upcalls.window_settings_buttons);
}
inline void switch_to_sales() {
    call(g_upcalls.switch_to_sales);
}
inline void switch_to_purchasing() {
    call(g_upcalls.switch_to_purchasing);
}
inline int delete_order() {
    return call(g_upcalls.delete_order);
}
inline void duplicate_order_record() {
    call(g_upcalls.duplicate_order_record);
}
inline void duplicate_item_record() {
    call(g_upcalls.duplicate_item_record);
}
inline void duplicate_contact_record() {
    call(g_upcalls.duplicate_contact_record);
}
inline void card_type(const std::string& number) {
    call(g_upcalls.card_type, number);
}
inline void payment_amount_to_balance() {
    call(g_upcalls.payment_amount_to_balance);
}
inline void TimeClockButton(int16_t unused, int16_t button) {
    call(g_upcalls.time_clock_button, unused, button);
}
inline void UpdateLorvik() {
    call(g_upcalls.update_lorvik);
}
inline int ScanOrders(int16_t kind, int16_t folder, int16_t mode) {
    return call(g_upcalls.scan_orders, kind, folder, mode);
}
// The columns and formats of table 1's or 2's rows as their list gives them, the columns shown
// kept; left as they are without the reports.
inline void list_row_columns(int table, std::array<int16_t, 21>& columns,
                             std::array<int16_t, 21>& formats) {
    call(g_upcalls.list_row_columns, table, columns, formats);
}
inline int item_Browser(int browser, std::string_view text) {
    return call(g_upcalls.item_browser, browser, text);
}
inline int contact_Browser(int browser, std::string_view text) {
    return call(g_upcalls.contact_browser, browser, text);
}
inline void handle_edit(int16_t field) {
    call(g_upcalls.handle_edit, field);
}
inline int UpdateUI(int32_t window) {
    return call(g_upcalls.update_ui, window);
}
inline int RefreshWindow() {
    return call(g_upcalls.refresh_window);
}
inline int change_tab(int16_t tab) {
    return call(g_upcalls.change_tab, tab);
}
inline int window_close(int window) {
    return call(g_upcalls.window_close, window);
}
inline int MakeHomeWindow() {
    return call(g_upcalls.make_home_window);
}
inline int keypress(int key) {
    return call(g_upcalls.keypress, key);
}
inline int ScrollDatabase(int direction) {
    return call(g_upcalls.scroll_database, direction);
}
inline int build_browser_menu() {
    return call(g_upcalls.build_browser_menu);
}
inline int build_report_menu(int16_t table) {
    return call(g_upcalls.build_report_menu, table);
}
inline int buildfieldmenu(int16_t layer) {
    return call(g_upcalls.buildfieldmenu, layer);
}
inline int buildcommandmenu(int16_t layer) {
    return call(g_upcalls.buildcommandmenu, layer);
}
inline int update_menu(int16_t w) {
    return call(g_upcalls.update_menu, w);
}
inline int update_buttons(int16_t w) {
    return call(g_upcalls.update_buttons, w);
}
inline int buttontext(int16_t b, int16_t state) {
    return call(g_upcalls.buttontext, b, state);
}
inline int seteditmenu() {
    return call(g_upcalls.seteditmenu);
}
inline int BuildToolbar(int8_t n) {
    return call(g_upcalls.build_toolbar, n);
}
inline int calculate_toolbar() {
    return call(g_upcalls.calculate_toolbar);
}
inline int SetToolbarIcons() {
    return call(g_upcalls.set_toolbar_icons);
}
inline int ToolBar(int16_t top, int16_t width, int16_t height, int16_t count, int16_t first,
                   int16_t orientation) {
    return call(g_upcalls.tool_bar, top, width, height, count, first, orientation);
}
inline void toolbar_item_enable(int16_t n, int16_t id, bool enabled) {
    call(g_upcalls.toolbar_item_enable, n, id, enabled);
}
inline int SearchFieldSetFocus(platform::ToolbarViewRef view, uint8_t flag) {
    return call(g_upcalls.search_field_set_focus, view, flag);
}
inline void search_field_changed(const std::string& text) {
    call(g_upcalls.search_field_changed, text);
}
inline int InstallMyWindowHandler(int window) {
    return call(g_upcalls.install_my_window_handler, window);
}
inline int savebackup() {
    return call(g_upcalls.savebackup);
}
} // namespace up
