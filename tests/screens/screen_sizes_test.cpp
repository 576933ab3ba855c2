// The demo café on screens other than the one its layouts were drawn for, sold through as a
// touch clerk does: the session window, the home and order tabs, the touch pad and the payment
// window are scaled to the screen, so every control the clerk touches lies on the screen, inside
// its window, clear of the others and large enough for a finger, and a larger screen is used,
// not left empty. A suite of its own beside the starter's, so the two run side by side.
#include "screen_checks.h"

#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "platform/menus.h"
#include "storage/field_grid.h"
#include "touchkeys/touch_pad.h"

#include <string>
#include <vector>

namespace {

using namespace screens;

constexpr int kKeyLayer = kTouchPadWindowLayer; // where the pad lays its keys out
constexpr int kGiftCardControl = 31; // its number is asked in the card entry window
constexpr int kCardEntryCancel = 2;
constexpr int kReconcileCancel = 2;
constexpr int kHomeButtons[] = {6001, 6002, 6003, 6006, 6013};
constexpr int kSubtotalCell = 69;
constexpr int kCappuccinoSlot = 7; // third row, middle column of the main page
constexpr int kDesignedColumns = 3;
constexpr int kSessionContinue = 1, kSessionCancel = 2, kSessionCloseOrNew = 14;
constexpr int kSessionReconcile = 16, kSessionSet = 22;

using ScreenSizes = OnScreens;

// The window lies on the screen below the menu bar strip; each control inside its port, at
// least a finger wide and high, clear of the others and of the texts, and not under the
// floating toolbar.
void every_control_fits(int window, const std::vector<Shown>& controls, const char* what,
                        const std::vector<Shown>& texts = {}) {
    SCOPED_TRACE(what);
    expect_on_screen(window);
    ASSERT_GE(controls.size(), 3u);
    expect_inside_and_apart(window, controls, true, texts);
}

// The controls of a window made of controls that are shown in its port: those a finger uses
// (fields, buttons, boxes, pop-ups), or else its texts. Controls kept out of sight are left out.
std::vector<Shown> window_controls(int window, bool touched) {
    const platform::Rect port = platform::window_port_rect(window);
    std::vector<Shown> out;
    for (int control = 1; control < 7000; ++control) {
        if (!platform::control_exists(window, control) ||
            !platform::control_visible(window, control))
            continue;
        const platform::Rect r = platform::control_bounds(window, control);
        if (r.empty() || r.bottom <= 0 || r.top >= port.height() || r.right <= 0 ||
            r.left >= port.width())
            continue;
        using platform::ControlKind;
        const ControlKind kind = platform::control_kind(window, control);
        if (kind == ControlKind::GroupBox) continue;
        const bool text = kind == ControlKind::StaticText;
        if (text != touched) out.push_back({control, r});
    }
    return out;
}

void window_fits(int window, const char* what) {
    every_control_fits(window, window_controls(window, true), what, window_controls(window, false));
}

// The order tab's buttons, without the frames of the line list and the touch pad.
std::vector<Shown> order_buttons() {
    std::vector<Shown> out;
    for (const Shown& s : shown_cells(kOrderControlsLayer))
        if (s.cell != 79 && s.cell != 100) out.push_back(s);
    return out;
}

// The session window's fields and buttons that are shown, as rectangles of its port.
std::vector<Shown> session_controls() {
    std::vector<Shown> out;
    for (int control : {kEmployeeField, kStartingAmountField, kDrawerField, kSessionSet,
                        kSessionCancel, kSessionReconcile, kSessionCloseOrNew,
                        kSessionContinue})
        if (platform::control_exists(kSessionWindow, control) &&
            platform::control_visible(kSessionWindow, control))
            out.push_back({control, platform::control_bounds(kSessionWindow, control)});
    return out;
}

TEST_P(ScreenSizes, ATouchClerkSellsAndPaysOnTheScreen) {
    const std::string size = set_screen();
    SCOPED_TRACE(size);
    start_printing_to_pdf();
    ASSERT_TRUE(platform::window_visible(kFloatingToolbarWindow)) << "the starter shows it";
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    shot("session-" + size, kSessionWindow, "screen-");
    every_control_fits(kSessionWindow, session_controls(), "session");
    open_drawer();
    passes(2);
    shot("home-tab-" + size, kSellingWindow, "screen-");
    every_control_fits(kSellingWindow, shown_cells(kHomeTab + kControlLayerOffset), "home tab");

    expect_uses_the_room(kSellingWindow);

    new_sale();
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
    shot("add-to-order-" + size, kAddToOrderWindow, "screen-");
    window_fits(kAddToOrderWindow, "add to order");
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    shot("order-tab-" + size, kSellingWindow, "screen-");
    every_control_fits(kSellingWindow, order_buttons(), "order tab");
    // The touch pad keeps the columns it was designed with, and its keys fit a finger.
    EXPECT_EQ(last_pad_grid().columns, kDesignedColumns);
    const std::vector<Shown> keys = shown_cells(kKeyLayer);
    every_control_fits(kSellingWindow, keys, "touch keys");

    // Cappuccino by touch, then Pay and Cash.
    ASSERT_GT(keys.size(), size_t(kCappuccinoSlot));
    const platform::Rect key = keys[kCappuccinoSlot].r;
    click_at(kSellingWindow, (key.left + key.right) / 2, (key.top + key.bottom) / 2);
    passes(2);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kSubtotalCell, kSalesOrderTab)), 3.20) << "the subtotal";
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    shot("payments-" + size, kPaymentsWindow, "screen-");
    every_control_fits(kPaymentsWindow, shown_cells(kPaymentsLayer + kControlLayerOffset),
                       "payments");
    // A gift card asks for its number in the card entry window first; Cancel goes back.
    click_cell(kPaymentsWindow, kGiftCardControl, kPaymentsLayer + kControlLayerOffset);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentDetailsWindow);
    shot("card-entry-" + size, kPaymentDetailsWindow, "screen-");
    window_fits(kPaymentDetailsWindow, "card entry");
    click(kPaymentDetailsWindow, kCardEntryCancel);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    EXPECT_NE(window_state(kPaymentsWindow), kWindowOpen) << "the sale is paid and posted";
    EXPECT_EQ(platform::front_window(), kSellingWindow);

    // The order layout saved while the screen shows it scaled is written as stored: the file is
    // as it was, and the window still shows it at the screen's size.
    if (window_layout_percent(kSellingWindow) == 100) return;
    ASSERT_EQ(gAT, kSalesOrderTab);
    ASSERT_NO_FATAL_FAILURE(expect_save_keeps_the_stored_layout(kSalesOrderTab));
    every_control_fits(kSellingWindow, order_buttons(), "order tab after the save");
}

// The drawer's Reconcile window and the Home window on the same screens: every field and button
// a finger can use on the screen and clear of the toolbar, and Home as large as the room lets it.
TEST_P(ScreenSizes, TheReconcileAndHomeWindowsFitTheScreen) {
    const std::string size = set_screen();
    SCOPED_TRACE(size);
    start_printing_to_pdf();
    open_drawer();
    passes(2);
    ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, kDatabaseSessionControl));
    passes(3);
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    click(kSessionWindow, kSessionReconcile);
    passes(3);
    ASSERT_EQ(platform::front_window(), kReconcileWindow);
    shot("reconcile-" + size, kReconcileWindow, "screen-");
    window_fits(kReconcileWindow, "reconcile");
    click(kReconcileWindow, kReconcileCancel);
    passes(3);
    EXPECT_FALSE(platform::window_exists(kReconcileWindow));

    ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, kDatabaseHomeWindow));
    passes(3);
    ASSERT_EQ(platform::front_window(), kHomeWindow);
    shot("home-" + size, kHomeWindow, "screen-");
    std::vector<Shown> buttons;
    for (int button : kHomeButtons)
        buttons.push_back({button, platform::control_bounds(kHomeWindow, button)});
    every_control_fits(kHomeWindow, buttons, "home");
    expect_uses_the_room(kHomeWindow);
}

// Removed from the Document menu, the toolbar gives its room back to the selling window (on
// this screen the window is as wide as the room, so it moves up); shown again, it takes it once
// more, and the window moves out from under it.
TEST_F(StarterProgram, TheToolbarsRoomIsGivenBackWhenItIsRemoved) {
    platform::test_set_screen_size(1024, 768);
    start_printing_to_pdf();
    open_drawer();
    passes(2);
    const platform::Rect below_bar = platform::window_bounds(kSellingWindow);
    const int home_controls = kHomeTab + kControlLayerOffset;
    every_control_fits(kSellingWindow, shown_cells(home_controls), "home tab with the toolbar");

    ASSERT_TRUE(platform::menu_choose(kDocumentMenu, kToolbarMenuItem));
    passes(2);
    ASSERT_FALSE(platform::window_exists(kFloatingToolbarWindow));
    const platform::Rect alone = platform::window_bounds(kSellingWindow);
    EXPECT_LT(alone.top, below_bar.top) << "the window stays where the toolbar was";
    every_control_fits(kSellingWindow, shown_cells(home_controls), "home tab without it");
    shot("home-tab-no-toolbar", kSellingWindow, "screen-");

    ASSERT_TRUE(platform::menu_choose(kDocumentMenu, kToolbarMenuItem));
    passes(2);
    ASSERT_TRUE(platform::window_visible(kFloatingToolbarWindow));
    EXPECT_GE(platform::window_bounds(kSellingWindow).top, below_bar.top);
    every_control_fits(kSellingWindow, shown_cells(home_controls), "home tab, toolbar back");
}

// Dragged by hand to the foot of the screen, the toolbar keeps its room there: the selling window
// moves out from under it, and the windows opened after it (the order tab, Pay) keep clear too.
TEST_F(StarterProgram, AToolbarDraggedByHandKeepsItsRoomWhereItIsLeft) {
    platform::test_set_screen_size(1024, 768);
    start_printing_to_pdf();
    open_drawer();
    passes(2);
    const platform::Rect before = platform::window_bounds(kFloatingToolbarWindow);
    const platform::Rect screen = platform::screen_bounds();
    platform::test_drag_window(kFloatingToolbarWindow, before.left,
                               screen.bottom - before.height() - kDesktopFrame);
    passes(2);
    const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
    ASSERT_GT(bar.top, before.top) << "the drag moved it";
    every_control_fits(kSellingWindow, shown_cells(kHomeTab + kControlLayerOffset),
                       "home tab after the drag");
    EXPECT_LE(platform::window_bounds(kSellingWindow).top, before.bottom)
        << "the room above the toolbar is used";
    shot("home-tab-toolbar-dragged", kSellingWindow, "screen-");

    new_sale();
    close_entry();
    every_control_fits(kSellingWindow, order_buttons(), "order tab after the drag");
    click_key(3, 2);
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    every_control_fits(kPaymentsWindow, shown_cells(kPaymentsLayer + kControlLayerOffset),
                       "payments after the drag");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizes, ::testing::ValuesIn(kScreens), screen_param_name);

} // namespace
