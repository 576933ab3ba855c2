// Application preference keys over QSettings (see prefs.h).
#include "platform/prefs.h"

#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

#include <QDateTime>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

namespace {

constexpr const char* kDomain = "com.lorvik.Lorvik";
// 1 January 2001 00:00 UTC in seconds since the Unix epoch: the preference dates' origin.
constexpr qint64 kEpoch2001 = 978307200;

std::string g_test_file;               // tests' settings file, empty for the user's own
std::unique_ptr<QSettings> g_settings; // created on first use, then fixed

// The object belongs to g_settings and goes away when test_set_prefs_file resets it, so fetch the
// pointer anew for each access instead of keeping it.
QSettings* settings() {
    if (!g_settings) {
        std::string file = g_test_file;
        if (file.empty())
            file = join_path(special_folder(SpecialFolder::Preferences),
                             std::string(kDomain) + ".conf");
        g_settings =
            std::make_unique<QSettings>(QString::fromStdString(file), QSettings::IniFormat);
    }
    return g_settings.get();
}

QString key_of(std::string_view key) {
    return QString::fromStdString(macroman_to_utf8(key));
}

// An empty key gives an invalid QVariant, which the getters treat like a missing one.
QVariant value_of(std::string_view key) {
    if (key.empty()) return {};
    return settings()->value(key_of(key));
}

void set_value(std::string_view key, const QVariant& v) {
    if (key.empty()) return; // setting without a key does nothing
    settings()->setValue(key_of(key), v);
}

// A value set in this run keeps its own type, while one loaded from the INI file comes back as
// text, so a number may arrive either way. Lists, byte arrays and dates are refused.
bool is_plain(const QVariant& v) {
    return v.isValid() && (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::Int ||
                           v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double);
}

} // namespace

void test_set_prefs_file(const std::string& path) {
    // Pending changes go to the old file before the object is dropped; the next access then opens
    // the new path, or the user's own file if the path is empty.
    if (g_settings) g_settings->sync();
    g_settings.reset();
    g_test_file = path;
}

std::string prefs_domain() {
    return kDomain;
}

bool prefs_sync() {
    // sync() returns nothing, so the outcome has to be read from status() afterwards.
    settings()->sync();
    return settings()->status() == QSettings::NoError;
}

bool prefs_has(std::string_view key) {
    return !key.empty() && settings()->contains(key_of(key));
}

void prefs_remove(std::string_view key) {
    // QSettings takes an empty key in remove() to mean everything in the current group, so without
    // this test the whole file would be emptied.
    if (!key.empty()) settings()->remove(key_of(key));
}

int32_t prefs_get_long(std::string_view key, int32_t fallback) {
    QVariant v = value_of(key);
    if (!is_plain(v)) return fallback;
    bool ok = false;
    // Parsing in 64 bits lets the range test see an oversized number: 2147483648 yields the
    // fallback instead of wrapping to a negative value.
    qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX) return fallback;
    return int32_t(n);
}

void prefs_set_long(std::string_view key, int32_t value) {
    set_value(key, QVariant(int(value)));
}

std::optional<double> prefs_get_double(std::string_view key) {
    QVariant v = value_of(key);
    if (!is_plain(v)) return std::nullopt;
    bool ok = false;
    double d = v.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return d;
}

void prefs_set_double(std::string_view key, double value) {
    set_value(key, QVariant(value));
}

std::optional<Rect> prefs_get_rect(std::string_view key) {
    QVariant v = value_of(key);
    if (!is_plain(v)) return std::nullopt;
    // INI files split a text holding commas into a list; join it back to the stored text.
    QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(',') : v.toString();
    QStringList parts = text.split(',');
    if (parts.size() != 4) return std::nullopt;
    int16_t n[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        int x = parts[i].trimmed().toInt(&ok);
        // One bad part rejects the whole rectangle: "0,0,40000,10" gives nullopt, since 40000 does
        // not fit in 16 bits.
        if (!ok || x < INT16_MIN || x > INT16_MAX) return std::nullopt;
        n[i] = int16_t(x);
    }
    return Rect{n[0], n[1], n[2], n[3]};
}

void prefs_set_rect(std::string_view key, const Rect& r) {
    // The order must match the one in which prefs_get_rect fills its Rect.
    set_value(key, QString::asprintf("%d,%d,%d,%d", r.top, r.left, r.bottom, r.right));
}

std::optional<std::string> prefs_get_bytes(std::string_view key) {
    QVariant v = value_of(key);
    if (!v.isValid() || v.typeId() != QMetaType::QByteArray) return std::nullopt;
    QByteArray b = v.toByteArray();
    // The explicit size keeps zero bytes inside the block.
    return std::string(b.constData(), size_t(b.size()));
}

void prefs_set_bytes(std::string_view key, std::string_view bytes) {
    set_value(key, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

std::optional<double> prefs_get_date(std::string_view key) {
    QVariant v = value_of(key);
    if (!v.isValid() || v.typeId() != QMetaType::QDateTime) return std::nullopt;
    QDateTime when = v.toDateTime();
    if (!when.isValid()) return std::nullopt;
    return double(when.toMSecsSinceEpoch() - kEpoch2001 * 1000) / 1000.0;
}

void prefs_set_date(std::string_view key, double seconds_since_2001) {
    // Fractions below a millisecond are cut off. For 1.5 this gives 978307200000 + 1500 =
    // 978307201500, which prefs_get_date turns back into 1.5.
    qint64 ms = kEpoch2001 * 1000 + qint64(seconds_since_2001 * 1000.0);
    // Stored as a QDateTime, not a number, because prefs_get_date accepts no other type.
    set_value(key, QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

std::optional<std::string> prefs_get_text(std::string_view key) {
    QVariant v = value_of(key);
    if (!v.isValid()) return std::nullopt;
    // An unquoted comma in the INI file makes QSettings return a list; parts a and b are joined
    // back to "a,b". This comes before is_plain, which refuses lists.
    if (v.typeId() == QMetaType::QStringList)
        return utf8_to_macroman(v.toStringList().join(',').toStdString());
    if (!is_plain(v)) return std::nullopt;
    return utf8_to_macroman(v.toString().toStdString());
}

void prefs_set_text(std::string_view key, std::string_view text) {
    set_value(key, QString::fromStdString(macroman_to_utf8(text)));
}

std::string pref_text(std::string_view key, std::string_view fallback) {
    auto t = prefs_get_text(key);
    // A stored empty text is returned as it is; the fallback also covers values that are not text
    // or numbers.
    return t ? *t : std::string(fallback);
}

void set_pref_text(std::string_view key, std::string_view value) {
    prefs_set_text(key, value);
}

} // namespace platform
