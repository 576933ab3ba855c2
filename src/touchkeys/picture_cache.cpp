// The picture cache and the cell picture drawer (see picture_cache.h).
//
// Invariants:
//   1. A name enters the cache once; a row is never replaced or removed, so a picture drawn from
//      the cache is the one first decoded for that name.
//   2. Nothing outside the named folder is ever opened: the path comes from the one (folder,
//      name) step of the storage layer and must still lie inside the folder once links are
//      followed.
#include "touchkeys/picture_cache.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

using platform::Rect;
using platform::RGBColor;

namespace {

constexpr RGBColor kBlue{0, 0, 65535};

struct CachedPicture {
    int picture = 0;
    int slot = 0;
    // The key of the cache; AssignTKPicture cuts it to 255 characters.
    std::string name;
};

// (slot, layer) as one key; keypad-page entries carry their own layer numbers (picture_page_layer).
uint64_t slot_key(int slot, int layer) {
    // The slot fills the upper 32 bits and the layer the lower: slot 2 on layer 3 gives 2 x 2^32 +
    // 3. forget_slots takes the key apart the same way, so both must change together.
    return uint64_t(uint32_t(slot)) << 32 | uint32_t(layer);
}

// Searched from the front by name; the cache owns its pictures until forget_cached_pictures.
std::vector<CachedPicture> g_cache;              // rows in the order added
std::unordered_map<uint64_t, int> g_slots;       // picture per slot and layer
// Not cleared together with g_slots: a rectangle outlives its slot's picture, and ShowTKPicture
// draws a cached picture into it.
std::unordered_map<uint64_t, Rect> g_slot_rects; // where each was drawn

// Decodes kept for unchanged files (ShowOldPicture's pictures "decoded again at every draw").
struct KeptDecode {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    int picture = 0;
    Rect bounds;
};
// Owns its pictures as the cache does; release_slot_picture looks here before it releases one.
std::unordered_map<std::string, KeptDecode> g_decodes; // by path

// A name whose file could not be read, with the file's size and time then: it is tried again
// only once the file changed, and says so on the console once per run.
struct FailedName {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time{};
};
std::unordered_map<std::string, FailedName> g_failed;

// Uses the calls that report through an error code and do not throw. A file that cannot be
// examined gets the size -1, so two stamps of a missing file agree and it is not tried again until
// it appears.
FailedName file_stamp(const std::string& path) {
    std::error_code ec;
    FailedName f;
    f.size = std::filesystem::file_size(path, ec);
    if (ec) f.size = std::uintmax_t(-1);
    f.time = std::filesystem::last_write_time(path, ec);
    return f;
}

// Negative numbers are refused before they are packed into a key.
bool in_table(int slot, int layer) {
    return slot >= 0 && layer >= 0;
}

// Releases a slot-table picture unless the cache holds it too.
void release_slot_picture(int picture) {
    // 0 stands for no picture, as picture_slot makes such a row just by being asked.
    if (picture == 0) return;
    for (const CachedPicture& row : g_cache)
        if (row.picture == picture) return;
    for (const auto& [path, kept] : g_decodes)
        if (kept.picture == picture) return;
    platform::release_picture(picture);
}

// Forgets every slot >= 1 of the layers for which `which` is true.
template <typename Which> void forget_slots(Which which) {
    // Erasing returns the next row, so the iterator moves on only in the other branch. Slot 0 is
    // kept in every case.
    for (auto it = g_slots.begin(); it != g_slots.end();) {
        const int slot = int(uint32_t(it->first >> 32));
        const int layer = int(uint32_t(it->first));
        if (slot >= 1 && which(layer)) {
            release_slot_picture(it->second);
            it = g_slots.erase(it);
        } else {
            ++it;
        }
    }
}

// True when `path` lies inside `folder`, links followed.
bool inside(const std::string& path, const std::string& folder) {
    // Both paths are resolved first, so a link inside the folder that points elsewhere fails the
    // test; a path that cannot be resolved fails too.
    std::error_code ec;
    auto file = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    auto f = file.begin();
    // Compares whole path parts and not characters: a file in "pics2" is not taken as lying in
    // "pics".
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return false;
    // The folder itself is not inside: at least one part must follow it.
    return f != file.end();
}

// Rows 0 to 3 of a cell are top, left, bottom and right.
Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// Three rows in a run give red, green and blue; callers pass 0 for the background and 3 for the
// text colour.
RGBColor cell_colour(int cell, int layer, int first_row) {
    auto c = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{c(0), c(1), c(2)};
}

void frame_in(const Rect& r, const RGBColor& colour) {
    RGBColor keep = platform::fore_color();
    platform::set_fore_color(colour);
    platform::frame_rect(r);
    platform::set_fore_color(keep);
}

} // namespace

// The last step of a cell's drawing. `r` is the whole cell, used for the blue frame and the name;
// `framed` is the part that gets the cell's own border, which may be the smaller picture
// rectangle.
int16_t finish_picture_cell(int cell, int layer, const std::string& name, const Rect& r,
                            const Rect& framed) {
    if (gLM != 0) {
        frame_in(r, kBlue);
        // Cleared at the last cell only, so the cells drawn before it still see the flag.
        if (cell == g_lastcell) g_resized = 0;
    }
    int style = wfield_at(cell, 4, layer);
    if (style == 1 || style == 4) frame_in(framed, cell_colour(cell, layer, 0));
    // Read as unsigned, because the table holds 16-bit signed values: 47136 is stored as -18400
    // and would not match below without the cast.
    int font = uint16_t(font_at(cell, 0, layer));
    int size = font_at(cell, 1, layer);
    int face = font_at(cell, 2, layer);
    platform::text_font(font == 47136 || font == 2001 ? platform::kArialFont : font);
    // A size below 1 and a face above 20 count as not set and take the defaults.
    platform::text_size(size < 1 ? g_dsize : size);
    platform::text_face(face > 20 ? g_dstyle : face);
    if (gLM != 0 && wfield_at(cell, 3, layer) == 0) {
        RGBColor keep_back = platform::back_color();
        platform::set_back_color(cell_colour(cell, layer, 0));
        RGBColor keep = platform::fore_color();
        platform::set_fore_color(cell_colour(cell, layer, 3));
        platform::text_box(name, r, platform::TextJust::Center);
        platform::set_fore_color(keep);
        platform::set_back_color(keep_back);
        frame_in(r, kBlue);
    }
    // Leaves black behind for the next drawing, whatever colour was set before the call.
    platform::set_fore_color(platform::kBlack);
    return 1;
}

// Gives a reference, so callers can read and set the slot; asking for an unknown slot adds a row
// with 0. For a negative slot or layer it gives a scratch value, set to 0 on each such call, so
// what is written there is lost.
int& picture_slot(int slot, int layer) {
    static int scratch = 0;
    if (!in_table(slot, layer)) return scratch = 0;
    return g_slots[slot_key(slot, layer)];
}

Rect& picture_rect(int slot, int layer) {
    static Rect scratch;
    if (!in_table(slot, layer)) return scratch = Rect{};
    return g_slot_rects[slot_key(slot, layer)];
}

int picture_page_layer(int entry) {
    return kPageLayerBase + entry;
}

int GetTKPicture(const std::string& name) {
    for (const CachedPicture& row : g_cache)
        if (row.name == name) return row.picture;
    return 0;
}

int AssignTKPicture(const std::string& name, int slot, int, int picture) {
    // The first picture stored for a name stays, and a failed decode (0) is not stored, so the
    // name can be tried again.
    if (picture != 0 && GetTKPicture(name) == 0)
        g_cache.push_back(CachedPicture{picture, slot, name.substr(0, 255)});
    return 0;
}

void forget_cached_pictures() {
    // The slots go first, while the cache and the kept decodes are still filled:
    // release_slot_picture then skips the shared pictures, and the loops below release them. In
    // the other order a shared picture would be released twice.
    for (auto& [key, picture] : g_slots)
        release_slot_picture(picture);
    g_slots.clear();
    for (const CachedPicture& row : g_cache)
        platform::release_picture(row.picture);
    g_cache.clear();
    g_slot_rects.clear();
    // Files that failed before are tried again after this, and may be reported again.
    g_failed.clear();
    for (const auto& [path, kept] : g_decodes)
        platform::release_picture(kept.picture);
    g_decodes.clear();
}

// Returns a newly loaded picture that the caller must keep or release, or 0 with `bounds`
// unchanged.
int CustomImageFileToPict(int16_t folder, Rect& bounds, const std::string& name) {
    if (folder < 1 || name.empty()) return 0;
    std::string path;
    if (folder_file_path(folder, name, path) != 0 || !inside(path, folder_path(folder))) return 0;
    const FailedName stamp = file_stamp(path);
    auto failed = g_failed.find(path);
    // Same size and time as at the last failure: the file is not opened again, so a bad picture
    // does not cost a decode at each redraw.
    if (failed != g_failed.end() && failed->second.size == stamp.size &&
        failed->second.time == stamp.time)
        return 0;
    int picture = platform::load_picture_bounded(path, kMaxPictureSide);
    if (picture == 0) {
        // A file that changed and fails again is already in the table, so it gets a new stamp but
        // no second message.
        if (failed == g_failed.end())
            std::fprintf(stderr, "picture \"%s\" could not be read\n", name.c_str());
        g_failed[path] = stamp;
        return 0;
    }
    g_failed.erase(path);
    Rect frame = platform::picture_frame(picture);
    // Moved to the origin: a frame from 10,20 to 110,220 becomes 0,0 to 100,200.
    bounds = platform::make_rect(0, 0, frame.height(), frame.width());
    return picture;
}

// The picture returned stays owned by the table of kept decodes and is reused while the file's
// size and time are the same.
int decode_picture_file(int16_t folder, Rect& bounds, const std::string& name) {
    std::string path;
    if (folder < 1 || name.empty() || folder_file_path(folder, name, path) != 0) return 0;
    const FailedName stamp = file_stamp(path);
    auto kept = g_decodes.find(path);
    if (kept != g_decodes.end()) {
        if (kept->second.size == stamp.size && kept->second.time == stamp.time) {
            bounds = kept->second.bounds;
            return kept->second.picture;
        }
        const int old = kept->second.picture;
        // The row must go before the release, since release_slot_picture spares any picture still
        // in this table.
        g_decodes.erase(kept);
        release_slot_picture(old); // unless a slot or the cache still shows it
    }
    Rect b;
    const int picture = CustomImageFileToPict(folder, b, name);
    if (picture == 0) return 0;
    g_decodes[path] = KeptDecode{stamp.size, stamp.time, picture, b};
    bounds = b;
    return picture;
}

Rect scaled_picture_rect(const Rect& t, platform::Point at, int pw, int ph, double shrink) {
    // Keeps a picture without width or height out of the divisions below.
    if (pw <= 0 || ph <= 0) return Rect{};
    // The smaller ratio fits the whole picture in. For a 100 x 80 target and a 200 x 100 picture
    // it is min(0.5, 0.8) = 0.5, which gives 100 x 50, moved down by 15 to the middle. `shrink` is
    // taken off the scale itself: with 0.1 the result is 80 x 40, moved by 10 and 20.
    double scale = std::min(double(t.width()) / pw, double(t.height()) / ph) - shrink;
    // The ends are truncated, not the sizes.
    int sw = int(at.h + pw * scale) - at.h;
    int sh = int(at.v + ph * scale) - at.v;
    int dx = sw < t.width() ? (t.width() - sw) / 2 : 0;
    int dy = sh < t.height() ? (t.height() - sh) / 2 : 0;
    return platform::make_rect(at.v + dy, at.h + dx, at.v + sh + dy, at.h + sw + dx);
}

// The name in the cache wins over the slot's own picture. Fills the rectangle as far as the
// proportions allow, without the shrink that ScaleTouchKey applies.
int DrawCachedPicture(int16_t slot, const Rect& rect, int16_t layer, const std::string& name) {
    int picture = GetTKPicture(name);
    if (picture == 0) picture = picture_slot(slot, layer);
    if (picture == 0) return 0;
    Rect b = platform::picture_frame(picture);
    Rect r =
        scaled_picture_rect(rect, platform::Point{rect.top, rect.left}, b.width(), b.height(), 0.0);
    platform::draw_picture(picture, r);
    return 0;
}

// Returns 1 for an empty name or a freshly drawn picture, 0 for a cell out of view or a picture
// from the cache, and 10 when the file gives no picture.
int16_t ShowPicture(int16_t h, int16_t v, const std::string& full_name, int16_t folder,
                    int16_t cell, int16_t layer) {
    // On the touch pad the same cells show different keys as the list moves: with an offset of 40,
    // cell 5 is slot 45.
    int slot = cell + (layer == kTouchPadWindowLayer ? gTPoffset : 0);
    if (full_name.empty()) return 1;
    // Cut before the lookup, so the cache and the file are asked for the same name.
    std::string name = full_name.substr(0, kPictureNameChars);
    Rect r = cell_rect(cell, layer);
    // A top or left edge of -100 or less means the cell is parked off the window, and its file is
    // not even read.
    if (r.top < -99 || r.left < -99) return 0;
    if (GetTKPicture(name) != 0) {
        DrawCachedPicture(int16_t(slot), r, layer, name);
        return 0;
    }
    platform::set_back_color(cell_colour(cell, layer, 0));
    Rect bounds;
    int picture = CustomImageFileToPict(folder, bounds, name);
    if (picture == 0) return 10;
    AssignTKPicture(name, slot, 0, picture);

    platform::Point at{r.top, r.left};
    // h chooses the origin: 0 the cell's corner, 2 the corner of gRect, any other value the point
    // (h, v) itself. A horizontal position of 2 can therefore not be passed.
    if (h == 2)
        at = platform::Point{gRect.top, gRect.left};
    else if (h != 0)
        at = platform::Point{v, h};
    Rect drawn = scaled_picture_rect(r, at, bounds.width(), bounds.height(),
                                     layer == kTouchPadWindowLayer ? gShrink : 0.0);
    // Kept for ShowTKPicture, which draws a cached picture into the rectangle stored for its slot.
    picture_rect(slot, layer) = drawn;
    platform::draw_picture(picture, drawn);

    return finish_picture_cell(cell, layer, name, r, r);
}

// Differs from ShowPicture for a cached name: it reuses the stored rectangle and still goes on to
// the frame and label step.
int16_t ShowTKPicture(int16_t h, int16_t v, const std::string& full_name, int16_t folder,
                      int16_t cell, int16_t layer) {
    int slot = cell + (layer == kTouchPadWindowLayer ? gTPoffset : 0);
    if (full_name.empty()) return 1;
    std::string name = full_name.substr(0, kPictureNameChars);
    Rect r = cell_rect(cell, layer);
    if (r.top < -99 || r.left < -99) return 0;
    int picture = GetTKPicture(name);
    if (picture != 0) {
        // Drawn where an earlier draw of this slot put it, not scaled again.
        platform::draw_picture(picture, picture_rect(slot, layer));
    } else {
        platform::set_back_color(cell_colour(cell, layer, 0));
        Rect bounds;
        picture = CustomImageFileToPict(folder, bounds, name);
        if (picture == 0) return 10;
        AssignTKPicture(name, slot, 0, picture);
        platform::Point at{r.top, r.left};
        if (h == 2)
            at = platform::Point{gRect.top, gRect.left};
        else if (h != 0)
            at = platform::Point{v, h};
        Rect drawn = scaled_picture_rect(r, at, bounds.width(), bounds.height(),
                                         layer == kTouchPadWindowLayer ? gShrink : 0.0);
        picture_rect(slot, layer) = drawn;
        platform::draw_picture(picture, drawn);
    }
    return finish_picture_cell(cell, layer, name, r, picture_rect(cell, layer));
}

// Works like DrawCachedPicture but takes gShrink off the scale, which leaves a margin around the
// picture inside the key.
int ScaleTouchKey(int16_t slot, const Rect& rect, int16_t layer, const std::string& name) {
    int picture = GetTKPicture(name);
    if (picture == 0) picture = picture_slot(slot, layer);
    if (picture == 0) return 0;
    Rect b = platform::picture_frame(picture);
    Rect r = scaled_picture_rect(rect, platform::Point{rect.top, rect.left}, b.width(), b.height(),
                                 gShrink);
    platform::draw_picture(picture, r);
    return 0;
}

int ErasePicture(int16_t slot, int16_t layer) {
    return erase_slot_picture(slot, layer);
}

int erase_slot_picture(int slot, int layer) {
    if (!in_table(slot, layer)) return 0;
    // Looked up with find and not through picture_slot, which would add an empty row for a slot
    // that has none.
    auto it = g_slots.find(slot_key(slot, layer));
    if (it == g_slots.end()) return 0;
    release_slot_picture(it->second); // one the cache also holds stays alive there
    g_slots.erase(it);
    return 0;
}

int ErasePictures(int16_t layer) {
    forget_slots([&](int l) { return l == layer; });
    return 0;
}

int EraseAllPictures() {
    // Layer 0 and layers above kLastRealLayer keep their pictures; dispose_pictures reaches the
    // keypad-page layers.
    forget_slots([](int l) { return l >= 1 && l <= kLastRealLayer; });
    return 0;
}

int dispose_home_pictures() {
    return EraseAllPictures();
}

int dispose_pictures(int layer) {
    if (layer == 0) return EraseAllPictures();
    // On a keypad page the pictures lie under a layer number of their own: layer 13 on page 3
    // means picture_page_layer(36). On the main page the layer is used as it is.
    const int target = g_keypad_page != 0 ? picture_page_layer(layer + g_keypad_page + 20) : layer;
    forget_slots([&](int l) { return l == target; });
    return 0;
}

// Releases no picture: it puts the pad back to the main page and clears the layout marks.
int kill_allpictures() {
    g_keypad_page = 0;
    // The index is checked on both sides, so a value outside the table changes nothing.
    if (gAT >= 0 && size_t(gAT) < g_checkfields_A.size()) g_checkfields_A[size_t(gAT)] = 0;
    g_touchpad = 0;
    g_print_layout = 0;
    g_layout_format = 0;
    return 0;
}
