// The font panel over a non-modal QFontDialog without buttons: every change of its current font is
// a choice.
#include "platform/font_panel.h"

#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/events.h"

#include <QFontDialog>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

QPointer<QFontDialog> g_panel;                       // made on first use
std::function<void(const FontSelection&)> g_handler; // the program's receiver
bool g_quiet = false;                                // the program sets the selection
int g_last_font = kSystemFont; // the font number the program or the user chose last
bool g_has_selection = true;   // false while the panel is told there is no selection
FontSelection g_shown;         // what the panel showed before the user's latest choice
RGBColor g_text_color{};       // the colour the panel's colour button starts from

// A choice reaches the program's handler and the application's 'font' event handlers.
void chosen(const FontSelection& s) {
    if (!s.has_face && !s.has_size && !s.has_color) return;
    g_has_selection = true;
    if (g_handler) g_handler(s);
    Event e;
    e.type = {kEventClassFont, kEventFontSelection};
    e.target = {TargetKind::Application, 0};
    e.data = &s;
    dispatch_event(e);
}

// A text colour chosen with the panel's button: the colour alone.
void deliver_color(const RGBColor& color) {
    g_text_color = color;
    FontSelection s = g_shown;
    s.has_face = s.has_size = false;
    s.has_color = true;
    s.color = color;
    chosen(s);
}

// The font number of a family the panel shows: the panel lists installed families, so a family
// that draws the font chosen last is that font (Arial drawn by its metric twin stays Arial).
int number_of_family(const QString& family) {
    std::string name = family.toStdString();
    if (name == font_name(g_last_font) || name == installed_family(g_last_font)) return g_last_font;
    return font_number(name);
}

QFont to_qfont(const FontSelection& s) {
    QFont f(QString::fromStdString(installed_family(s.font)));
    f.setPointSize(s.size > 0 ? s.size : 12);
    f.setBold(s.style & kBold);
    f.setItalic(s.style & kItalic);
    f.setUnderline(s.style & kUnderline);
    return f;
}

FontSelection from_qfont(const QFont& f) {
    FontSelection s;
    s.font = number_of_family(f.family());
    s.size = f.pointSize() > 0 ? f.pointSize() : f.pixelSize();
    s.style =
        (f.bold() ? kBold : 0) | (f.italic() ? kItalic : 0) | (f.underline() ? kUnderline : 0);
    return s;
}

QFontDialog* panel() {
    if (!g_panel) {
        g_panel = new QFontDialog();
        g_panel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        g_panel->setModal(false);
        g_panel->setWindowTitle(QStringLiteral("Fonts"));
        QObject::connect(g_panel, &QFontDialog::currentFontChanged, [](const QFont& f) {
            if (g_quiet) return;
            FontSelection s = from_qfont(f);
            s.has_face = s.font != g_shown.font || s.style != g_shown.style;
            s.has_size = s.size != g_shown.size;
            g_shown = s;
            g_last_font = s.font;
            chosen(s);
        });
        // The text colour: its own button, delivering the colour alone.
        auto* colour = new QPushButton(QStringLiteral("Text Colour..."), g_panel);
        if (g_panel->layout()) g_panel->layout()->addWidget(colour);
        QObject::connect(colour, &QPushButton::clicked, [] {
            RGBColor picked;
            const QPoint at = g_panel->pos();
            if (!pick_color("Text Colour", g_text_color,
                            Point{int16_t(at.y() + 40), int16_t(at.x() + 40)}, picked))
                return;
            deliver_color(picked);
        });
    }
    return g_panel;
}

} // namespace

void font_panel_show() {
    panel()->show();
}

void font_panel_hide() {
    if (g_panel) g_panel->hide();
}

bool font_panel_visible() {
    return g_panel && g_panel->isVisible();
}

void font_panel_set_selection(const FontSelection& selection) {
    g_last_font = selection.font;
    g_has_selection = true;
    g_quiet = true;
    panel()->setCurrentFont(to_qfont(selection));
    g_quiet = false;
    g_shown = from_qfont(panel()->currentFont());
}

FontSelection font_panel_selection() {
    return from_qfont(panel()->currentFont());
}

void font_panel_clear_selection() {
    g_has_selection = false;
}

bool font_panel_has_selection() {
    return g_has_selection;
}

void font_panel_set_handler(std::function<void(const FontSelection&)> handler) {
    g_handler = std::move(handler);
}

void test_font_panel_choose(const FontSelection& selection) {
    const FontSelection before = g_shown;
    font_panel_set_selection(selection);
    FontSelection s = g_shown;
    s.has_face = s.font != before.font || s.style != before.style;
    s.has_size = s.size != before.size;
    chosen(s);
}

void test_font_panel_choose_color(const RGBColor& color) {
    deliver_color(color);
}

bool test_save_font_panel_png(const std::string& path) {
    return panel()->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace platform
