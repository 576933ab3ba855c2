// Window settings (see window_settings.h).
#include "setup/window_settings.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "layout/layout_scaling.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/windows.h"
#include "setup/font_panel_handlers.h"
#include "storage/cell_tables.h"

#include <algorithm>
#include <string>

namespace {

constexpr int W = kWindowSettingsWindow;
constexpr int kWidth = 276, kHeight = 475;

// Cells of a layer that hold the settings.
constexpr int16_t kListCell = 73;      // background: list colour; text: grid colour
constexpr int16_t kLabelCell = 74;     // field labels: colours and font
constexpr int16_t kWindowCell = 75;    // background: window colour
constexpr int16_t kFieldFontCell = 77; // font of the fields
constexpr int16_t kShadowCell = 78;    // shadow colour (the home window: category touch keys)
constexpr int16_t kRowCell = 80;       // the line list's row: its height
// Cells of layer 0: the keyboard, backdrop and desktop windows' colours and opacities.
constexpr int16_t kKeyboardCell = 39;
constexpr int16_t kBackdropCell = 69;
constexpr int16_t kDesktopCell = 70;
// On the keyboard and backdrop cells this row holds a percentage, although cell_color reads row 3
// as the red of a text colour. Read those cells with `text` false.
constexpr int kOpacityRow = 3;

// Takes left before top, while make_rect wants top, left, bottom, right; the swap happens only
// here.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// A cell keeps its background in colour rows 0-2 and its text colour in rows 3-5, each as red,
// green, blue. With `text` true the rows read are 3, 4 and 5.
platform::RGBColor cell_color(int16_t cell, int layer, bool text) {
    const int row = text ? 3 : 0;
    return {uint16_t(color_at(cell, row, layer)), uint16_t(color_at(cell, row + 1, layer)),
            uint16_t(color_at(cell, row + 2, layer))};
}

// Cell rows 0 to 3 are top, left, bottom and right, so a top of 100 and a bottom of 115 give 15.
int cell_height(int16_t cell, int layer) {
    return cell_at(cell, 2, layer) - cell_at(cell, 0, layer);
}

void text(int control, const platform::Rect& r, const std::string& title) {
    platform::create_control(W, control, platform::ControlKind::StaticText, r, title);
    platform::ControlFont f;
    f.size = 11;
    f.just = platform::TextJust::Left;
    platform::set_control_font(W, control, f);
}

void well(int control, const platform::Rect& r) {
    platform::create_control(W, control, platform::ControlKind::ColorWell, r);
}

// Runs once per opening, from WindowSettingsButtons. Starting values are read from the tables here
// and not refreshed by later repaints, which touch only the colour wells.
void build() {
    using platform::create_group_box;
    create_group_box(W, 301, ltrb(10, 2, 266, 90), "Selected Window color");
    create_group_box(W, 302, ltrb(10, 95, 266, 178), "Field Label settings");
    create_group_box(W, 303, ltrb(10, 188, 266, 276), "Selected Field settings");
    well(312, ltrb(21, 28, 57, 46));
    text(304, ltrb(65, 29, 100, 46), "List");
    // Kept within the arrows' own range of 9 to 96: a stored row height of 120 starts them at 96,
    // and the table keeps 120 until the arrows are pressed.
    const int row = std::clamp(cell_height(kRowCell, gAT), 9, 96);
    platform::create_little_arrows(W, 350, ltrb(105, 29, 130, 46), 9, 96, row);
    well(313, ltrb(21, 58, 57, 76));
    text(305, ltrb(65, 58, 135, 71), "Grid");
    well(314, ltrb(137, 28, 173, 46));
    text(306, ltrb(181, 28, 256, 43), "Window");
    well(319, ltrb(137, 58, 173, 76));
    text(311, ltrb(180, 58, 255, 73),
         platform::front_window() == kHomeWindow ? "Category TK" : "Shadow Color");
    well(315, ltrb(21, 118, 57, 137));
    text(307, ltrb(65, 121, 136, 134), "Background");
    well(316, ltrb(21, 150, 57, 168));
    text(308, ltrb(65, 150, 122, 168), "Text");
    text(331, ltrb(144, 121, 175, 137), "Font");
    platform::create_disclosure(W, 330, ltrb(178, 117, 192, 137), "");
    text(334, ltrb(200, 121, 238, 137), "Height");
    platform::create_little_arrows(W, 332, ltrb(247, 117, 260, 139), 9, 100, 12);
    text(333, ltrb(107, 150, 138, 166), "Width");
    platform::create_slider(W, 329, ltrb(144, 153, 259, 165), 0, 130, 1, false);
    well(317, ltrb(24, 213, 60, 231));
    text(309, ltrb(68, 216, 130, 229), "Background");
    well(318, ltrb(24, 242, 60, 260));
    text(310, ltrb(68, 245, 99, 258), "Text");
    text(335, ltrb(144, 216, 175, 230), "Font");
    platform::create_disclosure(W, 336, ltrb(178, 212, 198, 232), "");
    text(338, ltrb(200, 216, 241, 230), "Height");
    platform::create_little_arrows(W, 343, ltrb(247, 212, 260, 234), 6, 100, 15);
    platform::create_slider(W, 344, ltrb(107, 245, 259, 262), 10, 500, 10, true);
    text(339, ltrb(21, 280, 259, 297), " Virtual Keyboard Color & Opacity");
    well(320, ltrb(21, 302, 71, 324));
    platform::create_slider(W, 346, ltrb(107, 302, 259, 319), 40, 100,
                            color_at(kKeyboardCell, kOpacityRow, 0), true);
    text(340, ltrb(21, 331, 259, 348), "BackDrop Window Color & Opacity");
    well(321, ltrb(21, 353, 71, 375));
    platform::create_slider(W, 348, ltrb(107, 353, 259, 370), 40, 100,
                            color_at(kBackdropCell, kOpacityRow, 0), true);
    text(341, ltrb(21, 382, 259, 399), "Desktop Window Color");
    well(322, ltrb(21, 404, 71, 426));
    text(342, ltrb(21, 436, 105, 466), "Adjust Size of Layout");
    // The layout's size starts at 100 percent: the reference copy is the layout as it is.
    platform::create_slider(W, 349, ltrb(107, 436, 259, 466), 50, 150, 100, true);
    // Kept hidden: the label font well, the field font well and a second "Width".
    well(323, ltrb(138, 118, 174, 136));
    well(324, ltrb(138, 213, 174, 231));
    text(337, ltrb(107, 246, 140, 260), "Width");
    for (int hidden : {323, 324, 337})
        platform::hide_control(W, hidden);
}

// Chooses a colour of `cell` on `layer` with the colour picker.
void choose(int16_t cell, int16_t layer, bool text_color) {
    // The target goes to ColorPicker through these globals, so they are set before the call.
    // g_lastcell moves to this cell too, and controls 317, 318, 343 and 344 work on whatever
    // g_lastcell holds.
    g_the_layer = layer;
    g_lastcell = cell;
    g_forecolor = text_color ? 1 : 0;
    ColorPicker(layer);
}

// The palette's fields show a designed cell's new size.
void show_in_palette(int field, int value) {
    if (window_state(kLayoutPaletteWindow) == kWindowOpen)
        platform::set_control_text(kLayoutPaletteWindow, field, std::to_string(value));
}

// Turns a percentage into a fraction, 40 into 0.4. When the window does not exist nothing is
// applied, but the caller has already stored the value in the table.
void follow_opacity(int window, int value) {
    if (platform::window_exists(window)) platform::set_window_opacity(window, value / 100.0);
}

} // namespace

// The numbered cases are windows whose layer differs from their own number. Any other window uses
// its number, clamped so that it stays a valid layer index: a negative number gives 0, a too large
// one the last layer.
int16_t window_settings_layer(int window) {
    switch (window) {
    case 1:
        return 3;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 5;
    case 5:
        return 4;
    case 18:
        return 8;
    default:
        return int16_t(std::clamp(window, 0, kLayoutLayers - 1));
    }
}

int print_attributes() {
    // A window that exists without being marked open is closed and made anew. One that is already
    // open skips this block and is only shown and repainted.
    if (window_state(W) != kWindowOpen || !platform::window_exists(W)) {
        if (platform::window_exists(W)) platform::close_window(W);
        const platform::Rect s = platform::screen_available_bounds();
        // The max keeps the window at the left edge when the screen is narrower than it. On a
        // width of 1024 the offset is (1024 - 276) / 2 = 374.
        const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
        const int top = s.top + std::max(0, (s.height() - kHeight) / 3); // the alert position
        platform::create_window(W, platform::WindowKind::FloatingPalette,
                                ltrb(left, top, left + kWidth, top + kHeight), "Window Settings");
        // The copy is taken only when the window is created, under the same number 50 that slider
        // 349 hands to adjust_size. Taking it at every call would make an already scaled layout
        // the new 100 percent.
        store_size(50, gAT);
    }
    platform::show_window(W);
    WindowSettingsButtons();
    return 0;
}

void WindowSettingsButtons() {
    if (!platform::window_exists(W)) return;
    // Marking the window open makes later calls skip the build, so they only repaint and do not
    // create the controls twice.
    if (window_state(W) != kWindowOpen) {
        g_windowopen_A[W] = kWindowOpen;
        build();
    }
    const int16_t layer = window_settings_layer(platform::front_window());
    struct Shown {
        int well;
        int16_t cell;
        int layer;
        bool text;
    };
    // Wells 317 and 318 follow g_lastcell, so they change with the selected cell. The last three
    // read layer 0 whatever window is in front.
    const Shown shown[] = {
        {312, kListCell, layer, false},   {313, kListCell, layer, true},
        {314, kWindowCell, layer, false}, {315, kLabelCell, layer, false},
        {316, kLabelCell, layer, true},   {317, g_lastcell, layer, false},
        {318, g_lastcell, layer, true},   {319, kShadowCell, layer, false},
        {320, kKeyboardCell, 0, false},   {321, kBackdropCell, 0, false},
        {322, kDesktopCell, 0, false},
    };
    for (const Shown& s : shown)
        SetControlContentRGB(s.well, cell_color(s.cell, s.layer, s.text), 2, int16_t(W));
}

int set_window_defaults(int control) {
    g_forecolor = 0;
    const int front = platform::front_window();
    // Brings gAT in line with the window in front, using the same pairs as window_settings_layer.
    // With window 1 or 5 in front gAT stays as it was.
    if (front == 4) gAT = 5;
    if (front == 3) gAT = 2;
    if (front == 2) gAT = 1;
    int16_t layer;
    if (front >= 1 && front <= 5) {
        // These controls set fonts and sizes and leave g_controlrect_clicked alone. Any other
        // control clears it, so colour choices go to layer gAT itself. With the flag at 1 and gAT
        // at 2, a size change goes to layer 12.
        static const int kKeepsKind[] = {324, 329, 332, 336, 343, 344, 350};
        if (std::find(std::begin(kKeepsKind), std::end(kKeepsKind), control) ==
            std::end(kKeepsKind))
            g_controlrect_clicked = 0;
        layer = int16_t(g_controlrect_clicked == 1 ? gAT + 10 : gAT);
    } else {
        layer = window_settings_layer(front);
    }
    g_the_layer = layer;
    const int value = platform::control_value(W, control);
    switch (control) {
    case 312:
        choose(kListCell, layer, false);
        break;
    case 313:
        choose(kListCell, layer, true);
        break;
    case 314:
        choose(kWindowCell, layer, false);
        // Runs after ColorPicker returns and copies background rows 0-2 into the layer 0 cell
        // numbered like the window. The upper bound keeps that number a valid cell index; window 1
        // is left out.
        if (front != 1 && front >= 1 && front < kLayoutCells) // the window's own record
            for (int row = 0; row < 3; ++row)
                color_at(front, row, 0) = color_at(kWindowCell, row, layer);
        break;
    case 315:
        choose(kLabelCell, layer, false);
        break;
    case 316:
        choose(kLabelCell, layer, true);
        break;
    case 317:
    case 318:
        // A g_lastcell of 0 means no cell to colour, and the press then only asks for the redraw
        // below.
        if (g_lastcell > 0) choose(g_lastcell, layer, control == 318);
        break;
    case 319:
        choose(kShadowCell, layer, false);
        break;
    case 320:
    case 321:
    case 322:
        // These colours are shared by all windows, so choose gets layer 0, which also replaces the
        // g_the_layer set above.
        g_Select_all = 0;
        choose(control == 320   ? kKeyboardCell
               : control == 321 ? kBackdropCell
                                : kDesktopCell,
               0, false);
        break;
    case 323:
    case 330:
        // With a window outside 1-5 in front the reset above has not run, so the flag is cleared
        // here before the font panel is called.
        if (control == 330) g_controlrect_clicked = 0;
        g_lastcell = kLabelCell;
        font_panel_on_cell(kLabelCell, layer);
        break;
    case 324:
    case 336:
        g_lastcell = kFieldFontCell;
        font_panel_on_cell(kFieldFontCell, layer);
        break;
    case 329:
        // The slider gives a width, the table keeps edges: left 40 and value 130 store a right
        // edge of 170. The left edge does not move.
        cell_at(g_label_field, 3, layer) = int16_t(cell_at(g_label_field, 1, layer) + value);
        break;
    case 332:
        cell_at(g_label_field, 2, layer) = int16_t(cell_at(g_label_field, 0, layer) + value);
        break;
    case 343:
        cell_at(g_lastcell, 2, layer) = int16_t(cell_at(g_lastcell, 0, layer) + value);
        show_in_palette(4309, value);
        // The palette shows the bottom edge measured from the toolbar: top 100, height 15 and
        // g_toolbar_top 30 store 115 and show 85. The right edge in case 344 is shown unchanged.
        show_in_palette(4307, cell_at(g_lastcell, 2, layer) - g_toolbar_top);
        break;
    case 344:
        cell_at(g_lastcell, 3, layer) = int16_t(cell_at(g_lastcell, 1, layer) + value);
        show_in_palette(4310, value);
        show_in_palette(4308, cell_at(g_lastcell, 3, layer));
        break;
    case 346:
        // Stored first, so the opacity is kept even while the keyboard window is not there to take
        // it.
        color_at(kKeyboardCell, kOpacityRow, 0) = value;
        follow_opacity(kKeyboardWindow, value);
        break;
    case 348:
        color_at(kBackdropCell, kOpacityRow, 0) = value;
        follow_opacity(kDimmedBackdropWindow, value);
        break;
    case 349:
        adjust_size(50, gAT, value);
        return 0; // the scaling asks for its own redraw
    case 350:
        // Uses gAT rather than `layer`, matching build, which reads the starting height from gAT;
        // the +10 layer is never touched here.
        cell_at(kRowCell, 2, gAT) = int16_t(cell_at(kRowCell, 0, gAT) + value);
        break;
    default:
        break;
    }
    // Every control but 349 ends here, so even a number with no case asks for a redraw.
    gWR = 1;
    return 0;
}
