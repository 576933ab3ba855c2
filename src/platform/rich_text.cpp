// The RTF subset and the rich-text view (see rich_text.h).
#include "platform/rich_text.h"

#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/text.h"
#include "platform/window_internal.h"

#include <QEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFrame>
#include <QVariant>

#include <array>
#include <cctype>
#include <map>

namespace platform {

namespace {

// Windows-1252's characters 0x80-0x9F (the rest is Latin-1).
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The document model holds MacRoman bytes, so a character that unicode_to_macroman has no code for
// (a negative result) becomes '?' and still leaves a visible place in the text.
char to_macroman(char32_t u) {
    int c = unicode_to_macroman(u);
    return c < 0 ? '?' : char(c);
}

// Destinations that carry no text of the document.
bool skipped_destination(const std::string& word) {
    static const char* const kSkip[] = {"info",
                                        "stylesheet",
                                        "pict",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "object",
                                        "fldinst",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore",
                                        "xmlnstbl",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "generator",
                                        "shppict",
                                        "nonshppict",
                                        "bkmkstart",
                                        "bkmkend",
                                        "panose",
                                        "falt",
                                        "leveltext",
                                        "levelnumbers",
                                        "filetbl",
                                        "revtbl",
                                        "expandedcolortbl"};
    // The match is exact and case-sensitive. A word missing from this list does not hide its
    // group: its control word is ignored and its text is read as document text.
    for (const char* s : kSkip)
        if (word == s) return true;
    return false;
}

// The settings that belong to one RTF group. A '{' copies the current State and the matching '}'
// drops the copy, so "{\b a}b" makes only the a bold without any explicit \b0.
struct State {
    RichStyle style;
    int font = 0;
    int uc = 1;
    bool skip = false;
    int table = 0; // 0 text, 1 font table, 2 colour table
};

// A one-pass parser. read() walks the input, control() splits off a control word, apply() carries
// it out, and text arrives through character(), byte() or unicode() and ends in append().
// Character set, fonts and colours belong to the whole document; whatever a closing brace must
// undo lives in State.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    // Meant for one call per Reader, because the result is moved out of doc_. The document starts
    // with one paragraph and the stack with one State, so doc_.back() and st() are valid from the
    // first character on, and empty input gives a single empty paragraph.
    RichDocument read() {
        doc_.emplace_back();
        stack_.push_back(State{});
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '{') {
                ++at_;
                // Copying the top State is what makes a group inherit style, table and skip, so
                // everything nested inside a skipped group stays skipped too.
                stack_.push_back(stack_.back());
                group_start_ = true;
                // Past 64 States the text is dropped, but braces are still pushed and popped, so
                // reading resumes correctly once the nesting comes back down.
                if (stack_.size() > 64) stack_.back().skip = true; // a damaged nesting
                continue;
            }
            if (c == '}') {
                ++at_;
                // This must come before the pop, since it looks at the table of the group being
                // closed. It stores a font name that was not ended by ';'.
                end_table_entry();
                // The bottom State is never popped, so a surplus '}' does no harm and st() always
                // has something to return.
                if (stack_.size() > 1) stack_.pop_back();
                group_start_ = false;
                continue;
            }
            if (c == '\\') {
                control();
                group_start_ = false;
                continue;
            }
            ++at_;
            // Raw line breaks in RTF are layout of the source, not text. They also leave
            // group_start_ set, so a destination word may follow its '{' on the next line.
            if (c == '\r' || c == '\n') continue;
            group_start_ = false;
            character(static_cast<unsigned char>(c), false);
        }
        // Each \par opens a following paragraph, so a text that ends in \par leaves an empty one
        // behind. Two paragraphs written by rtf_write read as three, and the last is dropped here.
        // A sole paragraph is kept even when empty.
        if (!doc_.empty() && doc_.back().runs.empty() && doc_.size() > 1) doc_.pop_back();
        return std::move(doc_);
    }

private:
    State& st() { return stack_.back(); }

    void control() {
        ++at_; // the backslash
        if (at_ >= in_.size()) return;
        const char c = in_[at_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++at_;
            if (c == '\'') {
                // Both hex digits must be present. When either is no hex digit the pair is
                // consumed all the same and yields nothing.
                if (at_ + 2 <= in_.size()) {
                    const int hi = hex(in_[at_]), lo = hex(in_[at_ + 1]);
                    at_ += 2;
                    if (hi >= 0 && lo >= 0) byte(static_cast<unsigned char>(hi * 16 + lo));
                }
            } else if (c == '*') {
                // The \* mark announces a destination that a reader may ignore if it does not know
                // it. This reader ignores them all, up to the closing brace.
                st().skip = true;
            } else if (c == '\\' || c == '{' || c == '}') {
                character(static_cast<unsigned char>(c), false);
            } else if (c == '~') {
                character(0xCA, false); // non-breaking space
            } else if (c == '\n' || c == '\r') {
                // A backslash before a line break means the same as \par.
                paragraph();
            }
            return;
        }
        std::string word;
        while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_])))
            word += in_[at_++];
        bool has_arg = false;
        long arg = 0;
        bool negative = false;
        if (at_ < in_.size() && in_[at_] == '-') {
            negative = true;
            ++at_;
        }
        while (at_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[at_]))) {
            has_arg = true;
            // The cap keeps a long row of digits from overflowing and makes the later cast to int
            // lossless.
            arg = std::min(arg * 10 + (in_[at_++] - '0'), 1000000L);
        }
        if (negative) arg = -arg;
        // One space after a control word is its delimiter and not text; a second space would be
        // read as text.
        if (at_ < in_.size() && in_[at_] == ' ') ++at_;
        apply(word, has_arg, int(arg));
    }

    // Carries out one control word; an unknown one has no effect. The skip test comes before
    // everything else, so a skipped group can change neither the fonts, the colours nor the
    // character set.
    void apply(const std::string& word, bool has_arg, int arg) {
        // A destination word counts only as the first thing in its group. Later in a group the
        // same word is simply unknown and hides nothing.
        if (group_start_ && skipped_destination(word)) st().skip = true;
        if (st().skip) return;
        RichStyle& s = st().style;
        // Switches such as \b turn on when bare or with a nonzero number, and off with 0: \b and
        // \b1 set bold, \b0 clears it.
        const bool on = !has_arg || arg != 0;
        if (word == "fonttbl")
            st().table = 1;
        else if (word == "colortbl") {
            st().table = 2;
            colors_.clear();
            pending_ = {};
        } else if (word == "mac")
            mac_ = true;
        else if (word == "ansi" || word == "pc" || word == "pca")
            mac_ = false;
        else if (word == "ansicpg")
            mac_ = arg == 10000;
        else if (word == "red")
            pending_.red = uint16_t(std::clamp(arg, 0, 255) * 257);
        else if (word == "green")
            pending_.green = uint16_t(std::clamp(arg, 0, 255) * 257);
        else if (word == "blue")
            pending_.blue = uint16_t(std::clamp(arg, 0, 255) * 257);
        else if (word == "f") {
            // Inside the font table \f opens the entry being defined; elsewhere it selects a font.
            // A number with no entry leaves the family as it was.
            if (st().table == 1) {
                entry_font_ = arg;
                entry_name_.clear();
            } else {
                st().font = arg;
                auto it = fonts_.find(arg);
                if (it != fonts_.end()) s.family = it->second;
            }
        } else if (word == "deff") {
            default_font_ = arg;
        } else if (word == "fs")
            s.size = has_arg ? std::max(1, arg / 2) : 12;
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ul")
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "cf") {
            // Entry 0 of the table is the automatic colour.
            s.color = arg >= 0 && size_t(arg) < colors_.size() ? colors_[size_t(arg)] : kBlack;
        } else if (word == "plain") {
            // The family is worked out before the reset: the font named by \deff if the font table
            // defined it, otherwise the family a fresh RichStyle has.
            const std::string family =
                fonts_.count(default_font_) ? fonts_[default_font_] : RichStyle{}.family;
            s = RichStyle{};
            s.family = family;
        } else if (word == "pard")
            doc_.back().align = RichAlign::Left;
        else if (word == "ql")
            doc_.back().align = RichAlign::Left;
        else if (word == "qc")
            doc_.back().align = RichAlign::Center;
        else if (word == "qr")
            doc_.back().align = RichAlign::Right;
        else if (word == "qj")
            doc_.back().align = RichAlign::Justified;
        else if (word == "par")
            paragraph();
        else if (word == "line")
            character('\n', true);
        else if (word == "tab")
            character('\t', true);
        else if (word == "emdash")
            unicode(0x2014);
        else if (word == "endash")
            unicode(0x2013);
        else if (word == "bullet")
            unicode(0x2022);
        else if (word == "lquote")
            unicode(0x2018);
        else if (word == "rquote")
            unicode(0x2019);
        else if (word == "ldblquote")
            unicode(0x201C);
        else if (word == "rdblquote")
            unicode(0x201D);
        else if (word == "uc")
            st().uc = std::clamp(arg, 0, 8);
        else if (word == "u") {
            // The argument is a signed 16-bit number, so codes above 32767 come as negatives:
            // -1793 + 65536 gives 63743.
            unicode(char32_t(arg < 0 ? arg + 65536 : arg));
            skip_fallback(st().uc);
        }
    }

    // After \uN, the N fallback characters (a \'hh counts as one) are dropped.
    void skip_fallback(int count) {
        // A brace stops the count early, so the fallback can never swallow the end of a group and
        // upset the stack.
        while (count > 0 && at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '{' || c == '}') return;
            if (c == '\\') {
                // A \'hh takes four characters of input but counts as one fallback character.
                if (at_ + 1 < in_.size() && in_[at_ + 1] == '\'') {
                    at_ += 4;
                } else {
                    return; // a control word ends the fallback
                }
            } else {
                ++at_;
            }
            --count;
        }
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Turns a byte given as \'hh into a character by the current character set. Bytes below 0x80
    // are the same in both sets and go through character(), so they can also form part of a font
    // name.
    void byte(unsigned char b) {
        if (b < 0x80) {
            character(b, false);
        } else if (mac_) {
            unicode(macroman_to_unicode(b));
        } else {
            unicode(b < 0xA0 ? char32_t(kCp1252High[b - 0x80]) : char32_t(b));
        }
    }

    void unicode(char32_t u) {
        // Inside a font or colour table these characters are dropped, which keeps them out of the
        // document text.
        if (st().skip || st().table != 0) return;
        append(to_macroman(u));
    }

    // The table of the current group decides where a character goes: into the font name being
    // collected, to the colour table where only ';' matters, or into the document.
    void character(unsigned char c, bool control_char) {
        if (st().skip) return;
        if (st().table == 1) {
            if (c == ';')
                end_table_entry();
            else
                entry_name_ += char(c);
            return;
        }
        if (st().table == 2) {
            if (c == ';') {
                // Each ';' closes a colour entry, even an empty one. The usual leading ';'
                // therefore makes entry 0, and the first real colour gets number 1.
                colors_.push_back(pending_);
                pending_ = {};
            }
            return;
        }
        (void)control_char;
        append(char(c));
    }

    void end_table_entry() {
        // Stores the collected name under its font number, trimmed of spaces. Setting entry_font_
        // to -1 makes a second call harmless: in "{\f0 Geneva;}" the ';' stores the name and the
        // '}' finds nothing left to do.
        if (st().table == 1 && entry_font_ >= 0) {
            std::string name = entry_name_;
            while (!name.empty() && (name.back() == ' ' || name.back() == ';'))
                name.pop_back();
            while (!name.empty() && name.front() == ' ')
                name.erase(0, 1);
            if (!name.empty()) fonts_[entry_font_] = name;
            entry_font_ = -1;
            entry_name_.clear();
        }
    }

    void append(char c) {
        std::vector<RichRun>& runs = doc_.back().runs;
        // A new run starts only when the style differs from the last run's, so neighbouring text
        // of equal style shares one run. A run gets its first character at once, so an empty run
        // never arises.
        if (runs.empty() || !(runs.back().style == st().style)) runs.push_back({{}, st().style});
        runs.back().text += c;
    }

    void paragraph() {
        if (st().skip || st().table != 0) return;
        // Alignment carries over to the next paragraph until \pard or another alignment word
        // changes it. It is copied out first because emplace_back may move the paragraphs.
        const RichAlign align = doc_.back().align;
        doc_.emplace_back();
        doc_.back().align = align;
    }

    // Only a view: the caller's text must outlive the Reader.
    std::string_view in_;
    size_t at_ = 0;
    RichDocument doc_;
    std::vector<State> stack_;
    // True from a '{' until the first control or text character after it.
    bool group_start_ = false;
    bool mac_ = false;
    std::map<int, std::string> fonts_;
    int default_font_ = 0;
    // The number of the font entry being read, or -1 when none is open.
    int entry_font_ = -1;
    std::string entry_name_;
    std::vector<RGBColor> colors_;
    RGBColor pending_{};
};

// The inverse of what Reader does with text. Control characters below 0x20, other than line break
// and tab, are left out.
void escape_into(std::string& out, const std::string& text) {
    for (unsigned char c : text) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            // The trailing space is the delimiter that the reader eats; without it a following
            // letter would join the control word.
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c >= 0x20 && c < 0x80) {
            out += char(c);
        } else if (c >= 0x80) {
            const int u = int(macroman_to_unicode(c));
            out += "\\u" + std::to_string(u > 32767 ? u - 65536 : u) + "?";
        }
    }
}

} // namespace

RichDocument rtf_read(std::string_view rtf) {
    return Reader(rtf).read();
}

// The body is built first, because the font and colour tables fill up as the runs are met, yet
// both tables must stand ahead of the body in the output.
std::string rtf_write(const RichDocument& document) {
    std::vector<std::string> fonts;
    std::vector<RGBColor> colors;
    auto font_index = [&](const std::string& f) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == f) return int(i);
        fonts.push_back(f);
        return int(fonts.size() - 1);
    };
    auto color_index = [&](const RGBColor& c) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i].red == c.red && colors[i].green == c.green && colors[i].blue == c.blue)
                return int(i + 1);
        // Numbers start at 1, since entry 0 is the automatic colour that the header writes as a
        // lone ';'. The first colour gets \cf1.
        colors.push_back(c);
        return int(colors.size());
    };
    std::string body;
    for (const RichParagraph& p : document) {
        static const char* const kAlign[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
        body += "\\pard";
        // The order of kAlign must follow the values of RichAlign; the mask keeps the index within
        // its four entries.
        body += kAlign[int(p.align) & 3];
        for (const RichRun& r : p.runs) {
            // Every run starts with \plain, so nothing leaks from the run before and bold, italic
            // and underline need only be switched on. It has to come first, as it would wipe any
            // style word ahead of it.
            body += "\\plain\\f" + std::to_string(font_index(r.style.family)) + "\\fs" +
                    std::to_string(r.style.size * 2) + "\\cf" +
                    std::to_string(color_index(r.style.color));
            if (r.style.bold) body += "\\b";
            if (r.style.italic) body += "\\i";
            if (r.style.underline) body += "\\ul";
            // Ends the last control word, so that text starting with a letter or digit is not
            // taken as part of it.
            body += ' ';
            escape_into(body, r.text);
        }
        body += "\\par\n";
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n{\\fonttbl";
    // The header names font 0 as the default, so the table needs that entry even when the document
    // has no runs.
    if (fonts.empty()) fonts.push_back(RichStyle{}.family);
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil ";
        escape_into(out, fonts[i]);
        out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const RGBColor& c : colors)
        out += "\\red" + std::to_string(c.red >> 8) + "\\green" + std::to_string(c.green >> 8) +
               "\\blue" + std::to_string(c.blue >> 8) + ";";
    out += "}\n" + body + "}\n";
    return out;
}

// CR, LF and CR LF each end one paragraph, so "a\r\nb" gives two. A break at the very end leaves
// an empty last paragraph, and empty text gives one empty paragraph. All text gets the default
// style.
RichDocument rich_from_plain(std::string_view text) {
    RichDocument doc(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            doc.emplace_back();
            continue;
        }
        if (doc.back().runs.empty()) doc.back().runs.push_back({});
        doc.back().runs.back().text += c;
    }
    return doc;
}

std::string rich_plain_text(const RichDocument& document) {
    std::string out;
    for (size_t i = 0; i < document.size(); ++i) {
        // The separator goes between paragraphs only, with none after the last. Line breaks inside
        // a paragraph stay '\n', so the two kinds remain distinct.
        if (i > 0) out += '\r';
        for (const RichRun& r : document[i].runs)
            out += r.text;
    }
    return out;
}

bool looks_like_rtf(std::string_view bytes) {
    size_t i = bytes.find_first_not_of(" \t\r\n");
    // Leading blanks are allowed. Input shorter than the five characters gives a shorter piece,
    // which simply compares unequal.
    return i != std::string_view::npos && bytes.substr(i, 5) == "{\\rtf";
}

// --- the view ------------------------------------------------------------------------------

namespace {

// Keeps a view's chosen sides at their distances from its window's content as it resizes.
class SideBinding : public QObject {
public:
    // The view must already have its parent and its place, because the distances are measured
    // here, once. The binding is a child of the view and is destroyed with it.
    SideBinding(QWidget* view, bool l, bool t, bool r, bool b)
        : QObject(view), view_(view), l_(l), t_(t), r_(r), b_(b) {
        QWidget* parent = view->parentWidget();
        const QRect g = view->geometry();
        left_ = g.left();
        top_ = g.top();
        // QRect::right() is left + width - 1, and eventFilter uses the same measure, so the one
        // cancels out. In a parent 400 wide, a view at 10 with width 380 has right() 389 and keeps
        // 11; at 500 its right becomes 489 and its width 480.
        right_ = parent->width() - g.right();
        bottom_ = parent->height() - g.bottom();
        parent->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize && view_ && o == view_->parentWidget()) {
            QWidget* parent = view_->parentWidget();
            QRect g = view_->geometry();
            // Each setter moves one edge and leaves the opposite one, so binding both left and
            // right stretches the view, and so does binding the right side alone.
            if (l_) g.setLeft(left_);
            if (t_) g.setTop(top_);
            if (r_) g.setRight(parent->width() - right_);
            if (b_) g.setBottom(parent->height() - bottom_);
            view_->setGeometry(g);
        }
        // The event is only observed; the parent still has to handle its own resize.
        return false;
    }

private:
    QPointer<QWidget> view_;
    bool l_, t_, r_, b_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Null when there is no such control or it is not a text view. The functions below check for that,
// so a wrong number does nothing.
QTextEdit* view_of(int window, int control) {
    return qobject_cast<QTextEdit*>(internal::control_widget(window, control));
}

// The view's text margins live on its document's root frame; a new document gets them again.
void apply_margins(QTextEdit* view) {
    const QVariantList m = view->property("lorvik_margins").toList();
    // The property is an empty list until rich_text_set_margins has stored its four values, and
    // then the document's own margins stay.
    if (m.size() != 4) return;
    QTextDocument* doc = view->document();
    const bool modified = doc->isModified(); // margins are no change of the text
    // This resets the root frame's margins too, so it must come before the four values are set or
    // it would overwrite them.
    doc->setDocumentMargin(0);
    QTextFrameFormat f = doc->rootFrame()->frameFormat();
    f.setLeftMargin(m[0].toInt());
    f.setTopMargin(m[1].toInt());
    f.setRightMargin(m[2].toInt());
    f.setBottomMargin(m[3].toInt());
    doc->rootFrame()->setFrameFormat(f);
    doc->setModified(modified);
}

QColor qcolor(const RGBColor& c) {
    return QColor(c.red >> 8, c.green >> 8, c.blue >> 8);
}

} // namespace

int create_rich_text_view(int window, int control, const Rect& bounds, bool editable) {
    int err = create_control(window, control, ControlKind::RichText, bounds, "");
    if (err != 0) return err;
    QTextEdit* view = view_of(window, control);
    if (!view) return kNoWindowForControl;
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setReadOnly(!editable);
    // Must follow setReadOnly, which sets interaction flags of its own that would still let text
    // be selected.
    if (!editable) view->setTextInteractionFlags(Qt::NoTextInteraction);
    return 0;
}

void rich_text_set_document(int window, int control, const RichDocument& document) {
    QTextEdit* view = view_of(window, control);
    if (!view) return;
    view->clear();
    // Clearing the view resets the root frame, so the stored margins are put back before the text
    // goes in.
    apply_margins(view);
    QTextCursor cursor(view->document());
    bool first = true;
    for (const RichParagraph& p : document) {
        QTextBlockFormat block;
        static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                               Qt::AlignJustify};
        block.setAlignment(kAlign[int(p.align) & 3]);
        // A cleared document already holds one empty block. The first paragraph takes that one
        // over; inserting a block for it would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RichRun& r : p.runs) {
            QTextCharFormat f;
            f.setFontFamilies({QString::fromStdString(macroman_to_utf8(r.style.family))});
            f.setFontPointSize(r.style.size);
            f.setFontWeight(r.style.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.style.italic);
            f.setFontUnderline(r.style.underline);
            f.setForeground(qcolor(r.style.color));
            std::string text = r.text;
            QString q = QString::fromStdString(macroman_to_utf8(text));
            // U+2028 breaks the line within a block, whereas a '\n' given to insertText would
            // start a new block and so split the paragraph.
            q.replace(QChar('\n'), QChar(0x2028)); // a line break inside the paragraph
            cursor.insertText(q, f);
        }
    }
    // Filling the view counts as editing in Qt, so the flag is cleared to let rich_text_modified
    // report only changes made after this.
    view->document()->setModified(false);
}

// The reverse of rich_text_set_document, one paragraph per text block and one run per fragment.
// Without a view the result has no paragraphs at all, while an empty view gives one empty
// paragraph.
RichDocument rich_text_document(int window, int control) {
    RichDocument doc;
    QTextEdit* view = view_of(window, control);
    if (!view) return doc;
    for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        RichParagraph p;
        const Qt::Alignment a = b.blockFormat().alignment();
        p.align = a & Qt::AlignHCenter   ? RichAlign::Center
                  : a & Qt::AlignRight   ? RichAlign::Right
                  : a & Qt::AlignJustify ? RichAlign::Justified
                                         : RichAlign::Left;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            RichRun r;
            const QStringList families = cf.fontFamilies().toStringList();
            // With no family set, the run keeps the default family of RichStyle.
            if (!families.isEmpty())
                r.style.family = utf8_to_macroman(families.first().toStdString());
            // Rounds to the nearest whole point, so 11.6 becomes 12. Text without a point size of
            // its own reports 0 and gets 12.
            r.style.size = cf.fontPointSize() > 0 ? int(cf.fontPointSize() + 0.5) : 12;
            r.style.bold = cf.fontWeight() >= QFont::Bold;
            r.style.italic = cf.fontItalic();
            r.style.underline = cf.fontUnderline();
            const QColor c = cf.foreground().color();
            r.style.color = {uint16_t(c.red() * 257), uint16_t(c.green() * 257),
                             uint16_t(c.blue() * 257)};
            QString t = f.text();
            t.replace(QChar(0x2028), QChar('\n'));
            r.text = utf8_to_macroman(t.toStdString());
            p.runs.push_back(std::move(r));
        }
        doc.push_back(std::move(p));
    }
    return doc;
}

void rich_text_set_margins(int window, int control, int left, int top, int right, int bottom) {
    QTextEdit* view = view_of(window, control);
    if (!view) return;
    // Kept on the view itself, so that rich_text_set_document can apply the same margins again
    // after clearing.
    view->setProperty("lorvik_margins", QVariantList{left, top, right, bottom});
    apply_margins(view);
}

void rich_text_bind_to_window(int window, int control, bool left, bool top, bool right,
                              bool bottom) {
    // The view owns the binding as its QObject parent, so nobody has to delete it. Place the view
    // first, since its present distances are the ones kept.
    if (QTextEdit* view = view_of(window, control)) new SideBinding(view, left, top, right, bottom);
}

bool rich_text_modified(int window, int control) {
    QTextEdit* view = view_of(window, control);
    return view && view->document()->isModified();
}

void rich_text_set_modified(int window, int control, bool modified) {
    if (QTextEdit* view = view_of(window, control)) view->document()->setModified(modified);
}

} // namespace platform
