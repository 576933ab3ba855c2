// The card client route (see card_client.h).
#include "tender/card_client.h"

#include "common/array_numbers.h"
#include "common/card_tracks.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/swipe_capture.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/layout_scaling.h"
#include "layout/remote_printing.h"
#include "orders/order_numbers.h"
#include "orders/payment_list.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/prefs.h"
#include "platform/process.h"
#include "platform/windows.h"
#include "setup/links.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/card_types.h"
#include "tender/payment_details_window.h"
#include "tender/tender_entry.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Split fills this array with the pieces of one reply, and reply_item and the two parsers read it
// back. The next Split empties it first, so whatever is wanted from a reply must be copied out
// before another one is split.
constexpr int kReplyItems = 12; // dynamic array of the reply items
constexpr int kItemBytes = 256;
constexpr int kItemText = 255;
// process_creditcard looks for keys in items 1 to 30; a key in a later item is treated as absent.
constexpr int kLastItemRead = 30;
// doAppleScript writes this entry when it sends an authorisation, and process_creditcard reads it
// back together with entry 364 to decide whether a payment settles a held authorisation.
constexpr int kAuthorizedEntry = 365; // invoice list: the authorised amount
constexpr int kAuthTransEntry = 364;  // invoice list: the authorisation's transaction identifier
constexpr int kInvoiceField = 30;     // order field: the invoice number
constexpr int kGiftBalanceSlot = 605; // field buffer: reply item 15
constexpr int kGiftBalanceItem = 15;
constexpr int kResultsWidth = 300, kResultsHeight = 200;
constexpr int kCardSwipedTextSize = 24;
constexpr int kResultsGap = 4; // between the results window and what it stands beside
// Its lines as drawn: text size, the left margin and the step between two lines.
constexpr int kResultsTextSize = 14, kResultsMargin = 50, kResultsLineStep = 18;
constexpr int kResultsFirstLine = 48, kResultsOutcomeLine = 15;
constexpr int kResultsLineBelow = 5; // a line's text reaches this far below its base line
// Below half size the lines would be too small to read: at 50 percent the 14-point text is already
// drawn at 7. results_band uses the same floor to reject a strip narrower than 150.
constexpr int kLowestResultsPercent = 50;
constexpr platform::RGBColor kBlue{0, 0, 0xFFFF};
constexpr platform::RGBColor kBlack{0, 0, 0};

// --- The request ----------------------------------------------------------------------------

enum class ValueKind { Digits, Amount, Text };

// A request is plain lines of name=value, so a line break inside a value would start a line of its
// own. Each kind therefore admits a fixed set of characters. An empty value passes every kind,
// which lets a request carry a line such as "amount=" with nothing after it.
bool value_fits(ValueKind kind, const std::string& value) {
    switch (kind) {
    case ValueKind::Digits:
        // The cast matters: a byte above 127 can be negative as a char, and isdigit is undefined
        // for such values.
        for (char c : value)
            if (!std::isdigit(uint8_t(c))) return false;
        return true;
    case ValueKind::Amount: {
        // One leading minus is allowed because the gift and settle requests pass the payment
        // amount with its sign. "-12.50" and ".5" pass, "-" alone fails for want of a digit, and
        // "1,234.50" fails at the comma. The g_dollar mask must therefore produce neither a
        // currency sign nor a thousands separator, or the request is refused.
        size_t i = value.empty() || value[0] != '-' ? 0 : 1;
        bool digit = false, point = false;
        for (; i < value.size(); ++i) {
            if (std::isdigit(uint8_t(value[i])))
                digit = true;
            else if (value[i] == '.' && !point)
                point = true;
            else
                return false;
        }
        return digit || value.empty();
    }
    case ValueKind::Text:
        for (char c : value) {
            const uint8_t u = uint8_t(c);
            // Bytes from 128 up pass, so accented letters in a street are accepted; control
            // characters, quotes and backslashes are not.
            if (u < 32 || u == 127 || c == '"' || c == '\\') return false;
        }
        return true;
    }
    return false;
}

// The request being written: its lines, or the first value that failed its check.
struct Request {
    std::string text;
    // Holds the name of the failing field and not its value, so the console message built from it
    // does not show card data.
    std::string refused;
    void add(const char* name, const std::string& value, ValueKind kind) {
        // After the first refusal later lines are ignored, so the name reported is that of the
        // first bad field. The lines already collected stay in text, which is why build_request
        // must test refused before it returns text.
        if (!refused.empty()) return;
        if (!value_fits(kind, value)) {
            refused = name;
            return;
        }
        text += name;
        text += '=';
        text += value;
        text += '\n';
    }
};

std::string trimmed(const std::string& text) {
    return rtrim(ltrim(text));
}

// The amount text: the amount with the money mask, cut to 15 characters, without its blanks.
std::string amount_text(double amount) {
    // The cut comes before the trim, so leading blanks written by the mask count towards the 15
    // characters.
    return trimmed(format_number(g_dollar, amount).substr(0, 15));
}

// The track part of the swipe: from its first ";" to its end, ending in "?"; empty when it is
// not to be sent (10 characters or fewer, or a swipe marked invalid).
std::string track_part() {
    size_t at = g_cctrackdata.find(';');
    // The global is filled even when the result is empty because the track is too short or marked
    // invalid; process_creditcard wipes it once the transaction ends. For example ";123456789" has
    // 10 characters and is not sent, while one more character makes it long enough.
    g_cctrackdata2 = at == std::string::npos ? std::string() : g_cctrackdata.substr(at);
    if (g_cctrackdata2.size() <= 10 || g_invalid_trackdata != 0) return {};
    if (g_cctrackdata2.back() != '?') g_cctrackdata2 += '?';
    return g_cctrackdata2;
}

std::string invoice_number() {
    return field_cell(kInvoiceField, kOrderTable);
}

// Kind 1's type line and amount; `authorised` receives the amount text of an authorisation.
void sale_type_and_amount(Request& r, std::string& amount, std::string* authorised) {
    const double a = g_last_payment_amount;
    // A zero payment adds no type line and leaves the amount empty, whatever the sale type is.
    if (money_is_zero(a)) {
        amount.clear();
        return;
    }
    // The sign is tested before the sale type, so a negative payment is a credit in every mode.
    // The client gets the amount without its sign: -12.50 becomes type=Credit and amount=12.50.
    if (a < 0) {
        r.add("type", "Credit", ValueKind::Text);
        amount = amount_text(-a);
        return;
    }
    amount = amount_text(a);
    switch (g_ccardsaletype) {
    case 0:
    case 5:
        r.add("type", "Charge", ValueKind::Text);
        break;
    case 2:
        r.add("type", "Active", ValueKind::Text);
        break;
    case 3:
        r.add("type", "Deactivate", ValueKind::Text);
        break;
    case 4:
        r.add("type", "Authorize", ValueKind::Text);
        // An authorisation asks for 20 percent more than the payment, so 50.00 is sent as 60.00.
        // The same text goes back through `authorised`, so the amount kept with the order is the
        // one asked for and not the payment itself.
        amount = amount_text(a * 1.2);
        if (authorised) *authorised = amount;
        break;
    case 6:
        r.add("type", "Balancce Inquiry", ValueKind::Text);
        break;
    default:
        break;
    }
}

// Builds the text from the payment globals without sending anything. An empty result means either
// an unknown kind or a refused value, and `refused` is set only in the second case. `authorised`
// may be null, as it is when card_client_request asks for the text alone.
std::string build_request(int kind, std::string* refused, std::string* authorised) {
    Request r;
    std::string amount;
    switch (kind) {
    case 1: {
        r.add("request", "sale", ValueKind::Text);
        sale_type_and_amount(r, amount, authorised);
        if (g_authpayx == 2) {
            const int16_t t = g_ccardsaletype;
            if (t == 0)
                r.add("card type", "Credit Card", ValueKind::Text);
            else if (t == 2 || t == 3 || t == 5 || t == 6)
                r.add("card type", "Gift Card", ValueKind::Text);
            r.add("account number", g_creditcardnumber, ValueKind::Digits);
            r.add("expiration date", g_ccExpiration, ValueKind::Text);
        }
        if (std::string track = track_part(); !track.empty())
            r.add("track data", track, ValueKind::Text);
        // These lines are left out when their value is empty, unlike the amount and reference
        // number lines, which are written in any case.
        if (!g_ccSecurityCode.empty()) r.add("security code", g_ccSecurityCode, ValueKind::Digits);
        if (!g_ccStreet.empty()) r.add("street", g_ccStreet, ValueKind::Text);
        if (!g_ccZip.empty()) r.add("zip", g_ccZip, ValueKind::Text);
        r.add("amount", amount, ValueKind::Amount);
        r.add("reference number", invoice_number(), ValueKind::Text);
        break;
    }
    // A debit request names the account whatever g_authpayx holds and asks the client to solicit
    // the PIN. As with a sale, the sign chooses between Charge and Credit, and a zero payment has
    // no type line and an empty amount.
    case 2: {
        r.add("request", "debit", ValueKind::Text);
        const double a = g_last_payment_amount;
        if (a > 0 && !money_is_zero(a)) {
            r.add("type", "Charge", ValueKind::Text);
            amount = amount_text(a);
        } else if (a < 0 && !money_is_zero(a)) {
            r.add("type", "Credit", ValueKind::Text);
            amount = amount_text(-a);
        }
        if (g_authpayx == 2) r.add("card type", "Debit Card", ValueKind::Text);
        r.add("account number", g_creditcardnumber, ValueKind::Digits);
        r.add("expiration date", g_ccExpiration, ValueKind::Text);
        r.add("amount", amount, ValueKind::Amount);
        if (std::string track = track_part(); !track.empty())
            r.add("track data", track, ValueKind::Text);
        if (!g_ccSecurityCode.empty()) r.add("security code", g_ccSecurityCode, ValueKind::Digits);
        r.add("reference number", invoice_number(), ValueKind::Text);
        if (!g_ccZip.empty()) r.add("zip", g_ccZip, ValueKind::Text);
        if (!g_ccStreet.empty()) r.add("street", g_ccStreet, ValueKind::Text);
        r.add("solicit PIN", "yes", ValueKind::Text);
        break;
    }
    case 3:
        r.add("request", "gift", ValueKind::Text);
        if (g_ccardsaletype == 2) r.add("type", "Active", ValueKind::Text);
        if (g_ccardsaletype == 3) r.add("type", "Deactivate", ValueKind::Text);
        r.add("card type", "Gift Card", ValueKind::Text);
        r.add("amount",
              money_is_zero(g_last_payment_amount) ? std::string()
                                                   : amount_text(g_last_payment_amount),
              ValueKind::Amount);
        if (std::string track = track_part(); !track.empty())
            r.add("track data", track, ValueKind::Text);
        r.add("expiration date", g_ccExpiration, ValueKind::Text);
        break;
    // The original amount and the transaction identifier come from g_authorizeamount and
    // g_authtransid, which process_creditcard copies out of the invoice list. They must be set
    // before this kind is built.
    case 4:
        r.add("request", "settle", ValueKind::Text);
        r.add("type", "Settle Transaction", ValueKind::Text);
        r.add("card type", "Credit Card", ValueKind::Text);
        r.add("amount",
              money_is_zero(g_last_payment_amount) ? std::string()
                                                   : amount_text(g_last_payment_amount),
              ValueKind::Amount);
        r.add("original amount", trimmed(g_authorizeamount), ValueKind::Amount);
        r.add("reference number", invoice_number(), ValueKind::Text);
        r.add("transaction identifier", g_authtransid, ValueKind::Text);
        break;
    default:
        return {};
    }
    // One refused value discards the whole request, so the client is not run with some of its
    // lines missing.
    if (!r.refused.empty()) {
        if (refused) *refused = r.refused;
        return {};
    }
    return r.text;
}

// Runs the card client program with a request; its reply, or "" when it gave none.
std::string run_card_client(const std::string& request) {
    // Cleared at the start of each run, because process_creditcard tests the flag after reading
    // the reply and would otherwise report an earlier timeout.
    g_card_client_timed_out = 0;
    const std::vector<std::string> words =
        platform::program_words(platform::pref_text(kCardClientProgramSetting, ""));
    platform::RunResult run =
        platform::run_program(words, request, kCardClientReplyBytes, g_card_client_timeout_ms);
    switch (run.outcome) {
    case platform::RunOutcome::Exited:
        // Output counts as a reply only with exit status 0. In all other outcomes the caller gets
        // an empty text, which process_creditcard treats as a transaction without a return code,
        // and so as failed.
        if (run.exit_code == 0) return run.output;
        platform::console_line("The card client program ended with status " +
                               std::to_string(run.exit_code) + "; its reply is not used.");
        return {};
    case platform::RunOutcome::TimedOut:
        g_card_client_timed_out = 1;
        // The milliseconds are rounded up to whole seconds: 1500 is reported as 2, and 500 as 1
        // rather than 0.
        platform::console_line("The card client program did not answer within " +
                               std::to_string((g_card_client_timeout_ms + 999) / 1000) +
                               " seconds and was stopped.");
        return {};
    case platform::RunOutcome::NotFound:
        platform::console_line("The card client program (station setting \"" +
                               std::string(kCardClientProgramSetting) + "\") cannot be found.");
        return {};
    case platform::RunOutcome::Failed:
        platform::console_line("The card client program could not be run.");
        return {};
    }
    return {};
}

// Opens an address of a link (only mail and web addresses leave the program).
void open_link(const std::string& address) {
    const std::string lower = upper_text(address.substr(0, 8));
    if (lower.rfind("MAILTO:", 0) != 0 && lower.rfind("HTTP://", 0) != 0 &&
        lower.rfind("HTTPS://", 0) != 0)
        return;
    g_hypertext = 1;
    LSLaunchURL(address);
}

// --- The results window ---------------------------------------------------------------------

// The percent the results window shows its lines at: what its port holds of the drawn width
// (beside the toolbar it is lower than drawn: the lines past its bottom are cut, the outcome line
// at its top stays).
int results_percent() {
    // Only the width counts. A port 300 wide gives 100 percent, 200 gives 66, and 120 would give
    // 40 but is raised to 50. Multiplying before dividing keeps the integer division from yielding
    // zero.
    const platform::Rect port = platform::window_port_rect(kCardResultsWindow);
    return std::max(kLowestResultsPercent, std::min(100, port.width() * 100 / kResultsWidth));
}

int results_at(int drawn) {
    // Every size and position in the window passes through here, so text and spacing shrink
    // together: at 66 percent the line step of 18 becomes 11.
    return drawn * results_percent() / 100;
}

// The band beside the floating toolbar, above the room the windows open in: there the results
// stay in sight over the selling window that is brought forward after each charge, over none of
// its keys (Pay nor the touch pad). Empty without the toolbar or the room.
platform::Rect results_band(const platform::Rect& room) {
    if (!platform::window_visible(kFloatingToolbarWindow)) return {};
    const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
    const platform::Rect screen = platform::screen_bounds();
    // The strip starts at the lower of the toolbar's top and the top of the usable screen, so it
    // does not run up under whatever the system reserves there.
    const int top = std::max<int>(platform::screen_available_bounds().top, bar.top);
    const int bottom = room.top - kResultsGap;
    const int right = screen.right - kResultsGap;
    const int width = std::min(kResultsWidth, right - (bar.right + kResultsGap));
    // The strip must be at least 150 wide and reach down to the first line's position; otherwise
    // the empty result makes results_window_ready choose a place inside the window room.
    if (width < kResultsWidth * kLowestResultsPercent / 100 || bottom - top < kResultsFirstLine)
        return {};
    // As high as whole lines take at the width's percent: none is shown cut through.
    const int percent = std::min(100, width * 100 / kResultsWidth);
    // The height is first converted back to drawn units, then reduced to whole rows. With full
    // width and 100 of height, (100 - 48 - 5) / 18 gives 2 rows, and the window becomes 48 + 36 +
    // 5 = 89 high.
    const int rows =
        ((bottom - top) * 100 / percent - kResultsFirstLine - kResultsLineBelow) / kResultsLineStep;
    const int height =
        (kResultsFirstLine + rows * kResultsLineStep + kResultsLineBelow) * percent / 100;
    return platform::make_rect(int16_t(top), int16_t(right - width), int16_t(top + height),
                               int16_t(right));
}

void results_window_ready() {
    // An existing window keeps its place and size, even if the toolbar has since appeared or gone.
    // The open flag is set on every call, so it agrees with the window in both cases.
    if (!platform::window_exists(kCardResultsWindow)) {
        const platform::Rect room = window_room();
        platform::Rect r = results_band(room);
        if (r.empty()) {
            // At the top right of the window room, as large as the screen shows windows: the
            // till's Pay and the payment window's buttons stand low.
            const int percent = window_percent_for(kResultsWidth, kResultsHeight);
            const int width = std::min<int>(kResultsWidth * percent / 100, room.width());
            const int height = std::min<int>(kResultsHeight * percent / 100, room.height());
            const int left = std::max<int>(room.left, room.right - width - 20);
            int top = room.top + kResultsGap;
            if (platform::window_visible(kFloatingToolbarWindow)) { // one that keeps no room too
                const platform::Rect bar = platform::window_bounds(kFloatingToolbarWindow);
                if (bar.right > left && bar.top < top + height) top = bar.bottom + kResultsGap;
            }
            // Moving below the toolbar may push the window past the bottom of the room. The inner
            // minimum pulls it back up and the outer maximum keeps it from rising above the room's
            // top; both can hold because the height was limited to the room's.
            top = std::max<int>(room.top, std::min<int>(top, room.bottom - height));
            r = platform::make_rect(int16_t(top), int16_t(left), int16_t(top + height),
                                    int16_t(left + width));
        }
        // A palette: it floats over the program's windows and never takes the keyboard from the
        // window a swipe or scan goes to.
        platform::create_window(kCardResultsWindow, platform::WindowKind::FloatingPalette, r,
                                "Credit Card Results");
        platform::show_window(kCardResultsWindow);
    }
    g_windowopen_A[kCardResultsWindow] = kWindowOpen;
}

// Draws into the results window (its port stays current for the request).
bool results_port() {
    // The drawing helpers return quietly when this is false, so a missing results window does not
    // stop a card transaction.
    return platform::window_exists(kCardResultsWindow) &&
           platform::set_port_window(kCardResultsWindow);
}

// Must run before results_line, since it sets the font and the pen position from which the lines
// start. The first line sits at 48 so that the outcome, drawn later at 15, has the space above it.
void results_clear() {
    if (!results_port()) return;
    platform::erase_rect(platform::port_rect());
    platform::text_font(platform::kArialFont);
    platform::text_size(results_at(kResultsTextSize));
    platform::text_face(1); // bold while the request runs
    platform::set_fore_color(kBlack);
    platform::move_to(results_at(kResultsMargin), results_at(kResultsFirstLine));
}

void results_line(const std::string& text) {
    if (!results_port()) return;
    // The pen itself remembers where the next line goes: its height is read before drawing, then
    // moved down one step and back to the left margin. Code that draws in between must put the pen
    // back.
    const platform::Point at = platform::pen_location();
    platform::draw_string(text);
    platform::move_to(results_at(kResultsMargin), at.v + results_at(kResultsLineStep));
}

void results_outcome(int h, const std::string& text) {
    if (!results_port()) return;
    // The pen position is saved and restored so that a further results_line would continue below
    // the last line instead of below the outcome. The colour returns to black, but the text face
    // stays plain.
    const platform::Point at = platform::pen_location();
    platform::text_face(0);
    platform::set_fore_color(kBlue);
    platform::move_to(results_at(h), results_at(kResultsOutcomeLine));
    platform::draw_string(text);
    platform::set_fore_color(kBlack);
    platform::move_to(at.h, at.v);
}

std::string clock_text() {
    const DateTime now = date_time_of(stamp_now());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

std::string card_name(int16_t type) {
    switch (type) {
    case 2:
        return "Visa";
    case 3:
        return "MasterCard";
    case 4:
        return "Amex";
    case 5:
        return "Discover";
    default:
        return "CC";
    }
}

// The request kind process_creditcard sends (0: none).
int request_kind() {
    // Unless g_authpayx is 2, every payment goes out as a sale, whatever its payment type or sale
    // type.
    if (g_authpayx != 2) return 1;
    if (g_lastpaymenttype >= 2 && g_lastpaymenttype <= 6) {
        // A requested PIN takes precedence over the sale type and makes the payment a debit
        // request. Without it, types 0, 4 and 6 are sales, 2 and 3 gift card requests and 7 a
        // settlement; any other type sends nothing.
        if (g_request_pin != 0) return 2;
        switch (g_ccardsaletype) {
        case 0:
        case 4:
        case 6:
            return 1;
        case 2:
        case 3:
            return 3;
        case 7:
            return 4;
        default:
            return 0;
        }
    }
    // Payment type 7 is sent as debit whatever the sale type is, and the PIN flag is raised to
    // match.
    if (g_lastpaymenttype == 7) {
        g_request_pin = 1;
        return 2;
    }
    return 0;
}

} // namespace

void results_card_swiped() {
    // The caller may be in the middle of drawing elsewhere, so its port is noted here and made
    // current again at the end. The notice replaces any earlier results, and its size and position
    // are fixed rather than scaled by results_at.
    const int port = platform::current_port();
    if (!results_port()) return;
    platform::erase_rect(platform::port_rect());
    platform::text_font(platform::kArialFont);
    platform::text_size(kCardSwipedTextSize);
    platform::text_face(0);
    platform::set_fore_color(kBlack);
    platform::move_to(10, 25);
    platform::draw_string(" Card Swiped");
    platform::set_port(port);
}

// --- Requests -------------------------------------------------------------------------------

std::string card_client_request(int kind, std::string* refused) {
    // Building the request reads the track part into g_cctrackdata2 and nothing else.
    return build_request(kind, refused, nullptr);
}

int doAppleScript(int kind, const std::string& address) {
    if (kind == 12) open_link(address);
    return 0;
}

// Kinds 1 to 4 send a card request and leave the reply in gContainer; 9 checks that the client
// program exists without running it; 15 opens the link held in the last cell; other kinds do
// nothing. The result is 0 in every case, so callers must judge success from gContainer and the
// globals.
int doAppleScript(int kind) {
    if (kind == 9) {
        const std::vector<std::string> words =
            platform::program_words(platform::pref_text(kCardClientProgramSetting, ""));
        if (words.empty() || !platform::program_exists(words[0]))
            platform::console_line("The card client program (station setting \"" +
                                   std::string(kCardClientProgramSetting) + "\") cannot be found.");
        return 0;
    }
    if (kind == 15) {
        open_link(field_cell(g_lastcell, gAT));
        return 0;
    }
    if (kind < 1 || kind > 4) return 0;
    // Stays 0 when this function returns; process_creditcard sets it back to 1 after the call.
    g_program_active = 0;
    if (kind == 1) card_type(g_creditcardnumber);
    std::string refused, authorised;
    // Must come before the wiping below, because the request is built from the security code, zip,
    // street and invalid-track flag that are cleared there.
    const std::string request = build_request(kind, &refused, &authorised);
    if (!authorised.empty())
        CFIndexSet(g_invoice_array, kAuthorizedEntry,
                   format_number(g_dollar, text_value(authorised)));
    // The details are wiped before the client runs, so they are not kept for the length of its
    // timeout. A debit request leaves them and the scan flags as they are.
    if (kind != 2) {
        wipe_card_text(g_ccSecurityCode);
        wipe_card_text(g_ccZip);
        wipe_card_text(g_ccStreet);
        g_invalid_trackdata = 0;
        g_valid_creditcard_scanned = 0;
        g_creditcard_scanned = 0;
    }
    // The kind is known to be 1 to 4 here, so an empty request can only mean a refused value.
    // Clearing gContainer keeps the previous reply from being read as the answer to this payment.
    if (request.empty()) {
        platform::console_line("The card request was not sent: its " + refused + " is not valid.");
        gContainer.clear();
    } else {
        gContainer = run_card_client(request);
    }
    // A sale type serves for one request: it moves to g_lastcardsaletype and the next payment
    // starts as an ordinary charge unless the type is set again.
    g_lastcardsaletype = g_ccardsaletype;
    g_ccardsaletype = 0;
    return 0;
}

// --- Reading the reply ----------------------------------------------------------------------

int Split(const std::string& text, const std::string& delimiter) {
    // Returns the number of pieces, numbered from 0. "a,,b" gives three with an empty middle one,
    // "a,b," gives two because an empty last piece is not stored, and an empty text gives none.
    // Only the first character of the delimiter counts, and an empty delimiter means a comma.
    dyn_empty(kReplyItems);
    const char split = delimiter.empty() ? ',' : delimiter[0];
    int32_t k = 0;
    std::string piece;
    auto store = [&] {
        if (uint8_t* e = dyn_element(kReplyItems, k)) put_fixed_text(e, kItemBytes, piece);
        ++k;
        piece.clear();
    };
    for (char c : text) {
        if (c == split) {
            // Characters beyond 255 are dropped, but the piece still ends at its own delimiter, so
            // a long item does not shift the numbers of those after it.
            store();
        } else if (piece.size() < size_t(kItemText)) {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) store();
    return k;
}

std::string reply_item(int k) {
    // An item beyond the end of the reply reads as empty, so the parsers can be called with any
    // fixed number, as is done for item 15.
    const uint8_t* e = dyn_peek(kReplyItems, k);
    return e ? get_fixed_text(e, kItemBytes) : std::string();
}

namespace {

bool dropped_char(char c) {
    return c == '\r' || c == '"' || c == '{' || c == '}';
}

} // namespace

// Returns the key with its colon: {"Return Code":"00" gives Return Code: with the quotes and brace
// removed. The keys compared in process_creditcard therefore end in a colon. An item without a
// colon comes back whole and matches none of them.
std::string parse_colon(int k) {
    std::string key;
    for (char c : reply_item(k)) {
        if (!dropped_char(c) && key.size() < 250) key.push_back(c);
        if (c == ':') break;
    }
    return trimmed(key);
}

std::string parse_authpay_response(int k) {
    std::string value;
    bool after = false;
    for (char c : reply_item(k)) {
        // Only the first colon separates key from value, so "time":"12:30" gives 12:30. An item
        // without a colon has an empty value.
        if (!after) {
            after = c == ':';
            continue;
        }
        if (!dropped_char(c) && value.size() < 250) value.push_back(c);
    }
    return trimmed(value);
}

// Turns a return code into the text shown to the clerk; an unlisted code, including an empty one,
// comes back unchanged. Passing "00" also clears g_auth_failed, so the call is more than a lookup.
std::string EFSNetError(const std::string& code) {
    if (code == "00") {
        g_auth_failed = 0;
        return {};
    }
    static const std::array<std::pair<const char*, const char*>, 7> kMessages = {{
        {"12", "Not Authorized"},
        {"256", "Transaction Declined"},
        {"257", "Insufficient Funds"},
        {"259", "Card expired"},
        {"260", "Contact financial institution"},
        {"1028", "Duplicate"},
        {"1035", "Transaction not permitted"},
    }};
    for (const auto& [c, text] : kMessages)
        if (code == c) return text;
    return code;
}

int request_clerk(const std::string&) {
    return 0;
}

// --- One card transaction -------------------------------------------------------------------

int process_creditcard() {
    if (g_request_pin != 0) {
        if (g_authpayx == 2)
            message("Enter a Pin Number", 1, 4);
        else
            g_request_pin = 0;
    }
    results_window_ready();

    // An authorisation held by the order is settled rather than charged again.
    const std::string held_id = CFIndexGet(g_invoice_array, kAuthTransEntry);
    const double held_amount = text_value(CFIndexGet(g_invoice_array, kAuthorizedEntry));
    // Both the identifier and a positive amount are required, because doAppleScript stores the
    // amount when it sends the authorisation, which alone does not show that one was granted. Sale
    // type 7 then overrides the type chosen for this payment.
    if (!held_id.empty() && held_amount > 0 && !money_is_zero(held_amount)) {
        g_authtransid = held_id;
        g_authorizeamount = format_number(g_dollar, held_amount);
        g_ccardsaletype = 7;
    }

    if (int kind = request_kind(); kind != 0) {
        doAppleScript(kind);
    } else {
        // Leaves the same state as a request that got no answer: no reply, no timeout and the sale
        // type used up. Without this the reply to the previous payment would be evaluated again
        // below.
        gContainer.clear();
        g_card_client_timed_out = 0;
        g_lastcardsaletype = g_ccardsaletype;
        g_ccardsaletype = 0;
    }
    g_program_active = 1;

    // The items of the reply, by the keys read.
    Split(gContainer, ",");
    results_clear();
    // The variables hold item numbers, with -1 for a key not found, so the order of the items in
    // the reply does not matter. If a key occurs twice the later item counts.
    int ti = -1, rc = -1, tt = -1, ac = -1, rn = -1, amt = -1, type = -1;
    // The search begins at item 1; item 0 is used only in the error texts further down.
    const int items = std::min(dyn_next_free(kReplyItems) - 1, kLastItemRead);
    for (int k = 1; k <= items; ++k) {
        const std::string key = upper_text(parse_colon(k));
        int* slot = key == "TRANSACTION IDENTIFIER:" ? &ti
                    : key == "RETURN CODE:"          ? &rc
                    : key == "TRANSACTION TEXT:"     ? &tt
                    : key == "AUTHORIZATION CODE:"   ? &ac
                    : key == "REFERENCE NUMBER:"     ? &rn
                    : key == "AMOUNT:"               ? &amt
                    : key == "TYPE:"                 ? &type
                                                     : nullptr;
        if (!slot) continue;
        // Card digits are masked before drawing because the results window stays on the screen
        // after the sale.
        results_line(platform::mask_card_digits(reply_item(k)));
        *slot = k;
    }
    auto value = [](int k) { return k < 0 ? std::string() : parse_authpay_response(k); };
    // A reply without a return code is never approved (its first item is no return code).
    const std::string code = value(rc);
    const std::string transaction_id = value(ti);
    const std::string authorization = value(ac);
    const std::string amount = value(amt);
    const std::string card_kind = value(type);

    std::string outcome = value(tt);
    // The clearer wording reaches the card log's status field. On a return code other than "00"
    // the outcome is replaced again after the log fields are set, so the log and the payment
    // response can differ.
    if (outcome.compare(0, 6, "BRIDGE") == 0)
        outcome = "The network is not accessible " + code;
    else if (outcome.compare(0, 8, "INV ACCT") == 0)
        outcome = "Invalid Account Number";
    else if (outcome.compare(0, 7, "035 Bit") == 0)
        outcome = "Invalid Card Type or Card Read Error";

    // The card log record of this reply.
    card_log_begin();
    // The number from the swipe is preferred to the typed one. It must be read here, since
    // g_creditcard_info_A is wiped at the end.
    const std::string number =
        g_creditcard_info_A[1].empty() ? g_creditcardnumber : g_creditcard_info_A[1];
    card_log_set(CardLogField::account, number);
    // The log's auth_code field receives the transaction identifier, while the authorisation code
    // goes to the response field. g_approvalcode and g_authpayresponse below are filled in the
    // same way, so a change to one pairing should keep the other in step.
    card_log_set(CardLogField::auth_code, transaction_id);
    card_log_set(CardLogField::amount, format_number(g_dollar, text_value(amount)));
    card_log_set(CardLogField::invoice, value(rn));
    card_log_set(CardLogField::status, outcome);
    card_log_set(CardLogField::card_type, card_kind + "-" + card_name(gCCtype));
    card_log_set(CardLogField::when, card_log_now_text());
    card_log_set(CardLogField::response, authorization);
    card_log_set(CardLogField::record_number, code);

    g_auth_failed = 1;
    if (code == "00") {
        g_auth_failed = 0;
    } else {
        outcome = " Return Code : " + EFSNetError(code);
    }
    g_approvalcode = g_printapprovalcode = transaction_id;
    g_authpayresponse = g_printauthpayresponse = authorization;
    // This value is taken by its position in the reply and not by its key. A shorter reply gives
    // an empty text, which also clears the balance of an earlier card.
    g_array_A[kGiftBalanceSlot] = parse_authpay_response(kGiftBalanceItem);

    // Approval needs both the code "00" and a transaction text of exactly "APPROVED" in capitals;
    // everything else ends with g_auth_failed at 1. Code "257" without a transaction text, for
    // instance, ends as an "Error :" line with the reply's first item, and with one as " Return
    // Code : Insufficient Funds".
    if (code != "00") {
        g_auth_failed = 1;
        SaySomething("transaction not completed");
        if (tt < 0 || value(tt).empty()) outcome = "Error : " + reply_item(0) + " code : " + code;
    } else if (outcome == "APPROVED") {
        g_auth_failed = 0;
        g_temp_talk = 1;
        SaySomething(outcome);
        g_creditcardpayment = 1;
        g_print_ccinfo = 1;
        results_outcome(50, outcome + "   " + clock_text());
    } else {
        g_auth_failed = 1;
        g_temp_talk = 1;
        SaySomething("transaction not completed");
        // A text of fewer than four characters tells the clerk too little, so the reply's first
        // item and the code are shown instead.
        if (outcome.size() < 4) outcome = "Error : " + reply_item(0) + " code : " + code;
        g_print_ccinfo = 0;
        results_outcome(10, outcome + " response ");
    }
    // Tested last so that it replaces the "Error :" text which the empty reply of a timed-out run
    // has just produced.
    if (g_card_client_timed_out != 0) outcome = kCardClientTimedOut;
    g_authpaytransaction_response = outcome;

    if (g_pref_A[kPrefLogDatabaseEdits] != 0)
        platform::console_line("CC: " + card_kind + ":" + g_approvalcode + ":" + amount + ":" +
                               outcome + ":" + g_approvalcode);

    // The wiping comes after the log fields are filled, because they draw on the swipe data.
    // Another attempt needs a new swipe to have a track to send.
    wipe_card_text(g_cctrackdata);
    wipe_card_text(g_cctrackdata2);
    for (size_t k = 1; k <= 10; ++k)
        wipe_card_text(g_creditcard_info_A[k]);
    if (platform::window_exists(kMessageWindow)) {
        platform::close_window(kMessageWindow);
        // The flags are changed together with the window, so code that consults them does not take
        // the message as still open.
        g_windowopen_A[kMessageWindow] = kWindowClosed;
        g_showmessage = 0;
    }
    // The selling window comes back to the front for the next entry; the results window is a
    // floating palette and stays visible above it.
    if (platform::window_exists(kSellingWindow)) platform::select_window(kSellingWindow);
    (void)card_log_save();
    return 0;
}
