// The touch pad's drawing and window 18 (see touch_pad.h).
//
// NewKeypad's pass, in order:
//   1. the area (cell 100 or 75 of layer 13) is drawn as a plain box (style 11, no label);
//   2. the grid: rows and columns from the page (or preferences 150/151 when both are below 2),
//      each 1-15, a find-all page sized by its result count, the columns forced by the width;
//   3. key k of the grid is cell first + k of layer 18, placed row by row 15 pixels apart
//      (10 between rows); with more defined keys than slots the last slot keeps its left half
//      and an extra slot of that width (the next-keys arrow) follows it;
//   4. each key is drawn (key_drawing.h); the cells of layer 18 outside the grid are cleared.
// The area's label and rectangle are put back on every return.
#include "touchkeys/touch_pad.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_drawing.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <array>

using platform::Rect;

namespace {

constexpr int kAreaLayer = kOrderControlsLayer; // the keypad areas' layer
constexpr int kKeyLayer = kTouchPadWindowLayer; // the key plane
constexpr int16_t kOrderPadArea = 100;          // the order window's keypad area
constexpr int16_t kPadWindowArea = 75;          // borrowed as window 18's area
constexpr int kMaxCount = 15;                   // rows and columns at most
constexpr int kMaxSlot = 90;                    // slots 0-90 at most
constexpr int kCountedEntries = 81;             // the defined-key count looks this far
constexpr int kDefinedKeyLength = 20;           // a longer entry is a defined key
constexpr int kGap = 15;                        // between keys and at the area's edges
constexpr int kRowGap = 10;                     // added between rows
constexpr int kFirstTop = 30;                   // the first row's top in the area
constexpr int kNarrowest = 100;                 // a narrower area gets no keys
constexpr int kLowest = 120;                    // a lower area gets no keys
constexpr int kPlainBox = 11;
constexpr int kPadWindowFirstKey = 30;
constexpr int kPadWindowLayoutLayer = 8; // window 18's layer
constexpr int16_t kPadWindowTab = 8;
constexpr int kPadWindowEntryOffset = 29;
constexpr int kFrameColourCell = 78;

PadGrid g_last_grid;

// The pad's kept image: what the last full draw produced in the area, the area's pixels before
// its keys were drawn, and everything the keys' pixels depend on.
struct PadImage {
    int window = 0;
    Rect region;
    std::string inputs;
    int background = 0; // keep ids (platform/draw.h)
    int image = 0;
};
PadImage g_pad;

// The drawing state a pad leaves as it found it, so a draw from the kept image and a full draw
// end alike.
class KeepDrawingState {
public:
    KeepDrawingState()
        : fore_(platform::fore_color()), back_(platform::back_color()), rgb_(gRGB),
          back_rgb_(gBackRGB), fore_rgb_(gForeRGB), fr_(gRGBfr), fg_(gRGBfg), fb_(gRGBfb),
          font_(platform::current_text_font()), size_(platform::current_text_size()),
          face_(platform::current_text_face()) {}
    ~KeepDrawingState() {
        platform::set_fore_color(fore_);
        platform::set_back_color(back_);
        gRGB = rgb_;
        gBackRGB = back_rgb_;
        gForeRGB = fore_rgb_;
        gRGBfr = fr_;
        gRGBfg = fg_;
        gRGBfb = fb_;
        platform::text_font(font_);
        platform::text_size(size_);
        platform::text_face(face_);
    }
    KeepDrawingState(const KeepDrawingState&) = delete;
    KeepDrawingState& operator=(const KeepDrawingState&) = delete;

private:
    platform::RGBColor fore_, back_, rgb_, back_rgb_, fore_rgb_;
    double fr_, fg_, fb_;
    int font_, size_, face_;
};

void add(std::string& to, long value) {
    to += std::to_string(value);
    to += ',';
}

// Whether a picture a key names is drawn from the cache or, not yet decoded, can be read.
void add_picture_state(std::string& to, const std::string& name, int folder) {
    if (name.size() < 4) return;
    if (GetTKPicture(name) != 0) {
        to += 'c';
        return;
    }
    std::string path;
    to += folder_file_path(folder, name, path) == 0 ? 'f' : 'm';
}

Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

void set_cell_rect(int cell, int layer, const Rect& r) {
    cell_at(cell, 0, layer) = r.top;
    cell_at(cell, 1, layer) = r.left;
    cell_at(cell, 2, layer) = r.bottom;
    cell_at(cell, 3, layer) = r.right;
}

void clear_cells(int from, int to, int layer) {
    for (int cell = from; cell <= to; ++cell)
        set_cell_rect(cell, layer, Rect{});
}

// A find-all page shows its results on a grid sized by how many there are.
void size_by_results(int32_t results, int& rows, int& columns) {
    static constexpr struct {
        int32_t below;
        int columns, rows;
    } kSizes[] = {{6, 2, 3}, {8, 3, 3}, {12, 4, 3}, {15, 5, 3}, {21, 5, 4}};
    for (const auto& s : kSizes)
        if (results < s.below) {
            columns = s.columns;
            rows = s.rows;
            return;
        }
}

// The area's key look, given to each key cell.
void copy_look(int area, int cell) {
    for (int row = 0; row <= 4; ++row) {
        font_at(cell, row, kKeyLayer) = font_at(area, row, kAreaLayer);
        wfield_at(cell, row, kKeyLayer) = wfield_at(area, row, kAreaLayer);
    }
    for (int row = 0; row < 6; ++row)
        color_at(cell, row, kKeyLayer) = color_at(area, row, kAreaLayer);
    wfield_at(cell, 3, kKeyLayer) = 5; // the touch-key entry format
}

} // namespace

std::string pad_entry(int32_t entry) {
    return CFIndexGet(kTouchKeyList, entry);
}

void set_pad_entry(int32_t entry, const std::string& text) {
    CFIndexSet(kTouchKeyList, entry, text);
}

const PadGrid& last_pad_grid() {
    return g_last_grid;
}

void forget_pad_image() {
    platform::forget_port_area(g_pad.background);
    platform::forget_port_area(g_pad.image);
    g_pad = PadImage{};
}

int NewKeypad(int16_t first, int16_t area, int16_t, int16_t layer, int16_t page) {
    KeepDrawingState keep_state;
    g_last_grid = PadGrid{};
    const int16_t area_box = wfield_at(area, 4, kAreaLayer); // 1
    const Rect port = platform::port_rect();
    const int H = port.height(), W = port.width();
    const int window = platform::port_window();
    if (g_keypad_page == 0 && size_t(gTKWindow) < gtkcolor_A.size()) {
        gtkcolor_A[size_t(gTKWindow)] = 0;
        gTKTextColor_A[size_t(gTKWindow)] = 0;
    }
    clear_cells(1, 100, layer); // 2
    clear_cells(1, 100, layer + 10);

    const Rect kept = cell_rect(area, kAreaLayer); // 3
    const std::string kept_label = field_label(area, kAreaLayer);
    Rect r = kept;
    if (r.bottom > H) r.bottom = int16_t(H - 20);
    set_cell_rect(area, kAreaLayer, r);

    wfield_at(area, 4, kAreaLayer) = kPlainBox; // 4
    set_field_label(area, kAreaLayer, "");
    // The area is no key: the not-available flag left in the field buffer by the last key split
    // must not paint it red.
    g_array_A[30].clear();
    print_field(area, 1, kAreaLayer);
    wfield_at(area, 4, kAreaLayer) = area_box;
    const int16_t mid = int16_t(r.left + (r.right - r.left) / 2);

    const int right = r.right > W - 20 ? W - 15 : r.right; // 5
    const int left = r.left < kGap ? kGap : r.left;
    const int width = right - left, height = r.bottom - r.top;

    const bool order_pad_in_front =
        area == kOrderPadArea && platform::front_window() == kSellingWindow;
    // No key cell of an earlier, larger grid is left behind to be touched.
    auto finish = [&](int slots_drawn) { // 13
        if (order_pad_in_front) clear_cells(first + slots_drawn, 100, kKeyLayer);
        g_productNA = 0;
        gFindAll = 0;
        set_field_label(area, kAreaLayer, kept_label);
        set_cell_rect(area, kAreaLayer, kept);
        return 0;
    };

    const int32_t base_page = int32_t(page) * 100; // 6
    int rows = text_int(pad_entry(base_page + 10));
    int columns = std::max(1, text_int(pad_entry(base_page + 11)));
    if (rows < 2 && columns < 2) {
        columns = g_pref_A[kPrefTouchPadColumns];
        rows = g_pref_A[kPrefTouchPadRows];
    }
    // Counts below 1 draw as 1, so nothing divides by zero.
    rows = std::clamp(rows, 1, kMaxCount);
    columns = std::clamp(columns, 1, kMaxCount);
    if (gFindAll > 0) { // 7
        size_by_results(gFindAll, rows, columns);
        set_pad_entry(base_page + 10, std::to_string(rows));
        set_pad_entry(base_page + 11, std::to_string(columns));
        gFindAll = 0;
    }

    if (width < kNarrowest) // 8
        return finish(0);
    // The widths that force fewer columns are the layout's own: a pad scaled to the screen keeps
    // the columns it was designed with.
    const int percent = area == kOrderPadArea ? window_layout_percent(kSellingWindow) : 100;
    const int design_width = width * 100 / percent;
    if (design_width < 250)
        columns = 1;
    else if (design_width < 400)
        columns = 2;
    else if (design_width < 600)
        columns = 3;
    gTKrow = int16_t(rows);
    gTKcol = int16_t(columns);
    gTKLast = int16_t(rows * columns);
    g_last_grid.rows = rows;
    g_last_grid.columns = columns;

    if (height < kLowest) return finish(0); // 9
    // While the main page shows, the keys come from page 1.
    const int32_t base = g_keypad_page == 0 ? 100 : base_page;
    const int32_t first_entry = base + first + gTPoffset;
    int defined = 0;
    for (int k = 0; k < kCountedEntries; ++k)
        if (pad_entry(first_entry + k).size() > size_t(kDefinedKeyLength)) ++defined;
    for (int j = 1; j <= 20; ++j)
        g_keypadsize_A[size_t(j)] = int16_t(j * columns);

    const int key_height = (height - kGap - kGap * rows) / rows; // 10
    const int key_width = (width - kGap - kGap * columns) / columns;
    gTKscrollHeight = int16_t(key_height);
    ErasePicture(gTKLastArrow, kKeyLayer);
    ErasePicture(int16_t(gTKLastArrow - 1), kKeyLayer);

    const bool extra = defined > gTKLast; // 11
    const int grid_slots = std::min(rows * columns - 1, kMaxSlot) + 1;
    const int slots = grid_slots + (extra ? 1 : 0);
    g_last_grid.key_height = key_height;
    g_last_grid.key_width = key_width;
    g_last_grid.slots = slots;
    g_last_grid.extra = extra;

    PadKeyLook look;
    look.area = area;
    look.window = int16_t(window);
    look.mid = mid;
    look.box = area_box;
    look.shape = wfield_at(area, 1, kAreaLayer);
    look.frame = wfield_at(area, 5, kAreaLayer);
    look.order_pad = area == kOrderPadArea;
    look.arrows = order_pad_in_front;

    // Everything the keys' pixels depend on; the same inputs over the same background draw the
    // same pixels, so the kept image is put back instead of drawing every key again.
    const Rect region = platform::make_rect(std::max(0, int(r.top)), std::max(0, int(r.left)),
                                            std::min(H, int(r.bottom)), std::min(W, int(r.right)));
    std::string inputs;
    platform::pen_normal(); // keys are drawn with the plain pen, whatever drew before
    const Rect clip = platform::clip_bounds();
    for (long v : {long(clip.top), long(clip.left), long(clip.bottom), long(clip.right)})
        add(inputs, v);
    for (long v : {long(window),
                   long(W),
                   long(H),
                   long(r.top),
                   long(r.left),
                   long(r.bottom),
                   long(r.right),
                   long(left),
                   long(right),
                   long(first),
                   long(area),
                   long(page),
                   long(first_entry),
                   long(rows),
                   long(columns),
                   long(key_height),
                   long(key_width),
                   long(slots),
                   long(extra),
                   long(look.arrows),
                   long(gTK),
                   long(gKfont),
                   long(gKfontsize),
                   long(gLM),
                   long(gOutineLayout),
                   long(g_pref_A[kPrefHideEmptyFields]),
                   long(g_productNA),
                   long(g_dsize),
                   long(g_dstyle),
                   long(gTKWindow)})
        add(inputs, v);
    const size_t w = size_t(gTKWindow) < gtkcolor_A.size() ? size_t(gTKWindow) : 0;
    add(inputs, gtkcolor_A[w]);
    add(inputs, gTKTextColor_A[w]);
    for (int row = 0; row < 6; ++row) {
        add(inputs, color_at(area, row, kAreaLayer));
        add(inputs, font_at(area, row, kAreaLayer));
        add(inputs, wfield_at(area, row, kAreaLayer));
        add(inputs, color_at(kFrameColourCell, row, kSalesOrderLayer));
    }
    for (int i = 0; i < slots; ++i) {
        const std::string entry = pad_entry(first_entry + i);
        inputs += entry;
        inputs += '\n';
        extract_text(entry);
        add_picture_state(inputs, g_array_A[22].substr(0, 60), kPictureFolder);
    }
    for (const char* arrow : {"_left.jpg", "_right.jpg"})
        add_picture_state(inputs, arrow, kResourcesFolder);
    const bool same = g_pad.window == window && g_pad.region == region && g_pad.inputs == inputs &&
                      g_pad.image != 0;
    // A limited redraw that does not reach the pad leaves it as it is shown; one that would
    // change it cannot draw it whole, and says so.
    const bool untouched = same && !platform::drawing_reaches(region);
    if (!same && platform::drawing_limited()) g_pad_missed_by_limit = true;
    const bool reuse = untouched || (same && platform::port_area_equals(g_pad.background, region));
    if (reuse) {
        ++g_pad_image_reuses;
    } else {
        g_pad.background = platform::keep_port_area(region, g_pad.background);
    }

    int top = kFirstTop, bottom = kFirstTop + key_height, x = kGap;
    Rect last_grid_key;
    for (int i = 0; i < slots; ++i) { // 12
        Rect key;
        if (extra && i == gTKLast) {
            key = last_grid_key;
            const int half = key.right - key.left;
            key.left = int16_t(key.right + 2);
            key.right = int16_t(key.left + half);
        } else {
            if (i > 0 && i % columns == 0) {
                top += key_height + kRowGap;
                bottom = top + key_height;
                x = kGap;
            }
            key = platform::make_rect(r.top + top, left + x,
                                      r.top + (rows == 1 ? bottom - kGap : bottom),
                                      left + x + key_width);
            x += key_width + kGap;
            if (extra && i == gTKLast - 1)
                key.right = int16_t(key.left + (key.right - key.left) / 2);
            last_grid_key = key;
        }
        const int16_t cell = int16_t(first + i);
        set_cell_rect(cell, kKeyLayer, key);
        copy_look(area, cell);
        const int32_t entry = first_entry + i;
        look.previous_arrow = look.arrows && i == gTKLast - 1 && gTPoffset > 0;
        look.next_arrow = look.arrows && extra && i == gTKLast;
        if (reuse) {
            if (look.next_arrow) {
                gTKLastArrow = cell;
                ErasePicture(cell, int16_t(kKeyLayer));
            }
        } else {
            extract_text(pad_entry(entry));
            draw_pad_key(cell, entry, look);
        }
    }
    if (untouched) {
        // as shown
    } else if (reuse) {
        platform::put_back_port_area(g_pad.image, region);
    } else if (g_pad.background != 0) {
        g_pad.image = platform::keep_port_area(region, g_pad.image);
        g_pad.window = window;
        g_pad.region = region;
        g_pad.inputs = std::move(inputs);
    }

    clear_cells(0, first - 1, kKeyLayer); // 13
    return finish(slots);
}

int drawnewkeypad(int full) {
    if (!platform::set_port_window(kTouchPadWindow)) return 0; // 1
    g_startkeypad = kPadWindowEntryOffset;
    gAT = kPadWindowTab;
    gactiveWnd = kTouchPadWindow;
    const Rect port = platform::port_rect();
    const int H = port.height(), W = port.width();

    auto erase_in = [&](int layer) { // 2
        SetRGColor(2, g_background, int16_t(layer), 0);
        SetRGColor(1, g_background, int16_t(layer), 0);
        platform::erase_rect(port);
    };
    if (full == 1) erase_in(kSalesOrderLayer);
    erase_in(kPadWindowLayoutLayer);

    g_keypad_page = g_department_touchpad; // 3
    if (g_department_touchpad < kFirstPadWindowPage) g_department_touchpad = kFirstPadWindowPage;
    gTKWindow = int16_t(kTouchPadWindow);

    const Rect kept = cell_rect(kPadWindowArea, kAreaLayer); // 4
    set_cell_rect(kPadWindowArea, kAreaLayer, platform::make_rect(60, 5, H - 5, W - 5));
    NewKeypad(kPadWindowFirstKey, kPadWindowArea, 0, kPadWindowLayoutLayer, g_department_touchpad);
    set_cell_rect(kPadWindowArea, kAreaLayer, kept);

    // 5: the buttons, right to left; button k spans 100 × (9 − k) − 80 to 100 × (9 − k) + 10.
    const std::string quantity = rtrim(g_itemqty);
    const std::array<std::string, 8> captions = {
        "Qty -", quantity, "Qty +",
        "-",     "Delete", g_department_touchpad == kFirstPadWindowPage ? "-" : "Previous",
        "Next",  "Exit"};
    for (int k = 1; k <= 8; ++k) {
        const int16_t cell = int16_t(90 + k);
        gRect = platform::make_rect(20, 100 * (9 - k) - 80, 44, 100 * (9 - k) + 10);
        print_control(cell, cell, kKeyLayer, kKeyLayer, captions[size_t(k - 1)]);
    }

    platform::show_window(kTouchPadWindow); // 6
    platform::flush_window(kTouchPadWindow);
    gAT = kPadWindowTab;
    g_productNA = 0;
    return 0;
}
