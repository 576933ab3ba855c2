// The item and contact windows of the demo café on the screens a shop has: each opens on the
// screen below the toolbar, every field, its label, the record counter, the picture and each
// button inside the window, none over another, each label readable whole; where the room holds
// the layout the window is its drawn size, where it does not the layout is scaled into it. An
// owner with a mouse steps through the records and opens the list, and a layout save at a scaled
// size leaves the stored layout as it was.
#include "../starter/starter_program.h"

#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kDesktopFrame = 2;
constexpr int kTitleBar = 23;
constexpr int kLastCell = 100;
constexpr int kLabelStyleCell = 74;
constexpr int kPositionCell = 59; // "Record": "n of N"
constexpr int kPictureCell = 39;
constexpr int kFirstButton = 17, kLastButton = 18, kListButton = 15;
constexpr int kDesignMargin = 30; // the starter's layouts keep 30 pixels round their cells
constexpr int kSmallestText = 9;
constexpr int16_t kToolbarMenuItem = 8; // Document > Remove Toolbar / Show Toolbar
constexpr platform::RGBColor kWindowBack{0xe9e9, 0xeeee, 0xf2f2};

struct Screen {
    int width, height;
};

struct Shown {
    int cell;
    int layer;
    platform::Rect r;
};

platform::Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

std::vector<Shown> shown_cells(int layer) {
    std::vector<Shown> out;
    for (int cell = 1; cell <= kLastCell; ++cell) {
        const platform::Rect r = cell_rect(cell, layer);
        if (r.top > 0 && r.left >= 0 && !r.empty()) out.push_back({cell, layer, r});
    }
    return out;
}

bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const platform::Rect& r, const platform::Rect& port) {
    return r.left >= 0 && r.top >= 0 && r.right <= port.width() && r.bottom <= port.height();
}

// The strip above a field where its label stands (labels of kind 2, 18 pixels high, 6 above
// the field), and how wide the label's text is in the label style shown.
platform::Rect label_strip(const platform::Rect& field) {
    return platform::make_rect(field.top - 24, field.left + 2, field.top - 6, field.right);
}

int label_width(const std::string& label, int layer) {
    platform::text_font(platform::kArialFont);
    platform::text_size(font_at(kLabelStyleCell, 1, layer));
    platform::text_face(platform::kBold);
    return platform::string_width(label);
}

class RecordWindowSizes : public StarterProgram, public ::testing::WithParamInterface<Screen> {
protected:
    // The window `window` in front, showing layout `layer`: on the screen, clear of the
    // toolbar, each of its cells and labels whole inside it and apart from the others.
    void every_cell_fits(int window, int layer, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(platform::front_window(), window);
        const platform::Rect w = platform::window_bounds(window);
        const platform::Rect screen = platform::screen_available_bounds();
        const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
        EXPECT_GE(w.left, screen.left);
        EXPECT_GE(w.top, screen.top);
        EXPECT_LE(w.right, screen.right + kDesktopFrame) << w.left << " to " << w.right;
        EXPECT_LE(w.bottom, screen.bottom + kDesktopFrame) << w.top << " to " << w.bottom;
        EXPECT_FALSE(overlap(platform::make_rect(w.top - kTitleBar, w.left, w.bottom, w.right), bar))
            << "the window lies under the toolbar";

        const platform::Rect port = platform::window_port_rect(window);
        std::vector<Shown> fields = shown_cells(layer);
        const std::vector<Shown> buttons = shown_cells(layer + kControlLayerOffset);
        ASSERT_GE(fields.size(), 15u);
        ASSERT_GE(buttons.size(), 6u);
        std::vector<Shown> all = fields;
        all.insert(all.end(), buttons.begin(), buttons.end());
        // Labels of fields (not of the picture, which has none on screen).
        std::vector<Shown> labels;
        for (const Shown& f : fields) {
            if (f.cell == kPictureCell) continue;
            const std::string label = rtrim(field_label(f.cell, layer));
            if (label.empty()) continue;
            const platform::Rect strip = label_strip(f.r);
            labels.push_back({f.cell, -1, strip});
            EXPECT_LE(label_width(label, layer), strip.width())
                << "the label \"" << label << "\" is cut";
            EXPECT_GT(ink(window, strip, kWindowBack), 10) << "no label \"" << label << "\"";
        }
        EXPECT_GE(font_at(kLabelStyleCell, 1, layer), kSmallestText);
        all.insert(all.end(), labels.begin(), labels.end());

        int right = 0, bottom = 0;
        for (size_t i = 0; i < all.size(); ++i) {
            const Shown& a = all[i];
            const std::string name =
                (a.layer < 0 ? "label of " : a.layer == layer ? "field " : "button ") +
                std::to_string(a.cell);
            EXPECT_TRUE(inside(a.r, port))
                << name << " (" << a.r.left << ", " << a.r.top << " to " << a.r.right << ", "
                << a.r.bottom << ") is outside the window of " << port.width() << " x "
                << port.height();
            right = std::max<int>(right, a.r.right);
            bottom = std::max<int>(bottom, a.r.bottom);
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(a.r, all[j].r))
                    << name << " overlaps " << (all[j].layer < 0 ? "the label of " : "cell ")
                    << all[j].cell;
        }
        for (const Shown& b : buttons)
            EXPECT_GT(ink(window, b.r, kWindowBack), b.r.width() * b.r.height() / 2)
                << "button " << b.cell << " is not drawn";
        // As large as the cells need, no island of empty window beside them.
        EXPECT_LE(port.width(), right + kDesignMargin + kDesktopFrame);
        EXPECT_LE(port.height(), bottom + kDesignMargin + kDesktopFrame);
    }

    // Passes of the main loop until `done` holds (at most ten): idle passes wait for the clock.
    template <class Done> void pass_until(Done done) {
        for (int i = 0; i < 10 && !done(); ++i)
            passes(1);
        passes(1); // what it asked for drawn
    }

    // "n of N", its spaces left out.
    static std::string position_text(int table) {
        std::string text = CFIndexGet(table, kPositionCell);
        std::erase(text, ' ');
        return text;
    }
};

struct RecordWindow {
    const char* name;
    int16_t menu_item;
    int window;
    int table; // also its data layer
    int list_window;
    int design_width, design_height; // of the starter's layout: cells to 1170 x 660, margin 30
};

constexpr RecordWindow kRecordWindows[] = {
    {"items", kDatabaseItems, kItemsWindow, kItemsLayer, kItemListWindow, 1200, 690},
    {"contacts", kDatabaseContacts, kContactsWindow, kContactsLayer, kContactListWindow, 1200,
     690},
};

TEST_P(RecordWindowSizes, ItemAndContactWindowsShowEveryControlInside) {
    const Screen screen = GetParam();
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    SCOPED_TRACE(size);
    platform::test_set_screen_size(screen.width, screen.height);
    start();
    open_drawer();
    const auto in_front = [](int window) {
        return [window] { return platform::front_window() == window; };
    };
    for (const RecordWindow& rw : kRecordWindows) {
        SCOPED_TRACE(rw.name);
        queue_command(kDatabaseMenu, rw.menu_item);
        pass_until(in_front(rw.window));
        shot(std::string(rw.name) + "-" + size, rw.window, "screen-");
        every_cell_fits(rw.window, rw.table, "as opened");
        const platform::Rect port = platform::window_port_rect(rw.window);
        const platform::Rect next = cell_rect(kLastButton, rw.table + kControlLayerOffset);
        if (window_layout_percent(rw.window) == 100) {
            // The room holds it: the window is the layout's drawn size, its cells as stored.
            EXPECT_EQ(port.width(), rw.design_width);
            EXPECT_EQ(next, platform::make_rect(610, 180, 660, 320));
        } else {
            // Scaled down into the room, both ways alike.
            EXPECT_LT(port.width(), rw.design_width);
            EXPECT_NEAR(double(next.width()) / 140, double(next.height()) / 50, 0.03);
        }

        // The navigation buttons go to the last record and back to the first; List opens the
        // list.
        const std::string first = position_text(rw.table);
        ASSERT_EQ(first.rfind("1of", 0), 0u) << first;
        const std::string count = first.substr(3);
        click_cell(rw.window, kLastButton, rw.table + kControlLayerOffset);
        pass_until([&] { return position_text(rw.table) != first; });
        EXPECT_EQ(position_text(rw.table), count + "of" + count);
        click_cell(rw.window, kFirstButton, rw.table + kControlLayerOffset);
        pass_until([&] { return position_text(rw.table) == first; });
        EXPECT_EQ(position_text(rw.table), first);
        click_cell(rw.window, kListButton, rw.table + kControlLayerOffset);
        pass_until(in_front(rw.list_window));
        EXPECT_EQ(platform::front_window(), rw.list_window);
        queue_command(kFileMenu, kFileClose);
        pass_until(in_front(rw.window));
        queue_command(kDatabaseMenu, rw.menu_item);
        passes(1);
        every_cell_fits(rw.window, rw.table, "after the list");

        // Saved while shown scaled, the layout is written as stored.
        if (window_layout_percent(rw.window) == 100) continue;
        std::string path, before, after;
        ASSERT_EQ(folder_file_path(kDefaultFolder, gDBLayout_A[1], path), platform::kNoErr);
        ASSERT_EQ(platform::read_whole_file(path, before), platform::kNoErr);
        ASSERT_EQ(write_layout(0, rw.table), 0);
        ASSERT_EQ(platform::read_whole_file(path, after), platform::kNoErr);
        EXPECT_TRUE(before == after) << "the stored layout changed";
        every_cell_fits(rw.window, rw.table, "after the save");
    }
}

// The toolbar removed from the Document menu gives the item window the room back: on a screen
// whose height holds the layout only without the toolbar, the window grows to its drawn size;
// with the toolbar shown again both shrink back below it.
TEST_F(RecordWindowSizes, TheItemWindowFollowsTheRoomTheToolbarLeaves) {
    platform::test_set_screen_size(1366, 768);
    start();
    open_drawer();
    queue_command(kDatabaseMenu, kDatabaseItems);
    pass_until([] { return platform::front_window() == kItemsWindow; });
    every_cell_fits(kItemsWindow, kItemsLayer, "with the toolbar");
    const platform::Rect with_bar = platform::window_port_rect(kItemsWindow);
    ASSERT_LT(window_layout_percent(kItemsWindow), 100);

    queue_command(kDocumentMenu, kToolbarMenuItem);
    pass_until([] { return !platform::window_exists(kFloatingToolbarWindow); });
    ASSERT_FALSE(platform::window_exists(kFloatingToolbarWindow));
    every_cell_fits(kItemsWindow, kItemsLayer, "without it");
    EXPECT_EQ(window_layout_percent(kItemsWindow), 100);
    EXPECT_EQ(platform::window_port_rect(kItemsWindow).width(), 1200);

    queue_command(kDocumentMenu, kToolbarMenuItem);
    pass_until([] { return platform::window_exists(kFloatingToolbarWindow); });
    ASSERT_TRUE(platform::window_visible(kFloatingToolbarWindow));
    platform::select_window(kItemsWindow);
    passes(1);
    every_cell_fits(kItemsWindow, kItemsLayer, "the toolbar back");
    EXPECT_EQ(platform::window_port_rect(kItemsWindow), with_bar);
}

INSTANTIATE_TEST_SUITE_P(Screens, RecordWindowSizes,
                         ::testing::Values(Screen{1024, 768}, Screen{1280, 800},
                                           Screen{1366, 768}, Screen{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
