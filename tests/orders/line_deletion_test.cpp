// The line clipboard, the order backup and deleting lines and orders: what the invoice list,
// the Undo item and the order folders hold afterwards.
#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/sheets.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/order_fixture.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"

#include <filesystem>

namespace {

// The tests work on the invoice list of the open order: lines in entries 1 to 200, order fields
// from 201, and each line's companion 400 entries above it, up to 600. Copy, cut and paste go
// through the clipboard array g_lineitem_A. A change also leaves a backup that restore_order puts
// back, with the Undo title telling what it would undo. Deleting an order moves its file between
// folders.
class LineDeletion : public OrderTest {
protected:
    // The menu bar is built once for the suite and outlives each test, so SetUp has to reset the
    // titles and states that the tests change.
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        OrderTest::SetUp();
        reset_line_clipboard();
        g_restore_record = 0;
        g_security_enabled = 0;
        g_ordereditauthenticated = 0;
        g_authentication_level = 0;
        g_all_posted = 0;
        g_lastdeleted_filename.clear();
        g_db_deleted_from = 0;
        platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo");
        platform::menu_item_enable(kEditMenu, kEditUndo, false);
        for (int item : {kEditCut, kEditCopy, kEditPaste})
            platform::menu_item_enable(kEditMenu, item, true);
        open_sale();
    }
    void TearDown() override {
        if (platform::window_exists(kAuthorisationWindow))
            platform::close_window(kAuthorisationWindow);
        OrderTest::TearDown();
    }
    // Replaces the selection; the order in which lines are given does not matter.
    void select(std::initializer_list<int> lines) {
        g_line_selected_A.fill(0);
        for (int n : lines)
            g_line_selected_A[size_t(n)] = 1;
    }
    // Lines L1..Ln with companions of their full width.
    void fill(int lines) {
        // fill_lines writes only short companions such as "L200\t\r", so they are replaced here
        // with ones that reach field 10, where the sent mark stands.
        fill_lines(lines);
        for (int n = 1; n <= lines; ++n)
            CFIndexSet(g_invoice_array, 400 + n, companion(n, "-"));
    }
    static std::string companion(int n, const std::string& sent) {
        return "L" + std::to_string(n) + "\t\t\t\t\t\t\t\t-\t" + sent + "\t\t\r";
    }
    // Marks line n as sent to its print destination (companion field 10).
    void mark_sent(int n) { CFIndexSet(g_invoice_array, 400 + n, companion(n, "X")); }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (int n = 1; n <= line_count(); ++n)
            out.push_back(line_field(n, 1));
        return out;
    }
    // The title shows which kind of change would be undone, so the tests use it to tell the
    // deletion paths apart.
    std::string undo_title() { return platform::menu_item_title(kEditMenu, kEditUndo); }
    bool file_in(int folder) { return order_file(folder, g_sales_order_file); }
    // An ASSERT inside a helper leaves only the helper; a failed save is reported, but the calling
    // test goes on.
    void file_the_order() {
        g_update_order = 1;
        ASSERT_EQ(save_order(g_ordernumber), 0);
    }
};

using Ids = std::vector<std::string>;

// --- the clipboard and the backup ---

TEST_F(LineDeletion, PasteFillsTheEmptySlotsAndUndoPutsBackExactly) {
    fill(2);
    CFIndexSet(g_invoice_array, 5, "L5\tLine 5\t 1\t 1\t\t\t\t\t 1\t\r");
    CFIndexSet(g_invoice_array, 405, companion(5, "-"));
    for (int k = 1; k <= 3; ++k) {
        // Each clipboard line names Sale-00007 in field 19, which the paste has to change to the
        // open order. Its companion lies 400 higher, as in the invoice list.
        g_lineitem_A[size_t(k)] = "P" + std::to_string(k) +
                                  "\tPasted\t 2\t 2\t\t\t\t\t 1\t\t\t\t\t\t\t\t\t\tSale-00007\t\r";
        g_lineitem_A[size_t(400 + k)] = "P" + std::to_string(k) + "\tcompanion\r";
    }
    // This is a copy of the whole list, so it does not follow the changes made below.
    const auto before = gStringList_A[size_t(g_invoice_array)];

    paste_line();
    EXPECT_EQ(line_field(3, 1), "P1");
    EXPECT_EQ(line_field(4, 1), "P2");
    EXPECT_EQ(line_field(5, 1), "L5");
    EXPECT_EQ(line_field(6, 1), "P3");
    EXPECT_EQ(entry(406), "P3\tcompanion\r");
    EXPECT_EQ(line_field(6, 19), g_sales_order_file); // the pasted line names this order
    EXPECT_EQ(undo_title(), "Remove Pasted Items ");
    EXPECT_EQ(g_cutitem, 1);
    EXPECT_EQ(g_lineitem_A[1].substr(0, 2), "P1"); // the clipboard keeps its lines

    restore_order();
    // The list may have become longer than the copy, so entries beyond the copy's end must now be
    // empty.
    for (int k = 1; k <= 600; ++k)
        EXPECT_EQ(entry(k), k < int(before.size()) ? before[size_t(k)] : "") << k;
    EXPECT_EQ(g_cutitem, 0);
}

TEST_F(LineDeletion, PasteIntoAFullOrderChangesNothing) {
    // 200 lines fill the slots; entry 201 is already order field 1, and a paste that ran on would
    // overwrite it.
    fill_lines(200);
    const auto before = gStringList_A[size_t(g_invoice_array)];
    g_lineitem_A[1] = "P1\tPasted\t 2\t 2\t\t\t\t\t 1\t\r";
    paste_line();
    EXPECT_EQ(gStringList_A[size_t(g_invoice_array)], before);
}

TEST_F(LineDeletion, ShortEntriesAreNeitherBackedUpNorRestored) {
    fill(2);
    CFIndexSet(g_invoice_array, 3, "short\r");
    copy_order();
    EXPECT_TRUE(g_lineitemcopy_A[3].empty());
    EXPECT_FALSE(g_lineitemcopy_A[2].empty());
    CFIndexSet(g_invoice_array, 3, "L3\tchanged line\t 1\t\r");
    restore_order();
    // The short text was not in the backup and the line written since is dropped, so the slot ends
    // up empty and does not keep either.
    EXPECT_EQ(entry(3), "");
    EXPECT_EQ(line_field(2, 1), "L2");
}

TEST_F(LineDeletion, CopyTakesTheSelectionInLineOrder) {
    fill(5);
    select({4, 2});
    copy_line();
    EXPECT_EQ(record_field(g_lineitem_A[1], 1), "L2");
    EXPECT_EQ(record_field(g_lineitem_A[2], 1), "L4");
    // The companion follows its line's place on the clipboard, so that of L4 stands at 402, not
    // 404.
    EXPECT_EQ(g_lineitem_A[402], companion(4, "-"));
    EXPECT_TRUE(g_lineitem_A[3].empty());
    EXPECT_FALSE(platform::menu_item_enabled(kEditMenu, kEditCut));
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditPaste));
}

TEST_F(LineDeletion, CopyWithoutASelectionEmptiesTheClipboardAndLeavesTheMenu) {
    fill(3);
    g_lineitem_A[1] = "old line kept till now\r";
    select({});
    copy_line();
    EXPECT_TRUE(g_lineitem_A[1].empty());
    // Nothing was copied, so Cut stays enabled; after a real copy it is disabled.
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditCut));
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditCopy));
}

// --- deleting lines ---

TEST_F(LineDeletion, RemovingLineThreeOfFiveMovesTheRestUpWithTheirCompanions) {
    fill(5);
    // These entries lie just past the last companion slot. Closing the gap by shifting the whole
    // list would move them, as it would the order fields at 201 and 300.
    CFIndexSet(g_invoice_array, 601, "mark 1");
    CFIndexSet(g_invoice_array, 602, "mark 2");
    const std::string field1 = entry(201), field100 = entry(300);
    // The line after the removed one is selected, to see whether the selection moves along with
    // its line.
    select({4});
    ASSERT_EQ(delete_transaction(3), 0);
    EXPECT_EQ(ids(), (Ids{"L1", "L2", "L4", "L5"}));
    EXPECT_EQ(entry(403), companion(4, "-"));
    EXPECT_EQ(entry(404), companion(5, "-"));
    EXPECT_EQ(entry(405), "");
    EXPECT_EQ(entry(201), field1);
    EXPECT_EQ(entry(300), field100);
    EXPECT_EQ(entry(601), "mark 1");
    EXPECT_EQ(entry(602), "mark 2");
    EXPECT_EQ(g_line_selected_A[3], 1); // the selection stays on line L4
    EXPECT_EQ(g_deleted_element.substr(0, 3), "L3\t");
    EXPECT_EQ(undo_title(), "Undo Remove Item");
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditUndo));
    EXPECT_EQ(g_restore_record, 1000);
}

// The last slot is the edge case: L200 moves to 199 and slot 200 is emptied, not filled from order
// field 1 at 201. In the same way the companion at 600 moves to 599.
TEST_F(LineDeletion, AFullOrderKeepsItsLastLineAfterARemoval) {
    fill_lines(200);
    ASSERT_EQ(delete_transaction(10), 0);
    EXPECT_EQ(line_count(), 199);
    EXPECT_EQ(line_field(199, 1), "L200");
    EXPECT_EQ(entry(200), "");
    EXPECT_EQ(entry(600), "");
    EXPECT_EQ(entry(599), "L200\t\r");
}

TEST_F(LineDeletion, UndoRemoveItemRestoresExactlyTheStateBefore) {
    fill(4);
    const auto before = gStringList_A[size_t(g_invoice_array)];
    ASSERT_EQ(delete_transaction(2), 0);
    // The list has to match in lines, companions and order fields alike, not just in the number of
    // lines.
    restore_order();
    for (int k = 1; k <= 600; ++k)
        EXPECT_EQ(entry(k), k < int(before.size()) ? before[size_t(k)] : "") << k;
}

TEST_F(LineDeletion, WithoutASelectionTheLastLineGoesUnlessItWasSent) {
    fill(3);
    select({});
    delete_line();
    EXPECT_EQ(ids(), (Ids{"L1", "L2"}));
    // The same kind of removal through delete_transaction is titled "Undo Remove Item";
    // delete_line sets its own title.
    EXPECT_EQ(undo_title(), "Restore Deleted Item");
    EXPECT_FALSE(platform::menu_item_enabled(kEditMenu, kEditCut));
    EXPECT_TRUE(platform::menu_item_enabled(kEditMenu, kEditPaste));

    // Security is off here, so it is the sent mark alone that keeps the last line when nothing is
    // selected.
    mark_sent(2);
    delete_line();
    EXPECT_EQ(ids(), (Ids{"L1", "L2"}));
}

TEST_F(LineDeletion, SelectedLinesAreCutAndUndoBringsThemBack) {
    fill(5);
    const auto before = gStringList_A[size_t(g_invoice_array)];
    select({1, 2, 3, 4, 5});
    delete_line();
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(undo_title(), "Restore the Deleted Items ");
    // Selected lines are cut, not just removed: they are on the clipboard and can be pasted again.
    EXPECT_EQ(record_field(g_lineitem_A[5], 1), "L5");
    EXPECT_EQ(g_cutitem, 1);
    restore_order();
    for (int k = 1; k <= 600; ++k)
        EXPECT_EQ(entry(k), k < int(before.size()) ? before[size_t(k)] : "") << k;
}

TEST_F(LineDeletion, CuttingKeepsTheUnselectedLinesInOrder) {
    fill(5);
    select({2, 4});
    delete_line();
    EXPECT_EQ(ids(), (Ids{"L1", "L3", "L5"}));
    // L3 has moved up to place 2 with its companion, and three lines remain, so 404 must be empty.
    EXPECT_EQ(entry(402), companion(3, "-"));
    EXPECT_EQ(entry(404), "");
}

TEST_F(LineDeletion, SentLinesWaitForAuthorisationWhileSecurityIsOn) {
    fill(3);
    mark_sent(2);
    g_security_enabled = 1;
    select({2});
    delete_line();
    // delete_line does not remove the sent line; it leaves the request waiting in
    // g_authentication_level.
    EXPECT_EQ(line_count(), 3);
    EXPECT_EQ(g_authentication_level, 13);
    // The direct call refuses as well, so going round delete_line does not avoid the check.
    EXPECT_EQ(delete_transaction(2), kLineNeedsAuthorisation);
    EXPECT_EQ(line_count(), 3);

    g_ordereditauthenticated = 1; // what a successful authorisation leaves
    delete_line();
    EXPECT_EQ(ids(), (Ids{"L1", "L3"}));
}

TEST_F(LineDeletion, APostedOrderLosesNoLine) {
    fill(3);
    g_orderstatus = 2;
    select({1});
    delete_line();
    // Both ways of deleting are tried, since either could reach a posted order.
    EXPECT_EQ(delete_transaction(1), kOrderNotOpen);
    EXPECT_EQ(line_count(), 3);
}

TEST_F(LineDeletion, UndoStateIsForgottenWhenAnotherOrderStarts) {
    fill(3);
    ASSERT_EQ(delete_transaction(1), 0);
    EXPECT_TRUE(line_undo_is_here());
    // The backup belongs to the previous order. If it stayed, Undo would put that order's lines
    // into the new one.
    open_sale();
    EXPECT_FALSE(line_undo_is_here());
    EXPECT_EQ(g_restore_record, 0);
    EXPECT_EQ(undo_title(), "Undo");
    EXPECT_FALSE(platform::menu_item_enabled(kEditMenu, kEditUndo));
}

// --- deleting the order ---

TEST_F(LineDeletion, DeletingAnOrderKeepsACopyAndRemovesFileAndRow) {
    fill(2);
    file_the_order();
    const std::string name = g_sales_order_file;
    // One row is prepared in the order list to stand for the filed order, so its removal can be
    // seen in the count.
    gDBCount_A[3] = 1;
    addOrderList(1, name, g_invoice_array);
    ASSERT_EQ(delete_order(g_ordernumber), 0);
    EXPECT_FALSE(order_file(kActiveOrdersFolder, name));
    EXPECT_TRUE(order_file(kDeletedFolder, name));
    EXPECT_EQ(entry(1), "");
    EXPECT_EQ(entry(401), "");
    EXPECT_EQ(DBCount(3), 0);
    // Undo now refers to the whole order: the invoice list's number is stored here, while the next
    // two values record which file was deleted and from which folder.
    EXPECT_EQ(g_restore_record, g_invoice_array);
    EXPECT_EQ(g_lastdeleted_filename, name);
    EXPECT_EQ(g_db_deleted_from, kActiveOrdersFolder);
}

TEST_F(LineDeletion, AQueuedOrderIsRemovedFromTheQueue) {
    fill(1);
    // The order is saved straight into the queue folder and not through save_order, and
    // g_all_posted then makes the deletion look there.
    ASSERT_EQ(save_list(g_invoice_array, g_sales_order_file, kQueuedOrdersFolder), 0);
    g_all_posted = 2;
    ASSERT_EQ(delete_order(g_ordernumber), 0);
    EXPECT_FALSE(order_file(kQueuedOrdersFolder, g_lastdeleted_filename));
    EXPECT_EQ(g_db_deleted_from, kQueuedOrdersFolder);
}

// A directory in the file's place makes the write (or the removal) fail.
TEST_F(LineDeletion, AFailedDeletionLeavesTheOrderOpenAndUnchanged) {
    fill(2);
    file_the_order();
    const std::string name = g_sales_order_file;
    const auto before = gStringList_A[size_t(g_invoice_array)];
    // The first pass stops the copy from being written. In the second the copy can be written, but
    // the original cannot be removed. Neither may empty the open order or set up an undo.
    for (int folder : {kDeletedFolder, kActiveOrdersFolder}) {
        SCOPED_TRACE(folder);
        std::string blocker = path_in(folder, name);
        // The order's own file has to go first, because a directory cannot be created under a name
        // that a file holds.
        if (folder == kActiveOrdersFolder) std::filesystem::remove(blocker);
        // The inner directory matters: an empty directory could simply be removed like a file, and
        // the deletion would then succeed.
        std::filesystem::create_directories(blocker + "/inside");
        EXPECT_NE(delete_order(g_ordernumber), 0);
        EXPECT_EQ(gStringList_A[size_t(g_invoice_array)], before);
        EXPECT_EQ(g_restore_record, 0);
        EXPECT_EQ(g_sales_order_file, name);
        // Clears the place again, so the second pass fails only for its own reason.
        std::filesystem::remove_all(blocker);
    }
}

TEST_F(LineDeletion, PostedOrdersAndPaidOrdersAreNotDeleted) {
    fill(1);
    file_the_order();
    // Entry 302 holds a payment. The order is still open at this point, so the payment alone
    // causes the refusal.
    CFIndexSet(g_invoice_array, 302, "5.00");
    EXPECT_EQ(delete_order(g_ordernumber), kOrderHasPayment);
    CFIndexSet(g_invoice_array, 302, "");
    // The status is set both in the order's field and in the global, so the two agree when the
    // deletion checks them.
    set_field_cell(29, kOrderTable, "Posted");
    g_orderstatus = 2;
    EXPECT_EQ(delete_order(g_ordernumber), kOrderNotOpen);
    set_field_cell(29, kOrderTable, "Logged");
    g_orderstatus = 1;
    EXPECT_EQ(delete_order(g_ordernumber), kOrderNotOpen);
    EXPECT_TRUE(file_in(kActiveOrdersFolder));
    EXPECT_EQ(line_count(), 1);
}

TEST_F(LineDeletion, TheSheetFreesTheNumberOnlyWhenTheOrderWent) {
    fill(1);
    file_the_order();
    CFIndexSet(g_invoice_array, 302, "5.00");
    // The sheet is answered while a payment still blocks the deletion, so no number may be given
    // out as free.
    g_sheet_function = 2;
    handle_sheet(2);
    EXPECT_EQ(g_deleted_order, 0);
    CFIndexSet(g_invoice_array, 302, "");
    // The function is set again before the second answer, since each answer needs it in place.
    g_sheet_function = 2;
    handle_sheet(2);
    EXPECT_EQ(g_deleted_order, g_ordernumber);
    EXPECT_EQ(platform::menu_item_title(kEditMenu, kEditUndo), "Restore last Deleted Order");
}

} // namespace
