// The touch pad and key editor tests' fixture: a temporary home with the database's folders, the
// selling window (window 1) in front with a keypad area (cell 100 of layer 13), an empty keypad
// list, and helpers to write keys and pictures and to read what was drawn.
#pragma once

#include "platform/geometry.h"
#include "support/fixture.h"

#include <map>
#include <string>
#include <vector>

namespace touch_pad_test {

inline constexpr platform::RGBColor kRed{65535, 0, 0};
inline constexpr platform::RGBColor kWhite{65535, 65535, 65535};
inline constexpr platform::RGBColor kBlack{0, 0, 0};
inline constexpr int kKeyPlane = 18;
inline constexpr int kArea = 100;

// The keypad area's look (every key takes it).
struct AreaLook {
    platform::RGBColor back = kWhite;
    platform::RGBColor text = kBlack;
    int shape = 0, box = 0, frame = 0;
    int font = 0, size = 14, style = 0;
};

class TouchPadTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Window 1 at this size, in front.
    void open_selling_window(int width, int height);
    // The keypad area at a rectangle with a look.
    void area(const platform::Rect& r, const AreaLook& look = {});
    // A key record: the given fields, every one of the 30 TAB-terminated.
    static std::string key(const std::map<int, std::string>& fields);
    void put(int32_t entry, const std::string& text);
    // Page p's grid entries (p × 100 + 10 and 11).
    void grid(int page, const std::string& rows, const std::string& columns);
    // Draws the order window's pad of a page into window 1.
    void draw(int page);
    // The rectangle of key cell `cell` on layer 18.
    platform::Rect cell(int cell);
    platform::RGBColor at(int x, int y, int port = 1);
    // The pixels of a rectangle, row by row.
    std::vector<platform::RGBColor> pixels(const platform::Rect& r, int port = 1);
    // How many pixels of a rectangle are exactly `colour`.
    int count(const platform::Rect& r, const platform::RGBColor& colour, int port = 1);
    // How many pixels of a rectangle are darker than any key's shading (text in black).
    int dark(const platform::Rect& r, int port = 1);
    // Writes a picture file of one colour into the pictures folder.
    void picture_file(const std::string& name, int width, int height,
                      const platform::RGBColor& colour);
};

} // namespace touch_pad_test
