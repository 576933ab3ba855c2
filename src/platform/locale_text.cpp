/*
 * Formats amounts and dates through Qt's system locale and converts the result to MacRoman for
 * display. Each call reads the locale afresh, and any exception ends as an empty text, so callers
 * need no error handling.
 */
#include "platform/locale_text.h"

#include "platform/text.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace platform {

std::string locale_currency_text(double x) {
    try {
        return utf8_to_macroman(QLocale::system().toCurrencyString(x).toStdString());
    } catch (...) {
        return {};
    }
}

std::string locale_date_text(int year, int month, int day, DateStyle style) {
    try {
        QDate date(year, month, day);
        // An impossible date such as 31 February gives an empty text.
        if (!date.isValid()) return {};
        QLocale locale = QLocale::system();
        QString text;
        switch (style) {
        case DateStyle::Long:
            text = locale.toString(date, QLocale::LongFormat);
            break;
        case DateStyle::Short:
            text = locale.toString(date, QLocale::ShortFormat);
            break;
        case DateStyle::Abbreviated: {
            // The long form with short month and weekday names.
            QString format = locale.dateFormat(QLocale::LongFormat);
            // For example, "dddd, MMMM d, yyyy" becomes "ddd, MMM d, yyyy"; the locale's order and
            // punctuation stay.
            format.replace("MMMM", "MMM").replace("dddd", "ddd");
            text = locale.toString(date, format);
            break;
        }
        }
        return utf8_to_macroman(text.toStdString());
    } catch (...) {
        return {};
    }
}

} // namespace platform
