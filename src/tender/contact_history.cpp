/*
 * Turns the open order into a list of changes to its contact's record and hands that list to
 * add_posting_effect. record_contact_order checks that the contact exists, picks totals, dates and
 * points by mode and by gSM, and ends the list with the text from contact_history_line. The order
 * of the steps matters: the old line is removed before the new one is added, and the sales total
 * is raised before it is copied. The input is the shared open-order fields and totals, which must
 * be up to date before the call.
 */
#include "tender/contact_history.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/posting_effects.h"

namespace {

constexpr size_t kLineLimit = 255;
constexpr size_t kMinimumKey = 3;
constexpr size_t kStampPrefix = 8;

// Contact record fields.
constexpr int kPurchasesToDate = 30;
constexpr int kSalesToDate = 31;
constexpr int kLastSale = 71;
constexpr int kLastPurchase = 72;
constexpr int kPoints = 82;
constexpr int kSalesCopy = 100;
constexpr int kMonthSales = 100;
// The month number is added to these bases: March sales go to entry 103, March purchases to 203.
// Month 0 is skipped, which keeps entry 100 for the copy of the sales total.
constexpr int kMonthPurchases = 200;

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}

std::string money(double amount) {
    return format_number(g_dollar, amount);
}

// The clerk as the line keeps it: up to the first character outside codes 32-125.
std::string clerk_text(const std::string& clerk) {
    size_t end = 0;
    // A TAB, code 9, also ends the text, so a clerk's name cannot add a field to the TAB-separated
    // line.
    while (end < clerk.size() && (unsigned char)clerk[end] >= 32 &&
           (unsigned char)clerk[end] <= 125)
        ++end;
    return clerk.substr(0, end);
}

bool walk_in(const std::string& contact) {
    return upper_text(contact) == "_SALES";
}

} // namespace

std::string contact_history_line(int16_t mode) {
    const std::string today = localdate(0);
    const std::string date = order_field(25).empty() ? today : order_field(25);
    const std::string stamp = order_field(26);
    const std::string when = stamp.empty() ? today : stamp;
    // Mode 1 with a stamp that begins 01/02/03 gives "Posted :01/02/03". With an empty stamp the
    // field ends at the colon; only `when` falls back to today.
    const char* word = mode == 1 ? "Posted " : mode == 2 ? "Logged" : "";
    const std::string folder = CFIndexGet(g_invoice_array, 309);
    const std::string fields[] = {
        order_field(30),
        date,
        money(g_total_order),
        money(g_tax_order),
        money(g_balance),
        when,
        std::string(word) + ":" + stamp.substr(0, std::min(stamp.size(), kStampPrefix)),
        order_field(28),
        gSM == 1 && !g_dailypurchasefolder.empty() ? g_dailypurchasefolder : folder,
        clerk_text(order_field(31)),
        order_file_name(g_ordernumber, gSM),
        order_field(70),
        order_field(28),
        g_active_drawer,
        gSM == 0   ? "10-Sale"
        : gSM == 1 ? "20-Buy"
                   : "",
    };
    std::string line;
    for (const std::string& f : fields)
        line += f + "\t";
    // The limit counts the TABs, and the cut may fall inside a field, so an overlong line loses
    // its last fields.
    if (line.size() > kLineLimit) line.resize(kLineLimit);
    return line;
}

int record_contact_order(int16_t mode) {
    const std::string contact = order_field(1);
    std::string path;
    // Leaving here also skips the changes to g_orderfolder, g_postreset and g_points_used below.
    if (contact.empty() || folder_file_path(kContactFolder, contact, path) != platform::kNoErr)
        return 0; // no contact record: nothing is written

    std::vector<EntryAdd> steps;
    const std::string key = order_field(30);
    // An invoice number under three characters removes no line, so the new line then joins
    // whatever is there.
    const bool remove = key.size() >= kMinimumKey;
    if ((mode == 1 || mode == 2) && remove) steps.push_back({0, 0, {}, kOpRemoveLine, key});
    if (mode == 1) {
        // The month comes from the order's own date while the last sale takes today: an order
        // dated in March and posted in April raises entry 103.
        const int month = history_month(order_field(25));
        const std::string today = localdate(0);
        if (gSM == 0) {
            steps.push_back({kSalesToDate, g_total_order, g_dollar});
            // The amount slot holds the source entry here, 31. The step must come after the
            // addition above to copy the raised total.
            steps.push_back({kSalesCopy, double(kSalesToDate), {}, kOpCopy, {}});
            steps.push_back({kLastSale, 0, {}, kOpSet, today});
            if (month != 0) steps.push_back({kMonthSales + month, g_total_order, g_dollar});
            // The walk-in contact's points are set to zero. Others gain the order's points plus
            // the subtotal times the point value: 10 points, a subtotal of 50 and a value of 2 add
            // 110.
            if (walk_in(contact))
                steps.push_back({kPoints, 0, {}, kOpSet, stored_number(g_dollar, 0)});
            else
                steps.push_back(
                    {kPoints,
                     g_points_total +
                         g_subtotal_order * text_value(g_prefstring_A[kPrefDollarPointValue]),
                     g_dollar});
        } else if (gSM == 1) {
            steps.push_back({kPurchasesToDate, g_total_order, g_dollar});
            steps.push_back({kLastPurchase, 0, {}, kOpSet, today});
            if (month != 0) steps.push_back({kMonthPurchases + month, g_total_order, g_dollar});
        }
    } else if (mode == 2 && gSM == 0) {
        // A logged payment leaves the order queued; the next order returns to the sales folder.
        g_orderfolder = kQueuedOrdersFolder;
        g_postreset = 1;
    }
    g_points_used = 0;
    // For a walk-in the preference suppresses just the new line; the total, date and points steps
    // above are still posted.
    if (!(walk_in(contact) && g_pref_A[kPrefNoAnonymousHistory] != 0))
        steps.push_back({0, 0, {}, kOpAppendLine, contact_history_line(mode)});
    add_posting_effect(kContactFolder, contact, std::move(steps));
    return 0;
}
