// The keypad-file tests' fixture: a temporary home with a database, the program's defaults, the
// menus, scripted dialogs, and helpers to make keys and to read what the keypad files hold.
#pragma once

#include "support/fixture.h"

#include <map>
#include <string>
#include <vector>

// A key of 30 TAB-ended fields from the fields given (field number -> text).
std::string make_key(const std::map<int, std::string>& fields);

class KeypadFileTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Entry k of a list file of a folder as stored on disk (the layout folder by default).
    std::string on_disk(long k, const std::string& name = "Keypad", int folder = 5);
    // The whole list file (entry 0 first); empty when missing.
    std::vector<std::string> disk_list(const std::string& name, int folder = 5);
    // Writes a list file directly, as another station would.
    void write_disk_list(const std::string& name, const std::map<long, std::string>& entries,
                         int folder = 5);
    // The notice shown last (its window closed afterwards), and the titles of the alerts and
    // sheets asked since the last call.
    std::string notice();
    std::string asked();
    std::string console();
};
