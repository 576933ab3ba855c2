// List boxes by button number, 1-based, with a click as a person makes it.
#include "common/list_boxes.h"
#include "common/window_numbers.h"
#include "platform/draw.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class ListBoxesTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(65, WindowKind::Document, make_rect(60, 60, 360, 460), "Log On"),
                  0);
        select_window(kAuthorisationWindow);
        set_port_window(65);
        ListParams p;
        p.rows = 4;
        p.columns = 1;
        p.cell_width = 160;
        p.cell_height = 16;
        ASSERT_EQ(ListCreate(6006, 1, p, make_rect(30, 117, 195, 286)), 0);
    }
    void TearDown() override {
        close_window(65);
        TempHome::TearDown();
    }
};

TEST_F(ListBoxesTest, CellsRowsAndSelection) {
    ListSetCell(6006, 1, 1, "Ann");
    ListSetCell(6006, 3, 1, "Cy");
    EXPECT_EQ(ListGetCell(6006, 1, 1), "Ann");
    EXPECT_EQ(ListGetCell(6006, 9, 1), ""); // past the last row
    EXPECT_EQ(ListGetCell(7777, 1, 1), ""); // no such list
    EXPECT_EQ(ListGetSelect(6006), 0);

    test_click(65, 117 + 30, 30 + 2 * 16 + 8); // the third row
    EXPECT_EQ(ListGetSelect(6006), 3 | (1 << 16));

    ListAddRow(6006, 0, 1); // before the first
    EXPECT_EQ(ListGetCell(6006, 2, 1), "Ann");
    ListDeleteRow(6006, 1, 1);
    EXPECT_EQ(ListGetCell(6006, 1, 1), "Ann");
    ListDeleteRow(6006, 1, 0); // count 0: all rows
    EXPECT_EQ(ListGetCell(6006, 1, 1), "");
    EXPECT_EQ(ListGetSelect(6006), 0);
}

TEST_F(ListBoxesTest, ClosingAListWindowClearsTheShellFlags) {
    g_create_new_order = g_request_clerk = g_logoff = 1;
    EXPECT_EQ(close_list_window(99), 0); // not open: the flags still clear
    EXPECT_EQ(g_create_new_order + g_request_clerk + g_logoff, 0);
}

} // namespace
