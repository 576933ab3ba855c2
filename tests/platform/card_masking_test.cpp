// Card numbers in console and log lines: any run of twelve or more digits is masked to its last
// four, whatever separates its groups and whatever stands beside it.
#include "platform/app.h"
#include "platform/card_masking.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using platform::mask_card_digits;

namespace {

TEST(CardMasking, DigitRunsOfTwelveOrMoreKeepOnlyTheirLastFour) {
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {"4111111111111111", "xxxxxxxxxx1111"},
        {"card 4111 1111 1111 1234 on file", "card xxxxxxxxxx1234 on file"},
        {"4111.1111.1111.1234", "xxxxxxxxxx1234"},
        {"4111-1111-1111-1234.", "xxxxxxxxxx1234."},
        {"4111 - 1111 - 1111 - 1234", "xxxxxxxxxx1234"},
        // a digit beside the number joins its run: no check digit is asked for
        {"4111 1111 1111 1111 1228", "xxxxxxxxxx1228"},
        {"ref 2 4111111111111111", "ref xxxxxxxxxx1111"},
        {"A4111111111111111B", "Axxxxxxxxxx1111B"},
        {"123456789012", "xxxxxxxxxx9012"}, // twelve digits: masked
        {"12345678901", "12345678901"},     // eleven: kept
        {"1234-5678-901", "1234-5678-901"},
        {"555-0100 > 555-0199", "555-0100 > 555-0199"}, // runs broken by other characters
        {"Order :  42 deleted", "Order :  42 deleted"},
        {"4111111111111111:4111111111111111", "xxxxxxxxxx1111:xxxxxxxxxx1111"},
        {"no digits at all", "no digits at all"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mask_card_digits(c.text), c.masked) << c.text;
        EXPECT_EQ(mask_card_digits(mask_card_digits(c.text)), c.masked) << c.text;
    }
}

class ConsoleMasking : public TempHome {};

TEST_F(ConsoleMasking, ConsoleAndLogLinesNeverCarryACardNumber) {
    platform::console_line("paid with 5500 0000 0000 0004, ref 77");
    std::string log = read_text_file(home + "/console.log");
    EXPECT_NE(log.find("paid with xxxxxxxxxx0004, ref 77"), std::string::npos) << log;
    EXPECT_EQ(log.find("5500"), std::string::npos) << log;
}

} // namespace
