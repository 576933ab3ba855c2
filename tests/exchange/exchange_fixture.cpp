/*
 * Gives exchange tests a temporary home, a folder table and emptied global arrays, plus a loopback
 * HTTPS server for those that call start_server. Serving an answer or asking for the base address
 * needs that call first, because the server pointer is empty until then. TearDown undoes the
 * process-wide network settings before the home goes.
 */
#include "exchange/exchange_fixture.h"

#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "exchange/downloads.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"

void ExchangeTest::SetUp() {
    TempHome::SetUp();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    MakeMUFolder("remote", kRemoteFolder, g_lorvik_preferences_folder);
    init_dynamic_arrays();
    for (auto& s : g_array_A)
        s.clear();
    for (auto& s : g_prefstring_A)
        s.clear();
    g_pref_A.fill(0);
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
}

void ExchangeTest::TearDown() {
    close_notice(); // a notice left up would swallow the next test's
    // The server was built on the home folder, so it goes before TempHome takes that down.
    server.reset();
    platform::test_set_https_authority({});
    platform::test_set_post_timeouts(0, 0);
    TempHome::TearDown();
}

void ExchangeTest::start_server() {
    server = std::make_unique<GatewayHttpsFake>(home);
    platform::test_set_https_authority(server->authority());
    platform::test_set_post_timeouts(3000, 10000);
    g_prefstring_A[kPrefDownloadUrl] = base() + "dl/";
    platform::set_pref_text(kTabletServerKey, base() + "tablet");
}

std::string ExchangeTest::base() const {
    const std::string u = server->url(); // https://127.0.0.1:<port>/ws/ws.asmx
    return u.substr(0, u.find('/', 8) + 1);
}

void ExchangeTest::serve(int status, const std::string& body, const std::string& location) {
    FakeAnswer a;
    a.status = status;
    a.body = body;
    a.location = location;
    server->answer(a);
}

std::string ExchangeTest::path_in(int folder, const std::string& name) const {
    std::string p;
    (void)folder_file_path(folder, name, p);
    return p;
}
