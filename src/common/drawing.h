// Drawing helpers shared by layout drawing, touch keys, the home window and the notices: a cell's
// colours, text fitted into a cell or key, the shaded boxes and window backgrounds, small control
// adjustments and the few pictures shown outside layouts.
//
// Everything draws into the current output port (platform/draw.h) in port pixels, origin at the
// top left. Nothing here keeps state beyond the colour globals below.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// The pen and text colour last set through SetRGColor.
inline platform::RGBColor gForeRGB{0, 0, 0};
// The background colour last set through SetRGColor.
inline platform::RGBColor gBackRGB{65535, 65535, 65535};
// A copy of the last text colour SetRGColor applied.
inline platform::RGBColor gRGBForeCopy{0, 0, 0};
// The text colour of the fitted-text routines as fractions 0-1, set by their callers.
inline double gRGBfr = 0.0;
inline double gRGBfg = 0.0;
inline double gRGBfb = 0.0;
// The font size the caller set for the cell being drawn (fitted text never grows past it).
inline int16_t g_set_the_font = 0;
// The light grey at the top of window and box gradients, in each component.
constexpr uint16_t kGradientGrey = 63535;

// Applies a cell's colours: mode 1 text colour to the pen, 2 background (also gRGB), 3 both,
// 5 the background as pen colour (only with flag 1). Result 0.
int SetRGColor(int16_t mode, int16_t cell, int16_t layer, int16_t flag);

// Text wrapped into the rectangle: alignment 3 flush right (right edge in by 4), 2 centred,
// other values flush left with the left edge in by 4 (the platform codes 0 default, 1 centred,
// -1 right, -2 left). `font` and `context` are accepted for the callers' sake (the current port).
void MyThemeTextBox(const std::string& text, int16_t font, const platform::Rect& rect,
                    int context, int16_t alignment);
// Fits a text into a cell or key in the port's current font (see the file's tests); with
// alignment 5 the rectangle's top moves down by 5 when the text needs more than one line.
void centerText(platform::Rect& rect, const std::string& text, int16_t alignment);
// Draws the text in the family at the size, shrinking by 0.7 at most five times to fit.
void NewCenterText(const platform::Rect& rect, const std::string& text, int16_t alignment,
                   int16_t family, double size);
// The height of a text in the cell's font, size and style on the active tab's layer; an empty
// text measures as one line.
int16_t textheight(int16_t cell, const std::string& text);

// The box gradient of the current background colour (styles 15, 16: light grey to gRGB).
void DrawRect(const platform::Rect& rect, int16_t window, int16_t shape, int16_t style);
// The darkening gradient over a rectangle; kind 0 means 4 (rounded, bottom darkest).
void DrawGradient(int16_t kind, const platform::Rect& rect);
// The whole output window in the window gradient (light grey at the top to gRGB).
void ShadeWindowBounds();
// Clips to the (rounded) rectangle and fills it: direction 0 colour B at the top to colour A at
// the bottom, 1 the other way, others only clip. Result 0, or -1 without an output port.
int DrawShadedRect(const platform::Rect& rect, int16_t window, const platform::RGBColor& a,
                   const platform::RGBColor& b, int16_t corner_w, int16_t corner_h,
                   int16_t use_qd_rect, const platform::Rect& qd_rect, int16_t direction);
// gRGB from 20% to 80% of its components across the rectangle; shape 4 rounds corners of 10.
void MyPaintAxialShading(int context, const platform::Rect& rect, int16_t shape,
                         int16_t direction);
// The two-colour vertical gradient from colour A at the top edge to colour B at the bottom.
void ShadeContext(int context, const platform::Rect& rect, const platform::RGBColor& a,
                  const platform::RGBColor& b);
// gRGB scaled by a position 0-1 (0.2 at 0, 0.8 at 1), opaque.
platform::RGBColor MyCalculateShadingValues(double position);
// Makes the (rounded) rectangle the clip; a plain rectangle when either corner size is 0.
void RoundedRectPath(int context, const platform::Rect& rect, int16_t corner_w, int16_t corner_h);
// Fills such a rounded rectangle in the pen colour.
void RoundedRectFill(int context, const platform::Rect& rect, int16_t corner_w,
                     int16_t corner_h);
// The temporary notice's background: a 500 x 80 near-black rounded panel, corners 20.
void MyControlDrawHandler(int16_t window);

// State 1 enables the control, 0 disables it, other values change nothing.
void set_buttonstate(int16_t window, int32_t control, int16_t state);
// Text placement and graphic alignment of a bevel button of the output window.
void SetBevelGraphicTextAlignments(int32_t button, int16_t text_place, int16_t graphic_align);
void SetButtonSize(int32_t button, int16_t size);
void SetButtonStyle(int32_t button, int16_t style);
void SetButtonJust(int32_t button, int16_t just);
// Makes an image-well button show a swatch of the colour, inset on all sides. Result 0.
int SetControlContentRGB(int32_t button, const platform::RGBColor& color, int16_t inset,
                         int16_t window);
// Refreshes the colour swatches of the layout palette and the window settings window.
void color_cell_buttons();

// The first image of a picture file (native path); 0 when none.
int ImageCreateFromFile(const std::string& path);
// Imports the named picture of a folder, sets g_picture_cell to its bounds moved down and right
// by the offsets, and returns the picture (0 none); an empty name gives 0.
int get_image_file(int a, int b, const std::string& name, int16_t folder, int16_t voffset,
                   int16_t hoffset);
// The bounds get_image_file found (top, left, bottom, right).
inline platform::Rect g_picture_cell;
// The picture full-window on the customer-facing window.
void CustomerDisplayWindow(const std::string& picture, int16_t window);

// Sets every global above back to its value at program start.
inline void reset_drawing() {
    gForeRGB = {0, 0, 0};
    gBackRGB = {65535, 65535, 65535};
    gRGBForeCopy = {0, 0, 0};
    gRGBfr = 0.0;
    gRGBfg = 0.0;
    gRGBfb = 0.0;
    g_set_the_font = 0;
    g_picture_cell = {};
}
