// Keyboard focus routines. See key_focus.h.
#include "reports/key_focus.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "shell/toolbars.h"
#include "tender/card_gateway_window.h"

namespace {

constexpr int kItemSearchField = 1131;
constexpr int kContactSearchField = 2131;
constexpr int kToolbarSearchView = 100;
constexpr uint8_t kReturnChar = 13;
constexpr uint8_t kEnterChar = 3;
constexpr uint8_t kEscapeChar = 27;

// The list search fields: Return (accepted) searches for the text, Escape (cancelled) clears it
// and lists everything; both are run by the main loop as the list's search command.
void attach_search_handling(int window, int control) {
    const int16_t command =
        control == kItemSearchField ? kListAllItemsCommand : kListAllContactsCommand;
    platform::set_edit_key_filter(window, control, [command](int w, int c, uint8_t ch, uint16_t) {
        if (ch == kReturnChar || ch == kEnterChar) {
            queue_command(command);
            return false;
        }
        if (ch == kEscapeChar) {
            platform::set_control_text(w, c, "");
            queue_command(command);
            return false;
        }
        return true;
    });
}

} // namespace

int SetControlFocus(int window, int control, int focus) {
    int target = 0;
    if (window == kItemListWindow || window == kContactListWindow)
        target = window;
    else if (window == kCardGatewayWindowID)
        target = kCardGatewayWindow;
    else
        return -1;
    if (!platform::window_exists(target)) return 0;
    platform::set_keyboard_focus(target, 0);
    if (focus == 0 || !platform::control_exists(target, control)) return 0;
    platform::set_keyboard_focus(target, control);
    if (control == kItemSearchField || control == kContactSearchField)
        attach_search_handling(target, control);
    return 0;
}

int FocusSearch(int focus) {
    const int window = platform::front_window();
    const platform::ToolbarViewRef view = platform::toolbar_find_view(window, kToolbarSearchView);
    if (view != 0) SearchFieldSetFocus(view, uint8_t(focus != 0));
    return 0;
}
