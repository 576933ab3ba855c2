// Keyboard focus routines. See key_focus.h.
#include "reports/key_focus.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/search_field.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "tender/card_gateway_window.h"

namespace {

constexpr int kItemSearchField = 1131;
constexpr int kContactSearchField = 2131;

// The list search fields: a person's typing is kept as the search text (slot 616); the search
// button or Return searches the list for it, the cancel button or Escape empties it and lists
// everything. The main loop runs the list's search command.
void attach_search_handling(int window, int control) {
    const int16_t command =
        control == kItemSearchField ? kListAllItemsCommand : kListAllContactsCommand;
    // The handler runs long after this function has returned, so it captures the command by value.
    platform::set_search_field_handler(window, control,
                                       [command](int, int, int event, const std::string& text) {
                                           switch (event) {
                                           case platform::kSearchTextChanged:
                                               up::search_field_changed(text);
                                               break;
                                           case platform::kSearchAccepted:
                                               // The text goes into the slot before the command is
                                               // queued, because the command runs later from the
                                               // main loop and searches for what the slot holds
                                               // then. It is cut to 255 characters.
                                               g_array_A[kSearchSlot] = text.substr(0, 255);
                                               queue_command(command);
                                               break;
                                           case platform::kSearchCancelled:
                                               // The same list command serves for clearing: with an
                                               // empty search text it lists everything.
                                               g_array_A[kSearchSlot].clear();
                                               queue_command(command);
                                               break;
                                           default:
                                               break;
                                           }
                                       });
}

} // namespace

// Checks the window number first, so -1 means only that the number is not handled; a window or
// control that does not exist still gives 0.
int SetControlFocus(int window, int control, int focus) {
    int target = 0;
    if (window == kItemListWindow || window == kContactListWindow)
        target = window;
    else if (window == kCardGatewayWindowID)
        target = kCardGatewayWindow;
    else
        return -1;
    if (!platform::window_exists(target)) return 0;
    // Focus is dropped before the control is looked at, so a zero focus or a missing control
    // leaves the window with no focused control.
    platform::set_keyboard_focus(target, 0);
    if (focus == 0 || !platform::control_exists(target, control)) return 0;
    platform::set_keyboard_focus(target, control);
    // Attached each time the field gains focus, so a rebuilt window gets its handler without a
    // separate setup call.
    if (control == kItemSearchField || control == kContactSearchField)
        attach_search_handling(target, control);
    return 0;
}

// Acts on whichever window is in front at the time of the call, and returns 0 whether or not a
// search view was found.
int FocusSearch(int focus) {
    const int window = platform::front_window();
    const platform::ToolbarViewRef view = platform::toolbar_find_view(window, kToolbarSearchViewId);
    if (view != 0) up::SearchFieldSetFocus(view, uint8_t(focus != 0));
    return 0;
}
