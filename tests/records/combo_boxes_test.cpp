// Combo boxes over the data fields of the item and contact windows: which value list they read,
// what choosing a value stores in the record and in the list, and Tab moving them along.
#include "records/records_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/combo_boxes.h"
#include "records/record_windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/value_lists.h"

#include <string>
#include <vector>

namespace {

constexpr int kValueListFolder = 23;
// A scratch list used to write and read the value files; both helpers leave it empty.
constexpr int kList = 7;

// The fields are placed on layer 1 for items and layer 2 for contacts, with the same labels. A
// combo box takes the name of its value list from the label, so each label here has to match a
// file name used in the tests.
class ComboBoxesTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        for (int layer : {1, 2}) {
            place(1, layer, 20, 20, 40, 220);
            place(12, layer, 50, 20, 70, 220, 0, 1, "Colour");
            place(13, layer, 80, 20, 100, 220, 0, 2, "Department");
            place(16, layer, 140, 20, 160, 220, 0, 0, "Size/Colour");
        }
        write_item("A", {{1, "A"}, {12, "Blue"}, {13, "Shoes"}});
        write_contact("C", {{1, "C"}, {13, "Buyers"}});
        // The order matters: the records are written before the scan that indexes them, and the
        // current item is set before the window is made, so that it opens on item A.
        scan();
        g_last_record_A[1] = 1;
        MakeItemWindow();
        platform::test_pump_events(20);
    }
    void write_values(const std::string& name, const std::vector<std::string>& values) {
        // Without this, a list shorter than the one before it would be saved with the old rows at
        // its end.
        CFIndexClear(kList);
        for (size_t k = 0; k < values.size(); ++k)
            CFIndexSet(kList, long(k + 1), values[k]);
        ASSERT_EQ(save_list(kList, name, kValueListFolder), 0);
        CFIndexClear(kList);
    }
    std::vector<std::string> read_values(const std::string& name) {
        CFIndexClear(kList);
        std::vector<std::string> out;
        // A file that cannot be opened gives an empty result. Reading stops at the first empty
        // row, so a blank value would hide the ones after it.
        if (open_list(kValueListFolder, kList, name) == 0)
            for (long k = 1; !CFIndexGet(kList, k).empty(); ++k)
                out.push_back(CFIndexGet(kList, k));
        CFIndexClear(kList);
        return out;
    }
    void open_on(int window, int field) {
        // MakeComboBox is given only the text and finds the field through g_lastcell, so this must
        // be set first. The text comes from the active tab, which has to be the one shown in
        // `window`.
        g_lastcell = int16_t(field);
        MakeComboBox(field_cell(field, gAT));
        ASSERT_TRUE(platform::control_exists(window, kComboBoxControl));
    }
    std::vector<std::string> shown(int window) {
        return platform::combo_choices(window, kComboBoxControl);
    }
    // Stands for picking or typing a value. Setting the text stores nothing by itself; closing the
    // combo box writes the record and adds the value to its list.
    void choose(int window, const std::string& text) {
        platform::set_control_text(window, kComboBoxControl, text);
        close_combo(int16_t(window), "");
    }
};

TEST_F(ComboBoxesTest, EachTabReadsItsOwnValueList) {
    // The item tab reads the plain .idx file and the contact tab the one ending in 1. The two
    // lists differ in length, so the wrong file would show at once.
    write_values("Department.idx", {"Shoes", "Socks"});
    write_values("Department.idx1", {"Buyers", "Sellers", "Staff"});
    open_on(kItemsWindow, 13);
    EXPECT_EQ(shown(kItemsWindow), (std::vector<std::string>{"Shoes", "Socks"}));
    EXPECT_EQ(platform::control_text(kItemsWindow, kComboBoxControl), "Shoes");
    EXPECT_EQ(platform::keyboard_focus(kItemsWindow), kComboBoxControl);
    close_combo(kItemsWindow, "");

    MakeContactWindow();
    platform::test_pump_events(20);
    open_on(kContactsWindow, 13);
    EXPECT_EQ(shown(kContactsWindow).size(), 3u);
}

TEST_F(ComboBoxesTest, ChoosingAValueStoresItAndListsItOnceIgnoringCase) {
    write_values("Colour.idx", {"Blue", "Red"});
    open_on(kItemsWindow, 12);
    // The record keeps the spelling that was typed, while the list already has Red and gains no
    // second entry. Green, chosen next, is new and goes in between Blue and Red.
    choose(kItemsWindow, "red");
    EXPECT_EQ(stored_field(1, "A", 12), "red");
    EXPECT_EQ(read_values("Colour.idx"), (std::vector<std::string>{"Blue", "Red"}));

    open_on(kItemsWindow, 12);
    choose(kItemsWindow, "Green");
    EXPECT_EQ(stored_field(1, "A", 12), "Green");
    EXPECT_EQ(read_values("Colour.idx"), (std::vector<std::string>{"Blue", "Green", "Red"}));
    EXPECT_EQ(stored_field(1, "A", 13), "Shoes"); // only the chosen field changes

    open_on(kItemsWindow, 13); // no list yet: the first value makes it
    EXPECT_TRUE(shown(kItemsWindow).empty());
    choose(kItemsWindow, "Hats");
    EXPECT_EQ(read_values("Department.idx"), (std::vector<std::string>{"Hats"}));
}

TEST_F(ComboBoxesTest, AFullListShowsTwoThousandValuesAndTakesNoMore) {
    std::vector<std::string> values;
    for (int k = 1; k <= kMaxListValues; ++k) {
        char name[16];
        // Five digits with leading zeros make alphabetical order the same as numeric order.
        std::snprintf(name, sizeof name, "V%05d", k);
        values.push_back(name);
    }
    write_values("Colour.idx", values);
    open_on(kItemsWindow, 12);
    EXPECT_EQ(shown(kItemsWindow).size(), size_t(kMaxListValues));
    // The full list turns the new value away, but the record must still take it.
    choose(kItemsWindow, "Zebra");
    EXPECT_EQ(stored_field(1, "A", 12), "Zebra");
    EXPECT_EQ(read_values("Colour.idx").size(), size_t(kMaxListValues));
}

TEST_F(ComboBoxesTest, TabStoresTheTextAndOpensTheNextFieldWithItsValue) {
    open_on(kItemsWindow, 12);
    platform::set_control_text(kItemsWindow, kComboBoxControl, "Teal");
    // Tab does two things in turn: it stores Teal in field 12, then opens the combo box on field
    // 13, which shows that field's own value.
    platform::test_press_key(kItemsWindow, 9);
    EXPECT_EQ(stored_field(1, "A", 12), "Teal");
    EXPECT_EQ(g_lastcombocell, 13);
    EXPECT_EQ(platform::control_text(kItemsWindow, kComboBoxControl), "Shoes");
}

TEST_F(ComboBoxesTest, CellsThatGetNoComboBox) {
    const platform::Rect w = platform::window_bounds(kItemsWindow);
    // Measured from the window itself, so that field 14 reaches its right edge and field 15 its
    // bottom edge whatever the window's size. Field 1 was placed without a label, and no line here
    // places field 100.
    place(14, 1, 110, 20, 130, w.right - w.left, 0, 3, "Wide");
    place(15, 1, w.bottom - w.top - 20, 20, w.bottom - w.top, 220, 0, 4, "Low");
    for (int field : {1, 14, 15, 100}) {
        SCOPED_TRACE(field);
        g_lastcell = int16_t(field);
        MakeComboBox("");
        EXPECT_FALSE(platform::control_exists(kItemsWindow, kComboBoxControl));
        EXPECT_EQ(gACombo_A[kItemsWindow], 0);
    }
}

TEST_F(ComboBoxesTest, ALabelWithASlashNamesItsListSafely) {
    EXPECT_EQ(field_value_list_name(16, 1), "Size/Colour.idx");
    // The ending depends on the tab: none for 1, a 1 for tab 2. Outer blanks go, and the CR and
    // the tab character become one blank each, hence the two blanks inside. A blank label or tab 6
    // gives no name.
    EXPECT_EQ(value_list_name_of(" Dept\r\tName ", 2), "Dept  Name.idx1");
    EXPECT_EQ(value_list_name_of("   ", 1), "");
    EXPECT_EQ(value_list_name_of("Dept", 6), "");
    write_values("Size/Colour.idx", {"Large/Red"});
    EXPECT_EQ(files_of(kValueListFolder).size(), 1u); // the name stays inside its folder
    open_on(kItemsWindow, 16);
    EXPECT_EQ(shown(kItemsWindow), (std::vector<std::string>{"Large/Red"}));
    choose(kItemsWindow, "Small/Blue");
    EXPECT_EQ(read_values("Size/Colour.idx"),
              (std::vector<std::string>{"Large/Red", "Small/Blue"}));
}

} // namespace
