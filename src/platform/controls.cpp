// Controls over Qt widgets, kept by (window, control number).
//
// The widgets are children of the window's port widget, so they close with it; the table here
// forgets a window's controls when the window closes. Bevel buttons and image wells paint
// themselves, so a picture, a swatch and a caption sit exactly where the layout put them.
#include "platform/controls.h"

#include "platform/controls_internal.h"
#include "platform/dialog_events.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/picture_controls.h"
#include "platform/search_field_widget.h"
#include "platform/testing_gui.h"
#include "platform/window_internal.h"
#include "platform/windows.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextEdit>

#include <map>
#include <memory>

namespace platform {

using namespace internal;

namespace {

// A square button that draws its own face, picture and caption.
class BevelButton : public QAbstractButton {
public:
    explicit BevelButton(QWidget* parent) : QAbstractButton(parent) {}
    // A null picture leaves the whole inner area to the caption.
    QImage picture;
    BevelTextPlace text_place = BevelTextPlace::Center;
    BevelGraphicAlign graphic = BevelGraphicAlign::Center;
    // Filled by apply_font. Where it sets a colour, paintEvent uses that instead of the palette's.
    ControlFont look;

protected:
    // Paints from back to front: face, border, picture, caption. Only captions above or below get
    // a strip of their own; the others share the inner area with the picture and must be drawn
    // after it to stay readable.
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        QRect r = rect();
        QColor face = look.has_back ? to_qcolor(look.back) : palette().color(QPalette::Button);
        // A held button and a toggle that is down look the same: the face's brightness is divided
        // by 1.2.
        if (isDown() || (isCheckable() && isChecked())) face = face.darker(120);
        g.fillRect(r, face);
        g.setPen(palette().color(QPalette::Dark));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
        // rectangle is shrunk to keep the right and bottom edges inside the widget.
        g.drawRect(r.adjusted(0, 0, -1, -1));
        QRect inner = r.adjusted(3, 3, -3, -3);
        QRect text_area = inner;
        if (!picture.isNull()) {
            QRect pic_area = inner;
            // Without a caption no strip is reserved, and the picture gets the full height even
            // when the text place is above or below.
            int th = text().isEmpty() ? 0 : fontMetrics().height();
            if (text_place == BevelTextPlace::Below) {
                // On a button 60 pixels high the inner area spans rows 3 to 56. With a font height
                // of 16 the picture keeps rows 3 to 40 and the caption gets rows 41 to 56.
                pic_area.setBottom(inner.bottom() - th);
                text_area.setTop(pic_area.bottom() + 1);
            } else if (text_place == BevelTextPlace::Above) {
                pic_area.setTop(inner.top() + th);
                text_area.setBottom(pic_area.top() - 1);
            }
            // The proportions are kept: in an area of 40 by 40 a picture of 80 by 40 is drawn 40
            // by 20, while one of 16 by 16 keeps its size through the test that follows.
            QSize s = picture.size().scaled(pic_area.size(), Qt::KeepAspectRatio);
            if (picture.width() <= pic_area.width() && picture.height() <= pic_area.height())
                s = picture.size(); // small pictures are not blown up
            // Both axes start centred and the graphic alignment then overrides just one of them,
            // so a picture aligned left is still centred vertically. QRect's right() and bottom()
            // name the last pixel inside, which is why those cases add 1.
            int x = pic_area.left() + (pic_area.width() - s.width()) / 2;
            int y = pic_area.top() + (pic_area.height() - s.height()) / 2;
            if (graphic == BevelGraphicAlign::Left)
                x = pic_area.left();
            else if (graphic == BevelGraphicAlign::Right)
                x = pic_area.right() + 1 - s.width();
            else if (graphic == BevelGraphicAlign::Top)
                y = pic_area.top();
            else if (graphic == BevelGraphicAlign::Bottom)
                y = pic_area.bottom() + 1 - s.height();
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!isEnabled()) g.setOpacity(0.4);
            g.drawImage(QRect(x, y, s.width(), s.height()), picture);
            // Full opacity comes back before the caption is drawn, because a disabled caption
            // already has its own ink and would otherwise be dimmed twice.
            g.setOpacity(1.0);
        }
        if (!text().isEmpty()) {
            Qt::Alignment a = Qt::AlignVCenter | Qt::AlignHCenter;
            if (text_place == BevelTextPlace::Left)
                a = Qt::AlignVCenter | Qt::AlignLeft;
            else if (text_place == BevelTextPlace::Right)
                a = Qt::AlignVCenter | Qt::AlignRight;
            QColor ink =
                look.has_color ? to_qcolor(look.color) : palette().color(QPalette::ButtonText);
            // The disabled ink wins over a colour set through the control's font, so a coloured
            // caption still shows that the button is off.
            if (!isEnabled()) ink = palette().color(QPalette::Disabled, QPalette::ButtonText);
            g.setPen(ink);
            g.drawText(text_area, int(a | Qt::TextWordWrap), text());
        }
    }
};

// A sunken frame holding a colour swatch or a picture.
class ImageWell : public QWidget {
public:
    explicit ImageWell(QWidget* parent) : QWidget(parent) {}
    // A colour well tells its control when a person releases the button inside it.
    ImageWell(QWidget* parent, int window, int control)
        : QWidget(parent), window_(window), control_(control) {}
    // Decides what is painted: while it is true the swatch hides any picture. The functions that
    // set a picture clear it; set_image_well_color sets it and leaves the stored picture alone.
    bool has_swatch = false;
    RGBColor swatch;
    // Pixels left free on each side of the swatch. At 0 the swatch also covers the grey frame,
    // which is drawn before it.
    int inset = 0;
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        g.fillRect(rect(), Qt::white);
        g.setPen(QColor(128, 128, 128));
        g.drawRect(rect().adjusted(0, 0, -1, -1));
        if (has_swatch) {
            g.fillRect(rect().adjusted(inset, inset, -inset, -inset), to_qcolor(swatch));
        } else if (!picture.isNull()) {
            // One pixel for the frame and one of white around the picture. Unlike a bevel button,
            // the well also enlarges small pictures: a well of 36 by 36 has an area of 32 by 32,
            // and a picture of 16 by 16 fills it.
            QRect area = rect().adjusted(2, 2, -2, -2);
            QSize s = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
            g.setRenderHint(QPainter::SmoothPixmapTransform);
            g.drawImage(QRect(area.left() + (area.width() - s.width()) / 2,
                              area.top() + (area.height() - s.height()) / 2, s.width(), s.height()),
                        picture);
        }
    }
    // Qt sends the release to the widget that took the press even if the pointer has left it, so
    // the position test lets a person call the click off by dragging away.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (control_ != 0 && e->button() == Qt::LeftButton &&
            rect().contains(e->position().toPoint()))
            notify_control(window_, control_);
    }

private:
    int window_ = 0;
    int control_ = 0; // 0: a plain image well, deaf to clicks
};

// Tells the dialog events what the pointer does over a control: over it, off it, a contextual
// click on it (the secondary button, or the primary one with the Control key).
class PointerWatch : public QObject {
public:
    PointerWatch(QObject* parent, int window, int control)
        : QObject(parent), window_(window), control_(control) {}

protected:
    // The same watch sits on the control and on its inner widgets. Enter and Leave count only for
    // the control itself; otherwise leaving an inner part would be reported as leaving the
    // control. Presses count wherever they land.
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Enter:
            if (watched == parent()) post_dialog_event(kDialogOverControl, control_);
            break;
        case QEvent::Leave:
            if (watched == parent()) post_dialog_event(kDialogLeftControls, 0);
            break;
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            // On the Mac Qt reports the Control key as MetaModifier; its ControlModifier stands
            // for the Command key.
            bool control_click =
                me->button() == Qt::LeftButton && (me->modifiers() & Qt::MetaModifier);
            if (me->button() == Qt::RightButton || control_click) {
                post_dialog_event(kDialogControlContextClick, window_);
                return control_click; // a Control-click does not also press the control
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    int window_;
    int control_;
};

// Offers each key typed into an edit field to the program's key filter first.
class EditKeyWatch : public QObject {
public:
    EditKeyWatch(QObject* parent, int window, int control)
        : QObject(parent), window_(window), control_(control) {}
    // While empty, all keys pass. set_edit_key_filter fills it after construction and replaces it
    // in place later.
    EditKeyFilter filter;

protected:
    // Returning true swallows the key, returning false hands it on to the field. The program is
    // asked only about keys that carry a character and are typed without Command.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !filter) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const uint16_t modifiers = key_modifier_bits(ke);
        // Command shortcuts skip the filter, so one that admits only digits does not block copy
        // and paste.
        if (modifiers & kCommandModifier) return false;
        const uint8_t c = key_char_code(ke);
        if (c == 0) return false; // a modifier alone
        try {
            const EditKeyFilter keep = filter; // the filter may replace itself
            // The program's filter answers whether to keep the key, the opposite of what Qt
            // expects here, hence the negation.
            return !keep(window_, control_, c, modifiers);
        } catch (...) {
            // Exceptions must not travel through Qt's event delivery. When the filter fails, the
            // key reaches the field as if there were no filter.
            return false;
        }
    }

private:
    int window_;
    int control_;
};

// Inner widgets receive their own mouse events, so each needs the filter too. Only those present
// now are found, so call this once the widget is fully built. The watch is a child of the
// control's widget and is deleted with it.
void watch_pointer(QWidget* w, int window, int control) {
    auto* watch = new PointerWatch(w, window, control);
    w->installEventFilter(watch);
    for (QWidget* child : w->findChildren<QWidget*>()) // a list's viewport, a date's field
        child->installEventFilter(watch);
}

// The record does not own its widget; the Qt parent does. The QPointer turns null when the widget
// is deleted elsewhere, so a record can outlast its widget and the pointer must be tested before
// use.
struct ControlRec {
    ControlKind kind = ControlKind::PushButton;
    QPointer<QWidget> widget;
    // The font as last given to set_control_font, not read back from the widget; control_font
    // returns it.
    ControlFont font;
};

std::map<std::pair<int, int>, ControlRec> g_controls; // (window, control) -> control
std::function<void(int, int)> g_action_handler;       // the shell's button handler
bool g_listening = false;                             // close listener installed

// A record whose widget is gone counts as missing, so callers may use the widget of a non-null
// result without testing it. The pointer is good until the record is erased.
ControlRec* find(int window, int control) {
    auto it = g_controls.find({window, control});
    if (it == g_controls.end() || !it->second.widget) return nullptr;
    return &it->second;
}

void forget_window(int window) {
    // An erased iterator is no longer valid, so the loop goes on from the one erase returns.
    for (auto it = g_controls.begin(); it != g_controls.end();)
        it = it->first.first == window ? g_controls.erase(it) : std::next(it);
}

// Clicks, list selections, colour wells and reported typing all reach the shell through here.
// Without a handler they are dropped.
void notify(int window, int control) {
    if (g_action_handler) g_action_handler(window, control);
}

Qt::Alignment qt_align(TextJust j) {
    switch (j) {
    case TextJust::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case TextJust::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

// Carries the stored font over to the widget. Unset parts leave the widget's present font and
// palette as they are, including what an earlier call put there. Only the justification is applied
// on every call, so a record that sets just a colour also sets the alignment.
void apply_font(ControlRec& c) {
    QWidget* w = c.widget;
    const ControlFont& f = c.font;
    QFont qf = w->font();
    if (f.font >= 0 || f.size > 0 || f.style) {
        // The size asked for comes first, then the widget's own pixel size, then 13. Setting only
        // a style on an 11 pixel font keeps 11; a font sized in points reports a pixel size of -1
        // and becomes 13.
        int size = f.size > 0 ? f.size : (qf.pixelSize() > 0 ? qf.pixelSize() : 13);
        qf = make_font(f.font >= 0 ? f.font : kSystemFont, size, f.style);
    }
    w->setFont(qf);
    QPalette pal = w->palette();
    if (f.has_color) {
        // Labels, buttons and fields draw their text with different palette roles, so all three
        // are set.
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(role, to_qcolor(f.color));
    }
    if (f.has_back) {
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            pal.setColor(role, to_qcolor(f.back));
        // Some widgets, labels among them, do not paint their background by themselves; without
        // this the new colour would not show.
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setAlignment(qt_align(f.just));
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setAlignment(qt_align(f.just));
    else if (auto* push = qobject_cast<QPushButton*>(w)) {
        // QPushButton has no alignment property, so its caption can be placed only through a style
        // sheet.
        const char* side = f.just == TextJust::Left    ? "left"
                           : f.just == TextJust::Right ? "right"
                                                       : "center";
        push->setStyleSheet(QString("QPushButton { text-align: %1; }").arg(side));
    } else if (auto* bevel = dynamic_cast<BevelButton*>(w)) {
        bevel->look = f;
    }
    w->update();
}

// Returns a null image when the file cannot be read or decoded; set_control_picture turns that
// into an error code.
QImage read_picture(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // Applies the orientation stored in the file, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    QImage image;
    reader.read(&image);
    return image;
}

// The style of the program's edit fields: the field's panel (its rounded frame, antialiased) is
// drawn once for each size, state and palette and then copied. Every key typed repaints the
// field, and stroking that frame cost more than the key and its text together.
class CachedPanelStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const QRect r = option->rect;
        // A stored panel can be copied pixel for pixel only when the painter does no more than
        // shift it. Scaled or rotated painting, other elements, empty rectangles and very large
        // fields are drawn directly and never enter the cache.
        const bool plain = painter->transform().type() <= QTransform::TxTranslate;
        if (element != PE_PanelLineEdit || !plain || r.isEmpty() || r.width() > 4096 ||
            r.height() > 512) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The pixmap is made in device pixels so that it stays sharp: a field of 200 by 24 at a
        // ratio of 2 needs 400 by 48.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // Fields with the same key share one pixmap, so whatever is meant to change the panel's
        // look has to be part of it. Gaining focus changes the state and so picks another entry.
        // The position is left out, because the panel is drawn at the origin.
        const QString key = QStringLiteral("lorvik-panel-%1x%2-%3-%4-%5-%6")
                                .arg(r.width())
                                .arg(r.height())
                                .arg(uint(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(int(option->direction))
                                .arg(ratio);
        QPixmap panel;
        // QPixmapCache may drop entries whenever it needs room, so a miss is normal and simply
        // draws the panel again.
        if (!QPixmapCache::find(key, &panel)) {
            panel = QPixmap((QSizeF(r.size()) * ratio).toSize());
            panel.setDevicePixelRatio(ratio);
            panel.fill(Qt::transparent);
            QPainter p(&panel);
            // The option belongs to the caller and its rectangle lies in the widget's coordinates.
            // A copy is moved to the origin to match the new pixmap.
            const std::unique_ptr<QStyleOption> at(clone_option(option));
            at->rect = QRect(QPoint(0, 0), r.size());
            QProxyStyle::drawPrimitive(element, at.get(), &p, widget);
            // The painter has to let go of the pixmap before it is shared with the cache.
            p.end();
            QPixmapCache::insert(key, panel);
        }
        painter->drawPixmap(r.topLeft(), panel);
    }

private:
    // Copying through the base type would cut off the frame's own fields, such as its line width,
    // and the style would no longer recognise the option as a frame. The caller owns the result.
    static QStyleOption* clone_option(const QStyleOption* option) {
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
            return new QStyleOptionFrame(*frame);
        return new QStyleOption(*option);
    }
};

// One style serves all edit fields. QWidget::setStyle takes no ownership, so the application is
// made the parent; the QPointer turns null when the application goes, and the next call then makes
// a new style.
QStyle* edit_field_style() {
    static QPointer<CachedPanelStyle> style;
    if (!style) {
        style = new CachedPanelStyle;
        style->setParent(qApp); // goes with the application
    }
    return style;
}

// Null for a missing control and for any other kind. The list functions below start here, which
// makes them harmless on a wrong number.
QTableWidget* list_of(int window, int control) {
    ControlRec* c = find(window, control);
    return c && c->kind == ControlKind::ListBox ? qobject_cast<QTableWidget*>(c->widget) : nullptr;
}

} // namespace

// Builds the widget for the kind, records it under its number, then places, watches and shows it.
// Returns 0 on success and kControlExists for a number in use; kNoWindowForControl stands for a
// missing window and also for a kind that yielded no widget.
int create_control(int window, int control, ControlKind kind, const Rect& bounds,
                   const std::string& title) {
    QWidget* parent = window_content(window);
    if (!parent) return kNoWindowForControl;
    // A number in use is refused, not replaced. A record whose widget is gone does not count as in
    // use and is overwritten further down.
    if (find(window, control)) return kControlExists;
    // One listener serves all windows, so it is added with the first control ever made and not
    // again.
    if (!g_listening) {
        add_window_close_listener(forget_window);
        g_listening = true;
    }
    QString text = to_qstring(title);
    QWidget* w = nullptr;
    switch (kind) {
    case ControlKind::PushButton: {
        auto* b = new QPushButton(text, parent);
        // In a Qt dialog push buttons are auto-default, so Return would press whichever has the
        // focus. set_default_button turns this back on for the chosen one.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, [window, control] { notify(window, control); });
        w = b;
        break;
    }
    case ControlKind::BevelButton: {
        auto* b = new BevelButton(parent);
        b->setText(text);
        QObject::connect(b, &QAbstractButton::clicked,
                         [window, control] { notify(window, control); });
        w = b;
        break;
    }
    case ControlKind::StaticText: {
        auto* l = new QLabel(text, parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        w = l;
        break;
    }
    case ControlKind::EditText:
    case ControlKind::PasswordText: {
        auto* e = new QLineEdit(text, parent);
        if (kind == ControlKind::PasswordText) e->setEchoMode(QLineEdit::Password);
        e->setStyle(edit_field_style());
        // A disabled field still shows a figure the clerk reads (an amount that cannot be
        // changed there): dimmed, but dark enough to read against its grey.
        QPalette pal = e->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x55, 0x55, 0x55));
        e->setPalette(pal);
        w = e;
        break;
    }
    case ControlKind::SearchField:
        w = new SearchFieldWidget(parent);
        break;
    case ControlKind::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 100);
        p->setTextVisible(false);
        w = p;
        break;
    }
    case ControlKind::ImageWell:
        w = new ImageWell(parent);
        break;
    case ControlKind::ColorWell:
        // The control number given here is what makes the well answer clicks; the plain image well
        // above keeps 0.
        w = new ImageWell(parent, window, control);
        break;
    case ControlKind::Clock: {
        auto* d = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
        d->setCalendarPopup(true);
        d->setDisplayFormat("MM/dd/yy");
        w = d;
        break;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioGroup:
    case ControlKind::PopupButton:
    case ControlKind::GroupBox:
    case ControlKind::ComboBox:
    case ControlKind::TabPanes:
    case ControlKind::MultilineEdit:
    case ControlKind::Disclosure:
    case ControlKind::ToggleButton:
    case ControlKind::MenuButton:
        w = make_common_control(kind, parent, window, control, title);
        break;
    case ControlKind::RichText:
        w = new QTextEdit(parent);
        break;
    case ControlKind::LinkLabel:
    case ControlKind::Slider:
    case ControlKind::LittleArrows:
        w = make_common_control(kind, parent, window, control, title);
        break;
    case ControlKind::ListBox: {
        auto* t = new QTableWidget(0, 1, parent);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Nobody can type into the cells; their text comes from set_list_cell.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setShowGrid(false);
        // Qt sends this signal for changes made by the program as well as by a person. list_select
        // and list_delete_rows set the quiet property while they work, so their own changes do not
        // reach the handler.
        QObject::connect(t, &QTableWidget::itemSelectionChanged, [window, control, t] {
            if (t->property("lorvik_quiet").toBool()) return;
            notify(window, control);
        });
        w = t;
        break;
    }
    }
    if (!w) return kNoWindowForControl;
    ControlRec& rec = g_controls[{window, control}];
    // The slot may still hold a record whose widget is gone; clearing it keeps the old font from
    // passing to the new control.
    rec = ControlRec{};
    rec.kind = kind;
    rec.widget = w;
    w->setGeometry(to_qrect(bounds));
    watch_pointer(w, window, control);
    // Controls in a key palette refuse the focus, so clicking one does not take it from the field
    // being typed in.
    if (window_kind(window) == WindowKind::KeyPalette) w->setFocusPolicy(Qt::NoFocus);
    // Qt keeps a child hidden when it is added to a window already on screen, so it has to be
    // shown explicitly.
    w->show();
    return 0;
}

// Has the picture rendered at the size it will take in the control, where set_control_picture
// keeps the file's full size and scales while painting. Returns -43 for a picture with an empty
// frame. Controls other than bevel buttons and wells accept the call without change.
int set_control_picture_of(int window, int control, int picture) {
    ControlRec* c = find(window, control);
    if (!c) return kNoWindowForControl;
    const Rect frame = picture_frame(picture);
    if (frame.empty()) return -43;
    // Two pixels are kept free on each side. A control of 36 by 20 leaves 32 by 16, into which a
    // square frame of 64 fits as 16 by 16. For a control smaller than the margins the area is
    // raised to 1 by 1 before fitting.
    const QSize area = c->widget->size() - QSize(4, 4);
    const QSize fitted = QSize(frame.width(), frame.height())
                             .scaled(area.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    QImage image = picture_image_at(picture, fitted.width(), fitted.height());
    if (auto* b = dynamic_cast<BevelButton*>(c->widget.data()))
        b->picture = image;
    else if (auto* well = dynamic_cast<ImageWell*>(c->widget.data())) {
        well->picture = image;
        well->has_swatch = false;
    }
    c->widget->update();
    return 0;
}

// Only a toggling bevel keeps a value: set_control_value and control_value treat the others as
// having none, so call this before setting one.
void set_bevel_toggles(int window, int control, bool toggles) {
    if (ControlRec* c = find(window, control))
        if (auto* b = dynamic_cast<BevelButton*>(c->widget.data())) b->setCheckable(toggles);
}

namespace internal {

// The widget still belongs to its parent; do not delete it, and do not keep the pointer past the
// control's disposal or the window's closing.
QWidget* control_widget(int window, int control) {
    ControlRec* c = find(window, control);
    return c ? c->widget.data() : nullptr;
}

void notify_control(int window, int control) {
    notify(window, control);
}

} // namespace internal

bool control_exists(int window, int control) {
    return find(window, control) != nullptr;
}

// A missing control also answers PushButton; ask control_exists to tell the two apart.
ControlKind control_kind(int window, int control) {
    ControlRec* c = find(window, control);
    return c ? c->kind : ControlKind::PushButton;
}

// Looks in the table directly and not through find, so a record whose widget is already gone is
// erased as well.
void dispose_control(int window, int control) {
    auto it = g_controls.find({window, control});
    if (it == g_controls.end()) return;
    // A control may go while its own event is delivered (Return ending the edit typed into it):
    // it is hidden and forgotten now, and deleted once that event is done.
    if (QWidget* w = it->second.widget.data()) {
        // The focus is given up first, because Qt moves it on to another control when a focused
        // widget is hidden.
        w->clearFocus();
        w->hide();
        w->setParent(nullptr); // out of the window's children and focus chain at once
        w->deleteLater();
    }
    g_controls.erase(it);
}

void show_control(int window, int control) {
    if (ControlRec* c = find(window, control)) c->widget->show();
}

void hide_control(int window, int control) {
    if (ControlRec* c = find(window, control)) c->widget->hide();
}

// Tests the control's own hidden flag, so a control that was not hidden itself counts as visible
// even while its window or pane is off screen.
bool control_visible(int window, int control) {
    ControlRec* c = find(window, control);
    return c && !c->widget->isHidden();
}

void set_control_enabled(int window, int control, bool enabled) {
    if (ControlRec* c = find(window, control)) c->widget->setEnabled(enabled);
}

// Affects push buttons only; a number that names any other control is ignored.
void set_default_button(int window, int control) {
    if (ControlRec* c = find(window, control))
        if (auto* push = qobject_cast<QPushButton*>(c->widget)) {
            push->setDefault(true);
            push->setAutoDefault(true);
        }
}

bool is_default_button(int window, int control) {
    ControlRec* c = find(window, control);
    auto* push = c ? qobject_cast<QPushButton*>(c->widget) : nullptr;
    return push && push->isDefault();
}

// Unlike control_visible this follows the parents: a control inside a disabled widget reads as
// disabled.
bool control_enabled(int window, int control) {
    ControlRec* c = find(window, control);
    return c && c->widget->isEnabled();
}

namespace {

// Where a control's parent lies in the window's port (a control inside a tab pane is moved).
QPoint parent_origin(int window, const ControlRec& c) {
    QWidget* content = window_content(window);
    QWidget* parent = c.widget->parentWidget();
    return content && parent && parent != content ? parent->mapTo(content, QPoint(0, 0))
                                                  : QPoint(0, 0);
}

} // namespace

void set_control_bounds(int window, int control, const Rect& bounds) {
    if (ControlRec* c = find(window, control)) {
        // Bounds are given in the port's coordinates, Qt wants the parent's. In a pane that starts
        // at (100, 50) a control asked for at (120, 80) is placed at (20, 30); control_bounds adds
        // the origin back.
        c->widget->setGeometry(to_qrect(bounds).translated(-parent_origin(window, *c)));
        rebind_widget(c->widget);
    }
}

void set_control_binding(int window, int control, const EdgeBinding& binding) {
    if (ControlRec* c = find(window, control)) bind_widget_edges(window, c->widget, binding);
}

Rect control_bounds(int window, int control) {
    ControlRec* c = find(window, control);
    return c ? from_qrect(c->widget->geometry().translated(parent_origin(window, *c))) : Rect{};
}

// ValuedControl is tried before the Qt types, so a widget that is both uses its own text handling.
// One without text falls through to the Qt types, and a widget that matches none keeps what it
// shows.
void set_control_text(int window, int control, const std::string& text) {
    ControlRec* c = find(window, control);
    if (!c) return;
    QString s = to_qstring(text);
    if (auto* v = dynamic_cast<ValuedControl*>(c->widget.data()); v && v->has_text())
        v->set_text(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(c->widget))
        b->setText(s);
    else if (auto* l = qobject_cast<QLabel*>(c->widget))
        l->setText(s);
    else if (auto* e = qobject_cast<QLineEdit*>(c->widget))
        e->setText(s);
    c->widget->update();
}

std::string control_text(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return {};
    if (auto* v = dynamic_cast<ValuedControl*>(c->widget.data()); v && v->has_text())
        return v->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) return from_qstring(b->text());
    if (auto* l = qobject_cast<QLabel*>(c->widget)) return from_qstring(l->text());
    // For a password field this is the text as typed, not the dots on screen.
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) return from_qstring(e->text());
    return {};
}

// Qt sets the flag when a person edits and clears it on setText, so set_control_text makes the
// field count as unedited again. Controls other than plain line edits answer false.
bool control_text_edited(int window, int control) {
    ControlRec* c = find(window, control);
    auto* e = c ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
    return e && e->isModified();
}

namespace {
bool g_recording_bars = false;
std::map<std::pair<int, int>, std::vector<int>> g_bar_values;
} // namespace

// Switching off clears the values as well, so read them before stopping.
void test_record_bar_values(bool on) {
    g_recording_bars = on;
    g_bar_values.clear();
}

// A bar without recorded values gets an empty list. The reference stays good until
// test_record_bar_values clears the table.
const std::vector<int>& test_bar_values(int window, int control) {
    return g_bar_values[{window, control}];
}

void set_control_value(int window, int control, int value) {
    ControlRec* c = find(window, control);
    if (!c) return;
    if (auto* p = qobject_cast<QProgressBar*>(c->widget)) {
        // QProgressBar ignores a value outside its range, which would leave the bar where it was.
        // Clamping moves it to the nearer end: 120 in a range of 0 to 100 shows 100, and 100 is
        // what the test record gets.
        p->setValue(std::clamp(value, p->minimum(), p->maximum()));
        if (g_recording_bars) g_bar_values[{window, control}].push_back(p->value());
    } else if (auto* v = dynamic_cast<ValuedControl*>(c->widget.data()))
        v->set_value(value);
    else if (auto* b = dynamic_cast<BevelButton*>(c->widget.data()); b && b->isCheckable())
        b->setChecked(value != 0); // a toggling bevel: 1 while down
}

int control_value(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return 0;
    // A bar that was never set holds a value below its minimum (-1 for a minimum of 0), which is
    // reported as the minimum.
    if (auto* p = qobject_cast<QProgressBar*>(c->widget)) return std::max(p->value(), p->minimum());
    if (auto* v = dynamic_cast<ValuedControl*>(c->widget.data())) return v->value();
    if (auto* b = dynamic_cast<BevelButton*>(c->widget.data()); b && b->isCheckable())
        return b->isChecked() ? 1 : 0;
    return 0;
}

// A maximum below the minimum is raised to it, so 10 and 5 give a range of 10 to 10. A progress
// bar given 0 and 0 shows Qt's busy state. Controls that are neither bars nor sliders are left
// alone.
void set_control_range(int window, int control, int minimum, int maximum) {
    ControlRec* c = find(window, control);
    if (!c) return;
    if (auto* p = qobject_cast<QProgressBar*>(c->widget))
        p->setRange(minimum, std::max(minimum, maximum));
    else if (auto* s = qobject_cast<QAbstractSlider*>(c->widget))
        s->setRange(minimum, std::max(minimum, maximum));
}

// Returns -1 for a missing control or one that is no clock, and then leaves `date` untouched.
int control_date(int window, int control, ControlDate& date) {
    ControlRec* c = find(window, control);
    auto* d = c ? qobject_cast<QDateTimeEdit*>(c->widget) : nullptr;
    if (!d) return -1;
    QDateTime t = d->dateTime();
    date = {t.date().year(), t.date().month(),  t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
    return 0;
}

int set_control_date(int window, int control, const ControlDate& date) {
    ControlRec* c = find(window, control);
    auto* d = c ? qobject_cast<QDateTimeEdit*>(c->widget) : nullptr;
    QDate day(date.year, date.month, date.day);
    QTime time(date.hour, date.minute, date.second);
    // Date and time are checked together before anything is set, so 30 February or hour 24 is
    // refused whole and the clock keeps its present value.
    if (!d || !day.isValid() || !time.isValid()) return -1;
    d->setDateTime(QDateTime(day, time));
    d->update();
    return 0;
}

void set_clock_time_form(int window, int control) {
    ControlRec* c = find(window, control);
    if (auto* d = c ? qobject_cast<QDateTimeEdit*>(c->widget) : nullptr) {
        // The calendar can only pick a date, which the field no longer shows.
        d->setCalendarPopup(false);
        d->setDisplayFormat("HH:mm");
    }
}

void set_control_font(int window, int control, const ControlFont& font) {
    if (ControlRec* c = find(window, control)) {
        // Stored first, because apply_font reads the font from the record.
        c->font = font;
        apply_font(*c);
    }
}

ControlFont control_font(int window, int control) {
    ControlRec* c = find(window, control);
    return c ? c->font : ControlFont{};
}

// An empty path removes the picture and succeeds. A file that cannot be read returns before
// anything is changed, so the old picture stays.
int set_control_picture(int window, int control, const std::string& path) {
    ControlRec* c = find(window, control);
    if (!c) return kNoWindowForControl;
    QImage image = path.empty() ? QImage() : read_picture(path);
    if (!path.empty() && image.isNull()) return -43; // not found or not a picture
    if (auto* b = dynamic_cast<BevelButton*>(c->widget.data()))
        b->picture = image;
    else if (auto* well = dynamic_cast<ImageWell*>(c->widget.data())) {
        well->picture = image;
        well->has_swatch = false;
    }
    c->widget->update();
    return 0;
}

void set_bevel_alignment(int window, int control, BevelTextPlace text, BevelGraphicAlign graphic) {
    if (ControlRec* c = find(window, control))
        if (auto* b = dynamic_cast<BevelButton*>(c->widget.data())) {
            b->text_place = text;
            b->graphic = graphic;
            b->update();
        }
}

void bevel_alignment(int window, int control, BevelTextPlace& text, BevelGraphicAlign& graphic) {
    // Set before the lookup, so the caller gets defined values for a missing control or another
    // kind.
    text = BevelTextPlace::Center;
    graphic = BevelGraphicAlign::Center;
    if (ControlRec* c = find(window, control))
        if (auto* b = dynamic_cast<BevelButton*>(c->widget.data())) {
            text = b->text_place;
            graphic = b->graphic;
        }
}

void set_image_well_color(int window, int control, const RGBColor& color, int inset) {
    if (ControlRec* c = find(window, control))
        if (auto* well = dynamic_cast<ImageWell*>(c->widget.data())) {
            well->has_swatch = true;
            well->swatch = color;
            // A negative inset would stretch the swatch past the widget's edges.
            well->inset = std::max(0, inset);
            well->update();
        }
}

// False when the well shows no swatch or the control is no well; `color` is then left as it was.
bool image_well_color(int window, int control, RGBColor& color) {
    if (ControlRec* c = find(window, control))
        if (auto* well = dynamic_cast<ImageWell*>(c->widget.data()); well && well->has_swatch) {
            color = well->swatch;
            return true;
        }
    return false;
}

void set_keyboard_focus(int window, int control) {
    if (control == 0) {
        // No control: the window's field gives the focus up.
        QWidget* top = window_content(window);
        // focusWidget names the child that holds the window's focus even while another window is
        // active.
        if (QWidget* focus = top ? top->focusWidget() : nullptr) focus->clearFocus();
        return;
    }
    if (ControlRec* c = find(window, control)) c->widget->setFocus(Qt::OtherFocusReason);
}

void select_control_text(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return;
    QWidget* w = c->widget;
    // A combo box keeps its editable text in an inner line edit. One that is not editable has
    // none, and the casts below then find nothing to select.
    if (auto* box = qobject_cast<QComboBox*>(w)) w = box->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) text->selectAll();
}

// Answers for line edits and editable combo boxes; other kinds give an empty string.
std::string control_selected_text(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return {};
    QWidget* w = c->widget;
    if (auto* box = qobject_cast<QComboBox*>(w)) w = box->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return from_qstring(line->selectedText());
    return {};
}

int keyboard_focus(int window) {
    QWidget* top = window_content(window);
    QWidget* focus = top ? top->focusWidget() : nullptr;
    // The test for a live widget matters when nothing has the focus: a record whose widget is gone
    // would otherwise match the null focus.
    for (const auto& [key, rec] : g_controls)
        if (key.first == window && rec.widget && rec.widget == focus) return key.second;
    return 0;
}

// Works on whichever field holds the window's focus, so it takes no control number. True means a
// text field was there to take the command, even if nothing was selected; false leaves the command
// to the caller.
bool edit_field_clipboard(int window, FieldClipboard op) {
    QWidget* top = window_content(window);
    QWidget* focus = top ? top->focusWidget() : nullptr;
    if (auto* box = qobject_cast<QComboBox*>(focus)) focus = box->lineEdit();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (op == FieldClipboard::Cut) line->cut();
        if (op == FieldClipboard::Copy) line->copy();
        if (op == FieldClipboard::Paste) line->paste();
        return true;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) {
        if (op == FieldClipboard::Cut) text->cut();
        if (op == FieldClipboard::Copy) text->copy();
        if (op == FieldClipboard::Paste) text->paste();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        if (op == FieldClipboard::Cut) text->cut();
        if (op == FieldClipboard::Copy) text->copy();
        if (op == FieldClipboard::Paste) text->paste();
        return true;
    }
    return false;
}

std::string clipboard_text() {
    // The clipboard can be reached only through a running application.
    if (!QApplication::instance()) return {};
    return from_qstring(QApplication::clipboard()->text());
}

void set_clipboard_text(const std::string& text) {
    if (QApplication::instance()) QApplication::clipboard()->setText(to_qstring(text));
}

// For a line edit only a person's typing is reported; a multi-line field's signal also fires when
// the program changes the text. Each call adds a connection, so call it once per control or a
// single key is reported twice.
void set_control_reports_typing(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return;
    if (auto* line = qobject_cast<QLineEdit*>(c->widget.data()))
        QObject::connect(line, &QLineEdit::textEdited,
                         [window, control](const QString&) { notify(window, control); });
    else if (auto* text = qobject_cast<QPlainTextEdit*>(c->widget.data()))
        QObject::connect(text, &QPlainTextEdit::textChanged,
                         [window, control] { notify(window, control); });
}

void set_edit_key_filter(int window, int control, EditKeyFilter filter) {
    ControlRec* c = find(window, control);
    if (!c) return;
    QWidget* field = c->widget;
    // The keys of an editable combo box arrive at its inner line edit, so the watch has to sit
    // there.
    if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
        field = box->lineEdit();
    if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field)) return;
    // A watch already on the field is reused, so a new filter replaces the old one instead of both
    // being asked. An empty filter lets every key through again.
    EditKeyWatch* watch = nullptr;
    for (QObject* child : field->children()) // the watch has no meta-object of its own
        if (auto* w = dynamic_cast<EditKeyWatch*>(child)) watch = w;
    if (!watch) {
        // Being a child of the field, the watch is deleted with it and is found again by the
        // search above.
        watch = new EditKeyWatch(field, window, control);
        field->installEventFilter(watch);
    }
    watch->filter = std::move(filter);
}

// There is one handler for all windows; setting another replaces it, and an empty one silences the
// controls.
void set_control_action_handler(std::function<void(int, int)> handler) {
    g_action_handler = std::move(handler);
}

int snapshot_control(int window, int control) {
    ControlRec* c = find(window, control);
    if (!c) return 0;
    // grab renders the widget itself instead of copying the screen, so a control covered by
    // another window still comes out whole.
    QImage shot = c->widget->grab().toImage();
    int port = create_offscreen_port(shot.width(), shot.height());
    if (QImage* image = port_image(port)) {
        QPainter g(image);
        g.drawImage(0, 0, shot);
    }
    return port;
}

// --- list boxes ----------------------------------------------------------------------------------

int create_list_box(int window, int control, const Rect& bounds, int rows, int columns,
                    int cell_width, int cell_height) {
    // Goes through create_control, so the number, the error codes and the selection reports work
    // as for other controls.
    int err = create_control(window, control, ControlKind::ListBox, bounds);
    if (err) return err;
    QTableWidget* t = list_of(window, control);
    t->setColumnCount(std::max(1, columns));
    t->setRowCount(std::max(0, rows));
    // Without a width the last column takes up the space that is left, so a list of one column
    // fills its box.
    if (cell_width > 0)
        t->horizontalHeader()->setDefaultSectionSize(cell_width);
    else
        t->horizontalHeader()->setStretchLastSection(true);
    if (cell_height > 0) {
        // Qt's smallest row height depends on the style and may exceed the height asked for, so
        // the limit is lowered first.
        t->verticalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->setDefaultSectionSize(cell_height);
    }
    return 0;
}

bool is_list_box(int window, int control) {
    return list_of(window, control) != nullptr;
}

int list_rows(int window, int control) {
    QTableWidget* t = list_of(window, control);
    return t ? t->rowCount() : 0;
}

int list_columns(int window, int control) {
    QTableWidget* t = list_of(window, control);
    return t ? t->columnCount() : 0;
}

std::string list_cell(int window, int control, int row, int column) {
    QTableWidget* t = list_of(window, control);
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount())
        return {};
    // A cell has no item until set_list_cell writes to it; it reads as empty, just like a cell
    // outside the table.
    QTableWidgetItem* item = t->item(row, column);
    return item ? from_qstring(item->text()) : std::string();
}

void set_list_cell(int window, int control, int row, int column, const std::string& text) {
    QTableWidget* t = list_of(window, control);
    if (!t || row < 0 || column < 0 || row >= t->rowCount() || column >= t->columnCount()) return;
    // Keeps the first 255 bytes of a longer text, counted before the conversion to a QString.
    std::string cut = text.substr(0, 255);
    if (QTableWidgetItem* item = t->item(row, column))
        item->setText(to_qstring(cut));
    else
        t->setItem(row, column, new QTableWidgetItem(to_qstring(cut)));
}

void list_insert_rows(int window, int control, int row, int count) {
    QTableWidget* t = list_of(window, control);
    if (!t || count <= 0) return;
    // A row past the end appends: with 5 rows, 9 becomes 5. Inserting again and again at one index
    // keeps the new rows together, so 2 rows put in at 1 move the old row 1 to 3.
    row = std::clamp(row, 0, t->rowCount());
    for (int i = 0; i < count; ++i)
        t->insertRow(row);
}

void list_delete_rows(int window, int control, int row, int count) {
    QTableWidget* t = list_of(window, control);
    if (!t || row < 0 || count <= 0) return;
    // Removing the selected row changes the selection, which must not reach the handler as a
    // person's choice.
    t->setProperty("lorvik_quiet", true);
    // The rows below move up after each removal, so the index stays put: 2 rows from 1 removes the
    // old rows 1 and 2. The loop ends early when the table runs out.
    for (int i = 0; i < count && row < t->rowCount(); ++i)
        t->removeRow(row);
    t->setProperty("lorvik_quiet", false);
}

bool list_selection(int window, int control, int& row, int& column) {
    QTableWidget* t = list_of(window, control);
    if (!t) return false;
    QModelIndexList picked = t->selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return false;
    // Model indexes sort by row and then by column, so the first is the topmost cell. With nothing
    // selected the function has already returned, leaving `row` and `column` untouched.
    std::sort(picked.begin(), picked.end());
    row = picked.first().row();
    column = picked.first().column();
    return true;
}

void list_select(int window, int control, int row, int column) {
    QTableWidget* t = list_of(window, control);
    if (!t) return;
    t->setProperty("lorvik_quiet", true);
    t->clearSelection();
    // A cell outside the table, such as row -1, only clears the selection.
    if (row >= 0 && row < t->rowCount() && column >= 0 && column < t->columnCount())
        t->setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
    t->setProperty("lorvik_quiet", false);
}

} // namespace platform
