// Special pricing (see special_pricing.h).
#include "common/program_names.h"
#include "common/upcalls.h"
#include "records/special_pricing.h"
#include "storage/folders.h"
#include "storage/report_rows.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/plist.h"
#include "platform/windows.h"
#include "records/auto_pricing.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int W = kSpecialPricingWindow;
constexpr int kWidth = 800;
constexpr int kHeight = 530;

// Controls.
constexpr int kFind = 8900;
constexpr int kDone = 8901;
constexpr int kItemId = 8902;
constexpr int kItemIdLabel = 8903;
constexpr int kListView = 8904;
// The four date and time controls must keep consecutive numbers: loops run from kStartDate to
// kEndTime, and a time control is reached as its date control plus 1.
constexpr int kStartDate = 8905;
constexpr int kStartTime = 8906;
constexpr int kEndDate = 8907;
constexpr int kEndTime = 8908;
constexpr int kStartLabel = 8909;
constexpr int kEndLabel = 8910;
constexpr int kBasePrice = 8911;
constexpr int kSalePrice = 8912;
constexpr int kMarkdown = 8913;
constexpr int kPriceLabel = 8914;
constexpr int kLevel = 8916;
constexpr int kSalePriceLabel = 8917;
constexpr int kDescription = 8918;
constexpr int kDescriptionLabel = 8919;
constexpr int kSetDates = 8920;
constexpr int kSavePrice = 8921;
constexpr int kClearPrice = 8922;
constexpr int kUpdate = 8924;
constexpr int kMarkdownTitle = 8925; // the pop-ups' titles
constexpr int kLevelTitle = 8926;

// Menus of the pop-ups and of "Update…".
constexpr int16_t kMarkdownMenu = 8913;
constexpr int16_t kLevelMenu = 8916;
constexpr int16_t kUpdateMenu = 8924;
// These values are positions in the "Update" menu built by make_menus, where separators count as
// well: 2 and 5 are the separators. Moving a menu entry means renumbering here.
constexpr int kUpdateRebuild = 1;
constexpr int kUpdateFromBrowser = 3;
constexpr int kUpdateSaveAll = 4;
constexpr int kUpdateClearAll = 6;
constexpr int kUpdateEmpty = 7;

constexpr int kKeepSalePrice = 1;    // markdown step 1
constexpr int kLastMarkdown = 16;    // 75 %
constexpr int kLastBrowserStep = 14; // the report-browser load knows steps up to 65 %
// The fifth entry of the price level menu: the base price is then the typed price and not a field
// of the record.
constexpr int kManualLevel = 5;

// Commands and sheet codes.
constexpr int16_t kOpenCommand = 400;
constexpr int16_t kRedrawCommand = 401;
constexpr int16_t kScheduleCommand = 402;
constexpr int16_t kClearAllSheet = 50;
constexpr int16_t kSaveAllSheet = 51;

// Item fields.
constexpr int kPrice1 = 3; // prices 1-4 are fields 3-6
constexpr int kType = 15;
constexpr int kKind = 29;
constexpr int kSale = 84;
// Replaces the item's description in the list when it has at least 3 characters.
constexpr int kSaleText = 86;
constexpr int kSaleStart = 401;
constexpr int kSaleEnd = 402;
constexpr size_t kSaleTextChars = 63;
constexpr size_t kPriceChars = 63;

// A row of array 10.
constexpr int kTextWidth = 256;
// Byte offsets within a row: three texts of 256 bytes, then two stamps of 4 bytes. The last stamp
// ends at byte 776, so an element of the array must be at least that long.
constexpr int kIdAt = 0;
constexpr int kDescriptionAt = 256;
constexpr int kPriceAt = 512;
constexpr int kStartAt = 768;
constexpr int kEndAt = 772;

// A report row's first column.

constexpr uint32_t kColumnId = platform::four_char_code("SPid");
constexpr uint32_t kColumnDescription = platform::four_char_code("SPds");
constexpr uint32_t kColumnPrice = platform::four_char_code("SPpr");
constexpr uint32_t kColumnStart = platform::four_char_code("SPst");
constexpr uint32_t kColumnEnd = platform::four_char_code("SPen");

// One less than this, 59, is the second given to an end time, so that a sale runs through the
// whole of its last minute.
constexpr int kSecondsPerMinute = 60;

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

// Both the program's own window state and the platform must know the window before its controls
// are touched.
bool window_open() {
    return window_state(W) != 0 && platform::window_exists(W);
}

// Stamps live in the row as 32 bits: the unsigned count of the stored form.
int64_t row_stamp(const uint8_t* at) {
    // Going through uint32_t keeps large stamps positive: 3000000000 is stored as the signed value
    // -1294967296 and comes back as 3000000000.
    return int64_t(uint32_t(get_int32(at)));
}

// Writes a whole row, counted from 1. It does not touch g_special_items: to append, a caller
// raises the count first and passes the new value as the row.
void put_special_item(int32_t row, const SpecialItem& item) {
    std::vector<uint8_t> bytes(size_t(dyn_element_size(kSpecialPricesArray)), 0);
    put_fixed_text(bytes.data() + kIdAt, kTextWidth, item.id);
    put_fixed_text(bytes.data() + kDescriptionAt, kTextWidth, item.description);
    put_fixed_text(bytes.data() + kPriceAt, kTextWidth, item.price);
    put_int32(bytes.data() + kStartAt, int32_t(uint32_t(item.start)));
    put_int32(bytes.data() + kEndAt, int32_t(uint32_t(item.end)));
    dyn_set(kSpecialPricesArray, row, bytes.data(), bytes.size());
}

// Count and array are emptied together, because the list view checks row numbers against the
// count. The view itself is not rebuilt here; callers do that.
void empty_list() {
    g_special_items = 0;
    dyn_empty(kSpecialPricesArray);
}

// A sale moment of a record field: the count, 0 for none (truncated like any number read).
int64_t stamp_field(const std::string& text) {
    return stamp_of_text(text);
}

std::string moment_text(int64_t seconds) {
    // No moment gives an empty cell. Otherwise 7 March 2024 at 14:05 becomes "03/07/24 14:05".
    if (seconds == 0) return {};
    const DateTime t = date_time_of(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d", t.month, t.day, t.year % 100, t.hour,
                  t.minute);
    return buf;
}

bool excluded_kind(const std::string& kind) {
    // The comparison is exact, so the caller must pass upper case; "Gift" would not match.
    for (const char* k : {"GIFT", "FREE", "PROMO", "LABOR", "DISCOUNT", "TIME"})
        if (kind == k) return true;
    return false;
}

// --- reading every item for the list ---------------------------------------------------------
//
// Building the list reads every item record once. The files are read and parsed a batch at a
// time by a few worker threads, which touch only the batch's paths and their own result slots
// (the platform's file read and list-file parser keep no state); the rows are judged and added
// on the caller's thread in item-table order, and the progress bar moves between batches.

constexpr size_t kScanBatch = 2048;
// The limit includes the caller's own thread, so at most seven more are started.
constexpr unsigned kMaxScanThreads = 8;
// The fields the list needs, in this order.
constexpr std::array<int, 8> kScannedFields = {1,     2,         kType,      kKind,
                                               kSale, kSaleText, kSaleStart, kSaleEnd};

// The places follow kScannedFields, and judge_item reads them by position: f[4] is the sale price
// because kSale stands fifth. A change to the order has to be made in both.
struct ScannedItem {
    bool ok = false; // read and parsed
    std::array<std::string, kScannedFields.size()> fields;
};

// Runs on several threads at once, so it parses into local variables and not into the program's
// shared string lists. It shows no notice; a failure is seen only as ok being false.
void scan_item_file(const std::string& path, ScannedItem& out) {
    out.ok = false;
    if (path.empty()) return;
    // An exception leaving a thread's function would end the program, so none may pass beyond this
    // function.
    try {
        std::string bytes;
        std::vector<std::string> fields;
        if (platform::read_whole_file(path, bytes) != platform::kNoErr ||
            !platform::plist_read_strings(bytes, fields, kMaxEntryChars) || fields.empty())
            return;
        for (size_t i = 0; i < kScannedFields.size(); ++i) {
            const size_t k = size_t(kScannedFields[i]);
            // A record with fewer fields than expected is still accepted; the fields beyond its
            // end read as empty.
            out.fields[i] = k < fields.size() ? std::move(fields[k]) : std::string();
        }
        out.ok = true;
    } catch (...) {
        out.ok = false; // out of memory for one file: it is skipped like an unreadable one
    }
}

// Reads the record files of `paths` into `out` on worker threads (the caller's thread too).
void scan_batch(const std::vector<std::string>& paths, std::vector<ScannedItem>& out) {
    // The slots get their final size before a thread starts. The vector must not grow while
    // threads hold references into it, and assigning afresh also removes the previous batch's
    // results.
    out.assign(paths.size(), ScannedItem{});
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to exactly one thread, so no two threads write the
        // same slot and no lock is needed.
        for (size_t i; (i = next.fetch_add(1)) < paths.size();)
            scan_item_file(paths[i], out[i]);
    };
    std::vector<std::thread> pool;
    // One extra thread for each 64 files, within the processor limit. With 8 processors a full
    // batch of 2048 starts 7; 100 files start 1; fewer than 64 are read by the caller alone. An
    // unknown processor count is reported as 0 and taken as 1.
    const unsigned threads = std::min<unsigned>(
        std::min(kMaxScanThreads, std::max(1u, std::thread::hardware_concurrency())) - 1,
        unsigned(paths.size() / 64));
    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
    } catch (...) {
        // No thread to be had: the caller's thread reads the rest.
    }
    work();
    // The threads use this function's local variables and fill the caller's slots, so all of them
    // must end before it returns.
    for (auto& t : pool)
        t.join();
}

// Adds the item to the list when it qualifies: no gift card, none of the kinds that are never
// on sale, and a sale price whose whole part is not 0.
void judge_item(const ScannedItem& scanned) {
    const auto& f = scanned.fields;
    // The sale price is cut, not rounded, for the test below: 0.99 leaves the item out and 1.25
    // lets it in.
    const double sale = text_value(f[4]);
    if (!scanned.ok || upper_text(f[2]) == "GIFT CARD" || excluded_kind(upper_text(f[3])) ||
        std::trunc(sale) == 0)
        return;
    SpecialItem item;
    item.id = f[0];
    item.description = f[1];
    const std::string text = f[5].substr(0, kSaleTextChars);
    // A sale text of one or two characters is ignored and the item's own description stays.
    if (text.size() >= 3) item.description = text;
    item.price = format_number(g_dollar, sale);
    item.start = stamp_field(f[6]);
    item.end = stamp_field(f[7]);
    put_special_item(++g_special_items, item);
}

// The two buttons go off when a save or clear begins and when Find fails. The next control event
// or a computed schedule switches them on again.
void set_save_buttons(bool enabled) {
    platform::set_control_enabled(W, kSavePrice, enabled);
    platform::set_control_enabled(W, kClearPrice, enabled);
}

// The moment a date control and a time control show together, at second `second`.
bool shown_moment(int date_control, int time_control, int second, int64_t& moment) {
    platform::ControlDate day, time;
    // The day is taken from one control and the hour and minute from the other. If either cannot
    // be read, `moment` is left untouched.
    if (platform::control_date(W, date_control, day) != 0 ||
        platform::control_date(W, time_control, time) != 0)
        return false;
    moment = seconds_of({day.year, day.month, day.day, time.hour, time.minute, second});
    return true;
}

void show_moment(int date_control, int time_control, int64_t moment) {
    // Both controls get the complete moment although shown_moment later uses only one half of
    // each. The seconds are dropped.
    const DateTime t = date_time_of(moment);
    const platform::ControlDate d{t.year, t.month, t.day, t.hour, t.minute, 0};
    platform::set_control_date(W, date_control, d);
    platform::set_control_date(W, time_control, d);
}

// Every control event first takes what the window shows.
void capture_controls() {
    // The choices are kept in globals so that a window built later can start with them and
    // update_allpricing can use them after the confirmation.
    g_specialdiscount = int16_t(platform::control_value(W, kMarkdown));
    g_specialprice = int16_t(platform::control_value(W, kLevel));
    g_setdates = int16_t(platform::control_value(W, kSetDates));
    g_manualprice = text_value(platform::control_text(W, kSalePrice));
    int64_t start = 0, end = 0;
    // Both moments are read before either global changes, so start and end are replaced together
    // or not at all. An end shown as 18:30 is kept as 18:30:59.
    if (shown_moment(kStartDate, kStartTime, 0, start) &&
        shown_moment(kEndDate, kEndTime, kSecondsPerMinute - 1, end)) {
        g_sale_start = start;
        g_sale_end = end;
    }
    set_save_buttons(true);
}

// The dates a save writes, when the box is checked: false (with a notice) for an end before
// the start.
bool sale_dates(std::vector<RecordField>& changes) {
    // With the box unchecked nothing is added and the save succeeds without naming the date
    // fields.
    if (g_setdates == 0) return true;
    // The same minute for start and end is accepted, since the start has second 0 and the end
    // second 59.
    if (g_sale_end < g_sale_start) {
        showmessage("The sale cannot end before it starts");
        return false;
    }
    changes.emplace_back(kSaleStart, seconds_text(g_sale_start));
    changes.emplace_back(kSaleEnd, seconds_text(g_sale_end));
    return true;
}

// Makes the item of row `row` the current item record (string list 1 and the field grid), ending
// an edit of the record windows first.
void load_current_item(int32_t row) {
    // The edit is ended before the position moves, while the record being edited is still the
    // current one.
    if (g_editfield != 0 && (window_state(kItemsWindow) != 0 || window_state(kContactsWindow) != 0))
        up::handle_edit(g_editfield);
    g_last_record_A[1] = row;
    load_record_shown(1);
    // Only fields 1 to 100 are copied to the grid, which is where update_schedule reads its
    // prices. The sale dates, fields 401 and 402, stay in the string list.
    for (int k = 1; k <= 100; ++k)
        set_field_cell(k, 1, CFIndexGet(kItemRecordList, k));
}

// Window 1 follows the item found: its items tab, redrawn (`exactly_open`: only when its open
// state is exactly 1).
void show_in_window1(bool exactly_open) {
    const int16_t state = window_state(kSellingWindow);
    if (exactly_open ? state != 1 : state == 0) return;
    // Both the current tab and the tab remembered for window 1 are set before it is drawn;
    // afterwards drawing is directed back to this window.
    gAT = kItemsTab;
    g_store_window1_tab = kItemsTab;
    print_window(kSellingWindow);
    platform::set_port_window(W);
}

// Looks the ID up and, when found, makes its item current and computes the schedule.
bool find_and_schedule(const std::string& typed, bool exactly_open) {
    // An empty ID is never looked up, and on failure the record shown before stays current.
    const int32_t row = typed.empty() ? 0 : resolve_record_id(1, typed);
    if (row == 0) return false;
    // The record has to be loaded first, because update_schedule computes from the field grid that
    // this call fills.
    load_current_item(row);
    show_in_window1(exactly_open);
    redraw_record_window(1);
    update_schedule();
    return true;
}

void find_button(bool exactly_open) {
    // The typed ID is put in upper case and freed of leading blanks before the lookup.
    const std::string typed = ltrim(upper_text(platform::control_text(W, kItemId)));
    if (!find_and_schedule(typed, exactly_open)) {
        showmessage(" Item not Found ");
        set_save_buttons(false);
    }
}

// The row of the typed ID made current for a save; 0 (nothing to save) when it is unknown or
// its record could not be read.
int32_t item_to_save(const std::string& typed) {
    const int32_t row = typed.empty() ? 0 : resolve_record_id(1, typed);
    if (row == 0) return 0;
    // The ID in the string list is compared as well as the position, since the list may hold
    // another record than the position says. Without this the save could mix two items.
    if (row != g_last_record_A[1] ||
        !same_text_ignoring_case(CFIndexGet(kItemRecordList, 1), row_key(1, row)))
        load_current_item(row);
    // A record that could not be read counts as nothing to save, so its file is not written over.
    return g_record_unreadable[1] != 0 ? 0 : row;
}

void after_one_item_change() {
    // find_specialpricing takes the ID, description and sale dates from the work list, so the
    // record just saved is copied there before it is called.
    gStringList_A[kRecordList] = gStringList_A[kItemRecordList];
    if (window_state(kSellingWindow) != 0) print_window(kSellingWindow);
    redraw_record_window(1);
    platform::set_port_window(W);
}

void save_price() {
    // The buttons are switched off here because capture_controls has just switched them on for
    // this same event.
    set_save_buttons(false);
    const int32_t row = item_to_save(platform::control_text(W, kItemId));
    if (row == 0) return;
    // The price is stored as typed, cut to 63 characters; no rounding or price ending is applied
    // here.
    const std::string price = platform::control_text(W, kSalePrice).substr(0, kPriceChars);
    std::vector<RecordField> changes{{kSale, price}};
    // The dates are checked before anything is written, so a wrong range leaves the price unsaved
    // too.
    if (!sale_dates(changes)) return;
    const std::string id = row_key(1, row);
    if (save_record(1, id, changes) != 0) return;
    after_one_item_change();
    find_specialpricing(price, CFIndexGet(kRecordList, 1), 0);
    // Repaints the rows in place, which is enough when the item was already listed.
    if (g_special_browser != 0) platform::browser_update_items(g_special_browser, {});
}

void clear_price() {
    set_save_buttons(false);
    const int32_t row = item_to_save(ltrim(platform::control_text(W, kItemId)));
    if (row == 0) return;
    const std::string id = row_key(1, row);
    // Price and both dates are emptied in one save, whether or not the dates box is checked.
    if (save_record(1, id, {{kSale, ""}, {kSaleStart, ""}, {kSaleEnd, ""}}) != 0) return;
    after_one_item_change();
    // Mode 1 keeps the item's row in the list and shows it with a price of 0 and no dates.
    find_specialpricing(format_number(g_dollar, 0), CFIndexGet(kRecordList, 1), 1);
    if (g_special_browser != 0) platform::browser_update_items(g_special_browser, {});
}

void update_menu_item(int item) {
    const std::string explain = "\rYou cannot undo this procedure!";
    // The case numbers are menu positions; choosing a separator falls to the default and does
    // nothing.
    switch (item) {
    case kUpdateRebuild:
        empty_list();
        Init_specialpricing();
        break;
    case kUpdateFromBrowser:
        specialpricing_frombrowser();
        break;
    case kUpdateSaveAll:
        // The code is set before the sheet opens, because the same kind of sheet asks two
        // different questions. No price is changed here; the work is in update_allpricing.
        g_sheet_alert = kSaveAllSheet;
        DoCustomSheetAlert(int16_t(W), "Save all Special Prices",
                           "Are you sure you want to save and update the special pricing for the "
                           "items shown in the list below?" +
                               explain,
                           "Yes", "No", 2, false, true);
        break;
    case kUpdateClearAll:
        g_sheet_alert = kClearAllSheet;
        DoCustomSheetAlert(int16_t(W), "Clear All Special Prices",
                           "Are you sure you want to clear the special pricing for the items "
                           "shown in the list below?" +
                               explain,
                           "Yes", "No", 2, false, true);
        break;
    case kUpdateEmpty:
        empty_list();
        CreateSPDataBrowser(kListView);
        break;
    default:
        break;
    }
}

// --- the list view ----------------------------------------------------------------------------

int list_item_data(platform::BrowserRef, uint32_t item, uint32_t property,
                   platform::BrowserCell& cell, bool set) {
    // The view's item numbers are row numbers of the array, from 1 to the count. Attempts to set a
    // cell are refused, so the list is read only.
    if (set || item < 1 || int32_t(item) > g_special_items) return platform::kBrowserNotSupported;
    const SpecialItem row = special_item(int32_t(item));
    if (property == kColumnId)
        cell.text = row.id;
    else if (property == kColumnDescription)
        cell.text = row.description;
    else if (property == kColumnPrice)
        cell.text = row.price;
    else if (property == kColumnStart)
        cell.text = moment_text(row.start);
    else if (property == kColumnEnd)
        cell.text = moment_text(row.end);
    else
        return platform::kBrowserNotSupported;
    cell.has_text = true;
    return platform::kBrowserNoErr;
}

bool list_compare(platform::BrowserRef, uint32_t one, uint32_t two, uint32_t property) {
    const SpecialItem a = special_item(int32_t(one)), b = special_item(int32_t(two));
    // Prices are compared as numbers: 9.50 comes before 10.00, which a comparison of the texts
    // would turn round. Dates are compared by their stamps, so rows without a date, stamp 0, come
    // first.
    if (property == kColumnPrice) return text_value(a.price) < text_value(b.price);
    if (property == kColumnStart) return a.start < b.start;
    if (property == kColumnEnd) return a.end < b.end;
    // Texts are compared in upper case so that case does not affect the order. The ID is also the
    // rule for any column not named above.
    if (property == kColumnDescription)
        return upper_text(a.description) < upper_text(b.description);
    return upper_text(a.id) < upper_text(b.id);
}

void list_notify(platform::BrowserRef, uint32_t item, int message) {
    if (message != platform::kBrowserItemDoubleClicked || item < 1) return;
    // A double-clicked row goes the way of a typed ID: its ID is put into the field and Find does
    // the rest.
    platform::set_control_text(W, kItemId, special_item(int32_t(item)).id);
    find_button(false);
}

void make_menu(int16_t menu, const std::vector<std::string>& items) {
    // A menu made earlier is left alone; otherwise each opening of the window would append the
    // entries again.
    if (platform::menu_exists(menu)) return;
    platform::menu_create(menu, "");
    for (const std::string& title : items) {
        if (title == "-")
            platform::menu_append_separator(menu);
        else
            platform::menu_append(menu, title);
    }
}

void make_menus() {
    std::vector<std::string> steps{"Keep sale price"};
    // Entry n stands for (n - 1) * 5 percent: entry 2 is "5 %" and entry 16 is "75 %".
    // markdown_price uses the same formula, so both must change together.
    for (int n = 2; n <= kLastMarkdown; ++n)
        steps.push_back(std::to_string((n - 1) * 5) + " %");
    make_menu(kMarkdownMenu, steps);
    make_menu(kLevelMenu, {"Price 1", "Price 2", "Price 3", "Price 4", "Manual"});
    make_menu(kUpdateMenu, {"Rebuild from all items", "-", "Load from the report browser",
                            "Save all special prices\xC9", "-", "Clear all special prices\xC9",
                            "Empty the list"});
}

platform::ControlFont font(const char* family, int size, int style, platform::TextJust just) {
    platform::ControlFont f;
    f.font = platform::font_number(family);
    f.size = size;
    f.style = style;
    f.just = just;
    return f;
}

void add(int control, platform::ControlKind kind, const platform::Rect& r, const std::string& title,
         const platform::ControlFont& f) {
    platform::create_control(W, control, kind, r, title);
    platform::set_control_font(W, control, f);
}

platform::Rect window_rect() {
    const platform::Rect screen = platform::screen_available_bounds();
    // Only the remembered top left corner is used; the size is fixed. A corner too high, too far
    // left or beyond the right or bottom screen edge goes back to 50 from the top or 10 from the
    // left.
    int top = g_windowrect_A[W][0];
    int left = g_windowrect_A[W][1];
    if (top < 45) top = 50;
    if (left < 1) left = 10;
    if (left > screen.right) left = 10;
    if (top > screen.bottom) top = 50;
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + kHeight),
                               int16_t(left + kWidth));
}

void build_window() {
    platform::create_window(W, platform::WindowKind::Document, window_rect(),
                            "Special Item Sale Pricing");
    using platform::ControlKind;
    using platform::TextJust;
    const auto label = font("Lucida Grande", 11, 0, TextJust::Right);
    const auto field = font("Arial", 13, 1, TextJust::Left);
    const auto small = font("Lucida Grande", 12, 0, TextJust::Left);
    add(kFind, ControlKind::PushButton, ltrb(406, 15, 487, 36), "Find", small);
    platform::set_default_button(W, kFind);
    add(kDone, ControlKind::PushButton, ltrb(710, 117, 780, 141), "Done", small);
    add(kItemId, ControlKind::EditText, ltrb(100, 17, 266, 33), "", field);
    add(kItemIdLabel, ControlKind::StaticText, ltrb(22, 17, 92, 33), "Item ID ",
        font("Lucida Grande", 12, 0, TextJust::Right));
    // The loop makes each date control together with its time control, numbered one higher, on the
    // same line of the window.
    for (int c : {kStartDate, kEndDate}) {
        const int top = c == kStartDate ? 46 : 78;
        add(c, ControlKind::Clock, ltrb(569, top, 669, top + 20), "", small);
        add(c + 1, ControlKind::Clock, ltrb(691, top, 780, top + 20), "", small);
        platform::set_clock_time_form(W, c + 1);
    }
    add(kStartLabel, ControlKind::StaticText, ltrb(495, 48, 565, 61), "Start Time", label);
    add(kEndLabel, ControlKind::StaticText, ltrb(495, 80, 565, 93), "End Time", label);
    add(kBasePrice, ControlKind::EditText, ltrb(100, 52, 187, 68), "", field);
    add(kSalePrice, ControlKind::EditText, ltrb(100, 84, 187, 100), "", field);
    add(kMarkdownTitle, ControlKind::StaticText, ltrb(199, 84, 279, 101), "Discount %  :", label);
    platform::create_popup_button(W, kMarkdown, ltrb(281, 82, 370, 103), kMarkdownMenu);
    add(kPriceLabel, ControlKind::StaticText, ltrb(22, 55, 92, 68), g_price, label);
    add(kLevelTitle, ControlKind::StaticText, ltrb(199, 52, 279, 69), "Price level :", label);
    platform::create_popup_button(W, kLevel, ltrb(281, 50, 370, 71), kLevelMenu);
    add(kSalePriceLabel, ControlKind::StaticText, ltrb(22, 85, 92, 98), "Sale Price", label);
    add(kDescription, ControlKind::EditText, ltrb(100, 122, 367, 138), "", field);
    // The description is only shown here; update_schedule fills it.
    platform::set_control_enabled(W, kDescription, false);
    add(kDescriptionLabel, ControlKind::StaticText, ltrb(15, 122, 92, 135), "Description", label);
    platform::create_check_box(W, kSetDates, ltrb(569, 18, 717, 33), "Set Start and End dates");
    platform::set_control_font(W, kSetDates, font("Lucida Grande", 11, 0, TextJust::Left));
    add(kSavePrice, ControlKind::PushButton, ltrb(406, 82, 487, 102), "Save Price", small);
    add(kClearPrice, ControlKind::PushButton, ltrb(406, 50, 487, 70), "Clear Price", small);
    platform::create_menu_button(W, kUpdate, ltrb(406, 117, 487, 141), "Update\xC9", kUpdateMenu);

    // The last choices come back from the globals, so closing and reopening the window does not
    // lose them.
    platform::set_control_value(W, kMarkdown, g_specialdiscount);
    platform::set_control_value(W, kLevel, g_specialprice);
    platform::set_control_value(W, kSetDates, g_setdates);
    const int64_t now = stamp_now();
    // A moment never chosen, stamp 0, is shown as the present time.
    show_moment(kStartDate, kStartTime, g_sale_start != 0 ? g_sale_start : now);
    show_moment(kEndDate, kEndTime, g_sale_end != 0 ? g_sale_end : now);
    for (int c = kStartDate; c <= kEndTime; ++c)
        platform::set_control_enabled(W, c, g_setdates != 0);
    // Marked open once the controls exist, because window_open then lets other functions use them.
    g_windowopen_A[W] = kWindowOpen;
}

} // namespace

SpecialItem special_item(int32_t row) {
    SpecialItem item;
    // Row 0, a negative row or a row the array does not have gives a blank item, so callers need
    // no range check before asking.
    const uint8_t* at = row >= 1 ? dyn_peek(kSpecialPricesArray, row) : nullptr;
    if (!at) return item;
    item.id = get_fixed_text(at + kIdAt, kTextWidth);
    item.description = get_fixed_text(at + kDescriptionAt, kTextWidth);
    item.price = get_fixed_text(at + kPriceAt, kTextWidth);
    item.start = row_stamp(at + kStartAt);
    item.end = row_stamp(at + kEndAt);
    return item;
}

double special_price_ending(double price) {
    // Rounding to 6 places first keeps tiny calculation errors out: 12.9999999 counts as 13 and
    // not as 12 with cents.
    const double whole = std::trunc(RoundDecimalPlaces(price, 6));
    // A price without cents is returned as it is; the ending rules apply to prices with cents
    // only.
    if (RoundDecimalPlaces(price - whole, 6) == 0) return price;
    const int band = ending_band(price);
    // Band 0 drops the cents. For another band the preference text replaces them: if it reads .95,
    // a price of 12.37 becomes 12.95.
    if (band == 0) return whole;
    return whole + text_value(g_prefstring_A[size_t(band)]);
}

double markdown_price(double base, double sale, int step, int last_step) {
    // Step 1 ignores the base and keeps the stored sale price. Step 4 takes off 15 %, so a base of
    // 20 gives 17. Step 0, or a step above last_step, returns the base without a markdown.
    if (step == kKeepSalePrice) return sale;
    if (step >= 2 && step <= last_step) return base * (1 - 0.05 * (step - 1));
    return base;
}

int Init_specialpricing() {
    // The list is rebuilt from nothing, so rows that were computed but not saved are lost.
    empty_list();
    const int32_t rows = DBCount(1);
    MakeProgressWindow();
    progress_status("Building the special items list");
    set_progress_bar(0);
    platform::flush_window(kProgressWindow);
    std::vector<std::string> paths;
    std::vector<ScannedItem> scanned;
    // With 5000 items the batches are rows 1 to 2048, 2049 to 4096 and 4097 to 5000. Without items
    // the loop is skipped and the window opens on an empty list.
    for (int32_t first = 1; first <= rows; first += int32_t(kScanBatch)) {
        const int32_t last = std::min(rows, first + int32_t(kScanBatch) - 1);
        paths.clear();
        for (int32_t r = first; r <= last; ++r) {
            // File names and paths are worked out here on the caller's thread, because row lookups
            // use the program's shared tables.
            std::string file = row_file_name(1, r);
            if (file.empty()) file = row_key(1, r);
            std::string path;
            // A path that cannot be formed is still added, as an empty one, so that the slots stay
            // in table order; the scan skips it.
            if (file.empty() || folder_file_path(kItemFolder, file, path) != 0) path.clear();
            paths.push_back(std::move(path));
        }
        scan_batch(paths, scanned);
        for (const ScannedItem& item : scanned)
            judge_item(item);
        // The product is formed in 64 bits; in 32 bits it would overflow above 21474836 rows.
        set_progress_bar(int(int64_t(last) * 100 / rows));
        platform::flush_window(kProgressWindow);
    }
    closesheet();
    return BuildSpecialPricingWnd();
}

int BuildSpecialPricingWnd() {
    // The menus come first because the pop-up buttons refer to them by number when the window is
    // built.
    make_menus();
    if (!window_open()) build_window();
    platform::select_window(W);
    platform::set_keyboard_focus(W, kItemId);
    // The list view is made anew even for a window already open, so that it shows the rows the
    // array holds now.
    return CreateSPDataBrowser(kListView);
}

int CreateSPDataBrowser(int control) {
    if (control != kListView || !window_open()) return 0;
    // The old view is removed first. Building a new one is how a changed number of rows reaches
    // the screen; changed contents alone need just a repaint.
    if (g_special_browser != 0 && platform::browser_exists(g_special_browser))
        platform::browser_dispose(g_special_browser);
    g_special_browser = platform::browser_create(W, ltrb(14, 157, 780, 517));
    // On failure the global holds 0, which the other functions test before they use the view.
    if (g_special_browser == 0) return 0;
    const platform::BrowserRef b = g_special_browser;
    const struct {
        uint32_t property;
        const char* title;
        int16_t width;
    } columns[] = {{kColumnId, "Item ID", 120},
                   {kColumnDescription, "Description", 240},
                   {kColumnPrice, "Sale Price", 90},
                   {kColumnStart, "Start", 155},
                   {kColumnEnd, "End", 155}};
    for (const auto& c : columns) {
        platform::BrowserColumn col;
        col.property = c.property;
        col.title = c.title;
        col.width = c.width;
        platform::browser_add_column(b, col);
    }
    // The callbacks are set before rows are added, because the view gets its cell texts through
    // them.
    platform::browser_set_callbacks(b, list_item_data, list_compare, list_notify);
    platform::browser_set_alternating_rows(b, true);
    platform::browser_set_column_dividers(b, true);
    platform::browser_set_font(b, "Lucida Grande", 12, 0);
    return spAddRows(control);
}

int spAddRows(int control) {
    if (control != kListView || g_special_browser == 0) return 0;
    std::vector<uint32_t> ids;
    ids.reserve(size_t(std::max(0, g_special_items)));
    // Each row's number serves as its item number in the view, which is what the callbacks hand
    // back to special_item.
    for (int32_t r = 1; r <= g_special_items; ++r)
        ids.push_back(uint32_t(r));
    platform::browser_add_items(g_special_browser, 0, ids);
    return 0;
}

// Replaces the list with the items of the report browser, priced by the markdown and level chosen
// in the window. The prices are only put into the list; no record is saved.
int specialpricing_frombrowser() {
    empty_list();
    const int step = platform::control_value(W, kMarkdown);
    const int level = platform::control_value(W, kLevel);
    const int32_t rows = report_row_count(kReportRowsArray);
    for (int32_t r = 1; r <= rows; ++r) {
        const std::string id = report_text(kReportRowsArray, r, 1);
        CFIndexClear(kRecordList);
        // An item without an ID or with a record that cannot be opened is passed over and the rest
        // still load.
        if (id.empty() || open_list(kItemFolder, kRecordList, id) != 0) continue;
        auto field = [](int k) { return CFIndexGet(kRecordList, k); };
        // Price 1 must not be 0 even when another price level is chosen.
        if (upper_text(field(kType)) == "GIFT CARD" || text_value(field(kPrice1)) == 0) continue;
        // Levels 1 to 4 map to fields 3 to 6, so level 2 reads field 4. The manual level takes the
        // typed sale price for every item.
        const double base = level >= 1 && level <= 4 ? text_value(field(kPrice1 + level - 1))
                            : level == kManualLevel
                                ? text_value(platform::control_text(W, kSalePrice))
                                : 0;
        // The result is rounded but gets no special price ending, unlike in update_schedule and
        // update_allpricing. Steps above 14 leave the base price unchanged.
        const double x = RoundDecimalPlaces(
            markdown_price(base, text_value(field(kSale)), step, kLastBrowserStep),
            g_round_decimals);
        SpecialItem item;
        item.id = field(1);
        item.description = field(2);
        item.price = format_number(g_dollar, x);
        item.start = stamp_field(field(kSaleStart));
        item.end = stamp_field(field(kSaleEnd));
        put_special_item(++g_special_items, item);
    }
    return CreateSPDataBrowser(kListView);
}

// Brings the list in line with one item just saved (mode 0) or cleared (any other mode). The work
// list must hold that item's record, since dates and new rows are taken from it.
int find_specialpricing(const std::string& price, const std::string& id, int16_t mode) {
    const std::string text = price.substr(0, kPriceChars);
    for (int32_t r = 1; r <= g_special_items; ++r) {
        SpecialItem item = special_item(r);
        // The ID must match exactly, case included; the first matching row is changed and the
        // search ends.
        if (item.id != id) continue;
        if (mode == 0) {
            item.price = text;
            item.start = stamp_field(CFIndexGet(kRecordList, kSaleStart));
            item.end = stamp_field(CFIndexGet(kRecordList, kSaleEnd));
        } else {
            item.price = format_number(g_dollar, 0);
            item.start = 0;
            item.end = 0;
        }
        put_special_item(r, item);
        // The number of rows is unchanged, so no new view is built and repainting is left to the
        // caller.
        return 0;
    }
    // The item was not listed: it is appended, and the view is rebuilt because it does not know
    // the new row yet.
    SpecialItem item;
    item.id = CFIndexGet(kRecordList, 1);
    item.description = CFIndexGet(kRecordList, 2);
    item.price = mode == 0 ? text : format_number(g_dollar, 0);
    item.start = stamp_field(CFIndexGet(kRecordList, kSaleStart));
    item.end = stamp_field(CFIndexGet(kRecordList, kSaleEnd));
    put_special_item(++g_special_items, item);
    return CreateSPDataBrowser(kListView);
}

// Mode 0 computes and saves a sale price for each listed item; mode 1 clears price and dates.
// Prices come from each item's record, not from the price shown in the list.
int update_allpricing(int16_t mode, int16_t markdown, int16_t level) {
    get_schedule_dates();
    std::vector<RecordField> dates;
    // The dates are checked once before the loop, so a wrong range stops everything before the
    // first record is written.
    if (mode == 0 && !sale_dates(dates)) return 0;
    for (int32_t r = 1; r <= g_special_items; ++r) {
        SpecialItem item = special_item(r);
        CFIndexClear(kRecordList);
        // An item whose record cannot be opened is skipped and keeps its old row; the loop goes
        // on.
        if (item.id.empty() || open_list(kItemFolder, kRecordList, item.id) != 0) continue;
        if (mode == 1) {
            (void)save_record(1, item.id, {{kSale, ""}, {kSaleStart, ""}, {kSaleEnd, ""}},
                              kSaveStamp, kRecordList); // a failure is reported by the save
            continue;
        }
        const double base =
            level >= 1 && level <= 4 ? text_value(CFIndexGet(kRecordList, kPrice1 + level - 1))
            : level == kManualLevel  ? text_value(format_number(g_dollar, g_manualprice))
                                     : 0;
        const double sale = text_value(CFIndexGet(kRecordList, kSale));
        // With 2 decimals, a base of 19.99 at step 3 (10 %) gives 17.991 and then 17.99. The
        // ending rule is applied after this rounding, since it looks at the cents.
        double x = RoundDecimalPlaces(markdown_price(base, sale, markdown, kLastMarkdown),
                                      g_round_decimals);
        x = special_price_ending(x);
        const std::string price = format_number(g_dollar, x);
        std::vector<RecordField> changes{{kSale, price}};
        // Empty when the dates box is unchecked; the save then names the price alone.
        changes.insert(changes.end(), dates.begin(), dates.end());
        if (save_record(1, item.id, changes, kSaveStamp, kRecordList) != 0) continue;
        item.price = price;
        // The dates are read back from the record, so the row also shows dates that this save did
        // not set.
        item.start = stamp_field(CFIndexGet(kRecordList, kSaleStart));
        item.end = stamp_field(CFIndexGet(kRecordList, kSaleEnd));
        put_special_item(r, item);
    }
    // Clearing drops the rows, which needs a new view. Saving keeps their number, so a repaint
    // will do.
    if (mode == 1) {
        empty_list();
        CreateSPDataBrowser(kListView);
    } else if (g_special_browser != 0) {
        platform::browser_update_items(g_special_browser, {});
    }
    redraw_record_window(1);
    return 0;
}

// Computes the sale price for the item in the field grid and shows it in the window. Nothing is
// saved; save_price later takes the text left in the sale price field.
int update_schedule() {
    get_schedule_dates();
    if (!window_open()) return 0;
    const int step = platform::control_value(W, kMarkdown);
    const int level = platform::control_value(W, kLevel);
    platform::set_control_text(W, kItemId, field_cell(1, 1));
    platform::set_control_text(W, kDescription, field_cell(2, 1));
    double base = 0;
    if (level >= 1 && level <= 4) {
        // The base is read back from the formatted text, so the markdown starts from exactly the
        // price shown.
        const std::string shown =
            format_number(g_dollar, text_value(field_cell(kPrice1 + level - 1, 1)));
        platform::set_control_text(W, kBasePrice, shown);
        base = text_value(shown);
    } else if (level == kManualLevel) {
        // The typed price is read here, before the result replaces it in the same field. The base
        // price field is not changed at this level.
        base = text_value(platform::control_text(W, kSalePrice));
    }
    double x = markdown_price(base, text_value(field_cell(kSale, 1)), step, kLastMarkdown);
    // Rounding comes first so that the ending rule sees the final cents.
    x = special_price_ending(RoundDecimalPlaces(x, g_round_decimals));
    platform::set_control_text(W, kSalePrice, format_number(g_dollar, x));
    set_save_buttons(true);
    return 0;
}

int get_schedule_dates() {
    // Reads no dates: it just makes this window the one drawn into. The dates are taken by
    // capture_controls.
    if (window_open()) platform::set_port_window(W);
    return 0;
}

int button_specialpricing(int control) {
    if (!window_open()) return 0;
    get_schedule_dates();
    // Runs before the event is handled, because the cases below work with the globals it sets.
    capture_controls();
    switch (control) {
    case kFind:
        find_button(false);
        break;
    case kMarkdown:
    case kLevel:
        // A new markdown or level looks the item up again, so the price is recomputed from its
        // record. An unknown ID is passed over without a notice.
        find_and_schedule(platform::control_text(W, kItemId), false);
        break;
    case kSetDates:
        // The date controls can be used only while the box is checked.
        for (int c = kStartDate; c <= kEndTime; ++c)
            platform::set_control_enabled(W, c, g_setdates != 0);
        break;
    case kSavePrice:
        save_price();
        break;
    case kClearPrice:
        clear_price();
        break;
    case kUpdate:
        // The value of the menu button is the position of the entry chosen.
        update_menu_item(platform::control_value(W, kUpdate));
        break;
    case kDone:
        g_windowtoclose = int16_t(W);
        break;
    default:
        break;
    }
    return 0;
}

// Unlike a control event, a key press does not capture the controls, so the globals keep their
// values from the last event.
int key_specialpricing(int key) {
    if (!window_open()) return 0;
    get_schedule_dates();
    if (key == 27) // Escape
        g_windowtoclose = int16_t(W);
    else if (key == 13) // Return finds; Enter does nothing more
        find_button(true);
    return 0;
}

// The result tells whether the command belongs to this window, not whether it worked: a save or
// clear with the window closed does nothing and still returns true.
bool special_pricing_command(int16_t number) {
    switch (number) {
    case kSaveSpecialPricesCommand:
    case kClearSpecialPricesCommand:
        if (!window_open()) return true;
        platform::select_window(W);
        // Markdown and level come from the globals captured at the last control event, not from
        // the controls themselves.
        update_allpricing(number == kClearSpecialPricesCommand ? 1 : 0, g_specialdiscount,
                          g_specialprice);
        return true;
    case kOpenCommand:
        Init_specialpricing();
        return true;
    case kRedrawCommand:
        gWR = 1;
        // The schedule is queued as a command of its own and not computed inside this one.
        queue_command(kScheduleCommand);
        return true;
    case kScheduleCommand:
        update_schedule();
        return true;
    default:
        return false;
    }
}
