// Card tracks and stored-text scrambling. See card_tracks.h for the card data rules.
#include "common/card_tracks.h"

#include "common/open_order.h"
#include "common/tender_state.h"
#include "common/upcalls.h"
#include "platform/card_masking.h"
#include "platform/controls.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kMaxPieces = 20;         // the piece table of a split swipe
constexpr size_t kMaxPieceChars = 252;    // characters kept of one piece
constexpr size_t kCardTextChars = 30;     // entries 1 and 2 keep at most this many
constexpr int kScrambleShift = 7;         // distance of the stored-text scrambler; never change:
                                          // records of every station depend on it
constexpr int kOrderHolderField = 28;     // order field that receives the holder name
constexpr int kOrderTable = 3;            // the field grid's table of the sales order
constexpr int kInvoiceOrderFields = 200;  // order field N is invoice-list entry 200 + N

// The pieces of a swipe or name: each separator ends the current piece; a finished piece loses
// its trailing blanks. Pieces past the table's 20 are dropped, as are characters past a piece's
// limit. Every piece is reserved up front so that no card text is left behind in a freed buffer.
struct Pieces {
    std::vector<std::string> piece; // piece[0] is piece 1

    Pieces() {
        piece.resize(kMaxPieces);
        for (auto& p : piece)
            p.reserve(kMaxPieceChars + 1);
    }
    ~Pieces() {
        for (auto& p : piece)
            wipe_card_text(p);
    }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;

    // Piece n (1-based); pieces never filled are empty.
    const std::string& operator[](size_t n) const {
        static const std::string empty;
        return n >= 1 && n <= piece.size() ? piece[n - 1] : empty;
    }
};

void trim_trailing_blanks(std::string& s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ')
        --end;
    if (end < s.size())
        ::explicit_bzero(s.data() + end, s.size() - end);
    s.resize(end);
}

void split_pieces(const char* text, size_t length, const char* separators, Pieces& out) {
    size_t current = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c != '\0' && ::strchr(separators, c)) {
            if (current < kMaxPieces)
                trim_trailing_blanks(out.piece[current]);
            ++current;
            continue;
        }
        if (current < kMaxPieces && out.piece[current].size() < kMaxPieceChars)
            out.piece[current].push_back(c);
    }
    if (current < kMaxPieces)
        trim_trailing_blanks(out.piece[current]);
}

std::string first_chars(const std::string& s, size_t n) {
    return s.substr(0, std::min(n, s.size()));
}

// Where a track's content lies in a swipe: from after its start sentinel (and format code) up to
// its end sentinel "?" or the end of the text.
struct TrackSpan {
    size_t begin = 0;
    size_t end = 0;
};

size_t track_end(const std::string& t, size_t from) {
    size_t q = t.find('?', from);
    return q == std::string::npos ? t.size() : q;
}

// Track 1 ("B" number "^" name "^" data "?", the reader's "%" dropped by the capture, or kept):
// it starts the swipe or follows the "?" of an earlier piece, such as a reader's error marker
// "E?" or ";E?". Only a piece with both "^" counts.
bool find_track1(const std::string& t, TrackSpan& out) {
    size_t p = 0;
    while (p < t.size()) {
        size_t code = t[p] == '%' ? p + 1 : p;
        if (code < t.size() && t[code] >= 'A' && t[code] <= 'Z') {
            size_t end = track_end(t, code + 1);
            if (std::count(t.begin() + long(code) + 1, t.begin() + long(end), '^') >= 2) {
                out = {code + 1, end};
                return true;
            }
        }
        size_t q = t.find('?', p);
        if (q == std::string::npos)
            break;
        p = q + 1;
    }
    return false;
}

// Track 2 (";" number "=" data "?"): the first ";" whose piece holds the "=". A track read twice
// is taken once; an error marker ";E?" is passed over.
bool find_track2(const std::string& t, TrackSpan& out) {
    for (size_t p = t.find(';'); p != std::string::npos; p = t.find(';', p + 1)) {
        size_t end = track_end(t, p + 1);
        if (std::find(t.begin() + long(p) + 1, t.begin() + long(end), '=') !=
            t.begin() + long(end)) {
            out = {p + 1, end};
            return true;
        }
    }
    return false;
}

} // namespace

void wipe_card_text(std::string& text) {
    if (!text.empty())
        ::explicit_bzero(text.data(), text.size());
    text.clear();
}

void clear_card_info() {
    for (auto& entry : g_creditcard_info_A)
        wipe_card_text(entry);
    wipe_card_text(g_creditcardnumber);
    wipe_card_text(g_ccExpiration);
}

std::string parse_creditcard_name(const std::string& name) {
    Pieces pieces;
    split_pieces(name.data(), name.size(), "/?^", pieces);
    if (pieces[2].empty())
        return pieces[1];
    return pieces[1] + ", " + pieces[2];
}

int parse_creditcard_swipe(std::string& track) {
    // Tracks are found by their sentinels, so that a reader's error marker or a track read twice
    // never shifts the card number into the holder name. A text with neither track is split as
    // it stands: its first character (a format code or ";") dropped, the number up to the first
    // separator.
    Pieces pieces;
    TrackSpan span;
    bool track1 = find_track1(track, span);
    if (!track1 && !find_track2(track, span)) {
        span.begin = std::min<size_t>(1, track.size());
        span.end = track.size();
    }
    split_pieces(track.data() + span.begin, span.end - span.begin, "^=?", pieces);
    wipe_card_text(track);

    std::string expiry_yymm;
    if (track1) { // number ^ name ^ YYMM...
        // The name comes from track 1 only, and a digit run that could be a card number never
        // stays in it (the order keeps this text and saves it).
        std::string name = parse_creditcard_name(pieces[2]);
        g_creditcard_info_A[2] = first_chars(platform::mask_card_digits(name), kCardTextChars);
        wipe_card_text(name);
        g_creditcard_info_A[3].clear();
        expiry_yymm = first_chars(pieces[3], 4);
    } else { // track 2: number = YYMM...
        g_creditcard_info_A[2] = "Card info";
        g_creditcard_info_A[3] = "=>";
        expiry_yymm = first_chars(pieces[2], 4);
    }
    // The stored YYMM becomes MMYY. A swipe too short to hold all four digits gives no expiry
    // rather than a date made of whatever characters happened to be there.
    wipe_card_text(g_creditcard_info_A[4]);
    if (expiry_yymm.size() == 4)
        g_creditcard_info_A[4] = expiry_yymm.substr(2, 2) + expiry_yymm.substr(0, 2);
    wipe_card_text(expiry_yymm);

    wipe_card_text(g_creditcard_info_A[1]);
    g_creditcard_info_A[1].reserve(kCardTextChars + 1);
    g_creditcard_info_A[1].assign(pieces[1], 0, kCardTextChars);

    // The order keeps the holder name only; the number never goes there.
    if (g_keldaron != 1)
        set_field_cell(kOrderHolderField, kOrderTable, g_creditcard_info_A[2]);
    CFIndexSet(g_invoice_array, kInvoiceOrderFields + kOrderHolderField,
               field_cell(kOrderHolderField, kOrderTable));

    g_ccExpiration = g_creditcard_info_A[4];
    wipe_card_text(g_creditcardnumber);
    g_creditcardnumber = g_creditcard_info_A[1];
    up::card_type(g_creditcardnumber);
    return 0;
}

std::string parsegiftcard(const std::string& text, int16_t control, int16_t window) {
    std::string number;
    bool sentinel = false;
    for (char c : text) {
        switch (c) {
        case '%':
        case ';':
        case '?':
        case '^':
            sentinel = true;
            break;
        case '=':
            return number; // a track-2 number ends here, as it stands
        default:
            number.push_back(c);
        }
    }
    size_t end = number.find_last_not_of(' ');
    number.resize(end == std::string::npos ? 0 : end + 1);
    if (sentinel && window > 0)
        platform::set_control_text(window, control, number);
    return number;
}

std::string encryptstring(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        c = char((static_cast<unsigned char>(c) + kScrambleShift) & 0xFF);
    return out;
}

std::string decrypt(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        c = char((static_cast<unsigned char>(c) + 256 - kScrambleShift) & 0xFF);
    return out;
}

std::string shown_line_user_text(std::string_view code, std::string_view description,
                                 const std::string& user_text) {
    const bool gift_card =
        code == "10-Sell Gift Card" || description.starts_with(platform::kCardMask);
    return gift_card && !user_text.empty() ? mask_card_number(user_text) : user_text;
}

std::string mask_card_number(const std::string& number) {
    return std::string(platform::kCardMask) +
           (number.size() > 4 ? number.substr(number.size() - 4) : number);
}
