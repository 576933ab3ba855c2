// The preference table and the pop-up menus of the preferences window (see preference_table.h).
#include "common/preference_table.h"

#include <algorithm>
#include <array>

namespace {

using K = PrefKind;
// The station argument of the row helpers: true puts the number into kStation, false keeps it out.
// Each row is marked on its own account, so linked rows may differ. Check box 33 is station-local,
// while the menu it enables, 142, is shared.
constexpr bool L = true;  // station-local
constexpr bool G = false; // shared

// Shorthands for the row kinds; arguments in the order of PreferenceRow.
constexpr PreferenceRow text(int16_t n, PrefTab tab, PrefColumn col, int8_t row, const char* label,
                             int16_t label_id, bool station, int8_t slot = 0, int16_t width = 0,
                             bool table_service = false, bool hidden = false) {
    // The values fill PreferenceRow by position. The 0 after label_id is the menu and the 0 after
    // station is enabled_by, neither of which a text row has. If the order of the fields changes,
    // all four helpers must change with it, and so must rows 135, 136 and 180, which are written
    // out in braces. Slot sets apart controls that share a column and row: City, State and Zip all
    // sit in row 3 of the left company column, with slots 0, 1 and 2 and widths 110, 40 and 70.
    return {n,        K::Text, tab,     col, row,           slot,   label,
            label_id, 0,       station, 0,   table_service, hidden, width};
}
// Takes no label id, menu or width, so those fields are 0 in each row it builds. The two flags
// come last and are easy to swap: "L, 0, true" (168) marks a table-service row, "L, 0, false,
// true" (172) a hidden one, and 140 sets both.
constexpr PreferenceRow check(int16_t n, PrefTab tab, PrefColumn col, int8_t row, const char* label,
                              bool station, int8_t slot = 0, bool table_service = false,
                              bool hidden = false) {
    return {n, K::Check, tab, col, row, slot, label, 0, 0, station, 0, table_service, hidden, 0};
}
// enabled_by is the number of the check box that governs this menu: 38 for 71, 33 for 142 and 99
// for 154; 0 means that no other preference governs it. It stands before slot and width, so a row
// that needs only those must still pass it: 151 gives "L, 0, 1, 48" for no governing box, slot 1
// and width 48.
constexpr PreferenceRow popup(int16_t n, PrefTab tab, PrefColumn col, int8_t row, const char* label,
                              int16_t menu, bool station, int16_t enabled_by = 0, int8_t slot = 0,
                              int16_t width = 0) {
    // Here the label id is 0 and the menu is filled in, the reverse of a text row. The menu number
    // must match the id of an entry in kMenus. The two false values mean that a row built here is
    // never a table-service or a hidden one.
    return {n, K::Popup, tab,     col,        row,   slot,  label,
            0, menu,     station, enabled_by, false, false, width};
}
// For numbers that belong to the table but have no control in it. The row still matters for its
// station flag: 29 and 82 enter kStation through such rows, while 81 and the role passwords 91-96
// are recorded as shared.
constexpr PreferenceRow none(int16_t n, bool station) {
    return {n, K::None, kNoTab, kLeftColumn, 0, 0, "", 0, 0, station, 0, false, false, 0};
}

// Short forms that let a table row fit on one line. kNoTab has none and is written out where a row
// has no place in the window: in none() and in row 180, which is of kind Check but sits on no tab.
constexpr PrefTab Co = kCompanyTab, It = kItemsPrefTab, Ct = kContactsPrefTab, Or = kOrdersPrefTab,
                  Pr = kPrintingTab, Ge = kGeneralTab;
// Columns within a tab. The row number counts separately in each column, so row 0 of the orders
// tab occurs both in the middle (51) and on the right (68).
constexpr PrefColumn Lf = kLeftColumn, Md = kMiddleColumn, Rt = kRightColumn;

// clang-format off
constexpr PreferenceRow kRows[] = {
    text(10, Co, Lf, 0, "Name", 22, G),
    text(11, Co, Lf, 1, "Address 1", 3501, G),
    text(12, Co, Lf, 2, "Address 2", 25, G),
    text(13, Co, Lf, 3, "City", 24, G, 0, 110),
    text(14, Co, Lf, 3, "State", 3500, G, 1, 40),
    text(15, Co, Lf, 3, "Zip", 3502, G, 2, 70),
    text(16, Co, Lf, 4, "Country", 3503, G),
    text(17, Co, Lf, 5, "Phone", 3504, G),
    text(18, Co, Rt, 3, "Email", 3505, G),
    text(19, Or, Lf, 1, "Tax Rate %", 0, G, 1),
    text(20, Or, Lf, 2, "Tax Rate %", 0, G, 1),
    text(21, Co, Rt, 4, "Fax ", 3506, G),
    check(26, It, Lf, 5, "Supress Zero Dollar Amounts", G),
    check(27, Ct, Lf, 2, "Disable History for Anonymous Sales", G),
    check(28, It, Lf, 1, "Default to taxable items", G),
    none(29, L),
    check(30, It, Lf, 4, "Sell items not in the database", L),
    check(31, It, Lf, 2, "Inventory Items are the default Type", G),
    check(32, Or, Rt, 1, "Enable the Virtual Keyboard ", L),
    check(33, Or, Md, 9, "Credit Card Processor", L),
    check(34, Or, Rt, 3, "Display Splash Page after Sale", L),
    check(35, Or, Rt, 8, "Combine same Items on one line", L),
    check(36, Or, Rt, 7, "Request a Quantity when Selling Items", L),
    check(37, Or, Rt, 6, "New Orders use Anonymous Contact", L),
    check(38, Pr, Lf, 5, "Customer Display Pole", L),
    check(39, Ge, Rt, 11, "Use Smaller Database List Windows", L),
    check(40, Or, Md, 8, "Use Full Screen Order window", L),
    check(42, Ge, Rt, 12, "Use Gradient Window Backgrounds", L),
    check(45, Ge, Lf, 2, "Auto Center Windows ", L),
    check(46, Ge, Lf, 3, "Show help tags", L),
    check(48, Ge, Lf, 4, "Enable voice feedback", L),
    check(49, Co, Lf, 10, "Multiple user Setup ", G, 1),
    check(50, Pr, Lf, 0, "Print a Receipt when Posting", L),
    check(51, Or, Md, 0, "Don't request credit card info", L),
    check(52, Pr, Lf, 8, "Auto-Print when Posting Orders", L),
    check(53, Ge, Lf, 0, "Auto-Index at startup", L),
    text(54, Or, Lf, 1, "Tax Name", 0, G, 2),
    text(55, Or, Lf, 2, "Tax Name", 0, G, 2),
    text(56, Or, Lf, 3, "SO Prefix", 3508, G),
    text(57, Or, Lf, 4, "Start Sales #", 3509, G),
    text(58, Or, Lf, 5, "PO Prefix", 3510, G),
    text(59, Or, Lf, 6, "Start PO #", 67, G),
    text(60, Or, Lf, 7, "Default Type", 3528, G),
    check(62, Or, Rt, 4, "Add Items with Scan or Keyboard", G),
    popup(63, Pr, Lf, 1, "Receipt Printer :", 301, L),
    text(64, It, Lf, 6, "Item Prefix", 3523, G),
    text(65, It, Lf, 7, "ID Increment ", 3524, G),
    check(66, Ct, Lf, 4, "Require Employee Password", G),
    popup(68, Or, Rt, 0, "Tax level ", 300, G),
    check(69, Co, Lf, 6, "Enable Report Uploading", L),
    popup(70, Pr, Lf, 7, "Cash Drawer ", 303, L),
    popup(71, Pr, Lf, 6, "Serial Port ", 302, L, 38),
    text(72, Ct, Lf, 0, "Contact Prefix ", 74, G),
    text(73, Ct, Lf, 1, "Contact Suffix", 75, G),
    popup(76, Ct, Md, 0, "Default Tax level ", 497, G),
    popup(77, Ct, Md, 1, "Default discount ", 496, G),
    popup(78, Pr, Lf, 2, "Receipt format :", 109, L),
    text(79, Or, Lf, 1, "Sales Account", 0, G, 3),
    text(80, Or, Lf, 2, "Sales Account", 0, G, 3),
    none(81, G),
    none(82, L),
    none(83, L),
    text(84, Pr, Rt, 0, "Receipt Message 1", 86, L),
    text(85, Pr, Rt, 3, "Receipt Message 2", 87, L),
    text(89, Pr, Rt, 6, "Display Pole Message", 88, L),
    check(90, Ge, Lf, 6, "Use three decimal places", G),
    none(91, G), none(92, G), none(93, G), none(94, G), none(95, G), none(96, G),
    none(97, G), none(98, G),
    check(99, Or, Rt, 10, "Confirmation sound adding items", L),
    check(100, Or, Rt, 9, "Confirm Price when adding items", L),
    popup(101, Ge, Rt, 2, "Default Layout :", 410, L),
    text(102, Ge, Rt, 9, "Currency Symbol", 103, G),
    check(104, Ge, Lf, 7, "Check for updates at launch", G),
    check(105, Ge, Lf, 5, "Disable all voice feedback", L),
    text(106, Pr, Rt, 9, "Credit Card Terms", 107, L),
    text(108, Co, Rt, 0, "Store ID", 109, G),
    text(110, Co, Lf, 7, "Download URL", 3513, G, 0, 478),
    text(111, Co, Lf, 8, "Store URL", 3514, G, 0, 478),
    check(112, Or, Md, 6, "Process Remote Orders", L),
    popup(113, Ge, Md, 0, "Default TP Shelf ", 417, G),
    none(114, G), none(115, G), none(116, G), none(117, G), none(118, G),
    none(119, G), none(120, G), none(121, G), none(122, G), none(123, G),
    none(125, G),
    check(126, Ge, Lf, 8, "Do not show empty fields", L),
    text(127, Co, Lf, 11, "Client ID", 128, L, 1, 100),
    none(128, L),
    check(129, Ge, Rt, 5, "Use TouchPad in Order window", L),
    none(130, G),
    popup(131, Ge, Rt, 3, "Region :", 411, G),
    check(132, Or, Md, 1, "Allow Debit PIN", G),
    popup(133, Pr, Lf, 3, "Report Printer :", 509, L),
    none(134, G),
    {135, K::Password, Co, Lf, 10, 0, "FTP Account", 3529, 0, G, 0, false, false, 120},
    {136, K::Password, Co, Lf, 11, 0, "FTP Password", 3512, 0, G, 0, false, false, 120},
    text(137, Co, Lf, 9, "Upload URL", 3515, G, 0, 478),
    check(139, Or, Md, 4, "Disable Return key in Payment window", G),
    check(140, Or, Md, 2, "Allow CC Pre-Authorizations", G, 0, true, true),
    check(141, Ge, Rt, 8, "Show the Desktop Window", L),
    popup(142, Or, Md, 10, "  ", 512, G, 33),
    popup(143, Ct, Rt, 0, "GC Program", 531, G),
    popup(150, Ge, Rt, 6, "TouchPad Cols. :", 412, L, 0, 0, 48),
    popup(151, Ge, Rt, 6, " TP Rows :", 412, L, 0, 1, 48),
    popup(152, Ge, Rt, 0, "Toolbar Type :", 416, L),
    check(153, Ge, Lf, 1, "Confirm Quit Lorvik", L),
    popup(154, Or, Rt, 11, "Sound Type  :", 413, L, 99, 1),
    popup(155, Ct, Rt, 3, "Gift Card Min. Digits ", 529, G),
    text(156, Ct, Rt, 1, "Min. GC Amount", 555, G),
    text(157, Ct, Rt, 2, "Max. GC Amount", 556, G),
    check(158, Ge, Rt, 4, "Auto-Adjust Order Layout", G),
    text(159, Ct, Md, 3, "Redeem Point Value", 557, G),
    text(160, Ct, Md, 4, "Dollar Point Value", 558, G),
    check(162, Ct, Lf, 3, "Require Employee Log On", G),
    popup(163, Ge, Rt, 1, "Toolbar Icons :", 414, L),
    text(164, It, Lf, 0, "Default Item ID", 3516, G),
    text(165, It, Rt, 0, "Printer 3 filter", 3517, G, 0, 0, true),
    text(166, It, Rt, 1, "Printer 4 filter", 3518, G, 0, 0, true),
    text(167, It, Rt, 2, "Printer 5 filter", 3519, G, 0, 0, true),
    check(168, Or, Rt, 2, "Choose Location when creating Orders", L, 0, true),
    check(169, Or, Rt, 5, "Enable Tip Handling and Reporting", L, 0, true, true),
    text(170, Ct, Md, 5, "Redeem Points Threshold", 559, G),
    check(171, Ge, Rt, 7, "Use the Backdrop Window", L),
    check(172, Ct, Lf, 7, "Collect Info at Sale on Post", L, 0, false, true),
    text(173, Ct, Lf, 8, "", 0, L, 0, 0, false, true),
    check(174, Or, Md, 5, "Divide price entries by 100", L),
    check(175, Or, Md, 3, "SEND Orders to In Process List", L),
    check(176, Pr, Lf, 10, "Record Printer Counts", L, 0, false, true),
    check(177, Ct, Lf, 5, "Log Employees in Tran. Journal", L),
    none(178, G),
    check(179, Ct, Lf, 6, "Clerk Mag swipe to start Sale", L),
    {180, K::Check, kNoTab, Lf, 0, 0, "", 0, 0, L, 0, false, false, 0}, // no control: saves 0
    check(181, It, Lf, 3, "No negative stock quantities", L),
    text(182, Ge, Rt, 10, "Database List font size", 3520, L, 0, 50),
    none(183, L),
    popup(184, It, Rt, 3, "Default Label :  ", 405, L),
    none(185, G),
    none(186, L),
    popup(187, Pr, Lf, 4, "Receipt Copies : ", 510, L),
    check(188, Or, Md, 7, "Secure Orders", L),
    check(189, Pr, Lf, 9, "Secure Receipt Printing ", L),
    check(190, Or, Rt, 12, "Download orders from X-Cart", L),
    popup(191, Or, Rt, 13, "Poll interval ", 415, L),
    check(192, Ge, Lf, 12, "Arrow Keys Scroll Orders", L),
    check(193, Ge, Lf, 13, "Use Helper Applications ", L),
    check(194, Ge, Lf, 10, "Enable Database Window Toolbars", L),
    check(195, Ge, Lf, 11, "Disable window resizing", L),
    check(196, Ge, Lf, 9, "Order Window Toolbar On", L),
};
// clang-format on

constexpr auto make_station_list() {
    // The size must equal the number of station rows in kRows, which the assertion on the count
    // below enforces. With fewer rows the unused places would stay 0 behind the last number and
    // break the ascending order that the binary search needs.
    std::array<int16_t, 73> out{};
    size_t k = 0;
    // Copies in table order, so the list comes out ascending without a sort. Rows 10 to 28 are
    // shared and skipped, then 29 and 30 are taken, 31 is skipped and 32 becomes the third entry.
    // The test on k stops a surplus row from writing past the end; the count assertion then
    // reports it.
    for (const PreferenceRow& r : kRows)
        if (r.station && k < out.size()) out[k++] = r.number;
    return out;
}
// Worked out at compile time from the station flags, so there is no second list to maintain by
// hand. To move a preference between station and shared, change its row and then the count of 73.
constexpr auto kStation = make_station_list();

// Both lookups rest on this order: preference_row searches kRows by halving, and
// is_station_preference does the same in the list copied from it.
constexpr bool rows_ascending() {
    // Starts at 1 because each row is compared with the one before it. The test is >=, so a number
    // entered twice fails as well as one out of place; with a duplicate, preference_row would only
    // ever find the first of the two.
    for (size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].number >= kRows[i].number) return false;
    return true;
}
// A new row must go in at its numeric place, not at the end or beside related settings; otherwise
// the build stops here.
static_assert(rows_ascending(), "the rows are kept in number order");
// Adding or removing a station-local row means changing 73 here, in the message and in the array
// size in make_station_list.
static_assert(
    [] {
        int n = 0;
        // Counts without the limit that make_station_list applies, so a 74th station row gives 74
        // here and fails the comparison instead of being dropped from the list unnoticed.
        for (const PreferenceRow& r : kRows)
            n += r.station ? 1 : 0;
        return n;
    }() == 73,
    "73 station-local numbers");

// The pop-up menus. Positions whose meaning a preference gives are named for it; the rest are
// separators so that the meaningful positions never move.
const std::vector<PreferenceMenu> kMenus = {
    // 78: the print form of receipts (the layout engine's print form numbers).
    {109,
     {"Invoice", "Receipt", "Sales Order", "Packing Slip", "Quote", "Statement", "Work Order",
      "Credit Card Receipt"}},
    // 68: the tax level of new items; 5, 6, 7 and 9 are the tax-inclusive modes 1-4.
    {300,
     {"Level 1", "Level 2", "Level 3", "Level 4", "Tax Included 1", "Tax Included 2",
      "Tax Included 3", "Level 8", "Tax Included 4"}},
    // 63: the receipt-printer kind: 1 page printer, 3 serial printer, 4 receipt printer.
    {301, {"Page Printer", "No Receipt Printer", "Serial Printer", "Receipt Printer"}},
    // 71: the serial port of the display pole and drawer.
    {302, {"Port 1", "Port 2"}},
    // 70: the drawer kick: 3 BEL, 4 eight dashes, 6 ESC p; others send nothing.
    {303, {"None", "-", "Bell Code", "Dash Code", "-", "Escape Code"}},
    // 184: the label sheet formats.
    {405,
     {"Address Labels", "Shipping Labels", "Full Sheet", "Item Labels", "-", "Custom 1", "Custom 2",
      "Custom 3"}},
    {406,
     {"Address Labels (metric)", "Shipping Labels (metric)", "Full Sheet (A4)",
      "Item Labels (metric)", "-", "Custom 1", "Custom 2", "Custom 3"}},
    // 101: the screen layout files.
    {410, {"Layout 1", "Layout 2", "Layout 3", "Layout 4", "Layout 5"}},
    // 131: the region: 3 and 4 own denominations, 6 system currency, 8 whole currency.
    {411,
     {"United States", "-", "Region 3", "Region 4", "-", "System Currency", "-", "Whole Currency"}},
    // 150, 151: columns and rows of a touch-key page.
    {412, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"}},
    // 154: the confirmation sound.
    {413, {"Beep", "Click", "Chime", "Voice"}},
    // 163: the toolbar icon styles 1-4.
    {414, {"Large Icons", "Small Icons", "Text Only", "Icons and Text"}},
    // 191: the web-store poll interval.
    {415,
     {"None", "500 ticks", "2 Minutes", "3 Minutes", "4 Minutes", "5 Minutes", "10 Minutes",
      "15 Minutes", "20 Minutes", "20 Minutes ", "30 Minutes", "1 Hour"}},
    // 152: the toolbar: 1 none, 2 vertical, 3 horizontal.
    {416, {"No Toolbar", "Vertical", "Horizontal"}},
    // 113: the touch-key shelf shown first.
    {417, {"Shelf 1", "Shelf 2", "Shelf 3", "Shelf 4", "Shelf 5"}},
    // 77: a new contact's discount.
    {496, {"Discount 1", "Discount 2", "Discount 3", "Discount 4", "Discount 5"}},
    // 76: a new contact's tax level is the item number less 1.
    {497, {"Level 0", "Level 1", "Level 2", "Level 3", "Level 4"}},
    // 133: 1 reports on the receipt printer, 2 on the full-page printer.
    {509, {"Receipt Printer", "Full Page Printer"}},
    // 187: receipt copies.
    {510, {"1 Copy", "2 Copies", "3 Copies", "4 Copies", "5 Copies"}},
    // 142: 2 the card client application, 4 the USB card reader.
    {512, {"None", "Card Client", "-", "USB Card Reader"}},
    // 155: the smallest number of digits of a gift card number.
    {529, {"4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}},
    // 143: 2 the in-house programme, 4 the card reader's.
    {531, {"None", "In-House", "-", "Card Reader"}},
};

} // namespace

// The span refers to the constant table itself, so it and pointers to its rows stay valid for the
// whole run. Rows come in number order, not in the order of the window; tab, column, row and slot
// give the placing.
std::span<const PreferenceRow> preference_rows() {
    return kRows;
}

// Returns null for a number without a row, such as 22 or 200, so callers must test the result. A
// row of kind None is still found and returned.
const PreferenceRow* preference_row(int number) {
    // Finds the first row whose number is not below the one asked for. That is the wanted row only
    // if the numbers are equal: asking for 22 stops at row 26, the next one present.
    auto it = std::lower_bound(std::begin(kRows), std::end(kRows), number,
                               [](const PreferenceRow& r, int n) { return r.number < n; });
    // The end test has to come first. Any number above 196, the last row, leaves the iterator at
    // the end, where there is no row to read.
    return it != std::end(kRows) && it->number == number ? &*it : nullptr;
}

// None has two meanings here: the number has no row (22), or its row has no control (29). Where
// the difference matters, use preference_row. Number 180 yields Check although it is on no tab.
PrefKind preference_kind(int number) {
    const PreferenceRow* r = preference_row(number);
    return r ? r->kind : PrefKind::None;
}

// Ascending and without duplicates, as kRows is; it starts at 29 and ends at 196.
std::span<const int16_t> station_preferences() {
    return kStation;
}

// A number without a row gives false, the same answer as a shared preference.
bool is_station_preference(int number) {
    return std::binary_search(kStation.begin(), kStation.end(), int16_t(number));
}

// Unlike the rows and the station list, the menus are held in a vector that is filled at program
// start, so the span should not be taken from the initialiser of a global in another source file.
// Stored values count menu positions from 1: in menu 301 value 4 is "Receipt Printer", which is
// why the "-" entries must keep their places.
std::span<const PreferenceMenu> preference_menus() {
    return kMenus;
}
