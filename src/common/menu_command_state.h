// What the File, Edit and Command menus' cases hand to the record windows, the browsers and the
// layout designer: the customer picking of the next order, the record being added, the find
// window's target, the undo counter and the report browser's requests.
#pragma once

#include <cstdint>
#include <string>

// 2: the next New Order picks its customer from the contact list; 1: it opens the scan window.
inline int16_t g_scancustomer = 0;
// 1 once a customer was picked for the next order.
inline int16_t g_customerpicked = 0;
// Set together when the contact list's choice is to start an order for the picked contact.
inline int16_t g_select_newcustomer_from_browser = 0;
inline int16_t g_selectcontact_startorder = 0;
// The find window's target: 1 records, 0 orders.
inline int16_t g_find_database = 0;
// The item row that Add Items from List adds from the items window.
inline int32_t g_shadow_record = 0;
// 0 while the home window's File > Open reloads its pictures without indexing.
inline int16_t g_autoindex = 0;
// 1 while a record being added is not yet stored.
inline int16_t g_addnewrecord = 0;
// The layout-mode undo counter: 50 when no change is stored.
inline int16_t g_undo_level = 50;

// Report browser requests: the item history wanted, the last search text, the report to open.
inline int16_t gItemHistory = 0;
inline std::string g_last_browser_search_data;
inline int16_t g_openthis_report = 0;

// Sets every global above back to its value at program start.
inline void reset_menu_commands() {
    g_scancustomer = 0;
    g_customerpicked = 0;
    g_select_newcustomer_from_browser = 0;
    g_selectcontact_startorder = 0;
    g_find_database = 0;
    g_shadow_record = 0;
    g_autoindex = 0;
    g_addnewrecord = 0;
    g_undo_level = 50;
    gItemHistory = 0;
    g_last_browser_search_data = {};
    g_openthis_report = 0;
}
