// The set-up tests' fixture: a temporary database with its folders, every topic's globals at
// their start values, scripted dialogs, secrets kept in the per-user file, and helpers that act
// on windows as a person would.
#pragma once

#include "support/fixture.h"

#include <map>
#include <string>
#include <vector>

class SetupTest : public TempHome {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Writes a list file of folder `folder` from entries 1..n (given by number).
    void write_list(int folder, const std::string& name, const std::map<int, std::string>& entries);
    // Entry n of a list file ("" when missing).
    std::string entry(int folder, const std::string& name, int n);
    std::string path_of(int folder, const std::string& name);
    // A person's click at the centre of a control, then one pass of the main loop.
    void click(int window, int control);
    // A person's choice of item `item` in a pop-up, then one pass.
    void choose(int window, int control, int item);
    // Puts the focus into a field and types a text, then one pass.
    void type_into(int window, int control, const std::string& text);
    // A key pressed in a window, then passes of the main loop until the queue is empty.
    void press(int window, int char_code);
    // Runs main loop passes until no command is queued (at most `limit`).
    void settle(int limit = 10);
    // Everything the console received.
    std::string console();
    // True when some file below `folder` holds `text`.
    bool any_file_holds(const std::string& folder, const std::string& text);
};
