// List windows: the item, contact, order, report and matrix list windows and the Transactions
// window, built from their window descriptions.
//
// A window description is a table in code: the window's default size, its title and its controls
// (number, kind, rectangle in the window's own coordinates, title, menu). The data browser of
// every list window is control 1 of its description, the first subview of its content. The
// descriptions name only what the program reaches by number; the panels of the item and contact
// lists are the record panels (8001-8010, 8101-8105), the report window's controls are those the
// report browser drives (dates, info lines, pop-ups, buttons).
//
// `database` opens a list window of a kind, or brings it forward and refreshes it when it is open
// already; every window keeps its own browser (gHIBrowser_A by kind) and its own open state.
#pragma once

#include "platform/browser.h"
#include "platform/geometry.h"

#include <cstdint>
#include <span>
#include <string>

// List window kinds (the last argument of database).
constexpr int kItemListKind = 1;
constexpr int kContactListKind = 2;
constexpr int kOrderListKind = 8;
constexpr int kReportListKind = 9;
constexpr int kTransactionListKind = 10; // the Transactions window; never opened by database
constexpr int kMatrixListKind = 23;

// Controls the list windows share or that the program reaches by number.
constexpr int kListBrowserControl = 1; // the data browser: the first subview of the content
constexpr int kListInfoLine = 1000;    // the list's info line (" Items : 12")
constexpr int kItemSearchControl = 1131;
constexpr int kContactSearchControl = 2131;
constexpr int kOrderSearchControl = 3300;
constexpr int kOrderListTitleControl = 1607;
constexpr int kMatrixProductLine = 1111;
constexpr int kTransactionSearchControl = 1302;
constexpr int kTransactionFindButton = 1309;
constexpr int kReportPopupControl = 5011;       // the report pop-up (menu 1123)
constexpr int kSearchColumnPopupControl = 5012; // the search-column pop-up (menu 1122)
constexpr int kSearchTypeControl = 5003;        // the search-type pop-up (menu 1121)
constexpr int kDateRangeControl = 5004;         // the date-range pop-up (menu 1125)

// What a control of a window description is.
enum class ListControlKind {
    Browser, // the data browser
    Search,  // a search field: Return searches, Escape clears
    Edit,    // a one-line text field
    Text,    // a static text
    Button,  // a push button
    Picture, // an image well
    Clock,   // a date picker
    Popup,   // a pop-up button on a menu
};

struct ListControl {
    int number;
    ListControlKind kind;
    int16_t top, left, bottom, right; // in the window's own coordinates
    const char* title;
    int16_t menu; // pop-ups: the menu number
};

struct ListWindowDescription {
    const char* name;  // the description's name ("Items", "SmallList", ...)
    const char* title; // the window's title
    int16_t height, width;
    std::span<const ListControl> controls;
};

// A description by name; nullptr for a name no description has.
const ListWindowDescription* list_window_description(const std::string& name);
// The window number of a list window kind (21, 22, 33, 61, 23; 64 for kind 10); 0 for another.
int list_window_of_kind(int kind);
// The description a kind opens now (small variant, touch-key assignment); nullptr for another.
const ListWindowDescription* list_description_of_kind(int kind, bool small);
// Creates window `window` at `bounds` (screen coordinates) from a description, hidden, with every
// control and its data browser (returned; 0 when the window could not be made).
platform::BrowserRef build_from_description(int window, const ListWindowDescription& d,
                                            const platform::Rect& bounds);

// Opens, or brings forward and refreshes, the list window of a kind. noShow builds it hidden
// (a report window off screen); small asks for the small variant. 0.
int database(int noShow, int small, int kind);
// Sets up the columns' types, alternating rows and dividers of a list browser and its
// notification callback (kind 10: the Transactions window's, which also fills it); populates it.
int InitialiseBrowser(platform::BrowserRef browser, int kind);
// When the window's open state is 1, sets its info line to the text.
void showrecords(int window, const std::string& text);
// Recreates the report window's pop-ups 5011 (report) and 5012 (search column, hidden).
void make_report_browser_buttons();
// Shows the report window's choices in its pop-ups: the report, the date range, the search type
// and the search column (a value its menu has no item for leaves the pop-up as it is).
void show_report_choices();
// The toolbar's "options": shows the search-type and search-column pop-ups with their choices.
void show_report_search_choices();
