// Stored records as the tests write and read them: entry k of a record file is field k.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

using Fields = std::map<int, std::string>;

// Field k (1-based) of a TAB-separated record, up to its TAB or CR; "" past its end.
std::string record_field(const std::string& record, int k);

// An order line record: fields 1-20 (those not given empty), each followed by a tab, then a
// carriage return.
std::string line_record(std::initializer_list<std::pair<int, std::string>> fields);

// Writes a record file of `fields` named `id` into a folder (4 contacts, 7 items), by way of
// the scratch list 9, which is left empty.
void save_record(int folder, const std::string& id, const Fields& fields);

// The item rows brought up to the items folder as it stood a while ago: the folder and the item
// record file `id` dated 10 seconds back, the rows loaded and the idle look made. A change
// written after reads as another station's.
void item_rows_in_step_a_while_ago(const std::string& id);
