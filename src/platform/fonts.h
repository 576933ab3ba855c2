// The one registry from 16-bit font numbers to font families.
//
// Layouts, touch keys and controls store fonts as numbers. The numbers of the classic families
// are fixed; Arial and the system font are defined; any other family named by a layout or a font
// panel gets a stable number derived from its name. Families are mapped to what is installed:
// Arial and Helvetica to Liberation Sans, Times to Liberation Serif, Courier to Liberation Mono
// (metric twins), and the system font to Liberation Sans.
#pragma once

#include <string>
#include <vector>

namespace platform {

constexpr int kSystemFont = 0;      // the interface font ("Lucida Grande")
constexpr int kApplicationFont = 1; // the default text font
constexpr int kArialFont = 1000;    // Arial (also stored by old layouts as 2001 and 47136)

// The family name a font number stands for ("Arial", "Times"); "" for an unknown number.
std::string font_name(int font_number);
// The number of a family name, registering it when new (case-blind); never fails.
int font_number(const std::string& family_name);
// The installed family that draws a font number (used by the drawing layer).
std::string installed_family(int font_number);
// The family names the registry knows, for font menus.
std::vector<std::string> known_font_names();

} // namespace platform
