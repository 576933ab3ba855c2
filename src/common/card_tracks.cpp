// Card tracks and stored-text scrambling. See card_tracks.h for the card data rules.
#include "common/card_tracks.h"

#include "platform/controls.h"
#include "shell/startup_pending.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_pending.h"

#include <string.h>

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
    Pieces pieces;
    // The first character is the track-1 format code, or the ";" of a track-2 swipe.
    if (track.size() > 1)
        split_pieces(track.data() + 1, track.size() - 1, "^=?", pieces);
    wipe_card_text(track);

    std::string expiry_yymm;
    if (!pieces[3].empty()) { // track 1 present: number ^ name ^ YYMM...
        std::string holder = parse_creditcard_name(pieces[2]);
        g_creditcard_info_A[2] = first_chars(holder, kCardTextChars);
        g_creditcard_info_A[3].clear();
        expiry_yymm = first_chars(pieces[3], 4);
    } else { // track 2 alone: number = YYMM...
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
    card_type(g_creditcardnumber);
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

std::string mask_card_number(const std::string& number) {
    return "xxxxxxxxxx" + (number.size() > 4 ? number.substr(number.size() - 4) : number);
}
