// The layout palette window and its controls (see layout_palette.h).
#include "designer/layout_palette.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/menu_command_state.h"
#include "common/numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/cell_attributes.h"
#include "designer/cell_colours.h"
#include "designer/cell_menus.h"
#include "designer/cell_styles.h"
#include "designer/palette_choices.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/files.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "storage/field_grid.h"

#include <algorithm>
#include <string>

namespace {

constexpr platform::RGBColor kPaletteGrey{55535, 55535, 55535};
constexpr int kClosedTop = 24; // where the palette opens without window 1
constexpr int kClosedLeft = 15;
constexpr int kBesideSelling = 12; // right of window 1's left edge
constexpr int kScreenMargin = 15;

// These six numbers must stay consecutive: layoutButtons tests the range from kFontPopup to
// kCellPopup to decide whether a choice needs an undo copy first.
constexpr int kFontPopup = 33; // no such control: MenuFont's route
constexpr int kSizePopup = 34;
constexpr int kStylePopup = 35;
constexpr int kColorPopup = 36;
constexpr int kAttributePopup = 37;
constexpr int kCellPopup = 38;

// Bevel and Picture both become bevel buttons in create; a Picture has no title and gets an image
// file instead.
enum class Kind { Text, Edit, Bevel, Picture, Well, Arrows, Slider, Popup };

// The edges are listed left, top, right, bottom, while make_rect takes top, left, bottom, right.
// create does the reordering, so a new row must follow the order of this struct.
struct PaletteControl {
    int number;
    Kind kind;
    int left, top, right, bottom; // in the palette's own coordinates
    const char* title;
    int16_t menu; // a pop-up's menu; a picture button's picture
};

// The palette's controls, in the palette's own coordinates (left, top, right, bottom).
constexpr PaletteControl kControls[] = {
    {4301, Kind::Text, 25, 22, 39, 34, "T :", 0},
    {4302, Kind::Edit, 42, 22, 72, 34, "", 0},
    {4303, Kind::Text, 82, 22, 93, 34, "L", 0},
    {4304, Kind::Edit, 98, 22, 128, 34, "", 0},
    {4305, Kind::Text, 138, 22, 152, 34, "B", 0},
    {4307, Kind::Edit, 154, 22, 184, 34, "", 0},
    {4306, Kind::Text, 195, 22, 210, 34, "R", 0},
    {4308, Kind::Edit, 212, 22, 242, 34, "", 0},
    {4314, Kind::Text, 268, 3, 304, 17, "Height", 0},
    {4315, Kind::Text, 350, 3, 390, 17, "Width", 0},
    {4316, Kind::Text, 400, 3, 450, 17, "Field#", 0},
    {4313, Kind::Text, 450, 3, 520, 17, "Field Label :", 0},
    {4309, Kind::Edit, 272, 22, 302, 34, "", 0},
    {4317, Kind::Arrows, 310, 18, 323, 40, "", 0},
    {4318, Kind::Arrows, 330, 18, 343, 40, "", 0},
    {4310, Kind::Edit, 352, 22, 382, 34, "", 0},
    {4311, Kind::Edit, 402, 22, 432, 34, "", 0},
    {4312, Kind::Text, 450, 22, 600, 36, "", 0},
    {12346, Kind::Text, 610, 8, 790, 22, "Adjust Layout Size", 0},
    {4319, Kind::Slider, 610, 26, 790, 38, "", 0},
    {kSizePopup, Kind::Popup, 10, 78, 150, 98, "Size", kPaletteSizeMenu},
    {kStylePopup, Kind::Popup, 160, 78, 270, 98, "Style", kPaletteStyleMenu},
    {kColorPopup, Kind::Popup, 280, 78, 390, 98, "Color", kPaletteColorMenu},
    {kAttributePopup, Kind::Popup, 400, 78, 510, 98, "Attributes", kPaletteAttributesMenu},
    {kCellPopup, Kind::Popup, 520, 78, 630, 98, "Settings", kPaletteCellMenu},
    {400, Kind::Picture, 15, 49, 35, 69, "", 149},
    {401, Kind::Picture, 39, 49, 59, 69, "", 150},
    {402, Kind::Picture, 63, 49, 83, 69, "", 151},
    {403, Kind::Picture, 103, 49, 123, 69, "", 152},
    {404, Kind::Picture, 127, 49, 147, 69, "", 153},
    {405, Kind::Picture, 151, 49, 171, 69, "", 154},
    {406, Kind::Picture, 175, 49, 195, 69, "", 155},
    {421, Kind::Picture, 220, 49, 245, 69, "", 158},
    {420, Kind::Picture, 250, 49, 275, 69, "", 157},
    {411, Kind::Picture, 280, 49, 300, 69, "", 160},
    {412, Kind::Picture, 304, 49, 324, 69, "", 161},
    {413, Kind::Picture, 328, 49, 348, 69, "", 162},
    {409, Kind::Well, 380, 49, 415, 70, "", 0},
    {422, Kind::Picture, 425, 49, 455, 69, "", 163},
    {410, Kind::Well, 470, 49, 505, 70, "", 0},
    {407, Kind::Picture, 535, 49, 565, 69, "", 156},
    {423, Kind::Bevel, 590, 49, 625, 69, "Copy", 0},
    {424, Kind::Bevel, 630, 49, 665, 69, "Paste", 0},
    {425, Kind::Bevel, 670, 49, 705, 69, "Undo", 0},
    {426, Kind::Bevel, 710, 49, 745, 69, "Init", 0},
    {4320, Kind::Bevel, 820, 19, 870, 39, "Save", 0},
    {4324, Kind::Bevel, 820, 49, 870, 70, "Window", 0},
    {4322, Kind::Bevel, 880, 19, 930, 39, "Revert", 0},
    {4323, Kind::Bevel, 880, 49, 930, 70, "Fields", 0},
    {4321, Kind::Bevel, 940, 19, 995, 39, "Done", 0},
    {4325, Kind::Bevel, 940, 49, 995, 70, "Exit", 0},
};

// A picture of the program's resources by its number.
std::string picture_file(int number) {
    // Number 149, for example, gives "_pict149.png" in the Resources folder.
    return platform::join_path(platform::special_folder(platform::SpecialFolder::Resources),
                               "_pict" + std::to_string(number) + ".png");
}

// The little arrows hold a cell's bottom or right edge as their value, not a step count, so their
// limit is a coordinate.
constexpr int kArrowsMax = 3000;
constexpr int kSmallTextSize = 11;
// Percentages for the size slider. The whole range lies above 21, the smallest scale
// rescale_layout acts on.
constexpr int kSliderMin = 70;
constexpr int kSliderMax = 180;
constexpr int kSliderValue = 100;
constexpr int kHiddenInit = 426;

// Static texts and edit fields use the small system font.
void small_text(int control) {
    platform::ControlFont f;
    f.size = kSmallTextSize;
    f.just = platform::TextJust::Left;
    platform::set_control_font(kLayoutPaletteWindow, control, f);
}

// Creates one control of the table and returns the platform's error code, 0 on success.
// build_layoutbuttons drops that code: a control that failed is still missing at the next build,
// which tries it again.
int create(const PaletteControl& c) {
    const int w = kLayoutPaletteWindow;
    const platform::Rect r = platform::make_rect(c.top, c.left, c.bottom, c.right);
    using platform::ControlKind;
    switch (c.kind) {
    case Kind::Text:
    case Kind::Edit: {
        const int err = platform::create_control(
            w, c.number, c.kind == Kind::Text ? ControlKind::StaticText : ControlKind::EditText, r,
            c.title);
        // The font is set only on a control that exists, so a failed creation is returned
        // untouched.
        if (err == 0) small_text(c.number);
        return err;
    }
    case Kind::Bevel:
        return platform::create_control(w, c.number, ControlKind::BevelButton, r, c.title);
    case Kind::Picture: {
        const int err = platform::create_control(w, c.number, ControlKind::BevelButton, r, "");
        // The picture's result is dropped: a button whose picture cannot be set still counts as
        // created.
        if (err == 0) (void)platform::set_control_picture(w, c.number, picture_file(c.menu));
        return err;
    }
    case Kind::Well:
        return platform::create_control(w, c.number, ControlKind::ColorWell, r, c.title);
    case Kind::Arrows:
        return platform::create_little_arrows(w, c.number, r, 1, kArrowsMax, 1);
    case Kind::Slider:
        return platform::create_slider(w, c.number, r, kSliderMin, kSliderMax, kSliderValue, false);
    case Kind::Popup:
        return platform::create_popup_button(w, c.number, r, c.menu, c.title);
    }
    // Reached only by a kind outside the enum; each listed kind returns from its own case.
    return 0;
}

} // namespace

// Works out the place without touching any window. With window 1 at top 60, left 100, the palette
// gets left 112, right 112 + 1010 = 1122, top 60 and bottom 164. If the screen's available area
// ends at 1024, the right edge is cut to 1009: the palette becomes narrower and does not move
// left. The height is fixed.
platform::Rect palette_rect(const platform::Rect& selling) {
    int top = kClosedTop, left = kClosedLeft;
    int screen = 0;
    if (!selling.empty()) {
        top = selling.top;
        left = selling.left + kBesideSelling;
        // A negative screen number, should none be found, becomes screen 0, the same one used when
        // window 1 is closed.
        screen = std::max(0, platform::screen_of_rect(selling));
    }
    const platform::Rect area = platform::screen_available(screen);
    if (left < area.left) left = area.left + kScreenMargin;
    if (left < 0) left = kScreenMargin;
    int right = left + kPaletteWidth;
    if (right > area.right - kScreenMargin) right = area.right - kScreenMargin;
    return platform::make_rect(top, left, top + kPaletteHeight, right);
}

// Returns 0 on success and on failure alike, so a caller that needs the window has to ask
// window_exists.
int make_layout_palette() {
    const int w = kLayoutPaletteWindow;
    // An existing palette keeps its place; the position is worked out only at creation.
    if (platform::window_exists(w)) return 0;
    platform::Rect selling;
    // Both tests must pass before the bounds are read; otherwise `selling` stays as constructed,
    // and palette_rect treats an empty rectangle as a closed window 1.
    if (window_state(kSellingWindow) != 0 && platform::window_exists(kSellingWindow))
        selling = platform::window_bounds(kSellingWindow);
    if (platform::create_window(w, platform::WindowKind::FloatingPalette, palette_rect(selling),
                                "Layout") != 0)
        return 0;
    platform::set_window_background(w, kPaletteGrey);
    return 0;
}

// May be called again on a palette that is already built: only missing controls are created, but
// Paste and Undo are switched off again and the window is shown.
int build_layoutbuttons(int window) {
    if (window != kLayoutPaletteWindow || window_state(window) == 0 ||
        !platform::window_exists(window))
        return 0;
    // The pop-ups in the table refer to their menus by number, so the menus are built before the
    // controls.
    build_designer_menus();
    for (const PaletteControl& c : kControls)
        if (!platform::control_exists(window, c.number)) (void)create(c);
    // Init stays in the table and is created like the others, but it is not shown to the user.
    platform::hide_control(window, kHiddenInit);
    // Both start disabled because nothing has been copied or changed yet. Copy in
    // set_cell_defaults enables Paste; a cell button or the size slider enables Undo.
    platform::set_control_enabled(window, kPalettePasteButton, false);
    platform::set_control_enabled(window, kPaletteUndoButton, false);
    // Shown last, so the window appears with its controls in place and in their starting state.
    platform::show_window(window);
    return 0;
}

void hide_layout_palette() {
    // Only an open palette (state 1) is hidden; one never opened or already at 9 is left alone.
    if (window_state(kLayoutPaletteWindow) != 1) return;
    platform::hide_window(kLayoutPaletteWindow);
    // State 9 is not 0, so code that tests only for 0, such as show_cell_in_palette, goes on
    // updating a hidden palette.
    g_windowopen_A[kLayoutPaletteWindow] = 9;
}

// Vertical edges are shown relative to the toolbar's lower edge, horizontal ones as stored. With
// g_toolbar_top at 40, a cell from 100 to 130 shows top 60, bottom 90 and height 30.
// palette_typed_coordinates adds the 40 back, so both must use the same offset.
void show_cell_in_palette(int cell, int layer, bool control, const platform::Rect& r) {
    const int w = kLayoutPaletteWindow;
    if (window_state(w) == 0 || !platform::window_exists(w)) return;
    auto four = [](int v) { return format_number("####", v); };
    platform::set_control_text(w, 4302, four(r.top - g_toolbar_top));
    platform::set_control_text(w, 4304, four(r.left));
    platform::set_control_text(w, 4307, four(r.bottom - g_toolbar_top));
    platform::set_control_text(w, 4308, four(r.right));
    platform::set_control_text(w, 4309, four(r.height()));
    platform::set_control_text(w, 4310, four(r.width()));
    platform::set_control_text(w, 4311, format_number("#####", cell));
    // The arrows get the stored edges without the toolbar offset, because edge_arrow compares
    // their value directly with the cell table.
    platform::set_control_value(w, 4317, r.bottom);
    platform::set_control_value(w, 4318, r.right);
    platform::set_control_text(
        w, 4312, std::string(control ? "Control : " : "Data : ") + field_label(cell, layer));
}

// Sets g_the_layer from the kind of cell clicked: the data layer is gAT, the control layer lies
// kControlLayerOffset above it. Any g_controlrect_clicked other than 0 or 1 keeps the layer chosen
// earlier.
int layoutButtons(int button) {
    if (g_controlrect_clicked == 1)
        g_the_layer = int16_t(gAT + kControlLayerOffset);
    else if (g_controlrect_clicked == 0)
        g_the_layer = gAT;
    const int16_t item = int16_t(platform::control_value(kLayoutPaletteWindow, button));
    // A choice changes the layout: the undo copy is taken first, as a press on the layout takes
    // it, so Undo puts back the state before this choice, whether the mouse or the keys made it.
    if (gLM == 1 && button >= kFontPopup && button <= kCellPopup) {
        up::savebackup();
        // Moves the level away from kNoLayoutChangeLevel, which means nothing to undo: a level of
        // 50 becomes 49.
        --g_undo_level;
    }
    switch (button) {
    case kFontPopup:
        MenuFont(item, g_the_layer);
        break;
    case kSizePopup:
        MenuSize(item, g_the_layer);
        break;
    case kStylePopup:
        MenuStyle(item, g_the_layer);
        break;
    case kColorPopup:
        MenuColor(item, g_the_layer);
        break;
    case kAttributePopup:
        menu_attributes(item, g_the_layer);
        break;
    case kCellPopup:
        // Cell settings apply only in layout mode. The other pop-ups act outside it too, but then
        // without the undo copy above.
        if (gLM == 1) {
            g_actionselected = item;
            Menuchange_cell(item, g_the_layer);
        }
        break;
    default:
        break;
    }
    return 0;
}
