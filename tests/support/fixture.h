// The shared test fixture: a temporary home whose Documents, Desktop, Preferences and shared
// folders are fresh, with an empty "Lorvik Database" in Documents, and the clock frozen.
#pragma once

#include <gtest/gtest.h>

#include <string>

class TempHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string home;        // the temporary folder holding everything
    std::string documents;   // home/Documents
    std::string desktop;     // home/Desktop
    std::string preferences; // home/Preferences
    std::string shared;      // home/Shared
    std::string database;    // documents/"Lorvik Database"
};

// The temporary notice's text ("" when none shows), and closing it as its fade does (a notice
// left up swallows the next one).
std::string notice();
void close_notice();

// Writes a file (creating folders), for fixtures.
void write_text_file(const std::string& path, const std::string& bytes);
std::string read_text_file(const std::string& path);
