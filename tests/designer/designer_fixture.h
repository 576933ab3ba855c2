// The designer tests' fixture: a temporary home with its database folders, every topic at its
// start values, the menu bar, and a selling window (window 1) of 600 x 400 at (60, 60) in front,
// with helpers to place cells, open other record windows and hold keys.
#pragma once

#include "platform/geometry.h"
#include "support/fixture.h"

#include <vector>

namespace designer_test {

inline constexpr int kPortWidth = 600;
inline constexpr int kPortHeight = 400;

class DesignerTest : public TempHome {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Puts rows 0-3 of a cell.
    static void place(int cell, int layer, int top, int left, int bottom, int right);
    static platform::Rect rect(int cell, int layer);
    // Opens window w (600 x 400) and brings it to the front.
    void front(int w);
    // Holds the keys (virtual key codes) and nothing else.
    static void hold(const std::vector<int>& keys);

    std::vector<int> opened;
};

} // namespace designer_test
