// The Transactions window. See card_transactions.h.
#include "reports/card_transactions.h"

#include "common/browser_store.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/money_sum.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/window_placement.h"
#include "platform/card_masking.h"
#include "platform/controls.h"
#include "platform/search_field.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"

#include <array>

namespace {

using platform::four_char_value;

constexpr int16_t kGatewayRoute = 4;  // preference 142: cards go through the card gateway
constexpr int16_t kReplayLevel = 11;  // the authorisation level a replayed transaction asks
constexpr int kGatewayStatusView = 8; // the card gateway window's status line
constexpr int kGatewayProcessButton = 1322;
constexpr int kTransactionWindowHeight = 400;
constexpr int kTransactionWindowWidth = 900;

// The id is the column's four-character code as text; four_char_value turns it into the property
// number the browser calls take.
struct Column {
    const char* id;
    CardLogField field;
};
// The text columns and the record field each shows; Col7 and Col8 are the record's date.
constexpr std::array<Column, 12> kTextColumns = {{
    {"Col1", CardLogField::account},
    {"Col2", CardLogField::auth_code},
    {"Col3", CardLogField::amount},
    {"Col4", CardLogField::invoice},
    {"Col5", CardLogField::status},
    {"Col6", CardLogField::card_type},
    {"Col9", CardLogField::response},
    {"Cola", CardLogField::record_number},
    {"Colb", CardLogField::process_data},
    {"Colc", CardLogField::acq_ref},
    {"Cold", CardLogField::ref_no},
    {"Cole", CardLogField::spare},
}};
// The fields a search looks in.
constexpr std::array<CardLogField, 7> kSearched = {
    CardLogField::account, CardLogField::auth_code, CardLogField::amount,  CardLogField::invoice,
    CardLogField::status,  CardLogField::card_type, CardLogField::response};

// Clamped at 0, so for an empty log the loops that count from 1 up to this value do not run.
int32_t last_record() {
    return std::max<int32_t>(dyn_last(kCardLogArray), 0);
}

// What a record shows: digit runs that could be a card stay masked on screen too.
std::string shown(int32_t record, CardLogField field) {
    return platform::mask_card_digits(card_log_get(record, field));
}

// Fills one browser row and notes which record it stands for. Item numbers start at 1; item 0
// would index before the start of g_transaction_records.
void put_record(platform::BrowserRef browser, uint32_t item, int32_t record) {
    for (const Column& c : kTextColumns)
        DBDataSetText(browser, four_char_value(c.id), item, shown(record, c.field));
    // One time stamp feeds both date columns. They look different because
    // initialise_transaction_browser gives Col7 the time-only flags and Col8 the relative-date
    // flag.
    const uint32_t when = uint32_t(stamp_of_text(card_log_get(record, CardLogField::when)));
    DBDataSetDateTime(browser, four_char_value("Col7"), item, when);
    DBDataSetDateTime(browser, four_char_value("Col8"), item, when);
    // Grows the map but does not shrink it, so a row may be rewritten without losing later
    // entries. Entries skipped on the way become 0, which means no record.
    if (g_transaction_records.size() < item) g_transaction_records.resize(item, 0);
    g_transaction_records[item - 1] = record;
}

// True when the window, its open flag, the browser handle and the browser behind that handle are
// all there. If one is missing, BuildTransactionWindow builds afresh and find_transactions does
// nothing.
bool window_built() {
    return platform::window_exists(kCardLogWindow) && g_windowopen_A[kCardLogWindow] != 0 &&
           gTransListBrowser != 0 && platform::browser_exists(gTransListBrowser);
}

} // namespace

int32_t transaction_record_of_item(uint32_t item) {
    // The test for 0 comes first because the item is unsigned and 1 is subtracted from it below.
    if (item < 1 || item > g_transaction_records.size()) return 0;
    return g_transaction_records[item - 1];
}

// Here the item number equals the record number, as nothing is filtered out. No total row is
// added; that comes with the first refill through fill_transactionBrowser.
int initialise_transaction_browser(platform::BrowserRef browser) {
    using platform::kBrowserDate;
    DBDataSetPropertyType(browser, four_char_value("Col7"), kBrowserDate);
    DBDataSetPropertyType(browser, four_char_value("Col8"), kBrowserDate);
    DBDataSetFlags(browser, four_char_value("Col7"), true,
                   platform::kBrowserDateTimeOnly | platform::kBrowserDateSeconds);
    DBDataSetFlags(browser, four_char_value("Col8"), true, platform::kBrowserDateRelative);
    DBDataInstallUserItemNotificationCB(browser, DBItemNotificationCallback);
    DBDataRemoveAllBrowserItems(browser);
    // The map is emptied together with the rows; a leftover entry would let a double-click load a
    // record that is no longer listed.
    g_transaction_records.clear();
    for (int32_t r = 1; r <= last_record(); ++r)
        put_record(browser, uint32_t(r), r);
    DBDataPopulateBrowser(browser);
    return 0;
}

// Matching is done on the masked text from shown, so digits hidden on screen cannot be found by
// searching for them. Both sides are put in upper case, which makes the search ignore case.
int fill_transactionBrowser(platform::BrowserRef browser, const std::string& search) {
    const std::string needle = upper_text(search);
    DBDataRemoveAllBrowserItems(browser);
    g_transaction_records.clear();
    MoneySum total;
    uint32_t listed = 0;
    const int32_t last = last_record();
    for (int32_t r = 1; r <= last; ++r) {
        // An empty search counts as a hit before any field is looked at, so the whole log is
        // listed.
        bool hit = needle.empty();
        for (CardLogField f : kSearched)
            if (!hit && upper_text(shown(r, f)).find(needle) != std::string::npos) hit = true;
        if (!hit) continue;
        put_record(browser, ++listed, r);
        // The sum takes the amount text straight from the log, not the masked form put on screen,
        // and covers the listed records alone.
        total.add_text(card_log_get(r, CardLogField::amount));
    }
    // A sum of exactly zero gets no total row, whether nothing was listed or the amounts cancel
    // out.
    if (last >= 1 && total.millionths() != 0) {
        // With 3 records listed the total becomes item 5 and item 4 stays unused. The resize below
        // makes entries 3 and 4 of the map 0, so transaction_record_of_item returns 0 for both
        // items and a double-click there is ignored.
        const uint32_t item = listed + 2; // one number stays free before the total
        DBDataSetText(browser, four_char_value("Col1"), item, "Total");
        DBDataSetText(browser, four_char_value("Col3"), item, currency(total.value()));
        const uint32_t now = uint32_t(stamp_now());
        DBDataSetDateTime(browser, four_char_value("Col7"), item, now);
        DBDataSetDateTime(browser, four_char_value("Col8"), item, now);
        g_transaction_records.resize(item, 0);
    }
    DBDataPopulateBrowser(browser);
    return 0;
}

int BuildTransactionWindow() {
    // An open window is reused and its list refilled, so records logged since the last fill
    // appear.
    if (window_built()) {
        platform::show_window(kCardLogWindow);
        platform::select_window(kCardLogWindow);
        fill_transactionBrowser(gTransListBrowser, "");
        return 0;
    }
    const ListWindowDescription* d = list_description_of_kind(kTransactionListKind, false);
    if (!d) return 0;
    platform::Rect bounds;
    CFPrefsGetRect(gTransListBoundsKey, bounds, {});
    // An empty rectangle means no usable saved position, so the window gets its default size of
    // 900 by 400.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        SetWindowSize(0, kCardLogWindow, bounds, kTransactionWindowHeight, kTransactionWindowWidth);
    const platform::BrowserRef browser = build_from_description(kCardLogWindow, *d, bounds);
    if (browser == 0) return 0;
    up::InstallMyWindowHandler(kCardLogWindow);
    // The search field searches as the Find button does; cancelled (emptied), it lists all.
    platform::set_search_field_handler(kCardLogWindow, kTransactionSearchControl,
                                       [](int, int, int event, const std::string&) {
                                           // Typing does not refill the list at each keystroke;
                                           // the field's other events do, which covers both
                                           // submitting and cancelling.
                                           if (event != platform::kSearchTextChanged)
                                               find_transactions();
                                       });
    InitialiseBrowser(browser, kTransactionListKind);
    // window_built needs both this handle and the open flag below, so they are set before the
    // window is shown; without them a search from the field would do nothing.
    gTransListBrowser = browser;
    g_windowopen_A[kCardLogWindow] = 1;
    platform::show_window(kCardLogWindow);
    platform::select_window(kCardLogWindow);
    return 0;
}

int TransactionBrowser() {
    return BuildTransactionWindow();
}

int find_transactions() {
    if (!window_built()) return 0;
    fill_transactionBrowser(gTransListBrowser,
                            platform::control_text(kCardLogWindow, kTransactionSearchControl));
    return 0;
}

// The -1 marks a message as not handled here. A plain selection is accepted with 0, though
// HandleDBCallback does nothing for it.
int DBItemNotificationCallback(platform::BrowserRef, uint32_t item, int message) {
    if (message != platform::kBrowserItemSelected && message != platform::kBrowserItemDoubleClicked)
        return -1;
    HandleDBCallback(item, message);
    return 0;
}

// Prepares a logged transaction for another run through the card gateway. The checks go from cheap
// to intrusive: the record is looked up before authorisation is asked, so a double-click on the
// total row does not bring up a prompt.
int HandleDBCallback(uint32_t item, int message) {
    if (message != platform::kBrowserItemDoubleClicked) return 0;
    if (g_pref_A[kPrefCardProcessorKind] != kGatewayRoute) return 0;
    const int32_t record = transaction_record_of_item(item);
    if (record < 1) return 0; // the total row, or the gap before it
    if (g_security_enabled == 1 && !authorised_or_ask(kReplayLevel, g_authenticated == 1)) return 0;
    MakeCreditWindow(0);
    if (!platform::window_exists(kCardGatewayWindow)) return 0; // offline: no request is readied
    // These values come unmasked from the log, since the gateway request needs the real text. The
    // record number and process data go into gmercury without a control of their own.
    gmercury.auth_code = card_log_get(record, CardLogField::auth_code);
    gmercury.amount = card_log_get(record, CardLogField::amount);
    gmercury.invoice = card_log_get(record, CardLogField::invoice);
    gmercury.record_no = card_log_get(record, CardLogField::record_number);
    gmercury.process_data = card_log_get(record, CardLogField::process_data);
    gmercury.acq_ref = card_log_get(record, CardLogField::acq_ref);
    gmercury.reference = card_log_get(record, CardLogField::ref_no);
    const int w = kCardGatewayWindow;
    platform::set_control_text(w, 1001, gmercury.auth_code);
    platform::set_control_text(w, 4, gmercury.amount);
    platform::set_control_text(w, 1002, gmercury.reference);
    platform::set_control_text(w, 1003, gmercury.invoice);
    platform::set_control_text(w, 1006, gmercury.acq_ref);
    // The request is marked ready and the button is enabled last, after the fields are filled, so
    // it cannot be pressed on a half-loaded transaction.
    gProcessRequest = 1;
    displayRequest("Transaction Ready", kGatewayStatusView);
    platform::set_control_enabled(w, kGatewayProcessButton, true);
    return 0;
}
