// The item-entry tests' shop: the order tests' shop with items of every kind the Add to Order
// window treats apart, an open sale, and the selling window (1) open in front for window 19 to
// open over.
#pragma once

#include "common/alerts.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_state.h"
#include "orders/add_item_window.h"
#include "orders/amount_requests.h"
#include "orders/item_entry.h"
#include "orders/line_editing.h"
#include "orders/order_clerk.h"
#include "orders/order_fixture.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"

#include <string>

class EntryTest : public OrderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Window 19's control texts, and a field filled as the clerk fills it (focused, then typed).
    std::string text(int control) { return platform::control_text(kAddToOrderWindow, control); }
    void fill(int control, const std::string& typed);
    // True when the control shows: not hidden and inside the window.
    bool shows(int control);
    int focus() { return platform::keyboard_focus(kAddToOrderWindow); }
    // Opens window 19 for adding; the id typed and the key pressed.
    void open_entry() { add_items_window(); }
    void enter(const std::string& id, int key = kReturnKey);
    // Field k of the open order (field grid row 3).
    std::string order_field(int k);
    // The saved order file's entry k ("" when the file cannot be read).
    std::string saved_entry(int k);
};

// Tests that run the program's own main loop, with its event vectors installed.
class LoopTest : public EntryTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs loop passes until the typist delivered every key and `settle` more passes ran.
    void run_until_typed(int settle = 3);
};
