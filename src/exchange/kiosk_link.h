// The kiosk application link: whether the kiosk application runs, the kiosk events that tell it
// about the order it handed over (started, released, cancelled, refused), the kiosk requests,
// and the periodic look at its order file.
//
// The kiosk application is reached through a stand-in: the station setting "Kiosk Program" names
// a program (words, never a shell) that is run once per event with the request as "name=value"
// lines on its standard input; its answer is ignored. A failed run or one that outlasts
// g_kiosk_timeout_ms is tried once more, then a console line says so and the sale goes on.
//
// One order at a time is announced: OrderStarted sets the pending flag, ReleaseOrder (after the
// payment and its receipt) or CancelOrder (order deleted) ends it. Only the announced order is
// released: its number is kept when it is announced.
#pragma once

#include "storage/preferences.h" // g_doVUSK, g_import_vuskorder

#include <cstdint>
#include <string>

constexpr const char* kKioskApplication = "VUSK-X POS";
constexpr const char* kKioskProgramSetting = "Kiosk Program";
// The station setting that remembers the change stamp of the last kiosk order file tried.
constexpr const char* kKioskFileStampSetting = "KioskOrderFileStamp";

// Kiosk event codes (doVUSKscript).
constexpr int16_t kKioskOrderStarted = 2000;
constexpr int16_t kKioskNothing = 2001;
constexpr int16_t kKioskOrderReleased = 2002;
constexpr int16_t kKioskOrderCancelled = 2003;
constexpr int16_t kKioskOrderHasError = 2004;
constexpr int16_t kKioskActivate = 2005;

// How long one run of the kiosk program may take (milliseconds).
inline int g_kiosk_timeout_ms = 5000;
// 1 while an order was announced and is neither released nor cancelled.
inline int16_t g_cancelVUSK = 0;
// 1 when the open order has just been posted and its reply is still owed.
inline int16_t g_postorderVUSK = 0;
// The number of the order announced to the kiosk application (0: none).
inline int32_t g_vusk_order_number = 0;
// The tick of the last look at the kiosk order file.
inline uint32_t g_vusk_last_look = 0;

// 1 when an application process of exactly that name runs, else 0.
int IsAppRunning(const std::string& name);
// Sends kiosk event `code` (2000-2005) by the table of events; always 0.
int doVUSKscript(int code);
// Performs kiosk request 0-5; the text is not used. 0.
int send_vusk(int request, const std::string& text);
// True when the posted order is the one announced to the kiosk application.
bool kiosk_order_announced();
// The periodic look at the kiosk order file: with the link on, window 1 in front on the home tab
// and layout mode off, once a second; a file whose change stamp differs from the last one tried
// queues the kiosk order request 3002 (each file once).
void kiosk_order_file_watch();
// Command 2311: with the link on, sales mode without the session log-on, then Sales.
void kiosk_sales_command();

// Sets every global above back to its value at program start.
inline void reset_kiosk_link() {
    g_kiosk_timeout_ms = 5000;
    g_cancelVUSK = 0;
    g_postorderVUSK = 0;
    g_vusk_order_number = 0;
    g_vusk_last_look = 0;
}
