// Size, style and font menus, and the designer menus' items (see cell_styles.h).
#include "designer/cell_styles.h"

#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/palette_choices.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"

#include <string>

namespace {

// Fills the designer menus and writes size, style, alignment and font choices into the layout
// tables. fill_designer_menu takes items from string lists, or from the known fonts for the font
// menu. MenuSize and MenuFont read the chosen item's title back from the menu, so it must be
// filled before a choice is handled. Each handler checks the front window, updates the clicked
// cell, the flagged cells or both, and ends with a redraw request.
constexpr int16_t kMenuListBase = 10000; // menu m's items are string list 10000 + m
constexpr int kStyleBits = 7;            // items 2-8 toggle bits 0-6
constexpr int16_t kAlignLeftItem = 10;
constexpr int16_t kAlignRightItem = 12;

// The string list of a designer menu; the context menu's 105 and 110 share the palette's lists.
int16_t menu_list(int16_t menu) {
    if (menu == kAttributesMenu) return kMenuListBase + kPaletteAttributesMenu;
    if (menu == kSettingsMenu) return kMenuListBase + kPaletteCellMenu;
    return int16_t(kMenuListBase + menu);
}

bool edited_window(int w) {
    return (w >= kSellingWindow && w <= kPaymentsWindow) || w == kTouchPadWindow;
}

// Font and type-style choices accept the report window through this test; MenuSize uses the
// narrower edited_window.
bool wider_set(int w) {
    return edited_window(w) || w == kReportWindow;
}

} // namespace

void fill_designer_menu(int16_t menu) {
    if (!platform::menu_exists(menu)) platform::menu_create(menu, "");
    // Clearing an existing menu first lets it be refilled without doubling its items.
    platform::menu_clear(menu);
    if (menu == kPaletteFontMenu) {
        for (const std::string& name : platform::known_font_names())
            platform::menu_append(menu, name);
        return;
    }
    const int16_t list = menu_list(menu);
    for (int16_t k = 1; k <= 100; ++k) {
        const std::string entry = app_resource_string(list, k);
        // The first empty string ends the list, so a gap would hide every entry after it.
        if (entry.empty()) break;
        if (entry == "-")
            platform::menu_append_separator(menu);
        else
            platform::menu_append(menu, entry);
    }
}

void build_designer_menus() {
    for (int16_t menu : {kPaletteFontMenu, kPaletteSizeMenu, kPaletteStyleMenu, kPaletteColorMenu,
                         kPaletteAttributesMenu, kPaletteCellMenu})
        fill_designer_menu(menu);
}

int MenuSize(int16_t item, int16_t L) {
    const std::string text = platform::menu_item_title(kPaletteSizeMenu, item);
    // The size is the number in the item's title, not its position in the menu.
    const int s = int(text_int(text));
    g_fontsizeselected = int16_t(s);
    const int front = platform::front_window();
    const int c = g_lastcell;
    if ((front == g_activelistwindow || edited_window(front)) && designable(c, L)) {
        font_at(c, 1, L) = int16_t(s);
        int width = 0, h = 0;
        platform::measure_text(text, width, h);
        // Grows a cell too low for its text and never shrinks one. With size 12, measured height
        // 15 and edges 100 to 120, 20 is less than 27, so the bottom moves to 127.
        if (cell_at(c, 2, L) - cell_at(c, 0, L) < s + h)
            cell_at(c, 2, L) = int16_t(cell_at(c, 0, L) + s + h);
    }
    // Cell 0 is always in range, so designable(0, L) tests just the layer and its control layer.
    // Flagged cells get the size but keep their height.
    if (edited_window(front) && g_Select_all == 1 && g_totalfields >= 1 && designable(0, L))
        for_each_selected(L, [&](int n, int l) { font_at(n, 1, l) = int16_t(s); });
    redraw_designed_window();
    return 0;
}

int MenuStyle(int16_t item, int16_t L) {
    const int front = platform::front_window();
    const int c = g_lastcell;
    if (item >= 1 && item <= 8) {
        // Item 1 clears every style; items 2-8 toggle one bit in the running gStyle, not in the
        // cell's stored style. From gStyle 1, item 3 gives 3, and choosing it again gives 1.
        if (item == 1)
            gStyle = 0;
        else if (item - 2 < kStyleBits)
            gStyle = int16_t(gStyle ^ (1 << (item - 2)));
        if (front == g_activelistwindow) platform::text_face(gStyle);
        if (wider_set(front)) {
            if (g_Select_all == 0 && designable(c, L)) {
                font_at(c, 2, L) = gStyle;
                g_fontstyleselected = gStyle;
            } else if (g_Select_all == 1 && designable(0, g_the_layer)) {
                // In select-all mode the style goes to flagged cells on g_the_layer, not on L, and
                // g_fontstyleselected is left alone.
                for_each_selected(g_the_layer, [](int n, int l) { font_at(n, 2, l) = gStyle; });
            }
        }
    } else if (item >= kAlignLeftItem && item <= kAlignRightItem) {
        // Alignment takes the report window but, unlike the style items, not the TouchPad window.
        const bool window =
            (front >= kSellingWindow && front <= kPaymentsWindow) || front == kReportWindow;
        if (window && designable(c, L)) {
            // Items 10, 11 and 12 become 1 left, 2 centre and 3 right.
            const int16_t code = int16_t(item - kAlignLeftItem + 1);
            wfield_at(c, 2, L) = code;
            if (g_Select_all == 1 && designable(0, g_the_layer))
                for_each_selected(g_the_layer, [&](int n, int l) { wfield_at(n, 2, l) = code; });
        }
    }
    redraw_designed_window();
    return 0;
}

int MenuFont(int16_t item, int16_t L) {
    const std::string name = platform::menu_item_title(kPaletteFontMenu, item);
    if (!name.empty()) {
        const int16_t number = int16_t(platform::font_number(name));
        // Remembered even if the front window then accepts no change.
        g_fontselected = number;
        const int front = platform::front_window();
        const int c = g_lastcell;
        if (wider_set(front) && designable(c, L)) {
            font_at(c, 0, L) = number;
            if (g_Select_all == 1)
                for_each_selected(L, [&](int n, int l) { font_at(n, 0, l) = number; });
        } else if (front == g_activelistwindow && designable(c, L)) {
            // A list window outside the wider set changes the clicked cell only, whatever
            // g_Select_all says.
            font_at(c, 0, L) = number;
        }
    }
    redraw_designed_window();
    return 0;
}
