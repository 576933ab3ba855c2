// The Document menu: per-window options, the layout size, the record's text document, the
// window and floating toolbars, the font panel and the display toggles (help tags, locked and
// outlined fields). Every item first ends the field being typed in.
#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/route_trace.h"
#include "common/tab_numbers.h"
#include "common/toolbar_helpers.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "designer/palette_actions.h"
#include "drawer/authorisation.h"
#include "layout/window_closing.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/options_window.h"
#include "setup/font_panel_handlers.h"
#include "setup/help_documents.h"
#include "setup/list_window_settings.h"
#include "setup/window_settings.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "touchkeys/floating_toolbar.h"

namespace {

constexpr int16_t kManagerApprovalPlacement = 4;   // where the approval notice is shown
constexpr int16_t kLastManagerRole = 3;            // roles 1-3 may open the order's options
// The numbers have gaps, so a search has to walk this list and not a range from 1 to 9.
constexpr int kToolbarNumbers[] = {1, 2, 3, 5, 9}; // the window toolbars that exist

// The items and contacts windows open their options with no role check. From the selling, home and
// find windows the item works as a toggle: an options window already up is put away, otherwise one
// opens on the sales order tab once the role check passes.
void options(int front) {
    if (front == kItemsWindow || front == kContactsWindow) {
        note_route("BuildItemOptionsWnd", gAT);
        BuildItemOptionsWnd();
        return;
    }
    if (front != kSellingWindow && front != kHomeWindow && front != kFindWindow) return;
    // Tested before the tab and the role, so an open options window can be put away from whichever
    // tab is showing. The close is a request left in g_windowtoclose, not done here.
    if (window_state(kOptionsWindow) != 0) {
        g_windowtoclose = kOptionsWindow;
        return;
    }
    if (gAT != kSalesOrderTab) return;
    // With security on, a signed-in level 3 passes, while level 4, or g_authenticated at 0, gets
    // the approval notice and this call ends without opening the options. With g_security_enabled
    // at 0 the level is not looked at.
    if (g_security_enabled == 1 && (g_authenticated == 0 || g_authorize_level > kLastManagerRole)) {
        note_route("manager_approval", kManagerApprovalPlacement);
        manager_approval(kManagerApprovalPlacement);
        return;
    }
    note_route("BuildItemOptionsWnd", gAT);
    BuildItemOptionsWnd();
}

// The window toolbar attached to window w; 0 when it has none.
platform::ToolbarRef window_toolbar(int w) {
    // The first match in list order wins. Existence is tested first, so a missing toolbar is never
    // asked for its window.
    for (int n : kToolbarNumbers) {
        const platform::ToolbarRef ref = ToolbarGetRef(n);
        if (platform::toolbar_exists(ref) && platform::toolbar_window(ref) == w) return ref;
    }
    return 0;
}

void toggle_window_toolbar(int front) {
    if (front != kSellingWindow && front != kItemsWindow && front != kContactsWindow &&
        front != kReportBrowserWindow)
        return;
    platform::select_window(front);
    const platform::ToolbarRef ref = window_toolbar(front);
    // By now the window has been selected, even when it turns out to have no toolbar to show or
    // hide.
    if (ref == 0) return;
    platform::toolbar_set_visible(ref, !platform::toolbar_visible(ref));
}

void remove_toolbar() {
    win_pos(kFloatingToolbarWindow);
    note_route("TBIcons", kFloatingToolbarWindow);
    TBIcons();
}

// Help tags: on turns off, off turns on; any other value is left alone. Memory only.
void help_tags() {
    // A reference, so the assignments below change the preference table itself.
    int32_t& pref = g_pref_A[kPrefHelpTags];
    if (pref == 1) {
        pref = 0;
        platform::menu_item_set(kDocumentMenu, kDocumentShowHelpTags, platform::kItemOn,
                                "Enable Help Tags");
    } else if (pref == 0) {
        pref = 1;
        platform::menu_item_set(kDocumentMenu, kDocumentShowHelpTags, platform::kItemChecked,
                                "Help Tags Enabled");
    }
}

// The designed windows are tested first, so one that is also the active list window gets
// print_attributes. A front window of neither kind is left alone.
void window_settings(int front) {
    const bool designed = (front >= kSellingWindow && front <= kPaymentsWindow) ||
                          front == kHomeWindow || front == kTouchPadWindow ||
                          front == kAddToOrderWindow;
    if (designed)
        print_attributes();
    else if (front == g_activelistwindow)
        print_list_attributes();
}

} // namespace

void document_menu_command(int16_t item) {
    handle_edit(g_editfield);
    // Read after the edit has ended, so the item acts on whichever window is in front at that
    // point.
    const int front = platform::front_window();
    switch (item) {
    case kDocumentOptions:
        options(front);
        break;
    case kDocumentAdjustLayoutSize:
        // Has to run before LayoutEditor, while the tab's layout is still as the editor will find
        // it.
        save_layoutmode(gAT, kUndoLayer);
        note_route("LayoutEditor", gAT);
        LayoutEditor();
        break;
    case kDocumentTextDocument:
        text_document_command();
        break;
    case kDocumentToggleWindowToolbar:
        toggle_window_toolbar(front);
        break;
    case kDocumentRemoveToolbar:
        remove_toolbar();
        break;
    case kDocumentShowFonts:
        FPShowHideFontPanel();
        break;
    case kDocumentShowHelpTags:
        help_tags();
        break;
    case kDocumentLockFields:
        // 0 becomes 1 and every other value becomes 0, so the check mark's test against 1 agrees
        // with the flag.
        gLockFields = gLockFields == 0 ? 1 : 0;
        platform::menu_item_check(kDocumentMenu, kDocumentLockFields, gLockFields == 1);
        break;
    case kDocumentOutlineFields:
        gOutineLayout = gOutineLayout == 0 ? 1 : 0;
        platform::menu_item_check(kDocumentMenu, kDocumentOutlineFields, gOutineLayout == 1);
        // Outlines change what is drawn, so a redraw is requested; the lock toggle above asks for
        // none.
        gWR = 1;
        break;
    case kDocumentWindowSettings:
        window_settings(front);
        break;
    default: // Picture Document does nothing
        break;
    }
}
