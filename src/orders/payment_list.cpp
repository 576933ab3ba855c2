// The payment list and the signature block (see payment_list.h).
#include "orders/payment_list.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "platform/card_masking.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"

#include <algorithm>
#include <array>
#include <string_view>

using platform::Rect;

namespace {

// Rows 0 to 3 of this cell hold top, left, bottom and right. print_payment_list rewrites the top
// and bottom for each line it draws.
constexpr int kPaymentLineCell = 92;
constexpr int kSignatureCell = 93;
constexpr int kFirstListedPayment = 311;
// The order can hold payments up to entry 360, so a thirteenth and later payment is recorded but
// not listed here.
constexpr int kLastListedPayment = 322; // at most 12 payments are listed
constexpr int kEntryCardMark = 363;
constexpr int kOtherCardType = 6;
constexpr int kNoSignatureSaleType = 2000;
constexpr int kWideReceipt = 4;
constexpr int kNarrowReceipt = 1;
// Compared with the first four letters of the type name in upper case, so "MasterCard" is found as
// MAST and "AmEx" as AMEX.
constexpr std::array<std::string_view, 8> kCardTypes = {"VISA", "AMER", "AMEX", "MAST",
                                                        "AUTH", "DISC", "CRED", "DEBI"};
constexpr platform::RGBColor kLayoutRed{65535, 0, 0};

// Only the letters a to z are raised. A name of fewer than four characters is returned at its own
// length.
std::string upper_four(const std::string& text) {
    std::string s = text.substr(0, std::min<size_t>(4, text.size()));
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// Three consecutive rows hold red, green and blue; the signature block reads its background from
// row 0 and its text colour from row 3.
platform::RGBColor cell_rgb(int cell, int layer, int first_row) {
    auto comp = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return platform::RGBColor{comp(0), comp(1), comp(2)};
}

void frame_red(const Rect& r) {
    platform::RGBColor keep = platform::fore_color();
    platform::set_fore_color(kLayoutRed);
    platform::frame_rect(r);
    platform::set_fore_color(keep);
}

// The block's rectangle and font: the designed cell 93 when there is one, else the default.
Rect signature_rect(int16_t L, int16_t y, int right, int size, int min_size) {
    // The default box starts 60 below y and is 35 high: y = 400 gives 460 to 495.
    Rect r = platform::make_rect(y + 60, 20, y + 95, right);
    platform::text_font(platform::kArialFont);
    platform::text_size(size);
    platform::text_face(0);
    // A left edge below 2 means that the cell is not placed in the layout. The minimum size raises
    // a small designed font, and 0 leaves it as designed.
    if (cell_at(kSignatureCell, 1, L) >= 2) {
        r = cell_rect(kSignatureCell, L);
        platform::text_font(font_at(kSignatureCell, 0, L));
        platform::text_size(std::max<int>(font_at(kSignatureCell, 1, L), min_size));
        platform::text_face(font_at(kSignatureCell, 2, L));
    }
    return r;
}

} // namespace

// Draws each payment by moving the one cell 92 down and printing it again. Call it before
// print_signature, which reads the g_creditcardpayment that this routine works out.
int print_payment_list(int16_t L, int16_t y) {
    // Without a placed order-line list there is no payment list either, and g_creditcardpayment
    // keeps its previous value.
    if (cell_at(g_repeat_field, 1, L) < 2) return 0;
    g_noprint_label = 0;
    g_array_A[1].clear();
    g_creditcardpayment = 0;
    // The designed position is kept because the loop overwrites it; the height h is taken from it
    // once, so it stays the same for each line.
    const int16_t top = cell_at(kPaymentLineCell, 0, L);
    const int16_t bottom = cell_at(kPaymentLineCell, 2, L);
    const int h = bottom - top;

    int drawn = 0;
    for (int e = kFirstListedPayment; e <= kLastListedPayment; ++e) {
        const int k = e - (kFirstListedPayment - 1);
        extract(e, g_invoice_array);
        std::string type = g_array_A[1];
        // When gLM is set, an order without payments still shows one sample line, so that the cell
        // can be seen.
        if (gLM != 0 && type.empty() && e == kFirstListedPayment) type = "Payments shown here ";
        const std::string kind = upper_four(type);
        // One card payment is enough to raise the flag. It selects the long text form below and
        // lets the signature block appear.
        if (std::find(kCardTypes.begin(), kCardTypes.end(), kind) != kCardTypes.end() ||
            g_lastpaymenttype == kOtherCardType)
            g_creditcardpayment = 1;
        const double amount = text_value(g_array_A[2]);
        // A single cash payment of the whole total is left out: 25.00 cash on a 25.00 order is not
        // listed, but 10.00 cash beside a 15.00 card payment is. Zero amounts are left out when
        // the order status is 2. With gLM set nothing is filtered.
        const bool qualifies =
            gLM != 0 || ((kind != "CASH" || !money_equal(amount, g_total_order)) &&
                         (!money_is_zero(amount) || g_orderstatus != 2));
        // A type name under two characters counts as an empty entry and is not drawn. It ends the
        // list if it passes the filter, otherwise the search goes on.
        if (type.size() < 2) {
            if (qualifies) break;
            continue;
        }
        if (!qualifies) continue;
        // Position follows the lines drawn, not the entry number, so a filtered payment leaves no
        // gap. With h = 20 and y = 300 the third line runs from 340 to 360.
        cell_at(kPaymentLineCell, 0, L) = int16_t(drawn * h + y);
        cell_at(kPaymentLineCell, 2, L) = int16_t(drawn * h + y + h);
        ++drawn;
        const std::string money =
            money_is_zero(amount) ? std::string() : format_number(g_dollar, amount);
        // Each stored text is masked on its own, so that no amount joins a card number's run.
        auto masked = [](const std::string& t) { return platform::mask_card_digits(t); };
        std::string text;
        if (g_creditcardpayment == 0) {
            text = type + money;
            if (g_array_A[6].size() >= 2) text += " : " + masked(g_array_A[6]);
        } else {
            // The plain number text keeps its leading blank before the entry number.
            text = number_text(k) + ":" + type + money + " - " + masked(g_array_A[6]) +
                   " Auth: " + masked(g_array_A[7]) + " ID : " + masked(g_array_A[8]);
        }
        set_field_cell(kPaymentLineCell, L, text);
        print_field(kPaymentLineCell, 1, L);
        g_noprint_label = 1;
    }
    // Without this the next redraw would take the last line's place as the designed one.
    cell_at(kPaymentLineCell, 0, L) = top;
    cell_at(kPaymentLineCell, 2, L) = bottom;
    g_noprint_label = 0;
    return 0;
}

// Draws in one of two styles chosen by the receipt printer preference; any other value draws no
// block and only resets the colours and g_print_ccinfo.
int print_signature(int16_t L, int16_t y) {
    const int form = g_invoice_print_form;
    const int style = g_pref_A[kPrefReceiptPrinter];
    // gLM lifts only the card processor condition. The form, sale type and gSM conditions hold in
    // layout mode too.
    if (form == 4 || form == 6 || form == 7 || gMPsaleType == kNoSignatureSaleType || gSM == 1 ||
        (g_pref_A[kPrefCardProcessor] == 0 && gLM == 0))
        return 0;
    // The AUTH mark is written by authorize_cc.
    const bool wanted = gLM != 0 || CFIndexGet(g_invoice_array, kEntryCardMark) == "AUTH" ||
                        g_creditcardpayment != 0;
    if (!wanted) return 0;
    const std::string& terms = g_prefstring_A[kPrefCardTerms];

    if (style == kWideReceipt) {
        platform::set_fore_color(platform::kBlack);
        Rect r = signature_rect(L, y, 580, 20, 18);
        if (cell_at(kSignatureCell, 1, L) >= 2) {
            platform::set_back_color(cell_rgb(kSignatureCell, L, 0));
            platform::set_fore_color(cell_rgb(kSignatureCell, L, 3));
        }
        platform::text_box("  X  ", r, platform::TextJust::Left);
        // The thick pen serves the signing line alone; it goes back to 1 before the red frames are
        // drawn.
        platform::pen_size(3, 3);
        platform::move_to(r.left + 3, r.bottom + 1);
        platform::line_to(r.right + 1, r.bottom + 1);
        platform::pen_size(1, 1);
        if (gLM != 0) frame_red(r);
        // Placed from the signature box, so it follows a moved cell 93: a box ending at 495 puts
        // the text at 505 to 550.
        Rect ack = platform::make_rect(r.bottom + 10, r.left, r.bottom + 55, r.right);
        platform::text_size(14);
        platform::text_box(terms.empty() ? "Cardmember acknowledges receipt of goods and/or "
                                           "services for the total shown and complies to the "
                                           "terms and conditions of the card issuer."
                                         : terms,
                           ack, platform::TextJust::Left);
        if (gLM != 0) frame_red(ack);
    } else if (style == kNarrowReceipt) {
        // Stricter than the wide style: the AUTH mark or gLM alone is not enough here, the card
        // flag must be set.
        if (g_creditcardpayment != 0 && gSM == 0 && g_pref_A[kPrefCardProcessor] == 1) {
            platform::set_fore_color(platform::kBlack);
            Rect r = signature_rect(L, y, 600, 10, 0);
            platform::text_box(terms.empty() ? "X :\rCardmember acknowledges receipt of goods "
                                               "and/or services for the total shown\rand "
                                               "complies to the terms and conditions of the card "
                                               "issuer."
                                             : terms,
                               r, platform::TextJust::Left);
        }
    }
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    g_print_ccinfo = 0;
    return 0;
}
