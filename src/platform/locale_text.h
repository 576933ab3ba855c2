// Texts in the desktop's regional form: the locale's currency and its long and abbreviated
// dates. Results are the system's 8-bit texts. Stored dates never come from here (they are
// always "MM/dd/yy"); these are for showing only.
#pragma once

#include <string>

namespace platform {

// x in the locale's currency style.
std::string locale_currency_text(double x);

enum class DateStyle { Long, Abbreviated, Short };
// The date in the locale's long, abbreviated or short form.
std::string locale_date_text(int year, int month, int day, DateStyle style);

} // namespace platform
