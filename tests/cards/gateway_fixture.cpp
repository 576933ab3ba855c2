/*
 * Sets up and takes down the surroundings of a gateway test, and turns short lists of names and
 * values into gateway answers. A reply travels from reply() or approved() through answer_with(),
 * which wraps it in a SOAP envelope and queues it on the fake server; the program's next call then
 * collects it. In the other direction, last_tran() and last_pw() unpack what the program posted.
 * Much of the state set here is global to the test program, so TearDown() hands back the bus,
 * authority, timeouts, ticks and clock. Answers must be queued before the code under test makes
 * its call.
 */
#include "cards/gateway_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tender_state.h"
#include "platform/clock.h"
#include "platform/hid.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "platform/xml_elements.h"
#include "shell/globals.h"
#include "storage/folders.h"
#include "support/program_fixture.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_processing.h"

// Order matters: the home folder exists before anything is written to it, the defaults go in
// before the settings that replace them, and GetPrefValues() comes after the settings are stored.
void GatewayTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    set_wall_clock(2026, 12, 17, 10, 30);
    // Ticks stand still until a test advances them, so waits can be checked to the exact tick.
    platform::test_set_ticks(100000);
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    platform::test_reset_unbuilt();
    platform::test_hid_use_fake(true);
    // Must precede the secret_store() calls below, or the test passwords would go to the machine's
    // usual store.
    platform::test_secrets_file_only(true);
    // The fake writes its authority files into the home folder, so it can start only after
    // TempHome::SetUp(). Its port is known only once it runs, hence the addresses are set
    // afterwards.
    fake = std::make_unique<GatewayHttpsFake>(home);
    platform::test_set_https_authority(fake->authority());
    platform::test_set_post_timeouts(2000, 4000);
    platform::set_pref_text(kGatewayTestUrlKey, fake->url());
    // The four addresses reach the same server, which answers whatever the path. The query text
    // lets a test tell from a request's head which one was called.
    platform::set_pref_text(kGatewayTestBackupUrlKey, fake->url() + "?backup");
    platform::set_pref_text(kGatewayLiveUrlKey, fake->url() + "?live");
    platform::set_pref_text(kGatewayLiveBackupUrlKey, fake->url() + "?livebackup");
    platform::set_pref_text(kGatewayNamespaceKey, "http://gateway.test");
    platform::set_pref_text(kGatewayMemoKey, "Lorvik 1.0");
    platform::set_pref_text("Account ID", "395347306=TOKEN");
    platform::secret_store(kGatewayTestPasswordSecret, "XYZ123ABC");
    platform::secret_store(kGatewayAccountKeySecret, "LIVEKEY77");
    GetPrefValues(0);
    gOnline = 1;
    // Clears the wait an earlier test's outcome may have left, which would hold back the first
    // request.
    gLastMercuryProcessTick = 0;
}

void GatewayTest::TearDown() {
    for (int w : {kCardGatewayWindow, kGatewayPrefsWindow})
        platform::close_window(w);
    platform::test_hid_use_fake(false);
    platform::test_set_https_authority("");
    platform::test_set_post_timeouts(0, 0);
    // Ends the server thread and waits for it, including an answer still being delayed, before the
    // home folder goes.
    fake.reset();
    platform::test_release_ticks();
    platform::test_release_now();
    TempHome::TearDown();
}

// Four names belong to the command part. The first other name closes it and opens the transaction
// part, and nothing goes back: with CmdStatus, CardType, CmdStatus the second status lands in the
// transaction part. Values are inserted as they are, so a caller must escape markup characters
// itself.
std::string GatewayTest::reply(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string xml = "<?xml version=\"1.0\"?><RStream><CmdResponse>";
    bool in_tran = false;
    for (const auto& [name, value] : pairs) {
        if (!in_tran && name != "ResponseOrigin" && name != "DSIXReturnCode" &&
            name != "CmdStatus" && name != "TextResponse") {
            xml += "</CmdResponse><TranResponse>";
            in_tran = true;
        }
        xml += "<" + name + ">" + value + "</" + name + ">";
    }
    xml += in_tran ? "</TranResponse></RStream>" : "</CmdResponse></RStream>";
    return xml;
}

// Purchase and Authorize carry the same amount, which makes this a full approval. Partial ones are
// written out with reply().
std::string GatewayTest::approved(const std::string& amount, const std::string& record) {
    return reply({{"CmdStatus", "Approved"},
                  {"TextResponse", "AP"},
                  {"MerchantID", "395347306=TOKEN"},
                  {"AcctNo", "XXXXXXXXXXXX5454"},
                  {"CardType", "MC"},
                  {"TranCode", "Sale"},
                  {"AuthCode", "KB2"},
                  {"InvoiceNo", "7"},
                  {"RefNo", "0007"},
                  {"Purchase", amount},
                  {"Authorize", amount},
                  {"AcqRefData", "bMCC1234"},
                  {"RecordNo", record},
                  {"ProcessData", "|00|600550672000"}});
}

// Each call adds one answer with status 200 and no delay. Answers are used up in the order queued,
// one for each request.
void GatewayTest::answer_with(const std::string& reply_xml, const std::string& operation) {
    FakeAnswer a;
    a.body = soap_answer(operation, reply_xml);
    fake->answer(a);
}

namespace {

// The transaction text is escaped inside the envelope, and reading the elements decodes it, so
// tests can search for plain tags. A name that is not found gives an empty text.
std::string envelope_value(const std::string& body, const std::string& name) {
    std::vector<platform::XmlElement> elements;
    platform::read_xml_elements(body, elements, 64);
    for (const auto& e : elements)
        if (e.name == name) return e.text;
    return {};
}

} // namespace

std::string GatewayTest::last_tran() {
    const auto requests = fake->requests();
    return requests.empty() ? std::string() : envelope_value(requests.back().body, "tran");
}

std::string GatewayTest::last_pw() {
    const auto requests = fake->requests();
    return requests.empty() ? std::string() : envelope_value(requests.back().body, "pw");
}

// Counts a dialog once even when the text occurs in both its title and its message.
int GatewayTest::asked(const std::string& title_part) {
    int n = 0;
    for (const auto& d : platform::test_asked_dialogs())
        if (d.title.find(title_part) != std::string::npos ||
            d.text.find(title_part) != std::string::npos)
            ++n;
    return n;
}
