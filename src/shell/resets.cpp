// The list of every topic's reset function.
#include "shell/resets.h"

#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/menu_ids.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/picture_types.h"
#include "common/platform_wrappers.h"
#include "common/print_state.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/toolbar_state.h"
#include "designer/cell_selection.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "designer/field_selector.h"
#include "designer/layout_mode.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "exchange/browser_export.h"
#include "exchange/downloads.h"
#include "exchange/end_of_day.h"
#include "exchange/file_import.h"
#include "exchange/fixed_width_export.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "exchange/old_database.h"
#include "exchange/report_export.h"
#include "exchange/tablet_orders.h"
#include "exchange/uploads.h"
#include "exchange/web_orders.h"
#include "layout/barcodes.h"
#include "layout/context_menus.h"
#include "layout/control_clicks.h"
#include "layout/day_end_reports.h"
#include "layout/field_links.h"
#include "layout/hit_testing.h"
#include "layout/label_printing.h"
#include "layout/layout_dragging.h"
#include "layout/finger_fit.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/mouse_release.h"
#include "layout/order_line_clicks.h"
#include "layout/print_jobs.h"
#include "layout/remote_printing.h"
#include "layout/window_placement.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_record.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_lines_area.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/order_stepping.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_list.h"
#include "orders/price_shortcuts.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/record_save.h"
#include "records/serial_numbers.h"
#include "records/special_pricing.h"
#include "reports/card_transactions.h"
#include "reports/graphs.h"
#include "reports/list_browsers.h"
#include "reports/order_adding.h"
#include "reports/printed_report.h"
#include "reports/record_browsing.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "reports/report_engine.h"
#include "reports/report_layouts.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "reports/report_window.h"
#include "reports/sales_history.h"
#include "setup/help_documents.h"
#include "setup/links.h"
#include "setup/preferences_window.h"
#include "setup/printer_assignment.h"
#include "shell/dialog_routing.h"
#include "shell/event_routing.h"
#include "shell/globals.h"
#include "shell/internal_commands.h"
#include "shell/layout_menu.h"
#include "shell/menu_state.h"
#include "shell/print_commands.h"
#include "shell/window_events.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/layout_records.h"
#include "storage/layout_saves.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/tab_import.h"
#include "tender/card_client.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_reader.h"
#include "tender/card_swipes.h"
#include "tender/card_types.h"
#include "tender/gift_cards.h"
#include "tender/line_guard.h"
#include "tender/order_totals.h"
#include "tender/payment_capture.h"
#include "tender/payment_details_window.h"
#include "tender/posting.h"
#include "tender/posting_effects.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

// Returns the program's global state to its start values by calling one reset after another; it
// takes no input and reports no failure. start_program reaches it through set_program_defaults,
// before the database folder is found, the preferences are read or the event vectors are
// installed, so what those later steps set is kept. Called with a database open, it would pull
// state from under running code unless those steps were repeated. The blocks roughly follow the
// include folders, but some folders come back further down.
void reset_all_topics() {
    reset_alerts();
    reset_browser_store();
    reset_card_tracks();
    // start_program queues the start-up command after this list has run. The other way round, a
    // queue put back to its empty start state would lose command 31006, and with it the caches,
    // the order list and the log-on.
    reset_command_queue();
    reset_dates();
    reset_design_state();
    reset_drawing();
    reset_field_buffer();
    reset_file_choosing();
    reset_front_window();
    reset_list_boxes();
    reset_lookup();
    reset_notices();
    reset_numbers();
    reset_open_order();
    reset_order_lines();
    reset_platform_wrappers();
    reset_report_state();
    reset_session_state();
    reset_sheets();
    reset_tender_state();
    reset_palette_choices();
    reset_designer_state();
    reset_cell_selection();
    reset_cell_styles();
    reset_layout_mode();
    reset_field_selector();
    reset_authorisation_window();
    reset_edit_mode();
    reset_reconcile();
    reset_security_setup();
    reset_serial_devices();
    reset_session_files();
    reset_session_window();
    reset_kiosk_link();
    reset_kiosk_orders();
    reset_report_export();
    reset_fixed_width_export();
    reset_browser_export();
    reset_end_of_day();
    reset_layout_state();
    reset_layout_scaling();
    reset_finger_fits();
    reset_barcodes();
    reset_label_printing();
    reset_print_jobs();
    reset_remote_printing();
    // This reset and reset_payment_list stand here among the printing calls and again in the
    // orders block, so both run twice in one pass. Each must stay repeatable: it may assign start
    // values, but must not count or toggle.
    reset_order_lines_area();
    reset_payment_list();
    reset_report_printing();
    reset_printer_assignment();
    // Clears the three flags of print_commands.h. If g_printertwo stood at 1, it is 0 after this
    // call and the next Print no longer goes to the full-page printer.
    reset_print_commands();
    reset_day_end_services();
    reset_window_placement();
    reset_hit_testing();
    reset_mouse_release();
    reset_field_links();
    reset_order_line_clicks();
    reset_control_clicks();
    reset_layout_dragging();
    reset_context_menus();
    reset_add_item();
    reset_line_record();
    reset_line_clipboard();
    reset_line_repricing();
    reset_order_stepping();
    reset_price_shortcuts();
    reset_order_entry();
    // Second run of this reset in the pass. Taking out either call still leaves the topic reset
    // once, but changes when that happens relative to the line and entry resets in between.
    reset_order_lines_area();
    reset_order_window_redraw();
    reset_payment_list();
    reset_order_modes();
    reset_order_numbers();
    reset_add_item_window();
    reset_find_window();
    reset_record_save();
    reset_field_editing();
    reset_serial_numbers();
    reset_special_pricing();
    reset_order_adding();
    reset_report_browser();
    reset_report_browser_fill();
    reset_sales_history();
    reset_report_layouts();
    reset_report_window();
    reset_graphs();
    reset_report_columns();
    reset_list_browsers();
    reset_card_transactions();
    reset_printed_report();
    reset_preferences_window();
    reset_links();
    reset_help_documents();
    reset_authorisation();
    reset_color_picker();
    reset_dialog_routing();
    // The vectors that bring events in are installed at the end of start_program, so at start-up
    // no event arrives through them while the routing state is half reset.
    reset_event_routing();
    reset_globals();
    reset_print_state();
    reset_program_names();
    reset_toolbar_state();
    reset_swipe_capture();
    reset_list_state();
    reset_menu_ids();
    reset_internal_commands();
    reset_menu_state();
    reset_layout_menu();
    reset_record_browsing();
    reset_web_orders();
    reset_downloads();
    reset_file_import();
    reset_uploads();
    reset_tablet_orders();
    reset_old_database();
    reset_menu_commands();
    reset_window_events();
    reset_day_totals();
    // The folder table is filled later, by MakeFolderRefs within open_folder_tree, which gives up
    // if a slot of kTreeSlots has an empty path. A reset after that check would undo what it
    // established, so this call belongs ahead of OpenDatabase.
    reset_folders();
    reset_journal();
    reset_layout_records();
    reset_layout_saves();
    // Some calls have no header of the same name: this one, reset_day_end_services,
    // reset_touch_pad_drawing and reset_report_rows_builders. Search for the function, not the
    // file, before treating an include as unneeded.
    reset_field_name_bases();
    reset_list_files();
    reset_order_files();
    // The stored preferences are read by GetPrefValues(0), the first step of OpenDatabase. Code
    // that runs between this reset and that read must not rely on the user's choices.
    reset_preferences();
    reset_tab_import();
    reset_tender_entry();
    reset_card_processing();
    reset_card_gateway();
    reset_card_gateway_window();
    reset_card_reader();
    reset_order_totals();
    reset_card_swipes();
    reset_card_log();
    reset_card_client();
    reset_gift_cards();
    reset_card_type();
    // A posting that a dead process committed is completed by recover_unfinished_posting, which
    // runs after OpenDatabase and so after this reset; what the recovery sets is therefore kept.
    reset_posting();
    reset_posting_effects();
    reset_payment_details_window();
    reset_payment_capture();
    reset_touch_pad();
    reset_touch_pad_drawing();
    reset_touchkey_fields();
    reset_touchkeys_state();
    reset_on_screen_keyboards();
    reset_floating_toolbar();
    reset_picture_types();
    reset_keypad_file();
    reset_pad_setup();
    reset_report_rows();
    reset_report_rows_builders();
    reset_report_dates();
    // The order of the resets matters only where one reads another topic's globals; one that just
    // assigns start values can go anywhere. A new topic needs its header included above and its
    // call in this list, or its globals keep their old values when the list runs again in the same
    // process.
    reset_report_engine();
}
