// Masking of card numbers in outgoing texts (see card_masking.h).
#include "platform/card_masking.h"

namespace platform {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// What may stand between the digit groups of one number as people and readers write them.
bool is_group_separator(char c) {
    return c == ' ' || c == '.' || c == '-';
}

} // namespace

std::string mask_card_digits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!is_digit(text[i])) {
            out.push_back(text[i++]);
            continue;
        }
        // A run starts and ends with a digit; separators count only between digits.
        size_t end = i; // one past the run's last digit
        size_t digits = 0;
        for (size_t j = i; j < text.size(); ++j) {
            if (is_digit(text[j])) {
                ++digits;
                end = j + 1;
            } else if (!is_group_separator(text[j])) {
                break;
            }
        }
        if (digits < kCardDigitRun) {
            out.append(text.substr(i, end - i));
        } else {
            std::string last_four;
            for (size_t j = end; j > i && last_four.size() < 4; --j)
                if (is_digit(text[j - 1])) last_four.insert(last_four.begin(), text[j - 1]);
            out.append(kCardMask);
            out.append(last_four);
        }
        i = end;
    }
    return out;
}

} // namespace platform
