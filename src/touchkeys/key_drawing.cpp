// Drawing one touch key (see key_drawing.h).
//
// The parts of a key, top to bottom: an 18-pixel caption strip (only with a picture), the
// picture (the key less 15 pixels at top and bottom), and the 16-pixel price strip at the
// bottom (price right, options line left). A key shorter than 71 pixels shows only its caption;
// the price needs a text area of 71 pixels above the strip, so a key of 89 pixels shows it and
// one of 88 does not.
#include "touchkeys/key_drawing.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "designer/designer_state.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

using platform::Rect;
using platform::RGBColor;

namespace {

constexpr RGBColor kNotAvailableRed{65535, 0, 0};
constexpr int kKeyLayer = kTouchPadWindowLayer; // the key plane
constexpr int kFrameColourCell = 78;            // its background colours key frames
constexpr int kPriceSize = 12;
// Used twice: as the height of the caption strip over a picture, and as the distance from the
// key's bottom edge to the top of the price strip, which ends 2 pixels above that edge and so is
// 16 high.
constexpr int kCaptionStrip = 18;
constexpr int kPriceStripBottom = 2;
constexpr int kPictureMargin = 15;
constexpr int kShortestTextArea = 71;
constexpr int kShortestFieldSize = 9;
constexpr int kLongestFieldSize = 127;
constexpr int kShortCaptionSize = 24;
constexpr size_t kShortCaption = 11;
constexpr size_t kKeyPictureChars = 60;
constexpr size_t kShortestPictureName = 4;
constexpr int kRoundedShape = 4;
constexpr int kSquareShape = 7;
constexpr int kFramedKey = 4;
constexpr int kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3;

// Reads three consecutive rows as red, green and blue. Callers pass first row 0 for a cell's
// background and 3 for its text colour.
RGBColor cell_colour(int cell, int layer, int first_row) {
    auto c = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{c(0), c(1), c(2)};
}

// Rows 0 to 3 of a cell are top, left, bottom and right, in the order make_rect takes them.
Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// A negative `by` grows the rectangle; the editor's frame passes -2 to lie just outside the key.
Rect inset(const Rect& r, int by) {
    return platform::make_rect(r.top + by, r.left + by, r.bottom - by, r.right - by);
}

// The number is cut to 16 unsigned bits before the comparison, so a font stored as the signed
// value -18400 is also recognised as 47136.
int registry_font(int font) {
    font = uint16_t(font);
    return font == 47136 || font == 2001 ? platform::kArialFont : font; // old Arial numbers
}

// Keeps three copies of the text colour in step: the global record, the platform pen and the 0 to
// 1 fractions. Setting just one of them would let text and pen drift apart.
void set_text_colour(const RGBColor& c) {
    gForeRGB = c;
    platform::set_fore_color(c);
    gRGBfr = c.red / 65535.0;
    gRGBfg = c.green / 65535.0;
    gRGBfb = c.blue / 65535.0;
}

void set_back_colour(const RGBColor& c) {
    gRGB = c;
    platform::set_back_color(c);
}

// Box styles 12 and 13 shade towards one side; a pad mirrors them about its centre line so the
// keys of both halves face the middle.
int16_t mirrored_box(int16_t box, const Rect& key, int16_t mid) {
    if (box != 12 && box != 13) return box;
    const int16_t other = box == 13 ? 12 : 13;
    // With the centre line at 200, a style 12 key spanning 210-300 becomes 13, one spanning
    // 150-250 gets the symmetric 11, and one spanning 100-190 stays 12. A key starting exactly at
    // 200 meets neither test and keeps its style.
    if (key.left > mid) return other;
    if (key.left < mid && mid < key.right) return 11;
    return box;
}

// The key's picture, decoded once per name: from the cache, else read from its folder and kept.
bool key_picture(const std::string& name, int16_t folder, int slot) {
    // The cache is asked by name alone, so keys that share a picture name share one decoded
    // picture. A failed read stores nothing here, so the next drawing of the key tries the folder
    // again.
    if (GetTKPicture(name) != 0) return true;
    Rect bounds;
    const int picture = CustomImageFileToPict(folder, bounds, name);
    if (picture == 0) return false;
    AssignTKPicture(name, slot, 0, picture);
    return true;
}

} // namespace

// Number 1 falls to black like any unknown number, while callers treat 0 as "no colour given" and
// must test for it first, or the key would turn black.
RGBColor touch_key_color(int32_t n) {
    switch (n) {
    case 2:
        return {0, 0, 65535}; // blue
    case 3:
        return {39321, 26214, 13107}; // brown
    case 4:
    case 5:
        return {0, 65535, 0}; // green
    case 6:
        return {65535, 0, 65535}; // magenta
    case 7:
        return {65535, 32768, 0}; // orange
    case 8:
        return {32768, 0, 32768}; // purple
    case 9:
        return {65535, 0, 0}; // red
    case 10:
        return {65535, 65535, 0}; // yellow
    case 11:
        return {65535, 65535, 65535}; // white
    default:
        return {0, 0, 0};
    }
}

int SetTKColor(int32_t n) {
    set_back_colour(touch_key_color(n));
    return 0;
}

int SetTKText(int32_t n) {
    set_text_colour(touch_key_color(n));
    return 0;
}

KeyParts key_parts(const Rect& key, const std::string& price, const std::string& picture) {
    KeyParts p;
    p.price_strip = platform::make_rect(key.bottom - kCaptionStrip, key.left,
                                        key.bottom - kPriceStripBottom, key.right - 5);
    p.text_area = platform::make_rect(key.top, key.left + 2, key.bottom, key.right - 2);
    // Both rectangles are already set at this point, so a short key still returns a usable text
    // area; just the two flags stay false.
    if (key.height() < kShortestTextArea) return p;
    if (!price.empty()) {
        Rect above = p.text_area;
        above.bottom = p.price_strip.top;
        // The text area shrinks only if the price really fits. A key 80 high would leave 62 above
        // the strip, so the price is dropped and the caption keeps all 80.
        if (above.height() >= kShortestTextArea) {
            p.text_area = above;
            p.price_shows = true;
        }
    }
    p.picture_shows =
        picture.size() >= kShortestPictureName && p.text_area.height() >= kShortestTextArea;
    return p;
}

// Field 21 holds the size in its first five characters and the font number after them. A field
// shorter than five changes nothing, not even for a short caption; the fallback size 24 applies
// when a size is present but out of range. A longer caption then keeps the size passed in.
void key_font(const std::string& field21, const std::string& caption, int& font, int& size) {
    if (field21.size() >= 5) {
        const int s = text_int(field21.substr(0, 5));
        if (s >= kShortestFieldSize && s <= kLongestFieldSize)
            size = s;
        else if (caption.size() <= kShortCaption)
            size = kShortCaptionSize;
    }
    if (field21.size() >= 10) {
        const int f = text_int(field21.substr(5, 6));
        // A font number of 0 means none was chosen, so the cell's own font stays.
        if (f != 0) font = f;
    }
}

void draw_pad_key(int16_t cell, int32_t entry, const PadKeyLook& look) {
    const bool arrow = look.previous_arrow || look.next_arrow;
    // The untouched description is kept beside the caption, which may gain " -NA" or be emptied
    // below. Tests for an empty key and for caption length use the description, so the suffix
    // cannot push an 11-character caption past the short-caption limit.
    const std::string description = g_array_A[2];
    std::string caption = description;
    std::string picture = g_array_A[22].substr(0, kKeyPictureChars);
    std::string price = g_array_A[3];
    int16_t folder = kPictureFolder;
    const Rect key = cell_rect(cell, kKeyLayer);

    RGBColor back = cell_colour(cell, kKeyLayer, 0);
    if (cell == g_productNA || text_value(g_array_A[30]) > 0) {
        back = kNotAvailableRed;
        caption += " -NA";
    }
    int font = registry_font(font_at(cell, 0, kKeyLayer));
    int size = font_at(cell, 1, kKeyLayer);
    if (size < 1) size = g_dsize;
    int style = font_at(cell, 2, kKeyLayer);
    if (style > 20) style = g_dstyle;

    // This must follow the not-available step, since it replaces the red background and the
    // suffixed caption that step may have set.
    if (arrow) { // the arrows keep the area's looks and show only their picture
        back = cell_colour(look.area, kOrderControlsLayer, 0);
        caption.clear();
        price.clear();
        picture = look.previous_arrow ? "_left.jpg" : "_right.jpg";
        folder = kResourcesFolder;
        if (look.next_arrow) gTKLastArrow = cell;
    }

    int32_t colour = text_int(g_array_A[9]);
    if (!arrow && !caption.empty()) {
        // A window number outside the table, negative ones included because the cast makes them
        // huge, falls back to element 0. A nonzero override beats the key's field 9, and any
        // resulting colour above 0 replaces even the not-available red.
        const size_t w = size_t(gTKWindow) < gtkcolor_A.size() ? size_t(gTKWindow) : 0;
        if (gtkcolor_A[w] != 0) colour = gtkcolor_A[w];
        if (colour > 0) back = touch_key_color(colour);
    }
    set_back_colour(back);

    int16_t box = mirrored_box(look.box, key, look.mid);
    // The name alone decides this, before it is known whether the picture fits or can be read, so
    // a key whose picture fails is also drawn with box style 0.
    if (picture.size() >= kShortestPictureName) box = 0;

    // Arrows have no caption of their own and are let through explicitly. Only the box and frame
    // depend on this test; the text and picture steps below run regardless.
    if (arrow || gOutineLayout != 0 || g_pref_A[kPrefHideEmptyFields] != 1 ||
        !description.empty()) {
        DrawRect(key, look.window,
                 int16_t(look.shape == kRoundedShape ? kRoundedShape : kSquareShape), box);
        if (look.frame == kFramedKey) {
            // The pen colour is borrowed for the frame and put back, so the frame colour does not
            // leak into later drawing.
            const RGBColor keep = platform::fore_color();
            platform::set_fore_color(cell_colour(kFrameColourCell, kSalesOrderLayer, 0));
            if (look.shape == kRoundedShape)
                platform::frame_round_rect(key, 12, 12);
            else
                platform::frame_rect(key);
            platform::set_fore_color(keep);
        }
    }

    RGBColor text = cell_colour(cell, kKeyLayer, 3);
    int32_t text_number = text_int(g_array_A[26]);
    {
        const size_t w = size_t(gTKWindow) < gTKTextColor_A.size() ? size_t(gTKWindow) : 0;
        if (gTKTextColor_A[w] != 0) text_number = gTKTextColor_A[w];
    }
    if (text_number > 0 && !arrow) text = touch_key_color(text_number);
    set_text_colour(text);

    key_font(g_array_A[21], description, font, size);
    // Comes after key_font so that the size and font being tried in the editor win over the stored
    // ones. The test for a nonzero gTK keeps entry 0 from matching when no key is open.
    if (gTK != 0 && gTK == entry && gKfontsize > 9 && gKfont != 0) { // the editor's preview
        size = gKfontsize;
        font = gKfont;
    }
    // Mapped a second time because field 21 or the editor may have brought in an old font number
    // after the first mapping.
    font = registry_font(font);
    platform::text_face(style);

    // A price worth zero counts as no price, so key_parts leaves its strip to the caption.
    if (text_value(price) == 0)
        price.clear();
    else
        price = ltrim(price);
    const KeyParts parts = key_parts(key, price, picture);

    bool pictured = false;
    if (parts.picture_shows) {
        const int slot = gTPoffset + cell;
        if (key_picture(picture, folder, slot)) {
            // Wipes the box drawn earlier before the picture goes in. For a key 100 high the
            // picture gets the middle 70 pixels; the 18-pixel caption strip overlaps its top by 3,
            // so the caption has to be drawn afterwards.
            platform::erase_round_rect(key, 12, 12);
            const Rect into = platform::make_rect(key.top + kPictureMargin, key.left,
                                                  key.bottom - kPictureMargin, key.right);
            ScaleTouchKey(int16_t(slot), into, int16_t(kKeyLayer), picture);
            pictured = true;
        }
        if (look.next_arrow) ErasePicture(cell, int16_t(kKeyLayer));
    }
    // Tests whether a picture was really drawn, not whether one would fit: if the file cannot be
    // read, the caption still fills the whole text area.
    if (pictured) {
        const Rect strip =
            platform::make_rect(key.top, key.left + 2, key.top + kCaptionStrip, key.right - 2);
        NewCenterText(strip, caption, kAlignCentre, int16_t(font), size);
    } else {
        NewCenterText(parts.text_area, caption, kAlignCentre, int16_t(font), size);
    }
    if (parts.price_shows)
        NewCenterText(parts.price_strip, price, kAlignRight, int16_t(font), kPriceSize);
    const std::string& options = g_array_A[24];
    // Independent of the price: a key 80 high shows no price but still gets its options line,
    // placed in the same strip at the bottom.
    if (options.size() >= 2 && parts.text_area.height() >= kShortestTextArea) {
        Rect strip = parts.price_strip;
        strip.left = int16_t(parts.text_area.left + 2);
        NewCenterText(strip, options, kAlignLeft, int16_t(font), kPriceSize);
    }

    // Drawn last so that nothing of the key covers the mark. The pen is then returned to normal
    // and black, or later drawing would inherit the thick red line.
    if (gTK != 0 && gTK == entry && gLM == 0 && look.order_pad) { // the key open in the editor
        platform::set_fore_color(kNotAvailableRed);
        platform::pen_size(3, 3);
        platform::frame_rect(inset(key, -2));
        platform::pen_normal();
        platform::set_fore_color(platform::kBlack);
    }
}
