// Adjusting stock in window 58 as the clerk does: a quantity and an item ID typed or scanned,
// the action chosen, Return or "Update"; what the item record and the session journal then hold.
#include "common/loop_requests.h"
#include "records/records_fixture.h"

#include "common/dates.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/event_pump.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "records/inventory_adjustment.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int W = kAdjustInventoryWindow;
constexpr int kUpdate = 5801;
constexpr int kQuantity = 5807;
constexpr int kItemId = 5808;
constexpr int kInfo = 5809;
constexpr int kReference = 5811;
constexpr int kAction = 5812;
// A check box. While it is 1, the first Return only moves from the quantity to the item ID; at 0
// one Return applies the whole entry.
constexpr int kQuantityFirst = 5816;
constexpr int kNext = 5819;
constexpr int kPrevious = 5820;
constexpr int kDescription = 5821;
// Not a control: 13 is the carriage return character, which the window's handler accepts in place
// of a control number.
constexpr int kReturn = 13;

// The four items differ in field 31, the pack: PAPER holds 12, PEN 0, and INK and CUP have no such
// field. Field 9 is the stock that the tests follow.
class InventoryAdjustment : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Longer than the ten characters the journal keeps, so that the cut to "DRAWER-ONE" can be
        // seen.
        g_active_drawer = "DRAWER-ONE-LONG";
        write_item("PAPER", {{1, "PAPER"}, {2, "Paper box"}, {9, "10"}, {31, "12"}});
        write_item("PEN", {{1, "PEN"}, {2, "Pen"}, {9, "1"}, {31, "0"}});
        write_item("INK", {{1, "INK"}, {2, "Ink"}, {9, "4"}});
        write_item("CUP", {{1, "CUP"}, {2, "Cup"}, {9, "1"}});
        scan();
    }
    void TearDown() override {
        // The scanner test gives up after a time limit, so its typist may still have keys to send
        // when the window is closed here.
        platform::test_stop_typist();
        if (platform::window_exists(W)) platform::close_window(W);
        g_active_drawer.clear();
        g_windowtoclose = 0;
        RecordsTest::TearDown();
    }
    // The clerk's entry: box unchecked (ID current), action, quantity, ID, then Return.
    void adjust(int action, const std::string& qty, const std::string& id,
                const std::string& reference = "R-1") {
        BuildScanInventoryWnd();
        // Setting the value does not stand for the click by itself, so the handler is called right
        // after it. With the box off, the single Return at the end is enough to apply the entry.
        platform::set_control_value(W, kQuantityFirst, 0);
        button_scaninventory(kQuantityFirst);
        platform::set_control_value(W, kAction, action);
        platform::set_control_text(W, kQuantity, qty);
        platform::set_control_text(W, kInfo, "Delivery 7");
        platform::set_control_text(W, kReference, reference);
        platform::set_control_text(W, kItemId, id);
        button_scaninventory(kReturn);
    }
    std::string stock(const std::string& id) { return stored_field(1, id, 9); }
    // Field k of every line of the session journal, oldest first.
    std::vector<std::string> journal(int k) {
        std::vector<std::string> out;
        std::string path;
        // A path or a file that cannot be had gives an empty result, just as a journal without
        // lines does. The refusal tests count on that, since nothing may have been written by
        // then.
        if (folder_file_path(kSessionFolder, gSession_A[0], path) != 0) return out;
        // The array is global and a test calls this once per field, so rows of an earlier call
        // must not be counted again.
        dyn_empty(kJournalArray);
        if (read_dynamic_file(kJournalArray, path) != 0) return out;
        for (int32_t r = 1; r <= dyn_last(kJournalArray); ++r)
            out.push_back(journal_field(r, k));
        return out;
    }
};

TEST_F(InventoryAdjustment, EachActionMovesTheStockAndJournalsOneLine) {
    struct Case {
        const char* what;
        int action;
        const char* qty;
        const char* id;
        double stock_after;
        const char* word;
        const char* journal_description;
        // Units moved, with their sign and after the pack is applied. A count leaves this empty
        // and puts its number in the description instead.
        const char* journal_qty;
    };
    // The cases share one stock, so their order matters. PAPER goes 10 + 3 × 12 = 46, stays 46
    // through the transfer, then loses a single unit, not a pack, to reach 45. PEN's pack of 0
    // works as 1: 1 + 3 = 4. INK goes 4 + 1.5 = 5.5 and is then counted to 0. A removal may pass
    // zero: CUP goes 1 - 2 = -1.
    const Case cases[] = {
        {"receive 3 x pack 12", kAdjustReceive, "3", "PAPER", 46, "Receive", "Adjustment", "36"},
        {"receive with pack 0", kAdjustReceive, "3", "PEN", 4, "Receive", "Adjustment", "3"},
        {"receive, no pack field", kAdjustReceive, "1.5", "INK", 5.5, "Receive", "Adjustment",
         "1.5"},
        {"remove 2 from 1", kAdjustRemove, "2", "CUP", -1, "Remove", "Adjustment", "-2"},
        {"count 0", kAdjustCount, "0", "INK", 0, "Count", "Set QTY  :  0", ""},
        {"transfer", kAdjustTransfer, "5", "PAPER", 46, "Transfer", "Adjustment", "5"},
        {"typed in other case", kAdjustRemove, "1", "paper", 45, "Remove", "Adjustment", "-1"},
    };
    size_t lines = 0;
    for (const Case& c : cases) {
        adjust(c.action, c.qty, c.id);
        const std::string key = upper_text(c.id);
        EXPECT_DOUBLE_EQ(text_value(stock(key)), c.stock_after) << c.what;
        const std::vector<std::string> ids = journal(1);
        // Exactly one new line per case. It is an ASSERT because the back() calls below need a
        // line to look at.
        ASSERT_EQ(ids.size(), ++lines) << c.what;
        EXPECT_EQ(ids.back(), key) << c.what << ": the stored key, not as typed";
        EXPECT_EQ(journal(2).back(), c.journal_description) << c.what;
        EXPECT_EQ(journal(6).back(), c.word) << c.what;
        EXPECT_EQ(journal(9).back(), c.journal_qty) << c.what;
        EXPECT_EQ(journal(12).back(), "11-Adjust") << c.what;
        // The adjusted item is the current item record.
        EXPECT_EQ(field_cell(1, kItemsTab), key) << c.what;
        // The fields held in memory for list 1 must agree with the stored record, or the clerk
        // would go on seeing the old stock.
        EXPECT_EQ(CFIndexGet(1, 9), stock(key)) << c.what;
    }
    EXPECT_EQ(stock("CUP"), "-1"); // plain decimal text
    EXPECT_EQ(stock("INK"), "0");
    const std::vector<std::string> clerk = journal(10), drawer = journal(11), when = journal(14);
    EXPECT_EQ(clerk.back(), "ANN");
    EXPECT_EQ(drawer.back(), "DRAWER-ONE") << "first 10 characters";
    // Turned back into a time before comparing, so the test does not depend on how the journal
    // spells dates.
    EXPECT_EQ(stamp_of_text(when.back()), seconds_of({2026, 12, 17, 10, 30, 0}));
    EXPECT_EQ(journal(13).back(), "Delivery 7");
    EXPECT_EQ(journal(15).back(), "R-1");
}

TEST_F(InventoryAdjustment, RefusalsWriteNothing) {
    adjust(kAdjustReceive, "2", "", "");
    EXPECT_EQ(said(), "Enter the Item ID");
    EXPECT_EQ(platform::keyboard_focus(W), kItemId);
    adjust(kAdjustReceive, "2", "NOSUCH");
    EXPECT_EQ(said(), "Item not found");
    // Zero is refused for a removal, though a count of 0 is a valid entry. The cursor returns to
    // the field that has to be corrected.
    adjust(kAdjustRemove, "0", "PEN");
    EXPECT_EQ(said(), "Enter a valid QTY");
    EXPECT_EQ(platform::keyboard_focus(W), kQuantity);
    EXPECT_EQ(stock("PEN"), "1");
    EXPECT_TRUE(journal(1).empty());

    // An empty reference is journalled as "Updated"; the quantity returns to 1 for the next.
    adjust(kAdjustTransfer, "2", "PEN", "");
    EXPECT_EQ(journal(15).back(), "Updated");
    EXPECT_EQ(platform::control_text(W, kQuantity), "1");
    EXPECT_EQ(platform::control_text(W, kItemId), "");
}

TEST_F(InventoryAdjustment, QuantityFirstTakesTwoReturns) {
    BuildScanInventoryWnd();
    // No box is touched here: quantity first is how the window opens.
    EXPECT_EQ(platform::control_value(W, kQuantityFirst), 1);
    EXPECT_EQ(platform::keyboard_focus(W), kQuantity);
    platform::set_control_text(W, kQuantity, "4");
    button_scaninventory(kReturn);
    EXPECT_EQ(platform::keyboard_focus(W), kItemId);
    EXPECT_EQ(stock("INK"), "4") << "the first Return only moves to the item ID";
    platform::set_control_text(W, kItemId, "INK");
    button_scaninventory(kReturn);
    // No action was chosen either, and the action the window opens with adds: 4 + 4 = 8, INK
    // having no pack.
    EXPECT_EQ(stock("INK"), "8");
    EXPECT_EQ(platform::keyboard_focus(W), kQuantity) << "the next entry starts at the quantity";
    EXPECT_EQ(platform::control_text(W, kDescription), "Ink");
}

TEST_F(InventoryAdjustment, NextAndPreviousStepThroughTheItemTable) {
    BuildScanInventoryWnd();
    // The keys are read from rows 1 and DBCount(1) of the table, so the test holds whatever order
    // the table is sorted in.
    const std::string first = row_key(1, 1), last = row_key(1, DBCount(1));
    platform::set_control_text(W, kItemId, first);
    button_scaninventory(kPrevious);
    EXPECT_EQ(platform::control_text(W, kItemId), first) << "nothing before the first";
    // The step starts from the ID standing in the field. It moves the field, the current item and
    // the description together.
    button_scaninventory(kNext);
    EXPECT_EQ(platform::control_text(W, kItemId), row_key(1, 2));
    EXPECT_EQ(field_cell(1, kItemsTab), row_key(1, 2));
    EXPECT_EQ(platform::control_text(W, kDescription), CFIndexGet(1, 2));
    platform::set_control_text(W, kItemId, last);
    button_scaninventory(kNext);
    EXPECT_EQ(platform::control_text(W, kItemId), last) << "nothing after the last";
    // An ID without a row gives no place to step from, so the field is emptied and no neighbour is
    // guessed.
    platform::set_control_text(W, kItemId, "NOSUCH");
    button_scaninventory(kNext);
    EXPECT_EQ(platform::control_text(W, kItemId), "");
    EXPECT_TRUE(journal(1).empty());
}

// Two stations receiving into one item at the same time: every count arrives.
TEST_F(InventoryAdjustment, TwoProcessesLoseNoCount) {
    constexpr int kEach = 100;
    // The child leaves through _exit, so it runs neither TearDown nor the exit handlers of the
    // test program and cannot remove files the other station still uses. Its exit code is the only
    // report it gives.
    auto station = [&]() {
        for (int k = 0; k < kEach; ++k)
            if (adjust_stock("INK", kAdjustReceive, "1", "", "") != kAdjustDone) ::_exit(1);
        ::_exit(0);
    };
    pid_t pids[2];
    // Both children are started before either is waited for, so that their updates overlap.
    for (pid_t& pid : pids) {
        pid = ::fork();
        if (pid == 0) station();
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal counts as a failure too, not only one that returned 1.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 4 + 2 × 100 = 204. If both stations read the same stock before either wrote, one count would
    // vanish and the sum would come out lower.
    EXPECT_EQ(stock("INK"), std::to_string(4 + 2 * kEach));
    EXPECT_EQ(journal(1).size(), size_t(2 * kEach));
}

// A scanner types IDs with a Return after each, faster than a person: each is applied once, in
// the order scanned, through the program's own loop.
TEST_F(InventoryAdjustment, ScansAtScannerSpeedApplyOnceEachInOrder) {
    platform::install_event_filter();
    install_vectors();
    platform::test_release_ticks();
    g_program_active = 1;
    BuildScanInventoryWnd();
    platform::set_control_value(W, kQuantityFirst, 0);
    button_scaninventory(kQuantityFirst);
    gactiveWnd = W;
    platform::test_start_typist(platform::typed_keys("PAPER\rINK\rPEN\rINK\r", 20, 3));
    // A key that never arrives must fail the test and not hang it. The steady clock is used
    // because it does not jump when the system time is set.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (platform::test_typist_delivered() < platform::test_typist_keys() &&
           std::chrono::steady_clock::now() < give_up)
        main_loop_pass();
    // The last key being delivered does not mean it has been handled, so a few more passes let the
    // loop finish.
    for (int n = 0; n < 3; ++n)
        main_loop_pass();
    // INK is scanned twice and must appear twice, in its own places. Each scan adds quantity 1:
    // PAPER 10 + 12 = 22, INK 4 + 1 + 1 = 6, PEN 1 + 1 = 2.
    EXPECT_EQ(journal(1), (std::vector<std::string>{"PAPER", "INK", "PEN", "INK"}));
    EXPECT_EQ(stock("PAPER"), "22");
    EXPECT_EQ(stock("INK"), "6");
    EXPECT_EQ(stock("PEN"), "2");
    // The vectors are global, and later tests must not have their events sent to the shell's
    // handlers.
    platform::set_event_vector(nullptr);
    platform::set_mouse_vector(nullptr);
    platform::set_menu_vector(nullptr);
    platform::set_dialog_vector(nullptr);
}

TEST_F(InventoryAdjustment, UpdateButtonAppliesWhateverFieldIsCurrent) {
    // The window opens with quantity first on, when Return would only move to the item ID. Update
    // skips that step: 1 + 2 = 3.
    BuildScanInventoryWnd();
    platform::set_control_text(W, kQuantity, "2");
    platform::set_control_text(W, kItemId, "PEN");
    button_scaninventory(kUpdate);
    EXPECT_EQ(stock("PEN"), "3");
}

} // namespace
