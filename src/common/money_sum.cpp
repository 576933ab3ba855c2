/*
 * Keeps a running money total as a 64-bit count of millionths, so that adding does not drift as
 * binary fractions do. Texts are parsed digit by digit into millionths, and doubles within range
 * are first printed as decimal text and parsed the same way. Both end in one saturating addition.
 * The total is rounded half to even only when it is read out as a double.
 */
#include "common/money_sum.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// An overflow needs two operands of the same sign, so the sign of b alone tells which limit was
// passed.
int64_t saturating_add(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMax : kMin;
    return r;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int64_t money_text_millionths(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Whole part, saturating: a total that does not fit is damaged data, not a reason to wrap.
    int64_t whole = 0;
    bool any = false;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        any = true;
        // Digits are dropped once whole reaches kMax / 100, which is already far above the kMax /
        // 1000000 limit tested below, so the result still saturates.
        if (whole < kMax / 100) whole = whole * 10 + (text[i] - '0');
    }
    int64_t frac = 0;
    int digits = 0;
    int next = -1;       // the seventh decimal, for rounding
    bool beyond = false; // any non-zero digit after the seventh
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && is_digit(text[i]); ++i) {
            any = true;
            if (digits < 6) {
                frac = frac * 10 + (text[i] - '0');
                ++digits;
            } else if (next < 0) {
                next = text[i] - '0';
            } else if (text[i] != '0') {
                beyond = true;
            }
        }
    }
    if (!any) return 0;
    for (; digits < 6; ++digits)
        frac *= 10;
    int64_t m = whole >= kMax / 1000000 ? kMax : whole * 1000000 + frac;
    // Ties go to the even millionth: 0.1234565 stays at 123456, while 0.1234575 goes from 123457
    // to 123458.
    if (next > 5 || (next == 5 && (beyond || (m & 1))))
        if (m < kMax) ++m;
    return negative ? -m : m;
}

int64_t money_millionths(double amount) {
    if (!std::isfinite(amount)) return 0;
    if (amount >= 9.2e12) return kMax;
    if (amount <= -9.2e12) return kMin;
    // The shortest text that reads back as the double is the decimal it denotes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", amount);
    if (std::strtod(buf, nullptr) != amount) std::snprintf(buf, sizeof buf, "%.17g", amount);
    return money_text_millionths(buf);
}

void MoneySum::add_millionths(int64_t m) {
    millionths_ = saturating_add(millionths_, m);
}

void MoneySum::add_text(std::string_view text) {
    add_millionths(money_text_millionths(text));
}

void MoneySum::add(double amount) {
    add_millionths(money_millionths(amount));
}

double MoneySum::rounded(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    int64_t unit = 1;
    for (int k = decimals; k < 6; ++k)
        unit *= 10;
    int64_t q = millionths_ / unit;
    int64_t r = millionths_ % unit;
    const int64_t half = unit / 2;
    const int64_t ar = r < 0 ? -r : r;
    // Division truncates toward zero, so the correction steps away from it: 2675000 at 2 decimals
    // gives q = 267 and r = 5000 = half, and the odd q becomes 268. With unit 1, half is 0 and an
    // odd q would be bumped without the first test.
    if (unit > 1 && (ar > half || (ar == half && (q & 1)))) q += millionths_ < 0 ? -1 : 1;
    // q has at most `decimals` decimals; the division gives the nearest double to that decimal.
    double scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    return double(q) / scale;
}

// g_round_decimals is read at each call, so the same sum can read differently after that setting
// changes.
double MoneySum::value() const {
    return rounded(g_round_decimals);
}
