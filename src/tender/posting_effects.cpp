/*
 * Gathers the steps a posting makes into effects in g_posting_effects, merging by folder and name,
 * and turns an order date into the month number that picks monthly history entries.
 */
#include "tender/posting_effects.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "platform/app.h"

void add_posting_effect(int folder, const std::string& name, std::vector<EntryAdd> adds) {
    if (adds.empty()) return;
    for (SharedEffect& e : g_posting_effects) {
        if (e.folder == folder && e.name == name && e.reserve_entry == 0) {
            e.adds.insert(e.adds.end(), adds.begin(), adds.end());
            return;
        }
    }
    g_posting_effects.push_back({folder, name, std::move(adds)});
}

int history_month(const std::string& order_date) {
    int month = 0;
    // Text of up to eight characters gives its month by its first two: "03/15/24" is month 3.
    if (order_date.size() > 8)
        month = date_time_of(convert_orderdate_seconds(order_date)).month;
    else
        month = int(text_value(order_date.substr(0, 2)));
    if (month < 1 || month > 12) {
        if (order_date.empty()) return 0;
        platform::console_line("Posting: the order date \"" + order_date +
                               "\" has no month; the monthly history was not written.");
        return 0;
    }
    return month;
}
