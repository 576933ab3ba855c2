// Menus by number: the menu bar, its menus and submenus, pop-up and contextual menus.
//
// A menu is known by its number; its items are numbered from 1 in the order they were added,
// separators included, and keep their numbers wherever the desktop shows them (an item moved
// into the application menu still answers as its own menu's item). Titles are the system's 8-bit
// texts. A choice from the menu bar (or by a key equivalent) is handed to the menu vector as
// (menu, item); a contextual menu instead returns its choice to the code that showed it.
//
// Key equivalents: Command is Ctrl. When two items share a key, only an enabled one answers it,
// so the desktop never sees two live items on one key; both still show the key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A key equivalent: a letter or digit with Ctrl (and Shift), or a function key alone.
struct MenuKey {
    char key = 0;       // upper-case letter or digit; 0 = none
    bool shift = false; // Shift is held as well
    int function = 0;   // 1-12 for F1-F12 (no modifier); 0 = none
    bool operator==(const MenuKey&) const = default;
    bool empty() const { return key == 0 && function == 0; }
};

// Standard commands that the desktop's own text fields and panels answer.
enum class MenuCommand { None, Cut, Copy, Paste, SelectAll, ShowFonts };

// Where the desktop's application menu puts an item.
enum class AppMenuRole { About, Preferences, Quit };

// Item states as the system sets them: disabled, enabled, enabled with a check mark.
enum : int16_t { kItemOff = 0, kItemOn = 1, kItemChecked = 2 };

// The menu vector: receives every choice of a menu reachable from the menu bar.
using MenuHandler = void (*)(int16_t menu, int16_t item);
void menu_set_handler(MenuHandler handler);

// Creates an empty menu. False (and nothing made) when the number is taken.
bool menu_create(int16_t menu, const std::string& title);
bool menu_exists(int16_t menu);
std::string menu_title(int16_t menu);
// Removes every item (submenus attached to them stay as menus of their own).
void menu_clear(int16_t menu);
// Number of items, separators included.
int16_t menu_count(int16_t menu);

// Appends an item or a separator; the new item's number, or 0 when the menu does not exist.
int16_t menu_append(int16_t menu, const std::string& title, MenuKey key = {}, bool enabled = true);
int16_t menu_append_separator(int16_t menu);

// Puts a menu at the end of the menu bar / takes it out.
void menu_insert_in_bar(int16_t menu);
void menu_remove_from_bar(int16_t menu);
// The menus of the bar, in order (the application menu first when the desktop shows one there).
std::vector<int16_t> menu_bar_menus();
// The application menu: its own items go first, then the items moved into it.
void menu_make_application_menu(int16_t menu);
// Moves an item into the application menu with a role; it keeps its number in its own menu and
// stops showing there. A separator right before it may be hidden with it.
void menu_move_to_application_menu(int16_t menu, int16_t item, AppMenuRole role,
                                   bool hide_separator_before);
// The standard Window menu of the desktop (minimise and zoom the front window).
void menu_add_window_menu();

// Item operations. Items that do not exist are ignored; reads then return the neutral value.
void menu_item_set_title(int16_t menu, int16_t item, const std::string& title);
std::string menu_item_title(int16_t menu, int16_t item);
void menu_item_set_key(int16_t menu, int16_t item, MenuKey key);
MenuKey menu_item_key(int16_t menu, int16_t item);
void menu_item_enable(int16_t menu, int16_t item, bool enabled);
bool menu_item_enabled(int16_t menu, int16_t item);
void menu_item_check(int16_t menu, int16_t item, bool checked);
bool menu_item_checked(int16_t menu, int16_t item);
// The system's one call: state 0 off, 1 on, 2 on with a check mark (on and off drop the mark);
// a non-empty text replaces the title.
void menu_item_set(int16_t menu, int16_t item, int16_t state, const std::string& text = {});
bool menu_item_is_separator(int16_t menu, int16_t item);
bool menu_item_visible(int16_t menu, int16_t item);
void menu_item_set_command(int16_t menu, int16_t item, MenuCommand command);
// Attaches `submenu` (which must exist) to the item; false when either is missing.
bool menu_item_set_submenu(int16_t menu, int16_t item, int16_t submenu);
int16_t menu_item_submenu(int16_t menu, int16_t item);
// The menu's items drawn in this font (empty family keeps the desktop's).
void menu_set_font(int16_t menu, const std::string& family, int points);

// The item (menu, item) that answers a key now, or {0, 0} when none does.
struct MenuChoice {
    int16_t menu = 0;
    int16_t item = 0;
    bool operator==(const MenuChoice&) const = default;
};
MenuChoice menu_key_owner(MenuKey key);

// Chooses an item as a person would: an enabled item of a menu reachable from the bar reaches
// the menu vector. False when the item is missing, disabled or a separator.
bool menu_choose(int16_t menu, int16_t item);

// Shows a contextual menu at a point of the screen and waits for the choice. Contextual menus
// report an entry of their own two below its position (the first entry as -1); an entry of one
// of their submenus keeps its position. {0, 0} when dismissed.
MenuChoice menu_popup_contextual(int16_t menu, int16_t x, int16_t y);

// For tests: the next contextual menu answers at once with the entry at `position` of `menu`
// (menu 0 = the contextual menu itself; position 0 = dismissed) instead of waiting for a person.
void test_menu_popup_answer(int16_t menu, int16_t position);
// For tests: the screen point the last contextual menu was asked to open at.
void test_last_contextual_point(int16_t& x, int16_t& y);

// Shows the application's menu bar across the top of the screen (where the desktop keeps no
// global menu bar of its own, this strip is it; windows stay below it).
void menu_bar_show();
bool menu_bar_visible();

// Draws the menu bar (and, when `open_menu` is not 0, that menu opened under it) into a PNG.
bool menu_bar_snapshot(const std::string& png_path, int16_t open_menu = 0);

} // namespace platform
