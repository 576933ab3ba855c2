// Setting all fields or controls to the current cell (see set_all.h).
#include "designer/set_all.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>

namespace {

constexpr int kHighestWindowOrTab = 120;
constexpr int kLastSource = 100;
constexpr int kLastTarget = 99;
constexpr int kColourRows = 6;
constexpr int kLineListButton = 79;
// The window's own appearance cells (label colours, window colour, field font, shadow, list
// grid) keep their values when the fields take a cell's look; 76 is an ordinary cell here.
constexpr int kOwnFieldCells[] = {74, 75, 77, 78, kLineListButton};

bool excluded(int kind, int c) {
    if (kind == 1) return c == kLineListButton;
    return std::find(std::begin(kOwnFieldCells), std::end(kOwnFieldCells), c) !=
           std::end(kOwnFieldCells);
}

// The starter's look (theme 1): background and text colours by use.
struct Look {
    platform::RGBColor back, text;
};
constexpr platform::RGBColor rgb(uint32_t hex) {
    return {uint16_t(((hex >> 16) & 0xFF) * 257), uint16_t(((hex >> 8) & 0xFF) * 257),
            uint16_t((hex & 0xFF) * 257)};
}
constexpr Look kFieldLook{rgb(0xffffff), rgb(0x1d2b36)};
constexpr Look kButtonLook{rgb(0x2c5f7f), rgb(0xffffff)};
constexpr Look kLabelLook{rgb(0xe9eef2), rgb(0x3b4a57)};
constexpr Look kWindowLook{rgb(0xe9eef2), rgb(0x1d2b36)};
constexpr Look kShadowLook{rgb(0x9aa8b4), rgb(0x1d2b36)};
constexpr int kStarterTheme = 1;
constexpr int kLabelCell = 74, kWindowCell = 75, kShadowCell = 78;

void give_look(int cell, int layer, const Look& look) {
    const uint16_t rows[kColourRows] = {look.back.red, look.back.green, look.back.blue,
                                        look.text.red, look.text.green, look.text.blue};
    for (int row = 0; row < kColourRows; ++row)
        color_at(cell, row, layer) = rows[row];
    font_at(cell, 0, layer) = int16_t(platform::kArialFont);
}

// After a change of every cell's look: the cached pictures go and the window is redrawn.
void looks_changed() {
    g_touchpad = 0;
    g_print_layout = 0;
    g_layout_format = 0;
    // Only with the selling window in front does its last tab come back: elsewhere the next
    // clicks, Undo and Save must stay on the window's own layer.
    if (platform::front_window() == kSellingWindow && g_store_window1_tab != 0)
        gAT = g_store_window1_tab;
    kill_allpictures();
    gWR = 1;
}

} // namespace

int set_theme(int window, int16_t tab, int16_t kind) {
    if (kind != kStarterTheme || window < 0 || window > kHighestWindowOrTab || tab < 0 ||
        tab + kControlLayerOffset >= kLayoutLayers)
        return 0;
    up::savebackup();
    const int controls = tab + kControlLayerOffset;
    for (int c = 1; c <= kLastTarget; ++c) {
        if (!excluded(0, c)) give_look(c, tab, kFieldLook);
        if (!excluded(1, c)) give_look(c, controls, kButtonLook);
    }
    give_look(kLabelCell, tab, kLabelLook);
    give_look(kWindowCell, tab, kWindowLook);
    give_look(kShadowCell, tab, kShadowLook);
    looks_changed();
    return 0;
}

int set_theme_current(int window, int16_t tab, int16_t kind, int16_t cell) {
    if (window < 0 || window > kHighestWindowOrTab || tab < 0 || tab > kHighestWindowOrTab ||
        cell < 1 || cell > kLastSource)
        return 0;
    up::savebackup();
    const int layer = kind == 1 ? gAT + kControlLayerOffset : gAT;
    const int font_rows = kind == 1 ? 3 : 1; // controls: family, size, style; fields: family
    for (int c = 1; c <= kLastTarget; ++c) {
        if (c == cell || excluded(kind, c)) continue;
        for (int row = 0; row < kColourRows; ++row)
            color_at(c, row, layer) = color_at(cell, row, layer);
        for (int row = 0; row < font_rows; ++row)
            font_at(c, row, layer) = font_at(cell, row, layer);
    }
    looks_changed();
    return 0;
}
