// Drawer reconciliation (see reconcile.h).
#include "drawer/reconcile.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/edit_mode.h"
#include "drawer/session_files.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/finger_fit.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/windows.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using platform::ControlKind;

// The window as drawn: its fields and buttons a finger high, four rows to a column.
constexpr int kWidth = 1000;
// The count group starts at 260, its first field at 284 and its fourth at 434, which ends at 478,
// inside the group's bottom edge at 500.
constexpr int kHeight = 510;
// Four rows by four columns hold exactly the 16 entries of kSlots and the 16 of kPieces; a 17th
// entry would start a fifth column under the results.
constexpr int kRows = 4;
constexpr int kColumns = 4;
constexpr int kRowPitch = 50;
constexpr int kFieldHeight = 44;
constexpr int kLabelDrop = 12; // a label's top below its field's, so the two share a middle
constexpr int kLabelWidth = 100;
// A column gives 100 to the label, 2 to a gap, 74 to the field and 9 to the space before the next
// column.
constexpr int kColumnWidth = 185;
constexpr int kColumnGap = 9;
constexpr int kGroupInset = 20;
constexpr int kFirstRowTop = 34;
constexpr int kCountGroupTop = 260;
// Eight result rows 30 apart start at 34, so the extra label below them lies at 274 to 292. The
// four button rows start 10 under this edge, and the last ends at 504 of 510.
constexpr int kResultsBottom = 300;
constexpr int kLabelTextSize = 12;

// Buttons.
constexpr int kReconcile = 1;
constexpr int kCancel = 2;
constexpr int kPrint = 82;
constexpr int kReports = 83;
constexpr int kLogOff = 89;
constexpr int kCloseSession = 90;
// The printed report: on a full page labels from 10 and amounts up to 320, in 14 points; on a
// page narrower than a sheet (a roll) in 9 points across its width.
constexpr int kFullPageWidth = 400;
constexpr int kPageTextSize = 14;
constexpr int kPageRowHeight = 18;
constexpr int kPageLabelLeft = 10;
constexpr int kPageAmountRight = 320;
constexpr int kRollTextSize = 9;
constexpr int kRollRowHeight = 13;
constexpr int kAmountWidth = 100;
// Group boxes (numbers no other control of the window uses).
constexpr int kCalculatedGroup = 91;
constexpr int kCurrencyGroup = 92;
constexpr int kResultsGroup = 93;

// Payment slots and their fields (field number = slot number).
constexpr int kFirstSlot = 35;
constexpr int kCashSlot = 47;
constexpr int kChargeSlot = 49;
constexpr int kPaidOutSlot = 50;
// Count fields 51-65 and the total currency field 66.
constexpr int kFirstCount = 51;
constexpr int kActualCounted = 65;
constexpr int kTotalCurrency = 66;
// Result fields.
constexpr int kStartCashField = 69;
constexpr int kCurrencyField = 70;
constexpr int kNonCurrencyField = 71;
constexpr int kPaidOutField = 72;
constexpr int kReceivableField = 73;
constexpr int kCashVarianceField = 74;
constexpr int kOtherVarianceField = 87;
constexpr int kTotalVarianceField = 88;

constexpr int16_t kBackToOrderCommand = 246;

// One payment slot. The slot number is at once the field's control number and the index into
// g_payment_amount_A and g_reconcilepayamount_A, so changing it moves all three.
struct Slot {
    int slot;
    int label; // control of its label
    const char* name;
    int payment_type; // for the printed report (0 = the unnamed "Others")
};
// The order of the rows sets the place in the window and in the printed report. The slots run from
// 35 to 50 without a gap, and handle_reconcile relies on that when it tests for a range.
constexpr Slot kSlots[] = {
    {35, 5, "Visa", 2},
    {36, 6, "MasterCard", 3},
    {37, 7, "AmEx", 4},
    {38, 8, "Discover", 5},
    {39, 9, "Credit Cards", 6},
    {40, 10, "Others", 0},
    {41, 11, "Pin Debit", 7},
    {42, 12, "EFTPOS", 8},
    {43, 13, "Checks", 9},
    {44, 14, "Coupons", 10},
    {45, 15, "Gift Certificate", 11},
    {46, 16, "Credits", 12},
    {47, 17, "Cash", 1},
    {48, 18, "Miscellaneous", 14},
    {49, 19, "Charge Account", 15},
    {50, 84, "Paid Out", 16},
};

// The other (non-currency) payment slots: every slot but cash, store charges and paid out.
bool other_payment(int slot) {
    // Cash is checked against the currency count instead, paid out enters the cash variance, and
    // store charges are not counted at all.
    return slot != kCashSlot && slot != kChargeSlot && slot != kPaidOutSlot;
}

// A piece of the currency count: its label control, label and value in hundredths of the unit,
// for cents and for pence (preference 131 = 3 or 4).
struct Piece {
    int field;
    int label;
    const char* cents_label; // after the currency symbol for the notes
    const char* pence_label;
    int cents;
    int pence;
    // True puts the currency symbol in front of the label when the window is built; the coins
    // carry their own sign in the label.
    bool symbol_first;
};
// The fields run on from the last slot, 51 to 66. The same field can stand for another coin by
// region: 59 is worth 25 hundredths with cents and 20 with pence. The value of 66 is not used,
// since reconcile skips that field.
constexpr Piece kPieces[] = {
    {51, 20, "100", "100", 10000, 10000, true},
    {52, 21, "50", "50", 5000, 5000, true},
    {53, 22, "20", "20", 2000, 2000, true},
    {54, 23, "10", "10", 1000, 1000, true},
    {55, 24, "5", "5", 500, 500, true},
    {56, 25, "2", "2", 200, 200, true},
    {57, 26, "1", "1", 100, 100, true},
    {58, 27, "50\xA2", "50p", 50, 50, false},
    {59, 28, "25\xA2", "20p", 25, 20, false},
    {60, 29, "10\xA2", "10p", 10, 10, false},
    {61, 30, "5\xA2", "5p", 5, 5, false},
    {62, 31, "1\xA2", "2p", 1, 2, false},
    {63, 32, "", "1p", 100, 1, false}, // "1" + symbol + " Token" with cents
    {64, 33, "Token \xA2", "Token p", 1, 1, false},
    {65, 34, "Actual Counted", "Actual Counted", 100, 100, false}, // an amount
    {66, 81, "Total Currency", "Total Currency", 0, 0, false},     // the result
};

// What Reconcile wrote into a count field: taken as an amount again as long as it stands.
std::map<int, std::string> g_converted;

bool pence() {
    return g_pref_A[kPrefRegion] == 3 || g_pref_A[kPrefRegion] == 4;
}

// Takes the edges as left, top, right, bottom, while make_rect wants top first; the layout code
// below goes through this to keep the order straight.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

// --- minor units ---------------------------------------------------------------------------

int64_t minor_per_unit() {
    int64_t m = 1;
    for (int i = 0; i < g_round_decimals; ++i)
        m *= 10;
    return m;
}

// A decimal amount in minor units, rounded on its decimal value.
int64_t to_minor(double amount) {
    // Sums and differences are made on these whole numbers so that fractions of a cent can't build
    // up. The last llround is needed because the product may fall just short: 1.15 times 100 comes
    // out slightly under 115 in binary, and a plain cast would make it 114.
    return int64_t(
        std::llround(RoundDecimalPlaces(amount, g_round_decimals) * double(minor_per_unit())));
}

double from_minor(int64_t minor) {
    return double(minor) / double(minor_per_unit());
}

std::string money(int64_t minor) {
    return ltrim(format_number(g_dollar, from_minor(minor)));
}

std::string field_text(int field) {
    return platform::control_text(kReconcileWindow, field);
}

void set_field(int field, const std::string& text) {
    platform::set_control_text(kReconcileWindow, field, text);
}

// A typed text holding an amount of the money's decimals ("12.50" with two).
bool typed_as_amount(const std::string& text) {
    // Counts the characters after the first point: "12.50" has two and is an amount with two
    // decimals, while "12.5" and "12" are counts. Money without decimals has no such sign, so
    // there the answer is false and only g_converted tells an amount from a count.
    const std::string t = rtrim(ltrim(text));
    if (g_round_decimals == 0) return false;
    const size_t point = t.find('.');
    return point != std::string::npos && t.size() - point - 1 == size_t(g_round_decimals);
}

// The value of a count field in minor units: an amount already (typed with the money's
// decimals, or converted by an earlier Reconcile), or the count times the piece's value.
int64_t count_field_minor(const Piece& p) {
    const std::string text = field_text(p.field);
    const auto converted = g_converted.find(p.field);
    // Keeps a second Reconcile from multiplying again. "3" in the twenties field becomes 60.00 and
    // is written back; next time the text still equals the one in g_converted and is read as
    // 60.00, not as 60 notes. Typing "4" over it breaks the match and makes it a count again.
    // Actual Counted is an amount in every case.
    const bool is_amount = p.field == kActualCounted || typed_as_amount(text) ||
                           (converted != g_converted.end() && converted->second == text);
    if (is_amount) return to_minor(text_value(text));
    const int hundredths = pence() ? p.pence : p.cents;
    // count x value in hundredths of the unit, then into the money's own minor units.
    const double value = text_value(text) * double(hundredths) * double(minor_per_unit()) / 100.0;
    return int64_t(std::llround(RoundDecimalPlaces(value, 0)));
}

void add_label(int control, const platform::Rect& r, const std::string& text) {
    platform::create_control(kReconcileWindow, control, ControlKind::StaticText, r, text);
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = kLabelTextSize;
    f.style = 1; // bold
    f.just = platform::TextJust::Left;
    platform::set_control_font(kReconcileWindow, control, f);
}

void add_field(int control, const platform::Rect& r, bool editable) {
    // A field that isn't editable is static text: the clerk can't type into it, but set_field
    // still fills it. Right justification lines the amounts up.
    platform::create_control(kReconcileWindow, control,
                             editable ? ControlKind::EditText : ControlKind::StaticText, r);
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = 13;
    f.just = platform::TextJust::Right;
    platform::set_control_font(kReconcileWindow, control, f);
}

void close_reconcile_window() {
    CloseWindow(int16_t(kReconcileWindow));
}

int64_t session_minor(int slot) {
    return to_minor(g_payment_amount_A[size_t(slot)]);
}

// Turns what stands in the window into variances. It reads the slot fields, converts and adds the
// currency count, compares both with the expected amounts, then leaves the results in the globals
// that keep_reconciliation and the report read, and in the result fields. It can be run again
// after corrections, since converted counts are recognised.
void reconcile() {
    const int64_t start = to_minor(g_starting_cash_in_drawer);
    // Indexed directly by slot number; slots that are skipped keep 0.
    std::array<int64_t, 151> counted{};
    for (const Slot& s : kSlots) {
        if (s.slot == kChargeSlot) continue; // store charges are never counted
        // The fields were filled with the session's totals when the window opened, so a slot the
        // clerk leaves alone counts as agreeing and adds nothing to the variance.
        counted[size_t(s.slot)] = to_minor(text_value(field_text(s.slot)));
        g_reconcilepayamount_A[size_t(s.slot)] = from_minor(counted[size_t(s.slot)]);
        // A nonzero amount is written back in money format; a zero leaves the field as it was,
        // blank or typed.
        if (counted[size_t(s.slot)] != 0) set_field(s.slot, money(counted[size_t(s.slot)]));
    }
    int64_t currency = 0;
    for (const Piece& p : kPieces) {
        // The total is this loop's own result, so adding its field would count the currency twice
        // on a second run.
        if (p.field == kTotalCurrency) continue;
        const int64_t value = count_field_minor(p);
        // Empty, zero and negative counts add nothing and stay in the field as typed.
        if (value <= 0) continue;
        const std::string shown = money(value);
        set_field(p.field, shown);
        // Must hold the very text put into the field, because count_field_minor compares the two.
        g_converted[p.field] = shown;
        currency += value;
    }
    int64_t counted_other = 0;
    int64_t calculated_other = 0;
    for (const Slot& s : kSlots) {
        if (!other_payment(s.slot)) continue;
        counted_other += counted[size_t(s.slot)];
        calculated_other += session_minor(s.slot);
    }
    // What was counted less what should be there. With 100.00 at the start, 250.00 in the cash
    // field and -20.00 paid out, 330.00 is expected; a count of 325.00 gives 325 - 250 + 20 - 100
    // = -5.00, a shortage. The cash and paid-out figures come from the fields, so the clerk's
    // corrections there count.
    const int64_t cash_variance = currency - counted[kCashSlot] - counted[kPaidOutSlot] - start;
    // Positive when more was counted than the session took: 80.00 counted against 75.00 gives
    // 5.00.
    const int64_t other_variance = counted_other - calculated_other;

    // The names don't tell these apart well: g_total_reconcile is the counted other payments,
    // g_reconcile_payment_total the calculated ones, and g_reconcile_otherpayment_total the
    // difference between them.
    g_actualcash_onhand = from_minor(currency);
    g_total_reconcile = from_minor(counted_other);
    g_reconcile_payment_total = from_minor(calculated_other);
    g_variance_amount = from_minor(cash_variance);
    g_reconcile_otherpayment_total = from_minor(other_variance);

    set_field(kTotalCurrency, money(currency));
    set_field(kCurrencyField, money(currency));
    // Replaces the calculated figure shown since the window opened with the counted one.
    set_field(kNonCurrencyField, money(counted_other));
    // The sign is turned, so a paid-out amount of -20.00 reads as 20.00 here.
    set_field(kPaidOutField, money(-counted[kPaidOutSlot]));
    set_field(kCashVarianceField, money(cash_variance));
    set_field(kOtherVarianceField, money(other_variance));
    set_field(kTotalVarianceField, money(cash_variance + other_variance));

    // These buttons were disabled when the window was built and open up only now that there are
    // figures to use. Close Session stays out of reach while g_keldaron is 1.
    for (int button : {kPrint, kReports, kLogOff})
        platform::set_control_enabled(kReconcileWindow, button, true);
    if (g_keldaron != 1) platform::set_control_enabled(kReconcileWindow, kCloseSession, true);
    g_drawer_reconciled = 1;
}

std::string report_amount(double value) {
    return ltrim(format_number(g_dollar, value));
}

} // namespace

// Copies the figures of the last reconcile() into the given string list. The flag is set by
// reconcile() and cleared by MakeReconcileWindow, so after opening the window without pressing
// Reconcile nothing is written and the list keeps its entries.
void keep_reconciliation(int list) {
    if (g_drawer_reconciled != 1) return;
    const auto put = [list](int entry, double amount) {
        CFIndexSet(list, entry, stored_number(g_dollar, amount));
    };
    CFIndexSet(list, kKeptReconciled, kKeptReconciledMark);
    put(kKeptStartingCash, g_starting_cash_in_drawer);
    put(kKeptCountedCurrency, g_actualcash_onhand);
    put(kKeptCashVariance, g_variance_amount);
    put(kKeptCalculatedOther, g_reconcile_payment_total);
    put(kKeptCountedOther, g_total_reconcile);
    put(kKeptOtherVariance, g_reconcile_otherpayment_total);
    // Added in minor units and turned back, like the total on the screen, so that the two agree to
    // the last decimal.
    put(kKeptTotalVariance,
        from_minor(to_minor(g_variance_amount) + to_minor(g_reconcile_otherpayment_total)));
    // The entry follows from the slot number: Visa goes to the base plus 35.
    for (const Slot& s : kSlots)
        put(kKeptCountedBase + s.slot, g_reconcilepayamount_A[size_t(s.slot)]);
}

// Creates the controls of an existing window; MakeReconcileWindow calls it once for each window it
// creates and fills the fields afterwards.
int build_rc_buttons() {
    const int w = kReconcileWindow;
    // The slots and the pieces of the count stand four to a column, each field a finger high;
    // the results and the buttons in a column on the right.
    auto column_left = [](int index) { return kGroupInset + index / kRows * kColumnWidth; };
    // Entries run down a column first. Index 5 gives column 5 / 4 = 1, left 20 + 185 = 205, and
    // row 5 % 4 = 1, top 34 + 50 = 84. The whole-number division has to come before the
    // multiplication.
    auto row_top = [](int first_top, int index) { return first_top + index % kRows * kRowPitch; };
    auto labelled_field = [&](int label, const std::string& text, int field, int index,
                              int first_top, bool editable) {
        const int left = column_left(index), top = row_top(first_top, index);
        add_label(label, ltrb(left, top + kLabelDrop, left + kLabelWidth, top + kLabelDrop + 20),
                  text);
        add_field(field,
                  ltrb(left + kLabelWidth + 2, top, left + kColumnWidth - kColumnGap,
                       top + kFieldHeight),
                  editable);
    };
    const int groups_right = kGroupInset + kColumns * kColumnWidth;
    platform::create_group_box(w, kCalculatedGroup, ltrb(10, 10, groups_right, kCountGroupTop - 10),
                               "Calculated Totals");
    platform::create_group_box(w, kCurrencyGroup,
                               ltrb(10, kCountGroupTop, groups_right, kHeight - 10),
                               "Currency Count");
    int index = 0;
    for (const Slot& s : kSlots)
        labelled_field(s.label, s.name, s.slot, index++, kFirstRowTop, true);
    // Cut to five characters, since the label has only a fixed width for the symbol and the value.
    const std::string symbol = g_currency.substr(0, 5);
    index = 0;
    for (const Piece& p : kPieces) {
        std::string label = pence() ? p.pence_label : p.cents_label;
        if (p.symbol_first) label = symbol + label;
        // With cents this field is a token worth one unit, and its table label is empty; with
        // pence it stays "1p".
        if (p.field == 63 && !pence()) label = "1" + symbol + " Token";
        // The total is the one field of the count that can't be typed into.
        labelled_field(p.label, label, p.field, index++, kCountGroupTop + kFirstRowTop - 10,
                       p.field != kTotalCurrency);
    }
    struct Result {
        int label;
        const char* text;
        int field;
    };
    constexpr Result kResults[] = {
        {68, "Start Cash ", kStartCashField},        {75, "Currency", kCurrencyField},
        {76, "Non-Currency", kNonCurrencyField},     {77, "Cash Paid Out", kPaidOutField},
        {78, "Acct. Receivable", kReceivableField},  {79, "Currency Variance", kCashVarianceField},
        {85, "Other Variance", kOtherVarianceField}, {86, "Total Variance", kTotalVarianceField},
    };
    const int left = groups_right + 10, right = kWidth - 10;
    platform::create_group_box(w, kResultsGroup, ltrb(left, 10, right, kResultsBottom), "Results");
    int top = kFirstRowTop;
    for (const Result& r : kResults) {
        add_label(r.label, ltrb(left + 8, top, right - 90, top + 20), r.text);
        add_field(r.field, ltrb(right - 88, top, right - 8, top + 20), false);
        top += 30;
    }
    add_label(80, ltrb(left + 8, top, right - 8, top + 18), "");
    struct Button {
        int control;
        const char* title;
        platform::Rect r;
    };
    const int middle = (left + right) / 2;
    auto button_row = [](int row) { return kResultsBottom + 10 + row * kRowPitch; };
    auto button = [&](int row, int from, int to) {
        return ltrb(from, button_row(row), to, button_row(row) + kFieldHeight);
    };
    const Button kButtons[] = {
        {kCloseSession, "Close Session", button(0, left, right)},
        {kLogOff, "Log Off", button(1, left, middle - 5)},
        {kReconcile, "Reconcile", button(1, middle + 5, right)},
        {kPrint, "Print", button(2, left, middle - 5)},
        {kReports, "Reports", button(2, middle + 5, right)},
        {kCancel, "Cancel", button(3, left, middle - 5)},
    };
    for (const Button& b : kButtons)
        platform::create_control(w, b.control, ControlKind::PushButton, b.r, b.title);
    // Nothing can be printed, reported or closed from here until reconcile() has run; Reconcile
    // and Cancel stay enabled.
    for (int button : {kPrint, kReports, kLogOff, kCloseSession})
        platform::set_control_enabled(w, button, false);
    return 0;
}

// Opens the window or brings the open one forward. Either way the count starts afresh: the figures
// are reset, the slots show the session's totals and the piece fields are emptied.
int MakeReconcileWindow() {
    checkkeyboard(0);
    backdrop();
    // Both the program's own window state and the platform must know the window; otherwise it is
    // created anew.
    if (window_state(kReconcileWindow) != 0 && platform::window_exists(kReconcileWindow)) {
        platform::select_window(kReconcileWindow);
    } else {
        const platform::Rect s = platform::screen_available_bounds();
        const auto& saved = g_windowrect_A[kReconcileWindow];
        // A saved coordinate of 0 means none is saved, and the window is centred: on an available
        // height of 768 the top is (768 - 510) / 2 = 129 below the screen's own top. On a smaller
        // screen the max keeps the top left corner visible.
        int top = saved[0] != 0 ? saved[0] : s.top + std::max(0, (s.height() - kHeight) / 2);
        int left = saved[1] != 0 ? saved[1] : s.left + std::max(0, (s.width() - kWidth) / 2);
        platform::create_window(kReconcileWindow, platform::WindowKind::Document,
                                platform::make_rect(int16_t(top), int16_t(left),
                                                    int16_t(top + kHeight), int16_t(left + kWidth)),
                                "Reconcile the Drawer");
        build_rc_buttons();
        fit_for_finger(kReconcileWindow, kWidth, kHeight, saved[1] == 0);
    }
    g_windowopen_A[kReconcileWindow] = kWindowOpen;
    platform::select_window(kReconcileWindow);

    g_variance_amount = 0;
    g_actualcash_onhand = 0;
    g_reconcile_payment_total = 0;
    // From here until the next Reconcile, keep_reconciliation writes nothing.
    g_drawer_reconciled = 0;
    // Old texts have to go with the old count. With money without decimals, a leftover "60" would
    // turn a newly typed count of 60 into an amount.
    g_converted.clear();

    int64_t calculated_other = 0;
    for (const Slot& s : kSlots) {
        const int64_t total = session_minor(s.slot);
        // A slot without takings is left blank, which reconcile() reads back as zero.
        set_field(s.slot, total != 0 ? money(total) : "");
        if (other_payment(s.slot)) calculated_other += total;
    }
    g_reconcile_payment_total = from_minor(calculated_other);
    for (const Piece& p : kPieces)
        set_field(p.field, "");
    set_field(kStartCashField, money(to_minor(g_starting_cash_in_drawer)));
    // Only the calculated total so far; there is no variance before a count, hence the dashes
    // below.
    set_field(kNonCurrencyField, money(calculated_other));
    set_field(kReceivableField, money(session_minor(kChargeSlot)));
    set_field(kTotalVarianceField, "---");
    platform::set_keyboard_focus(kReconcileWindow, kFirstCount);
    win_pos(int16_t(kReconcileWindow));
    return 0;
}

int handle_reconcile(int control) {
    // A click on a field that takes part in the count only records where Tab goes on. Store
    // charges, 49, and the total, 66, are left out and fall through to the default.
    if ((control >= kFirstSlot && control <= kPaidOutSlot && control != kChargeSlot) ||
        (control >= kFirstCount && control <= kActualCounted)) {
        g_last_editfield = int16_t(control); // where Tab moves on from
        return 0;
    }
    // Cancel, Reports and Log Off close the window before they queue their command; Print and
    // Close Session leave it open.
    switch (control) {
    case kReconcile:
        reconcile();
        break;
    case kCancel:
        close_reconcile_window();
        queue_command(kBackToOrderCommand);
        break;
    case kPrint:
        queue_command(kFileMenu, kFilePrint);
        break;
    case kReports:
        close_reconcile_window();
        queue_command(kSessionReportCommand);
        break;
    case kLogOff:
        close_reconcile_window();
        queue_command(kCommandMenu, kDatabaseSessionControl);
        break;
    case kCloseSession:
        queue_command(kCloseSessionCommand);
        break;
    default:
        break;
    }
    return 0;
}

int keypress_reconcile(int key) {
    // Unlike the Cancel button, Esc queues no command after closing.
    if (key == 27) close_reconcile_window(); // Esc
    return 0;
}

// Builds the report's lines as label and amount, apart from the printing. An empty amount marks a
// line whose label may take the full width.
std::vector<ReconcileReportRow> reconcile_report_rows() {
    const std::string dashes = " " + std::string(45, '-');
    std::vector<ReconcileReportRow> rows = {
        {"", ""},
        {"Clerk : " + g_current_clerk + "   Drawer : " + g_active_drawer, ""},
        {dashes, ""},
        {"Session start : " + g_drawer_reset_date, ""},
        {"Current time  : " + session_stamp_now(), ""},
        {dashes, ""},
        {"Starting Cash ", report_amount(g_starting_cash_in_drawer)},
    };
    // Adds the session's own totals, not the counted ones. Cash and paid out are included with
    // their signs, store charges are left out, and the starting cash is shown above but not added.
    int64_t total = 0;
    for (const Slot& s : kSlots) {
        if (s.slot == kChargeSlot) continue;
        const int64_t amount = session_minor(s.slot);
        // Payments that come to zero get no line.
        if (amount == 0) continue;
        total += amount;
        const std::string name =
            s.payment_type > 0 ? g_payment_type_A[size_t(s.payment_type)] : std::string();
        rows.push_back({name, report_amount(from_minor(amount))});
    }
    rows.push_back({"", ""});
    rows.push_back({"Total Payments", report_amount(from_minor(total))});
    rows.push_back({"Cash Counted", report_amount(g_actualcash_onhand)});
    rows.push_back({"Cash Variance", report_amount(g_variance_amount)});
    rows.push_back({"Other Variance", report_amount(g_reconcile_otherpayment_total)});
    rows.push_back(
        {"Total Variance", report_amount(g_reconcile_otherpayment_total + g_variance_amount)});
    return rows;
}

int print_drawer_reconcile(int) {
    // The page of a print job: its port is current and its width the printable width. A roll
    // takes smaller type, the amounts at its right edge.
    const int width = platform::port_rect().width();
    // On a page 200 wide, labels run from 0 to 100 and amounts from 100 to 200; on a full page it
    // is 10 to 220 and 220 to 320.
    const bool roll = width < kFullPageWidth;
    const int size = roll ? kRollTextSize : kPageTextSize;
    const int row_height = roll ? kRollRowHeight : kPageRowHeight;
    const int label_left = roll ? 0 : kPageLabelLeft;
    const int amount_right = roll ? width : kPageAmountRight;
    const int amount_left = amount_right - kAmountWidth;
    platform::text_font(platform::kArialFont);
    platform::text_size(size);
    platform::text_face(0);
    platform::set_fore_color(platform::kBlack);
    int top = 0;
    for (const ReconcileReportRow& row : reconcile_report_rows()) {
        // A line without an amount takes the amounts' room too: the session's start and the
        // time, cut at the labels' edge, wrapped out of their row.
        platform::text_box(row.label,
                           platform::make_rect(int16_t(top), int16_t(label_left),
                                               int16_t(top + row_height),
                                               int16_t(row.amount.empty() ? amount_right
                                                                          : amount_left)),
                           platform::TextJust::Left);
        if (!row.amount.empty())
            platform::text_box(row.amount,
                               platform::make_rect(int16_t(top), int16_t(amount_left),
                                                   int16_t(top + row_height),
                                                   int16_t(amount_right)),
                               platform::TextJust::Right);
        // Moves on by one row for each line, with or without an amount, so the blank rows keep
        // their space.
        top += row_height;
    }
    return 0;
}
