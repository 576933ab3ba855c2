/*
 * Gives each remote order test its own local HTTPS server and points the download and tablet
 * addresses at it. A test queues answers with serve(), runs the code under test and then looks at
 * the active orders folder through the other helpers. TearDown takes the server and the network
 * settings back before the base fixture cleans up.
 */
#include "common/lookup.h"
#include "exchange/remote_orders_fixture.h"

#include "common/folder_numbers.h"
#include "common/preference_numbers.h"
#include "exchange/downloads.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <filesystem>

void RemoteOrderTest::SetUp() {
    OrderTest::SetUp();
    MakeMUFolder("remote", kRemoteFolder, g_lorvik_preferences_folder);
    server = std::make_unique<GatewayHttpsFake>(home);
    platform::test_set_https_authority(server->authority());
    platform::test_set_post_timeouts(3000, 10000);
    const std::string u = server->url();
    base = u.substr(0, u.find('/', 8) + 1);
    g_prefstring_A[kPrefDownloadUrl] = base + "store/";
    platform::set_pref_text(kTabletServerKey, base + "tablet");
    platform::test_script_dialogs(true);
}

void RemoteOrderTest::TearDown() {
    close_notice(); // a notice left up would swallow the next test's
    server.reset();
    platform::test_set_https_authority({});
    platform::test_set_post_timeouts(0, 0);
    OrderTest::TearDown();
}

void RemoteOrderTest::serve(int status, const std::string& body) {
    FakeAnswer a;
    a.status = status;
    a.body = body;
    server->answer(a);
}

std::vector<std::string> RemoteOrderTest::active_orders() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_path(kActiveOrdersFolder))) {
        const std::string n = e.path().filename().string();
        if (n[0] != '.') names.push_back(n);
    }
    // Directory iteration has no fixed order, so the names are sorted to let tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string RemoteOrderTest::order_entry(const std::string& file, int k) {
    constexpr int kScratch = 9;
    CFIndexClear(kScratch);
    if (open_list(kActiveOrdersFolder, kScratch, file) != 0) return "<none>";
    return CFIndexGet(kScratch, k);
}

int RemoteOrderTest::order_lines(const std::string& file) {
    // Counts the filled entries among 1 to 200; an empty entry in between does not end the count.
    int n = 0;
    for (int k = 1; k <= 200; ++k)
        if (!order_entry(file, k).empty()) ++n;
    return n;
}
