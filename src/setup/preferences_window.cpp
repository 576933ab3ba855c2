// The preferences window and the reading and saving of its controls (see preferences_window.h).
#include "setup/preferences_window.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/preference_table.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/crypto.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/secrets.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/file_status.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "touchkeys/floating_toolbar.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace {

using platform::ControlKind;
using platform::Rect;
using platform::TextJust;

constexpr int W = kPreferencesWindow;
constexpr int kRowTop = 62;           // first row of a pane
constexpr int kRowStep = 24;          // one row
constexpr int kRowHeight = 20;        // a control's height
constexpr int kLabelMargin = 6;       // room a label keeps beside its text
constexpr int kPopupTitleBase = 4000; // a pop-up's title is static text 4000 + N
constexpr int kStationFolderNumber = kStationFolder;
constexpr std::string_view kStationFileName = "LocalPreferences";
constexpr int kFirstSecurityEntry = 91; // 91-98: Security Setup's
constexpr int kLastSecurityEntry = 98;

// Fields whose Return types a line break instead of saving.
constexpr int kMessageFields[] = {84, 85, 89, 106};
// The tax grid: row labels, rates, names, accounts (a name such as "Sales Tax" shows whole).
constexpr int16_t kGridX[] = {35, 94, 140, 222};
// Paired with kGridX by slot: slot 1 runs from 94 to 136, so its field is 42 wide.
constexpr int16_t kGridRight[] = {90, 136, 218, 265};

// The texts of 1-399 as the window loaded them: a save writes only what differs.
std::array<std::string, kLastSavedPreference + 1> g_loaded;

Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

bool is_message_field(int id) {
    return std::find(std::begin(kMessageFields), std::end(kMessageFields), id) !=
           std::end(kMessageFields);
}

// These six fields take both edges from the tax grid instead of the placer, so their slot must be
// 0-3, the range of kGridX.
bool in_grid(int n) {
    return n == 19 || n == 20 || n == 54 || n == 55 || n == 79 || n == 80;
}

// --- places ----------------------------------------------------------------------------------

struct Columns {
    // Indexed by the part of the pane. On a tab with two parts the middle entry is 0 in both
    // arrays, so nothing may be placed in the middle part there.
    int16_t x[3];
    int16_t edge[3];
};
// By tab 1-6: where each part starts and ends.
constexpr Columns kColumns[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{35, 0, 430}, {420, 0, 750}},     // Company
    {{35, 0, 430}, {420, 0, 750}},     // Items
    {{35, 275, 510}, {265, 500, 750}}, // Contacts
    {{35, 275, 510}, {265, 500, 750}}, // Orders
    {{35, 0, 440}, {430, 0, 750}},     // Printing
    {{35, 255, 470}, {245, 460, 750}}, // General
};

// Tabs with a middle part have narrower columns, so their text fields are capped at 125 instead of
// 200 and their labels start at 100 wide instead of 95.
bool three_parts(int tab) {
    return tab == kContactsPrefTab || tab == kOrdersPrefTab || tab == kGeneralTab;
}

// Row 3 starts at 62 + 3 * 24 = 134. A control is 20 high, which leaves 4 between rows.
int row_y(int row) {
    return kRowTop + row * kRowStep;
}

// The controls that are not preferences, placed like the rows.
enum class ExtraKind { Button, Label, Heading, Check };
struct Extra {
    int16_t id;
    PrefTab tab;
    PrefColumn column;
    int8_t row;
    int8_t slot;
    ExtraKind kind;
    const char* text;
    // Used for buttons and check boxes only. Labels and headings run to the edge of their part or
    // grid column, so theirs is 0.
    int16_t width;
};
constexpr Extra kExtras[] = {
    {kPrefsCompanyLogo, kCompanyTab, kRightColumn, 1, 0, ExtraKind::Button, "Set Company Logo",
     150},
    {kPrefsCompanyLogoName, kCompanyTab, kRightColumn, 2, 0, ExtraKind::Label, "Filename : ", 0},
    {124, kItemsPrefTab, kRightColumn, 4, 0, ExtraKind::Button, "Price Rounding", 130},
    {kPrefsTableService, kItemsPrefTab, kRightColumn, 5, 0, ExtraKind::Check,
     "Table service (tables, kitchen and bar printers)", 300},
    {134, kItemsPrefTab, kRightColumn, 4, 1, ExtraKind::Button, "Default Options", 130},
    {1557, kContactsPrefTab, kMiddleColumn, 2, 0, ExtraKind::Heading, "Loyalty Points", 0},
    {3527, kOrdersPrefTab, kLeftColumn, 0, 1, ExtraKind::Heading, "Tax Rate %", 0},
    {3507, kOrdersPrefTab, kLeftColumn, 0, 2, ExtraKind::Heading, "Tax Name", 0},
    {3511, kOrdersPrefTab, kLeftColumn, 0, 3, ExtraKind::Heading, "Sales Account", 0},
    {43, kOrdersPrefTab, kLeftColumn, 1, 0, ExtraKind::Label, "Sales Tax 1", 0},
    {44, kOrdersPrefTab, kLeftColumn, 2, 0, ExtraKind::Label, "Sales Tax 2", 0},
    {12333, kPrintingTab, kLeftColumn, 11, 0, ExtraKind::Button, "CUPS Setup", 120},
    {12334, kPrintingTab, kLeftColumn, 11, 1, ExtraKind::Button, "Assign Printers", 120},
    {kPrefsReceiptLogo, kPrintingTab, kLeftColumn, 11, 2, ExtraKind::Button, "Set Receipt Logo",
     120},
    {kPrefsReceiptLogoName, kPrintingTab, kLeftColumn, 12, 2, ExtraKind::Label, "Filename : ", 0},
};

// A control to make: its id, kind, place, text, and the pane it lives in.
struct Made {
    int id;
    int pane;
    Rect place;
};

// The places of every control of a pane, computed from the table: parts left to right, rows top
// to bottom, a shared row filled from the left.
class Placer {
public:
    // One placer serves one tab. It remembers how far each row of each part is filled, so controls
    // must arrive in slot order: the cursor only moves right.
    explicit Placer(int tab) : tab_(tab) {}

    // The next free left edge of (column, row) after the slots already placed there.
    int cursor(PrefColumn column, int row, int slot) {
        auto it = right_.find({column, row});
        // A control that ended at 200 puts the next one in its row at 208.
        if (it != right_.end()) return it->second + 8;
        return kColumns[tab_].x[column] + (slot > 0 ? 20 : 0); // alone in its row: indented
    }
    void took(PrefColumn column, int row, int right) {
        int& r = right_[{column, row}];
        // The larger edge is kept, so recording a narrower control later cannot pull the cursor
        // back over one already placed.
        r = std::max(r, right);
    }
    int edge(PrefColumn column) const { return kColumns[tab_].edge[column]; }

private:
    int tab_;
    std::map<std::pair<int, int>, int> right_;
};

int label_width(int tab) {
    return three_parts(tab) ? 100 : 95;
}

// The width a one-line label of the window's label font needs, at least `least`.
int fitted_label_width(const std::string& text, int size, int least) {
    // Measuring needs the window's port and its label font, so the current port is noted here and
    // put back afterwards. A port of 0 means there was none to restore.
    const int port = platform::port_window();
    platform::set_port_window(W);
    platform::text_font(platform::kSystemFont);
    platform::text_size(size);
    platform::text_face(0);
    const int needed = platform::string_width(text) + kLabelMargin;
    if (port != 0) platform::set_port_window(port);
    return std::max(least, needed);
}

int popup_title_width(const PreferenceRow& r) {
    if (r.number == 63 || r.number == 78 || r.number == 133 || r.number == 187) return 100;
    // An estimate of 6 per character plus 8, not a measurement: a title of 10 characters gets 68.
    // The four numbers above take a fixed 100 instead.
    return int(std::string_view(r.label).size()) * 6 + 8;
}

void set_font(int control, int font, int size, int style, TextJust just) {
    platform::ControlFont f;
    f.font = font;
    f.size = size;
    f.style = style;
    f.just = just;
    platform::set_control_font(W, control, f);
}

int arial() {
    // Looked up on first use and kept, since field_font asks for it for each text field.
    static int number = platform::font_number("Arial");
    return number;
}

void label_font(int id, int size, TextJust just) {
    set_font(id, platform::kSystemFont, size, 0, just);
}

// A number in neither list gets bold 14, so a new field needs an entry only when it should look
// different.
void field_font(int n) {
    static constexpr int kPlain13[] = {54, 55, 108, 110, 111, 137, 135, 136};
    static constexpr int kBold13[] = {72,  73,  79,  80,  84,  85,  89, 102,
                                      106, 156, 157, 159, 160, 170, 173};
    auto has = [n](auto& list) {
        return std::find(std::begin(list), std::end(list), n) != std::end(list);
    };
    if (has(kPlain13))
        set_font(n, arial(), 13, 0, TextJust::Left);
    else if (has(kBold13))
        set_font(n, arial(), 13, platform::kBold, TextJust::Left);
    else
        set_font(n, arial(), 14, platform::kBold, TextJust::Left);
}

void embed(int pane, int id) {
    platform::embed_in_pane(W, kPrefsTabs, pane, id);
}

void make_row(const PreferenceRow& r, Placer& placer) {
    // The tab number doubles as the pane number, so the control appears only with its own tab.
    const int pane = r.tab;
    const int y = row_y(r.row);
    const int edge = placer.edge(r.column);
    switch (r.kind) {
    case PrefKind::Check: {
        const int x = placer.cursor(r.column, r.row, r.slot);
        // A box in the first slot takes the whole width of its part. A later one gets at most 200
        // and stops at the edge: in a part ending at 420, a box at 163 ends at 363 and one at 300
        // ends at 420.
        const int right = r.slot > 0 ? std::min(edge, x + 200) : edge;
        platform::create_check_box(W, r.number, ltrb(x, y, right, y + kRowHeight), r.label);
        label_font(r.number, 11, TextJust::Left);
        placer.took(r.column, r.row, right);
        embed(pane, r.number);
        break;
    }
    case PrefKind::Popup: {
        const int x = placer.cursor(r.column, r.row, r.slot);
        const int title = kPopupTitleBase + r.number;
        const int tw = popup_title_width(r);
        platform::create_control(W, title, ControlKind::StaticText, ltrb(x, y + 2, x + tw, y + 18),
                                 r.label);
        label_font(title, 10, TextJust::Right);
        const int px = x + tw + 4;
        // A width given in the table is used as it stands. Without one the pop-up is at most 150
        // wide and stops at the part's edge.
        const int pw = r.width > 0 ? r.width : std::min(150, edge - px);
        platform::create_popup_button(W, r.number, ltrb(px, y, px + pw, y + kRowHeight), r.menu);
        label_font(r.number, 11, TextJust::Left);
        placer.took(r.column, r.row, px + pw);
        embed(pane, title);
        embed(pane, r.number);
        break;
    }
    case PrefKind::Text:
    case PrefKind::Password: {
        // Label and field together reach 66 below the row's top, so they also cover the next two
        // rows, which the table must leave free. They are not recorded with the placer, so a
        // control put in the same row would start over them.
        if (is_message_field(r.number)) { // the label above a field of several lines
            const int x = kColumns[r.tab].x[r.column];
            platform::create_control(W, r.label_id, ControlKind::StaticText,
                                     ltrb(x, y, x + 298, y + 16), r.label);
            label_font(r.label_id, 11, TextJust::Left);
            platform::create_multiline_edit(W, r.number, ltrb(x, y + 18, x + 298, y + 66), "");
            field_font(r.number);
            embed(pane, r.label_id);
            embed(pane, r.number);
            break;
        }
        int fx, fw;
        // Grid fields ignore the cursor, so that rates, names and accounts line up under their
        // headings whatever the width of the labels beside them.
        if (in_grid(r.number)) {
            fx = kGridX[r.slot];
            fw = kGridRight[r.slot] - fx;
        } else {
            int x = placer.cursor(r.column, r.row, r.slot);
            if (r.slot == 0 && r.label_id != 0) {
                // A label longer than the column's labels pushes its field along: never cut.
                const int size = r.label_id == 103 || r.label_id == 3520 ? 11 : 10;
                // The label is widened to its measured text when that exceeds the usual width. On
                // the Company tab a text measuring 120 gives a label of 126, and the field then
                // starts at 35 + 126 + 5 = 166 instead of 135.
                const int lw = fitted_label_width(r.label, size, label_width(r.tab));
                platform::create_control(W, r.label_id, ControlKind::StaticText,
                                         ltrb(x, y + 2, x + lw, y + 18), r.label);
                label_font(r.label_id, size, TextJust::Right);
                embed(pane, r.label_id);
                x += lw + 5;
            } else if (r.label_id != 0 && (r.number == 14 || r.number == 15)) {
                // "State" and "Zip" stand above their fields, hidden.
                const int w = r.width;
                platform::create_control(W, r.label_id, ControlKind::StaticText,
                                         ltrb(x, y - 16, x + w, y - 2), r.label);
                label_font(r.label_id, 10, TextJust::Left);
                platform::hide_control(W, r.label_id);
                embed(pane, r.label_id);
            } else if (r.label_id != 0) { // a label of its own beside, in a shared row
                const int lw = 60;
                platform::create_control(W, r.label_id, ControlKind::StaticText,
                                         ltrb(x, y + 2, x + lw, y + 18), r.label);
                label_font(r.label_id, 10, TextJust::Right);
                embed(pane, r.label_id);
                x += lw + 5;
            }
            fx = x;
            // Without a width in the table the field fills what is left of its part, up to the
            // cap: from 135 in a part ending at 420, 285 is free and the field gets 200.
            fw = r.width > 0 ? r.width : std::min(three_parts(r.tab) ? 125 : 200, edge - fx);
        }
        const auto kind =
            r.kind == PrefKind::Password ? ControlKind::PasswordText : ControlKind::EditText;
        platform::create_control(W, r.number, kind, ltrb(fx, y, fx + fw, y + kRowHeight));
        field_font(r.number);
        platform::set_control_reports_typing(W, r.number);
        placer.took(r.column, r.row, fx + fw);
        embed(pane, r.number);
        break;
    }
    case PrefKind::None:
        break;
    }
    // Hiding comes last, after the placer has recorded the control, so a hidden field still keeps
    // its room in the row.
    if (r.hidden) platform::hide_control(W, r.number);
}

void make_extra(const Extra& e, Placer& placer) {
    const int y = row_y(e.row);
    // The first three rows on the left of the Orders tab belong to the tax grid and take its
    // column edges. Elsewhere the slot handed to the cursor is 0, so an extra alone in its row is
    // not indented.
    int x = e.tab == kOrdersPrefTab && e.column == kLeftColumn && e.row <= 2
                ? kGridX[e.slot]
                : placer.cursor(e.column, e.row, 0);
    // Places the file name under its button. With three buttons of 120 and gaps of 8 in row 11,
    // the third starts at 35 + 2 * 128 = 291, and this gives the same left edge one row below.
    if (e.id == kPrefsReceiptLogoName) x = kColumns[e.tab].x[e.column] + 2 * 128;
    int right = x;
    switch (e.kind) {
    case ExtraKind::Button:
        right = x + e.width;
        platform::create_control(W, e.id, ControlKind::PushButton, ltrb(x, y, right, y + 20),
                                 e.text);
        label_font(e.id, 11, TextJust::Center);
        break;
    case ExtraKind::Check:
        right = x + e.width;
        platform::create_check_box(W, e.id, ltrb(x, y, right, y + kRowHeight), e.text);
        label_font(e.id, 11, TextJust::Left);
        break;
    case ExtraKind::Label:
    case ExtraKind::Heading: {
        const bool grid = e.tab == kOrdersPrefTab && e.row <= 2;
        right = grid ? kGridRight[e.slot] : placer.edge(e.column);
        // The tax grid's narrow headings take two lines, rising above their row.
        const int top = grid && e.kind == ExtraKind::Heading ? y - 10 : y + 2;
        platform::create_control(W, e.id, ControlKind::StaticText, ltrb(x, top, right, y + 18),
                                 e.text);
        label_font(e.id, e.kind == ExtraKind::Heading ? 11 : 10, TextJust::Left);
        break;
    }
    }
    placer.took(e.column, e.row, right);
    embed(e.tab, e.id);
}

void make_menus() {
    for (const PreferenceMenu& m : preference_menus()) {
        // The menus outlive the window, so a menu that already exists is skipped. Without this,
        // opening the window again would append its items a second time.
        if (platform::menu_exists(m.id)) continue;
        platform::menu_create(m.id, "");
        for (std::string_view item : m.items) {
            if (item == "-")
                platform::menu_append_separator(m.id);
            else
                platform::menu_append(m.id, std::string(item));
        }
    }
}

void build_window() {
    const int H = kPrefsWindowHeight;
    Rect r{};
    SetWindowSize(0, W, r, kPrefsWindowHeight, kPrefsWindowWidth);
    platform::create_window(W, platform::WindowKind::Document, r, "Lorvik Preferences");
    // The menus come before the rows, because make_row hands their numbers to the pop-up buttons.
    make_menus();
    // This button exists only on a station of a multi-user installation with settings of its own.
    // It starts disabled, and keypress_prefs enables it at the first change.
    if (g_pref_A[kPrefMultiUser] == 1 && gLocalPrefs == 1) {
        platform::create_control(W, kPrefsUpdateLocal, ControlKind::PushButton,
                                 ltrb(20, H - 36, 150, H - 16), "Update Local");
        platform::set_control_enabled(W, kPrefsUpdateLocal, false);
    }
    platform::create_control(W, kPrefsClose, ControlKind::PushButton,
                             ltrb(595, H - 36, 665, H - 16), "Close");
    if (gCompanySetup == 1) platform::set_control_enabled(W, kPrefsClose, false);
    platform::create_control(W, kPrefsUpdate, ControlKind::PushButton,
                             ltrb(688, H - 36, 758, H - 16), "Update");
    platform::create_tab_panes(W, kPrefsTabs, ltrb(20, 20, 758, H - 50),
                               {"Company", "Items", "Contacts", "Orders", "Printing", " General"});

    for (int tab = 1; tab <= kPrefTabCount; ++tab) {
        // A fresh placer for each tab, so the filled rows of one pane do not push the controls of
        // the next.
        Placer placer(tab);
        // Rows and extras in one walk, by (column, row, slot).
        struct Item {
            PrefColumn column;
            int row, slot;
            // Exactly one of the two pointers is set, and it decides whether make_row or
            // make_extra builds the item.
            const PreferenceRow* pref;
            const Extra* extra;
        };
        std::vector<Item> items;
        for (const PreferenceRow& p : preference_rows())
            if (p.tab == tab) items.push_back({p.column, p.row, p.slot, &p, nullptr});
        for (const Extra& e : kExtras)
            if (e.tab == tab) items.push_back({e.column, e.row, e.slot, nullptr, &e});
        // The placer fills a row from the left, so the items must come in slot order. The sort is
        // stable: with equal places, preferences stay ahead of extras, as they were added.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return std::tie(a.column, a.row, a.slot) < std::tie(b.column, b.row, b.slot);
        });
        for (const Item& item : items) {
            if (item.pref)
                make_row(*item.pref, placer);
            else
                make_extra(*item.extra, placer);
        }
    }
    for (int id : {3500, 3502})
        platform::hide_control(W, id);
    platform::create_control(W, kPrefsCardSetup, ControlKind::PushButton, ltrb(230, 434, 410, 454),
                             "Mercury Payments Setup");
    platform::hide_control(W, kPrefsCardSetup);
}

// The check box or pop-up's value as saving reads it: 0 when disabled or missing.
int saved_value(int n) {
    // A control greyed out by the box it depends on is therefore saved as 0, whatever it still
    // shows.
    if (!platform::control_exists(W, n) || !platform::control_enabled(W, n)) return 0;
    return platform::control_value(W, n);
}

// A text field's text as stored: at most 255 characters, line breaks as carriage returns.
std::string field_text(int n) {
    std::string t = platform::control_text(W, n);
    // put_in_prefs turns the carriage returns back into line breaks when it shows a message field,
    // so the two must change together.
    std::replace(t.begin(), t.end(), '\n', '\r');
    if (t.size() > 255) t.resize(255);
    return t;
}

// The tax rule: a rate typed as 1 or more is a percentage and is stored as its hundredth.
std::string tax_text(const std::string& typed) {
    const double r = text_value(typed);
    // A typed 8.25 becomes 0.0825. On the next save 0.0825 is below 1 and stays as it is, so the
    // rate is not divided again. An exact 1 counts as one percent.
    return r >= 1 ? number_text(r / 100) : typed;
}

void refresh_enabling(int id) {
    // Each row names the control it depends on, so one changed box can enable or disable several
    // others.
    for (const PreferenceRow& r : preference_rows())
        if (r.enabled_by == id)
            platform::set_control_enabled(W, r.number, platform::control_value(W, id) != 0);
}

// A preference is held twice, as a number and as text. Saving writes the text while the program
// reads the number in many places, so both are set together.
void set_value_text(int n, int v) {
    g_pref_A[size_t(n)] = v;
    g_prefstring_A[size_t(n)] = number_text(v);
}

int16_t low16(int32_t v) {
    // Going through the unsigned type keeps the low 16 bits, so 70000 gives 4464 and 65535 gives
    // -1.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
}

// The settings derived on saving, in their order.
void derive_settings() {
    // The levels do not map in a straight line: 5, 6 and 7 give 1, 2 and 3, but 9 gives 4, while 8
    // falls to 0 with the rest.
    switch (g_pref_A[kPrefTaxLevel]) {
    case 5:
        g_taxinclusive = 1;
        break;
    case 6:
        g_taxinclusive = 2;
        break;
    case 7:
        g_taxinclusive = 3;
        break;
    case 9:
        g_taxinclusive = 4;
        break;
    default:
        g_taxinclusive = 0;
        break;
    }
    gAA = 1;
    // The card route follows the pop-up at once, as the loader maps it.
    const int32_t processor = g_pref_A[kPrefCardProcessorKind];
    // Only 2 and 4 pass through; any other choice gives 0.
    g_authpayx = processor == 2 || processor == 4 ? int16_t(processor) : int16_t(0);
    g_authenticateorders = g_pref_A[kPrefSecureOrders] != 0 ? 1 : 0;
    // A shelf of 0 leaves the current value in place, and the receipt format below is treated the
    // same way.
    if (g_pref_A[kPrefDefaultShelf] != 0) gKP = low16(g_pref_A[kPrefDefaultShelf]);
    // The rates are read from the texts, because the number table holds only text_int's whole
    // number and would lose a rate such as 0.0825.
    g_tax_1 = text_value(g_prefstring_A[kPrefTax1Rate]);
    g_tax_2 = text_value(g_prefstring_A[kPrefTax2Rate]);
    if (g_pref_A[kPrefReceiptFormat] != 0)
        g_invoice_print_form = low16(g_pref_A[kPrefReceiptFormat]);
    // The symbol is cut to its first 5 bytes; a shorter or empty one is taken whole.
    g_currency = g_prefstring_A[kPrefCurrencySymbol].substr(0, 5);
    g_label_format = low16(text_int(g_prefstring_A[kPrefDefaultLabel]));

    if (window_state(kSellingWindow) == 1) gWR = 1;
    // The window is opened or closed only when its state disagrees with the preference, so a save
    // that does not touch this setting leaves it alone.
    if (g_pref_A[kPrefDesktopWindow] == 1 && window_state(kDesktopWindow) == 0) {
        DesktopWindow();
    } else if (g_pref_A[kPrefDesktopWindow] != 1 && window_state(kDesktopWindow) != 0) {
        platform::close_window(kDesktopWindow);
        g_windowopen_A[kDesktopWindow] = kWindowClosed;
    }
    // Cell 119 of the print form layers is their load marker: the forms load again.
    for (int layer = 91; layer <= 98; ++layer)
        cell_at(119, 0, layer) = 0;

    // Only 0 and 1 choose a format here; any other value leaves the pattern and the decimals as
    // they were.
    if (g_pref_A[kPrefThreeDecimals] == 1) {
        g_dollar = "######.###";
        g_round_decimals = 3;
    } else if (g_pref_A[kPrefThreeDecimals] == 0) {
        g_dollar = "#######.##";
        g_round_decimals = 2;
    }
    // This comes after the decimals setting because it overrides it: with three decimals chosen
    // and region 6, amounts still end up with no decimals.
    if (g_pref_A[kPrefRegion] == 6 || g_pref_A[kPrefRegion] == 8) {
        g_dollar = "##########";
        g_round_decimals = 0;
    }
}

// Security Setup's entries and 136 are never written from the window's texts.
bool window_writes(int n) {
    if (n >= kFirstSecurityEntry && n <= kLastSecurityEntry) return false;
    // The upload password is left out because save_shared deals with it separately: its list entry
    // is blanked and the text goes to the secret store.
    return n != kPrefLogDatabaseEdits && n != kPrefUploadPassword;
}

// The upload password after a save: the edited field, else a text an older file held.
struct UploadPassword {
    // Needed beside the text, because an edited field that was emptied and a field nobody touched
    // both give an empty text.
    bool replace = false;
    std::string text;
};

UploadPassword read_upload_password() {
    UploadPassword p;
    // The field opens empty even when a password is stored, so only an edited field counts as a
    // new one. A text from an older file is taken only while the store holds none.
    if (platform::control_exists(W, kPrefUploadPassword) &&
        platform::control_text_edited(W, kPrefUploadPassword)) {
        p.replace = true;
        p.text = platform::control_text(W, kPrefUploadPassword);
    } else if (!g_upload_password_from_file.empty() &&
               !platform::secret_lookup(kUploadPasswordKey)) {
        p.replace = true;
        p.text = g_upload_password_from_file;
    }
    return p;
}

int save_shared(const UploadPassword& password) {
    int err = update_shared_record(
        kDefaultFolder, g_preference, kPreferenceList, [&](SharedReadState state) {
            // A damaged record is refused rather than overwritten, so the save ends with an error
            // instead of replacing what the file still holds.
            if (state == kSharedDamaged) return kSharedRefused;
            for (int n = 1; n <= kLastSavedPreference; ++n) {
                if (!window_writes(n)) continue;
                const std::string& now = g_prefstring_A[size_t(n)];
                // Only entries that differ from the loaded text are written, so another station's
                // changes survive. If this window loaded 5 and still shows 5, an 8 saved elsewhere
                // in the meantime stays. A missing file has nothing to keep and gets every entry.
                if (state == kSharedMissing || now != g_loaded[size_t(n)])
                    CFIndexSet(kPreferenceList, n, now);
            }
            setversion();
            // Whatever text entry 136 held goes; the store keeps the password.
            std::string old = CFIndexGet(kPreferenceList, kPrefUploadPassword);
            platform::wipe_secret(old);
            CFIndexSet(kPreferenceList, kPrefUploadPassword, "");
            return kSharedWrite;
        });
    // When the write failed, the secret store, the last good copy and the table are all left
    // untouched.
    if (err != 0) return err;
    if (password.replace && !platform::secret_store(kUploadPasswordKey, password.text))
        platform::console_line("The upload password could not be stored.");
    if (password.replace || !platform::secret_lookup(kUploadPasswordKey) ||
        !g_upload_password_from_file.empty()) {
        platform::wipe_secret(g_upload_password_from_file);
        g_upload_password_from_file.clear();
    }
    // The last good copy follows the file (storage/preferences.h).
    report_file_failure(
        g_preference + ".lastgood", "written",
        save_list(kPreferenceList, g_preference + ".lastgood", kDefaultFolder, kFlushToDisk));
    // The table follows what the file now holds for what this station does not override.
    for (int n = 1; n <= kLastSavedPreference; ++n) {
        if (!window_writes(n) || (gLocalPrefs == 1 && is_station_preference(n))) continue;
        std::string stored = CFIndexGet(kPreferenceList, n);
        // This entry counts as 1 in the table, whatever the file holds.
        if (n == kPrefAlwaysOne) stored = "1";
        if (stored == g_prefstring_A[size_t(n)]) continue;
        // A change another station saved since this window loaded reaches the table here, as text
        // and as a number.
        g_prefstring_A[size_t(n)] = stored;
        g_pref_A[size_t(n)] = text_int(stored);
    }
    return 0;
}

int save_station() {
    return update_shared_record(
        kStationFolderNumber, kStationFileName, kPreferenceList, [&](SharedReadState) {
            // Unlike save_shared, this writes the station's preferences whether or not they
            // changed, and does not compare them with g_loaded.
            for (int n : station_preferences())
                if (n != kPrefLogDatabaseEdits)
                    CFIndexSet(kPreferenceList, n, g_prefstring_A[size_t(n)]);
            return kSharedWrite;
        });
}

// Multi-user turned off: only entry 49 is written, as "0"; the table is the file's again.
int save_multi_user_off() {
    int err = update_shared_record(kDefaultFolder, g_preference, kPreferenceList,
                                   [](SharedReadState state) {
                                       // As in save_shared, a damaged record is refused and not
                                       // overwritten.
                                       if (state == kSharedDamaged) return kSharedRefused;
                                       CFIndexSet(kPreferenceList, kPrefMultiUser, "0");
                                       return kSharedWrite;
                                   });
    if (err == 0)
        report_file_failure(
            g_preference + ".lastgood", "written",
            save_list(kPreferenceList, g_preference + ".lastgood", kDefaultFolder, kFlushToDisk));
    // update_prefs has already put the window's values in the table, so reading the file again
    // drops every other edit made along with this one. It happens even when the write failed, and
    // the write's result is what comes back.
    if (read_preferences() != 0) return err;
    // From here on the station's own values no longer stand in for the shared ones.
    gLocalPrefs = 0;
    return err;
}

void enable_table_service_rows(bool on) {
    for (int id : {3517, 3518, 3519, 165, 166, 167, 140, 168, 169})
        platform::set_control_enabled(W, id, on);
}

// The check box's choice becomes the installation's setting, in force at once.
void save_table_service() {
    if (!platform::control_exists(W, kPrefsTableService)) return;
    const int16_t on = platform::control_value(W, kPrefsTableService) != 0 ? 1 : 0;
    // An unchanged choice returns before the application settings are written.
    if (on == g_bistal) return;
    g_bistal = on;
    g_dolocations = on;
    // This is an application setting and not an entry of the preference list, so it is stored
    // apart from the list and does not depend on whether that is saved.
    CFPrefsSetAppValue(kTableServiceKey, std::string(on != 0 ? "1" : "0"));
    (void)CFPrefsAppSynchronize();
}

void snapshot_loaded() {
    // This is the baseline save_shared compares with. It is taken after a load and after a
    // successful save, so edits from a failed save still count as changes at the next attempt.
    for (int n = 1; n <= kLastSavedPreference; ++n)
        g_loaded[size_t(n)] = g_prefstring_A[size_t(n)];
}

} // namespace

void put_in_prefs() {
    for (const PreferenceRow& r : preference_rows()) {
        const int n = r.number;
        // The loop ends at the first number past the saved range, so the table must list its rows
        // in ascending order. A saved preference behind a higher number would not be shown, and
        // update_prefs, which stops the same way, would not save it.
        if (n > kLastSavedPreference) break;
        switch (r.kind) {
        case PrefKind::Text:
            // Without table service these three are blanked in the table as well as in their
            // fields.
            if (g_bistal == 0 && (n == 165 || n == 166 || n == 167)) g_prefstring_A[size_t(n)] = "";
            if (is_message_field(n)) {
                std::string t = g_prefstring_A[size_t(n)];
                // The reverse of field_text, which stores line breaks as carriage returns.
                std::replace(t.begin(), t.end(), '\r', '\n');
                platform::set_control_text(W, n, t);
            } else {
                platform::set_control_text(W, n, g_prefstring_A[size_t(n)]);
            }
            break;
        case PrefKind::Password: // the upload password is never shown: its field opens empty
            platform::set_control_text(
                W, n, n == kPrefUploadPassword ? std::string() : g_prefstring_A[size_t(n)]);
            break;
        case PrefKind::Check:
            if (!platform::control_exists(W, n)) break;
            if (n == kPrefPrinterCounts && g_doVUSK != 1) break;
            // Any number other than 0 shows as checked. Saving reads the box again, so a stored 5
            // would come back as the box's own value.
            platform::set_control_value(W, n, text_int(g_prefstring_A[size_t(n)]) != 0 ? 1 : 0);
            platform::set_control_enabled(W, n, true);
            platform::show_control(W, n);
            break;
        case PrefKind::Popup:
            platform::set_control_value(W, n, text_int(g_prefstring_A[size_t(n)]));
            platform::set_control_enabled(W, n, true);
            platform::show_control(W, n);
            break;
        case PrefKind::None:
            break;
        }
    }
    // This follows the loop because the loop enables the check boxes and pop-ups it fills; set
    // earlier, a disabled state could be undone.
    platform::set_control_enabled(W, kPrefSerialPort, g_pref_A[kPrefDisplayPole] == 1);
}

int BuildwPreferences() {
    if (read_preferences() != 0) return 0; // unreadable: the program is stopping
    // The station's values are laid over the shared ones, so the shared file has to be read first.
    if (g_pref_A[kPrefMultiUser] == 1) read_local_preferences();
    // Taken after both reads, so the baseline includes the station's own values. One that is not
    // edited here then equals its loaded text, and save_shared does not copy it into an existing
    // shared file.
    snapshot_loaded();

    const bool open = window_state(W) != 0 && platform::window_exists(W);
    if (!open) {
        // A window left over without its open mark is closed first, so build_window starts from an
        // empty one.
        if (platform::window_exists(W)) platform::close_window(W);
        build_window();
        // Only a newly built window starts on the first tab; one that is already open keeps the
        // tab the user was on.
        platform::set_control_value(W, kPrefsTabs, 1);
    }
    g_windowopen_A[W] = kWindowOpen;
    platform::show_control(W, kPrefsCardSetup);
    // The setup button works only with processor 4 chosen. keypress_prefs applies the same rule
    // when the pop-up changes.
    platform::set_control_enabled(W, kPrefsCardSetup, g_pref_A[kPrefCardProcessorKind] == 4);
    // Blanked before put_in_prefs runs, so the window shows the empty values.
    if (g_bistal == 0)
        for (int n : {140, 168, 169})
            g_prefstring_A[size_t(n)] = "";
    put_in_prefs();
    platform::set_control_value(W, kPrefsTableService, g_bistal != 0 ? 1 : 0);
    enable_table_service_rows(g_bistal != 0);
    // put_in_prefs has just enabled the pop-ups and check boxes, so those whose main setting is
    // off are disabled again here. Moved above that call, these lines would have no lasting
    // effect.
    if (g_pref_A[kPrefCardProcessor] == 0)
        platform::set_control_enabled(W, kPrefCardProcessorKind, false);
    if (g_pref_A[kPrefConfirmationSound] == 0)
        platform::set_control_enabled(W, kPrefSoundType, false);
    if (platform::control_exists(W, kPrefsCompanyLogoName))
        platform::set_control_text(W, kPrefsCompanyLogoName,
                                   "Filename : " + g_prefstring_A[kPrefCompanyLogo]);
    platform::set_control_text(W, kPrefsReceiptLogoName,
                               "Filename : " + g_prefstring_A[kPrefReceiptLogo]);
    platform::set_keyboard_focus(W, kPrefCompanyName);
    platform::select_window(W);
    up::UpdateUI(W);
    return 0;
}

int keypress_prefs(int id) {
    if (window_state(W) == 0 || !platform::window_exists(W)) return 0;
    // Any reported change enables the button, even when the control afterwards goes back to its
    // old value.
    if (g_pref_A[kPrefMultiUser] == 1 && gLocalPrefs == 1)
        platform::set_control_enabled(W, kPrefsUpdateLocal, true);
    const PreferenceRow* row = preference_row(id);
    switch (id) {
    case kPrefsTableService:
        enable_table_service_rows(platform::control_value(W, kPrefsTableService) != 0);
        return 0;
    case kPrefToolbarIcons:
        // The toolbar changes at once, before any save. Only the number is set here; the matching
        // text follows in update_prefs.
        g_pref_A[kPrefToolbarIcons] = platform::control_value(W, kPrefToolbarIcons);
        TBIcons();
        return 0;
    case kPrefToolbarType: {
        g_pref_A[kPrefToolbarType] = platform::control_value(W, kPrefToolbarType);
        g_pref_A[kPrefToolbarIcons] = platform::control_value(W, kPrefToolbarIcons);
        const int v = g_pref_A[kPrefToolbarType];
        // Type 1 means no toolbar, so TBIcons is called only if the floating toolbar window is
        // open. Types 2 and 3 choose the orientation instead.
        if (v == 1) {
            g_no_toolbar = 1;
            if (window_state(kFloatingToolbarWindow) != 0) TBIcons();
            return 0;
        }
        if (v == 2) gTBorientation = 1;
        if (v == 3) gTBorientation = 0;
        TBIcons();
        return 0;
    }
    case kPrefCardProcessorKind:
        platform::set_control_enabled(W, kPrefsCardSetup,
                                      platform::control_value(W, kPrefCardProcessorKind) == 4);
        return 0;
    case kPrefReceiptPrinter: {
        const int v = platform::control_value(W, kPrefReceiptPrinter);
        // Printers 4 and 1 bring their own receipt format, 2 and 1; any other printer leaves the
        // chosen format. Only the pop-up changes here, and the preference follows on saving.
        if (v == 4) platform::set_control_value(W, kPrefReceiptFormat, 2);
        if (v == 1) platform::set_control_value(W, kPrefReceiptFormat, 1);
        return 0;
    }
    default:
        break;
    }
    // Controls that are not preferences, such as the buttons, end here.
    if (!row) return 0;
    // Typing updates only the text. The number and the conversion of a tax rate wait for
    // update_prefs, so a half-typed rate is not divided.
    if (row->kind == PrefKind::Text) {
        g_prefstring_A[size_t(id)] = field_text(id);
    } else if (row->kind == PrefKind::Password && id != kPrefUploadPassword) {
        g_prefstring_A[size_t(id)] = platform::control_text(W, id);
    } else if (row->kind == PrefKind::Check) {
        refresh_enabling(id);
    }
    return 0;
}

int update_prefs(int destination) {
    // Noted before the loop overwrites it, because turning multi-user off is recognised by
    // comparing the old value with the new one.
    const int32_t multi_user_before = g_pref_A[kPrefMultiUser];
    const bool has_window = platform::window_exists(W);
    if (has_window) save_table_service();
    // Without a window there is no field to read, so the password stays as stored.
    UploadPassword password = has_window ? read_upload_password() : UploadPassword{};
    for (const PreferenceRow& r : preference_rows()) {
        const int n = r.number;
        if (n > kLastSavedPreference) break;
        switch (r.kind) {
        case PrefKind::Text: {
            if (!has_window) break;
            std::string t = field_text(n);
            // The conversion comes before the text is kept, so the table, the derived rates and
            // the file all hold the fraction.
            if (n == kPrefTax1Rate || n == kPrefTax2Rate) t = tax_text(t);
            g_prefstring_A[size_t(n)] = t;
            g_pref_A[size_t(n)] = text_int(t);
            break;
        }
        case PrefKind::Password:
            if (has_window && n != kPrefUploadPassword)
                g_prefstring_A[size_t(n)] = platform::control_text(W, n);
            break;
        case PrefKind::Check:
        case PrefKind::Popup:
            if (n == kPrefPrinterCounts && g_doVUSK != 1) {
                // hidden and never shown without the kiosk link: kept as loaded
                break;
            }
            set_value_text(n, saved_value(n));
            break;
        case PrefKind::None:
            break;
        }
    }
    g_prefstring_A[kPrefVersion] = g_version;
    // The derived settings are worked out from the table before anything is written, so they are
    // in force even if the save then fails.
    derive_settings();

    int err = 0;
    // Turning multi-user off goes before the choice of destination: whichever button was pressed,
    // only that one entry is written.
    if (multi_user_before == 1 && g_pref_A[kPrefMultiUser] != 1) {
        err = save_multi_user_off();
    } else if (destination == 1) {
        err = save_station();
    } else {
        err = save_shared(password);
    }
    // The password's copy is wiped before the error is looked at, so it does not stay in memory on
    // either path.
    platform::wipe_secret(password.text);
    if (err != 0) {
        const std::string file = destination == 1 ? std::string(kStationFileName) : g_preference;
        report_file_failure(file, "written", err, "the preferences were not saved");
        EZCautionAlert("The preferences were not saved.",
                       "\"" + file + "\" could not be written: " + file_status_words(err) + ".");
        return err;
    }
    // Reached only after a successful save; what was just written becomes the new baseline.
    snapshot_loaded();
    // Done after the save, so the file keeps the choice made in the window and only the running
    // program drops the log-on requirement.
    if (g_doVUSK == 1) g_pref_A[kPrefRequireLogOn] = 0;
    if (window_state(W) == 1) platform::set_port_window(W);
    return 0;
}

std::string upload_password() {
    // The store comes first. The text from an older file counts only until a save moves it into
    // the store.
    if (auto stored = platform::secret_lookup(kUploadPasswordKey)) return *stored;
    return g_upload_password_from_file;
}

void preferences_command() {
    up::handle_edit(0);
    // Either flag at 1 counts as already authorised. If authorisation is not given, the window
    // does not open and no preferences are read.
    if (!authorised_or_ask(6, g_authenticated_prefs == 1 || g_authenticated == 1)) return;
    BuildwPreferences();
}
