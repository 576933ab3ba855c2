// The records tests' shop: an empty database with its folders, edit mode on, the item tab in
// front, the clock frozen on a known day, dialogs scripted, and helpers to store records as
// another station would and to read what was stored.
#pragma once

#include "support/fixture.h"

#include <map>
#include <string>
#include <vector>

using Fields = std::map<int, std::string>;

class RecordsTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a record file directly (as another station would); its row is not touched.
    void write_item(const std::string& id, const Fields& fields);
    void write_contact(const std::string& id, const Fields& fields);
    // Rebuilds both row tables from the record folders.
    void scan();
    // The entries of a stored record file (entry k = field k); empty when it cannot be read.
    std::vector<std::string> stored(int table, const std::string& id);
    // Field k of a stored record ("" when absent).
    std::string stored_field(int table, const std::string& id, int k);
    bool file_exists(int table, const std::string& id);
    // The names of the files of a folder (hidden names included when `hidden`).
    std::vector<std::string> files_of(int folder, bool hidden = false);
    // Shows record `id` of `table` as the record windows do: its row becomes the position and
    // its file is read into string list 1 or 2.
    void show(int table, const std::string& id);
    // Everything written to the console.
    std::string console();
    // The temporary notice's text ("" when none), closing it.
    std::string notice();
    // The titles of the dialogs asked since the last clear, joined by "|".
    std::string asked();
    // The message window's text beside a window ("" when none), closing it.
    std::string said();
};

// The editing tests' shop: the records shop with the program's key and mouse vectors installed
// (keys typed into a window reach the program first, as they do at a counter), the data layers
// of tabs 1-4 emptied, and a helper to lay out data cells.
class EditingTest : public RecordsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A data cell of `layer`: top, left, bottom, right, the entry format (3 money, 4 whole
    // number), the tab order and the label.
    void place(int cell, int layer, int top, int left, int bottom, int right, int format = 0,
               int tab_order = 0, const std::string& label = {});
    // The text of control 99 of a window ("" when none).
    std::string edit_text(int window);
};
