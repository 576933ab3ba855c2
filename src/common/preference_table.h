// The preference table: one row per preference number that is a setting, giving how the
// preferences window shows it (tab, place, kind of control, label, pop-up menu), whether a station
// keeps it for itself in multi-user mode, which check box enables it and in which modes it
// exists. The preferences window, its reading and saving, its key handling and the loader's
// station list all walk this one table; a number without a row is no setting and is written back
// as it was loaded.
//
// Also here: the items of the pop-up menus those rows name, one table, an item per position whose
// meaning the preference gives (a position without a meaning is a separator).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// How the preferences window shows a number and reads it back.
enum class PrefKind : int8_t {
    None,     // no control: written back as loaded
    Text,     // edit text; the value follows the text
    Check,    // check box: " 1" / " 0"; disabled or missing saves 0
    Popup,    // pop-up of a numbered menu: the item number; disabled saves 0
    Password, // password field: the text
};

// The six tabs of the preferences window, in order; pane p of the tab control is tab p.
enum PrefTab : int8_t {
    kNoTab = 0,
    kCompanyTab = 1,
    kItemsPrefTab = 2,
    kContactsPrefTab = 3,
    kOrdersPrefTab = 4,
    kPrintingTab = 5,
    kGeneralTab = 6,
};
constexpr int kPrefTabCount = 6;

// Columns of a tab's arrangement.
enum PrefColumn : int8_t { kLeftColumn = 0, kMiddleColumn = 1, kRightColumn = 2 };

struct PreferenceRow {
    int16_t number;     // preference N, and the id of its control
    PrefKind kind;      // how it is shown
    PrefTab tab;        // the tab holding its control (kNoTab: none)
    PrefColumn column;  // the part of the tab
    int8_t row;         // row in that part, from the top
    int8_t slot;        // place in a row shared with others, from the left
    const char* label;  // the control's title or the text beside it ("" none)
    int16_t label_id;   // id of the label beside a field (0: none or the title itself)
    int16_t menu;       // pop-up menu id (0 none)
    bool station;       // kept per station in multi-user mode
    int16_t enabled_by; // the check box that enables it (0 none)
    bool table_service; // exists only in table-service mode (else emptied and disabled)
    bool hidden;        // created hidden
    int16_t width;      // field or pop-up width when not the default (0)
};

// Every row, in number order.
std::span<const PreferenceRow> preference_rows();
// The row of a number; nullptr when the number is no setting.
const PreferenceRow* preference_row(int number);
PrefKind preference_kind(int number);
// The station-local numbers, ascending (73 of them).
std::span<const int16_t> station_preferences();
bool is_station_preference(int number);

// A pop-up menu of the preferences window: its id and item texts, "-" for a separator.
struct PreferenceMenu {
    int16_t id;
    std::vector<std::string_view> items;
};
std::span<const PreferenceMenu> preference_menus();
