// Category pages of the keypad file: pages 20-1000 (entries 2000-100000), each found by its
// header entry c × 100, which holds a copy of its category key (field 1 the name, field 29 type 2,
// field 18 the page). Names are compared ignoring case and trailing blanks; a name shorter than 2
// characters is no category. This topic finds, lists and creates categories for the key editor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kFirstCategoryHeader = 2000;
constexpr int32_t kLastCategoryHeader = 100000;
constexpr int32_t kCategoryKeyType = 2;

// The category page whose header holds `name`, or 0.
int32_t find_category(const std::string& name);
// Lays every category key, in page order, over page `page` from position `base` + 1; at most the
// 200 entries it empties. `text` is not used. Result: the number of keys laid.
int32_t FindAllCategory(const std::string& text, int16_t page, int16_t base);
// The editor's check before a category key is stored: resolves the category named in its Item ID
// field, or offers to create it (the next save writes its header, g_newtouchpage). The page
// found or created, or 0.
int32_t tp_category_check();
// Ties the designed-layout key being edited to the category of row `row` (from 1) of the
// editor's category list. Nothing changes when no header carries that name.
void set_category(int16_t row);
// The names in the headers from page 2 on, in page order: the rows of the editor's category list.
std::vector<std::string> category_names();
