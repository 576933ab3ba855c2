// The record edit log: console lines for field edits, added and deleted records, never a secret.
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "platform/geometry.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <sstream>
#include <vector>

namespace {

class EditLog : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // Logging is a preference, so it must be switched on here and off again in TearDown. On
        // the contacts tab the second cell argument is 2, and cell 1 holds the key that starts
        // each logged line.
        g_pref_A[kPrefLogDatabaseEdits] = 1;
        gAT = kContactsTab;
        set_field_cell(1, 2, "C-1001");
        set_field_label(10, 2, "Telephone number of the contact");
        set_field_cell(10, 2, "555-0100");
    }
    void TearDown() override {
        g_pref_A[kPrefLogDatabaseEdits] = 0;
        TempHome::TearDown();
    }

    // The console lines written so far, without the log's time stamps.
    std::vector<std::string> lines() {
        // Cuts each line after its first blank. A line with no blank stays whole, since npos + 1
        // wraps to 0.
        std::vector<std::string> out;
        std::istringstream in(read_text_file(home + "/console.log"));
        for (std::string line; std::getline(in, line);)
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
};

} // namespace

TEST_F(EditLog, FieldEditLogsKeyLabelOldAndNewText) {
    // The old text comes from the grid cell and the new one from g_editfieldstring. The label is
    // cut to 20 characters, so it ends in "of " with its blank.
    g_editfieldstring = "555-0199";
    log_edit(10, 0);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], "Edit:C-1001:Telephone number of :555-0100 > 555-0199");
}

TEST_F(EditLog, PrefixByTableAndTextsCutToTheirWidths) {
    gAT = kSalesOrderTab;
    g_sales_order_file = "Sale-00042";
    set_field_label(5, 3, "Note");
    set_field_cell(5, 3, "");
    g_editfieldstring = std::string(100, 'n');
    log_edit(5, 0);
    // The home tab has no record key, so nothing stands between the first two colons. The sales
    // order above is named by its file instead.
    gAT = kHomeTab;
    set_field_label(5, 6, "Greeting");
    set_field_cell(5, 6, "Hi");
    g_editfieldstring = "Hello";
    log_edit(5, 0);
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "Edit:Sale-00042:Note: > " + std::string(80, 'n'));
    EXPECT_EQ(l[1], "Edit::Greeting:Hi > Hello");
}

TEST_F(EditLog, SameTextOrSwitchOffLogsNothing) {
    g_editfieldstring = "555-0100";
    log_edit(10, 0);
    g_pref_A[kPrefLogDatabaseEdits] = 0;
    g_editfieldstring = "other";
    for (int kind = 0; kind <= 4; ++kind)
        log_edit(10, kind);
    EXPECT_TRUE(lines().empty());
}

TEST_F(EditLog, AddedAndDeletedRecords) {
    // The second argument picks the message: 1 for added, 2, 3 and 4 for a deleted item, contact
    // and order. Only the order message uses the first argument as its number, and the unknown
    // kind 9 writes nothing, so four lines remain from five calls.
    log_edit(0, 1);
    gAT = kItemsTab;
    set_field_cell(1, 1, "ITEM-7");
    log_edit(0, 2);
    gAT = kContactsTab;
    log_edit(0, 3);
    log_edit(42, 4);
    log_edit(42, 9);
    auto l = lines();
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "C-1001 added");
    EXPECT_EQ(l[1], "Item : ITEM-7 deleted");
    EXPECT_EQ(l[2], "Contact : C-1001 deleted");
    EXPECT_EQ(l[3], "Order :  42 deleted");
}

TEST_F(EditLog, SecretsAreLoggedAsChangedOnly) {
    // For fields 99 and 95 of a contact neither the old nor the new text is written, not even when
    // the old one was empty.
    set_field_label(99, 2, "Password");
    set_field_cell(99, 2, "old-secret");
    g_editfieldstring = "new-secret";
    log_edit(99, 0);
    set_field_label(95, 2, "Card");
    set_field_cell(95, 2, "");
    g_editfieldstring = "scrambled-card-text";
    log_edit(95, 0);
    auto l = lines();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "Edit:C-1001:Password:(changed)");
    EXPECT_EQ(l[1], "Edit:C-1001:Card:(changed)");
    std::string log = read_text_file(home + "/console.log");
    EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(EditLog, CardNumbersInAnyFieldAreMaskedToTheirLastFour) {
    set_field_label(12, 2, "Notes");
    // A run of digits is masked as a whole, across blanks and dots, to ten x and its last four
    // digits. So the lone 2 before a number disappears into the mask. In the last case 70 letters
    // and a blank leave 9 of the 80 places, all filled with x; cutting first would have left nine
    // real digits.
    struct Case {
        std::string old_text;
        std::string new_text;
        std::string logged; // after "Edit:C-1001:Notes:"
    } cases[] = {
        {"", "card 4111 1111 1111 1111 on file", " > card xxxxxxxxxx1111 on file"},
        {"", "4111 1111 1111 1111 1228", " > xxxxxxxxxx1228"}, // a digit beside it
        {"ref 2 4111111111111111", "", "ref xxxxxxxxxx1111 > "},
        {"4111.1111.1111.1111", "x", "xxxxxxxxxx1111 > x"},
        // the cut at 80 characters comes after the masking, never through a number in clear
        {"", std::string(70, 'n') + " 4111111111111111",
         " > " + std::string(70, 'n') + " xxxxxxxxx"},
    };
    for (const Case& c : cases) {
        set_field_cell(12, 2, c.old_text);
        g_editfieldstring = c.new_text;
        log_edit(12, 0);
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines().back(), "Edit:C-1001:Notes:" + c.logged) << c.new_text;
    }
    EXPECT_EQ(read_text_file(home + "/console.log").find("4111"), std::string::npos);
}
