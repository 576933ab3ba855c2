/*
 * Stores each kind of preference value and reads it back from the file, then checks that absent or
 * misshapen values give the caller's default or, from the getters that take none, a result that
 * tests false. The temporary home keeps the tests apart from real preferences.
 */
#include "platform/prefs.h"
#include "platform/testing.h"
#include "support/fixture.h"

using namespace platform;

using Prefs = TempHome;

TEST_F(Prefs, TypedValuesKeepTheirStoredForms) {
    prefs_set_rect("Printer Rect", Rect{10, 20, 300, 400});
    prefs_set_long("Copies", -7);
    prefs_set_double("Rate", 0.075);
    // The length is explicit because the first byte is zero; without it the value would be empty.
    prefs_set_bytes("Page Format", std::string("\0\x01\xFF", 3));
    prefs_set_date("Last Check", 123456789.5);
    prefs_set_text("Printer", "Caf\x8E, Front");
    // Must come before the file is set again below, since the values are then expected from disk.
    ASSERT_TRUE(prefs_sync());
    EXPECT_EQ(prefs_get_text("Printer Rect"), "10,20,300,400");

    // Read back from the file alone.
    test_set_prefs_file(preferences + "/com.lorvik.Lorvik.conf");
    EXPECT_EQ(prefs_get_rect("Printer Rect"), (Rect{10, 20, 300, 400}));
    EXPECT_EQ(prefs_get_long("Copies", 1), -7);
    EXPECT_EQ(prefs_get_double("Rate"), 0.075);
    EXPECT_EQ(prefs_get_bytes("Page Format"), std::string("\0\x01\xFF", 3));
    EXPECT_EQ(prefs_get_date("Last Check"), 123456789.5);
    EXPECT_EQ(prefs_get_text("Printer"), "Caf\x8E, Front");
    EXPECT_EQ(pref_text("Printer", "none"), "Caf\x8E, Front");
}

TEST_F(Prefs, MissingOrMalformedValuesGiveTheDefault) {
    prefs_set_text("Three Parts", "1,2,3");
    prefs_set_text("Five Parts", "1,2,3,4,5");
    prefs_set_text("Words", "abc");
    // Eleven digits, beyond a 32-bit integer: the default comes back, not a clipped number.
    prefs_set_text("Too Big", "99999999999");
    EXPECT_FALSE(prefs_get_rect("Three Parts"));
    EXPECT_FALSE(prefs_get_rect("Five Parts"));
    EXPECT_FALSE(prefs_get_rect("Words"));
    EXPECT_EQ(prefs_get_long("Missing", 42), 42);
    EXPECT_EQ(prefs_get_long("Words", 42), 42);
    EXPECT_EQ(prefs_get_long("Too Big", 42), 42);
    EXPECT_FALSE(prefs_get_double("Words"));
    EXPECT_FALSE(prefs_get_date("Words"));
    EXPECT_FALSE(prefs_get_bytes("Words"));
    EXPECT_EQ(pref_text("Missing", "fallback"), "fallback");
    // An empty key stores nothing.
    prefs_set_text("", "no key");
    EXPECT_FALSE(prefs_has(""));
    prefs_remove("Words");
    EXPECT_FALSE(prefs_has("Words"));
    EXPECT_EQ(prefs_domain(), "com.lorvik.Lorvik");
}
