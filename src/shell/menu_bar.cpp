// The menu bar's tables and builders.
//
// Each table row is one item in order, separators counted, so the row's position is the item
// number the commands use. Titles are as the menu shows them plus the key marker: "/" and the
// character after it name the key equivalent and are not shown. "\xC9" is the ellipsis and
// "\xA5" the bullet of the system's character set.
#include "shell/menu_bar.h"

#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/menu_ids.h"
#include "common/tab_numbers.h"
#include "designer/cell_styles.h"
#include "platform/menus.h"
#include "platform/unbuilt.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using platform::MenuKey;

// key_of treats any value from kF1 upward as a function key, so F8 is 11 + 8 - 1 = 18. A new kind
// of modifier needs a value below 11, or it would come out as a function key.
enum Key : int8_t {
    kNoKey = 0,
    kCmd = 1,      // Ctrl with the key named in the title
    kShiftCmd = 2, // Shift-Ctrl with the key named in the title
    kF1 = 11,      // function keys F1.. alone: kF1 + n - 1
};

// The four menu builders read a table from top to bottom and store no numbers, so inserting or
// removing a row shifts the item number of each row after it. The literal item numbers in
// SetUpEditMenu and menu_init, and the commands, must then follow.
struct Row {
    const char* title;   // nullptr: a separator
    int8_t key;          // Key
    bool on;             // enabled after the build
    int16_t submenu = 0; // submenu attached to this item
    char key_char = 0;   // the key, for a title that carries no marker
};

// Being enabled makes no visible difference for a separator. What matters is that it takes up an
// item number like any other row.
constexpr Row kSep{nullptr, kNoKey, true};

// Quit must stay item 15, because menu_init moves it to the application menu by that number. Its
// title has no marker, so the key comes from key_char, and the explicit 0 before it only fills the
// submenu field. A character that is a hex digit must not directly follow the ellipsis escape in a
// title, since C++ would read it as part of the escape.
constexpr Row kFile[] = {
    {"New /N", kCmd, false},
    {"Open\xC9 /O", kCmd, false},
    {"Close /W", kCmd, true},
    kSep,
    {"Save /S", kCmd, false},
    {"Save As\xC9", kNoKey, false},
    kSep,
    {"Utilities", kNoKey, true, kUtilitiesMenu},
    {"Print Labels\xC9 ", kNoKey, true},
    kSep,
    {"Assign Printers\xC9", kNoKey, true},
    {"Print\xC9 /P", kCmd, true},
    {"Print to Printer 2 \xC9/P ", kShiftCmd, false},
    kSep, // leaves the bar with Quit
    {"Quit", kCmd, true, 0, 'Q'},
};

constexpr Row kUtilities[] = {
    {"Import\xC9 ", kNoKey, false},
    {"Export\xC9 ", kNoKey, false},
    kSep,
    {"Rebuild all databases\xC9 ", kNoKey, true},
    {"Sort", kNoKey, true},
    {"Rebuild this database \xC9 ", kNoKey, true},
    kSep,
    {"File Maintenance\xC9 ", kNoKey, false},
    {"Printer Administration\xC9 ", kNoKey, false},
    kSep,
    {"Security Setup", kNoKey, false},
};

// Items 1-8 come from SetUpEditMenu, the rest from menu_init.
constexpr Row kEditStandard[] = {
    {"Undo/Z", kCmd, true}, {"Redo/Z", kShiftCmd, true}, kSep, {"Cut/X", kCmd, true},
    {"Copy/C", kCmd, true}, {"Paste/V", kCmd, true},     kSep, {"Select All/A", kCmd, true},
};

// These rows are appended after the eight of kEditStandard, so the first one is item 9 and
// Preferences is item 18. menu_init moves Preferences by that number, so a row added to either
// table above it changes the number to use there.
constexpr Row kEditMore[] = {
    {"Edit Mode /E ", kShiftCmd, false},
    {"Edit Data /E", kCmd, false},
    {"Delete Record\xC9 /D", kShiftCmd, false},
    {"Delete Field /D", kCmd, false},
    kSep,
    {"Add Record /A ", kShiftCmd, false},
    {"Duplicate Record /V", kShiftCmd, false},
    {"Field List /K ", kCmd, false},
    {"Return Order\xC9 /R", kShiftCmd, false},
    {"Preferences\xC9", kNoKey, true}, // shown in the application menu
};

// The function keys follow the order of the rows, not the item numbers: New Order is item 7 with
// F1, and Finish the Order is item 15 with F8, because separators count as items but have no key.
constexpr Row kCommand[] = {
    {"Report Browser /B", kCmd, true},
    {"List View /L", kCmd, true},
    kSep,
    {"Find\xC9 /F ", kCmd, true},
    {"Global Find /G", kCmd, true},
    kSep,
    {"New Order", int8_t(kF1 + 0), false},
    {"Assign Contact", int8_t(kF1 + 1), false},
    {"Delete Last Item", int8_t(kF1 + 2), false},
    {"Show Order", int8_t(kF1 + 3), false},
    kSep,
    {"Add Items to Order ", int8_t(kF1 + 4), false},
    {"Add Items from List", int8_t(kF1 + 5), false},
    {"Payments ", int8_t(kF1 + 6), false},
    {"Finish the Order [ Check Out ] ", int8_t(kF1 + 7), false},
    kSep,
    {"Transaction History /J", kCmd, false},
    kSep,
    {"Refresh  /R", kCmd, false},
    kSep,
    {"Adjust Inventory\xC9 /I", kCmd, false},
    kSep,
    {"Open Cash Drawer /0", kCmd, false},
    kSep,
    {"Snap Back /S", kShiftCmd, false},
    {"Special", kNoKey, true, kSpecialMenu},
    {"Add a Picture", kNoKey, false},
};

// Hide Order is the only row here with a key. Most rows start disabled, and the on flag gives only
// the state right after the build.
constexpr Row kSpecial[] = {
    {"Compress Orders", kNoKey, false},
    {"Hide Order /O", kShiftCmd, true},
    kSep,
    {"Place as Kit detail", kNoKey, false},
    kSep,
    {"Rebuild Session File from Orders", kNoKey, true},
    kSep,
    {"Upload Session Report", kNoKey, false},
    {"Remote Item database update", kNoKey, false},
    kSep,
    {"Check Online Orders", kNoKey, false},
    kSep,
    {"Import a Database", kNoKey, true},
};

// Show Fonts must stay item 12, where menu_init attaches the system command. Text Document and
// Show Fonts name the same key, as do Toggle Window Toolbar and Window Settings; in each pair only
// the later row is enabled after the build.
constexpr Row kDocument[] = {
    {"Options /U", kCmd, true},
    {"Adjust Layout Size", kNoKey, true},
    kSep,
    {"Picture Document", kNoKey, false},
    {"Text Document /T", kCmd, false},
    kSep,
    {"Toggle Window Toolbar /W", kShiftCmd, false},
    {"Remove Toolbar/T", kShiftCmd, false},
    kSep,
    {"Layout", kNoKey, true, kLayoutMenu},
    kSep,
    {"Show Fonts /T", kCmd, true},
    {"Show Help Tags", kNoKey, true},
    {"Lock Fields", kNoKey, true},
    {"Outline Fields", kNoKey, true},
    {"Window Settings /W", kShiftCmd, true},
};

// The number in a format's title is not its item number: format n is item 20 + n, so the tip
// receipt, number 8, is item 28. The three layout choices are items 13 to 15.
constexpr Row kLayout[] = {
    {"View Mode", kNoKey, true}, // checked after the build
    {"Layout Mode /L", kShiftCmd, false},
    {"Debug", kNoKey, true},
    {"Customize Reports", kNoKey, false},
    kSep,
    {"Save Window Positions /U", kShiftCmd, false},
    kSep,
    {"View Printed Layout", kNoKey, true},
    {"View Label Layout", kNoKey, true},
    kSep,
    {"Set Field Tab Order ", kNoKey, false},
    kSep,
    {"Default /6", kShiftCmd, true},
    {"Layout 2 /7", kShiftCmd, true},
    {"Layout 3 /8", kShiftCmd, true},
    kSep,
    {"Change Color Themes", kNoKey, false},
    {"Set all Fields to current", kNoKey, false},
    {"Set all Controls to current", kNoKey, false},
    kSep,
    {"1 - Invoice format", kNoKey, false},
    {"2 - POS Receipt  - Printer 1", kNoKey, false},
    {"3 - Full page Invoice  ", kNoKey, false},
    {"4 - Purchase Order   ", kNoKey, false},
    {"5 - Remote Receipt - Printer 3 ", kNoKey, false},
    {"6 - Remote Receipt - Printer 4  ", kNoKey, false},
    {"7 - Remote Receipt - Printer 5", kNoKey, false},
    {"8 - Tip Receipt", kNoKey, false},
    kSep,
    {"Save to All Layouts", kNoKey, false},
    {"Copy this Layout to Others", kNoKey, false},
    {"Backup current Layout ", kNoKey, false},
    {"Download a Layout", kNoKey, false},
};

// The digit after the slash is the key, not the item number: Contacts has key 3 but is item 4, and
// Session Control has key 9 but is item 18.
constexpr Row kDatabase[] = {
    {"Sales /1", kCmd, false},
    {"Purchases /2 ", kCmd, false},
    kSep,
    {"Contacts /3", kCmd, false},
    {"Items /5", kCmd, false},
    kSep,
    {"Sales Graph", kNoKey, false},
    kSep,
    {"Time Clock /6", kCmd, false},
    kSep,
    {"Special Pricing", kNoKey, false},
    {"Session Reports /7", kCmd, false},
    kSep,
    {"Home Window  /8", kCmd, true},
    kSep,
    {"Card Processing /G", kShiftCmd, true},
    kSep,
    {"Session Control /9", kCmd, true},
};

// Pop-up menus, all items on unless a separator is named off.
constexpr Row kPopup1121[] = {{"is contained", kNoKey, true},
                              {"starts with", kNoKey, true},
                              {"is exact match", kNoKey, true},
                              {"does not contain", kNoKey, true},
                              kSep,
                              {"is less than", kNoKey, true},
                              {"is greater than", kNoKey, true},
                              {"is equal to", kNoKey, true},
                              kSep,
                              {"Clerk Only", kNoKey, true}}; // item 10: the clerk's own session
constexpr Row kPopup1122[] = {{"1", kNoKey, true}};
constexpr Row kPopup1123[] = {{"All Items", kNoKey, true}, {"Report 2", kNoKey, true},
                              {"Report 3", kNoKey, true},  {"Report 4", kNoKey, true},
                              {"Report 5", kNoKey, true},  {"Report 6", kNoKey, true},
                              {"Report 7", kNoKey, true}};
constexpr Row kPopup1124[] = {{"Items", kNoKey, true},
                              {"Contacts", kNoKey, true},
                              {"Transactions", kNoKey, true},
                              {"Orders", kNoKey, true}};
// Item n is date-range code n; code 2 (the whole journal without a date line) is for commands.
constexpr Row kPopup1125[] = {{"Current Session", kNoKey, true}, kSep,
                              {"Today", kNoKey, true},           {"Prev. month", kNoKey, true},
                              {"This month", kNoKey, true},      {"This year", kNoKey, true},
                              {"All Dates", kNoKey, true},       {"Date Range", kNoKey, true},
                              {"One Day", kNoKey, true},         {"Live Date Range", kNoKey, true}};
constexpr Row kPopup1126[] = {{"Shelf 1", kNoKey, true},
                              {"Shelf 2", kNoKey, true},
                              {"Shelf 3", kNoKey, true},
                              {"Shelf 4", kNoKey, true},
                              {"Shelf 5", kNoKey, true}};
// Both separators count, so Classic is item 6, Other is item 10 and Save Layout is item 12.
constexpr Row kPopup1127[] = {{"Default", kNoKey, true},
                              {"Layout 2", kNoKey, true},
                              {"Layout 3", kNoKey, true},
                              {"Layout 4", kNoKey, true},
                              {nullptr, kNoKey, false},
                              {"Classic", kNoKey, true},
                              {"TouchScreen", kNoKey, true},
                              {"Invoice", kNoKey, true},
                              {"Custom", kNoKey, true},
                              {"Other\xC9", kNoKey, true},
                              kSep,
                              {"Save Layout", kNoKey, true}};

// Contextual menus.
constexpr Row kContext1000[] = {
    {"Enable Edit Mode", kNoKey, true},
    {"Layout Mode", kNoKey, false},
    kSep,
    {"Edit Data", kNoKey, false},
    {"Add a Field", kNoKey, false, kFieldListMenu},
    {"Add a Control", kNoKey, false, kControlListMenu},
    kSep,
    {"Attributes", kNoKey, false, kAttributesMenu},
    {"Settings", kNoKey, false, kSettingsMenu},
};
// This table and kContext1002 match row for row, 13 items each with separators in the same places,
// so an item number means the same kind of action for a field as for a control. A row added to one
// shifts that correspondence unless the other gets it too.
constexpr Row kContext1001[] = {
    {"Assign Field", kNoKey, true, kFieldListMenu},
    kSep,
    {"Attributes", kNoKey, true, kAttributesMenu},
    {"Settings", kNoKey, true, kSettingsMenu},
    kSep,
    {"Delete Field", kNoKey, false},
    kSep,
    {"Set Font", kNoKey, false},
    {"Set Text Color", kNoKey, false},
    {"Set Background Color", kNoKey, false},
    kSep,
    {"Set Field Tab Order", kNoKey, false},
    {"Change Field Label", kNoKey, true},
};
constexpr Row kContext1002[] = {
    {"Assign Control", kNoKey, true, kControlListMenu},
    kSep,
    {"Attributes", kNoKey, true, kAttributesMenu},
    {"Settings", kNoKey, true, kSettingsMenu},
    kSep,
    {"Delete Control", kNoKey, false},
    kSep,
    {"Set Font", kNoKey, false},
    {"Set Text Color", kNoKey, false},
    {"Set Background Color", kNoKey, false},
    kSep,
    {"Set Control Order", kNoKey, false},
    {"Change Control Field", kNoKey, true},
};
// The separator is item 4, so editing the transaction is item 5 and splitting is item 6.
constexpr Row kContext1003[] = {
    {"Show this Item", kNoKey, true},        {"Show Item's History", kNoKey, true},
    {"Delete this Item", kNoKey, true},      kSep,
    {"Edit this Transaction", kNoKey, true}, {" Split this Item", kNoKey, true},
};
// The closing separator is item 7, so a row appended to this menu after the build would be item 8.
constexpr Row kContext1004[] = {
    {"Show Matching Records ", kNoKey, true},
    kSep,
    {"Drop-down List", kNoKey, true},
    {"Open with\xC9", kNoKey, true},
    {"Assign a file to this field", kNoKey, false},
    {"Rebuild field data list", kNoKey, true},
    kSep,
};
// The leading separator is item 1, so the number n is item n + 1: 1 is item 2 and 16 is item 17.
// The second separator is item 18, which makes the last row item 19.
constexpr Row kContext1006[] = {
    kSep,
    {"1", kNoKey, true},
    {"2", kNoKey, true},
    {"3", kNoKey, true},
    {"4", kNoKey, true},
    {"5", kNoKey, true},
    {"6", kNoKey, true},
    {"7", kNoKey, true},
    {"8", kNoKey, true},
    {"9", kNoKey, true},
    {"10", kNoKey, true},
    {"11", kNoKey, true},
    {"12", kNoKey, true},
    {"13", kNoKey, true},
    {"14", kNoKey, true},
    {"15", kNoKey, true},
    {"16", kNoKey, true},
    {nullptr, kNoKey, false},
    {" - 1 ", kNoKey, true},
};
// Attributes opens the same submenu as in the field and control menus, so refilling that submenu
// changes it in all of them.
constexpr Row kContext1007[] = {
    {"Edit this TouchKey", kNoKey, false},
    {"Copy this TK", kNoKey, false},
    {"Move this TK", kNoKey, false},
    {"Place a TK", kNoKey, false},
    kSep,
    {"Clear this TK", kNoKey, false},
    kSep,
    {"Assign TK from Item List", kNoKey, true},
    kSep,
    {"Assign a Picture", kNoKey, false},
    {"Attributes", kNoKey, true, kAttributesMenu},
    {"Change TouchPad", kNoKey, false},
    kSep,
    {"Rename", kNoKey, false},
    kSep,
    {"View TK Item", kNoKey, true},
    {"Copy TouchPad", kNoKey, true},
    {"Paste TouchPad", kNoKey, true},
    {"Clear TouchPad", kNoKey, true},
    {"Compress TouchPad", kNoKey, true},
    kSep,
    {"New TouchPad\xC9", kNoKey, false},
    {"Apply Layout to All Pages\xC9", kNoKey, false},
};
// There are no separators, so item k stands for 5 * k percent: item 1 is 5% and item 14 is 70%. A
// separator or an uneven step would break that relation.
constexpr Row kContext1008[] = {
    {"5% - Discount", kNoKey, true}, {"10% ", kNoKey, true}, {"15% ", kNoKey, true},
    {"20% ", kNoKey, true},          {"25% ", kNoKey, true}, {"30% ", kNoKey, true},
    {"35%", kNoKey, true},           {"40%", kNoKey, true},  {"45%", kNoKey, true},
    {"50%", kNoKey, true},           {"55%", kNoKey, true},  {"60%", kNoKey, true},
    {"65%", kNoKey, true},           {"70%", kNoKey, true},
};
// The leading separator is item 1, so No Tax is item 2 and Rate n is item n + 2.
constexpr Row kContext1009[] = {
    kSep,
    {"No Tax ", kNoKey, true},
    {"Rate 1", kNoKey, true},
    {"Rate 2", kNoKey, true},
    {"Rate 3", kNoKey, true},
};

// Works out the key equivalent from a row. A shifted row whose title ends in "/P " gives shift and
// P; a row with key 18 gives function key 8 and no letter. A key row with neither key_char nor a
// marker ends up with no letter.
MenuKey key_of(const Row& row) {
    MenuKey key;
    // This must come before the modifier handling, because a function-key title has no marker to
    // read a letter from.
    if (row.key >= kF1) {
        key.function = row.key - kF1 + 1;
        return key;
    }
    if (row.key == kNoKey) return key;
    key.shift = row.key == kShiftCmd;
    key.key = row.key_char;
    // key_char takes precedence, and the title is searched only when it is zero. The search takes
    // the first slash, just as menu_item_shown_title does, so the key found is the character that
    // gets cut from the shown title.
    if (key.key == 0) {
        const std::string title = row.title;
        const size_t slash = title.find('/');
        if (slash != std::string::npos && slash + 1 < title.size()) key.key = title[slash + 1];
    }
    // Letters are stored in upper case, so a marker written in lower case names the same key.
    // Digits pass through unchanged.
    if (key.key >= 'a' && key.key <= 'z') key.key = char(key.key - 'a' + 'A');
    return key;
}

// Creates the submenu of a row when it does not exist yet, then attaches it.
void attach(int16_t menu, int16_t item, const Row& row) {
    // Zero means no submenu. The shown title is passed on because MakeHierMenu sets the item's
    // title again, and the raw title would bring the key marker back into view.
    if (row.submenu == 0) return;
    MakeHierMenu(menu, item, menu_item_shown_title(row.title), row.submenu);
}

// Appends rows after whatever the menu already holds, which is how menu_init adds kEditMore to the
// standard Edit items. The item number comes back from the platform layer, so the rows need not
// start at item 1.
void append_rows(int16_t menu, std::span<const Row> rows) {
    for (const Row& row : rows) {
        int16_t item;
        if (!row.title) {
            item = platform::menu_append_separator(menu);
        } else {
            const MenuKey key = row.key == kNoKey ? MenuKey{} : key_of(row);
            item = platform::menu_append(menu, menu_item_shown_title(row.title), key, true);
            attach(menu, item, row);
        }
        // This must follow attach, because MakeHierMenu enables the item it works on. Set earlier,
        // the flag would be lost and rows such as "Add a Field", which start disabled, would come
        // up enabled.
        platform::menu_item_enable(menu, item, row.on);
    }
}

// Appends without clearing, so a second call for the same menu would add the rows again. That is
// why menu_init guards its calls.
void make_menu(int16_t menu, const std::string& title, std::span<const Row> rows) {
    platform::menu_create(menu, title);
    append_rows(menu, rows);
}

// A pop-up menu is made like a bar menu and taken out of the bar.
void make_popup(int16_t menu, const std::string& title, std::span<const Row> rows) {
    make_menu(menu, title, rows);
    platform::menu_insert_in_bar(menu);
    platform::menu_remove_from_bar(menu);
}

// Menus 1005 and 1010 are created empty here. Attaching the rows also creates the field, control,
// attributes and settings submenus, still without items; buildfieldmenu and buildcommandmenu fill
// them later.
void make_contextual_menus() {
    make_menu(1000, "", kContext1000);
    make_menu(1001, "", kContext1001);
    make_menu(1002, "", kContext1002);
    make_menu(1003, "", kContext1003);
    make_menu(1004, "", kContext1004);
    make_menu(1005, "", {});
    make_menu(1006, "", kContext1006);
    make_menu(1007, "", kContext1007);
    make_menu(1008, "", kContext1008);
    make_menu(1009, "", kContext1009);
    make_menu(1010, "", {});
    // The touch-screen pick lists are drawn large.
    for (int16_t menu : {1003, 1006, 1010})
        platform::menu_set_font(menu, "Arial", 20);
    // This variable is also the sign that the contextual menus exist: menu_init builds them only
    // while it is zero.
    g_contexualmenu = 1000;
    g_contexualmenu1 = 1001;
    g_contexualmenu2 = 1002;
    g_contexualmenu3 = 1003;
    g_contexualmenu4 = 1004;
    g_contexualmenu5 = 1005;
    g_contexualmenu6 = 1006;
    g_contexualmenu7 = 1007;
    g_contexualmenu8 = 1008;
    g_contexualmenu9 = 1009;
    gClerkMenu = 1010;
}

// Sets item k's title, appending items up to k when the menu is shorter.
void set_or_append(int16_t menu, int16_t k, const std::string& title) {
    if (!platform::menu_exists(menu)) return; // appending to a missing menu never gets anywhere
    // Pads with blank items until the next one appended lands at position k. With 3 items and k =
    // 6, items 4 and 5 become blanks and the title is appended as item 6. With k items or more,
    // nothing is padded and only the title changes.
    while (platform::menu_count(menu) < k - 1)
        platform::menu_append(menu, " ");
    if (platform::menu_count(menu) < k)
        platform::menu_append(menu, title);
    else
        platform::menu_item_set_title(menu, k, title);
    platform::menu_item_enable(menu, k, true);
}

// The family's own names only: item k runs report base + k, so a title left from another
// family would run a report it does not name. An entry without a name is a dimmed blank.
void fill_report_names(int16_t list) {
    // Rebuilds the report name menu from one string list, reading entries 1 to kReportMenuEntries
    // so that entry k becomes item k.
    if (!platform::menu_exists(kReportNameMenu)) return;
    std::vector<std::string> names;
    for (int16_t k = 1; k <= kReportMenuEntries; ++k)
        names.push_back(app_resource_string(list, k));
    // Only the empty names at the end are dropped. One in the middle stays as a blank so later
    // names keep their numbers: A, empty, C, empty gives three items, with C still item 3.
    while (!names.empty() && names.back().empty())
        names.pop_back();
    if (names.empty()) return;
    platform::menu_clear(kReportNameMenu);
    for (size_t k = 0; k < names.size(); ++k) {
        const int16_t item =
            platform::menu_append(kReportNameMenu, names[k].empty() ? " " : names[k]);
        platform::menu_item_enable(kReportNameMenu, item, !names[k].empty());
    }
    // Done after the loop, so it overrides the dimming that a blank first name would get there.
    platform::menu_item_enable(kReportNameMenu, 1, true);
}

// Item k is cell k, so the chosen item number can serve directly as the cell number. The menu is
// cleared first, which lets it be refilled for another layer without growing.
void fill_cell_menu(int16_t menu, int16_t layer, bool order_columns) {
    platform::menu_clear(menu);
    for (int16_t k = 1; k <= 100; ++k)
        platform::menu_append(menu, field_menu_title(layer, k, order_columns));
}

} // namespace

// Cuts the first slash and the one character after it, and keeps the rest, including spaces:
// "Sales /1" is shown as "Sales " with its trailing space. A slash at the very end names no key
// and stays. key_of uses the same test, so the two must change together.
std::string menu_item_shown_title(const std::string& table_title) {
    const size_t slash = table_title.find('/');
    if (slash == std::string::npos || slash + 1 >= table_title.size()) return table_title;
    return table_title.substr(0, slash) + table_title.substr(slash + 2);
}

// Builds the text from a number padded to three places, a mark and the label. A placed cell 7
// gives "  7 - " and its label; one that is not placed gets the bullet instead of the dash. The
// buffer of 8 holds any int16_t value with its space and terminating zero.
std::string field_menu_title(int16_t layer, int16_t cell, bool order_columns) {
    char number[8];
    std::snprintf(number, sizeof number, "%3d ", cell);
    const bool placed = cell_at(cell, 1, layer) > 0;
    std::string title = number;
    title += placed ? "- " : "\xA5 ";
    title += field_label(cell, layer);
    // The range includes both ends and applies only when the caller asks for order columns. The
    // prefix goes before the padded number, as in "RF- 41 - ", and counts towards the 255-byte
    // limit applied next.
    if (order_columns && cell >= 40 && cell <= 57) title = "RF-" + title;
    return title.size() > 255 ? title.substr(0, 255) : title;
}

// Ties Cut, Copy, Paste and Select All to system commands by their positions in kEditStandard,
// where the separators at 3 and 7 count. It does not put the menu in the bar; menu_init does that
// after appending the remaining rows.
int SetUpEditMenu() {
    make_menu(kEditMenu, "Edit", kEditStandard);
    platform::menu_item_set_command(kEditMenu, 4, platform::MenuCommand::Cut);
    platform::menu_item_set_command(kEditMenu, 5, platform::MenuCommand::Copy);
    platform::menu_item_set_command(kEditMenu, 6, platform::MenuCommand::Paste);
    platform::menu_item_set_command(kEditMenu, 8, platform::MenuCommand::SelectAll);
    return 0;
}

// Returns 0 on success, and -1 when the parent is missing or the submenu cannot be attached. In
// the second case the title and the enabled state have already been changed. The title is shown as
// given, so a caller with a table title must strip the marker first.
int MakeHierMenu(int16_t parent, int16_t item, const std::string& title, int16_t submenu) {
    if (!platform::menu_exists(parent)) return -1;
    platform::menu_item_set_title(parent, item, title);
    platform::menu_item_enable(parent, item, true);
    platform::menu_create(submenu, ""); // an existing submenu is kept as it is
    return platform::menu_item_set_submenu(parent, item, submenu) ? 0 : -1;
}

int menu_init() {
    // The application menu is the sign that the bar is built. A repeated call skips this whole
    // block, which keeps the builders from appending their rows twice.
    if (!platform::menu_exists(kApplicationMenu)) {
        // 1. The application menu: About, then the desktop's own items.
        platform::menu_create(kApplicationMenu, "Lorvik");
        platform::menu_append(kApplicationMenu, "About Lorvik ");
        platform::menu_append_separator(kApplicationMenu);
        platform::menu_make_application_menu(kApplicationMenu);
        // 2. File with Utilities.
        make_menu(kUtilitiesMenu, "", kUtilities);
        make_menu(kFileMenu, "File", kFile);
        platform::menu_insert_in_bar(kFileMenu);
        // 3. Edit; Preferences moves into the application menu.
        SetUpEditMenu();
        // This must directly follow SetUpEditMenu, so that the eight standard items come first and
        // Preferences lands at 18.
        append_rows(kEditMenu, kEditMore);
        platform::menu_insert_in_bar(kEditMenu);
        platform::menu_move_to_application_menu(kEditMenu, 18, platform::AppMenuRole::Preferences,
                                                false);
        // The last argument is true here and false for Preferences: Quit has a separator just
        // above it that should go along, while the row above Preferences is an ordinary command
        // that must stay.
        platform::menu_move_to_application_menu(kFileMenu, 15, platform::AppMenuRole::Quit, true);
        // 4. Command with Special.
        make_menu(kSpecialMenu, "", kSpecial);
        make_menu(kCommandMenu, "Command", kCommand);
        platform::menu_insert_in_bar(kCommandMenu);
        // 5. Document with Layout.
        make_menu(kLayoutMenu, "", kLayout);
        platform::menu_item_check(kLayoutMenu, 1, true);
        make_menu(kDocumentMenu, "Document", kDocument);
        platform::menu_item_set_command(kDocumentMenu, 12, platform::MenuCommand::ShowFonts);
        platform::menu_insert_in_bar(kDocumentMenu);
        // 6. The pop-up menus, out of the bar.
        make_popup(1121, "Report : ", kPopup1121);
        make_popup(1122, "Search : ", kPopup1122);
        make_popup(1123, "Report : ", kPopup1123);
        make_popup(1124, "Report : ", kPopup1124);
        make_popup(1125, "Date ", kPopup1125);
        make_popup(1126, "Default ", kPopup1126);
        make_popup(1127, " ", kPopup1127);
        // 7. Database; 8. the Window menu; then the desktop's Help menu.
        make_menu(kDatabaseMenu, "Database", kDatabase);
        platform::menu_insert_in_bar(kDatabaseMenu);
        platform::menu_add_window_menu();
        platform::menu_create(kHelpMenu, "Help");
        platform::menu_append(kHelpMenu, "Lorvik Help");
        platform::menu_insert_in_bar(kHelpMenu);
        platform::menu_bar_show();
    }
    // 9. The contextual menus, once.
    if (g_contexualmenu == 0) make_contextual_menus();
    return 0;
}

// Only records the choice. The command itself runs in the periodic work of the loop, not inside
// the menu's own event delivery.
int menu_selection(int16_t menu, int16_t item) {
    queue_command(menu, item);
    return 0;
}

// Here the list is 6000 + table for tables 1, 2, 3 and 7. Any other table leaves the menu as it
// was.
int build_report_menu(int16_t table) {
    switch (table) {
    case 1:
        fill_report_names(6001);
        break;
    case 2:
        fill_report_names(6002);
        break;
    case 3:
        fill_report_names(6003);
        break;
    case 7:
        fill_report_names(6007);
        break;
    default:
        break;
    }
    return 0;
}

// The kind is not the table number of build_report_menu: kind 3 takes list 6007 and kind 4 takes
// list 6003, the reverse of what the numbers suggest. An unknown kind keeps the report names, but
// the field menus and browser buttons are still rebuilt.
int MakeReportMenu(int16_t kind) {
    switch (kind) {
    case 1:
        fill_report_names(6001);
        g_browser_header = 1;
        break;
    case 2:
        fill_report_names(6002);
        break;
    case 3:
        fill_report_names(6007);
        break;
    case 4:
        fill_report_names(6003);
        break;
    default:
        break;
    }
    buildfieldmenu(gAT);
    make_report_browser_buttons();
    return 0;
}

// Accepts layers 0 to 110; outside that range it returns 0 like a normal run and leaves the menus
// untouched.
int buildfieldmenu(int16_t layer) {
    if (layer < 0 || layer > 110) return 0;
    // Cells 51 to 57 take the labels of these layer 1 fields in order: 51 gets field 18, 54 gets
    // field 3 and 57 gets field 10. This comes before the fill because field_menu_title reads the
    // labels. The list and the loop count of 7 must change together.
    if (layer == kSalesOrderLayer) {
        // The order-line columns name the item fields they show.
        constexpr int16_t kItemFields[] = {18, 24, 25, 3, 12, 9, 10};
        for (int i = 0; i < 7; ++i)
            set_field_label(51 + i, layer, field_label(kItemFields[i], 1));
    }
    fill_cell_menu(kFieldListMenu, layer, layer == kSalesOrderLayer);
    fill_designer_menu(kSettingsMenu);
    fill_designer_menu(kAttributesMenu);
    return 0;
}

// Fills the control list with the same 100 cells of the layer, but without the order-column
// prefix, even for the sales order layer.
int buildcommandmenu(int16_t layer) {
    if (layer < 0 || layer > 110) return 0;
    fill_cell_menu(kControlListMenu, layer, false);
    return 0;
}

int menu_field(const std::string& text) {
    CFIndexSet(4, 8, text);
    gWR = 1;
    return 0;
}

// Item 1 searches all columns, so column k is item k + 1 and column 12 is item 13. Labels are read
// from index 1, not 0. Titles are replaced in place and nothing is cleared, so it can run again
// after the labels change; items past 13 would stay.
int build_browser_menu() {
    set_or_append(kSearchColumnMenu, 1, "in any column");
    for (int16_t k = 1; k <= 12; ++k)
        set_or_append(kSearchColumnMenu, int16_t(k + 1), "in " + gcBrowserlabel_A[k] + " field");
    return 0;
}
