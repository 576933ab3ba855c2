// The command ranges whose cases are not built yet. Each drop names the command, so the console
// shows which one a user reached. A range's topic file replaces its function here.
#include "shell/commands.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/window_numbers.h"
#include "drawer/drawer_commands.h"
#include "layout/mouse_release.h"
#include "orders/kits.h"
#include "orders/line_record.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "records/special_pricing.h"
#include "setup/font_panel_handlers.h"
#include "setup/help_documents.h"
#include "setup/links.h"
#include "setup/list_window_settings.h"
#include "setup/preferences_window.h"
#include "setup/printer_window.h"
#include "setup/window_settings.h"
#include "shell/command_names.h"
#include "shell/print_commands.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkey_editor.h"

namespace {

void drop(int16_t number, int16_t item) {
    unbuilt(command_name(number, item).c_str());
}

} // namespace

// clang-format off
void designer_submenu_command(int16_t number, int16_t item) { drop(number, item); }
void utilities_menu_command(int16_t item) { drop(113, item); }
void special_menu_command(int16_t item) { drop(124, item); }
void contextual_menu_command(int16_t number, int16_t item) { drop(number, item); }
// clang-format on
