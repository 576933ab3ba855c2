/*
 * Builds, reads back and cleans up the card texts that get stored. A stored text is the masked
 * number, optionally followed by the mark and a reference, and the reader depends on that mask
 * prefix and mark. Older texts are decoded, searched for a card-length run and masked, while free
 * text is masked in place. Both paths use the same run scan, written out twice, so a change to the
 * separator rule belongs in both loops.
 */
#include "tender/card_on_file.h"

#include "common/card_tracks.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kMaskPrefix = "xxxxxxxxxx";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_group_separator(char c) {
    return !is_digit(c) && !std::isalpha(static_cast<unsigned char>(c));
}

// The digits of the first card-length run of a text; empty when it holds none.
std::string first_card_run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i])) {
            ++i;
            continue;
        }
        std::string digits;
        size_t j = i;
        while (j < text.size()) {
            if (is_digit(text[j])) {
                digits += text[j++];
            } else if (is_group_separator(text[j]) && j + 1 < text.size() &&
                       is_digit(text[j + 1])) {
                // A separator is skipped only when a digit follows it directly, so two blanks in a
                // row end the run.
                ++j;
            } else {
                break;
            }
        }
        if (int(digits.size()) >= kCardNumberDigits) return digits;
        i = j;
    }
    return {};
}

} // namespace

std::string card_on_file_text(const std::string& masked_number, const std::string& reference) {
    if (reference.empty()) return masked_number;
    return masked_number + std::string(kCardReferenceMark) + reference;
}

std::string card_on_file_reference(const std::string& stored) {
    size_t at = stored.find(kCardReferenceMark);
    // Without the mask prefix at the start, the mark may be there by chance, so no reference is
    // taken.
    if (at == std::string::npos || stored.rfind(kMaskPrefix, 0) != 0) return {};
    return stored.substr(at + kCardReferenceMark.size());
}

std::string card_on_file_normalised(const std::string& stored) {
    if (stored.empty() || stored.rfind(kMaskPrefix, 0) == 0) return stored;
    std::string plain = decrypt(stored);
    std::string digits = first_card_run(plain);
    if (digits.empty()) digits = first_card_run(stored); // a plain text never scrambled
    std::string masked = digits.empty() ? std::string() : mask_card_number(digits);
    wipe_card_text(plain);
    wipe_card_text(digits);
    return masked;
}

std::string mask_card_digits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i])) {
            out += text[i++];
            continue;
        }
        size_t j = i;
        std::string digits;
        while (j < text.size()) {
            if (is_digit(text[j])) {
                digits += text[j++];
            } else if (is_group_separator(text[j]) && j + 1 < text.size() &&
                       is_digit(text[j + 1])) {
                ++j;
            } else {
                break;
            }
        }
        // "4111 1111 1111 1111" has 16 digits and becomes "xxxxxxxxxx1111". A shorter run such as
        // "555-1234" is copied with its separators, so text already masked passes through
        // unchanged.
        if (int(digits.size()) >= kCardNumberDigits)
            out += std::string(kMaskPrefix) + digits.substr(digits.size() - 4);
        else
            out.append(text.substr(i, j - i));
        std::fill(digits.begin(), digits.end(), '\0');
        i = j;
    }
    return out;
}
