// The font panel: a non-modal panel where the user picks a font, size, style and text colour for
// what is selected. Each choice delivers only what it changed: a face (family and style), a size,
// or a colour. The program shows and hides it, tells it the current selection (or that there is
// none), and receives each choice through one handler and as an event of class 'font', kind 2,
// on the application target, whose data points at the FontSelection. Nothing here throws.
#pragma once

#include "platform/fonts.h"
#include "platform/geometry.h"

#include <functional>
#include <string>

namespace platform {

struct FontSelection {
    FontSelection(int font_ = kSystemFont, int size_ = 12, int style_ = 0)
        : font(font_), size(size_), style(style_) {}
    int font = kSystemFont; // font number (platform/fonts.h)
    int size = 12;          // points
    int style = 0;          // style bits of platform/draw.h (kBold, kItalic, kUnderline, ...)
    // What a choice changed (a selection the program sets has all three of the face and size).
    bool has_face = true; // family and style
    bool has_size = true;
    bool has_color = false;
    RGBColor color{}; // the text colour, when has_color
    bool operator==(const FontSelection&) const = default;
};

void font_panel_show();
void font_panel_hide();
bool font_panel_visible();
// What the panel shows as chosen; setting it does not call the handler.
void font_panel_set_selection(const FontSelection& selection);
FontSelection font_panel_selection();
// The panel shows no selection until it is told one again.
void font_panel_clear_selection();
bool font_panel_has_selection();
// Called with every choice the user makes in the panel.
void font_panel_set_handler(std::function<void(const FontSelection&)> handler);

// For tests: the user picks this font, size and style in the panel; what differs from the
// panel's selection before is delivered.
void test_font_panel_choose(const FontSelection& selection);
// For tests: the user picks this text colour with the panel's colour button.
void test_font_panel_choose_color(const RGBColor& color);
// For tests: saves a picture of the panel as it is drawn (PNG); false when it cannot.
bool test_save_font_panel_png(const std::string& path);

} // namespace platform
