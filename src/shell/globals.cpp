// The program-wide defaults start-up sets before anything else runs.
#include "shell/globals.h"

#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/toolbar_state.h"
#include "platform/app.h"
#include "platform/fonts.h"
#include "platform/prefs.h"
#include "setup/preferences_window.h"
#include "shell/resets.h"
#include "shell/upcalls.h"
#include "storage/dynamic_arrays.h"

#include <cstdlib>

namespace {

// A cache row is raw bytes, so the name is reached by offset: byte 4 of the row is where its
// length-prefixed text begins.
constexpr int kPictureNameOffset = 4;  // after the picture handle
constexpr int kPictureNameBytes = 256; // length-prefixed name
constexpr int kNotAvailableSlot = 610; // field-buffer text appended to a key that cannot be sold

// Zero-based, unlike the tables filled from it: Jan is entry 0 here but entry 1 of g_month_A.
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The tender names 1-20 (the running-total slots that the payment types select).
const char* const kPaymentTypeNames[21] = {"",
                                           "Cash",
                                           "Visa",
                                           "MasterCard",
                                           "American Express",
                                           "Discover",
                                           "Other Credit Card",
                                           "Debit Card",
                                           "EFTPOS",
                                           "Check",
                                           "Coupon",
                                           "Gift Card",
                                           "Customer Credit",
                                           "Other",
                                           "Other",
                                           "Store Charge",
                                           "Paid Out",
                                           "Other",
                                           "Other",
                                           "Loyalty Points",
                                           "PIN Pad Card"};

} // namespace

// The order matters. The reset comes first because it would wipe whatever was set before it, and
// the dynamic arrays must exist before the picture cache row is fetched. Values copied from
// another global, such as g_dfont and g_dolocations, follow the line that sets their source.
void set_program_defaults() {
    // Every topic's globals first, then the defaults that are computed or come from resources.
    reset_all_topics();
    gSingleUserMode = 1;
    g_version = "v2012.322";
    init_dynamic_arrays();
    install_unbuilt_notice();
    install_upcalls();
    // The picture cache starts with one row named "test".
    if (uint8_t* row = dyn_element(kPictureCacheArray, 1)) {
        // Reached only when dyn_element returns a row; with a null pointer the cache is left as it
        // was and start-up carries on.
        put_fixed_text(row + kPictureNameOffset, kPictureNameBytes, "test");
        dyn_touch(kPictureCacheArray);
    }
    g_arialfont = static_cast<int16_t>(platform::font_number("Arial"));
    g_dfont = g_arialfont;
    g_dsize = 12;
    g_dstyle = 0;
    // The leading space keeps the suffix apart from the key text it is appended to.
    g_array_A[kNotAvailableSlot] = " -NA";
    // The twelve names are stored three times over, in entries 1 to 36, so an index that runs past
    // December still finds a month: m = 12 puts "Jan" in entry 13.
    for (int m = 0; m < 36; ++m)
        g_month_A[m + 1] = kMonths[m % 12];
    // The first keypad carries no number; the loop below names the others "Keypad2" to "Keypad8".
    gKeyPad_A[1] = "Keypad";
    for (int k = 2; k <= 8; ++k)
        gKeyPad_A[k] = "Keypad" + std::to_string(k);
    // Only entries 0, 1, 4, 5 and 8 get a name; the rest keep what the reset left.
    gSession_A[0] = "_session";
    gSession_A[1] = "_buy";
    gSession_A[4] = "Temp";
    gSession_A[5] = "DB This Month";
    gSession_A[8] = "DB Date Range";
    // The index is the payment type number, so reordering the table would rename tenders. Entry 0
    // is not copied.
    for (int p = 1; p <= 20; ++p)
        g_payment_type_A[p] = kPaymentTypeNames[p];
    // Both column tables start as the identity, entry n holding n, for 0 to 20 inclusive.
    for (int n = 0; n <= 20; ++n) {
        g_browser_columns_A[n] = static_cast<int16_t>(n);
        g_dbarray_custom_A[n] = static_cast<int16_t>(n);
    }
    g_last_record_A[1] = 1;
    g_last_record_A[2] = 1;
    g_next_item_to_add = 1; // the first free order line
    g_start_button = 1;
    g_program_active = 1;
    g_fade_amount = 0.01;
    // Any stored text other than exactly "1" counts as off.
    g_bistal = platform::pref_text(kTableServiceKey, "0") == "1" ? 1 : 0; // the installation's
    g_dolocations = g_bistal;
    // Starts at the present tick, not 0, so that time measured from it begins at start-up.
    gLastMercuryProcessTick = platform::tick_count();
    // Today as "MM/dd/yy".
    std::string today = short_date(stamp_now());
    // A shorter text would make the fixed-position cuts below wrong or throw, so the date globals
    // then keep their reset values.
    if (today.size() >= 8) {
        g_Month = static_cast<int16_t>(std::atoi(today.substr(0, 2).c_str()));
        g_Day = static_cast<int16_t>(std::atoi(today.substr(3, 2).c_str()));
        // The two-digit year is taken as 20xx: "03/09/24" gives month 3, day 9, year 2024.
        g_Year = static_cast<int16_t>(std::atoi(today.substr(6, 2).c_str()) + 2000);
    }
}
