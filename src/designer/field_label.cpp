// The field-label window (see field_label.h).
#include "designer/field_label.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "designer/layout_palette.h"
#include "layout/window_closing.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/field_grid.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kWidth = 230;
constexpr int kHeight = 80;
constexpr int kLabelFontSize = 13;
constexpr int kBold = 1;
// Bounds the cells that can be renamed; clicked_layer turns away 0 and anything above 100.
constexpr int kLastLabelledCell = 100;

// The clicked cell's layer, or -1 when no cell 1-100 is named.
int clicked_layer() {
    if (g_lastcell < 1 || g_lastcell > kLastLabelledCell) return -1;
    if (g_controlrect_clicked == 0) return gAT;
    // Control cells live ten layers above their data layer, so on tab 3 a clicked control gives
    // layer 13.
    if (g_controlrect_clicked == 1) return gAT + kControlLayerOffset;
    return -1;
}

} // namespace

// Creates the window on first use only; later calls reuse it and just reload the text. A failed
// creation also returns 0, but leaves the open flag and the focus state untouched.
int BuildFieldEditWnd() {
    const int w = kFieldLabelWindow;
    if (!platform::window_exists(w)) {
        const platform::Rect screen = platform::screen_available_bounds();
        // Centred across and a third of the way down: on a 1440 by 900 screen the offsets are 605
        // and 273. The max keeps the corner on a screen smaller than the window.
        const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
        const int top = screen.top + std::max(0, (screen.height() - kHeight) / 3);
        if (platform::create_window(w, platform::WindowKind::FloatingPalette,
                                    platform::make_rect(top, left, top + kHeight, left + kWidth),
                                    "Change Field Label") != 0)
            return 0;
        using platform::ControlKind;
        using platform::make_rect;
        platform::create_control(w, kFieldLabelEdit, ControlKind::EditText,
                                 make_rect(20, 23, 36, 208));
        platform::ControlFont font;
        font.font = g_arialfont;
        font.size = kLabelFontSize;
        font.style = kBold;
        font.just = platform::TextJust::Left;
        platform::set_control_font(w, kFieldLabelEdit, font);
        platform::create_control(w, kFieldLabelDone, ControlKind::PushButton,
                                 make_rect(50, 85, 67, 142), "Done");
        platform::create_control(w, kFieldLabelChange, ControlKind::PushButton,
                                 make_rect(50, 154, 67, 211), "Change");
        platform::set_default_button(w, kFieldLabelChange);
    }
    const int layer = clicked_layer();
    platform::show_window(w);
    platform::select_window(w);
    // With no cell named the edit field is emptied, so the label of an earlier cell does not
    // linger.
    platform::set_control_text(w, kFieldLabelEdit,
                               layer < 0 ? std::string() : field_label(g_lastcell, layer));
    g_windowopen_A[w] = 1;
    // g_edit_tab_field records which control has the focus, so the focus is requested only when it
    // is not already recorded here.
    if (g_edit_tab_field != kFieldLabelEdit) {
        platform::set_keyboard_focus(w, kFieldLabelEdit);
        g_edit_tab_field = kFieldLabelEdit;
    }
    return 0;
}

int button_fieldedit(int button) {
    const int w = kFieldLabelWindow;
    if (button == kFieldLabelDone) {
        CloseWindow(int16_t(w));
        g_windowopen_A[w] = 0;
        return 0;
    }
    if (button != kFieldLabelChange) return 0;
    // The cell is looked up again at the press, so the text goes to the cell that is clicked now,
    // which may differ from the one shown when the window was opened.
    const int layer = clicked_layer();
    if (layer < 0) return 0; // no cell named: nothing to rename
    const std::string text = strip_return(platform::control_text(w, kFieldLabelEdit));
    set_field_label(g_lastcell, layer, text);
    // Each menu item has the number of its cell, so cell 12 renames item 12. The menu is chosen by
    // the same flag that chose the layer, which keeps the two in step.
    const int16_t menu = g_controlrect_clicked == 1 ? kControlListMenu : kFieldListMenu;
    platform::menu_item_set_title(menu, g_lastcell, text);
    platform::menu_item_check(menu, g_lastcell, true);
    gWR = 1;
    // The layout palette shows the label too, and is updated only while it is both marked open and
    // present.
    if (window_state(kLayoutPaletteWindow) != 0 && platform::window_exists(kLayoutPaletteWindow))
        platform::set_control_text(kLayoutPaletteWindow, 4312, text);
    return 0;
}
