// However the Add to Order window closes, the keyboard is the selling window's again: nothing of
// its toolbar holds it, so a key typed then reaches the selling window, presses no button and
// opens no menu.
#include "starter_program.h"

#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QToolBar>

namespace {

using EntryCloseFocus = StarterProgram;

constexpr int kAddItemControl = 3; // the selling window's "Add Item"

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
        for (const QWidget* w = focus; w; w = w->parentWidget())
            EXPECT_EQ(qobject_cast<const QToolBar*>(w), nullptr)
                << "the toolbar's " << focus->metaObject()->className() << " holds the keyboard";
        EXPECT_EQ(platform::internal::window_of_widget(QApplication::activeWindow()),
                  kSellingWindow);
        // A space typed now presses none of the toolbar's buttons.
        platform::test_press_key(kSellingWindow, ' ');
        passes(3);
        EXPECT_EQ(platform::front_window(), kSellingWindow);
        EXPECT_FALSE(platform::window_exists(kOrderListWindow));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    }
}

} // namespace
