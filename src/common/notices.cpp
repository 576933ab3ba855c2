// The temporary notice, the message window and speech.
#include "common/notices.h"

#include "common/alerts.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/sheets.h"
#include "common/upcalls.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/speech.h"
#include "platform/timers.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <algorithm>

using platform::make_rect;
using platform::Rect;

namespace {

int g_notice_timer = 0; // the notice's fade timer, 0 when none runs

constexpr int kNoticeFirstLine = 1;  // control numbers of the notice's two texts
constexpr int kNoticeSecondLine = 2;
constexpr int kMessageText = 1;      // the message window's text

} // namespace

// Builds the notice, shows it at opacity 0.9 and leaves the rest to the timer, so the caller goes
// on at once. A call made while a notice is up drops its texts. If the window cannot be created,
// neither the open flag nor the timer is set.
void TemporaryAlert(int16_t, const std::string& line1, const std::string& line2) {
    if (window_state(kNoticeWindow) != 0) {
        beeep();
        return;
    }
    int W = platform::screen_bounds().width();
    int font_size = 22, width = 500, height = 80;
    if (W <= 1024) {
        font_size = 14;
        width = 300;
        height = 50;
    } else if (W < 1400) {
        font_size = 18;
    }
    Rect bounds = make_rect(30, (W - width) / 2, 30 + height, (W + width) / 2);
    if (platform::create_window(kNoticeWindow, platform::WindowKind::Notice, bounds, "") != 0)
        return;
    g_windowopen_A[kNoticeWindow] = 1;
    // The port current here is put back once the notice is built, so that later drawing does not
    // land in the notice; 0 means there is none to restore.
    int keep_port = platform::current_port();
    MyControlDrawHandler(kNoticeWindow);

    platform::ControlFont f;
    f.font = platform::kSystemFont;
    f.size = font_size;
    f.style = platform::kBold;
    f.just = platform::TextJust::Center;
    f.has_color = true;
    f.color = platform::kWhite;
    platform::create_control(kNoticeWindow, kNoticeFirstLine, platform::ControlKind::StaticText,
                             make_rect(0, 20, height, 480), "\r" + line1);
    platform::set_control_font(kNoticeWindow, kNoticeFirstLine, f);
    // A second line of fewer than two characters is not shown. The font record is reused, so the
    // line keeps the centring and white colour of the first.
    if (line2.size() >= 2) {
        f.style = 0;
        f.size = 17;
        platform::create_control(kNoticeWindow, kNoticeSecondLine,
                                 platform::ControlKind::StaticText,
                                 make_rect(height / 2, 20, height, width - 20), line2);
        platform::set_control_font(kNoticeWindow, kNoticeSecondLine, f);
    }
    platform::set_window_opacity(kNoticeWindow, 0.9);
    platform::show_window(kNoticeWindow);
    if (keep_port)
        platform::set_port(keep_port);
    // Restoring the previously front application afterwards has no counterpart here: the notice
    // never takes activation, so nothing needs restoring.
    g_notice_timer = platform::start_timer(1.0, 0.02, TemporaryAlertHandler);
}

// The window's own opacity is the only fade state. From 0.9 in steps of 0.025 it takes about 28
// steps, some 0.6 s, to get down to 0.2, and the next call or so ends the notice.
void TemporaryAlertHandler() {
    double alpha = platform::window_opacity(kNoticeWindow);
    if (alpha < 0.2) {
        // The timer stops before the window closes, so that no further step runs on a closed
        // window.
        platform::stop_timer(g_notice_timer);
        g_notice_timer = 0;
        if (window_state(kNoticeWindow) != 0)
            platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        return;
    }
    platform::set_window_opacity(kNoticeWindow, alpha - 0.025);
}

void showmessage(const std::string& text) {
    TemporaryAlert(0, text, "");
}

namespace {
constexpr int kMessageHeight = 100;  // the message window's height
constexpr int kMessageTextLeft = 20; // its text's left edge
} // namespace

// Places the message by the front window's bounds; the window argument only says which window is
// selected at the end. If a message window is already open it keeps its text and place, and the
// call just changes g_in_window and restarts the fade.
void message(const std::string& text, int16_t window, int16_t placement) {
    if (placement == kNoticePlacement) {
        TemporaryAlert(0, text, "");
        return;
    }
    g_in_window = window;
    if (window_state(kMessageWindow) == 0) {
        int front = platform::front_window();
        platform::set_port_window(front);
        Rect fb = platform::window_bounds(front);
        int T = fb.top, L = fb.left, Wd = fb.width(), Ht = fb.height();
        Rect screen = platform::screen_bounds();
        g_showmessage = 1;
        // Overlaps the front window's bottom edge by 40 but leaves 100 above the screen's bottom:
        // with T = 100 and screen bottom 768, a height of 600 gives 660, and a height of 700 gives
        // 668 instead of 760.
        int low_top = std::min(T + Ht - 40, screen.bottom - 100);
        int left = 0, top = 0, right = 0, text_width = 0;
        switch (placement) {
        case 0:
        case 2:
        case 3:
            left = L - 20;
            top = low_top;
            right = L + Wd + 34;
            text_width = Wd + 20;
            break;
        case 1:
            left = L + gX - 25;
            top = T + gY;
            right = L + gX + 435;
            text_width = 460;
            break;
        case 4:
            // True from T = 62 up, where the message goes above the front window; nearer the
            // screen's top it goes to the bottom edge instead. A slightly negative top, such as
            // -12 for T = 70, is corrected by the clamp below.
            if (T - 82 > -21) {
                left = L - 10;
                top = T - 82;
                right = L + Wd;
                text_width = Wd + 10;
            } else {
                left = L - 30;
                top = low_top;
                right = L + Wd + 34;
                text_width = Wd + 30;
            }
            break;
        case 5:
            left = L - 10;
            top = T - 18;
            right = L + Wd;
            text_width = Wd + 10;
            break;
        default:
            left = screen.width() / 2 - 200;
            top = T;
            right = screen.width() / 2 + 300;
            text_width = Wd;
            break;
        }
        // Beside a window at the screen's edge it still lies on the screen, whole.
        const int width = std::min(right - left, screen.width());
        left = std::clamp(left, int(screen.left), int(screen.right) - width);
        right = left + width;
        // Despite its name, text_width is used as the right edge of the text control. Placement 1
        // asks for 460 in a window 460 wide and gets 440, which leaves the same margin of 20 on
        // both sides.
        text_width = std::min(text_width, width - kMessageTextLeft);
        top = std::clamp(top, int(screen.top), int(screen.bottom) - kMessageHeight);
        if (platform::create_window(kMessageWindow, platform::WindowKind::Notice,
                                    make_rect(top, left, top + kMessageHeight, right), text) == 0) {
            platform::set_window_background(kMessageWindow, platform::RGBColor{59624, 59624, 59624});
            platform::create_control(kMessageWindow, kMessageText,
                                     platform::ControlKind::StaticText,
                                     make_rect(40, kMessageTextLeft, 80, text_width), text);
            platform::ControlFont f;
            f.font = platform::kArialFont;
            f.size = text.size() >= 21 ? 30 : 36;
            f.just = platform::TextJust::Center;
            f.has_color = true;
            f.color = platform::kWhite;
            f.has_back = true;
            f.back = platform::kBlack;
            platform::set_control_font(kMessageWindow, kMessageText, f);
            platform::set_window_opacity(kMessageWindow, 1.0);
            platform::show_window(kMessageWindow);
            g_windowopen_A[kMessageWindow] = 1;
        }
    }
    // The concerned window may have been closed meanwhile, so both its state and its existence are
    // checked before it is selected.
    if (window_state(g_in_window) != 0 && platform::window_exists(g_in_window))
        platform::select_window(g_in_window);
    else
        platform::set_port_window(platform::front_window());
    // Set on each call that gets here, so a repeated message starts again from full opacity.
    g_fadeon = 1;
    g_fade = 1.0;
}

// Silence wins over both reasons to speak. A result of 0 does not prove that anything was spoken,
// since it is also returned when speech is off.
int SaySomething(const std::string& text) {
    int result = 0;
    if (g_pref_A[kPrefNoVoice] != 0) {
        g_temp_talk = 0;
        // Silence also clears the feedback preference, so lifting silence alone does not bring
        // spoken feedback back.
        g_pref_A[kPrefVoiceFeedback] = 0;
    } else if (g_pref_A[kPrefVoiceFeedback] != 0 || g_temp_talk != 0) {
        result = platform::speak_text(text);
    }
    // Cleared on every path, so a request to speak once never carries over to a later text.
    g_temp_talk = 0;
    return result;
}

// An empty line1 blanks its control, while an empty line2 leaves the earlier second line standing.
void setmessagetext(const std::string& line1, const std::string& line2) {
    if (window_state(kAddToOrderWindow) == 0) return;
    platform::set_control_text(19, 45, line1);
    if (!line2.empty())
        platform::set_control_text(19, 26, line2);
}

void install_unbuilt_notice() {
    // The operation's name becomes the notice's second line, and must not be null because it is
    // converted to a std::string.
    platform::set_unbuilt_notice(
        [](const char* name) { TemporaryAlert(0, "Not built yet:", name); });
}

void MuteString(std::string& string, const std::string& text) {
    // The limit of 255 applies to each appended piece, not to the string, which can grow past it
    // over several calls.
    string += text.substr(0, 255);
}
