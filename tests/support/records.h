// Stored records as the tests write and read them: entry k of a record file is field k.
#pragma once

#include <map>
#include <string>

using Fields = std::map<int, std::string>;

// Field k (1-based) of a TAB-separated record, up to its TAB or CR; "" past its end.
std::string record_field(const std::string& record, int k);

// Writes a record file of `fields` named `id` into a folder (4 contacts, 7 items), by way of
// the scratch list 9, which is left empty.
void save_record(int folder, const std::string& id, const Fields& fields);
