// Record pictures (see record_pictures.h).
#include "touchkeys/record_pictures.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <cstdio>

namespace {

constexpr int kSelectAllCell = 100;
constexpr int kCompanyLogoCell = 37;
constexpr int kLabelPictureCell = 80;
constexpr int kFirstLabelPictureCell = 95;
constexpr int kItemPictureCell = 74;
constexpr size_t kLabelNameChars = 60;
constexpr size_t kShortestName = 5;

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

} // namespace

int16_t ShowOldPicture(int16_t h, int16_t v, const std::string& name, int16_t folder, int16_t cell,
                       int16_t layer) {
    if (g_lastcell == kSelectAllCell) g_Select_all = 1;
    std::string shown = name;
    if (cell == kCompanyLogoCell) {
        shown = g_prefstring_A[kPrefCompanyLogo];
        if (platform::port_window() == kDocumentLayoutWindow &&
            !g_prefstring_A[kPrefReceiptLogo].empty())
            shown = g_prefstring_A[kPrefReceiptLogo];
    }
    if (shown.empty()) return 1;
    if (cell_at(cell, 0, layer) < -99 || cell_at(cell, 1, layer) < -99) return 0;
    const int16_t result = ShowPicture(h, v, shown, folder, cell, layer);
    return result == 0 ? int16_t(1) : result; // 0 there: drawn from the cache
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
