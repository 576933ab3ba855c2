// The menu bar: every menu, submenu, pop-up and contextual menu with its numbers, titles, keys
// and starting states, and the builders that fill menus from data.
//
// Every command a user can give from a menu is the pair (menu number, item number), items
// counted from 1 with separators. The tables in menu_bar.cpp are that vocabulary; the
// dispatcher and the command topics act on the pairs, and code anywhere queues the same pairs.
// Which items are enabled, checked or retitled later is the menu-state topic's rule.
#pragma once

#include "common/command_numbers.h"

#include <cstdint>
#include <string>

// Builds the whole menu bar once, from start-up; the contextual menus only on the first call.
int menu_init();
// Creates the Edit menu with items 1-8.
int SetUpEditMenu();
// Titles `item` of `parent`, enables it and attaches `submenu` to it, creating that menu empty.
// -1 when the parent menu does not exist.
int MakeHierMenu(int16_t parent, int16_t item, const std::string& title, int16_t submenu);
// Queues (menu, item).
int menu_selection(int16_t menu, int16_t item);
// Fills the report-name menu 1123 from the report names of a table (1 items, 2 contacts,
// 3 orders, 7 journal); other tables leave it as it is.
int build_report_menu(int16_t table);
// Like build_report_menu by report kind (1 items, 2 contacts, 3 transactions, 4 orders), then
// rebuilds the field menu and the report browser's two pop-up buttons.
int MakeReportMenu(int16_t kind);
// Fills the field menu 111 from layout layer `layer` (0-110), then the settings and attribute
// menus 110 and 105.
int buildfieldmenu(int16_t layer);
// Fills the control menu 112 from layout layer `layer`.
int buildcommandmenu(int16_t layer);
// Stores a field name chosen from a menu and asks for a redraw.
int menu_field(const std::string& text);
// Fills the search-column menu 1122 from the browser's column labels.
int build_browser_menu();

// The title a menu-bar item shows: the "/X" key marker of its table title taken out.
std::string menu_item_shown_title(const std::string& table_title);
// The field-menu title of cell `cell` on layer `layer`; `order_columns` marks the order-line
// columns 40-57 of the sales-order layer.
std::string field_menu_title(int16_t layer, int16_t cell, bool order_columns);

