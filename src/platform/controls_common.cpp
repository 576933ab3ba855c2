// The common controls over Qt widgets (see controls_common.h).
//
// Each widget knows its window and control number and tells the control action handler when a
// person used it; values set by the program are set with the widget's signals blocked, so the
// program never hears of its own changes.
#include "platform/controls_common.h"

#include "platform/controls_internal.h"
#include "platform/menus.h"
#include "platform/window_internal.h"

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

using namespace internal;

namespace {

// What every common control knows: where it lives.
struct Place {
    int window = 0;
    int control = 0;
    // Const so that the widgets' lambdas, which hold a copy of the Place and are not mutable, can
    // call it.
    void tell() const { notify_control(window, control); }
};

// Fills a combo box (or menu) with the items of a numbered menu, keeping item numbers as indexes.
void fill_from_menu(QComboBox* box, int16_t menu) {
    // Clearing and refilling move the box's current index several times. With the signals blocked
    // none of these moves is heard outside.
    QSignalBlocker quiet(box);
    // The choice has to be read before clear(), which sets the index to -1.
    int keep = box->currentIndex();
    box->clear();
    for (int16_t item = 1; item <= menu_count(menu); ++item) {
        if (menu_item_is_separator(menu, item)) {
            // A separator takes up a row of its own so that the items after it keep their numbers.
            // With a separator as item 2, item 3 still lands at index 2.
            box->addItem(QString());
            // Qt's standard item model keeps an item's flags under this role. Flags of 0 make the
            // row neither enabled nor selectable.
            box->setItemData(item - 1, 0, Qt::UserRole - 1); // not choosable
            continue;
        }
        box->addItem(to_qstring(menu_item_title(menu, item)));
        if (!menu_item_enabled(menu, item)) box->setItemData(item - 1, 0, Qt::UserRole - 1);
    }
    // A menu that has shrunk falls back to its last item: index 4 kept over 3 items becomes 2. An
    // empty menu gives -1. The call also restores a kept -1, because adding the first item to an
    // empty box can make that item current.
    box->setCurrentIndex(std::min(keep, box->count() - 1));
}

// The value is the check mark itself, so set_value(5) reads back as 1.
class CheckBox : public QCheckBox, public ValuedControl {
public:
    CheckBox(QWidget* parent, Place at) : QCheckBox(parent) {
        connect(this, &QCheckBox::clicked, [at] { at.tell(); });
    }
    int value() const override { return isChecked() ? 1 : 0; }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        setChecked(v != 0);
    }
};

// The value is the id of the checked button in the group. Ids are given out from 1 in title order,
// which keeps 0 free for "none chosen".
class RadioGroup : public QWidget, public ValuedControl {
public:
    RadioGroup(QWidget* parent, Place at) : QWidget(parent), group_(this) {
        group_.setExclusive(true);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(2);
        connect(&group_, &QButtonGroup::idClicked, [at](int) { at.tell(); });
    }
    void set_titles(const std::vector<std::string>& titles) {
        // buttons() returns its list by value, so taking buttons out of the group does not disturb
        // the loop. Deleting a button also takes it out of the layout.
        for (QAbstractButton* b : group_.buttons()) {
            group_.removeButton(b);
            delete b;
        }
        int id = 1;
        for (const std::string& t : titles) {
            auto* b = new QRadioButton(to_qstring(t), this);
            group_.addButton(b, id++);
            layout()->addWidget(b);
            // A child made after its parent is on screen starts hidden, so titles set later need
            // this.
            b->show();
        }
    }
    QAbstractButton* button(int id) const { return group_.button(id); }
    // checkedId() is -1 when no button is checked, which becomes 0 here.
    int value() const override { return std::max(0, group_.checkedId()); }
    void set_value(int v) override {
        QSignalBlocker quiet(&group_);
        if (QAbstractButton* b = group_.button(v)) {
            // The group is exclusive, so checking this button unchecks the one before it.
            b->setChecked(true);
        } else if (QAbstractButton* on = group_.checkedButton()) {
            // An exclusive group does not let its checked button be unchecked, so the rule is
            // lifted for that one step. This branch runs for 0 and for any number without a
            // button, and leaves none chosen.
            group_.setExclusive(false);
            on->setChecked(false);
            group_.setExclusive(true);
        }
    }
    int maximum() const override { return int(group_.buttons().size()); }

private:
    QButtonGroup group_;
};

// A title, when set, is drawn at the left of the bounds and the box takes the rest; a click on
// the title opens the menu as a click on the box does.
class PopupButton : public QComboBox, public ValuedControl {
public:
    PopupButton(QWidget* parent, Place at) : QComboBox(parent), at_(at) {
        // Qt sends activated only for a person's choice, and also when the same item is chosen
        // again. A choice made through setCurrentIndex does not send it.
        connect(this, &QComboBox::activated, [at](int) { at.tell(); });
    }
    void set_menu(int16_t menu) {
        menu_ = menu;
        fill_from_menu(this, menu_);
    }
    // A width of 0 or less means that title_area() measures the text instead. The title is painted
    // by paintEvent(), so a change needs a repaint.
    void set_title(const std::string& title, int width) {
        title_ = to_qstring(title);
        title_width_ = width;
        update();
    }
    bool has_text() const override { return true; }
    std::string text() const override { return from_qstring(title_); }
    // Changing the text keeps the width that was set with the earlier title.
    void set_text(const std::string& t) override { set_title(t, title_width_); }
    void showPopup() override {
        // The menu may have changed since the last fill, so titles and enabled states are read
        // again just before the list opens.
        fill_from_menu(this, menu_);
        QComboBox::showPopup();
    }
    int value() const override { return currentIndex() + 1; }
    void set_value(int v) override {
        // The refill comes first so that the range check below uses the menu's present item count.
        // Its signal blocker ends with the call, which is why another one follows.
        fill_from_menu(this, menu_);
        QSignalBlocker quiet(this);
        // Item numbers run from 1 and indexes from 0: item 3 is index 2. A number outside the menu
        // clears the choice, and value() then gives 0.
        setCurrentIndex(v >= 1 && v <= count() ? v - 1 : -1);
    }
    int maximum() const override { return count(); }
    void choose(int item) {
        fill_from_menu(this, menu_);
        if (item < 1 || item > count()) return;
        setCurrentIndex(item - 1);
        // setCurrentIndex() does not send activated, so the handler has to be told here.
        at_.tell();
    }

protected:
    // Without a title the stock drawing is used. With one, the title and the box are painted side
    // by side in the same widget. Since the title is part of the widget, a click on it reaches the
    // combo box without further code.
    void paintEvent(QPaintEvent* e) override {
        if (title_.isEmpty()) {
            QComboBox::paintEvent(e);
            return;
        }
        QStylePainter p(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        const int w = title_area();
        // The title is not part of the style's own drawing, so its disabled colour is picked by
        // hand.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(QRect(0, 0, w - kTitleGap, height()), Qt::AlignRight | Qt::AlignVCenter, title_);
        // Both the frame with the arrow and the chosen item's text are laid out from this
        // rectangle. For a set width of 80 in a control 200 wide, the title ends at 76 and the box
        // runs from 80 to the right edge.
        opt.rect.setLeft(w);
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        p.drawControl(QStyle::CE_ComboBoxLabel, opt);
    }

private:
    static constexpr int kTitleGap = 4;
    static constexpr int kLeastBox = 16; // a long title still leaves the arrow
    // The title's share of the bounds: its set width, else the text's own width and a gap.
    int title_area() const {
        // A title 40 pixels wide with no set width takes 40 + 4 + 2 = 46.
        int w = title_width_ > 0 ? title_width_
                                 : fontMetrics().horizontalAdvance(title_) + kTitleGap + 2;
        // A set width of 80 in a control 60 wide is cut to 60 - 16 = 44. The inner max keeps the
        // upper limit from going below 0 in a very narrow control, since std::clamp needs its
        // limits in order.
        return std::clamp(w, 0, std::max(0, width() - kLeastBox));
    }

    Place at_;
    int16_t menu_ = 0;
    QString title_;
    int title_width_ = 0;
};

// The text is what counts here and the list only offers values for it. The value is therefore
// looked up from the text and not taken from the current index, which can differ from what was
// typed.
class ComboBox : public QComboBox, public ValuedControl {
public:
    ComboBox(QWidget* parent, Place at) : QComboBox(parent), at_(at) {
        setEditable(true);
        // Without this, pressing Return would add the typed text to the list and so change
        // maximum() and the numbering.
        setInsertPolicy(QComboBox::NoInsert);
        connect(this, &QComboBox::activated, [at](int) { at.tell(); });
    }
    // The chosen list item 1-n; 0 when the text is not one of them.
    int value() const override {
        // The first match wins. When choices 2 and 5 have the same text, the value is 2 even after
        // 5 was picked.
        int i = findText(currentText(), Qt::MatchExactly);
        return i >= 0 ? i + 1 : 0;
    }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        // A number outside the list, 0 included, leaves the text as it is, unlike in a pop-up
        // button, where it clears the choice.
        if (v >= 1 && v <= count()) setCurrentIndex(v - 1);
    }
    int maximum() const override { return count(); }
    bool has_text() const override { return true; }
    std::string text() const override { return from_qstring(currentText()); }
    void set_text(const std::string& t) override {
        QSignalBlocker quiet(this);
        setEditText(to_qstring(t));
    }
    void choose(int item) {
        if (item < 1 || item > count()) return;
        setCurrentIndex(item - 1);
        at_.tell();
    }

private:
    Place at_;
};

// Tabs over panes: the pane of the chosen tab shows, the others hide.
class TabPanes : public QWidget, public ValuedControl {
public:
    TabPanes(QWidget* parent, Place at) : QWidget(parent), tabs_(new QTabBar(this)) {
        // currentChanged is sent for changes by the program as well as by a person. Code that
        // moves the current tab without telling must block the bar's signals and then call
        // show_only() itself, as set_titles() and set_value() do.
        connect(tabs_, &QTabBar::currentChanged, [this, at](int index) {
            show_only(index + 1);
            at.tell();
        });
    }
    void set_titles(const std::vector<std::string>& titles) {
        // Removing and adding tabs moves the current tab, which would tell the handler and show
        // panes while the two lists are out of step.
        QSignalBlocker quiet(tabs_);
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        // The panes own what embed_in_pane() has put into them, so those widgets are deleted along
        // with their pane.
        for (QWidget* p : panes_)
            delete p;
        panes_.clear();
        for (const std::string& t : titles) {
            tabs_->addTab(to_qstring(t));
            auto* pane = new QWidget(this);
            panes_.push_back(pane);
        }
        // New panes have no size yet and no resize event follows a change of titles, so they are
        // laid out here.
        place();
        // With no titles the current index is -1, so this asks for pane 0 and shows none.
        show_only(tabs_->currentIndex() + 1);
    }
    // Panes are numbered from 1 like the tabs. A number outside them gives null, which callers
    // must test.
    QWidget* pane(int p) const {
        return p >= 1 && p <= int(panes_.size()) ? panes_[size_t(p - 1)] : nullptr;
    }
    QTabBar* bar() const { return tabs_; }
    int value() const override { return tabs_->currentIndex() + 1; }
    void set_value(int v) override {
        if (v < 1 || v > tabs_->count()) return;
        QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(v - 1);
        show_only(v);
    }
    int maximum() const override { return tabs_->count(); }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    // The tab bar takes the height it asks for and the panes share the rest, one on top of
    // another. With a bar 24 high in a control 200 high, each pane starts at 24 and is 176 high. A
    // control lower than its bar gives panes of height 0.
    void place() {
        int h = tabs_->sizeHint().height();
        tabs_->setGeometry(0, 0, width(), h);
        for (QWidget* p : panes_)
            p->setGeometry(0, h, width(), std::max(0, height() - h));
    }
    // Sets the visibility of each pane afresh, so it overrides whatever set_pane_visible() did
    // before.
    void show_only(int v) {
        for (int p = 1; p <= int(panes_.size()); ++p)
            panes_[size_t(p - 1)]->setVisible(p == v);
    }
    QTabBar* tabs_;
    std::vector<QWidget*> panes_;
};

class MultilineEdit : public QPlainTextEdit, public ValuedControl {
public:
    // The Place is not kept and no signal is connected, so this class tells nothing about typing
    // by itself.
    MultilineEdit(QWidget* parent, Place) : QPlainTextEdit(parent) {}
    int value() const override { return 0; }
    void set_value(int) override {}
    bool has_text() const override { return true; }
    std::string text() const override { return from_qstring(toPlainText()); }
    void set_text(const std::string& t) override {
        QSignalBlocker quiet(this);
        setPlainText(to_qstring(t));
    }
};

// Two signals share the work: toggled turns the arrow whenever the state changes, and clicked
// tells the handler only when a person did it.
class Disclosure : public QToolButton, public ValuedControl {
public:
    Disclosure(QWidget* parent, Place at) : QToolButton(parent) {
        setCheckable(true);
        setAutoRaise(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setArrowType(Qt::RightArrow);
        connect(this, &QToolButton::toggled,
                [this](bool open) { setArrowType(open ? Qt::DownArrow : Qt::RightArrow); });
        connect(this, &QToolButton::clicked, [at] { at.tell(); });
    }
    int value() const override { return isChecked() ? 1 : 0; }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        setChecked(v != 0);
        // The blocked signals also silence toggled, so the arrow has to be turned by hand to match
        // the new state.
        setArrowType(v != 0 ? Qt::DownArrow : Qt::RightArrow);
    }
};

class ToggleButton : public QPushButton, public ValuedControl {
public:
    ToggleButton(QWidget* parent, Place at) : QPushButton(parent) {
        setCheckable(true);
        // In a dialog an auto-default button can become the one that Return presses. This keeps a
        // toggle out of that.
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, [at] { at.tell(); });
    }
    int value() const override { return isChecked() ? 1 : 0; }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        setChecked(v != 0);
    }
};

// A bevel button whose press opens the items of a numbered menu.
class MenuButton : public QToolButton, public ValuedControl {
public:
    MenuButton(QWidget* parent, Place at)
        : QToolButton(parent), at_(at), menu_widget_(new QMenu(this)) {
        setPopupMode(QToolButton::InstantPopup);
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        setMenu(menu_widget_);
        // The items are built again each time the menu opens, so they follow changes to the
        // numbered menu.
        connect(menu_widget_, &QMenu::aboutToShow, [this] { fill(); });
    }
    void set_menu(int16_t menu) {
        menu_ = menu;
        fill();
    }
    int value() const override { return chosen_; }
    // The number is stored without a look at the menu, so it may be higher than maximum().
    // Negative values become 0.
    void set_value(int v) override { chosen_ = std::max(0, v); }
    int maximum() const override { return menu_count(menu_); }
    // Both a pick from the open menu and test_choose_control_item() come through here. The item is
    // checked against the numbered menu as it is now, which may differ from what it was when the
    // actions were built.
    void choose(int item) {
        if (item < 1 || item > menu_count(menu_) || menu_item_is_separator(menu_, int16_t(item)) ||
            !menu_item_enabled(menu_, int16_t(item)))
            return;
        chosen_ = item;
        at_.tell();
    }

private:
    void fill() {
        menu_widget_->clear();
        for (int16_t item = 1; item <= menu_count(menu_); ++item) {
            if (menu_item_is_separator(menu_, item)) {
                menu_widget_->addSeparator();
                continue;
            }
            QAction* a = menu_widget_->addAction(to_qstring(menu_item_title(menu_, item)));
            a->setEnabled(menu_item_enabled(menu_, item));
            // The number is captured by value and counts separators too, so the third item reports
            // 3 even when the second is a separator.
            connect(a, &QAction::triggered, [this, item] { choose(item); });
        }
    }
    Place at_;
    QMenu* menu_widget_;
    int16_t menu_ = 0;
    int chosen_ = 0;
};

// Gives null when there is no widget or when it is of another class, which is how calls on the
// wrong kind of control come to do nothing. The create functions use the result untested, relying
// on a status of 0 to mean that the widget is in place.
template <class T> T* common(int window, int control) {
    return dynamic_cast<T*>(control_widget(window, control));
}

} // namespace

namespace internal {

std::function<void(int, int)> g_link_handler; // links' own handler; none: the control handler

// A static text that acts as a link: the link colour, the pointing hand over it while it is
// enabled, full red while pressed, and an action only when the button is released inside it.
class LinkLabel : public QLabel, public ValuedControl {
public:
    LinkLabel(QWidget* parent, Place at) : QLabel(parent), at_(at) {
        setCursor(Qt::PointingHandCursor);
        setWordWrap(true); // a link given two lines' height breaks between words
        paint(false);
    }
    // Stays 1 for as long as the button is held, even while the pointer is outside the label. Only
    // the colour follows the pointer.
    int value() const override { return pressed_ ? 1 : 0; }
    void set_value(int) override {}
    bool has_text() const override { return true; }
    std::string text() const override { return from_qstring(QLabel::text()); }
    void set_text(const std::string& t) override { setText(to_qstring(t)); }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = true;
        paint(true);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!pressed_) return;
        // The pressed widget keeps receiving the moves when the pointer leaves it, so the red goes
        // out outside and comes back on return.
        paint(rect().contains(e->position().toPoint()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!pressed_) return;
        // The press is ended and the colour restored before any handler runs, so a handler that
        // asks finds the link at rest. Letting go of another button while the left one is held
        // also ends the press, but without an action.
        pressed_ = false;
        paint(false);
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
        if (g_link_handler)
            g_link_handler(at_.window, at_.control);
        else
            at_.tell();
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::EnabledChange)
            setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QLabel::changeEvent(e);
    }

private:
    void paint(bool down) {
        // The link colour (16512, 0, 32323 of 65535); pressed: full red, its green, no blue.
        QPalette p = palette();
        // Each 16-bit part is divided by 257 to fit Qt's 0-255 range: 16512 gives 64 and 32323
        // gives 126. The colour is set for all widget states, disabled included.
        p.setColor(QPalette::WindowText, down ? QColor(255, 0, 0) : QColor(64, 0, 126));
        setPalette(p);
        shown_down_ = down;
        update();
    }
    Place at_;
    bool pressed_ = false;
    bool shown_down_ = false;

public:
    bool shown_pressed() const { return shown_down_; }
};

// A horizontal slider; a person's move is told once, when it ends.
class Slider : public QSlider, public ValuedControl {
public:
    Slider(QWidget* parent, Place at) : QSlider(Qt::Horizontal, parent) {
        connect(this, &QSlider::sliderReleased, [at] { at.tell(); });
        // A click on the groove or a key steps the value; the new value is set after the action.
        connect(this, &QSlider::actionTriggered, this, [this, at](int action) {
            // Moves made by dragging are left out because sliderReleased tells of them at the end.
            // The others are queued, so the handler runs once the slider has taken its new value.
            // With the slider as its context, a call still waiting is dropped if the slider is
            // destroyed.
            if (action != QAbstractSlider::SliderMove)
                QMetaObject::invokeMethod(
                    this, [at] { at.tell(); }, Qt::QueuedConnection);
        });
    }
    // The class name is needed: a plain value() would call this same method without end.
    int value() const override { return QSlider::value(); }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        // Qt holds the value inside the range, so 150 in a range of 0 to 100 becomes 100.
        setValue(v);
    }
    int maximum() const override { return QSlider::maximum(); }
};

// Up and down arrows over a value: each press steps it by one inside the range and is told,
// again and again while the button is held.
class LittleArrows : public QAbstractSlider, public ValuedControl {
public:
    // The abstract slider supplies only the value and its range; all that is seen and clicked is
    // the two buttons in the layout. The step of 1 comes first, which puts the up arrow on top.
    LittleArrows(QWidget* parent, Place at) : QAbstractSlider(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int step : {1, -1}) {
            auto* b = new QToolButton(this);
            b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setAutoRepeat(true);
            // Tool buttons keep to their preferred size by default; expanding lets the two fill
            // the bounds and share the height.
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, at, step] {
                // The value stops at the ends of the range, but the press is told all the same: at
                // a maximum of 10, the up arrow leaves 10 and still calls the handler.
                setValue(QAbstractSlider::value() + step);
                at.tell();
            });
        }
    }
    int value() const override { return QAbstractSlider::value(); }
    void set_value(int v) override {
        QSignalBlocker quiet(this);
        setValue(v);
    }
    int maximum() const override { return QAbstractSlider::maximum(); }
};

// Builds the bare widget as a child of the parent, which then owns it. Titles of radio buttons and
// tabs, menus and choices are not known here; the create functions below fill them in afterwards.
// A null result means that the kind is not built here.
QWidget* make_common_control(ControlKind kind, QWidget* parent, int window, int control,
                             const std::string& title) {
    Place at{window, control};
    QString text = to_qstring(title);
    switch (kind) {
    case ControlKind::CheckBox: {
        auto* w = new CheckBox(parent, at);
        w->setText(text);
        return w;
    }
    case ControlKind::RadioGroup:
        return new RadioGroup(parent, at);
    case ControlKind::PopupButton:
        return new PopupButton(parent, at);
    case ControlKind::GroupBox:
        // A plain Qt widget without the value interface, so control_maximum() gives 0 for it.
        return new QGroupBox(text, parent);
    case ControlKind::ComboBox:
        return new ComboBox(parent, at);
    case ControlKind::TabPanes:
        return new TabPanes(parent, at);
    case ControlKind::MultilineEdit: {
        auto* w = new MultilineEdit(parent, at);
        w->set_text(title);
        return w;
    }
    case ControlKind::Disclosure: {
        auto* w = new Disclosure(parent, at);
        w->setText(text);
        return w;
    }
    case ControlKind::ToggleButton: {
        auto* w = new ToggleButton(parent, at);
        w->setText(text);
        return w;
    }
    case ControlKind::MenuButton: {
        auto* w = new MenuButton(parent, at);
        w->setText(text);
        return w;
    }
    case ControlKind::LinkLabel: {
        auto* w = new LinkLabel(parent, at);
        w->setText(text);
        return w;
    }
    case ControlKind::Slider:
        return new Slider(parent, at);
    case ControlKind::LittleArrows:
        return new LittleArrows(parent, at);
    default:
        return nullptr;
    }
}

} // namespace internal

int create_check_box(int window, int control, const Rect& bounds, const std::string& title) {
    return create_control(window, control, ControlKind::CheckBox, bounds, title);
}

int create_radio_group(int window, int control, const Rect& bounds,
                       const std::vector<std::string>& titles) {
    int err = create_control(window, control, ControlKind::RadioGroup, bounds);
    // The widget is only touched after a status of 0; otherwise the status goes back to the caller
    // unchanged. The other create functions that fill their widget follow the same order.
    if (err == 0) common<RadioGroup>(window, control)->set_titles(titles);
    return err;
}

int create_popup_button(int window, int control, const Rect& bounds, int16_t menu) {
    int err = create_control(window, control, ControlKind::PopupButton, bounds);
    if (err == 0) common<PopupButton>(window, control)->set_menu(menu);
    return err;
}

int create_popup_button(int window, int control, const Rect& bounds, int16_t menu,
                        const std::string& title, int title_width) {
    int err = create_popup_button(window, control, bounds, menu);
    if (err == 0) common<PopupButton>(window, control)->set_title(title, title_width);
    return err;
}

int create_group_box(int window, int control, const Rect& bounds, const std::string& title) {
    return create_control(window, control, ControlKind::GroupBox, bounds, title);
}

int create_combo_box(int window, int control, const Rect& bounds,
                     const std::vector<std::string>& choices) {
    int err = create_control(window, control, ControlKind::ComboBox, bounds);
    if (err == 0) set_combo_choices(window, control, choices);
    return err;
}

int create_tab_panes(int window, int control, const Rect& bounds,
                     const std::vector<std::string>& titles) {
    int err = create_control(window, control, ControlKind::TabPanes, bounds);
    if (err == 0) common<TabPanes>(window, control)->set_titles(titles);
    return err;
}

int create_multiline_edit(int window, int control, const Rect& bounds, const std::string& text) {
    return create_control(window, control, ControlKind::MultilineEdit, bounds, text);
}

int create_disclosure(int window, int control, const Rect& bounds, const std::string& title) {
    return create_control(window, control, ControlKind::Disclosure, bounds, title);
}

int create_slider(int window, int control, const Rect& bounds, int minimum, int maximum, int value,
                  bool ticks) {
    const int err = create_control(window, control, ControlKind::Slider, bounds);
    if (err != 0) return err;
    // The range must come before the value. A new Qt slider runs from 0 to 99, so a value of 300
    // set first would be cut to 99 even if the range asked for were 0 to 500.
    set_control_range(window, control, minimum, maximum);
    set_control_value(window, control, value);
    if (ticks)
        if (auto* s = dynamic_cast<QSlider*>(control_widget(window, control))) {
            s->setTickPosition(QSlider::TicksBelow);
            // About ten steps over the range: 0 to 100 gives a mark every 10. A range of 0 to 5
            // would divide to 0, which leaves the spacing to Qt, so 1 is the least.
            s->setTickInterval(std::max(1, (maximum - minimum) / 10));
        }
    return 0;
}

int create_little_arrows(int window, int control, const Rect& bounds, int minimum, int maximum,
                         int value) {
    const int err = create_control(window, control, ControlKind::LittleArrows, bounds);
    if (err != 0) return err;
    // As with the slider, the range is set first so that the value is held to the right limits.
    set_control_range(window, control, minimum, maximum);
    set_control_value(window, control, value);
    return 0;
}

int create_link_label(int window, int control, const Rect& bounds, const std::string& title) {
    return create_control(window, control, ControlKind::LinkLabel, bounds, title);
}

void set_link_action_handler(std::function<void(int window, int control)> handler) {
    // An empty handler sends link clicks back to the control action handler.
    g_link_handler = std::move(handler);
}

bool link_label_shows_pressed(int window, int control) {
    auto* w = dynamic_cast<LinkLabel*>(control_widget(window, control));
    // False while the pointer is dragged outside a held link, although its value is still 1 then.
    return w && w->shown_pressed();
}

int create_toggle_button(int window, int control, const Rect& bounds, const std::string& title) {
    return create_control(window, control, ControlKind::ToggleButton, bounds, title);
}

int create_menu_button(int window, int control, const Rect& bounds, const std::string& title,
                       int16_t menu) {
    int err = create_control(window, control, ControlKind::MenuButton, bounds, title);
    if (err == 0) common<MenuButton>(window, control)->set_menu(menu);
    return err;
}

int control_maximum(int window, int control) {
    if (auto* v = dynamic_cast<ValuedControl*>(control_widget(window, control)))
        return v->maximum();
    return 0;
}

void set_combo_choices(int window, int control, const std::vector<std::string>& choices) {
    auto* box = common<ComboBox>(window, control);
    if (!box) return;
    QSignalBlocker quiet(box);
    // Clearing the list also empties the edit field, so the text is saved here and put back at the
    // end. A new list therefore never changes what the field shows, though value() may find the
    // text at another number or not at all.
    QString text = box->currentText();
    box->clear();
    for (const std::string& c : choices)
        box->addItem(to_qstring(c.substr(0, 255)));
    box->setEditText(text);
}

std::vector<std::string> combo_choices(int window, int control) {
    std::vector<std::string> out;
    if (auto* box = common<ComboBox>(window, control))
        for (int i = 0; i < box->count(); ++i)
            out.push_back(from_qstring(box->itemText(i)));
    return out;
}

void embed_in_pane(int window, int tabs, int pane, int control) {
    auto* t = common<TabPanes>(window, tabs);
    QWidget* w = control_widget(window, control);
    QWidget* p = t ? t->pane(pane) : nullptr;
    QWidget* content = window_content(window);
    if (!p || !w || !content) return;
    // A widget's geometry is relative to its parent, so this holds only for a control that still
    // sits directly in the window's content and not in a pane.
    QRect g = w->geometry(); // in the window's port
    // Position and origin are both taken before the move to the new parent. With the pane's corner
    // at (20, 54) in the window, a control at (50, 100) goes to (30, 46) in the pane and stays
    // where it was on screen.
    QPoint origin = p->mapTo(content, QPoint(0, 0));
    w->setParent(p);
    w->setGeometry(g.translated(-origin));
    // setParent() hides a widget, so it is shown again, even if it was hidden before. On a pane
    // that is not showing it stays out of sight until that pane is shown.
    w->show();
}

void set_pane_visible(int window, int tabs, int pane, bool visible) {
    if (auto* t = common<TabPanes>(window, tabs))
        if (QWidget* p = t->pane(pane)) p->setVisible(visible);
}

bool pane_visible(int window, int tabs, int pane) {
    auto* t = common<TabPanes>(window, tabs);
    QWidget* p = t ? t->pane(pane) : nullptr;
    // Asks for the pane's own hidden flag and not whether it is on screen, so the answer is also
    // right while the window itself is not shown.
    return p && !p->isHidden();
}

void test_choose_control_item(int window, int control, int item) {
    // At most one of the casts succeeds. Each choose() tells the handler as a person's choice
    // would; other kinds of control are left alone.
    if (auto* popup = common<PopupButton>(window, control))
        popup->choose(item);
    else if (auto* combo = common<ComboBox>(window, control))
        combo->choose(item);
    else if (auto* button = common<MenuButton>(window, control))
        button->choose(item);
}

void test_click_tab(int window, int control, int pane) {
    auto* t = common<TabPanes>(window, control);
    if (!t || pane < 1 || pane > t->bar()->count()) return;
    // Real mouse events take the same path as a person's click, through currentChanged to the pane
    // switch and the handler. A click on the tab that is already current changes nothing, so
    // nothing is told.
    QPoint at = t->bar()->tabRect(pane - 1).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), t->bar()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t->bar(), &press);
    // The release names the left button as the cause but lists no button as still held. Both
    // events are handled before sendEvent() returns, so the caller can check the result at once.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), t->bar()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(t->bar(), &release);
}

} // namespace platform
