// Rich text: our own reader and writer of a subset of RTF, and a scrolling rich-text view control.
//
// The subset: paragraphs and line breaks, bold, italic and underline, point sizes, the font and
// colour tables, paragraph alignment, the character sets \mac and \ansi / \ansicpg (1252 or
// 10000), \'hh and \uN (with \ucN); groups marked \* and the known destinations that carry no
// text (info, stylesheet, pictures, headers, footers, fields' instructions ...) are skipped whole;
// other unknown control words are ignored. Texts are Mac Roman; a character that Mac Roman lacks
// reads as "?". Nothing here throws.
#pragma once

#include "platform/draw.h"
#include "platform/geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RichStyle {
    std::string family = "Helvetica";
    int size = 12; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    RGBColor color = kBlack;
    bool operator==(const RichStyle&) const = default;
};
struct RichRun {
    std::string text; // Mac Roman; a line break inside a paragraph is "\n"
    RichStyle style;
};
enum class RichAlign { Left = 0, Center = 1, Right = 2, Justified = 3 };
struct RichParagraph {
    RichAlign align = RichAlign::Left;
    std::vector<RichRun> runs;
};
using RichDocument = std::vector<RichParagraph>;

RichDocument rtf_read(std::string_view rtf);
std::string rtf_write(const RichDocument& document);
// A document of plain text: paragraphs at each carriage return or line feed.
RichDocument rich_from_plain(std::string_view macroman_text);
// The text alone, paragraphs joined by carriage returns.
std::string rich_plain_text(const RichDocument& document);
// True when the bytes are RTF ("{\rtf" after optional blanks).
bool looks_like_rtf(std::string_view bytes);

// --- the view control ----------------------------------------------------------------------

// A scrolling view of rich text that wraps at its edge, read-only (neither editable nor
// selectable) or editable. 0 or a control status.
int create_rich_text_view(int window, int control, const Rect& bounds, bool editable);
void rich_text_set_document(int window, int control, const RichDocument& document);
RichDocument rich_text_document(int window, int control);
// The text margins inside the view.
void rich_text_set_margins(int window, int control, int left, int top, int right, int bottom);
// Keeps the chosen sides of the view at their distance from the window's sides as it resizes.
void rich_text_bind_to_window(int window, int control, bool left, bool top, bool right,
                              bool bottom);
// True once a person changed the text since it was last set or marked saved.
bool rich_text_modified(int window, int control);
void rich_text_set_modified(int window, int control, bool modified);

} // namespace platform
