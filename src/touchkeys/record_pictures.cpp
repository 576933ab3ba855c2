// Record pictures (see record_pictures.h).
//
// ShowOldPicture keeps each cell's picture in the slot table. On the record layers a cell's
// picture is decoded again at every draw (cells 0 and 37 keep theirs; cells 39 and 74 while
// their name stays), on other layers it is kept until a forgetting routine runs. "Decoded again"
// reuses the decode of an unchanged file (same path, size and time), so a redraw reads nothing.
#include "touchkeys/record_pictures.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/picture_controls.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"

#include <algorithm>
#include <cstdio>

using platform::Rect;

namespace {

constexpr int kSelectAllCell = 100;
constexpr int kCompanyLogoCell = 37;
constexpr int kRecordPictureCell = 39;
constexpr int kLabelPictureCell = 80;
constexpr int kFirstLabelPictureCell = 95;
constexpr int kItemPictureCell = 74;
constexpr size_t kLabelNameChars = 60;
constexpr size_t kShortestName = 5;
constexpr int kCell39NameSlot = 839; // field buffer: the name last drawn in cell 39
constexpr int kCell74NameSlot = 840; // and in cell 74
constexpr int kImageWellMode = 10;
constexpr int kFirstPageCell = 20;
constexpr int kLastPageCell = 88;
constexpr int kPageEntryBase = 33;   // keypad page p's pictures of layer 13: entry p + 33
constexpr int kHomePictureCell = 99; // cell 99 of layer 99: where the home window's picture goes
constexpr int kHomePictureLayer = 99;
constexpr int kHomePictureHalfWidth = 200;
constexpr int kHomePictureBottomMargin = 20;

std::string picture_kind() {
    switch (gAT) {
    case 1:
        return "item";
    case 2:
        return "contact";
    case 3:
        return "order";
    case 4:
        return "payment";
    case 6:
        return "splash";
    default:
        return "icon";
    }
}

bool record_layer(int layer) {
    return layer == 1 || layer == 2 || layer == 3 || layer == 5 || layer == 21 || layer == 22 ||
           layer == 99;
}

platform::RGBColor cell_back(int cell, int layer) {
    auto c = [&](int row) { return uint16_t(color_at(cell, row, layer)); };
    return platform::RGBColor{c(0), c(1), c(2)};
}

// A remembered name (cells 39 and 74): true when it is the same as the last one drawn there.
bool same_name(int slot, const std::string& name) {
    if (g_array_A[size_t(slot)] == name) return true;
    g_array_A[size_t(slot)] = name;
    return false;
}

} // namespace

int16_t ShowOldPicture(int16_t h, int16_t v, const std::string& given, int16_t folder, int16_t cell,
                       int16_t layer) {
    if (g_lastcell == kSelectAllCell) g_Select_all = 1;
    const int slot = cell + (layer == kTouchPadWindowLayer ? gTPoffset : 0);
    if (g_windowresize != 0 || gAdjustSize != 0) {
        EraseAllPictures();
        erase_slot_picture(slot, layer);
    }
    if (gLM != 0 && (cell == g_lastcell || g_Select_all != 0)) erase_slot_picture(slot, layer);

    // The entry that keeps the cell's picture, and whether the fit keeps a margin.
    std::string name = given;
    int entry = layer;
    bool shrink = false;
    if (record_layer(layer)) {
        if (cell == kCompanyLogoCell) {
            name = g_prefstring_A[kPrefCompanyLogo];
            if (platform::port_window() == kDocumentLayoutWindow &&
                !g_prefstring_A[kPrefReceiptLogo].empty())
                name = g_prefstring_A[kPrefReceiptLogo];
        }
        const std::string kept = name.substr(0, kPictureNameChars);
        bool keep = true;
        if (cell == kRecordPictureCell)
            keep = same_name(kCell39NameSlot, kept);
        else if (cell == kItemPictureCell)
            keep = same_name(kCell74NameSlot, kept);
        else
            keep = cell == 0 || cell == kCompanyLogoCell;
        if (!keep) erase_slot_picture(slot, layer);
        shrink = layer == 1 && (cell == kRecordPictureCell || (cell == kItemPictureCell && !keep));
    } else if (layer == kOrderControlsLayer) {
        if (g_keypad_page != 0 && cell >= kFirstPageCell && cell <= kLastPageCell)
            entry = picture_page_layer(g_keypad_page + kPageEntryBase);
        if (cell == kItemPictureCell) {
            erase_slot_picture(slot, entry);
            shrink = true;
        }
    } else {
        shrink = layer == kTouchPadWindowLayer;
    }

    if (name.empty()) return 1;
    name = name.substr(0, kPictureNameChars);
    const Rect r = platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                                       cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    if (r.top < -99 || r.left < -99) return 0;

    int& picture = picture_slot(slot, entry);
    if (picture == 0) {
        platform::set_back_color(cell_back(cell, layer));
        Rect bounds;
        const int decoded = decode_picture_file(folder, bounds, name);
        if (decoded == 0) return 10;
        picture = decoded;
        if (h == kImageWellMode && v > 0) {
            const int w = platform::port_window();
            platform::show_control(w, v);
            platform::set_control_picture_of(w, v, decoded);
            return 0;
        }
        platform::Point at{r.top, r.left};
        if (h == 2)
            at = platform::Point{gRect.top, gRect.left};
        else if (h != 0)
            at = platform::Point{v, h};
        const Rect drawn =
            scaled_picture_rect(r, at, bounds.width(), bounds.height(), shrink ? gShrink : 0.0);
        picture_rect(slot, entry) = drawn;
        platform::draw_picture(decoded, drawn);
    } else if (h == kImageWellMode && v > 0) {
        const int w = platform::port_window();
        platform::show_control(w, v);
        platform::set_control_picture_of(w, v, picture);
        return 0;
    } else {
        platform::draw_picture(picture, picture_rect(slot, entry));
    }
    return finish_picture_cell(cell, layer, name, r, picture_rect(cell, layer));
}

void display_picmain(const std::string& picture, int16_t top, int16_t) {
    if (window_state(kHomeWindow) == 0 || !platform::set_port_window(kHomeWindow)) return;
    const Rect port = platform::port_rect();
    const int left = port.width() / 2 - kHomePictureHalfWidth;
    // The picture is placed at gRect's corner; left as it was, that is wherever the last label
    // or payment cell was drawn, in another window.
    gRect.top = top;
    gRect.left = int16_t(left);
    auto cell = [](int row) -> auto& {
        return cell_at(kHomePictureCell, row, kHomePictureLayer);
    };
    cell(0) = top;
    cell(1) = int16_t(left);
    cell(2) = int16_t(port.height() - kHomePictureBottomMargin);
    cell(3) = int16_t(left + 2 * kHomePictureHalfWidth);
    g_err =
        ShowOldPicture(2, 0, picture, int16_t(g_iconfolder), kHomePictureCell, kHomePictureLayer);
}

std::string icon_display_name(int16_t cell, int16_t layer) {
    char number[8];
    if (cell >= 0 && cell <= 9) {
        std::snprintf(number, sizeof number, "%02d", cell);
        return picture_kind() + "-" + number + ".jpg";
    }
    if (cell == 11 || cell == 12) return "shared-" + std::to_string(cell) + ".jpg";
    if (cell == kLabelPictureCell || cell >= kFirstLabelPictureCell)
        return field_label(cell, layer).substr(0, kLabelNameChars);
    return picture_kind() + "-" + std::to_string(cell) + ".jpg";
}

int16_t IconDisplay(int16_t h, int16_t v, const std::string&, int16_t folder, int16_t cell,
                    int16_t layer) {
    const std::string name = icon_display_name(cell, layer);
    if (name.size() < kShortestName) return 0;
    const int16_t result = ShowPicture(h, v, name, folder, cell, layer);
    if (result == 10 && cell != kItemPictureCell && cell != kLabelPictureCell) {
        ShowPicture(h, v, "_missing.jpg", int16_t(kResourcesFolder), cell, layer);
        return 10;
    }
    return result;
}
