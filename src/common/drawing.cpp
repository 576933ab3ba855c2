// Drawing helpers over the platform's ports.
#include "common/drawing.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/sheets.h"
#include "common/upcalls.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using platform::RGBColor;

namespace {

// Reads three consecutive rows of the colour table as red, green and blue. Callers pass first_row
// 0 for a cell's background and 3 for its text colour. The cast keeps the low 16 bits, so a stored
// -1 means 65535.
RGBColor cell_color(int16_t cell, int16_t layer, int first_row) {
    auto comp = [&](int row) {
        return uint16_t(color_at(cell, first_row + row, layer));
    };
    return RGBColor{comp(0), comp(1), comp(2)};
}

RGBColor fraction_color() {
    // Clamping comes before the conversion so that a fraction outside 0-1 cannot wrap round in 16
    // bits; 0.5 gives 32768.
    auto comp = [](double f) { return uint16_t(std::lround(std::clamp(f, 0.0, 1.0) * 65535)); };
    return RGBColor{comp(gRGBfr), comp(gRGBfg), comp(gRGBfb)};
}

// The factor has to stay within 0-1, or a component could exceed 16 bits. Fractions are cut off,
// not rounded.
RGBColor scaled(const RGBColor& c, double f) {
    return RGBColor{uint16_t(c.red * f), uint16_t(c.green * f), uint16_t(c.blue * f)};
}

// Falls back to the front window when the current port belongs to no window.
int output_window() {
    int w = platform::port_window();
    return w ? w : platform::front_window();
}

// Draws wrapped text into a box in the port's font, in the fitted-text colour.
void draw_fitted(const Rect& box, const std::string& text, int16_t alignment) {
    // Codes 2 and 5 centre the text on the full width. Left and right alignment keep 4 units clear
    // on their own side only, and any code not tested here counts as left.
    platform::TextJust just = platform::TextJust::Left;
    Rect r = box;
    if (alignment == 2 || alignment == 5) {
        just = platform::TextJust::Center;
    } else if (alignment == 3) {
        just = platform::TextJust::Right;
        r.right -= 4;
    } else {
        r.left += 4;
    }
    RGBColor keep = platform::fore_color();
    platform::set_fore_color(fraction_color());
    platform::text_box(text, r, just);
    platform::set_fore_color(keep);
}

} // namespace

// Loads a cell's colours into the port and into the shared colour globals. Mode 1 sets the text
// colour, 2 the background, 3 both; mode 5 acts only with flag 1, and other modes change nothing.
// The result is always 0.
int SetRGColor(int16_t mode, int16_t cell, int16_t layer, int16_t flag) {
    auto text_colour = [&] {
        gForeRGB = cell_color(cell, layer, 3);
        gRGBForeCopy = gForeRGB;
        platform::set_fore_color(gForeRGB);
    };
    auto back_colour = [&] {
        gBackRGB = cell_color(cell, layer, 0);
        // The gradient helpers below start from gRGB, so setting a background here also decides
        // the colour of later shading.
        gRGB = gBackRGB;
        platform::set_back_color(gBackRGB);
    };
    switch (mode) {
    case 1:
        text_colour();
        break;
    case 2:
        back_colour();
        break;
    case 3:
        back_colour();
        text_colour();
        break;
    case 5:
        if (flag == 1) {
            // Mode 5 draws in the cell's background colour: it reads rows 0-2 into the foreground,
            // and leaves gRGB and gRGBForeCopy as they were.
            gForeRGB = cell_color(cell, layer, 0);
            platform::set_fore_color(gForeRGB);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Draws in the port's present colour, unlike centerText and NewCenterText, which switch to the
// fraction colour.
void MyThemeTextBox(const std::string& text, int16_t, const Rect& rect, int, int16_t alignment) {
    Rect r = rect;
    platform::TextJust just = platform::TextJust::Left;
    if (alignment == 3) {
        r.right -= 4;
        just = platform::TextJust::Right;
    } else if (alignment == 2) {
        just = platform::TextJust::Center;
    } else {
        // Codes 1 and -1 also pass through here, so they centre or right-align within a box
        // already narrowed by 4 on the left, while 2 and 3 do not.
        r.left += 4;
        if (alignment == 1)
            just = platform::TextJust::Center;
        else if (alignment == -1)
            just = platform::TextJust::Right;
    }
    platform::text_box(text, r, just);
}

// Draws a text centred by height, estimating its wrapped lines from its unwrapped width and
// choosing a smaller font size when they do not fit. The rectangle is also an output: with
// alignment 5 a text too wide for one line moves its top down by 5 for the caller.
void centerText(Rect& rect, const std::string& text, int16_t alignment) {
    int width = rect.width(), height = rect.height();
    if (width <= 0 || height <= 0)
        return;
    int W = platform::string_width(text);
    platform::FontMetrics fm = platform::font_metrics();
    int L = fm.ascent + fm.descent;
    int A = width;
    // When one line is more than twice as tall as the box, a text up to double the width is still
    // handled as a single line.
    if (L > 2 * height && alignment != 5)
        A = 2 * width;
    Rect box = rect;
    if (W <= A) {
        // With a height of 40 and a line of 16 the text starts 12 below the top. The maximum stops
        // a line taller than the box from starting above it.
        int top = std::max<int>(rect.top, rect.top + (height - L) / 2);
        box = platform::make_rect(top, rect.left, top + L, rect.right);
    } else if (alignment == 5) {
        rect.top += 5;
        box = rect;
    } else {
        double ratio = double(W) / A;
        // The width ratio is rounded up to whole lines, with 2 as the least: a text 250 wide in a
        // box of 100 counts as 3 lines. From 6 upwards the ratio is used as it is.
        double lines = ratio < 2 ? 2 : ratio < 3 ? 3 : ratio < 4 ? 4 : ratio <= 5 ? 5
                       : ratio < 6 ? 6 : ratio;
        int B = int(L * lines);
        int top = std::max<int>(rect.top, rect.top + int((height - B) / 2.0));
        int bottom = top + B;
        box = platform::make_rect(top, rect.left, bottom, rect.right);
        if (bottom > rect.bottom) {
            box.bottom = rect.bottom;
            int space = rect.bottom - top;
            if (B > space) {
                // The size is derived from the height each line may take. With 40 units for 3
                // lines, s is 13, then 12 after the reduction below.
                int s = int(space / lines);
                if (s >= 10)
                    s = s <= 14 ? s - 1 : s == 15 ? s - 2 : s - 4;
                // The smaller size is used only if it is below g_set_the_font, and 10 is the least
                // that is set. It stays on the port after the call. The text then gets the whole
                // rectangle.
                if (s < g_set_the_font) {
                    platform::text_size(std::max(10, s));
                    box = rect;
                }
            }
        }
    }
    draw_fitted(box, text, alignment);
}

// Shrinks the text until it fits, then draws it wrapped and centred by height. The foreground
// colour is put back afterwards, but the font and size stay on the port.
void NewCenterText(const Rect& rect, const std::string& text, int16_t alignment, int16_t family,
                   double size) {
    if (rect.empty())
        return;
    platform::text_font(uint16_t(family));
    int rw = rect.width(), rh = rect.height();
    double s = size > 0 ? size : 12;
    // At most five reductions are made, each working on the unrounded size: 20 is tried as 20, 14,
    // 10, 7, 5 and 3. After that the text is drawn even if it is still too large.
    for (int reductions = 0;; ++reductions) {
        platform::text_size(std::max(1, int(std::lround(s))));
        int w = 0, h = 0;
        platform::measure_text(text, w, h);
        if (w <= rw && h <= rh)
            break;
        // Too much width alone is no reason to shrink, because the text can wrap. In a box of 100
        // by 40 the limit is 2800: a text of 150 by 14 (2100) keeps its size, one of 250 by 14
        // (3500) is reduced.
        bool too_big = h > rh || double(w) * h > 0.7 * rw * rh;
        if (!too_big || reductions >= 5)
            break;
        s *= 0.7;
    }
    // Centred vertically on its wrapped height.
    int th = std::min(platform::text_box_height(text, rw), rh);
    // The text height was capped at the box height, so the top cannot rise above the rectangle.
    int top = rect.top + (rh - th) / 2;
    Rect box = platform::make_rect(top, rect.left, rect.bottom, rect.right);
    platform::TextJust just = alignment == 3   ? platform::TextJust::Right
                              : alignment == 2 ? platform::TextJust::Center
                                               : platform::TextJust::Left;
    RGBColor keep = platform::fore_color();
    platform::set_fore_color(fraction_color());
    platform::text_box(text, box, just);
    platform::set_fore_color(keep);
}

// Measures a text in the font of a cell on layer gAT. The port's font, size and face are changed
// for the measurement and restored before returning, so the caller's drawing is not affected.
int16_t textheight(int16_t cell, const std::string& text) {
    // The layer indexes the font table, so it is held within 0-199.
    int layer = std::clamp<int>(gAT, 0, 199);
    int keep_font = platform::current_text_font(), keep_size = platform::current_text_size(),
        keep_face = platform::current_text_face();
    // The cast turns a negative 16-bit number into its unsigned form, such as -18400 into 47136,
    // so that the comparison below can match it.
    int font = uint16_t(font_at(cell, 0, layer));
    if (font == 47136 || font == 2001)
        font = platform::kArialFont;
    int size = font_at(cell, 1, layer);
    int style = font_at(cell, 2, layer);
    platform::text_font(font);
    // A cell with no usable size or style falls back to the defaults: a size below 1 gives
    // g_dsize, and a style outside 0-20 gives g_dstyle.
    platform::text_size(size < 1 ? g_dsize : size);
    platform::text_face(style < 0 || style > 20 ? g_dstyle : style);
    // An empty text is measured as "y", so an empty cell still gets the height of a line.
    int h = platform::text_box_height(text.empty() ? std::string("y") : text, 0);
    platform::text_font(keep_font);
    platform::text_size(keep_size);
    platform::text_face(keep_face);
    return int16_t(h);
}

RGBColor MyCalculateShadingValues(double position) {
    // Position 0 gives 20% of gRGB and position 1 gives 80%, so a component of 50000 runs from
    // 10000 to 40000. Positions outside 0-1 are held at the ends.
    return scaled(gRGB, 0.2 + 0.6 * std::clamp(position, 0.0, 1.0));
}

void MyPaintAxialShading(int, const Rect& rect, int16_t shape, int16_t direction) {
    if (rect.empty())
        return;
    // From the darkest (20%) edge to the brightest (80%) one.
    platform::Point dark{rect.bottom, rect.left}, bright{rect.top, rect.left};
    // Points are written vertical coordinate first. Direction 12 brightens from right to left, 13
    // from left to right and 14 from top to bottom; any other value keeps the bottom-to-top run
    // set above.
    switch (direction) {
    case 12:
        dark = {rect.top, rect.right};
        bright = {rect.top, rect.left};
        break;
    case 13:
        dark = {rect.top, rect.left};
        bright = {rect.top, rect.right};
        break;
    case 14:
        dark = {rect.top, rect.left};
        bright = {rect.bottom, rect.left};
        break;
    default:
        break;
    }
    int corner = shape == 4 ? 20 : 0; // corners of radius 10
    platform::paint_axial_gradient(rect, corner, corner, dark, MyCalculateShadingValues(0), bright,
                                   MyCalculateShadingValues(1));
}

void ShadeContext(int, const Rect& rect, const RGBColor& a, const RGBColor& b) {
    // Both end points share the same horizontal value, so the colours change only from top (a) to
    // bottom (b), wherever the rectangle lies.
    platform::paint_axial_gradient(rect, 0, 0, platform::Point{rect.top, 20}, a,
                                   platform::Point{rect.bottom, 20}, b);
}

// Sets the port's clip to the shape and draws nothing. The clip is not restored here, so it goes
// on limiting what the caller draws next. A zero in either corner size gives square corners.
void RoundedRectPath(int, const Rect& rect, int16_t cw, int16_t ch) {
    if (cw == 0 || ch == 0)
        platform::clip_rect(rect);
    else
        platform::clip_round_rect(rect, cw, ch);
}

void RoundedRectFill(int, const Rect& rect, int16_t cw, int16_t ch) {
    if (cw == 0 || ch == 0)
        platform::paint_rect(rect);
    else
        platform::paint_round_rect(rect, cw, ch);
}

// Fills a rectangle with a two-colour vertical gradient. Direction 0 puts b at the top and a at
// the bottom, and 1 swaps them. Any other direction paints nothing and only sets the clip. Without
// a current port the result is -1.
int DrawShadedRect(const Rect& rect, int16_t, const RGBColor& a, const RGBColor& b, int16_t cw,
                   int16_t ch, int16_t use_qd_rect, const Rect& qd_rect, int16_t direction) {
    if (!platform::current_port())
        return -1;
    // The flag chooses which of the two rectangles counts; the other is ignored.
    Rect r = use_qd_rect ? qd_rect : rect;
    if (direction == 0 || direction == 1) {
        const RGBColor& top = direction == 0 ? b : a;
        const RGBColor& bottom = direction == 0 ? a : b;
        platform::paint_axial_gradient(r, cw, ch, platform::Point{r.top, r.left}, top,
                                       platform::Point{int16_t(r.bottom - 1), r.left}, bottom);
    } else {
        RoundedRectPath(0, r, cw, ch);
    }
    return 0;
}

void DrawRect(const Rect& rect, int16_t window, int16_t shape, int16_t style) {
    // Styles 15 and 16 run from grey at the top to gRGB at the bottom. Any other style is handed
    // on as the direction of the axial shading, where only 12, 13 and 14 differ from the default.
    if (style == 15 || style == 16) {
        RGBColor grey{kGradientGrey, kGradientGrey, kGradientGrey};
        DrawShadedRect(rect, window, gRGB, grey, 0, 0, 1, rect, 0);
    } else {
        MyPaintAxialShading(0, rect, shape, style);
    }
}

void DrawGradient(int16_t kind, const Rect& rect) {
    // One number serves as both shape and direction: 4, also used for 0, gives rounded corners
    // with the bottom-to-top run, while 12-14 give square corners and their own direction.
    int16_t k = kind == 0 ? 4 : kind;
    MyPaintAxialShading(0, rect, k, k);
}

void ShadeWindowBounds() {
    Rect r = platform::port_rect();
    RGBColor grey{kGradientGrey, kGradientGrey, kGradientGrey};
    // The bottom colour is whatever gRGB holds now, so the background colour wanted has to be
    // loaded before this call, for example by SetRGColor with mode 2 or 3.
    DrawShadedRect(r, int16_t(platform::port_window()), gRGB, grey, 0, 0, 1, r, 0);
}

void MyControlDrawHandler(int16_t window) {
    // The window's port stays current after the call; only the foreground colour is put back.
    if (!platform::set_port_window(window))
        return;
    RGBColor keep = platform::fore_color();
    platform::set_fore_color(RGBColor{6554, 6554, 6554}); // 0.1 of each component
    platform::paint_round_rect(platform::make_rect(0, 0, 80, 500), 20, 20);
    platform::set_fore_color(keep);
}

void set_buttonstate(int16_t window, int32_t control, int16_t state) {
    // States other than 0 and 1 leave the control as it is.
    if (state == 1 || state == 0)
        platform::set_control_enabled(window, control, state == 1);
}

void SetBevelGraphicTextAlignments(int32_t button, int16_t text_place, int16_t graphic_align) {
    // Text placements: 0 system default (centre), 1 left, 2 right, 3 centre, 4 below, 5 above.
    using platform::BevelGraphicAlign;
    using platform::BevelTextPlace;
    BevelTextPlace t = text_place == 1   ? BevelTextPlace::Left
                       : text_place == 2 ? BevelTextPlace::Right
                       : text_place == 4 ? BevelTextPlace::Below
                       : text_place == 5 ? BevelTextPlace::Above
                                         : BevelTextPlace::Center;
    // Graphic alignments: 0 default (centre), 1 centre, 2 left, 3 right, 4 top, 5 bottom.
    BevelGraphicAlign g = graphic_align == 2   ? BevelGraphicAlign::Left
                          : graphic_align == 3 ? BevelGraphicAlign::Right
                          : graphic_align == 4 ? BevelGraphicAlign::Top
                          : graphic_align == 5 ? BevelGraphicAlign::Bottom
                                               : BevelGraphicAlign::Center;
    platform::set_bevel_alignment(output_window(), button, t, g);
}

void SetButtonSize(int32_t button, int16_t size) {
    int w = output_window();
    // The present font record is read and written back whole, so changing one field keeps the
    // others. SetButtonStyle and SetButtonJust work the same way.
    platform::ControlFont f = platform::control_font(w, button);
    f.size = size;
    platform::set_control_font(w, button, f);
}

void SetButtonStyle(int32_t button, int16_t style) {
    int w = output_window();
    platform::ControlFont f = platform::control_font(w, button);
    f.style = style;
    platform::set_control_font(w, button, f);
}

void SetButtonJust(int32_t button, int16_t just) {
    // Justification codes: 0 and -2 left, 1 centre, -1 right.
    int w = output_window();
    platform::ControlFont f = platform::control_font(w, button);
    f.just = just == 1    ? platform::TextJust::Center
             : just == -1 ? platform::TextJust::Right
                          : platform::TextJust::Left;
    platform::set_control_font(w, button, f);
}

int SetControlContentRGB(int32_t button, const RGBColor& color, int16_t inset, int16_t window) {
    // Window 0 stands for the window now being drawn in, or the front window if there is none.
    platform::set_image_well_color(window ? window : output_window(), button, color, inset);
    return 0;
}

// Brings the colour wells in line with the cell last clicked, then applies a changed window colour
// to the windows that are open. The two halves have separate conditions, so both can run in one
// call.
void color_cell_buttons() {
    if (gLM == 1) {
        int active = gactiveWnd;
        int16_t layer = g_the_layer;
        // For these windows a clicked control button takes its colours from the layer ten above
        // gAT, and a clicked cell from gAT itself. If neither was hit, the layer already in
        // g_the_layer is kept.
        if ((active >= 1 && active <= 5) || active == 18) {
            if (g_controlrect_clicked == 1)
                layer = int16_t(gAT + 10);
            else if (g_cell_clicked > 0)
                layer = gAT;
        } else if (active == g_activelistwindow) {
            layer = g_activelistwindow;
        } else if (active == 7) {
            layer = 7;
        } else {
            layer = gAT;
        }
        // The choice is stored, so later work on g_the_layer uses the same layer the wells show.
        g_the_layer = layer;
        // Well 409 shows the cell's background rows and well 410 its text colour rows.
        SetControlContentRGB(409, cell_color(g_lastcell, layer, 0), 3, 43);
        SetControlContentRGB(410, cell_color(g_lastcell, layer, 3), 3, 43);
    }
    if (window_state(kWindowSettingsWindow) != 0) {
        up::WindowSettingsButtons();
        // For cells 39, 69 and 70 the cell number is also the window number given to
        // set_window_background.
        switch (g_lastcell) {
        case 39: {
            RGBColor c = cell_color(39, 0, 0);
            SetControlContentRGB(320, c, 3, 34);
            if (window_state(kKeyboardWindow) != 0)
                platform::set_window_background(39, c);
            else
                up::checkkeyboard(0);
            break;
        }
        case 69: {
            RGBColor c = cell_color(69, 0, 0);
            SetControlContentRGB(321, c, 3, 34);
            if (window_state(kDimmedBackdropWindow) != 0)
                platform::set_window_background(69, c);
            else
                up::backdrop();
            break;
        }
        case 70: {
            RGBColor c = cell_color(70, 0, 0);
            SetControlContentRGB(322, c, 3, 34);
            // The dimmed backdrop is closed before the desktop window is given its new colour.
            if (window_state(kDimmedBackdropWindow) != 0) up::CloseWindow(kDimmedBackdropWindow);
            if (window_state(kDesktopWindow) != 0) platform::set_window_background(70, c);
            break;
        }
        case 78:
            // This cell's colour is read from layer 7, not layer 0 like the three above, and its
            // well is updated only while the home window is active.
            if (gactiveWnd == kHomeWindow) SetControlContentRGB(319, cell_color(78, 7, 0), 3, 34);
            break;
        default:
            break;
        }
    }
}

int ImageCreateFromFile(const std::string& path) {
    return platform::load_picture(path);
}

int get_image_file(int, int, const std::string& name, int16_t folder, int16_t voffset,
                   int16_t hoffset) {
    // An empty name returns 0 and leaves g_picture_cell as the last picture set it.
    if (name.empty())
        return 0;
    Rect bounds;
    int picture = up::CustomImageFileToPict(folder, bounds, name);
    // The offsets move the picture's bounds without resizing them: bounds of 0, 0, 40, 60 with
    // offsets 10 and 5 become 10, 5, 50, 65.
    g_picture_cell = platform::make_rect(bounds.top + voffset, bounds.left + hoffset,
                                         bounds.bottom + voffset, bounds.right + hoffset);
    return picture;
}

void CustomerDisplayWindow(const std::string& picture, int16_t window) {
    // The window number is also used as a layer of the cell table, so its range is tested before
    // anything else uses it. The port is switched last, only for a window that is open.
    if (window >= 0 && window <= 199 && window_state(window) != 0 &&
        platform::set_port_window(window)) {
        Rect port = platform::port_rect();
        // Cell 99 of the window's layer is borrowed as the picture's rectangle, in the order top,
        // left, bottom, right, and covers the whole port.
        cell_at(99, 0, window) = 1;
        cell_at(99, 1, window) = 1;
        cell_at(99, 2, window) = port.bottom;
        cell_at(99, 3, window) = port.right;
        // The background colour must be set before the erase, which fills with it. This call also
        // replaces the foreground colour and gRGB.
        SetRGColor(3, g_background, 3, 0);
        platform::erase_rect(port);
        // Placed at the cell's own corner: the shared rectangle's (placement 2) is wherever
        // another window drew last, the home window's picture or a label.
        g_err = up::ShowOldPicture(0, 0, picture, int16_t(g_iconfolder), 99, window);
        for (int row = 0; row < 4; ++row)
            cell_at(99, row, window) = 1;
        // Drawing returns to window 1 when the selling window is open; otherwise the port stays on
        // the window just drawn.
        if (window_state(kSellingWindow) != 0) platform::set_port_window(1);
    }
}
