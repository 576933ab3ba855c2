// The order window's "Interface" pop-up, chosen as a person does: its ready-made layouts come
// from the layout server and replace the order layout only when they are layouts.
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/layout_download.h"
#include "exchange/exchange_fixture.h"
#include "platform/events.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"
#include "shell/toolbars.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"

#include <algorithm>

namespace {

constexpr int kOrderToolbar = 3;
// Layouts to be served are put together on this layer and its control companion, away from the
// order layers the tests check.
constexpr int kScratchLayer = 60;

// A layout pair whose cell 1 starts at `top` on both layers.
std::string layout_pair(int top) {
    // The result is two records back to back, the main layer first and the control layer second.
    // For a top of 106, each has 106 at index 0 of cell 1 and 126 at index 2.
    std::string bytes;
    for (int layer : {kScratchLayer, kScratchLayer + kControlLayerOffset}) {
        cell_at(1, 0, layer) = int16_t(top);
        cell_at(1, 2, layer) = int16_t(top + 20);
        pack_layout_data(layer);
        // Copied straight after packing, because the next layer is packed into the same gLayout.
        bytes.append(reinterpret_cast<const char*>(gLayout.data()), kLayoutRecordBytes);
    }
    return bytes;
}

class InterfaceLayouts : public ExchangeTest {
protected:
    // The menus are set up once for the whole suite, before any window or toolbar exists.
    static void SetUpTestSuite() { menu_init(); }
    // The order matters: the server must be running before its base address goes into the
    // preference, and the window and toolbar must both exist before one is attached to the other.
    void SetUp() override {
        ExchangeTest::SetUp();
        start_server();
        platform::set_pref_text(kLayoutServerKey, base() + "layouts");
        gAT = kSalesOrderTab;
        gEM = 1; // the pop-up's layouts are offered in edit mode
        ASSERT_EQ(platform::create_window(kSellingWindow, platform::WindowKind::Document,
                                          platform::make_rect(40, 40, 700, 1100), "Order"),
                  0);
        InstallMyWindowHandler(kSellingWindow);
        BuildToolbar(kOrderToolbar);
        ToolbarAttachToWindow(kOrderToolbar, kSellingWindow, 1);
        platform::show_window(kSellingWindow);
        platform::select_window(kSellingWindow);
        // The window is created directly, so the test marks it open itself; TearDown resets the
        // mark.
        g_windowopen_A[kSellingWindow] = 1;
        platform::test_pump_events();
    }
    // Handlers come off while the window still exists. The server preference and edit mode are
    // then reset so that later tests do not inherit them.
    void TearDown() override {
        platform::remove_target_handlers({platform::TargetKind::Window, kSellingWindow});
        platform::close_window(kSellingWindow);
        g_windowopen_A[kSellingWindow] = 0;
        platform::set_pref_text(kLayoutServerKey, "");
        gEM = 0;
        ExchangeTest::TearDown();
    }
    // Picks an item of the toolbar's "Interface" pop-up.
    static void choose_interface(int item) {
        // The pop-up is found by its identifier, and its place in the current toolbar gives the
        // index for its view, so the test does not depend on a fixed position.
        const platform::ToolbarRef bar = ToolbarGetRef(kOrderToolbar);
        const auto ids = platform::toolbar_item_identifiers(bar);
        const auto at = std::find(ids.begin(), ids.end(), gTBid_A[14]);
        // A failure here leaves only this helper; the calling test carries on with its own checks.
        ASSERT_NE(at, ids.end());
        platform::toolbar_choose_menu_item(platform::toolbar_item_view(bar, int(at - ids.begin())),
                                           item);
        platform::test_pump_events();
    }
    // Gives an empty string when nothing was requested, so a search in it fails normally instead
    // of reading the back of an empty list.
    std::string last_request() const {
        const auto req = server->requests();
        return req.empty() ? std::string() : req.back().head;
    }
};

// Item 6 asks for _POS01.layout and item 9 for _POS04.layout. Each item is served its own top, 106
// to 109, so a layout left from the previous round cannot pass for the new one.
TEST_F(InterfaceLayouts, ItemsSixToNineLoadTheirLayoutIntoTheOrderLayers) {
    for (int item = 6; item <= 9; ++item) {
        SCOPED_TRACE(item);
        const int top = 100 + item;
        serve(200, layout_pair(top));
        choose_interface(item);
        const std::string name = "_POS0" + std::to_string(item - 5) + ".layout";
        // The space after the name ends the path in the request line, so a longer name would not
        // match.
        EXPECT_NE(last_request().find("GET /layouts/files/" + name + " "), std::string::npos);
        EXPECT_EQ(cell_at(1, 0, kSalesOrderLayer), top);
        EXPECT_EQ(cell_at(1, 0, kOrderControlsLayer), top);
        EXPECT_TRUE(platform::test_asked_dialogs().empty());
    }
}

// A good layout with top 120 is loaded first. The refused bodies that derive from layouts use 130
// and 140, so a wrongly applied one would show in the cells.
TEST_F(InterfaceLayouts, WhatIsNotALayoutChangesNothingAndIsSaid) {
    serve(200, layout_pair(120));
    choose_interface(7);
    ASSERT_EQ(cell_at(1, 0, kSalesOrderLayer), 120);
    const struct {
        const char* what;
        int status;
        std::string body;
        // Null stands for an empty server preference. That case still serves a complete layout, so
        // only the missing setting can explain the refusal.
        const char* server;
        const char* alert;
    } cases[] = {
        {"a page", 200, "<html><body>Not here</body></html>", "layouts",
         "The layout was not downloaded"},
        {"one byte short", 200, layout_pair(130).substr(1), "layouts",
         "The layout was not downloaded"},
        {"not found", 404, "", "layouts", "The layout was not downloaded"},
        {"no server", 200, layout_pair(140), nullptr, "No layout server is set up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::set_pref_text(kLayoutServerKey, c.server ? base() + c.server : "");
        // Without this, an alert from the previous case could satisfy the checks below.
        platform::test_clear_asked_dialogs();
        serve(c.status, c.body);
        choose_interface(7);
        EXPECT_EQ(cell_at(1, 0, kSalesOrderLayer), 120);
        EXPECT_EQ(cell_at(1, 0, kOrderControlsLayer), 120);
        // back() needs at least one entry, so an absent alert ends the test here.
        ASSERT_FALSE(platform::test_asked_dialogs().empty());
        EXPECT_EQ(platform::test_asked_dialogs().back().title, c.alert);
    }
}

} // namespace
