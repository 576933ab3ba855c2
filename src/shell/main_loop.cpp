// The main loop and its periodic work (see main_loop.h).
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "shell/main_loop.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/notices.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "exchange/kiosk_link.h"
#include "exchange/tablet_orders.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/hit_testing.h"
#include "layout/mouse_release.h"
#include "layout/remote_printing.h"
#include "orders/order_scrolling.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/queued_writes.h"
#include "platform/sound.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/event_routing.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/menu_state.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_reader.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>

namespace {

// True once the tick count has passed an armed stamp.
bool passed(uint32_t stamp, uint32_t now) {
    return stamp != 0 && now > stamp;
}

bool record_or_pad_window(int w) {
    return (w >= 1 && w <= 5) || w == 18;
}

// The hover's last look: the pointer events then, and the window looked at. With nothing new
// since, and the mouse at rest, a look would find what the last one found: it is not taken, so
// an idle program asks the display nothing.
uint64_t g_hover_events = 0;
int g_hover_window = 0;

bool hover_unchanged(int front) {
    const uint64_t events = platform::pointer_events();
    const bool same = g_mouse_moved == 0 && events == g_hover_events && front == g_hover_window;
    g_hover_events = events;
    g_hover_window = front;
    return same;
}

// The work done only while the program is active.
void timed_work(uint32_t now) {
    // Order autosave, only on the order tab of the selling window.
    if (passed(gSaveOrderTick, now)) {
        // A failed save is reported there and leaves the order unsaved for the next pass.
        if (gAT == kSalesOrderTab && gactiveWnd == kSellingWindow)
            (void)save_order_queued(g_ordernumber);
        gSaveOrderTick = 0;
    }
    // The report window's search once typing pauses (one search, not one per key).
    if (passed(gSearchTick, now)) {
        gSearchTick = 0;
        if (platform::front_window() == kReportBrowserWindow) queue_command(kToolbarSearchCommand);
    }
    // Idle redraw after typing.
    if (passed(gLastKeyTick, now)) {
        gLastKeyTick = 0;
        gWR = 1;
    }
    // A silent tone keeps the sound output awake for the confirmation sound.
    if (g_pref_A[kPrefConfirmationSound] == 1 && now > gSoundTick) {
        gSoundTick = now + kSilentToneTicks;
        platform::play_tone(0, 1, 0); // one tick, amplitude 0
    }
    if (g_openkeyboard != 0) queue_command(kOnScreenKeyboardCommand);
    if (passed(gLastModifierTick, now)) {
        g_product_mod_level = 0;
        g_product_modifier = 0;
        gLastModifierTick = 0;
    }
    // An unfinished card swipe is abandoned with what it captured, so the next card keyed or
    // swiped starts on empty tracks.
    if (gLastCardScan != 0 && now > gLastCardScan + kSwipeCaptureTicks) clear_swipe_capture();
    // The fading notice loses opacity one step per tick and closes when nearly clear.
    if (g_fadeon != 0 && now > gLastTickfade) {
        gLastTickfade = now + 1;
        g_fade -= g_fade_amount;
        if (g_fade < kFadeCloseOpacity) {
            g_fade = 0;
            g_fadeon = 0;
        }
        fadewindow(g_fade);
    }
    // Hover: handled once, on the first pass after the mouse comes to rest.
    const int front = platform::front_window();
    int h = 0, v = 0;
    if (record_or_pad_window(front) && !hover_unchanged(front) &&
        platform::mouse_position_in(front, h, v)) {
        if (h != g_mousex || v != g_mousey) {
            g_mousex = static_cast<int16_t>(h);
            g_mousey = static_cast<int16_t>(v);
            g_mouse_moved = 1;
            if (gLM == 1) gLastTick = 0;
        } else {
            int width = 0, height = 0;
            const bool sized = platform::window_content_size(front, width, height);
            const bool outside = sized && (v >= height || h >= width);
            if (outside) {
                if (g_lastcursor != 0) {
                    platform::set_cursor(platform::CursorShape::Arrow);
                    g_lastcursor = 0;
                }
            } else if (g_mouse_moved != 0) {
                if (g_controlwindow == 0) mouse_in_cell();
                g_mouse_moved = 0;
            }
        }
    }
}

// Tablet and web-store polling on the selling window.
void remote_polling(uint32_t now) {
    if (gLM != 0 || gactiveWnd != kSellingWindow || gCartCheckInterval < 1) return;
    const uint32_t interval = static_cast<uint32_t>(gCartCheckInterval);
    if (g_pref_A[kPrefRemoteOrders] != 0 && now > gRemoteCheck) {
        if (gAT == kHomeTab) importDroidOrders();
        gRemoteCheck = now + interval;
    }
    if (g_pref_A[kPrefWebStoreOrders] != 0 && now > gCartCheck) {
        gCartCheck = now + interval;
        if (gAT == kHomeTab) queue_command(kSpecialMenu, kSpecialCheckOnlineOrders);
    }
}

// With confirm-quit on, the open session and the clerks still logged on are asked about.
// Returns with the quit flag left set only when the user confirmed. A termination signal (the
// station shutting down) is never asked about, also when it arrives while a question is up.
void confirm_quit() {
    if (!platform::quit_requested() || g_pref_A[kPrefConfirmQuit] == 0 ||
        platform::quit_signalled())
        return;
    BringAllWindowsForward();
    if (g_sessionstatus != "Closed") {
        const bool close_session =
            ConfirmAction("Open Session", " Do you want to close the current Open Session?",
                          "Yes Close Session", "Don't Close It");
        if (platform::quit_signalled()) return;
        if (close_session) {
            queue_command(kCloseSessionCommand);
            platform::set_quit_requested(false);
            g_continuequit = 1;
            return;
        }
    }
    const bool stay = ConfirmAction("Quit Lorvik?", quit_message(g_clerks_logged_on), "No", "Yes");
    if (stay && !platform::quit_signalled()) platform::set_quit_requested(false);
}

} // namespace

std::string quit_message(int clerks_logged_on) {
    if (clerks_logged_on == 1) return " There is a clerk still logged on.";
    if (clerks_logged_on != 0) // the number text begins with a blank when not negative
        return " There are " + std::string(clerks_logged_on >= 0 ? " " : "") +
               std::to_string(clerks_logged_on) + " clerks still logged on.";
    return "Are you sure you want to Quit ?";
}

int doMenu() {
    g_program_active = 1;
    g_menuNum = static_cast<int16_t>(platform::chosen_menu());
    g_menuItem = static_cast<int16_t>(platform::chosen_menu_item());
    g_command_from_user = true;
    return 0;
}

int doDialog() {
    const int kind = platform::dialog_event_kind();
    if (kind == kApplicationActivationEvent) {
        // Kept apart: a window's report of the same moment must not replace it.
        g_application_event = static_cast<int16_t>(platform::dialog_event_id());
        return 0;
    }
    const int id = platform::dialog_event_id();
    if (persons_dialog_event(gdialogevent) && !persons_dialog_event(kind)) {
        // A command run in this pass brought a window forward after the person clicked: the
        // click is handled first, the report next pass.
        g_later_dialogevent = static_cast<int16_t>(kind);
        g_later_dialogid = id;
        return 0;
    }
    gdialogevent = static_cast<int16_t>(kind);
    gdialogid = id;
    return 0;
}

int check_events() {
    // 1. The queued command.
    if (command_pending()) menu_actions();
    // 2. A redraw request.
    if (gWR != 0) refreshmain();
    // 3. The sales-day check while the selling window is open.
    if (window_state(kSellingWindow) != 0 && checktime() == 1) {
        check_sales(1);
        if (g_windowtoclose == 1) window_close(kSellingWindow);
    }
    uint32_t now = platform::tick_count();
    // 4. Timed work, only while active.
    if (g_program_active == 1) timed_work(now);
    // 5. After a print job.
    if (g_done_printing == 1) {
        finish_printing();
        g_done_printing = 0;
        if (g_printcounter != 0) queue_command(kPrintSequenceCommand);
        if (g_printall == 1 && (gAT == kSalesOrderTab || gAT == kHomeTab)) {
            g_printcounter = 0;
            queue_command(kPrintSequenceCommand);
        }
    }
    // 6. Card-reader reset after a gateway reply.
    if (giPADmessage > 0 && now > static_cast<uint32_t>(giPADmessage)) {
        sendUSBreport(0, 101, 0);
        giPADmessage = 0;
    }
    // 7. The release of a recorded press. What it changed is drawn in this same pass: a touch
    //    key's line shows as the finger lifts, not one pass (up to two ticks) later.
    if (g_mouse_click == 1 && !platform::mouse_button_down()) {
        const platform::UnbuiltUserAction user_action;
        handle_mouse_up();
        if (gWR != 0) refreshmain();
    }
    // 8. The deferred close.
    if (g_windowtoclose != 0) window_close(g_windowtoclose);
    // 9. Journal merge; a print sequence in progress delays it.
    if (g_merge_transactions_to_logs != 0) {
        if (g_printall == 1 && (gAT == kSalesOrderTab || gAT == kHomeTab)) {
            g_printcounter = 0;
            queue_command(kPrintSequenceCommand);
        }
        if (g_printall == 0 && g_printcounter == 0)
            (void)merge_transactions_to_logs(); // a failed journal write is reported there
    }
    // 10. Invoice print request: File > Print of the order.
    if (g_print_invoice == 1) {
        gAT = kSalesOrderTab;
        queue_command(kFileMenu, kFilePrint);
    }
    // 11. Menu refresh after a sheet.
    if (g_sheet_menu == 1) {
        update_menu(static_cast<int16_t>(platform::front_window()));
        g_sheet_menu = 0;
    }
    // 12. Remote order polling, and the kiosk's order file.
    remote_polling(now);
    kiosk_order_file_watch();
    // 13. The quit confirmation.
    confirm_quit();
    // 14. The record caches: written when idle after changes, other stations' changes taken in.
    if (!command_pending()) record_caches_idle();
    // 15. Order writes of the queued writer that failed.
    report_queued_order_failures();
    return 0;
}

namespace {

// The ticks from `now` until passed(stamp, now) holds.
uint32_t ticks_until_passed(uint32_t stamp, uint32_t now) {
    return now > stamp ? 0 : stamp - now + 1;
}

// Work the next pass does at once, or state that changes from one pass to the next.
bool work_pending() {
    return command_pending() || gWR != 0 || gdialogevent != 0 || g_application_event != 0 ||
           g_windowtoclose != 0 || g_done_printing == 1 || g_merge_transactions_to_logs != 0 ||
           g_print_invoice == 1 || g_sheet_menu == 1 || g_mouse_click == 1 ||
           platform::quit_requested() ||
           (g_program_active == 1 && (g_openkeyboard != 0 || g_fadeon != 0 || g_mouse_moved != 0));
}

} // namespace

uint32_t ticks_until_next_work() {
    if (work_pending()) return kEventWaitTicks;
    const uint32_t now = platform::tick_count();
    uint32_t wait = kIdleWaitTicks;
    const auto until = [&wait, now](uint32_t stamp) {
        wait = std::min(wait, ticks_until_passed(stamp, now));
    };
    if (g_program_active == 1) {
        if (gSaveOrderTick != 0) until(gSaveOrderTick);
        if (gLastKeyTick != 0) until(gLastKeyTick);
        if (gSearchTick != 0) until(gSearchTick);
        if (gLastModifierTick != 0) until(gLastModifierTick);
        if (gLastCardScan != 0) until(gLastCardScan + kSwipeCaptureTicks);
        if (g_pref_A[kPrefConfirmationSound] == 1) until(gSoundTick);
    }
    if (giPADmessage > 0) until(static_cast<uint32_t>(giPADmessage));
    if (gLM == 0 && gactiveWnd == kSellingWindow && gCartCheckInterval >= 1) {
        if (g_pref_A[kPrefRemoteOrders] != 0) until(gRemoteCheck);
        if (g_pref_A[kPrefWebStoreOrders] != 0) until(gCartCheck);
    }
    return std::max<uint32_t>(wait, 1); // a deadline due now is met by the next pass
}

void main_loop_pass() {
    uint32_t wait = ticks_until_next_work();
    // An idle wait ends just after the wall clock's second turns, with a clock showing seconds
    // that wakes then anyway: one wake-up a second, not two.
    if (wait == kIdleWaitTicks)
        wait = std::min<uint32_t>(
            wait, uint32_t(platform::seconds_to_next_second(kIdleWaitPastTheSecond) * 60) + 1);
    platform::pump_events(wait);
    check_events();
    if (g_application_event != 0) handle_application_event();
    if (gdialogevent != 0) handle_dialog();
    if (gdialogevent == 0 && g_later_dialogevent != 0) {
        gdialogevent = g_later_dialogevent;
        gdialogid = g_later_dialogid;
        g_later_dialogevent = 0;
        g_later_dialogid = 0;
    }
}

void run_main_loop() {
    while (!platform::quit_requested())
        main_loop_pass();
    // Changes of the open order that its autosave has not written yet are not lost with the
    // program.
    if (g_update_order == 1) (void)save_order(g_ordernumber); // a failure is reported there
    platform::settle_queued_writes();
    report_queued_order_failures();
    record_caches_at_quit();
}
