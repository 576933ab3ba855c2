// The kiosk application link (see kiosk_link.h).
#include "exchange/kiosk_link.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

namespace {

constexpr int kReplyBytes = 4096;        // the program's answer is read and ignored
constexpr uint32_t kLookEveryTicks = 60; // one look at the order file a second
constexpr int16_t kKioskOrderRequest = 3002;
constexpr const char* kKioskOrderFile = "VuskOrderFile";

// Gives null for codes that carry no event text, such as kKioskActivate; doVUSKscript then leaves
// out the "text=" line.
const char* event_text(int code) {
    switch (code) {
    case kKioskOrderStarted:
        return "OrderStarted";
    case kKioskOrderReleased:
        return "ReleaseOrder";
    case kKioskOrderCancelled:
        return "CancelOrder";
    case kKioskOrderHasError:
        return "OrderHasError";
    default:
        return nullptr;
    }
}

// Counts a request as taken only when the program ended by itself with exit code 0; a time-out or
// another exit code is a failure.
bool run_once(const std::vector<std::string>& words, const std::string& request) {
    const platform::RunResult run =
        platform::run_program(words, request, kReplyBytes, g_kiosk_timeout_ms);
    return run.outcome == platform::RunOutcome::Exited && run.exit_code == 0;
}

// Runs the kiosk program with one request; a failure or time-out is tried once more.
void tell_kiosk(const std::string& request, const std::string& what) {
    const std::vector<std::string> words =
        platform::program_words(platform::pref_text(kKioskProgramSetting, ""));
    // The second run happens only after the first failed, so the caller can wait up to two
    // time-outs, 10 seconds at the default 5000 ms. A program that acts on the request but exits
    // with another code gets it twice.
    if (run_once(words, request) || run_once(words, request)) return;
    platform::console_line("The kiosk program (station setting \"" +
                           std::string(kKioskProgramSetting) + "\") did not take the request \"" +
                           what + "\"");
}

} // namespace

int IsAppRunning(const std::string& name) {
    return platform::process_running(platform::macroman_to_utf8(name)) ? 1 : 0;
}

// Each case updates the order state and fills the request only when something is to be sent. The
// state changes before the program runs and stays changed even if the program fails.
int doVUSKscript(int code) {
    std::string request;
    switch (code) {
    case kKioskOrderStarted:
        if (g_doVUSK == 1) request = "request=event\n";
        g_cancelVUSK = 1;
        // The number is kept only with the link on, so kiosk_order_announced does not match an
        // order the kiosk was never told about.
        if (g_doVUSK == 1) g_vusk_order_number = g_ordernumber;
        break;
    case kKioskOrderReleased:
        if (g_doVUSK == 1) request = "request=event\n";
        g_cancelVUSK = 0;
        g_vusk_order_number = 0;
        break;
    case kKioskOrderCancelled:
        // Must test the pending flag before the next line clears it: a cancel goes out only for an
        // order that was started and not yet ended.
        if (g_doVUSK == 1 && g_cancelVUSK == 1) request = "request=event\n";
        g_cancelVUSK = 0;
        g_vusk_order_number = 0;
        break;
    case kKioskOrderHasError:
        if (g_doVUSK == 1) request = "request=event\n";
        break;
    case kKioskActivate:
        // Activation does not depend on g_doVUSK, unlike the order events.
        request = "request=activate\n";
        break;
    default:
        break;
    }
    if (!request.empty()) {
        request += "application=" + std::string(kKioskApplication) + "\n";
        const char* text = event_text(code);
        if (text) request += "text=" + std::string(text) + "\n";
        tell_kiosk(request, text ? text : "activate");
    }
    // The kiosk application stays in front only after it was told the order is released.
    if (code != kKioskOrderReleased) platform::bring_all_windows_forward();
    return 0;
}

// Request 1 is queued as a command instead of being handled here; request 2 and unknown numbers do
// nothing.
int send_vusk(int request, const std::string&) {
    switch (request) {
    case 0:
        doVUSKscript(kKioskOrderStarted);
        break;
    case 1:
        queue_command(kKioskOrderRequest);
        break;
    case 3:
        doVUSKscript(kKioskOrderCancelled);
        break;
    case 4:
        doVUSKscript(kKioskOrderHasError);
        break;
    case 5:
        doVUSKscript(kKioskActivate);
        break;
    default:
        break;
    }
    return 0;
}

bool kiosk_order_announced() {
    // The test for 0 keeps an order without a number from matching when nothing is announced.
    return g_vusk_order_number != 0 && g_vusk_order_number == g_ordernumber;
}

void kiosk_order_file_watch() {
    if (g_doVUSK != 1 || g_keldaron != 0) return;
    const uint32_t now = platform::tick_count();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ticks.
    if (g_vusk_last_look != 0 && now - g_vusk_last_look < kLookEveryTicks) return;
    // Tick 0 is stored as 1, since 0 means that no look has happened yet.
    g_vusk_last_look = now == 0 ? 1 : now;
    // The look time is already set, so a look refused here is next tried after the full interval.
    if (platform::front_window() != kSellingWindow || gAT != kHomeTab || gLM != 0) return;
    std::string path;
    if (folder_file_path(kStationFolder, kKioskOrderFile, path) != 0) return;
    const std::string text = platform::file_change_stamp(path);
    if (text.empty() || platform::file_size(path) <= 0) return;
    if (platform::pref_text(kKioskFileStampSetting, "") == text) return; // tried already
    // Stored before the command is queued, so a file that later fails to import is not queued
    // again every second; only a new change stamp gets it another try.
    platform::set_pref_text(kKioskFileStampSetting, text);
    queue_command(kKioskOrderRequest);
}

// The session log-on and gSM are cleared before the Sales command is queued, so it finds them
// already at 0.
void kiosk_sales_command() {
    if (g_doVUSK != 1) return;
    g_sessionlogon = 0;
    gSM = 0;
    queue_command(kDatabaseMenu, kDatabaseSales);
}
