// The font panel's handlers (see font_panel_handlers.h).
#include "setup/font_panel_handlers.h"

#include "common/command_numbers.h"
#include "designer/font_panel.h"
#include "platform/controls.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "storage/cell_tables.h"

#include <map>

namespace {

// Keeps the platform's font panel and the program's fonts in step in both directions. A choice in
// the panel arrives as an application event and goes to set_font; a focus change in a window, or a
// call for a layout cell, sets the panel's selection. The installers register small lambdas that
// forward to the public handlers, and the map of references keeps each window to one focus
// handler.
constexpr int kInstallFailed = -50;

// The focus handler of each window that has one, by window number.
std::map<int, long> g_focus_handlers;

} // namespace

int InstallFontPanelSelectionEventHandler() {
    const long ref = platform::install_event_handler(
        {platform::TargetKind::Application, 0},
        {{platform::kEventClassFont, platform::kEventFontSelection}},
        [](const platform::Event& e, void*) { return FontPanelSelectionEventHandler(e); });
    // Only a positive reference counts as installed; anything else becomes kInstallFailed.
    return ref > 0 ? 0 : kInstallFailed;
}

int FontPanelSelectionEventHandler(const platform::Event& event) {
    if (event.type.event_class == platform::kEventClassFont &&
        event.type.kind == platform::kEventFontSelection)
        set_font(event);
    return 0;
}

int InstallWindowFocusHandler(int window) {
    // Each edit field opened in a window asks again; one handler does the work.
    if (auto it = g_focus_handlers.find(window); it != g_focus_handlers.end())
        platform::remove_event_handler(it->second);
    const long ref = platform::install_event_handler(
        {platform::TargetKind::Window, window},
        {{platform::kEventClassWindow, platform::kEventWindowFocusAcquired},
         {platform::kEventClassWindow, platform::kEventWindowFocusRelinquished}},
        [](const platform::Event& e, void*) { return WindowFocusHandler(e); });
    if (ref <= 0) {
        // The old reference has already been removed from the platform. Dropping the entry keeps
        // the next call from removing it a second time.
        g_focus_handlers.erase(window);
        return kInstallFailed;
    }
    g_focus_handlers[window] = ref;
    return 0;
}

int WindowFocusHandler(const platform::Event& event) {
    if (event.type.event_class != platform::kEventClassWindow) return platform::kEventNotHandledErr;
    const int window = event.target.number;
    if (event.type.kind == platform::kEventWindowFocusRelinquished) {
        platform::font_panel_clear_selection();
    } else if (event.type.kind == platform::kEventWindowFocusAcquired) {
        const int control = platform::keyboard_focus(window);
        // A control number of 0 means nothing in the window has the focus, and the panel then
        // keeps its present selection.
        if (control != 0) {
            const platform::ControlFont f = platform::control_font(window, control);
            // The panel needs a real font and size: a negative font becomes the system font, and a
            // size of 0 or less becomes 12. The style passes unchanged.
            platform::font_panel_set_selection(
                {f.font < 0 ? platform::kSystemFont : f.font, f.size > 0 ? f.size : 12, f.style});
        }
    }
    // The window's own handlers see focus changes too.
    return platform::kEventNotHandledErr;
}

int font_panel_on_cell(int16_t cell, int16_t layer) {
    // The second argument of font_at picks the part: 0 family, 1 size, 2 style. A stored size of 0
    // is shown as 12, without changing the cell.
    const int family = font_at(cell, 0, layer);
    const int size = font_at(cell, 1, layer);
    platform::font_panel_set_selection({family, size > 0 ? size : 12, font_at(cell, 2, layer)});
    if (!platform::font_panel_visible()) platform::font_panel_show();
    // The panel is up by this point whichever way the test above went, so the title can be set
    // without asking again.
    platform::menu_item_set(kDocumentMenu, kDocumentShowFonts, platform::kItemOn,
                            "Hide Font Panel");
    return 0;
}

int FPShowHideFontPanel() {
    if (platform::font_panel_visible())
        platform::font_panel_hide();
    else
        platform::font_panel_show();
    // Visibility is asked again after the switch, so the title follows the state the panel is
    // really in.
    platform::menu_item_set(kDocumentMenu, kDocumentShowFonts, platform::kItemOn,
                            platform::font_panel_visible() ? "Hide Font Panel" : "Show Font Panel");
    return 0;
}
