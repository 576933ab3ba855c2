// Swiped texts: a keyboard-emulating card reader types a card's tracks, framed by the sentinel
// characters "%", ";", "?" and "^", into whatever has the focus. These routines take the
// sentinels out again, for employee and customer IDs, gift-card numbers and search texts.
#pragma once

#include <cstdint>
#include <string>

// The text without any "%", ";", "?" and "^" and without trailing blanks. When a sentinel was
// dropped and `window` is not 0, the cleaned text is also shown in that control of that window.
std::string stripmagcard(const std::string& text, int control, int window);
// As stripmagcard, after first dropping the text's leading blanks.
std::string stripmaggiftcard(const std::string& text, int control, int window);
