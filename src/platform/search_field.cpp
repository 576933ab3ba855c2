// Search fields. See search_field.h.
#include "platform/search_field.h"

#include "platform/controls.h"
#include "platform/controls_internal.h"
#include "platform/search_field_widget.h"
#include "platform/window_internal.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace internal {

namespace {

// A magnifying glass: a ring and its handle.
QIcon magnifier() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 1.6));
    g.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    g.setPen(QPen(QColor(90, 90, 90), 2.4, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(p);
}

QToolButton* make_button(QWidget* parent, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setIcon(icon);
    // Clicking a button must not take the keyboard focus out of the field.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    // Without its own cursor the button would show the text cursor inherited from the line edit.
    b->setCursor(Qt::ArrowCursor);
    return b;
}

} // namespace

SearchFieldWidget::SearchFieldWidget(QWidget* parent)
    : QLineEdit(parent), search_(make_button(this, magnifier())),
      cancel_(
          make_button(this, QApplication::style()->standardIcon(QStyle::SP_LineEditClearButton))) {
    cancel_->hide();
    // Qt sends textEdited for a person's edits but not for setText or clear, so emptying the field
    // in cancel_search reports the cancel alone and no text change.
    QObject::connect(this, &QLineEdit::textEdited, this,
                     [this](const QString&) { tell(kSearchTextChanged); });
    // The cancel button follows the text, whoever set it.
    QObject::connect(this, &QLineEdit::textChanged, this,
                     [this](const QString& t) { cancel_->setVisible(!t.isEmpty()); });
    QObject::connect(search_, &QToolButton::clicked, this, [this] {
        // The button itself refuses focus, so the field takes it here, before the handler runs.
        setFocus(Qt::MouseFocusReason);
        accept_search();
    });
    QObject::connect(cancel_, &QToolButton::clicked, this, [this] { cancel_search(); });
    place_buttons();
}

void SearchFieldWidget::tell(int event) {
    if (on_event) {
        const auto keep = on_event; // the handler may replace itself or close the window
        keep(event, text());
    }
}

void SearchFieldWidget::accept_search() {
    tell(kSearchAccepted);
}

void SearchFieldWidget::cancel_search() {
    // Cleared before telling, so the handler receives empty text; the textChanged connection hides
    // the cancel button on the way.
    clear();
    tell(kSearchCancelled);
}

void SearchFieldWidget::keyPressEvent(QKeyEvent* e) {
    // Shift and the keypad flag still count as plain; with Control or Meta held the key goes on to
    // QLineEdit.
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // Accepted before the handler runs, which stops the key from passing to the parent widget;
        // nothing of the field is used once the handler returns.
        e->accept();
        accept_search();
        return;
    }
    if (plain && e->key() == Qt::Key_Escape) {
        e->accept();
        cancel_search();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void SearchFieldWidget::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    place_buttons();
}

void SearchFieldWidget::place_buttons() {
    // A field 200 by 22 puts the search button at 0 and the cancel button at 178, with text
    // margins of 20 on both sides. The right margin stays even while the cancel button is hidden,
    // so text doesn't shift when it appears.
    const int side = std::max(height(), 1);
    search_->setGeometry(0, 0, side, side);
    cancel_->setGeometry(std::max(width() - side, 0), 0, side, side);
    setTextMargins(side - 2, 0, side - 2, 0);
}

} // namespace internal

void set_search_field_handler(int window, int control, SearchFieldEvents handler) {
    auto* field =
        dynamic_cast<internal::SearchFieldWidget*>(internal::control_widget(window, control));
    if (!field) return;
    // An empty handler must not be wrapped in the lambda below: on_event would then test as set,
    // and calling it would throw.
    if (!handler) {
        field->on_event = nullptr;
        return;
    }
    field->on_event = [window, control, handler](int event, const QString& text) {
        handler(window, control, event, internal::from_qstring(text));
    };
}

} // namespace platform
