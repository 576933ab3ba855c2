// The order windows' tests: the order shop of order_fixture.h with clean layout tables, a test
// layout of the order lines area and helpers to open numbered windows and read what they show.
#pragma once

#include "orders/order_fixture.h"

#include "platform/geometry.h"

#include <string>
#include <vector>

namespace order_window_test {

inline constexpr platform::RGBColor kRed{65535, 0, 0};
inline constexpr platform::RGBColor kGreen{0, 65535, 0};
inline constexpr platform::RGBColor kBlue{0, 0, 65535};
inline constexpr platform::RGBColor kGrey{30000, 30000, 30000};
using platform::kBlack;
using platform::kWhite;

// A cell's attributes, as the designer would set them.
struct Look {
    platform::RGBColor back = kWhite;
    platform::RGBColor text = kBlack;
    int kind = 0, shape = 0, align = 1, format = 0, box = 0, frame = 0;
    int size = 12, style = 0;
    bool grid = false; // a grid column of the lines area
};

class OrderWindowTest : public OrderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a cell on a layer with a look (and a label).
    void place(int cell, int layer, const platform::Rect& r, const Look& look = {},
               const std::string& label = {});
    // The lines area of data layer L: row template 80 (20 high, line numbers), frame 79 on L + 10
    // from y = `top` to `bottom`, columns 40 quantity, 42 description, 43 price, 44 amount.
    void lines_layout(int L, int top = 100, int bottom = 400, int right = 620);
    // Opens window `w` (a plain document window) with a port of that size, makes it the port.
    void open_window(int w, int width, int height);
    // `n` order lines in the invoice list, parsed into the row table on tab 3.
    void order_lines(int n);

    platform::RGBColor at(int x, int y, int port = 1);
    // Pixels of a rectangle that are not `paper`.
    int ink(const platform::Rect& r, int port = 1, platform::RGBColor paper = kWhite);
    platform::Rect ink_box(const platform::Rect& r, int port = 1,
                           platform::RGBColor paper = kWhite);
    void wipe(int port = 1);
    // Writes a picture of one colour (PNG, or JPEG by a .jpg name) into a database folder.
    void picture_file(int folder, const std::string& name, platform::RGBColor colour);
    // True when a pixel of window w is near the colour (JPEG and scaling blur a little).
    bool looks(int w, int x, int y, platform::RGBColor colour);

    std::vector<int> opened;
};

} // namespace order_window_test
