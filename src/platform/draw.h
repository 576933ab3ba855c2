// Drawing into the current port.
//
// A port is a window's backing image or a printed page. Drawing goes to the current port at any
// time and follows the classic pixel rules the layouts were designed with:
//  - a rectangle covers left <= x < right, top <= y < bottom;
//  - frames are drawn inside their rectangle, as wide as the pen;
//  - the pen hangs below and to the right of its point, so a line from (h1,v1) to (h2,v2) with a
//    pen w x h covers both end points' w x h squares and everything between;
//  - round-rect corners are given as the width and height of the corner oval (diameters);
//  - colours are three 16-bit components; in XOR mode the pen inverts what it covers;
//  - text is drawn with its baseline at the pen position (draw_string) or wrapped into a box;
//    fonts, metrics and text measurements are cached per (font, size, style).
// Texts are Mac Roman; a carriage return starts a new line. Each port keeps its own pen, colours,
// font and clip, as each window did. Nothing here throws; with no current port nothing is drawn.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// --- ports -------------------------------------------------------------------------------------

// Port ids: a window's port id is its window number (> 0); other ports (printed pages, off-screen
// images) have negative ids. 0 means none.
int current_port();
// Makes a port current; false (and nothing changes) when it does not exist.
bool set_port(int port);
bool set_port_window(int window);
// The window whose port is current, 0 when the current port is not a window's.
int port_window();
// The current port's rectangle (0, 0, height, width).
Rect port_rect();

// A drawing batch: every drawing call into the current port until the matching end goes through
// one painter, and the port's window is told only once, at the outermost end. Batches nest; a
// batch ends on the port it began on, even when another port became current meanwhile (drawing
// into that other port is then unbatched). Without a batch each call opens its own painter and
// tells the window at once.
void begin_drawing_batch();
void end_drawing_batch();
// True while the current port is inside a batch.
bool in_drawing_batch();

// Scoped form of a batch on the current port.
class DrawingBatch {
public:
    DrawingBatch() { begin_drawing_batch(); }
    ~DrawingBatch() { end_drawing_batch(); }
    DrawingBatch(const DrawingBatch&) = delete;
    DrawingBatch& operator=(const DrawingBatch&) = delete;
};

// A limited redraw: until unlimit_drawing (which ends every port's), drawing into the current port changes only the pixels
// inside `area` (and inside the port's own clip), a call whose bounds lie wholly outside it draws
// nothing, and the port's window is told of that area alone. A redraw of the whole port run
// limited to what changed leaves the pixels the whole redraw leaves, since every call that
// touches the area still draws there, in the same order. A printed page is never limited.
void limit_drawing(const std::vector<Rect>& area);
void unlimit_drawing();
// Whether the current port's drawing is limited, and whether drawing into `r` would change any
// pixel (false when the limit lies wholly outside it).
bool drawing_limited();
bool drawing_reaches(const Rect& r);

// Scoped form of a limited redraw on the current port.
class LimitedDrawing {
public:
    explicit LimitedDrawing(const std::vector<Rect>& area) { limit_drawing(area); }
    ~LimitedDrawing() { unlimit_drawing(); }
    LimitedDrawing(const LimitedDrawing&) = delete;
    LimitedDrawing& operator=(const LimitedDrawing&) = delete;
};

// The drawing calls into the current port so far, inversions left out (a pressed control is
// inverted and inverted back, leaving the port as it was): a redraw that keeps the count it left
// can tell whether anything else drew there since.
uint64_t port_drawing_count();

// Off-screen ports: images for pictures that are composed before being shown or saved.
int create_offscreen_port(int width, int height);
void dispose_offscreen_port(int port);

// Reads one pixel of a port (tests, colour pickers): false when outside.
bool port_pixel(int port, int x, int y, RGBColor& out);
// Writes the port's image to a file (native path) in the form its extension names: .png, .jpg,
// .tif; anything else is written as PNG.
bool save_port_image(int port, const std::string& path);

// --- pen and colours ---------------------------------------------------------------------------

enum class PenMode { Copy, Xor };
// The pen's pattern: solid, or a 50 % grey checkerboard (every other pixel, fixed to the port's
// pixels); in XOR mode the grey pattern inverts every other pixel it covers. Dots50 is an 8 x 8
// pattern of the same checkerboard that, in copy mode, paints its set pixels in the pen colour
// and the others in the background colour (a dotted grid line over anything); in XOR mode it acts
// as Gray50.
enum class PenPattern { Solid, Gray50, Dots50 };

void set_fore_color(const RGBColor& c);
void set_back_color(const RGBColor& c);
RGBColor fore_color();
RGBColor back_color();
void pen_size(int width, int height);
void pen_mode(PenMode mode);
void pen_pattern(PenPattern pattern);
// Pen 1 x 1, copy mode, solid pattern (colours stay).
void pen_normal();
void move_to(int h, int v);
void move_by(int dh, int dv);
Point pen_location();
// Draws from the pen position to (h, v) and leaves the pen there.
void line_to(int h, int v);
void line_by(int dh, int dv);

// --- shapes ------------------------------------------------------------------------------------

void frame_rect(const Rect& r); // pen colour, inside the rectangle
void paint_rect(const Rect& r); // fill with the pen colour
void erase_rect(const Rect& r); // fill with the background colour
void invert_rect(const Rect& r);
void fill_rect(const Rect& r, const RGBColor& c);

void frame_round_rect(const Rect& r, int oval_width, int oval_height);
void paint_round_rect(const Rect& r, int oval_width, int oval_height);
void erase_round_rect(const Rect& r, int oval_width, int oval_height);
// Inverts what the rounded rectangle covers (a pressed control or touch key); inverting the same
// shape again restores it.
void invert_round_rect(const Rect& r, int oval_width, int oval_height);

void frame_oval(const Rect& r);
void paint_oval(const Rect& r);
void erase_oval(const Rect& r);

// --- clipping ----------------------------------------------------------------------------------

// Later drawing only changes pixels inside the clip. Oval sizes of 0 give a plain rectangle.
void clip_rect(const Rect& r);
void clip_round_rect(const Rect& r, int oval_width, int oval_height);
void clip_none();
// The clip's bounding rectangle (the port rectangle when there is none).
Rect clip_bounds();

// --- gradients ---------------------------------------------------------------------------------

// Fills `r` (clipped to its rounded form when the oval sizes are not 0, and to the port's clip)
// with a straight gradient from colour `from_color` at point `from` to `to_color` at point `to`;
// beyond the two points the end colours continue.
void paint_axial_gradient(const Rect& r, int oval_width, int oval_height, Point from,
                          const RGBColor& from_color, Point to, const RGBColor& to_color);

// --- text --------------------------------------------------------------------------------------

// Style bits of text_face.
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
constexpr int kOutline = 8;
constexpr int kShadow = 16;
constexpr int kCondense = 32;
constexpr int kExtend = 64;

void text_font(int font_number); // see platform/fonts.h
void text_size(int size);        // pixels; 0 means the default size 12
void text_face(int style);
int current_text_font();
int current_text_size();
int current_text_face();

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int widest = 0;
    int leading = 0;
    int line_height() const { return ascent + descent + leading; }
};
FontMetrics font_metrics();
// The advance width of a text in the current font.
int string_width(const std::string& text);
// Draws at the pen position (on the baseline) in the pen colour and moves the pen past it.
void draw_string(const std::string& text);

enum class TextJust { Left, Center, Right };
// Draws the text wrapped at word boundaries into `r`, lines from the top, clipped to `r`.
void text_box(const std::string& text, const Rect& r, TextJust just);
// The height of the text wrapped to `width` pixels (width <= 0: no wrapping, lines only at CR).
int text_box_height(const std::string& text, int width);
// The size of the text's lines without wrapping: the widest line and all lines' height.
void measure_text(const std::string& text, int& width, int& height);

// --- pictures ----------------------------------------------------------------------------------

// Loads the first image of a JPEG, PNG, GIF, TIFF or PDF file (native path); 0 when it cannot be
// read.
int load_picture(const std::string& path);
// The same for a file the program does not vouch for (a picture named in a layout or record):
// files above 64 MB and images claiming more than 256 million pixels are refused unread; a bitmap
// larger than `max_side` pixels on a side is decoded scaled down to fit it (a PDF page is drawn
// at most that large). 0 when refused or unreadable.
int load_picture_bounded(const std::string& path, int max_side);
void release_picture(int picture);
// The picture's own size as a rectangle at 0,0; empty when the picture is unknown.
Rect picture_frame(int picture);
// Draws the picture into `r`: stretched to the rectangle's shape (the classic rule), or with
// `keep_aspect` as large as fits, centred.
void draw_picture(int picture, const Rect& r, bool keep_aspect = false);
// Load, draw, release; 0, or -43 (file not found) when the file cannot be read as a picture.
int draw_picture_file(const std::string& path, const Rect& r, bool keep_aspect = false);

// --- kept areas --------------------------------------------------------------------------------

// A copy of a rectangle of the current port's pixels, kept to be compared with or put back later
// (a redraw that would draw exactly what it drew before). Only a port that is an image at its own
// scale (a window's, an off-screen port) can keep one. keep_port_area returns the keep's id (> 0):
// a new one for id 0, else `id` overwritten; 0 when the port cannot keep one.
int keep_port_area(const Rect& r, int id = 0);
// True when the current port shows, in `r`, exactly the pixels the keep holds for that rectangle.
bool port_area_equals(int id, const Rect& r);
// Puts the kept pixels back at their place in the current port (clip kept); false when the keep
// is not of that rectangle.
bool put_back_port_area(int id, const Rect& r);
void forget_port_area(int id);

} // namespace platform
