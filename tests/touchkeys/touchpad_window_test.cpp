// The TouchPad window 18 (opening, its buttons' limits, the layout-mode buttons), the ring of
// recent pages walked by the order window's Back control, and the slot table of cell pictures.
#include "touchkeys/touch_pad_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchpad_window.h"

#include <filesystem>
#include <functional>

namespace touch_pad_test {
namespace {

using platform::make_rect;

// Drives the pad through global state: a test writes the wanted page to g_department_touchpad,
// opens the window, clicks a control or reads a page, then checks the globals left behind. The
// picture tests plant numbers in the table addressed by slot and layer, run one of the forgetting
// routines, and take 0 to mean a forgotten entry. Because pages, ring and table are globals, the
// steps within a test build on each other, and the fixture closes the window before the base class
// tears down.
class TouchPadWindowTest : public TouchPadTest {
protected:
    // Not every test opens the window, so it is closed only if it exists. The open-state entry is
    // a separate global and is reset in either case, so that a later test does not start with the
    // window marked open.
    void TearDown() override {
        if (platform::window_exists(kTouchPadWindow)) platform::close_window(kTouchPadWindow);
        g_windowopen_A[kTouchPadWindow] = kWindowClosed;
        TouchPadTest::TearDown();
    }
    // ClickControl receives only a control number; the layer that number belongs to is taken from
    // gAT, so gAT must be set first. The Back test clicks on the order tab instead and therefore
    // does not use this helper.
    static void press(int control) {
        gAT = kTouchPadLayer;
        ClickControl(control);
    }
};

TEST_F(TouchPadWindowTest, TouchPadOpensWindow18OnceAndThenBringsItForward) {
    grid(12, "2", "2");
    put(1230, key({{2, "Soup"}}));
    g_department_touchpad = 12;
    EXPECT_EQ(TouchPad(), 0);
    ASSERT_TRUE(platform::window_exists(kTouchPadWindow));
    EXPECT_EQ(platform::window_title(kTouchPadWindow), "TouchPad");
    EXPECT_EQ(window_state(kTouchPadWindow), kWindowOpen);
    EXPECT_EQ(platform::front_window(), kTouchPadWindow);
    EXPECT_EQ(g_keypad_page, 12);
    EXPECT_EQ(gAT, kTouchPadLayer);

    // Another window is put in front first; otherwise the later front-window check would pass even
    // if the second TouchPad call did nothing.
    platform::select_window(kSellingWindow);
    g_department_touchpad = 14;
    picture_slot(3, kTouchPadWindowLayer) = 77; // a picture of the pad's layer is forgotten
    TouchPad();
    EXPECT_EQ(platform::front_window(), kTouchPadWindow);
    EXPECT_EQ(g_keypad_page, 14);
    EXPECT_EQ(picture_slot(3, kTouchPadWindowLayer), 0);
}

TEST_F(TouchPadWindowTest, PreviousStopsAtPage10AndNextAtThePadFilesLastPage) {
    g_department_touchpad = 10;
    TouchPad();
    press(96); // "Previous" on page 10, shown as "-"
    EXPECT_EQ(g_department_touchpad, 10);
    press(97);
    EXPECT_EQ(g_department_touchpad, 11);
    press(96);
    EXPECT_EQ(g_department_touchpad, 10);
    // Starting one page below the limit, the first Next reaches the last page and the second must
    // leave it there.
    g_department_touchpad = kLastPadWindowPage - 1;
    press(97);
    press(97);
    EXPECT_EQ(g_department_touchpad, kLastPadWindowPage);
}

// Buttons 42 and 43 share one command, while 45 and 40 must queue nothing, which shows as menu 0
// and item 0.
TEST_F(TouchPadWindowTest, TheLayoutModeButtonsQueueTheirCommands) {
    struct Case {
        int button;
        int16_t menu, item;
    } cases[] = {{41, kFileMenu, kFileSave},
                 {42, kLayoutMenu, kLayoutViewMode},
                 {43, kLayoutMenu, kLayoutViewMode},
                 {44, kDocumentMenu, kDocumentLockFields},
                 {45, 0, 0},
                 {40, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Without the reset, button 45 would still show the command queued by 44 and the zero
        // cases could not be told from stale values.
        reset_command_queue();
        EXPECT_EQ(button_touchpad(c.button), 0);
        EXPECT_EQ(g_menuNum, c.menu);
        EXPECT_EQ(g_menuItem, c.item);
    }
}

// Each page read takes the next ring slot, so pages 21 to 25 fill slots 1 to 5 and Back steps the
// count down by one: slot 4 gives page 24. From slot 1 there is no earlier slot, so Back yields
// page 0 and count 0.
TEST_F(TouchPadWindowTest, BackWalksTheRingDownToTheMainPage) {
    gTPClicked = 0;
    for (int page : {21, 22, 23, 24, 25}) {
        g_department_touchpad = page;
        readMaster_keypage(0, 3);
    }
    gAT = kSalesOrderTab;
    g_controlrect_clicked = 1; // a click on a control cell
    ClickControl(88);          // Back: from the fifth page to the fourth
    EXPECT_EQ(g_keypad_page, 24);
    EXPECT_EQ(g_last_tp_count, 4);
    for (int page : {23, 22, 21}) {
        ClickControl(88);
        EXPECT_EQ(g_keypad_page, page);
    }
    ClickControl(88);
    EXPECT_EQ(g_keypad_page, 0); // the main page
    EXPECT_EQ(g_last_tp_count, 0);

    // After 46 pages the ring has wrapped: Back from slot 1 goes straight to the main page.
    for (int k = 1; k <= 46; ++k) {
        // The count starts at 0 here. Pages 101 to 145 take slots 1 to 45, and the 46th, page 146,
        // overwrites page 101 in slot 1. Back does not step from slot 1 round to slot 45.
        g_department_touchpad = 100 + k;
        readMaster_keypage(0, 3);
    }
    EXPECT_EQ(g_last_tp_count, 1);
    EXPECT_EQ(g_last_touchpad_A[1], 146);
    ClickControl(88);
    EXPECT_EQ(g_keypad_page, 0);
}

// ---- the slot table --------------------------------------------------------------------------

TEST_F(TouchPadWindowTest, SlotsAndLayersHaveNoUpperBoundAndPageEntriesAreKeptApart) {
    picture_slot(235, kTouchPadWindowLayer) = 5;
    picture_slot(12, 420) = 6;
    picture_rect(235, kTouchPadWindowLayer) = make_rect(1, 2, 3, 4);
    EXPECT_EQ(picture_slot(235, kTouchPadWindowLayer), 5);
    EXPECT_EQ(picture_slot(12, 420), 6);
    EXPECT_EQ(picture_rect(235, kTouchPadWindowLayer), make_rect(1, 2, 3, 4));
    // Page 9's entries (13 + 9 + 20 = 42) are not the customer display's layer 42.
    picture_slot(7, 42) = 8;
    // The same number 42 addresses two entries: the plain layer and the one made by
    // picture_page_layer. Writing 8 to the first must leave the second at 0.
    EXPECT_EQ(picture_slot(7, picture_page_layer(42)), 0);
    picture_slot(7, picture_page_layer(42)) = 9;
    // With page 9 showing, disposing layer 13 clears page entry 42 and must not touch plain layer
    // 42, which still holds 8.
    g_keypad_page = 9;
    dispose_pictures(13);
    EXPECT_EQ(picture_slot(7, picture_page_layer(42)), 0);
    EXPECT_EQ(picture_slot(7, 42), 8);
}

TEST_F(TouchPadWindowTest, TheForgettingRoutinesClearTheirEntriesOnly) {
    struct Case {
        const char* what;
        std::function<void()> forget;
        std::vector<std::pair<int, int>> gone, kept; // (slot, layer)
    };
    const int page_entry = picture_page_layer(13 + 9 + 20);
    // The kept entries mark the edges of each routine: ErasePictures and EraseAllPictures spare
    // slot 0, and EraseAllPictures and dispose_pictures(0) reach layer 100 but not 101. For layer
    // 13 the page decides: on page 0 the layer itself is cleared, on page 9 only its page entry
    // is.
    const Case cases[] = {
        {"ErasePicture", [] { ErasePicture(5, 18); }, {{5, 18}}, {{6, 18}, {5, 17}}},
        {"ErasePictures", [] { ErasePictures(18); }, {{5, 18}, {230, 18}}, {{0, 18}, {5, 17}}},
        {"EraseAllPictures", [] { EraseAllPictures(); }, {{5, 18}, {5, 100}}, {{0, 18}, {5, 101}}},
        {"dispose_pictures(0)", [] { dispose_pictures(0); }, {{5, 1}, {5, 100}}, {{5, 101}}},
        {"dispose_home_pictures", [] { dispose_home_pictures(); }, {{5, 1}}, {{5, 300}}},
        {"dispose_pictures(13), no page",
         [] {
             g_keypad_page = 0;
             dispose_pictures(13);
         },
         {{5, 13}},
         {{5, 14}}},
        {"dispose_pictures(13), page 9",
         [] {
             g_keypad_page = 9;
             dispose_pictures(13);
         },
         {},
         {{5, 13}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Planted values carry their slot, for instance 1230 for slot 230, so a kept entry must
        // still hold its own number and not merely something other than 0.
        for (const auto& [slot, layer] : c.gone)
            picture_slot(slot, layer) = 1000 + slot;
        for (const auto& [slot, layer] : c.kept)
            picture_slot(slot, layer) = 1000 + slot;
        // The page entry is planted in every case, so routines that have no business with it are
        // checked too; only the page 9 case may clear it.
        picture_slot(5, page_entry) = 99;
        c.forget();
        for (const auto& [slot, layer] : c.gone)
            EXPECT_EQ(picture_slot(slot, layer), 0) << slot << "," << layer;
        for (const auto& [slot, layer] : c.kept)
            EXPECT_EQ(picture_slot(slot, layer), 1000 + slot) << slot << "," << layer;
        EXPECT_EQ(picture_slot(5, page_entry), g_keypad_page == 9 ? 0 : 99);
        // The check above picks its expected value from g_keypad_page, so a 9 left behind would
        // make a following case expect its page entry to be cleared.
        g_keypad_page = 0;
        forget_cached_pictures();
    }
}

TEST_F(TouchPadWindowTest, KillAllPicturesLeavesTheKeypadLayoutsAndDisposesNothing) {
    picture_slot(5, 13) = 1005;
    g_keypad_page = 12;
    g_touchpad = 1;
    g_print_layout = 2;
    g_layout_format = 2;
    gAT = kSalesOrderTab;
    g_checkfields_A[kSalesOrderTab] = 1;
    kill_allpictures();
    // One sum checks four globals, which held 12 + 1 + 2 + 2 = 17 before the call.
    EXPECT_EQ(g_keypad_page + g_touchpad + g_print_layout + g_layout_format, 0);
    EXPECT_EQ(g_checkfields_A[kSalesOrderTab], 0);
    EXPECT_EQ(picture_slot(5, 13), 1005);
}

TEST_F(TouchPadWindowTest, ErasePictures18KeepsTheCacheSoTheNextDrawDecodesNothing) {
    picture_file("bun.png", 30, 30, kRed);
    // Entries 0 to 3 of a cell are top, left, bottom and right, so this cell is 50 by 50 and has
    // room for the 30 by 30 picture.
    cell_at(30, 0, 18) = 10;
    cell_at(30, 1, 18) = 10;
    cell_at(30, 2, 18) = 60;
    cell_at(30, 3, 18) = 60;
    platform::set_port_window(kSellingWindow);
    EXPECT_EQ(ShowTKPicture(0, 0, "bun.png", 8, 30, 18), 1);
    // The picture's number is taken before the erase; getting the same number at the end shows
    // that the second draw used the cached picture.
    const int decoded = GetTKPicture("bun.png");
    ErasePictures(18);
    std::filesystem::remove(folder_path(8) + "/bun.png"); // a decode now would fail
    EXPECT_EQ(ShowTKPicture(0, 0, "bun.png", 8, 30, 18), 1);
    EXPECT_EQ(GetTKPicture("bun.png"), decoded);
}

} // namespace
} // namespace touch_pad_test
