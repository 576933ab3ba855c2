// Window 63: the components of a kit and the choices of a choice item, as a person edits them.
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/window_numbers.h"
#include "records/kit_components.h"
#include "records/records_fixture.h"
#include "records/window_input.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

namespace {

constexpr int W = kComponentsWindow;
constexpr int kOK = 6300, kQuantity = 6302, kEntry = 6303, kAdd = 6304, kRemove = 6305;
constexpr int kList = 101;

// The vectors and dialog sources are installed so that keys and clicks take the program's own
// route to the window. Tests that need other items write them and scan again.
class Components : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        install_vectors();
        install_dialog_event_sources();
        g_windowtoclose = 0; // no close left over from another test
        write_item("KIT1", {{1, "KIT1"}, {2, "Gift basket"}});
        for (const char* id : {"ABC", "JAM", "TEA", "A-VERY-LONG-COMPONENT-ID-25"})
            write_item(id, {{1, id}});
        scan();
    }
    void TearDown() override {
        if (platform::window_exists(W)) platform::close_window(W);
        RecordsTest::TearDown();
    }
    // Opens window 63 on the item as command 6004 does.
    void open(const std::string& id, bool choice = false) {
        show(1, id);
        // The option array is global, so switches of an earlier item are cleared first. Entry 6
        // alone decides whether the window opens for kit components or for choices, and it must be
        // set before the window is built.
        g_itemoptions_A.fill(0);
        g_itemoptions_A[6] = choice ? 1 : 0;
        store_components(1);
        component_window();
    }
    void add(const std::string& quantity, const std::string& entry) {
        type_into(W, kQuantity, quantity);
        // The entry is typed last, so that Return is pressed from that field.
        type_into(W, kEntry, entry);
        press_key(W, 13); // Return
    }
    std::vector<std::string> listed() {
        std::vector<std::string> rows;
        // List rows count from 0, while component_entry and component_quantity count from 1. Free
        // component rows are not listed, so the two numbers can drift apart.
        for (int r = 0; r < platform::list_rows(W, kList); ++r)
            rows.push_back(platform::list_cell(W, kList, r, 0));
        return rows;
    }
};

using Rows = std::vector<std::string>;

TEST_F(Components, KitRowsAreAddedRemovedAndStoredInTheirFields) {
    open("KIT1");
    EXPECT_EQ(platform::window_title(W), "Component Items");
    EXPECT_EQ(platform::control_text(W, 22), "Components : KIT1");
    EXPECT_EQ(platform::control_text(W, kQuantity), "1");

    add("2", "ABC");
    add("1", "NOPE");
    EXPECT_EQ(notice(), "Item not found") << "an id that names no item is refused";
    add("3", "");
    EXPECT_EQ(listed(), (Rows{"ABC"})) << "an empty entry adds nothing";
    EXPECT_EQ(component_quantity(1), format_number(g_qtyformat, 2));

    // The item is stored as JAM. The lookup ignores case, but the row keeps what was typed.
    add("1", "jam");
    add("1", "TEA");
    // List row 1 is the second one, "jam", which is component row 2. Choosing it turns Remove on
    // and copies the row back into the entry field.
    choose_list_row(W, kList, 1, 18);
    EXPECT_TRUE(platform::control_enabled(W, kRemove));
    EXPECT_EQ(platform::control_text(W, kEntry), "jam");
    click_control(W, kRemove);
    EXPECT_EQ(listed(), (Rows{"ABC", "TEA"}));
    EXPECT_EQ(component_quantity(2), "") << "the middle row is free; the others keep their places";
    add("4", "A-VERY-LONG-COMPONENT-ID-25");
    EXPECT_EQ(component_entry(2), "A-VERY-LONG-COMPONENT-ID-25") << "the gap is filled first";
    choose_list_row(W, kList, 1, 18);
    click_control(W, kRemove);
    EXPECT_EQ(listed(), (Rows{"ABC", "TEA"})) << "a long entry is removed whole";

    // Row 2 is free again and row 3 holds TEA. The first JAM takes row 2 and the other eight take
    // rows 4 to 11, which puts the ninth in row 11.
    for (int n = 0; n < 9; ++n)
        add("1", "JAM");
    ASSERT_EQ(component_entry(11), "JAM");
    click_control(W, kOK);
    // OK leaves the closing of the window to the main loop, so one pass is needed before looking.
    main_loop_pass();
    EXPECT_FALSE(platform::window_exists(W)) << "OK closes the window";
    // Rows are not stored in one run of fields: row 1 is in 301 and 311, but row 11 is in 331 and
    // 341. Fields 332 and 342 belong to row 12, which is free.
    EXPECT_EQ(stored_field(1, "KIT1", 301), format_number(g_qtyformat, 2));
    EXPECT_EQ(stored_field(1, "KIT1", 311), "ABC");
    EXPECT_EQ(stored_field(1, "KIT1", 332), "");
    EXPECT_EQ(stored_field(1, "KIT1", 342), "") << "a free row stores empty fields";
    EXPECT_EQ(stored_field(1, "KIT1", 331), format_number(g_qtyformat, 1)) << "row 11";
    EXPECT_EQ(stored_field(1, "KIT1", 341), "JAM");
    EXPECT_EQ(CFIndexGet(1, 341), "JAM") << "the item shown follows";

    // Opened again to show that loading uses the same split of fields as saving.
    open("KIT1");
    EXPECT_EQ(component_entry(11), "JAM") << "row 11 is read back from 331 and 341";
    EXPECT_EQ(platform::list_rows(W, kList), 11);
}

TEST_F(Components, ChoicesArePricesAndNeedNoItem) {
    open("KIT1", true);
    EXPECT_EQ(platform::window_title(W), "Choice Selections");
    EXPECT_EQ(platform::control_text(W, 6213), "Price");
    EXPECT_EQ(platform::control_text(W, kQuantity), "");
    // "Large" names no item and is still accepted. The number is money here, so it is stored in
    // the dollar format and not the quantity format.
    add("1.5", "Large");
    EXPECT_EQ(component_entry(1), "Large");
    click_control(W, kOK);
    EXPECT_EQ(stored_field(1, "KIT1", 301), format_number(g_dollar, 1.5));
    EXPECT_EQ(stored_field(1, "KIT1", 311), "Large");
}

TEST_F(Components, OutsideEditModeNothingChanges) {
    write_item("KIT1", {{1, "KIT1"}, {301, "1"}, {311, "ABC"}});
    // Set before the window is opened, because the controls are turned on or off while it is being
    // built.
    gEM = 0;
    open("KIT1");
    EXPECT_EQ(listed(), (Rows{"ABC"}));
    for (int c : {kQuantity, kEntry, kOK, kAdd, kRemove})
        EXPECT_FALSE(platform::control_enabled(W, c)) << c;
    add("2", "JAM");
    // Calls the save directly, so the refusal cannot rest on the disabled OK button alone.
    updatecomponents();
    EXPECT_EQ(component_entry(2), "");
    // The highest field written above is 311, which makes 312 entries counting entry 0. A stored
    // second row would have needed field 312 and lengthened the record.
    EXPECT_EQ(stored(1, "KIT1").size(), 312u) << "nothing stored";
}

TEST_F(Components, AnItemWithKitLinesIsRefusedBothWays) {
    // Tabs inside field 301 mark a whole kit line, where a plain component row would hold only a
    // quantity. Saving components over it would destroy the line.
    const std::string kit_line = "ABC\tJam\t 2.00\t 2.00\t\t\t\t\t 1\t";
    write_item("BASKET", {{1, "BASKET"}, {301, kit_line}});
    scan();
    open("BASKET");
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(notice(), "Kit lines come from an order");

    // The lines arrive from another station while the window is open: OK stores nothing.
    open("KIT1");
    add("2", "ABC");
    // Written behind the open window's back. The save has to look at the stored record again,
    // since what was loaded on opening had no kit line.
    write_item("KIT1", {{1, "KIT1"}, {301, kit_line}});
    click_control(W, kOK);
    EXPECT_EQ(stored_field(1, "KIT1", 301), kit_line);
    // The refusal is complete: the entry half of the row is not written either.
    EXPECT_EQ(stored_field(1, "KIT1", 311), "");
    EXPECT_EQ(notice(), "Kit lines come from an order");
}

} // namespace

namespace {

// Taken with the second row chosen, so the picture shows a filled entry field and Remove turned
// on.
TEST_F(Components, Picture) {
    write_item("KIT1", {{1, "KIT1"}, {301, "2"}, {311, "ABC"}, {302, "1"}, {312, "JAM"}});
    open("KIT1");
    choose_list_row(W, kList, 1, 18);
    EXPECT_TRUE(shoot_window(W, "components_63.png"));
}

} // namespace
