// The item and contact windows of the demo café on the screens a shop has: each opens on the
// screen below the toolbar, every field, its label, the record counter, the picture and each
// button inside the window, none over another, each label readable whole; where the room holds
// the layout the window is its drawn size, where it does not the layout is scaled into it. An
// owner with a mouse steps through the records and opens the list, and a layout save at a scaled
// size leaves the stored layout as it was.
#include "screen_checks.h"

#include "common/command_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace screens;

constexpr int kLabelStyleCell = 74;
constexpr int kPositionCell = 59; // "Record": "n of N"
constexpr int kPictureCell = 39;
constexpr int kFirstButton = 17, kLastButton = 18, kListButton = 15;
constexpr int kDesignMargin = 30; // the starter's layouts keep 30 pixels round their cells
constexpr int kSmallestText = 9;
constexpr platform::RGBColor kWindowBack{0xe9e9, 0xeeee, 0xf2f2};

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

class RecordWindowSizes : public OnScreens {
protected:
    // The window `window` in front, showing layout `layer`: on the screen, clear of the
    // toolbar, each of its cells and labels whole inside it and apart from the others.
    void every_cell_fits(int window, int layer, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(platform::front_window(), window);
        expect_on_screen(window);

        const platform::Rect port = platform::window_port_rect(window);
        std::vector<Shown> fields = shown_cells(layer, "field");
        const std::vector<Shown> buttons = shown_cells(layer + kControlLayerOffset, "button");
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
            labels.push_back({f.cell, strip, "label of"});
            EXPECT_LE(label_width(label, layer), strip.width())
                << "the label \"" << label << "\" is cut";
            EXPECT_GT(ink(window, strip, kWindowBack), 10) << "no label \"" << label << "\"";
        }
        EXPECT_GE(font_at(kLabelStyleCell, 1, layer), kSmallestText);
        all.insert(all.end(), labels.begin(), labels.end());

        // A mouse works these windows: their cells need not be a finger's size.
        expect_inside_and_apart(window, all, false);
        int right = 0, bottom = 0;
        for (const Shown& a : all) {
            right = std::max<int>(right, a.r.right);
            bottom = std::max<int>(bottom, a.r.bottom);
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
    const std::string size = set_screen();
    SCOPED_TRACE(size);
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
        ASSERT_NO_FATAL_FAILURE(expect_save_keeps_the_stored_layout(rw.table));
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

INSTANTIATE_TEST_SUITE_P(Screens, RecordWindowSizes, ::testing::ValuesIn(kScreens),
                         screen_param_name);

} // namespace
