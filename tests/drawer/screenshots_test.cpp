// Pictures of the drawer's windows as a person sees them: saved as PNG files into the folder
// named by LORVIK_SHOT_DIR (nothing is saved without it), for looking at under a real display.
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/drawer_fixture.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/journal.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/screenshots.h"

#include <cstdlib>

namespace {

using Screenshots = DrawerTest;

// Nothing is asserted here. The windows are built in turn within one test, so globals set for one
// picture are still in force for the next, and each block sets what its own window needs.
TEST_F(Screenshots, DrawerWindows) {
    write_list(15, "DB Sales",
               {"sales", " 74", "KIM", "03/15/26 08:00:00", "150", "Front", "03/15/26 08:00:00",
                "     1", "Open"});
    g_pref_A[kPrefVirtualKeyboard] = 1;
    MakeSessionWindow();
    shoot(kSessionWindow, "window36-session-open.png");
    platform::close_window(kSessionWindow);
    // The same window is made again below from a different index, so its open mark is cleared by
    // hand after the close.
    g_windowopen_A[kSessionWindow] = 0;

    write_list(15, "DB Sales", {"sales", " 74", "KIM", "", "150", "Front", "", "", "Closed"});
    MakeSessionWindow();
    shoot(kSessionWindow, "window36-session-closed.png");
    platform::close_window(kSessionWindow);
    g_windowopen_A[kSessionWindow] = 0;

    g_sessionlogon = 1;
    MakeSessionWindow();
    shoot(kSessionWindow, "window36-time-clock.png");
    // The flag picks the time-clock form of the session window. It goes back to 0 once that
    // picture is taken, before the other windows are made.
    g_sessionlogon = 0;

    g_currency = "$";
    g_starting_cash_in_drawer = 100;
    g_payment_amount_A[47] = 250;
    g_payment_amount_A[35] = 80;
    g_payment_amount_A[49] = 40;
    g_payment_amount_A[50] = -20;
    MakeReconcileWindow();
    type_into(kReconcileWindow, 51, "3");
    type_into(kReconcileWindow, 54, "3");
    // The click comes after both counts are typed, because the picture is of the window in its
    // reconciled state.
    click(kReconcileWindow, 1);
    shoot(kReconcileWindow, "window35-reconciled.png");

    g_authentication_level = 1;
    g_employee_editing = "KIM";
    BuildPassWordAuthWnd(0);
    type_into(kAuthorisationWindow, 5, "secret");
    shoot(kAuthorisationWindow, "window65.png");

    g_clerks_A[1] = "KIM - ";
    g_clerks_A[2] = "LOU";
    // Matches the two names filled in from index 1. Raise it together with the list when adding a
    // clerk.
    g_inclerk = 2;
    BuildPasswordWnd();
    shoot(kPasswordWindow, "window60.png");
}

} // namespace
