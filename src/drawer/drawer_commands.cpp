// Internal commands of the cash drawer and security (see drawer_commands.h).
#include "drawer/drawer_commands.h"

#include "common/notices.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "platform/windows.h"
#include "storage/journal.h"

namespace {

constexpr int kMessageBeside = 4;
constexpr int kContinueOpenSession = 1000;

void continue_open_session() {
    if (platform::front_window() != kSessionWindow) return;
    if (g_sessionstatus == "Closed" || g_drawer_reset_date.empty())
        message("Start a New Session", int16_t(kSessionWindow), kMessageBeside);
    else
        button_click_cashdrawer(0, kContinueOpenSession);
}

} // namespace

bool drawer_command(int16_t number, int16_t) {
    switch (number) {
    case 250: // reconcile the drawer, with the running totals as "DB Payments" holds them
        read_index_order();
        MakeReconcileWindow();
        return true;
    case 270: // the class radio button of the employee chosen in Security Setup
        click_employee_class();
        return true;
    case 324: // go on with the open session
        continue_open_session();
        return true;
    case 350: // the authorisation window that an open field edit deferred
        BuildPassWordAuthWnd(0);
        return true;
    default:
        return false;
    }
}
