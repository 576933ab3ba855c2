// Application preference keys: typed values in the application's own preference domain.
//
// Printer page formats, card-gateway settings and other per-user values that do not live in the
// database folder. Every key is chosen by the caller. The domain (and so the settings file in the
// user's preferences folder) is fixed on first use; tests point it at a file of their own.
// Stored text forms: a rectangle as "top,left,bottom,right", a date as seconds since
// 1 January 2001. Texts are the system's 8-bit texts. Nothing here throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

// The domain in use (fixed on first use).
std::string prefs_domain();
// Writes pending changes to disk; true when that worked.
bool prefs_sync();
bool prefs_has(std::string_view key);
void prefs_remove(std::string_view key);

// 32-bit integers: the default when the key is missing or not a number.
int32_t prefs_get_long(std::string_view key, int32_t fallback);
void prefs_set_long(std::string_view key, int32_t value);
// 64-bit floating numbers: nullopt when missing or not a number.
std::optional<double> prefs_get_double(std::string_view key);
void prefs_set_double(std::string_view key, double value);
// Rectangles stored as the text "t,l,b,r": nullopt unless exactly four parts.
std::optional<Rect> prefs_get_rect(std::string_view key);
void prefs_set_rect(std::string_view key, const Rect& r);
// Byte blocks.
std::optional<std::string> prefs_get_bytes(std::string_view key);
void prefs_set_bytes(std::string_view key, std::string_view bytes);
// Dates as seconds since 1 January 2001 (UTC): nullopt when missing or not a date.
std::optional<double> prefs_get_date(std::string_view key);
void prefs_set_date(std::string_view key, double seconds_since_2001);
// Texts (Mac Roman): nullopt when missing or not a text.
std::optional<std::string> prefs_get_text(std::string_view key);
void prefs_set_text(std::string_view key, std::string_view text);

// The text under a key, `fallback` when it is not set.
std::string pref_text(std::string_view key, std::string_view fallback);
void set_pref_text(std::string_view key, std::string_view value);

} // namespace platform
