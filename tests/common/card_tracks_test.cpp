// Card swipes in the ISO/IEC 7813 layouts, gift-card numbers and the stored-text scrambler.
// No full card number may be left in any text that is stored (order field 28, invoice-list
// entry 228) or shown, and the swipe text itself is wiped once parsed.
#include "common/card_tracks.h"

#include "common/open_order.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "tender/card_types.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kNumber = "4111111111111111";

class CardTracksTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        g_keldaron = 0;
        set_field_cell(28, 3, "");
        CFIndexClear(g_invoice_array);
        clear_card_info();
    }
    void TearDown() override {
        g_keldaron = 0;
        for (int n : platform::window_order())
            platform::close_window(n);
        TempHome::TearDown();
    }

    // Every text the swipe stored or shows outside the payment's own memory.
    void expect_no_full_number() {
        for (const std::string& t :
             {field_cell(28, 3), CFIndexGet(g_invoice_array, 228), g_creditcard_info_A[2],
              g_creditcard_info_A[3], g_creditcard_info_A[4]})
            EXPECT_EQ(t.find(kNumber), std::string::npos) << t;
    }
};

TEST_F(CardTracksTest, SwipesSplitIntoNumberHolderAndExpiry) {
    struct Case {
        const char* swipe; // as captured: the reader's "%" already dropped
        const char* holder;
        const char* marker;
        const char* expiry;
    } cases[] = {
        // track 1 followed by track 2
        {"B4111111111111111^DOE/JOHN^2512101000000000?;4111111111111111=25121010000000000?",
         "DOE, JOHN", "", "1225"},
        // a holder name without a given name, and trailing blanks before the "^"
        {"B4111111111111111^SMITH      ^27031010000?", "SMITH", "", "0327"},
        // given names with a title and an initial
        {"B4111111111111111^DOE/JANE Q.MRS^2801101?", "DOE, JANE Q.MRS", "", "0128"},
        // track 2 alone
        {";4111111111111111=25121010000000000?", "Card info", "=>", "1225"},
    };
    for (const Case& c : cases) {
        std::string swipe = c.swipe;
        EXPECT_EQ(parse_creditcard_swipe(swipe), 0);
        EXPECT_TRUE(swipe.empty()) << "the swipe buffer is wiped";
        EXPECT_EQ(g_creditcard_info_A[1], kNumber) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[2], c.holder) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[3], c.marker) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[4], c.expiry) << c.swipe;
        EXPECT_EQ(g_creditcardnumber, kNumber);
        EXPECT_EQ(g_ccExpiration, c.expiry);
        EXPECT_EQ(field_cell(28, 3), c.holder);
        EXPECT_EQ(CFIndexGet(g_invoice_array, 228), c.holder);
        expect_no_full_number();
    }
}

TEST_F(CardTracksTest, TracksAreFoundByTheirSentinelsWhateverTheReaderSentAround) {
    struct Case {
        const char* swipe;
        const char* holder;
        const char* expiry;
    } cases[] = {
        // a reader's error marker before a good track 1
        {";E?B4111111111111111^DOE/JOHN^2512101?;4111111111111111=2512101?", "DOE, JOHN", "1225"},
        {"E?B4111111111111111^DOE/JOHN^2512101?", "DOE, JOHN", "1225"},
        // the start sentinel kept by the capture
        {"%B4111111111111111^DOE/JOHN^2512101?", "DOE, JOHN", "1225"},
        // track 2 read twice, and after an error marker
        {";4111111111111111=2512101?;4111111111111111=2512101?", "Card info", "1225"},
        {";E?;4111111111111111=2512101?", "Card info", "1225"},
        // track 2 before track 1: the name still comes from track 1
        {";4111111111111111=2512101?B4111111111111111^DOE/JOHN^2512101?", "DOE, JOHN", "1225"},
    };
    for (const Case& c : cases) {
        std::string swipe = c.swipe;
        parse_creditcard_swipe(swipe);
        EXPECT_EQ(g_creditcard_info_A[1], kNumber) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[2], c.holder) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[4], c.expiry) << c.swipe;
        EXPECT_EQ(field_cell(28, 3), c.holder) << c.swipe;
        expect_no_full_number();
    }
}

TEST_F(CardTracksTest, ANameFieldNeverHoldsACardLengthDigitRun) {
    std::string swipe = "B4111111111111111^4111 1111 1111 1111^2512101?";
    parse_creditcard_swipe(swipe);
    EXPECT_EQ(g_creditcard_info_A[1], kNumber);
    EXPECT_EQ(g_creditcard_info_A[2], "xxxxxxxxxx1111");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 228), "xxxxxxxxxx1111");
}

TEST_F(CardTracksTest, LongNamesAndNumbersAreCutToThirtyCharacters) {
    std::string swipe = "B1234567890123456789012345678901234^"
                        "AVERYLONGSURNAMEINDEED/WITHGIVENNAMES^2512?";
    parse_creditcard_swipe(swipe);
    EXPECT_EQ(g_creditcard_info_A[1], "123456789012345678901234567890");
    EXPECT_EQ(g_creditcard_info_A[2], "AVERYLONGSURNAMEINDEED, WITHGI");
}

TEST_F(CardTracksTest, KeldaronModeLeavesOrderField28AsItWas) {
    g_keldaron = 1;
    set_field_cell(28, 3, "Photo order 17");
    std::string swipe = "B4111111111111111^DOE/JOHN^2512101?";
    parse_creditcard_swipe(swipe);
    EXPECT_EQ(g_creditcard_info_A[2], "DOE, JOHN");
    EXPECT_EQ(field_cell(28, 3), "Photo order 17");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 228), "Photo order 17");
}

TEST_F(CardTracksTest, TooShortSwipesGiveNoExpiryAndNeverFail) {
    struct Case {
        const char* swipe;
        const char* number;
        const char* expiry;
    } cases[] = {
        {"", "", ""},
        {";", "", ""},
        {";41111111", "41111111", ""},  // no separators: the track-2 form, empty expiry
        {";4111=25", "4111", ""},       // two digits cannot make MMYY
        {"B4111^DOE/JOHN^251", "4111", ""},
    };
    for (const Case& c : cases) {
        std::string swipe = c.swipe;
        EXPECT_EQ(parse_creditcard_swipe(swipe), 0);
        EXPECT_EQ(g_creditcard_info_A[1], c.number) << c.swipe;
        EXPECT_EQ(g_creditcard_info_A[4], c.expiry) << c.swipe;
        EXPECT_TRUE(swipe.empty());
    }
}

TEST_F(CardTracksTest, ClearingTheCardInfoWipesTheNumber) {
    std::string swipe = ";4111111111111111=2512?";
    parse_creditcard_swipe(swipe);
    clear_card_info();
    for (const std::string& t : g_creditcard_info_A)
        EXPECT_TRUE(t.empty());
    EXPECT_TRUE(g_creditcardnumber.empty());
    EXPECT_TRUE(g_ccExpiration.empty());
}

TEST_F(CardTracksTest, MaskedNumberKeepsOnlyTheLastFour) {
    EXPECT_EQ(mask_card_number(kNumber), "xxxxxxxxxx1111");
    EXPECT_EQ(mask_card_number("4111111111111234"), "xxxxxxxxxx1234");
}

TEST_F(CardTracksTest, HolderNames) {
    EXPECT_EQ(parse_creditcard_name("DOE/JOHN"), "DOE, JOHN");
    EXPECT_EQ(parse_creditcard_name("DOE   /JOHN  "), "DOE, JOHN");
    EXPECT_EQ(parse_creditcard_name("CARDHOLDER"), "CARDHOLDER");
    EXPECT_EQ(parse_creditcard_name("DOE/"), "DOE");
    EXPECT_EQ(parse_creditcard_name("DOE/JOHN/EXTRA"), "DOE, JOHN");
    EXPECT_EQ(parse_creditcard_name(""), "");
}

TEST_F(CardTracksTest, GiftCardNumbersFromSwipesAndTyping) {
    using platform::ControlKind;
    ASSERT_EQ(platform::create_window(5, platform::WindowKind::Document,
                                      platform::make_rect(40, 40, 400, 600), "Payment"),
              0);
    ASSERT_EQ(platform::create_control(5, 505, ControlKind::EditText,
                                       platform::make_rect(10, 10, 30, 200), ""),
              0);

    EXPECT_EQ(parsegiftcard("%6035551234?", 505, 5), "6035551234");
    EXPECT_EQ(platform::control_text(5, 505), "6035551234"); // a swipe is shown

    platform::set_control_text(5, 505, "");
    EXPECT_EQ(parsegiftcard(";6035559999=4912?", 505, 5), "6035559999");
    EXPECT_EQ(platform::control_text(5, 505), ""); // a track-2 number is not shown

    EXPECT_EQ(parsegiftcard("603555   ", 505, 5), "603555"); // typed: trimmed, not shown
    EXPECT_EQ(platform::control_text(5, 505), "");
    EXPECT_EQ(parsegiftcard("%60355^5?", 505, 0), "603555"); // window 0: never shown
    EXPECT_EQ(platform::control_text(5, 505), "");
}

TEST_F(CardTracksTest, ScramblerRoundTripsEveryByteAndKeepsTheLength) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(char(c));
    std::string scrambled = encryptstring(all);
    EXPECT_EQ(scrambled.size(), all.size());
    EXPECT_NE(scrambled, all);
    EXPECT_EQ(decrypt(scrambled), all);
    EXPECT_EQ(encryptstring(""), "");
    EXPECT_EQ(decrypt(encryptstring("4111 : 1225 : 123")), "4111 : 1225 : 123");
}

} // namespace
