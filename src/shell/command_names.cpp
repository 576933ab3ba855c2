// Names of the internal commands, and of menu commands from the menus themselves.
#include "shell/command_names.h"

#include "platform/geometry.h"
#include "platform/menus.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a command number and item into one line of text, taking the words from the live menus
// first and from a fixed table second. command_name starts with the bare numbers from pair_text,
// asks the platform for the item's title, and falls back on internal_command_name when that title
// is empty. The table is searched by halving, so its rows must stay in ascending number order; a
// row added out of place can make lookups miss it or its neighbours. Nothing here changes state,
// so the functions can be called in any order.
struct Named {
    // The search key, with the same 16-bit type as the command numbers passed in. Two rows with
    // one number would compile, but the lookup would return the first and never reach the second.
    int16_t number;
    // Points at a string literal, which lives as long as the program, so nothing has to free it.
    // Lookups copy it into a std::string.
    const char* name;
};

// Every internal command that some code queues, in number order.
constexpr Named kInternal[] = {
    {225, "card swiped"},
    {226, "post a card payment"},
    {229, "pick the order's customer"},
    {230, "rebuild all databases"},
    {232, "rebuild this database: progress"},
    {233, "rebuild the active list"},
    {234, "assign the chosen contact"},
    {235, "sort"},
    {236, "file maintenance"},
    {237, "stamp and save the order"},
    {239, "open the cash drawer"},
    {240, "card authorisation result"},
    {242, "edit this touch key"},
    {243, "print labels"},
    {245, "new customer's order"},
    {246, "load the payment totals"},
    {247, "label window refresh"},
    {250, "reconcile the drawer"},
    {253, "after an import"},
    {260, "report browser from the report layout"},
    {261, "add from the browser"},
    {262, "new order"},
    {270, "by employee class"},
    {273, "change field label"},
    {274, "ask for the item"},
    {275, "show the on-screen keyboard"},
    {276, "drop-down list of the clicked field"},
    {277, "start-up action"},
    {279, "enter payment"},
    {280, "start a new order"},
    {281, "order tab"},
    {283, "session report"},
    {284, "day-end upload"},
    {285, "fast pay"},
    {286, "seating tab"},
    {291, "clerk only"},
    {297, "hide the backdrop"},
    {301, "report browser button 15"},
    {306, "new order for the contact"},
    {307, "back to the snap-back order"},
    {308, "serial numbers"},
    {309, "touch-pad size"},
    {310, "report view: sales transactions"},
    {311, "report view: purchase orders"},
    {312, "report view: session journal"},
    {314, "next touch key"},
    {315, "report browser button 23"},
    {316, "kit from the add-item window"},
    {317, "kit to order"},
    {318, "session window"},
    {320, "touch-pad defaults"},
    {335, "after the print dialog"},
    {336, "browser key"},
    {341, "gift-card maintenance"},
    {342, "item options"},
    {343, "special pricing"},
    {344, "special pricing"},
    {350, "authorisation window"},
    {408, "add-item window"},
    {423, "select clerk"},
    {424, "close all windows"},
    {503, "redraw the touch pad"},
    {504, "redraw the selling window"},
    {505, "picture for the record"},
    {603, "print step"},
    {605, "order tab print"},
    {606, "back to the order tab"},
    {607, "gift-card edit"},
    {608, "item list"},
    {609, "contact list"},
    {610, "autoprint 2"},
    {611, "autoprint 0"},
    {612, "invoice print"},
    {613, "autoprint 3"},
    {614, "autoprint 4"},
    {615, "print destination"},
    {616, "autoprint 8"},
    {617, "print sequence start"},
    {618, "print field 83"},
    {619, "window resize"},
    {625, "print destination"},
    {801, "rebuild the order lists"},
    {802, "ask for a gift-card amount"},
    {803, "ask for a serial number or text"},
    {804, "ask for the time"},
    {805, "ask for the weight"},
    {806, "ask for the quantity"},
    {807, "ask for the description"},
    {850, "report upload"},
    {901, "authorise a stored card"},
    {2775, "record window command"},
    {3002, "kiosk order release"},
    {3006, "session close"},
    {3011, "after an inventory adjustment"},
    {4006, "cut order lines"},
    {4102, "cash-drawer action"},
    {4103, "start the drawer session"},
    {5000, "sheet default button"},
    {5001, "sheet other button"},
    {5011, "company setup"},
    {6000, "touch-key copy"},
    {6001, "touch-key move"},
    {6002, "touch-key place"},
    {6003, "touch-key clear"},
    {6004, "store components"},
    {6055, "field 97"},
    {15003, "order found"},
    {15007, "redraw"},
    {15011, "record stepper left"},
    {15012, "record stepper right"},
    {15013, "toolbar search"},
    {15017, "find in the item list"},
    {15018, "find in the contact list"},
    {15900, "refresh the window"},
    {15901, "double-click a field"},
    {16000, "Return in a text field"},
    {16001, "preferences done"},
    {16002, "card scan check"},
    {16003, "completed swipe"},
    {16004, "change due"},
    {17100, "sales-day change"},
    {17101, "close the previous day's session"},
    {19000, "toolbar zoom"},
    {19001, "hide the layout palette"},
    {19002, "show the data list"},
    {19003, "contact choice ended"},
    {19004, "id already used"},
    {19200, "item matrix"},
    {31001, "card window"},
    {31002, "card window"},
    {31003, "gift-card request"},
    {31004, "gift-card reply"},
    {31005, "gift-card reload"},
    {31006, "start-up"},
    {31007, "debit payment"},
    {31101, "card reader report"},
    {31102, "card reader disconnected"},
    {31103, "card reader connected"},
    {31117, "card window"},
};

// The item is left out when it is 0, so 1 and 5 give "command 1/5" while 3006 and 0 give "command
// 3006".
std::string pair_text(int16_t number, int16_t item) {
    std::string text = "command " + std::to_string(number);
    if (item != 0) text += "/" + std::to_string(item);
    return text;
}

} // namespace

// The item plays no part here: a number has one name whatever item was queued with it.
std::string internal_command_name(int16_t number) {
    // Finds the first row whose number is not below the one asked for. The lambda takes the row
    // first and the plain number second, the argument order lower_bound calls it with.
    auto it = std::lower_bound(std::begin(kInternal), std::end(kInternal), number,
                               [](const Named& n, int16_t v) { return n.number < v; });
    // Landing on a row does not mean a match: 227 is not in the table and stops at the row for
    // 229, so the numbers are compared. The end test must come first, because a number above 31117
    // leaves no row to read.
    return it != std::end(kInternal) && it->number == number ? it->name : std::string();
}

// The result is never empty, since the numbers are there even when no name is found: 227 with item
// 0 gives just "command 227".
std::string command_name(int16_t number, int16_t item) {
    std::string name = pair_text(number, item);
    const std::string menu = platform::menu_title(number);
    const std::string title = platform::menu_item_title(number, item);
    // The item's title decides, not the menu's: a menu whose item has no title still falls through
    // to the internal names.
    if (!title.empty()) {
        // With an empty menu title the " > " is dropped too, so the item title directly follows
        // the numbers and a space.
        name += " " + (menu.empty() ? std::string() : menu + " > ") + title;
    } else if (const std::string internal = internal_command_name(number); !internal.empty()) {
        name += " " + internal;
    }
    return name;
}
