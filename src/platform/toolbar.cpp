// Window toolbars over QToolBar, their custom views, our own customisation dialog and help tags
// (see toolbar.h).
//
// A toolbar keeps the list of its shown identifiers; the Qt bar is rebuilt from the delegate
// whenever that list changes, so the delegate (the program's toolbar store) stays the one
// description of every item. Custom views are made by the program's view operations when the
// bar is built and die with the bar's items.
#include "platform/toolbar.h"

#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/menus_qt.h"
#include "platform/search_field_widget.h"
#include "platform/text.h"
#include "platform/window_internal.h"
#include "platform/windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace platform {

using namespace internal;

namespace {

QString qtext(const std::string& macroman) {
    return QString::fromStdString(macroman_to_utf8(macroman));
}

// Characters with no Mac Roman form come back as '?': the one-argument conversion gives no sign of
// failure, so callers cannot tell a typed '?' from a replaced character.
std::string mtext(const QString& s) {
    return utf8_to_macroman(s.toStdString());
}

// --- pictures --------------------------------------------------------------------------------

std::map<ToolbarImage, QImage>& images() {
    // Created on first call, so it doesn't depend on the order in which statics are initialised.
    // Nothing erases an entry: a picture number stays good until the program ends.
    static std::map<ToolbarImage, QImage> all;
    return all;
}
ToolbarImage g_next_image = 1; // the number the next loaded picture gets

// An unknown number gives an empty icon rather than an error. Numbers start at 1, so 0 can stand
// for "no picture" throughout.
QIcon icon_of(ToolbarImage image) {
    auto it = images().find(image);
    return it == images().end() ? QIcon() : QIcon(QPixmap::fromImage(it->second));
}

// --- views -----------------------------------------------------------------------------------

enum class ViewKind { Search, Segments, MenuButton, Popup };

// What the program knows of a custom view by number. The widget belongs to Qt once it sits in a
// bar, and the QPointer turns null when Qt deletes it; that null is how a dead view is recognised.
struct View {
    ViewKind kind = ViewKind::Search;
    QPointer<QWidget> widget;
    // Only search fields are given one by their caller; the other kinds keep 0.
    int view_id = 0;
    uint32_t command = 0; // the item's command, given when the view joins a toolbar
    SearchFieldHandler search = nullptr;
};

std::map<ToolbarViewRef, View>& views() {
    static std::map<ToolbarViewRef, View> all;
    return all;
}
ToolbarViewRef g_next_view = 1; // the number the next view gets

// The one way from a number to a live view. Entries of dead widgets are dropped here, on the first
// lookup after the death, so the map needs no notice when a bar is rebuilt. The pointer is good
// only until the entry is erased: look it up again rather than keeping it.
View* find_view(ToolbarViewRef ref) {
    auto it = views().find(ref);
    if (it == views().end())
        return nullptr;
    if (!it->second.widget) { // died with its toolbar's items
        views().erase(it);
        return nullptr;
    }
    return &it->second;
}

// The widget must already be set, since it is marked with the view's number. That marking comes
// before the move, which leaves `v` empty.
ToolbarViewRef add_view(View v) {
    ToolbarViewRef ref = g_next_view++;
    v.widget->setProperty("lorvik_view", ref);
    views()[ref] = std::move(v);
    return ref;
}

ToolbarCommandHandler g_command_handler = nullptr; // where toolbar commands go

// Sends a command for the window that holds `from`. An installed handler takes every command and
// no event is made. Without one the event goes to the window first and, if that returns non-zero,
// the same event goes to the application.
void send_command(QWidget* from, uint32_t command) {
    if (command == 0)
        return;
    int window = window_of_widget(from);
    if (g_command_handler) {
        g_command_handler(window, command);
        return;
    }
    Event e;
    e.type = {kEventClassCommand, kToolbarCommandEventKind};
    e.target = {TargetKind::Window, window};
    // The command number travels in the event's part field.
    e.part = int(command);
    if (dispatch_event(e) != 0) {
        e.target = {TargetKind::Application, 0};
        dispatch_event(e);
    }
}

// --- toolbars --------------------------------------------------------------------------------

struct Item {
    std::string identifier;
    // As the delegate filled it in; for a gap or separator the delegate didn't make, it holds the
    // defaults, so its label, help and command read as empty or 0.
    ToolbarItemSpec spec;
    bool standard = false; // space, flexible space or separator
    // Owned by the bar, not by the item, so `items` has to be emptied whenever the bar's actions
    // go.
    QAction* action = nullptr;
    // 0 for an item without a custom view; view numbers start at 1, so find_view(0) gives null and
    // callers need no separate test.
    ToolbarViewRef view = 0;
};

// Declared ahead because Toolbar points to it, while its own code needs find_toolbar and
// place_bar, which come after Toolbar.
class WidthKeeper;

// One toolbar by number. Records are never erased, so the number outlives the window; the bar, its
// keeper and the dialog are Qt objects that can die earlier, which is why they are QPointers and
// must be tested before use.
struct Toolbar {
    ToolbarRef ref = 0;
    std::string identifier;
    uint32_t attributes = 0;
    ToolbarDelegate delegate;
    // Handed back unchanged in each call to the delegate, which tells its toolbars apart by it.
    int context = 0;
    // 0 while the toolbar is attached to no window.
    int window = 0;
    QPointer<QToolBar> bar;
    QPointer<WidthKeeper> keeper; // the bar's width filter on its window, a child of the bar
    bool visible = false;
    int mode = kToolbarDisplayDefault;
    // May name items nobody can make. build_items leaves those out of `items`, so the two lists
    // can differ in length: with shown A, X, B and X unmade, B is index 2 here but index 1 in
    // `items`.
    std::vector<std::string> shown; // identifiers in order
    std::vector<Item> items;        // as built
    QPointer<QDialog> dialog;
};

std::map<ToolbarRef, std::unique_ptr<Toolbar>>& toolbars() {
    static std::map<ToolbarRef, std::unique_ptr<Toolbar>> all;
    return all;
}
ToolbarRef g_next_toolbar = 1; // the number the next toolbar gets

Toolbar* find_toolbar(ToolbarRef ref) {
    auto it = toolbars().find(ref);
    return it == toolbars().end() ? nullptr : it->second.get();
}

Toolbar* toolbar_of_window(int window) {
    // Toolbars without a window all hold 0, so a question about window 0 must not match one of
    // them.
    for (auto& [ref, t] : toolbars())
        if (t->window == window && window != 0)
            return t.get();
    return nullptr;
}

bool is_standard(const std::string& id) {
    return id == kToolbarSpaceIdentifier || id == kToolbarFlexibleSpaceIdentifier ||
           id == kToolbarSeparatorIdentifier;
}

// Expects an identifier that passed is_standard: whatever isn't one of the two spaces is called a
// separator.
std::string standard_label(const std::string& id) {
    if (id == kToolbarSpaceIdentifier)
        return "Space";
    if (id == kToolbarFlexibleSpaceIdentifier)
        return "Flexible Space";
    return "Separator";
}

// Asks the delegate for a list of identifiers, the default or the allowed one. A delegate without
// that function yields an empty list.
std::vector<std::string> ask(Toolbar* t, void (*question)(int, std::vector<std::string>&)) {
    std::vector<std::string> out;
    if (question)
        question(t->context, out);
    return out;
}

Qt::ToolButtonStyle style_of(int mode) {
    switch (mode) {
    case kToolbarDisplayIconOnly:
        return Qt::ToolButtonIconOnly;
    case kToolbarDisplayLabelOnly:
        return Qt::ToolButtonTextOnly;
    default: // beside, not under: the bar stays as low as a row of titles, and the designed
             // layouts begin just below it
        return Qt::ToolButtonTextBesideIcon;
    }
}

// Puts the bar at the top of its parent, over the full width and as high as its contents ask. The
// bar is in no layout, so this has to run again after a change of window width, items, button
// style or visibility.
void place_bar(Toolbar* t) {
    if (!t->bar)
        return;
    QWidget* parent = t->bar->parentWidget();
    int width = parent ? parent->width() : t->bar->sizeHint().width();
    t->bar->setGeometry(0, 0, width, t->bar->sizeHint().height());
    // A bar without a parent stays hidden; Qt would otherwise show it as a window of its own.
    t->bar->setVisible(t->visible && parent);
    // The window's other widgets are siblings that may have been created later and would then
    // cover the bar.
    if (t->visible)
        t->bar->raise();
}

int g_live_width_keepers = 0; // for the leak check of the tests

// Keeps a toolbar across the full width of its window by watching the window's resizes. One per
// bar and a child of it: it goes with the bar, and Qt then takes it off the window it watched,
// so filters neither leak nor stack on a window that is given toolbar after toolbar.
class WidthKeeper : public QObject {
public:
    // Keeps the toolbar's number and not a pointer, and looks it up at each resize.
    WidthKeeper(ToolbarRef ref, QObject* bar) : QObject(bar), ref_(ref) { ++g_live_width_keepers; }
    ~WidthKeeper() override { --g_live_width_keepers; }

    // Watches `window` instead of the window watched so far (the bar moved there).
    void watch(QWidget* window) {
        if (watched_ == window)
            return;
        // Without this the window left behind would go on placing the bar at each of its resizes.
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = window;
        if (window)
            window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // Qt changes the widget's size before it delivers the resize event, so place_bar already
        // reads the new width.
        if (e->type() == QEvent::Resize)
            if (Toolbar* t = find_toolbar(ref_))
                place_bar(t);
        // Only listening: the window still has to handle the event itself.
        return false;
    }

private:
    ToolbarRef ref_;
    QPointer<QWidget> watched_;
};

// Rebuilds the whole bar from `shown`. Views are made anew, so text typed in a search field or an
// enabled state set since the last build is not carried over; everything comes from the delegate
// again. Before the toolbar is attached there is no bar, and the list just waits for
// toolbar_attach.
void build_items(Toolbar* t) {
    if (!t->bar)
        return;
    t->bar->clear(); // deletes the old actions and the custom views they hold
    // The items point to the actions just removed from the bar.
    t->items.clear();
    for (const std::string& id : t->shown) {
        Item item;
        item.identifier = id;
        // The delegate is asked first even for the standard identifiers, so it can supply its own
        // item for one of them; the built-in gap or separator is made only when it declines.
        bool made = t->delegate.create_item && t->delegate.create_item(t->context, id, item.spec);
        if (!made) {
            if (!is_standard(id))
                continue; // nobody makes it
            item.standard = true;
            if (id == kToolbarSeparatorIdentifier) {
                item.action = t->bar->addSeparator();
            } else {
                // A space is a fixed 16 pixels wide. A flexible space takes whatever width is left
                // over, which pushes the items after it towards the right end.
                auto* gap = new QWidget;
                if (id == kToolbarSpaceIdentifier)
                    gap->setFixedSize(16, 8);
                else
                    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                item.action = t->bar->addWidget(gap);
            }
            t->items.push_back(std::move(item));
            continue;
        }
        const ToolbarItemSpec& spec = item.spec;
        // An explicit enabled state wins over the attribute: with has_enabled set and enabled
        // true, the item is enabled even if kToolbarItemDisabled is set. The attribute counts only
        // when has_enabled is false.
        bool enabled = spec.has_enabled ? spec.enabled : !(spec.attributes & kToolbarItemDisabled);
        if (spec.make_view) {
            // Called once per build, so each rebuild yields a new view with a new number. A view
            // that can't be found drops the item, and the indexes of those after it move down by
            // one.
            ToolbarViewRef v = spec.make_view();
            View* view = find_view(v);
            if (!view)
                continue;
            // The view was made without knowing its command. Popups and menu buttons look this
            // field up when a choice is made, so setting it now is soon enough.
            view->command = spec.command;
            QWidget* w = view->widget;
            if (spec.min_width > 0 || spec.min_height > 0)
                w->setMinimumSize(int(spec.min_width), int(spec.min_height));
            // setMaximumSize sets both directions at once, so a direction without a limit gets
            // Qt's largest size; passing its 0 would squeeze the widget to nothing. A max_width of
            // 200 with max_height 0 gives 200 by QWIDGETSIZE_MAX.
            if (spec.max_width > 0 || spec.max_height > 0)
                w->setMaximumSize(spec.max_width > 0 ? int(spec.max_width) : QWIDGETSIZE_MAX,
                                  spec.max_height > 0 ? int(spec.max_height) : QWIDGETSIZE_MAX);
            // Only a view that is itself a tool button shows the item's picture; the other kinds
            // leave it out.
            if (spec.image)
                if (auto* b = qobject_cast<QToolButton*>(w))
                    b->setIcon(icon_of(spec.image));
            if (!spec.help.empty())
                w->setToolTip(qtext(spec.help));
            w->setEnabled(enabled);
            item.view = v;
            item.action = t->bar->addWidget(w);
        } else {
            auto* a = t->bar->addAction(qtext(spec.label));
            if (spec.image)
                a->setIcon(icon_of(spec.image));
            if (!spec.help.empty())
                a->setToolTip(qtext(spec.help));
            if (spec.menu)
                if (QMenu* m = qt_menu(spec.menu))
                    a->setMenu(m);
            a->setEnabled(enabled);
            // Copied out because `spec` refers to the local item, which is gone long before the
            // button is clicked. The bar is the connection's context, so the connection ends with
            // the bar.
            uint32_t command = spec.command;
            QToolBar* bar = t->bar;
            QObject::connect(a, &QAction::triggered, bar,
                             [bar, command] { send_command(bar, command); });
            item.action = a;
        }
        // `spec` refers into `item`, so the move has to come after its last use.
        t->items.push_back(std::move(item));
    }
    // Toolbar buttons are clicked, never typed at: they take no keyboard focus, which stays with
    // the window's own fields, or the window itself when none has it.
    for (QToolButton* b : t->bar->findChildren<QToolButton*>())
        b->setFocusPolicy(Qt::NoFocus);
    // The style decides how large the buttons are, so it is set before place_bar asks for the
    // bar's height.
    t->bar->setToolButtonStyle(style_of(t->mode));
    place_bar(t);
}

// Indexes count from 0 over the items as built, not over `shown`. The negative test comes before
// the cast to size_t, which would turn -1 into a huge number. The pointer holds only until the
// next build_items.
Item* item_at(ToolbarRef toolbar, int index) {
    Toolbar* t = find_toolbar(toolbar);
    if (!t || index < 0 || size_t(index) >= t->items.size())
        return nullptr;
    return &t->items[size_t(index)];
}

// --- the customisation dialog ------------------------------------------------------------------

struct DialogParts {
    QListWidget* allowed = nullptr;
    QListWidget* current = nullptr;
    QComboBox* mode = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* defaults = nullptr;
    QPushButton* done = nullptr;
    QPushButton* cancel = nullptr;
};

// Finds the controls by the object names make_dialog gave them. Without a dialog every part is
// null, and with one all are present, so callers test just one of them.
DialogParts parts_of(QDialog* d) {
    DialogParts p;
    if (!d)
        return p;
    p.allowed = d->findChild<QListWidget*>("allowed");
    p.current = d->findChild<QListWidget*>("current");
    p.mode = d->findChild<QComboBox*>("mode");
    p.add = d->findChild<QPushButton*>("add");
    p.remove = d->findChild<QPushButton*>("remove");
    p.defaults = d->findChild<QPushButton*>("defaults");
    p.done = d->findChild<QPushButton*>("done");
    p.cancel = d->findChild<QPushButton*>("cancel");
    return p;
}

// A row of a dialog list: the item's label (or the identifier) showing, the identifier kept.
QListWidgetItem* dialog_row(Toolbar* t, const std::string& id) {
    std::string label;
    uint32_t attributes = 0;
    // A standard identifier gets its fixed label and no attributes, even when the delegate makes
    // its own item for it; in the dialog it can therefore always be removed.
    if (is_standard(id)) {
        label = standard_label(id);
    } else {
        ToolbarItemSpec spec;
        if (t->delegate.create_item && t->delegate.create_item(t->context, id, spec)) {
            label = spec.label;
            attributes = spec.attributes;
        }
        if (label.empty())
            label = id;
    }
    auto* row = new QListWidgetItem(qtext(label));
    // The identifier is stored without the Mac Roman conversion the label gets; row_of and the
    // Done button read it back the same way and compare or return it as it was.
    row->setData(Qt::UserRole, QString::fromStdString(id));
    // Kept with the row so the Add and Remove buttons can apply the duplicate and can't-be-removed
    // rules without asking the delegate again.
    row->setData(Qt::UserRole + 1, attributes);
    if (ToolbarImage image = 0; !is_standard(id)) {
        // This asks the delegate a second time for the same item, so create_item must bear
        // repeated calls. No view is made here: make_view is called only by build_items.
        ToolbarItemSpec spec;
        if (t->delegate.create_item && t->delegate.create_item(t->context, id, spec))
            image = spec.image;
        if (image)
            row->setIcon(icon_of(image));
    }
    return row;
}

void fill_current(Toolbar* t, QListWidget* list, const std::vector<std::string>& ids) {
    list->clear();
    for (const std::string& id : ids)
        list->addItem(dialog_row(t, id));
}

// The first row with the identifier, or -1. Gaps and items allowed more than once may have further
// rows, which this doesn't find.
int row_of(QListWidget* list, const std::string& id) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString().toStdString() == id)
            return i;
    return -1;
}

// Builds the dialog without showing it. Add, Remove and Use Default Set change only the "current"
// list widget; the toolbar itself changes when Done is clicked, so Cancel has nothing to undo.
QDialog* make_dialog(Toolbar* t) {
    QWidget* parent = window_widget(t->window);
    auto* d = new QDialog(parent);
    d->setWindowTitle("Customize Toolbar");
    // Closing deletes the dialog, which clears the toolbar's QPointer; that lets toolbar_customize
    // open a new one.
    d->setAttribute(Qt::WA_DeleteOnClose);
    auto* allowed = new QListWidget(d);
    allowed->setObjectName("allowed");
    auto* current = new QListWidget(d);
    current->setObjectName("current");
    auto* add = new QPushButton("Add >", d);
    add->setObjectName("add");
    auto* remove = new QPushButton("< Remove", d);
    remove->setObjectName("remove");
    auto* defaults = new QPushButton("Use Default Set", d);
    defaults->setObjectName("defaults");
    auto* mode = new QComboBox(d);
    mode->setObjectName("mode");
    mode->addItem("Icon & Text", kToolbarDisplayIconAndLabel);
    mode->addItem("Icon Only", kToolbarDisplayIconOnly);
    mode->addItem("Text Only", kToolbarDisplayLabelOnly);
    // findData gives -1 for a mode not in the box, and max turns that into the first row. The
    // default mode shows as Icon & Text, and Done then stores Icon & Text explicitly in its place.
    mode->setCurrentIndex(std::max(0, mode->findData(t->mode == kToolbarDisplayDefault
                                                         ? kToolbarDisplayIconAndLabel
                                                         : t->mode)));
    auto* done = new QPushButton("Done", d);
    done->setObjectName("done");
    done->setDefault(true);
    auto* cancel = new QPushButton("Cancel", d);
    cancel->setObjectName("cancel");

    // The delegate's own list comes first, in its order; the gaps and the separator are appended
    // only where it didn't name them, so none is offered twice.
    std::vector<std::string> offered = ask(t, t->delegate.allowed_identifiers);
    for (const std::string& id : {kToolbarSpaceIdentifier, kToolbarFlexibleSpaceIdentifier,
                                  kToolbarSeparatorIdentifier})
        if (std::find(offered.begin(), offered.end(), id) == offered.end())
            offered.push_back(id);
    for (const std::string& id : offered)
        allowed->addItem(dialog_row(t, id));
    fill_current(t, current, t->shown);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Drag or add the items you want:", d));
    left->addWidget(allowed);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Toolbar:", d));
    right->addWidget(current);
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel("Show:", d));
    bottom->addWidget(mode);
    bottom->addWidget(defaults);
    bottom->addStretch();
    bottom->addWidget(cancel);
    bottom->addWidget(done);
    auto* all = new QVBoxLayout(d);
    all->addLayout(lists);
    all->addLayout(bottom);

    // The handlers below keep the number and look the toolbar up when clicked.
    ToolbarRef ref = t->ref;
    QObject::connect(add, &QPushButton::clicked, d, [allowed, current] {
        QListWidgetItem* chosen = allowed->currentItem();
        if (!chosen)
            return;
        std::string id = chosen->data(Qt::UserRole).toString().toStdString();
        bool duplicates = chosen->data(Qt::UserRole + 1).toUInt() & kToolbarItemAllowDuplicates;
        // Items appear once, except the platform's gaps and those allowed more than once.
        if (!is_standard(id) && !duplicates && row_of(current, id) >= 0)
            return;
        // The new row goes right after the selected one, or to the end when none is selected: with
        // row 1 of four rows selected, it becomes row 2 and the old row 2 moves to 3.
        int at = current->currentRow() >= 0 ? current->currentRow() + 1 : current->count();
        // A copy, since a row can belong to just one list and the offered row has to stay. clone()
        // takes the identifier and attributes along.
        current->insertItem(at, chosen->clone());
        // Selecting the new row makes the next Add land after it, so items added one after another
        // keep the order of the clicks.
        current->setCurrentRow(at);
    });
    QObject::connect(remove, &QPushButton::clicked, d, [current] {
        QListWidgetItem* chosen = current->currentItem();
        if (!chosen || (chosen->data(Qt::UserRole + 1).toUInt() & kToolbarItemCantBeRemoved))
            return;
        // takeItem hands the row over to the caller, who has to delete it.
        delete current->takeItem(current->row(chosen));
    });
    QObject::connect(defaults, &QPushButton::clicked, d, [ref, current] {
        if (Toolbar* tb = find_toolbar(ref))
            fill_current(tb, current, ask(tb, tb->delegate.default_identifiers));
    });
    QObject::connect(done, &QPushButton::clicked, d, [ref, d, current, mode] {
        std::vector<std::string> ids;
        for (int i = 0; i < current->count(); ++i)
            ids.push_back(current->item(i)->data(Qt::UserRole).toString().toStdString());
        // The mode is set first, so the rebuild that follows already uses the new style.
        if (find_toolbar(ref)) {
            toolbar_set_display_mode(ref, mode->currentData().toInt());
            toolbar_set_items(ref, ids);
        }
        d->close();
    });
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::close);
    return d;
}

// --- help tags -------------------------------------------------------------------------------

struct Tag {
    std::string short_text;
    std::string extended_text;
    HelpSide side = HelpSide::Default;
};

// Keyed by window and control number. Being ordered, it also settles which tag wins where controls
// overlap: show_tag takes the first match, the lowest control number.
std::map<std::pair<int, int>, Tag>& tags() {
    static std::map<std::pair<int, int>, Tag> all;
    return all;
}

QPointer<QLabel> g_tag_label;     // the tag being shown
// A mouse move outside this rectangle hides the tag.
QRect g_tag_hot;                  // the control it belongs to, in global pixels
bool g_force_extended = false;    // tests ask for the extended tag as Ctrl would

// The one label that shows both kinds of tag, created on first use and then only hidden and
// refilled. It is a top-level tooltip window shown without activation, so that the window below
// can keep the keyboard.
QLabel* tag_label() {
    if (!g_tag_label) {
        g_tag_label = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        g_tag_label->setAttribute(Qt::WA_ShowWithoutActivating);
        g_tag_label->setForegroundRole(QPalette::ToolTipText);
        g_tag_label->setBackgroundRole(QPalette::ToolTipBase);
        g_tag_label->setPalette(QApplication::palette("QToolTip"));
        g_tag_label->setAutoFillBackground(true);
        g_tag_label->setMargin(4);
        g_tag_label->setWordWrap(false);
    }
    return g_tag_label;
}

// The tag's top-left for a control at `hot` (global pixels) and a tag of `size`.
QPoint tag_position(const QRect& hot, const QSize& size, HelpSide side, const QPoint& pointer) {
    // QRect's right() and bottom() are the last pixels inside, hence the + 1 below. For a control
    // at (100, 50) of 40 by 20 and a tag of 60 by 16: above is 32, below 72, leftof 38, rightof
    // 142, and cx is 119 - 30 = 89, so BottomCenter gives (89, 72).
    constexpr int gap = 2;
    int cx = hot.center().x() - size.width() / 2;
    int cy = hot.center().y() - size.height() / 2;
    int above = hot.top() - size.height() - gap;
    int below = hot.bottom() + 1 + gap;
    int leftof = hot.left() - size.width() - gap;
    int rightof = hot.right() + 1 + gap;
    switch (side) {
    case HelpSide::TopCenter:
        return {cx, above};
    case HelpSide::BottomCenter:
        return {cx, below};
    case HelpSide::LeftCenter:
        return {leftof, cy};
    case HelpSide::RightCenter:
        return {rightof, cy};
    case HelpSide::TopLeft:
        return {hot.left(), above};
    case HelpSide::TopRight:
        // Lines up the right edges: in the example above, 139 + 1 - 60 = 80, so the tag covers 80
        // to 139 as the control ends at 139.
        return {hot.right() + 1 - size.width(), above};
    case HelpSide::LeftTop:
        return {leftof, hot.top()};
    case HelpSide::LeftBottom:
        return {leftof, hot.bottom() + 1 - size.height()};
    case HelpSide::BottomLeft:
        return {hot.left(), below};
    case HelpSide::BottomRight:
        return {hot.right() + 1 - size.width(), below};
    case HelpSide::RightTop:
        return {rightof, hot.top()};
    case HelpSide::RightBottom:
        return {rightof, hot.bottom() + 1 - size.height()};
    case HelpSide::Default:
    default:
        return pointer + QPoint(2, 16); // where the desktop puts tooltips
    }
}

// The tag over a rectangle of a port (a designed cell), kept while it shows: a timer follows the
// pointer and the Ctrl key, as the desktop's own tags do.
struct PortTag {
    // 0 means no port tag is up; the event filter and the timer both go by this.
    int window = 0;
    // In the window's own coordinates, the ones mouse_position_in reports, while g_tag_hot holds
    // the same rectangle in global pixels.
    QRect port_rect;
    std::string short_text;
    std::string extended_text;
    // The state last asked for, so the label is refilled only when the key changes and not at
    // every tick.
    bool extended = false;
};
PortTag g_port_tag;
QPointer<QTimer> g_port_tag_timer;
constexpr int kPortTagPollMs = 50;

// The common way out for both kinds of tag. Clearing the window number and stopping the timer
// belong together: a port tag left marked would keep the filter treating key presses as its own.
void hide_tag() {
    if (g_tag_label)
        g_tag_label->hide();
    g_port_tag.window = 0;
    if (g_port_tag_timer)
        g_port_tag_timer->stop();
}

bool port_tag_showing() {
    return g_port_tag.window != 0 && g_tag_label && g_tag_label->isVisible();
}

// Falls back to the short text when there is no extended one, yet still records the state asked
// for; otherwise follow_port_tag would see a difference at each tick and set the text again and
// again. The label is resized here, so it must be positioned afterwards.
void set_port_tag_text(bool extended) {
    QLabel* label = tag_label();
    const std::string& text = extended && !g_port_tag.extended_text.empty()
                                  ? g_port_tag.extended_text
                                  : g_port_tag.short_text;
    label->setText(to_qstring(text));
    label->adjustSize();
    g_port_tag.extended = extended;
}

// One look at the pointer and the keys while a port tag shows.
void follow_port_tag() {
    // The label may have been hidden by other means; then the port tag's state and the timer still
    // have to be cleared.
    if (!port_tag_showing()) {
        hide_tag();
        return;
    }
    int h = 0, v = 0;
    if (!mouse_position_in(g_port_tag.window, h, v) || !g_port_tag.port_rect.contains(h, v)) {
        hide_tag();
        return;
    }
    const bool extended = (current_modifiers() & kCommandModifier) != 0;
    if (extended != g_port_tag.extended) {
        // Below and centred stays so: keep the centre, the top follows the rectangle.
        const int center = g_tag_label->geometry().center().x();
        set_port_tag_text(extended);
        g_tag_label->move(center - g_tag_label->width() / 2, g_tag_label->y());
    }
}

// Pressing one of these alone doesn't dismiss a port tag, since Ctrl switches it to the extended
// text; other keys do.
bool modifier_key(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_CapsLock;
}

// Shows the tag of the control under a point of a window; false when there is none.
bool show_tag(int window, const QPoint& global) {
    QWidget* content = window_content(window);
    if (!content)
        return false;
    // Control bounds are in the content's coordinates, so the pointer is brought there for the
    // test and the rectangle taken back to global pixels for placing the tag.
    QPoint local = content->mapFromGlobal(global);
    for (auto& [key, tag] : tags()) {
        if (key.first != window || !control_exists(window, key.second) ||
            !control_visible(window, key.second))
            continue;
        Rect b = control_bounds(window, key.second);
        QRect r(b.left, b.top, b.width(), b.height());
        if (!r.contains(local))
            continue;
        bool extended = g_force_extended ||
                        (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
        const std::string& text = extended ? tag.extended_text : tag.short_text;
        // There is a tag here but nothing to say in this form. Returning true still counts the
        // event as handled, so no other tooltip appears in its place; unlike port tags, there is
        // no fall back to the short text.
        if (text.empty()) {
            hide_tag();
            return true;
        }
        QLabel* label = tag_label();
        label->setText(to_qstring(text));
        // tag_position needs the label's final size, so the text is set and measured before the
        // move.
        label->adjustSize();
        QRect hot(content->mapToGlobal(r.topLeft()), r.size());
        label->move(tag_position(hot, label->size(), tag.side, global));
        label->show();
        label->raise();
        g_tag_hot = hot;
        return true;
    }
    return false;
}

class TagFilter : public QObject {
public:
    // Installed on the application, so it sees every event of every object: the cheap tests come
    // first. Only a tooltip request answered by show_tag is swallowed; all else passes on, as
    // hiding a tag must not cost the user a click or a key.
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || (tags().empty() && g_port_tag.window == 0))
            return false;
        switch (e->type()) {
        case QEvent::ToolTip: {
            int window = window_of_widget(w);
            if (window && show_tag(window, static_cast<QHelpEvent*>(e)->globalPos()))
                return true;
            return false;
        }
        case QEvent::KeyPress:
            if (g_port_tag.window != 0 && modifier_key(static_cast<QKeyEvent*>(e)->key())) {
                follow_port_tag();
                return false;
            }
            hide_tag();
            return false;
        case QEvent::KeyRelease:
            if (g_port_tag.window != 0)
                follow_port_tag();
            return false;
        case QEvent::MouseButtonPress:
            hide_tag();
            return false;
        case QEvent::WindowDeactivate:
            // Showing a port tag may take the activation from its own window: the timer
            // watches the pointer instead.
            if (g_port_tag.window == 0)
                hide_tag();
            return false;
        case QEvent::MouseMove:
            if (g_tag_label && g_tag_label->isVisible() &&
                !g_tag_hot.contains(static_cast<QMouseEvent*>(e)->globalPosition().toPoint()))
                hide_tag();
            return false;
        default:
            return false;
        }
    }
};

void install_tag_filter() {
    // Installed once, however many tags are set. Before the application object exists nothing
    // happens, and the next call tries again.
    static TagFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new TagFilter;
        qApp->installEventFilter(filter);
    }
}

} // namespace

// --- toolbars --------------------------------------------------------------------------------

ToolbarRef toolbar_create(const std::string& identifier, uint32_t attributes,
                          const ToolbarDelegate& delegate, int context) {
    // Makes only the record; the bar itself waits for toolbar_attach, since it needs a window to
    // live in.
    auto t = std::make_unique<Toolbar>();
    t->ref = g_next_toolbar++;
    t->identifier = identifier;
    t->attributes = attributes;
    t->delegate = delegate;
    t->context = context;
    // The delegate is asked with the toolbar's context, so both must be set before this line.
    t->shown = ask(t.get(), delegate.default_identifiers);
    ToolbarRef ref = t->ref;
    toolbars()[ref] = std::move(t);
    return ref;
}

bool toolbar_exists(ToolbarRef toolbar) {
    return find_toolbar(toolbar) != nullptr;
}

// Puts the toolbar in a window and builds its items. Returns -1, changing nothing, for an unknown
// toolbar or a window without content. Also used to move a toolbar to another window, and to give
// it a new bar after the old one died with its window.
int toolbar_attach(ToolbarRef toolbar, int window, bool visible) {
    Toolbar* t = find_toolbar(toolbar);
    QWidget* parent = window_content(window);
    if (!t || !parent)
        return -1;
    // One toolbar per window: a window given another toolbar lets the old one go.
    if (Toolbar* old = toolbar_of_window(window); old && old != t) {
        // Deleting the bar clears the old toolbar's QPointer and takes the width keeper, its
        // child, along. The old record stays and can be attached again, which then makes a new
        // bar.
        delete old->bar.data();
        old->window = 0;
    }
    if (!t->bar) {
        t->bar = new QToolBar(parent);
        t->bar->setMovable(false);
        t->bar->setFloatable(false);
        t->bar->setIconSize(QSize(20, 20));
        t->keeper = new WidthKeeper(toolbar, t->bar);
        t->keeper->watch(parent);
        // Qt has no customisation of its own: a context click offers ours.
        t->bar->setContextMenuPolicy(Qt::CustomContextMenu);
        QToolBar* bar = t->bar;
        QObject::connect(bar, &QWidget::customContextMenuRequested, bar,
                         [toolbar, bar](const QPoint& at) {
                             // The toolbar is looked up by number when the menu is asked for, so
                             // the check marks and the customise entry reflect its state at that
                             // moment.
                             Toolbar* tb = find_toolbar(toolbar);
                             if (!tb)
                                 return;
                             QMenu menu;
                             for (auto [title, mode] :
                                  {std::pair{"Icon & Text", kToolbarDisplayIconAndLabel},
                                   {"Icon Only", kToolbarDisplayIconOnly},
                                   {"Text Only", kToolbarDisplayLabelOnly}}) {
                                 QAction* a = menu.addAction(title);
                                 a->setCheckable(true);
                                 // The default mode looks like Icon & Text, so that entry carries
                                 // the mark for both.
                                 a->setChecked(tb->mode == mode ||
                                               (tb->mode == kToolbarDisplayDefault &&
                                                mode == kToolbarDisplayIconAndLabel));
                                 QObject::connect(a, &QAction::triggered, bar, [toolbar, m = mode] {
                                     toolbar_set_display_mode(toolbar, m);
                                 });
                             }
                             if (tb->attributes & kToolbarIsConfigurable) {
                                 menu.addSeparator();
                                 QObject::connect(menu.addAction("Customize Toolbar..."),
                                                  &QAction::triggered, bar,
                                                  [toolbar] { toolbar_customize(toolbar); });
                             }
                             menu.exec(bar->mapToGlobal(at));
                         });
        // One listener serves all toolbars, as it goes through the whole list for the closed
        // window; one per toolbar would only repeat the work.
        static bool listening = false;
        if (!listening) {
            listening = true;
            add_window_close_listener([](int w) {
                for (auto& [ref, tb] : toolbars())
                    if (tb->window == w) {
                        tb->window = 0; // the bar went with the window's widgets
                        tb->items.clear();
                    }
            });
        }
    } else if (t->bar->parentWidget() != parent) {
        // Qt hides a widget when its parent changes; place_bar, at the end of build_items, shows
        // it again.
        t->bar->setParent(parent);
        if (t->keeper)
            t->keeper->watch(parent);
    }
    // Both are set before the build, which ends in place_bar and reads `visible` there.
    t->window = window;
    t->visible = visible;
    build_items(t);
    return 0;
}

int toolbar_live_width_keepers() {
    return g_live_width_keepers;
}

int toolbar_window(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    return t ? t->window : 0;
}

void toolbar_set_visible(ToolbarRef toolbar, bool visible) {
    if (Toolbar* t = find_toolbar(toolbar)) {
        t->visible = visible;
        place_bar(t);
    }
}

bool toolbar_visible(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    // A toolbar whose window has closed counts as not visible, whatever was last asked for.
    return t && t->visible && t->window;
}

// The height the bar takes at the top of the window, or 0 when there is no toolbar, it is hidden,
// or its bar is gone.
int window_toolbar_height(int window) {
    Toolbar* t = toolbar_of_window(window);
    return t && t->visible && t->bar ? t->bar->height() : 0;
}

// Changes only the button style and keeps the items as built, so views keep their text and state.
// The bar is placed again since its height may differ in the new style.
int toolbar_set_display_mode(ToolbarRef toolbar, int mode) {
    Toolbar* t = find_toolbar(toolbar);
    if (!t)
        return -1;
    t->mode = mode;
    if (t->bar) {
        t->bar->setToolButtonStyle(style_of(mode));
        place_bar(t);
    }
    return 0;
}

int toolbar_display_mode(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    return t ? t->mode : 0;
}

int toolbar_use_default_items(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    if (!t)
        return -1;
    return toolbar_set_items(toolbar, ask(t, t->delegate.default_identifiers));
}

// Without a bar the list is only stored, and toolbar_attach builds from it later. Unknown
// identifiers are not refused here but left out by the build.
int toolbar_set_items(ToolbarRef toolbar, const std::vector<std::string>& identifiers) {
    Toolbar* t = find_toolbar(toolbar);
    if (!t)
        return -1;
    t->shown = identifiers;
    build_items(t);
    return 0;
}

std::vector<std::string> toolbar_item_identifiers(ToolbarRef toolbar) {
    std::vector<std::string> out;
    if (Toolbar* t = find_toolbar(toolbar)) {
        // Without a bar this is the list asked for; with one, it is what was really built, so its
        // indexes match those the toolbar_item functions take.
        if (!t->bar)
            return t->shown;
        for (const Item& i : t->items)
            out.push_back(i.identifier);
    }
    return out;
}

int toolbar_item_set_enabled(ToolbarRef toolbar, int item, bool enabled) {
    Item* i = item_at(toolbar, item);
    if (!i || !i->action)
        return -1;
    // A custom view has a widget of its own besides the action, and both are switched to keep them
    // in step.
    i->action->setEnabled(enabled);
    if (View* v = find_view(i->view))
        v->widget->setEnabled(enabled);
    return 0;
}

bool toolbar_item_enabled(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    if (!i || !i->action)
        return false;
    // For a custom view the widget's own state is the answer; for a plain item, the action's.
    if (View* v = find_view(i->view))
        return v->widget->isEnabled();
    return i->action->isEnabled();
}

std::string toolbar_item_label(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    return i ? i->spec.label : std::string();
}

std::string toolbar_item_help(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    return i ? i->spec.help : std::string();
}

uint32_t toolbar_item_command(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    return i ? i->spec.command : 0;
}

// Looks at the action's picture, which only plain items have; build_items puts a custom view's
// picture on its widget.
bool toolbar_item_has_image(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    return i && i->action && !i->action->icon().isNull();
}

ToolbarViewRef toolbar_item_view(ToolbarRef toolbar, int item) {
    Item* i = item_at(toolbar, item);
    return i && find_view(i->view) ? i->view : 0;
}

void toolbar_item_size(ToolbarRef toolbar, int item, int& width, int& height) {
    // Set first, so each early return below leaves 0 by 0.
    width = height = 0;
    Toolbar* t = find_toolbar(toolbar);
    Item* i = item_at(toolbar, item);
    if (!t || !i || !i->action || !t->bar)
        return;
    QWidget* w = t->bar->widgetForAction(i->action);
    if (View* v = find_view(i->view))
        w = v->widget;
    if (w) {
        width = w->width();
        height = w->height();
    }
}

// Null takes the handler away, and commands go out as events again.
void set_toolbar_command_handler(ToolbarCommandHandler handler) {
    g_command_handler = handler;
}

// The format follows from the file name's ending, in upper or lower case: "Icon.PNG" is read as
// PNG. Other endings, ".jpeg" among them, give 0, as does a file that can't be read.
ToolbarImage toolbar_image_load(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    const char* format = nullptr;
    if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".jpg") == 0)
        format = "JPEG";
    else if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0)
        format = "PNG";
    if (!format)
        return 0;
    QImageReader reader(QString::fromStdString(path), format);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return 0;
    // Taken only after a successful read, so failures use up no numbers.
    ToolbarImage id = g_next_image++;
    images()[id] = std::move(image);
    return id;
}

// --- custom views ----------------------------------------------------------------------------

ToolbarViewRef toolbar_view_search_field(const std::string& placeholder, int view_id,
                                         SearchFieldHandler handler) {
    auto* edit = new internal::SearchFieldWidget;
    edit->setPlaceholderText(qtext(placeholder));
    View v;
    v.kind = ViewKind::Search;
    v.widget = edit;
    v.view_id = view_id;
    v.search = handler;
    ToolbarViewRef ref = add_view(std::move(v));
    // Set after add_view because it needs the number. The view is looked up at each event, and a
    // null handler just means nobody listens. The handler gets its text in Mac Roman.
    edit->on_event = [ref](int event, const QString& text) {
        if (View* view = find_view(ref); view && view->search)
            view->search(ref, event, mtext(text));
    };
    return ref;
}

// A row of buttons, one per command. The pictures may be fewer than the commands, or 0, leaving
// those buttons without an icon. Each button sends its own command; the one the item's spec gives
// to the view is not used for the clicks.
ToolbarViewRef toolbar_view_segments(const std::vector<ToolbarImage>& images_of,
                                     const std::vector<uint32_t>& commands, int width) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (size_t k = 0; k < commands.size(); ++k) {
        auto* b = new QToolButton(box);
        b->setFixedWidth(width);
        if (k < images_of.size() && images_of[k])
            b->setIcon(icon_of(images_of[k]));
        b->setProperty("lorvik_command", commands[k]);
        uint32_t command = commands[k];
        QObject::connect(b, &QToolButton::clicked, b, [b, command] { send_command(b, command); });
        row->addWidget(b);
    }
    View v;
    v.kind = ViewKind::Segments;
    v.widget = box;
    return add_view(std::move(v));
}

ToolbarViewRef toolbar_view_menu_button(const std::string& title, int16_t menu) {
    auto* b = new QToolButton;
    b->setText(qtext(title));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    View v;
    v.kind = ViewKind::MenuButton;
    v.widget = b;
    const ToolbarViewRef ref = add_view(std::move(v));
    if (menu_exists(menu)) {
        // The button's own copy of the menu: a choice is the item's value and goes out as the
        // item's command (the shared menu would send it to the menu bar's handler instead).
        auto* m = new QMenu(b);
        // Run once now and again each time the menu is about to open, so the copy follows changes
        // of titles and enabled states in the original.
        auto fill = [m, b, ref, menu] {
            m->clear();
            for (int16_t k = 1; k <= menu_count(menu); ++k) {
                // A separator takes up a number too, so `k` stays the item's number in the
                // original menu: in Open, separator, Close, choosing Close gives 3.
                if (menu_item_is_separator(menu, k)) {
                    m->addSeparator();
                    continue;
                }
                QAction* a = m->addAction(qtext(menu_item_title(menu, k)));
                a->setEnabled(menu_item_enabled(menu, k));
                QObject::connect(a, &QAction::triggered, b, [b, ref, k] {
                    // Stored before the command goes out, because whoever handles the command may
                    // ask toolbar_view_value which item was chosen.
                    b->setProperty("lorvik_value", int(k));
                    if (View* view = find_view(ref))
                        send_command(b, view->command);
                });
            }
        };
        fill();
        QObject::connect(m, &QMenu::aboutToShow, m, fill);
        b->setMenu(m);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    return ref;
}

ToolbarViewRef toolbar_view_popup(int16_t menu) {
    auto* combo = new QComboBox;
    // Like the toolbar's buttons it is clicked, never typed at: holding the keyboard once a
    // window closed, a Space typed then opened its menu, and the open menu took the next clicks.
    combo->setFocusPolicy(Qt::NoFocus);
    QFont small = combo->font();
    // Two points smaller than usual but not under 8: 11 becomes 9, and 9 becomes 8. A font sized
    // in pixels reports -1 and also ends at 8.
    small.setPointSizeF(std::max(8.0, small.pointSizeF() - 2));
    combo->setFont(small);
    // Each menu item gets a row, so row k - 1 is always item k. The rows are copied once: later
    // changes to the menu don't reach this popup.
    for (int16_t k = 1; k <= menu_count(menu); ++k)
        combo->addItem(qtext(menu_item_title(menu, k)));
    View v;
    v.kind = ViewKind::Popup;
    v.widget = combo;
    ToolbarViewRef ref = add_view(std::move(v));
    // Qt sends activated only for a user's choice, not when code sets the index.
    QObject::connect(combo, &QComboBox::activated, combo, [ref, combo](int) {
        if (View* view = find_view(ref))
            send_command(combo, view->command);
    });
    return ref;
}

// The lowest-numbered live view with this id in the window, or 0. Views not yet placed in a window
// aren't meant to be found this way.
ToolbarViewRef toolbar_find_view(int window, int view_id) {
    for (auto& [ref, v] : views())
        if (v.widget && v.view_id == view_id && window_of_widget(v.widget) == window)
            return ref;
    return 0;
}

// The text of a field, the chosen row of a popup or the title of a button; a row of segments has
// no text of its own and gives an empty string.
std::string toolbar_view_text(ToolbarViewRef view) {
    View* v = find_view(view);
    if (!v)
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(v->widget))
        return mtext(e->text());
    if (auto* c = qobject_cast<QComboBox*>(v->widget))
        return mtext(c->currentText());
    if (auto* b = qobject_cast<QToolButton*>(v->widget))
        return mtext(b->text());
    return {};
}

// Works for fields and buttons; a popup's text follows its chosen row and is left alone.
void toolbar_view_set_text(ToolbarViewRef view, const std::string& text) {
    View* v = find_view(view);
    if (!v)
        return;
    if (auto* e = qobject_cast<QLineEdit*>(v->widget))
        e->setText(qtext(text));
    else if (auto* b = qobject_cast<QToolButton*>(v->widget))
        b->setText(qtext(text));
}

void toolbar_view_set_focus(ToolbarViewRef view, bool focus) {
    View* v = find_view(view);
    if (!v)
        return;
    if (focus) {
        v->widget->setFocus(Qt::OtherFocusReason);
    } else {
        v->widget->clearFocus();
        // Gives the keyboard to the window itself, so no other field picks it up.
        if (QWidget* top = v->widget->window())
            top->setFocus(Qt::OtherFocusReason);
    }
}

bool toolbar_view_has_focus(ToolbarViewRef view) {
    View* v = find_view(view);
    return v && v->widget->hasFocus();
}

// Counts from 1, with 0 for nothing chosen: an empty popup has index -1, and a menu button has no
// stored value until the first choice.
int toolbar_view_value(ToolbarViewRef view) {
    View* v = find_view(view);
    if (!v)
        return 0;
    if (auto* c = qobject_cast<QComboBox*>(v->widget))
        return c->currentIndex() + 1;
    if (v->kind == ViewKind::MenuButton)
        return v->widget->property("lorvik_value").toInt();
    return 0;
}

// --- customisation ---------------------------------------------------------------------------

void toolbar_customize(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    // A second call while the dialog is open does nothing, which keeps it to one dialog per
    // toolbar.
    if (!t || t->dialog)
        return;
    t->dialog = make_dialog(t);
    // open() returns at once; the dialog's buttons do the rest from the event loop.
    t->dialog->open();
}

bool toolbar_customizing(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    return t && t->dialog && t->dialog->isVisible();
}

// Works through the dialog's real button, so the duplicate rule applies as it does for a user.
// Success is judged by the row count: an item refused as a duplicate leaves it unchanged and gives
// false.
bool toolbar_dialog_add(ToolbarRef toolbar, const std::string& identifier) {
    Toolbar* t = find_toolbar(toolbar);
    DialogParts p = parts_of(t ? t->dialog.data() : nullptr);
    if (!p.allowed)
        return false;
    int row = row_of(p.allowed, identifier);
    if (row < 0)
        return false;
    p.allowed->setCurrentRow(row);
    int before = p.current->count();
    p.add->click();
    return p.current->count() > before;
}

// Takes out the first row with the identifier. An item that can't be removed leaves the count as
// it was and gives false.
bool toolbar_dialog_remove(ToolbarRef toolbar, const std::string& identifier) {
    Toolbar* t = find_toolbar(toolbar);
    DialogParts p = parts_of(t ? t->dialog.data() : nullptr);
    if (!p.current)
        return false;
    int row = row_of(p.current, identifier);
    if (row < 0)
        return false;
    p.current->setCurrentRow(row);
    int before = p.current->count();
    p.remove->click();
    return p.current->count() < before;
}

bool toolbar_dialog_use_defaults(ToolbarRef toolbar) {
    Toolbar* t = find_toolbar(toolbar);
    DialogParts p = parts_of(t ? t->dialog.data() : nullptr);
    if (!p.defaults)
        return false;
    p.defaults->click();
    return true;
}

bool toolbar_dialog_done(ToolbarRef toolbar, bool apply) {
    Toolbar* t = find_toolbar(toolbar);
    DialogParts p = parts_of(t ? t->dialog.data() : nullptr);
    if (!p.done)
        return false;
    (apply ? p.done : p.cancel)->click();
    // Closing only schedules the dialog's deletion. Carrying it out here clears the toolbar's
    // pointer, so toolbar_customize can open a new dialog straight away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// --- help tags -------------------------------------------------------------------------------

void set_help_tag(int window, int control, const std::string& short_text,
                  const std::string& extended_text, HelpSide side) {
    install_tag_filter();
    // Replaces a tag the control already had.
    tags()[{window, control}] = Tag{short_text, extended_text, side};
}

void remove_help_tag(int window, int control) {
    tags().erase({window, control});
}

bool help_tag(int window, int control, std::string& short_text, std::string& extended_text,
              HelpSide& side) {
    auto it = tags().find({window, control});
    if (it == tags().end())
        return false;
    short_text = it->second.short_text;
    extended_text = it->second.extended_text;
    side = it->second.side;
    return true;
}

void show_port_help_tag(int window, const Rect& r, const std::string& short_text,
                        const std::string& extended_text, HelpSide side) {
    install_tag_filter();
    // Comes before the tests, so a call with an empty text takes down the tag that is showing.
    hide_tag();
    QWidget* content = window_content(window);
    if (!content || short_text.empty())
        return;
    g_port_tag = PortTag{window, QRect(r.left, r.top, r.width(), r.height()), short_text,
                         extended_text, false};
    // Sets and measures the text first, as the position depends on the label's size.
    set_port_tag_text((current_modifiers() & kCommandModifier) != 0);
    QLabel* label = tag_label();
    const QRect hot(content->mapToGlobal(g_port_tag.port_rect.topLeft()),
                    g_port_tag.port_rect.size());
    label->move(tag_position(hot, label->size(), side, QCursor::pos()));
    label->show();
    label->raise();
    g_tag_hot = hot;
    // One timer serves all port tags; hide_tag stops it and the next tag starts it again.
    if (!g_port_tag_timer) {
        g_port_tag_timer = new QTimer(qApp);
        QObject::connect(g_port_tag_timer, &QTimer::timeout, [] { follow_port_tag(); });
    }
    g_port_tag_timer->start(kPortTagPollMs);
}

void hide_help_tag() {
    hide_tag();
}

std::string shown_help_tag(int& x, int& y) {
    x = y = 0;
    if (!g_tag_label || !g_tag_label->isVisible())
        return {};
    x = g_tag_label->x();
    y = g_tag_label->y();
    return from_qstring(g_tag_label->text());
}

// --- input -----------------------------------------------------------------------------------

void toolbar_click_item(ToolbarRef toolbar, int item) {
    Toolbar* t = find_toolbar(toolbar);
    Item* i = item_at(toolbar, item);
    if (!t || !i || !i->action || !t->bar)
        return;
    // Goes through the button's own click, which does nothing while the button is disabled.
    if (auto* b = qobject_cast<QToolButton*>(t->bar->widgetForAction(i->action)))
        b->click();
}

void toolbar_type_search(ToolbarViewRef view, const std::string& text, bool accept) {
    View* v = find_view(view);
    auto* edit = v ? qobject_cast<QLineEdit*>(v->widget) : nullptr;
    if (!edit)
        return;
    edit->setFocus();
    // One key press per character, so the field reacts step by step as it does to typing. The key
    // code is 0 because the field takes the character from the event's text.
    for (QChar c : qtext(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    if (accept) {
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &ret);
    }
}

// `item` counts from 1, separators included. Numbers out of range, separators and disabled entries
// of a button's menu are ignored.
void toolbar_choose_menu_item(ToolbarViewRef view, int item) {
    View* v = find_view(view);
    if (auto* combo = v ? qobject_cast<QComboBox*>(v->widget) : nullptr) {
        if (item < 1 || item > combo->count()) return;
        combo->setCurrentIndex(item - 1);
        // Setting the index doesn't send activated, so it is sent by hand; without it the popup's
        // command would not go out.
        emit combo->activated(item - 1);
        return;
    }
    auto* b = v ? qobject_cast<QToolButton*>(v->widget) : nullptr;
    QMenu* m = b ? b->menu() : nullptr;
    if (!m)
        return;
    // Refills the button's copy of the menu as opening it would. It has to come before the actions
    // are read, since the refill replaces them.
    emit m->aboutToShow();
    int k = 0;
    for (QAction* a : m->actions())
        if (++k == item && !a->isSeparator() && a->isEnabled())
            a->trigger();
}

void toolbar_cancel_search(ToolbarViewRef view) {
    View* v = find_view(view);
    if (auto* field = v ? dynamic_cast<internal::SearchFieldWidget*>(v->widget.data()) : nullptr)
        field->cancel_button()->click();
}

// Acts as if the pointer rested on the middle of the control: a control at left 10, 80 wide, is
// probed at x 50. The tooltip event passes through the application's filter like a real one, so
// the whole path to show_tag is exercised.
std::string help_tag_hover(int window, int control, bool extended, int& x, int& y) {
    x = y = 0;
    QWidget* content = window_content(window);
    if (!content || !control_exists(window, control))
        return {};
    Rect b = control_bounds(window, control);
    QPoint local(b.left + b.width() / 2, b.top + b.height() / 2);
    QWidget* target = content->childAt(local);
    if (!target)
        target = content;
    QPoint global = content->mapToGlobal(local);
    QHelpEvent e(QEvent::ToolTip, target->mapFromGlobal(global), global);
    // Set only around the event, so later tags go by the real Ctrl key again.
    g_force_extended = extended;
    // A tag left from before would otherwise be reported as this control's.
    hide_tag();
    QApplication::sendEvent(target, &e);
    g_force_extended = false;
    if (!g_tag_label || !g_tag_label->isVisible())
        return {};
    x = g_tag_label->x();
    y = g_tag_label->y();
    return from_qstring(g_tag_label->text());
}

// Lets a command's handler learn which item was chosen, given only window and command. 0 means
// either that no popup or menu button there has the command or that nothing is chosen yet.
int toolbar_command_value(int window, uint32_t command) {
    for (auto& [ref, v] : views())
        if (v.widget && v.command == command &&
            (v.kind == ViewKind::Popup || v.kind == ViewKind::MenuButton) &&
            window_of_widget(v.widget) == window)
            return toolbar_view_value(ref);
    return 0;
}

} // namespace platform
