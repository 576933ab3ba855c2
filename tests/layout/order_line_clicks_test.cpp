// Clicks on the order lines (line, column and what the column does), edit clicks on data
// fields, and field values that act as links.
#include "click_fixture.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tab_numbers.h"
#include "drawer/authorisation.h"
#include "layout/field_links.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "orders/order_lines_area.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

constexpr int kLayer = 3;
constexpr int kAreaTop = 100;
constexpr int kRow = 20;

// One order line: id, description and quantity; the other fields stay empty.
std::string line_record(const std::string& id, const std::string& description,
                        const std::string& quantity) {
    // A record has 20 tab-separated fields closed by a return: the id is field 1, the description
    // field 2 and the quantity field 9. The loop adds a tab for an empty field too, since the
    // place of a field is known only by counting tabs.
    std::string r = id + "\t" + description;
    for (int f = 3; f <= 20; ++f)
        r += "\t" + std::string(f == 9 ? quantity : "");
    return r + "\r";
}

// Items in the item table, as if read from their record files.
void add_items_to_cache(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // Buffer 1 is cleared for each id, so a row is built from the id alone and has no
        // description to be found by.
        CFIndexClear(1);
        CFIndexSet(1, 1, id);
        add_record_row(1, id);
    }
}

// An order of nine lines under seven columns (cells 40 to 46), on an open order with security off.
// click_line() turns a column position and a line number into a click for whatcolumn(); the cases
// then read the globals it sets and the routes it reached.
class OrderLineClicks : public ClickTest {
protected:
    // Each case starts with no field being edited (an opened field stays open otherwise).
    void end_edits() {
        for (int w = 1; w <= 5; ++w)
            platform::dispose_control(w, 99);
        // The edit state is reset together with the disposed controls, so no window is still taken
        // to have an open field whose control is gone.
        gAE_A.fill(0);
        gEFS_A.fill(0);
        g_editfield = 0;
    }
    void SetUp() override {
        ClickTest::SetUp();
        gAT = kSalesOrderTab;
        g_orderstatus = 1;
        g_security_enabled = 0;
        g_authenticated = 0;
        g_authorize_level = 0;
        g_start_line = 0;
        g_line_height = kRow;
        g_left_invoice = 10;
        g_right_invoice = 600;
        place(101, kLayer, make_rect(kAreaTop, 10, 400, 600));
        // Each entry is cell, left, right. Neighbours share an edge (60 ends cell 40 and begins
        // cell 41), and the last column ends at 560 while the area runs on to 600; the column test
        // uses both facts.
        const int edges[][3] = {{40, 10, 60},   {41, 60, 120},  {42, 120, 300}, {43, 300, 380},
                                {44, 380, 460}, {45, 460, 520}, {46, 520, 560}};
        for (const auto& e : edges) {
            place(e[0], kLayer, make_rect(kAreaTop, e[1], 400, e[2]));
            font_at(e[0], 3, kLayer) = 1;
        }
        // Each entry is id, description, quantity. A line with an empty id belongs to the item
        // above it, and the id "=" starts a seat. The cases name lines by their place here, so
        // inserting or moving one changes the expected line sets.
        const std::vector<std::vector<std::string>> lines = {
            {"APPLE", "Apple", "2"}, {"", "**no ice", "1"}, {"", "a note", "0"},
            {"BREAD", "Bread", "1"}, {"=", "Seat 2", "0"},  {"CHEESE", "Cheese", "1"},
            {"", "**extra", "1"},    {"=", "Seat 3", "0"},  {"DATES", "Dates", "3"},
        };
        for (size_t i = 0; i < lines.size(); ++i) {
            const int n = int(i) + 1;
            // Each line is stored twice, as a whole record in g_invoice_array and as the texts of
            // cells 40 to 42 (quantity, id, description). Keep both in step, and note that lines
            // count from 1 while the table counts from 0.
            CFIndexSet(g_invoice_array, n, line_record(lines[i][0], lines[i][1], lines[i][2]));
            g_list_data_A[size_t(n)][40] = lines[i][2];
            g_list_data_A[size_t(n)][41] = lines[i][0];
            g_list_data_A[size_t(n)][42] = lines[i][1];
            logical_record_A[size_t(n)] = 1;
        }
        g_line_selected_A.fill(0);
    }
    void TearDown() override {
        // The bound has to match the number of lines SetUp() writes; with a tenth line there, its
        // record would stay behind for later tests.
        for (int n = 1; n <= 9; ++n) {
            CFIndexSet(g_invoice_array, n, "");
            logical_record_A[size_t(n)] = 0;
            for (int c : {40, 41, 42})
                g_list_data_A[size_t(n)][size_t(c)].clear();
        }
        g_line_selected_A.fill(0);
        if (window_exists(163)) close_window(163);
        g_windowopen_A[163] = 0;
        g_showmessage = 0;
        ClickTest::TearDown();
    }
    // A click at (h) on order line `line`.
    void click_line(int h, int line) {
        routes().clear();
        gX = int16_t(h);
        gY = int16_t(kAreaTop + (line - 1) * kRow + 5);
        whatcolumn();
    }
    std::set<int> selected() {
        std::set<int> s;
        // The scan goes far past the nine lines, so a selection that runs over the end of the
        // order shows up as extra numbers in the set.
        for (int n = 1; n <= 200; ++n)
            if (g_line_selected_A[size_t(n)] != 0) s.insert(n);
        return s;
    }
};

TEST_F(OrderLineClicks, TheColumnIsFoundStrictlyInsideItsEdges) {
    struct Case {
        int h;
        int column;
    };
    // An edge belongs to neither column: 59 gives cell 40, 61 gives cell 41, and 60 gives 0,
    // meaning no column. 580 is inside the order area but to the right of the last column, so it
    // gives 0 as well.
    for (const Case& c : std::vector<Case>{
             {60, 0}, {61, 41}, {59, 40}, {10, 0}, {299, 42}, {300, 0}, {559, 46}, {580, 0}}) {
        SCOPED_TRACE(c.h);
        click_line(c.h, 4);
        EXPECT_EQ(g_repeat_list_column, c.column);
        EXPECT_EQ(g_repeat_listclick, 4);
    }
    click_line(540, 4);
    click_line(90, 12); // below the last line: no line, nothing found
    EXPECT_EQ(g_repeat_listclick, 12);
    EXPECT_EQ(g_repeat_list_column, 46) << "left from the click before";
}

TEST_F(OrderLineClicks, SelectingALineSelectsTheLinesThatBelongToIt) {
    struct Case {
        const char* what;
        int line;
        std::set<int> lines;
    };
    // An item takes the lines without an id that follow it and stops at the next item or seat. A
    // seat takes everything up to the next seat, items included, or up to the end of the order.
    const std::vector<Case> cases = {
        {"an item with its modifier and note lines", 1, {1, 2, 3}},
        {"a note line alone", 3, {3}},
        {"an item followed by a seat", 4, {4}},
        {"a seat and its lines up to the next seat", 5, {5, 6, 7}},
        {"the last seat, to the end of the order", 8, {8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_line_selected_A.fill(0);
        click_line(90, c.line);
        EXPECT_EQ(selected(), c.lines);
        EXPECT_EQ(g_lineselected.top, kAreaTop + (c.line - 1) * kRow);
        EXPECT_EQ(g_lineselected.bottom, kAreaTop + c.line * kRow);
        click_line(90, c.line); // selecting again clears them all
        EXPECT_TRUE(selected().empty());
    }
}

TEST_F(OrderLineClicks, TheIdColumnLooksTheItemUpByItsIdAlone) {
    add_items_to_cache({"APPLE", "BREAD"});
    click_line(90, 4);
    EXPECT_EQ(g_last_record_A[1], IndexFind(1, 1, "BREAD"));
    // The comparison above would also hold if both lookups had failed with the same value, so a
    // real row is demanded too. BREAD is the second item added, which tells a true match from
    // simply taking the first row.
    EXPECT_GT(g_last_record_A[1], 0);
}

TEST_F(OrderLineClicks, PriceQuantityAndMenuColumnsByOrderStateAndSecurity) {
    struct Case {
        const char* what;
        int h;
        std::function<void()> setup;
        std::string routine; // "" none of the three
        bool row_kept;
    };
    // The positions fall in cells 40 (30), 42 (200), 43 (350), 44 (420), 45 (490) and 46 (540).
    // With security on, the amounts open for editing only when the user is authenticated and the
    // level is low enough: 3 passes, 4 and 5 do not. Otherwise approval is asked for and the row
    // is not kept.
    const std::vector<Case> cases = {
        {"quantity on an open order opens the line menu", 30, [] {}, "HandleContextMenu", true},
        {"quantity on a posted order does nothing", 30, [] { g_orderstatus = 2; }, "", false},
        {"description opens the line menu", 200, [] {}, "HandleContextMenu", true},
        {"price on a posted order", 350, [] { g_orderstatus = 2; }, "", false},
        {"price with security off", 350, [] {}, "EditField", true},
        {"price with security on, a clerk", 350,
         [] {
             g_security_enabled = 1;
             g_authenticated = 1;
             g_authorize_level = 4;
         },
         "manager_approval", false},
        {"price with security on, a manager not authenticated", 420,
         [] {
             g_security_enabled = 1;
             g_authorize_level = 3;
         },
         "manager_approval", false},
        {"amount with security on, an authenticated manager", 420,
         [] {
             g_security_enabled = 1;
             g_authenticated = 1;
             g_authorize_level = 3;
         },
         "EditField", true},
        {"discount with security on, a clerk", 490,
         [] {
             g_security_enabled = 1;
             g_authenticated = 1;
             g_authorize_level = 5;
         },
         "manager_approval", false},
        {"tax column opens the line menu", 540, [] {}, "HandleContextMenu", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A setup changes only what its case needs, so the fields, the order state, the security
        // state and the kept row all go back to their defaults before it runs.
        end_edits();
        g_orderstatus = 1;
        g_security_enabled = 0;
        g_authenticated = 0;
        g_authorize_level = 0;
        g_lineselected = {};
        c.setup();
        click_line(c.h, 1);
        // All three routines are checked every time, so an empty routine means none was reached,
        // and a second routine reached beside the right one fails the case.
        for (const char* r : {"HandleContextMenu", "EditField", "manager_approval"})
            EXPECT_EQ(reached(r), c.routine == r) << r;
        EXPECT_EQ(!g_lineselected.empty(), c.row_kept);
    }
    // The price field is opened while the order is open and left open on purpose; posting the
    // order must then stop the next click. click_line() forgets the first click's route, so the
    // check sees only the second.
    click_line(350, 1);
    g_orderstatus = 2;
    click_line(350, 1);
    EXPECT_FALSE(reached("EditField"));
}

TEST_F(OrderLineClicks, EditClicksByTabAndCell) {
    struct Case {
        const char* what;
        int window, tab, cell, key, edit_mode;
        std::string routine; // "" nothing
        int menu, item;
    };
    // The same cell number can act differently by tab and edit mode: field 4 of the contacts opens
    // only in edit mode, while field 5 of the order opens without it.
    const std::vector<Case> cases = {
        {"order: a protected field sounds", 1, 3, 29, 0, 0, "AlertSound", 0, 0},
        {"order: field 60 sounds", 1, 3, 60, 0, 0, "AlertSound", 0, 0},
        {"order: field 5 opens", 1, 3, 5, 0, 0, "doubleclickfield", 0, 0},
        {"order: field 99 returns the keypad", 1, 3, 99, 0, 0, "OrderMainPage", 0, 0},
        {"order: field 38 is the sales graph", 1, 3, 38, 0, 0, "queue_command", kDatabaseMenu,
         kDatabaseSalesGraph},
        {"order: field 40 does nothing", 1, 3, 40, 0, 1, "", 0, 0},
        {"order: field 14 in edit mode opens", 1, 3, 14, 0, 1, "doubleclickfield", 0, 0},
        {"items: field 41 sounds", 2, 1, 41, 0, 1, "AlertSound", 0, 0},
        {"contacts: field 36 sounds", 3, 2, 36, 0, 1, "AlertSound", 0, 0},
        {"contacts: field 4 in edit mode opens", 3, 2, 4, 0, 1, "doubleclickfield", 0, 0},
        {"contacts: field 4 outside edit mode", 3, 2, 4, 0, 0, "", 0, 0},
        {"items: Option on field 1 does nothing", 2, 1, 1, kVKOption, 0, "", 0, 0},
        {"items: Option on field 2 drops its list", 2, 1, 2, kVKOption, 0, "queue_command",
         kDropDownListCommand, 0},
        {"payments: field 20 opens", 5, 4, 20, 0, 0, "doubleclickfield", 0, 0},
        {"home: field 83 is emptied and opened", 1, 6, 83, 0, 0, "doubleclickfield", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        end_edits();
        routes().clear();
        // The queue is emptied for each case, so the zeros expected for menu and item mean that
        // this click queued nothing.
        reset_command_queue();
        front(c.window);
        gAT = int16_t(c.tab);
        gEM = int16_t(c.edit_mode);
        hold(c.key);
        g_update_order = 0;
        g_controlrect_clicked = 0;
        g_lastcell = int16_t(c.cell);
        g_cell_clicked = int16_t(c.cell);
        // The field is filled for every case, so finding it empty after the click on cell 83 shows
        // that the click emptied it.
        set_field_cell(83, 6, "typed");
        ClickEdit(0);
        if (c.routine.empty()) {
            EXPECT_TRUE(routes().empty());
        } else {
            EXPECT_EQ(argument_of(c.routine), c.cell);
        }
        EXPECT_EQ(g_menuNum, c.menu);
        EXPECT_EQ(g_menuItem, c.item);
        // These two checks bear on one cell each; for other cells the first half is true and the
        // check passes without testing anything.
        EXPECT_TRUE(c.cell != 83 || field_cell(83, 6).empty());
        EXPECT_TRUE(c.cell != 14 || g_update_order == 1);
    }
    gEM = 0;
    hold(0);
    routes().clear();
    // Window, tab and cell are still those of the last case, which did open its field, so the flag
    // is what makes the difference here.
    g_controlrect_clicked = 1; // a click on a control is never an edit click
    ClickEdit(0);
    EXPECT_TRUE(routes().empty());
}

TEST_F(OrderLineClicks, FieldValuesThatActAsLinks) {
    struct Case {
        std::string value;
        int key, mode;
        bool link;
        std::string opened; // the routine a click reaches, "" none
    };
    const std::vector<Case> cases = {
        {"http://example.invalid/a", kVKControl, 1, true, "Web"},
        {"https://example.invalid/a", kVKControl, 1, true, "Web"},
        {"http://example.invalid/a", kVKCommand, 1, true, ""},
        {"http://example.invalid/a", kVKControl, 0, true, ""},
        {"HTTP://example.invalid/a", kVKControl, 1, false, ""},
        {"httpfoo", kVKControl, 1, true, ""}, // looks like one; only real addresses open
        {"photo.jpeg", kVKCommand, 1, true, "open_with_application"},
        {"photo.Png", kVKCommand, 1, true, "open_with_application"},
        {"photo.Png", kVKCommand, 0, true, ""},
        {"photo.png", kVKControl, 1, true, ""},
        {"notes.txt", kVKCommand, 1, true, "open_with_application"},
        {"NOTES.TXT", kVKCommand, 1, false, ""},
        {"page.webarchive", kVKCommand, 1, true, "open_with_application"},
        {"", kVKCommand, 1, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + " mode " + std::to_string(c.mode));
        routes().clear();
        // Both the remembered cursor and the real one are reset, or a link in one case would make
        // the next plain value look like a link.
        g_lastcursor = 0;
        set_cursor(CursorShape::Arrow);
        set_field_cell(7, 1, c.value);
        hold(c.key);
        check_fieldtype(7, 1, c.mode);
        EXPECT_EQ(g_lastcursor == kCursorLink, c.link);
        EXPECT_EQ(current_cursor() == CursorShape::PointingHand, c.link);
        for (const char* r : {"Web", "open_with_application"})
            EXPECT_EQ(reached(r), c.opened == r) << r;
    }
    hold(0);
    gLM = 1; // nothing in layout mode
    g_lastcursor = 0;
    set_field_cell(7, 1, "http://example.invalid/");
    check_fieldtype(7, 1, 1);
    EXPECT_EQ(g_lastcursor, 0);
    // Layout mode is a global, so it is switched off again before other tests run.
    gLM = 0;
}

} // namespace
