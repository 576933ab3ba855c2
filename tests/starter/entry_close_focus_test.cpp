// However the Add to Order window closes, the keyboard is the selling window's again: no toolbar
// button holds it, so a key typed then reaches the selling window and presses no button.
#include "starter_program.h"

#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QToolButton>

namespace {

using EntryCloseFocus = StarterProgram;

constexpr int kAddItemControl = 3; // the selling window's "Add Item"
constexpr int kReturnKey = 13, kEscapeKey = 27;

TEST_F(EntryCloseFocus, TheSellingWindowHasTheKeyboardAgain) {
    start();
    open_drawer();
    new_sale();
    enum class Close { Button, Escape, EmptyReturn };
    for (Close how : {Close::Button, Close::Escape, Close::EmptyReturn}) {
        SCOPED_TRACE(int(how));
        if (platform::front_window() != kAddToOrderWindow) {
            click_cell(kSellingWindow, kAddItemControl, kOrderControlsLayer);
            passes(3);
        }
        ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
        if (how == Close::Button)
            click(kAddToOrderWindow, kCloseEntryButton);
        else
            platform::test_press_key(kAddToOrderWindow,
                                     how == Close::Escape ? kEscapeKey : kReturnKey);
        passes(3);
        ASSERT_FALSE(platform::window_exists(kAddToOrderWindow));
        EXPECT_EQ(platform::front_window(), kSellingWindow);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(qobject_cast<const QToolButton*>(focus), nullptr)
            << "a toolbar button holds the keyboard";
        EXPECT_EQ(platform::internal::window_of_widget(QApplication::activeWindow()),
                  kSellingWindow);
        // A space typed now presses none of the toolbar's buttons.
        platform::test_press_key(kSellingWindow, ' ');
        passes(3);
        EXPECT_EQ(platform::front_window(), kSellingWindow);
        EXPECT_FALSE(platform::window_exists(kOrderListWindow));
    }
}

} // namespace
