// The drawer tests' fixture: a temporary database with its folders, the wall clock set to a
// moment of a sales day, and the session, clerk and security state reset.
#pragma once

#include "support/fixture.h"

#include <cstdint>
#include <string>
#include <vector>

class DrawerTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the wall clock to a local date and time.
    void set_now(int year, int month, int day, int hour = 10, int minute = 0, int second = 0);
    // The path of a file of a folder (where a new one would go when missing).
    std::string path_of(int folder, const std::string& name);
    bool exists(int folder, const std::string& name);
    // The entries 1.. of a list file ("" for missing entries up to `count`).
    std::vector<std::string> list_entries(int folder, const std::string& name, int count);
    // Writes a list file from entries 1..n.
    void write_list(int folder, const std::string& name, const std::vector<std::string>& entries);
    // The texts of field 1 of every record of a journal file (header excluded); empty when the
    // file is missing.
    std::vector<std::string> journal_texts(int folder, const std::string& name, int field = 1);
    // Writes a journal file holding one record per text (field 1), after the header "New".
    void write_journal(int folder, const std::string& name, const std::vector<std::string>& texts);
    // Makes an employee contact record.
    void make_contact(const std::string& id, const std::string& type,
                      const std::string& employee_class = "Clerk",
                      const std::vector<std::pair<int, std::string>>& fields = {});
    // Adds the contact to the contact cache (the lookup of window 65 and Security Setup).
    void cache_contact(const std::string& id);
    // A person's click on a control (at its centre), then one pass of the main loop.
    void click(int window, int control);
    // A key typed in a window (keys are handled as they arrive; a command they queue waits).
    void press(int window, int char_code);
    // Puts the focus into an edit field of a window and types a text, as a person would.
    void type_into(int window, int control, const std::string& text);
    // Everything the console received.
    std::string console();
};
