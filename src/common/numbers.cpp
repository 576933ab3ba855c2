// Number masks, plain number text, the value of texts and money rounding.
//
// The one rounding rule: a double is first read as its decimal value to 15 significant digits
// (which absorbs the binary noise of the arithmetic: the double nearest 2.675 lies a little
// below it, yet denotes 2.675), and that decimal is rounded with ties to the even neighbour.
// Everything that rounds (masks, RoundDecimalPlaces, the money helpers) uses it, so a shown amount
// and a compared amount always agree. Texts are produced and read with to_chars/from_chars, never
// through the C locale, whose decimal point the desktop may have changed.
#include "common/numbers.h"

#include "common/text_rules.h"
#include "platform/locale_text.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSignificant = 15; // decimal digits a double carries reliably
constexpr int kMaxDecimals = 9;  // 10^n still fits the 32-bit scale of the original rounding

// A magnitude rounded at some number of decimals, as digits.
struct Rounded {
    std::string whole = "0"; // digits before the point, no leading zeros ("0" below 1)
    std::string fraction;    // exactly the asked number of digits
    bool zero = true;
};

Rounded round_magnitude(double magnitude, int decimals) {
    Rounded r;
    r.fraction.assign(decimals, '0');
    if (!(magnitude > 0) || !std::isfinite(magnitude)) return r;

    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             kSignificant - 1);
    std::string s(buf, res.ptr); // "d.dddddddddddddde+XX"
    size_t e = s.find('e');
    if (e == std::string::npos || e < 2) return r;
    int exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);

    // value = 0.<digits> x 10^power, with a leading "0" that can take a carry.
    std::string digits = "0" + s.substr(0, 1) + s.substr(2, e - 2);
    int power = exponent + 2;
    int keep = power + decimals; // digits that stay
    if (keep <= 0) return r;     // below half a unit of the last decimal
    std::string kept;
    if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(keep - digits.size(), '0');
    } else {
        kept = digits.substr(0, keep);
        char next = digits[keep];
        bool rest_nonzero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        bool up = next > '5' || (next == '5' && rest_nonzero) ||
                  (next == '5' && !rest_nonzero && (kept.back() - '0') % 2 == 1);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i >= 0)
                ++kept[i];
            else
                kept.insert(kept.begin(), '1');
        }
    }
    // kept is the rounded value in units of 10^-decimals.
    if (static_cast<int>(kept.size()) < decimals) kept.insert(0, decimals - kept.size(), '0');
    r.fraction = kept.substr(kept.size() - decimals);
    std::string whole = kept.substr(0, kept.size() - decimals);
    size_t first = whole.find_first_not_of('0');
    r.whole = first == std::string::npos ? "0" : whole.substr(first);
    r.zero = r.whole == "0" && r.fraction.find_first_not_of('0') == std::string::npos;
    return r;
}

double parse_decimal(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// A rounded value as plain text with all its decimals: a leading blank or "-", then the digits.
std::string plain_decimals(const Rounded& r, bool negative) {
    std::string text = (negative ? "-" : " ") + r.whole;
    if (!r.fraction.empty()) text += "." + r.fraction;
    return text;
}

int clamp_decimals(int n) {
    return n < 0 ? 0 : (n > kMaxDecimals ? kMaxDecimals : n);
}

} // namespace

double RoundDecimalPlaces(double x, int16_t n) {
    if (!std::isfinite(x)) return x;
    Rounded r = round_magnitude(std::fabs(x), clamp_decimals(n));
    if (r.zero) return 0.0;
    std::string text = r.whole;
    if (!r.fraction.empty()) text += "." + r.fraction;
    double v = parse_decimal(text);
    return x < 0 ? -v : v;
}

double round_money(double amount) {
    return RoundDecimalPlaces(amount, g_round_decimals);
}

bool money_is_zero(double amount) {
    return round_money(amount) == 0.0;
}

bool money_equal(double a, double b) {
    return round_money(a) == round_money(b);
}

bool money_covers(double paid, double due) {
    return round_money(paid) >= round_money(due);
}

int money_compare(double a, double b) {
    double ra = round_money(a), rb = round_money(b);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

std::string format_number(std::string_view mask, double value) {
    std::string out(mask);
    size_t point = mask.find('.');
    size_t whole_end = point == std::string_view::npos ? mask.size() : point;
    int before = 0, after = 0;
    for (size_t i = 0; i < mask.size(); ++i)
        if (mask[i] == '#') ++(i < whole_end ? before : after);
    if (before + after == 0) return out;

    if (!std::isfinite(value)) {
        for (char& c : out)
            if (c == '#') c = '?';
        return out;
    }
    const Rounded r = round_magnitude(std::fabs(value), after);
    const bool negative = value < 0 && !r.zero;
    if (static_cast<int>(r.whole.size()) + (negative ? 1 : 0) > before)
        return plain_decimals(r, negative); // wider than the mask: never "?" for an amount

    // Whole digits fill the "#" before the point from the right; the sign takes the blank just
    // left of the first digit (there is one: the value fits with its sign).
    int k = static_cast<int>(r.whole.size());
    size_t sign_at = std::string::npos;
    for (size_t i = whole_end; i-- > 0;) {
        if (mask[i] != '#') continue;
        if (k > 0) {
            out[i] = r.whole[--k];
        } else {
            out[i] = ' ';
            if (sign_at == std::string::npos) sign_at = i;
        }
    }
    if (negative) out[sign_at] = '-';
    size_t f = 0;
    for (size_t i = whole_end + 1; i < mask.size(); ++i)
        if (mask[i] == '#') out[i] = r.fraction[f++];
    return out;
}

std::string number_text(double value) {
    if (!std::isfinite(value)) return " 0";
    constexpr int kDigits = 10;
    double magnitude = std::fabs(value);
    int decimals = 0;
    if (magnitude > 0) {
        int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        decimals = kDigits - 1 - exponent;
        if (decimals < 0) decimals = 0;
        if (decimals > 20) decimals = 20;
    }
    Rounded r = round_magnitude(magnitude, decimals);
    std::string frac = r.fraction;
    while (!frac.empty() && frac.back() == '0')
        frac.pop_back();
    std::string text = r.whole;
    if (!frac.empty()) text += "." + frac;
    return (value < 0 && !r.zero ? "-" : " ") + text;
}

double text_value(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    if (number.back() == '.') number.pop_back();
    if (number[0] == '.' || (number[0] == '-' && number.size() > 1 && number[1] == '.'))
        number.insert(number[0] == '-' ? 1 : 0, "0");
    return parse_decimal(number);
}

int32_t text_int(std::string_view text) {
    double v = std::trunc(text_value(text));
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool stored_int32(std::string_view text, int32_t& out) {
    const double v = std::trunc(text_value(text));
    // Compared as doubles before any conversion: converting a double outside the range is
    // undefined.
    if (!(v >= double(INT32_MIN) && v <= double(INT32_MAX))) return false;
    out = static_cast<int32_t>(v);
    return true;
}

CounterStep next_counter_number(std::string_view text, int32_t& next) {
    next = 0;
    const double v = text_value(text);
    if (!std::isfinite(v) || v < 0) return CounterStep::Damaged;
    const double n = std::trunc(v + 1);
    if (n > double(INT32_MAX)) return CounterStep::Full;
    next = static_cast<int32_t>(n);
    return CounterStep::Ok;
}

std::string stored_number(std::string_view mask, double value) {
    return std::isfinite(value) ? format_number(mask, value) : " 0";
}

std::string format_qty(double x) {
    return format_number(x != std::trunc(x) ? g_decimal : g_qtyformat, x);
}

std::string shown_quantity(double x) {
    std::string text = format_number(g_decimal, x);
    const size_t point = text.find('.');
    if (point == std::string::npos || !std::isfinite(x)) return format_number(g_qtyformat, x);
    size_t end = text.size();
    while (end > point + 1 && text[end - 1] == '0')
        --end;
    if (end == point + 1) return format_number(g_qtyformat, x); // no fraction once rounded
    text.resize(end);
    // The blanks before the number give way so that it keeps the width of a whole quantity.
    const size_t blanks = text.find_first_not_of(' ');
    const size_t spare = std::min(blanks, text.size() - std::min(text.size(), g_qtyformat.size()));
    return text.substr(spare);
}

std::string whole_number_text(double x) {
    const std::string quantity = shown_quantity(x);
    return quantity.find('.') == std::string::npos ? format_number(g_intformat, x) : quantity;
}

std::string currency(double x) {
    std::string text = platform::locale_currency_text(x);
    if (text.size() > 255) text.resize(255);
    return text;
}

std::string rupiah(std::string_view text) {
    std::string out;
    int digits = 0;
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            if (digits > 0 && digits % 3 == 0 && digits <= 12) out.insert(out.begin(), '.');
            ++digits;
        }
        out.insert(out.begin(), c);
    }
    return out;
}

namespace {

constexpr int kEntryFormatRow = 3; // row of g_wfield_A holding a cell's entry format
constexpr int kFormatMoney = 3;
constexpr int kFormatWhole = 4;

// The money mask of a field, chosen by the amount as it will show (rounded first, so 9.999
// takes the mask of 10.00 instead of overflowing "#.##").
std::string money_mask(double v) {
    double shown = RoundDecimalPlaces(v, 2);
    if (shown < 0) return g_dollar;
    if (shown < 10) return "#.##";
    if (shown < 100) return "##.##";
    if (shown < 1000) return "###.##";
    if (shown < 10000) return "####.##";
    return g_dollar;
}

// The whole-number mask of dot-group mode, chosen by the amount rounded to a whole number.
std::string whole_mask(double v) {
    double shown = RoundDecimalPlaces(v, 0);
    if (shown < 0) return g_dollar;
    const char* masks[] = {"#", "##", "###", "####", "#####"};
    double limit = 10;
    for (const char* m : masks) {
        if (shown < limit) return m;
        limit *= 10;
    }
    return "##########";
}

} // namespace

std::string FormatNumbers(int16_t field, int16_t table, std::string_view text) {
    int format = wfield_at(field, kEntryFormatRow, table);
    if (format == kFormatWhole) {
        double v = text_value(text);
        if (v == 0) {
            if (field >= 0 && field < kGridFields && table >= 0 && table < kGridTables)
                gFD_A[field][table].clear();
            return {};
        }
        return ltrim(whole_number_text(v));
    }
    if (format != kFormatMoney) return std::string(text);

    double v = text_value(text);
    std::string shown;
    if (g_pref_A[kPrefRegion] == 8) { // whole currency with dot groups
        shown = rupiah(format_number(whole_mask(v), v));
    } else if (g_pref_A[kPrefRegion] == 6) { // the system's currency form
        shown = currency(v);
        g_round_decimals = 0;
    } else {
        shown = format_number(money_mask(v), v);
    }
    if (g_pref_A[kPrefSuppressZeroAmounts] == 1 && table == 1 && money_is_zero(v)) return {};
    return g_currency + shown;
}

int convert_to_dollars(std::string_view text) {
    if (text.find('.') == std::string_view::npos && g_pref_A[kPrefPriceInCents] == 1)
        g_editfieldstring = number_text(text_value(text) / 100.0);
    else
        g_editfieldstring = std::string(text);
    return 0;
}
