// The font panel over a non-modal QFontDialog without buttons: every change of its current font is
// a choice.
#include "platform/font_panel.h"

#include "platform/draw.h"

#include <QFontDialog>
#include <QPointer>

namespace platform {

namespace {

QPointer<QFontDialog> g_panel;                       // made on first use
std::function<void(const FontSelection&)> g_handler; // the program's receiver
bool g_quiet = false;                                // the program sets the selection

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
    s.font = font_number(f.family().toStdString());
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
            if (!g_quiet && g_handler) g_handler(from_qfont(f));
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
    g_quiet = true;
    panel()->setCurrentFont(to_qfont(selection));
    g_quiet = false;
}

FontSelection font_panel_selection() {
    return from_qfont(panel()->currentFont());
}

void font_panel_set_handler(std::function<void(const FontSelection&)> handler) {
    g_handler = std::move(handler);
}

void test_font_panel_choose(const FontSelection& selection) {
    font_panel_set_selection(selection);
    if (g_handler) g_handler(from_qfont(panel()->currentFont()));
}

} // namespace platform
