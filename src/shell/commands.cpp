// The dispatcher: entry steps and the switch on the command number.
#include "shell/commands.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "drawer/authorisation.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "tender/card_commands.h"

namespace {

CommandObserver g_observer = nullptr; // sees every pair that reaches the number switch

// Step 3: an edit field open on the items or contacts tab. False when the command is dropped.
bool settle_open_field(int16_t number, int16_t item) {
    if ((gAT != kItemsTab && gAT != kContactsTab) || g_editfield == 0) return true;
    if (number == kOnScreenKeyboardCommand) return true;
    if (number == 2 && (item == kEditUndo || item == kEditFieldList)) return true;
    if (number == 2 && item == kEditEditData) return false;
    handle_edit(g_editfield);
    return true;
}

// Step 4: the contextual edit-mode commands.
void contextual_edit_mode(int16_t item) {
    if (g_security_enabled != 1) g_authenticated = 1;
    switch (item) {
    case 2: // Enable Edit Mode
        edit_menu_command(kEditEditMode);
        break;
    case 3: // the field's drop-down list request
        if (gEM == 0) {
            // Repeat the request once edit mode is on. When switching it on has to wait for the
            // authorisation window, drop the request instead: replaying it on every pass would
            // reopen the window on every pass. The user asks again once authorised.
            const uint32_t asked = authorisation_requests();
            queue_command(kLayoutBackgroundMenu, 3);
            edit_menu_command(kEditEditMode);
            if (authorisation_requests() != asked && g_menuNum == kLayoutBackgroundMenu &&
                g_menuItem == 3)
                queue_command(kNoCommand, 0);
        } else if (g_editfield == 0) {
            queue_command(kDropDownListCommand);
        } else {
            file_menu_command(kFileSave);
        }
        break;
    default:
        break;
    }
}

void dispatch(int16_t number, int16_t item) {
    switch (number) {
    case kHelpMenu:
        help_menu_command(item);
        return;
    case 1:
        file_menu_command(item);
        return;
    case 2:
        edit_menu_command(item);
        return;
    case 3:
        command_menu_command(item);
        return;
    case 4:
        document_menu_command(item);
        return;
    case 5:
        database_menu_command(item);
        return;
    case 100:
        layout_menu_command(item);
        return;
    case 110: // layout designer Settings
    case 111: // field list
    case 112: // control list
        designer_submenu_command(number, item);
        return;
    case 113:
        utilities_menu_command(item);
        return;
    case 124:
        special_menu_command(item);
        return;
    case 254: // the application menu's About item
        about_command(item);
        return;
    case 1004: // a field's value
    case 1100: // record history
    case 1102: // layout palette pop-up buttons
    case 1103:
    case 1104:
        contextual_menu_command(number, item);
        return;
    case 2775:
        internal_command_a(number, item);
        return;
    case 6055:
        internal_command_b(number, item);
        return;
    case 850:
    case 901:
        print_entry_command(number, item);
        return;
    case 31006: // start-up completion
    case 2311:  // the kiosk's sales
    case 3000:  // the kiosk report export
        session_command(number, item);
        return;
    default:
        break;
    }
    if (number >= 222 && number <= 285)
        internal_command_a(number, item);
    else if (number >= 286 && number <= 505)
        internal_command_b(number, item);
    else if ((number >= 603 && number <= 625) || (number >= 801 && number <= 807))
        print_entry_command(number, item);
    else if (number >= 3002 && number <= 19200)
        session_command(number, item);
    else if (number >= 31000 && number <= 31117)
        card_command(number, item);
    // Any other number (the contextual menus 1001-1003 and 1005-1010 among them, whose own
    // handler carries out their choices) is dropped.
}

} // namespace

void set_command_observer(CommandObserver observer) {
    g_observer = observer;
}

int menu_actions() {
    gactiveWnd = platform::front_window();
    const int16_t number = g_menuNum;
    const int16_t item = g_menuItem;
    const bool from_user = g_command_from_user;
    g_menuNum = 0;
    g_menuItem = 0;
    g_command_from_user = false;
    if (number == 0) return 0;
    // Commands the user gave announce what they reach that is not built yet.
    const platform::UnbuiltUserAction user_action(from_user);
    if (!settle_open_field(number, item)) return 0;
    if (g_observer) g_observer(number, item);
    if (number == kLayoutBackgroundMenu) {
        contextual_edit_mode(item);
        return 0;
    }
    dispatch(number, item);
    return 0;
}
