// Auto-pricing, price endings and the Price Rounding Table window 62 (see auto_pricing.h).
#include "records/auto_pricing.h"

#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace {

// Turns a cost or a base price into a selling price and replaces its fraction with an ending
// chosen by band. price_discount does the arithmetic, then price_with_ending picks the band
// through ending_band and reads its ending from the preference strings. The Price Rounding Table
// window edits those same strings, and each edit control's number is the index of its string, so
// layout, lookup and storing share one numbering. New endings count from the next price computed;
// prices already stored are not revisited.
constexpr int kCostField = 10;
constexpr int kPrice1Field = 3;
constexpr int kPrice4Field = 6;

// The fraction is banded in millionths: the price is taken to six decimals first.
constexpr int kBandDecimals = 6;
constexpr int64_t kMicro = 1000000;
constexpr int64_t kBandWidth = 100000;   // a tenth: bands 114-122 end at 0.10 ... 0.90
constexpr int64_t kLastBandEnd = 990000; // band 123 ends at 0.99; above it, no ending
// Beyond this a price has no fraction worth banding (and the millionths would not fit).
constexpr double kLargestBandedPrice = 1e12;

constexpr double kEndingLimit = 10.0; // an ending has one whole digit ("#.##")
constexpr const char* kEndingMask = "#.##";

// Window 62.
constexpr int kWidth = 300;
constexpr int kHeight = 400;
constexpr int kOk = 6201;
constexpr int kCancel = 6202;
constexpr int kRemainderHead = 6213;
constexpr int kRoundToHead = 6214;
constexpr int kFirstRowTop = 50;
constexpr int kRowStep = 30;

// The row labels of window 62, top to bottom, and the edit field of each row is the number of
// the preference string it edits (114-123).
struct BandRow {
    int label_control;
    const char* label;
};
// The order matters: entry i labels preference string 114 + i, both when the window is built and
// when a refused row is named. The trailing space in the first label is taken off before it goes
// into a message.
constexpr std::array<BandRow, 10> kBandRows = {{
    {9, "1 - 10 "},
    {22, "11 - 20"},
    {24, "21 - 30"},
    {6206, "31 - 40"},
    {6207, "41 - 50"},
    {6208, "51 - 60"},
    {6209, "61 - 70"},
    {6210, "71 - 80"},
    {6211, "81 - 90"},
    {6212, "91 - 99"},
}};

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

void small_font(int control, platform::TextJust just) {
    platform::ControlFont f;
    f.font = platform::kSystemFont;
    f.size = 12;
    f.just = just;
    platform::set_control_font(kPriceRoundingWindow, control, f);
}

// The ending the table holds for a band; 0 when none applies.
double band_ending(int band) {
    // Band 0 is how ending_band says that no ending applies; it stops here instead of being used
    // as an index.
    if (band < kPrefFirstPriceRounding || band > kPrefLastPriceRounding) return 0;
    const double e = text_value(g_prefstring_A[size_t(band)]);
    return e > 0 && e < kEndingLimit ? e : 0;
}

} // namespace

// Works in whole millionths so that the band edges compare exactly. For 12.34 the fraction is
// 340000, which rounds up to tenth 4 and gives 114 + 3 = 117.
int ending_band(double price) {
    if (!std::isfinite(price) || std::fabs(price) >= kLargestBandedPrice) return 0;
    // Exact once taken to six decimals: the product is within a rounding of a whole number.
    const int64_t micro = std::llround(RoundDecimalPlaces(price, kBandDecimals) * double(kMicro));
    const int64_t fraction = micro % kMicro; // the sign of the price, as truncation leaves it
    if (fraction == 0) return 0;
    if (fraction < 0) return kPrefFirstPriceRounding;
    if (fraction > kLastBandEnd) return 0;
    // Rounding up keeps each upper edge in its own band: 100000 gives 1 and 100001 gives 2. A
    // fraction of 950000 gives 10, which the next line maps to offset 9, band 123.
    const int64_t tenth = (fraction + kBandWidth - 1) / kBandWidth; // 1 for 0 < f <= 0.10
    return kPrefFirstPriceRounding + int(tenth > 9 ? 9 : tenth - 1);
}

double price_with_ending(double price) {
    const double ending = band_ending(ending_band(price));
    if (ending <= 0) return price;
    // The whole part comes from the same six-decimal value that chose the band, so the two can't
    // disagree. The ending is added to it and may carry upwards: 12.95 with an ending of 1.00
    // becomes 13.00.
    const double six = RoundDecimalPlaces(price, kBandDecimals);
    return std::trunc(six) + ending;
}

bool read_ending(std::string_view text, double& ending) {
    const double value = text_value(text);
    // The sign is tested before rounding, because -0.001 would otherwise round to zero and pass.
    // The upper limit is tested after it, so 9.994 is accepted as 9.99 and 9.996 is refused.
    if (value < 0) return false;
    const double rounded = RoundDecimalPlaces(value, 2);
    if (rounded >= kEndingLimit) return false;
    ending = rounded;
    return true;
}

// Cost and price 1 are read from the field grid, not from the string list, so a caller with a
// newly typed value must put it in the grid first, as store_record_field does.
int price_discount(int16_t field, int16_t method, double percent) {
    // Written as a negation so that a NaN percent is turned away too.
    if (!(percent > 0)) return 0;
    const double r = percent / 100;
    double x = 0;
    switch (method) {
    case kMarkupFromCost: {
        const double cost = text_value(field_cell(kCostField, kItemsTab));
        if (money_is_zero(cost)) return 0;
        // A cost of 10.00 at 25 percent gives 12.50 here; the same figures as a margin give 10 /
        // 0.75 = 13.33.
        x = cost * r + cost;
        break;
    }
    case kMarginPercent: {
        const double cost = text_value(field_cell(kCostField, kItemsTab));
        if (money_is_zero(cost)) return 0;
        if (percent >= 100) return 0; // no price has a margin of all of it
        x = cost / ((100 - percent) / 100);
        break;
    }
    case kDiscountPrice1: {
        const double price1 = text_value(field_cell(kPrice1Field, kItemsTab));
        if (money_is_zero(price1)) return 0;
        x = price1 - r * price1;
        break;
    }
    default:
        return 0;
    }
    // The ending goes on before the rounding to money. For 12.50 the band is 118, and an ending of
    // 0.99 there makes the price 12.99.
    x = price_with_ending(x);
    // Only prices 1 to 4 of the active items tab may be written; in other cases the computed price
    // is dropped and the result is 0.
    if (gAT != kItemsTab || field < kPrice1Field || field > kPrice4Field) return 0;
    const std::string text = stored_number(g_dollar, round_money(x));
    // List and grid are written together so that the shown price and the record text match.
    // recompute_prices reads the new price back from the list.
    CFIndexSet(kItemRecordList, field, text);
    set_field_cell(field, kItemsTab, text);
    return 1;
}

int BuildPriceRoundingWnd() {
    const int w = kPriceRoundingWindow;
    // An open window is only brought forward, so endings typed but not yet stored survive.
    if (window_state(w) != kWindowClosed && platform::window_exists(w)) {
        platform::select_window(w);
        return 0;
    }
    const platform::Rect screen = platform::screen_bounds();
    // Centres the window: on a screen 1000 wide the left offset is (1000 - 300) / 2 = 350. A
    // screen smaller than the window gives offset 0 instead of a negative one, which keeps the top
    // left corner visible.
    const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
    const int top = screen.top + std::max(0, (screen.height() - kHeight) / 2);
    if (platform::create_window(w, platform::WindowKind::Dialog,
                                platform::make_rect(top, left, top + kHeight, left + kWidth),
                                "Price Rounding Table") != 0)
        return 0;
    using platform::ControlKind;
    using platform::TextJust;
    platform::create_control(w, kRemainderHead, ControlKind::StaticText, ltrb(40, 20, 140, 38),
                             "Remainder");
    platform::create_control(w, kRoundToHead, ControlKind::StaticText, ltrb(160, 20, 260, 38),
                             "Round-to");
    small_font(kRemainderHead, TextJust::Center);
    small_font(kRoundToHead, TextJust::Center);
    for (size_t i = 0; i < kBandRows.size(); ++i) {
        const int y = kFirstRowTop + int(i) * kRowStep;
        const int field = kPrefFirstPriceRounding + int(i);
        platform::create_control(w, kBandRows[i].label_control, ControlKind::StaticText,
                                 ltrb(40, y + 3, 140, y + 20), kBandRows[i].label);
        small_font(kBandRows[i].label_control, TextJust::Center);
        platform::create_control(w, field, ControlKind::EditText, ltrb(175, y, 245, y + 22),
                                 g_prefstring_A[size_t(field)]);
        small_font(field, TextJust::Right);
    }
    platform::create_control(w, kCancel, ControlKind::PushButton,
                             ltrb(110, kHeight - 45, 190, kHeight - 20), "Cancel");
    platform::create_control(w, kOk, ControlKind::PushButton,
                             ltrb(200, kHeight - 45, 280, kHeight - 20), "OK");
    platform::set_default_button(w, kOk);
    g_windowopen_A[w] = kWindowOpen;
    platform::select_window(w);
    platform::set_keyboard_focus(w, kPrefFirstPriceRounding);
    return 0;
}

// Cancel leaves a close request in g_windowtoclose, while OK closes the window directly once the
// strings are written. A refused ending leaves the window open with the focus on the offending
// row.
int button_priceround(int button) {
    const int w = kPriceRoundingWindow;
    if (!platform::window_exists(w)) return 0;
    if (button == kCancel) {
        g_windowtoclose = int16_t(w);
        return 0;
    }
    if (button != kOk) return 0;
    // All ten or none: one ending out of range stores nothing.
    std::array<double, 10> endings{};
    for (size_t i = 0; i < endings.size(); ++i) {
        const int field = kPrefFirstPriceRounding + int(i);
        if (!read_ending(platform::control_text(w, field), endings[i])) {
            std::string row = kBandRows[i].label;
            if (row.back() == ' ') row.pop_back();
            TemporaryAlert(0, "Price endings are from 0 to 9.99", "Row " + row + " is not");
            platform::set_keyboard_focus(w, field);
            return 0;
        }
    }
    // Runs only after all ten texts were read, and writes the rounded values, not the typed text.
    // An empty field was read as 0, which band_ending later treats as no ending.
    for (size_t i = 0; i < endings.size(); ++i)
        g_prefstring_A[kPrefFirstPriceRounding + i] = format_number(kEndingMask, endings[i]);
    up::window_close(w);
    return 0;
}
