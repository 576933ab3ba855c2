// Touch-key cells of designed layouts (see key_formatting.h).
#include "touchkeys/key_formatting.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/field_labels.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_drawing.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"

using platform::Rect;
using platform::RGBColor;

namespace {

// Key fields once the entry is split.
constexpr int kKeyDescription = 2;
constexpr int kKeyColour = 9;
constexpr int kKeyPicture = 22;
constexpr int kKeyTextColour = 26;
constexpr int kKeyType = 29;
// Clearing fields 1 to 40 covers every key field read in this file, so an empty cell cannot show
// values left by the key split before it.
constexpr int kKeyFieldsCleared = 40;
constexpr int kLabelKeyType = 9; // a key drawn in the colour of cell 78

constexpr int kFirstBlankedCell = 30;
constexpr int kLastBlankedCell = 69;
// One less than the last blanked cell: cell 69 can be blanked when empty but never receives key
// colours.
constexpr int kLastColouredCell = 68;
constexpr int kShapeRow = 1;
constexpr int kShapeRounded = 4;
constexpr int kPadBackgroundCell = 100; // the keypad area of layer 13
constexpr int16_t kPadLayoutLayer = 13;
constexpr int kShadowCell = 78;
constexpr int16_t kShadowLayer = 7;
constexpr size_t kKeyPictureChars = 60;
constexpr RGBColor kRed{65535, 0, 0};

RGBColor colour_of(int cell, int layer, int first_row) {
    auto c = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{c(0), c(1), c(2)};
}

// Needs a name of at least three characters, since a shorter one would make the substr start wrap
// round and throw; the caller lets through four or more. Upper-casing makes "cola.jpg" and
// "COLA.JPG" equal.
bool picture_ending(const std::string& name) {
    const std::string end = upper_text(name.substr(name.size() - 3));
    return end == "JPG" || end == "PDF" || end == "PNG" || end == "GIF";
}

// The editor's mark: a red frame 3 pixels wide around the key being assigned.
void frame_assigned(const Rect& r, bool rounded) {
    platform::set_fore_color(kRed);
    platform::pen_size(3, 3);
    // Rounded keys get a wider frame, 8 pixels out on the left and 10 on the right instead of 2,
    // while top and bottom are 4 out for both shapes.
    platform::frame_rect(platform::make_rect(r.top - 4, r.left - (rounded ? 8 : 2), r.bottom + 4,
                                             r.right + (rounded ? 10 : 2)));
    platform::pen_size(1, 1);
    platform::set_fore_color(platform::kBlack);
}

// An empty key cell takes the keypad's background.
void blank(const Rect& r, bool rounded) {
    // A top coordinate above 0 is taken to mean that the keypad area is placed in the layout;
    // otherwise the colours come from the g_background cell of the sales order tab.
    const bool pad_area = cell_at(kPadBackgroundCell, 0, kPadLayoutLayer) > 0;
    const int cell = pad_area ? kPadBackgroundCell : g_background;
    const int layer = pad_area ? kPadLayoutLayer : kSalesOrderTab;
    platform::set_back_color(colour_of(cell, layer, 0));
    platform::set_fore_color(colour_of(cell, layer, 3));
    Rect e = r;
    if (rounded) e = platform::make_rect(r.top, r.left - 5, r.bottom + 2, r.right + 7);
    platform::erase_rect(e);
}

} // namespace

std::string FormatTouchKeys(int16_t cell, int16_t layer, const std::string& text) {
    std::string result = text;
    Rect r = platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                                 cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    if (r.left < 1) r.left = 2; // as the field drawing places it
    const bool rounded = wfield_at(cell, kShapeRow, layer) == kShapeRounded;

    // An entry of two characters or fewer counts as no key. For a real key, extract fills the
    // shared field buffer, and everything below reads from it, so nothing may split another entry
    // in between.
    if (CFIndexGet(kTouchKeyList, cell).size() > 2) {
        extract(cell, kTouchKeyList);
        result =
            g_array_A[kKeyPicture].empty() ? g_array_A[kKeyDescription] : g_array_A[kKeyPicture];
    } else {
        for (int k = 1; k <= kKeyFieldsCleared; ++k)
            g_array_A[size_t(k)].clear();
        result.clear();
    }

    if (window_state(kTouchKeySetupWindow) != kWindowClosed && cell == g_assign_keypad)
        frame_assigned(r, rounded);

    // Also true for a stored key with neither picture nor description. This path returns before
    // gLr and the label are set, so both keep the values of an earlier cell.
    if (result.empty() && cell >= kFirstBlankedCell && cell <= kLastBlankedCell && gLM == 0 &&
        g_pref_A[kPrefTouchPadInOrder] == 0) {
        blank(r, rounded);
        return result;
    }
    gLr = r;
    // The label is the description even when the returned text is the picture name, so a pictured
    // key can still carry its caption.
    g_touchpad_label = g_array_A[kKeyDescription];

    const std::string picture = g_array_A[kKeyPicture];
    // Ends the work for keys without a usable picture name and guarantees picture_ending the
    // length it needs.
    if (picture.size() < 4) return result;
    if (picture_ending(picture)) {
        const int16_t drawn = ShowPicture(0, 0, picture.substr(0, kKeyPictureChars),
                                          int16_t(kPictureFolder), cell, layer);
        // Set again after ShowPicture so that the label is placed by this key's rectangle,
        // whatever the picture drawing left there.
        gLr = r;
        print_label(cell, layer);
        // Only result 10 goes on to the colour steps; with any other result the picture and label
        // finish the cell.
        if (drawn != 10) return result;
    }

    if (cell < kFirstBlankedCell || cell > kLastColouredCell) return result;
    // The order sets the priority: a type 9 key first takes the background of cell 78, then its
    // own colour number replaces that. With type 9 and colour 7 the key ends up orange.
    if (text_int(g_array_A[kKeyType]) == kLabelKeyType && font_at(cell, 5, layer) == 0)
        platform::set_back_color(colour_of(kShadowCell, kShadowLayer, 0));
    // The test for a number above 0 matters because SetTKColor(0) would set black instead of
    // leaving the current colour alone.
    if (text_int(g_array_A[kKeyColour]) > 0) SetTKColor(text_int(g_array_A[kKeyColour]));
    if (text_int(g_array_A[kKeyTextColour]) > 0) SetTKText(text_int(g_array_A[kKeyTextColour]));
    return result;
}
