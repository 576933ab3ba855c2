// The gateway request: the TStream text by kind and tran code, escaping and the checks by kind,
// the endpoint and password by mode, and where the merchant key is kept.
#include "cards/gateway_fixture.h"

#include "platform/controls.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/windows.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Checks the request text and the SOAP call that are made from the global gmercury record. The
// fixture lays a swiped credit sale for 12.50 into that record, a test changes single fields, and
// build() returns the finished XML, or empty text when a value is refused. The later tests go on
// to CreateMercuryCreditTransaction, which fills the call from the mode flags, and to
// doMercuryAuthorization, whose request is read back from the fake gateway. The last test follows
// the merchant key from an old preference and from the settings window into the secret store.
class GatewayRequestTest : public GatewayTest {
protected:
    // The base SetUp runs first because these five values are laid over the record it prepares.
    // One test calls this again in a loop to get a good record back, so it has to work more than
    // once within a test.
    void SetUp() override {
        GatewayTest::SetUp();
        gmercury.invoice = "7";
        gmercury.reference = "7";
        gmercury.amount = "12.50";
        gmercury.encrypted_block = "A1B2";
        gmercury.encrypted_key = "9011";
    }
    std::string build(int16_t kind, int code) {
        std::string xml;
        return CreateMercuryCreditTransactionXMLString(xml, kind, code);
    }
};

// A file that cannot be opened gives empty text instead of an error, so a search for a key in it
// simply finds nothing.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The whole text is compared, so any element added, dropped or moved for a credit sale fails here.
// The tests below only search for parts.
TEST_F(GatewayRequestTest, ACreditSaleIsWrittenInTheGatewaysOrder) {
    EXPECT_EQ(build(kGatewayCredit, 1),
              "<?xml version=\"1.0\"?><TStream><Transaction>"
              "<MerchantID>395347306=TOKEN</MerchantID><OperatorID>001</OperatorID>"
              "<TranType>Credit</TranType><PartialAuth>Allow</PartialAuth><TranCode>Sale</TranCode>"
              "<InvoiceNo>7</InvoiceNo><RefNo>7</RefNo><Memo>Lorvik 1.0</Memo>"
              "<RecordNo>RecordNumberRequested</RecordNo><Frequency>OneTime</Frequency>"
              "<Account><EncryptedFormat>MagneSafe</EncryptedFormat>"
              "<AccountSource>Swiped</AccountSource><EncryptedBlock>A1B2</EncryptedBlock>"
              "<EncryptedKey>9011</EncryptedKey></Account>"
              "<Amount><Purchase>12.50</Purchase></Amount></Transaction></TStream>");
}

// The optional fields are filled for every row, so a missing element shows that the kind and code
// leave it out, not that its value was empty. Code 8 refers to the sale by RN/55 and drops the
// account block although A1B2 is set, while a debit return still writes RecordNumberRequested.
TEST_F(GatewayRequestTest, EachKindAndCodeWritesItsOwnElements) {
    gmercury.record_no = "RN/55";
    gmercury.auth_code = "KB2";
    gmercury.pin_block = "FFEE";
    gmercury.derived_key = "0102";
    // A text in present often spans several neighbouring elements, so finding it proves their
    // order as well. Code 15 has no name to write: the request is still built, but without a
    // TranCode element.
    struct Case {
        int16_t kind;
        int code;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {kGatewayGift,
         7,
         {"<Transaction><MerchantID>395347306=TOKEN</MerchantID><OperatorID>001</OperatorID>"
          "<IpPort>9100</IpPort><TranType>PrePaid</TranType><TranCode>Issue</TranCode>"},
         {"<RecordNo>", "<PartialAuth>"}},
        {kGatewayCredit,
         8,
         {"<TranCode>PreAuthCaptureByRecordNo</TranCode><PartialAuth>Allow</PartialAuth>",
          "<RecordNo>RN/55</RecordNo><Frequency>OneTime</Frequency><Amount>",
          "<Amount><Purchase>12.50</Purchase><Authorize>12.50</Authorize>"
          "<Gratuity>0.00</Gratuity></Amount>",
          "<TranInfo><AuthCode>KB2</AuthCode></TranInfo>"},
         {"<Account>", "</Account>", "RecordNumberRequested", "<EncryptedBlock>"}},
        {kGatewayCredit,
         3,
         {"<TranCode>VoidSale</TranCode>", "<TranInfo><AuthCode>KB2</AuthCode></TranInfo>"},
         {"<AcqRefData>", "<AVS>"}},
        {kGatewayCredit,
         5,
         {"<Purchase>12.50</Purchase><Authorize>12.50</Authorize></Amount>"},
         {"<Gratuity>"}},
        {kGatewayDebit,
         2,
         {"<TranType>Debit</TranType><TranCode>Return</TranCode>",
          "<PIN><PINBlock>FFEE</PINBlock><DervdKey>0102</DervdKey></PIN>", "RecordNumberRequested"},
         {"<PartialAuth>"}},
        {kGatewayGift, 10, {"<TranCode>Balance</TranCode>"}, {"<RecordNo>", "<TranInfo>"}},
        {kGatewayCredit, 15, {"<TranType>Credit</TranType><InvoiceNo>"}, {"<TranCode>"}},
    };
    for (const Case& c : cases) {
        const std::string xml = build(c.kind, c.code);
        for (const auto& p : c.present)
            EXPECT_NE(xml.find(p), std::string::npos) << c.code << " lacks " << p << "\n" << xml;
        for (const auto& a : c.absent)
            EXPECT_EQ(xml.find(a), std::string::npos) << c.code << " has " << a << "\n" << xml;
    }
}

// The order inside TranInfo depends on the code. Code 4 writes reference, process data, then
// authorisation code; code 8 puts the authorisation code first and leaves out the process data,
// which the closing tag right after AcqRefData proves.
TEST_F(GatewayRequestTest, AVoidAdjustOrCaptureCarriesTheAcquirerReference) {
    gmercury.auth_code = "KB2";
    gmercury.acq_ref = "bMCC";
    gmercury.process_data = "|00|6";
    gmercury.record_no = "RN";
    EXPECT_NE(build(kGatewayCredit, 4)
                  .find("<TranInfo><AcqRefData>bMCC</AcqRefData>"
                        "<ProcessData>|00|6</ProcessData>"
                        "<AuthCode>KB2</AuthCode></TranInfo>"),
              std::string::npos);
    EXPECT_NE(build(kGatewayCredit, 8)
                  .find("<TranInfo><AuthCode>KB2</AuthCode>"
                        "<AcqRefData>bMCC</AcqRefData></TranInfo>"),
              std::string::npos);
}

// The postal code is set first, yet CVV comes out before Zip, so the order is that of the builder.
// With both values empty the AVS wrapper is left out too.
TEST_F(GatewayRequestTest, SecurityAndPostalCodesTravelInsideAvsOnlyWhenGiven) {
    EXPECT_EQ(build(kGatewayCredit, 1).find("<AVS>"), std::string::npos);
    gmercury.postal_code = "10001";
    EXPECT_NE(build(kGatewayCredit, 1).find("<AVS><Zip>10001</Zip></AVS>"), std::string::npos);
    gmercury.security_code = "123";
    EXPECT_NE(build(kGatewayCredit, 1).find("<AVS><CVV>123</CVV><Zip>10001</Zip></AVS>"),
              std::string::npos);
}

TEST_F(GatewayRequestTest, TextValuesAreEscapedAndOthersMustBeOfTheirKind) {
    // Written as it stands, this value would close InvoiceNo early and open a second Purchase.
    // With its marks turned into entities it stays the text of one element.
    gmercury.invoice = "7&8</InvoiceNo><Purchase>0.01";
    const std::string xml = build(kGatewayCredit, 1);
    EXPECT_NE(xml.find("<InvoiceNo>7&amp;8&lt;/InvoiceNo&gt;&lt;Purchase&gt;0.01</InvoiceNo>"),
              std::string::npos);
    // The real amount is 12.50, so an unescaped Purchase of 0.01 could only have come out of the
    // invoice text.
    EXPECT_EQ(xml.find("<Purchase>0.01"), std::string::npos);
    gmercury.invoice = "a\"b'c";
    EXPECT_NE(build(kGatewayCredit, 1).find("<InvoiceNo>a&quot;b&apos;c</InvoiceNo>"),
              std::string::npos);

    // The member pointer lets one loop set a different field in each row. These values are
    // refused, not escaped: a second decimal point, a minus sign, three decimals, a letter in the
    // security code, a line break, or a memo of 300 characters each give an empty request.
    struct Bad {
        std::string GatewayRecord::*field;
        std::string value;
    } bad[] = {
        {&GatewayRecord::amount, "12.5.0"},       {&GatewayRecord::amount, "-3.00"},
        {&GatewayRecord::amount, "1.234"},        {&GatewayRecord::security_code, "12a"},
        {&GatewayRecord::encrypted_block, "A<B"}, {&GatewayRecord::encrypted_key, "ZZ"},
        {&GatewayRecord::invoice, "7\r\n8"},      {&GatewayRecord::memo, std::string(300, 'm')},
    };
    for (const Bad& b : bad) {
        // Without a fresh record the bad value of an earlier row would stay in place, and the
        // following rows would fail because of it and not because of their own value.
        SetUp();
        gmercury.*(b.field) = b.value;
        EXPECT_EQ(build(kGatewayCredit, 1), "") << b.value;
    }
}

TEST_F(GatewayRequestTest, TheModeChoosesEndpointAndPasswordAndTheKindTheOperation) {
    SoapInvocation call;
    ASSERT_TRUE(CreateMercuryCreditTransaction("<TStream/>", "XYZ123ABC", kGatewayCredit, call));
    EXPECT_EQ(call.url, fake->url());
    EXPECT_EQ(call.operation, "CreditTransaction");
    // The kind is also left in a global, apart from the call that the caller gets back.
    EXPECT_EQ(gSoapTransaction, kGatewayCredit);
    const auto headers = call.headers();
    EXPECT_EQ(headers[1].value, "\"http://gateway.test/CreditTransaction\"");
    ASSERT_TRUE(CreateMercuryCreditTransaction("<TStream/>", "x", kGatewayGift, call));
    EXPECT_EQ(call.operation, "GiftTransaction");
    gStandinGateway = 1;
    CreateMercuryCreditTransaction("<TStream/>", "x", kGatewayDebit, call);
    EXPECT_EQ(call.url, fake->url() + "?backup");
    gMercuryLive = 1;
    CreateMercuryCreditTransaction("<TStream/>", "x", kGatewayDebit, call);
    EXPECT_EQ(call.url, fake->url() + "?livebackup");
    gStandinGateway = 0;
    CreateMercuryCreditTransaction("<TStream/>", "x", kGatewayDebit, call);
    EXPECT_EQ(call.url, fake->url() + "?live");
    // Without an endpoint, a namespace or a password nothing can be sent.
    g_gateway_installation.live_url.clear();
    EXPECT_FALSE(CreateMercuryCreditTransaction("<TStream/>", "x", kGatewayCredit, call));
    // Back in test mode the endpoint is good again, so the next two refusals come from the empty
    // password and from the unknown kind 4.
    gMercuryLive = 0;
    EXPECT_FALSE(CreateMercuryCreditTransaction("<TStream/>", "", kGatewayCredit, call));
    EXPECT_FALSE(CreateMercuryCreditTransaction("<TStream/>", "x", 4, call));
}

TEST_F(GatewayRequestTest, TestModeSendsTheTestPasswordAndLiveModeTheKeyOnly) {
    // The answer has to be waiting before the authorisation runs, because that call sends the
    // request and reads the reply.
    answer_with(approved("12.50"));
    ASSERT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(last_pw(), "XYZ123ABC");
    EXPECT_EQ(last_tran().find("LIVEKEY77"), std::string::npos);
    const auto head = fake->requests().back().head;
    EXPECT_NE(head.find("SOAPAction: \"http://gateway.test/CreditTransaction\""),
              std::string::npos);

    platform::prefs_set_long(kGatewayLiveKey, 1);
    // Writing the preference is not enough; GetPrefValues carries it into the running state, and
    // only then does the live key replace the test password.
    GetPrefValues(0);
    answer_with(approved("12.50"));
    ASSERT_TRUE(doMercuryAuthorization(kGatewayCredit, 1));
    EXPECT_EQ(last_pw(), "LIVEKEY77");
    EXPECT_EQ(fake->requests().back().body.find("XYZ123ABC"), std::string::npos);
}

TEST_F(GatewayRequestTest, TheMerchantKeyLivesInTheSecretStoreNeverInSettingsOrDatabase) {
    // A key left in the old preference is moved into the secret store.
    platform::secret_remove(kGatewayAccountKeySecret);
    platform::set_pref_text("Account Key", "OLDKEY42");
    GetPrefValues(0);
    EXPECT_EQ(gmercury.account_key, "OLDKEY42");
    // The key must be moved, not copied, or it would stay readable among the settings.
    EXPECT_FALSE(platform::prefs_has("Account Key"));
    EXPECT_EQ(platform::secret_lookup(kGatewayAccountKeySecret).value_or(""), "OLDKEY42");

    // Saving the settings window writes the key only to the secret store.
    BuildPrefsWindow();
    platform::set_control_text(kGatewayPrefsWindow, kPrefsKeyField, "NEWKEY99");
    platform::set_control_text(kGatewayPrefsWindow, kPrefsMerchantField, "MID-2");
    gateway_button(kPrefsSaveButton);
    EXPECT_FALSE(platform::window_exists(kGatewayPrefsWindow));
    // The settings have to be written out before the files are searched, or a key among them could
    // go unseen.
    platform::prefs_sync();
    EXPECT_EQ(gmercury.merchant_id, "MID-2");
    EXPECT_EQ(gmercury.account_key, "NEWKEY99");
    // Saving replaces the stored key, so the old one may not linger beside the new one.
    EXPECT_EQ(file_text(platform::secrets_file_path()).find("OLDKEY42"), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        // The secrets file is the one place where the key belongs. Paths are compared as text, so
        // secrets_file_path() must be spelled as the walk from home spells it.
        if (!entry.is_regular_file() || entry.path() == platform::secrets_file_path()) continue;
        EXPECT_EQ(file_text(entry.path()).find("NEWKEY99"), std::string::npos) << entry.path();
    }
}

} // namespace
