// Menus by number over Qt menus.
//
// Every item is a QAction owned by its menu's QMenu; the action carries (menu, item) so a
// trigger can be reported in the system's numbers wherever the action is shown. The bar is one
// list of menus that every window's QMenuBar mirrors (and one parentless QMenuBar, which a
// desktop with a global menu bar shows as the application's).
//
// Shared keys: each key keeps the list of items that carry it; only the first enabled one holds
// the Qt shortcut, the others show the key as text only. Qt therefore never sees an ambiguous
// shortcut, and the key goes to whichever item the front window enabled.
#include "platform/menus.h"
#include "platform/testing_gui.h"

#include "platform/menus_qt.h"
#include "platform/text.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <map>
#include <memory>

namespace platform {
namespace {

struct Item {
    QAction* action = nullptr;
    std::string title;
    MenuKey key;
    MenuCommand command = MenuCommand::None;
    int16_t submenu = 0;
    bool moved = false; // shown in the application menu instead of its own menu
};

struct Menu {
    int16_t number = 0;
    std::string title;
    QMenu* qmenu = nullptr;
    std::vector<Item> items; // item n is items[n - 1]
    bool in_bar = false;
    int16_t parent = 0; // the menu whose item leads here (submenus), 0 for none
};

std::map<int16_t, Menu> g_menus; // every menu, by number
std::vector<QMenu*> g_bar;       // the menus of the bar, in order
int16_t g_application_menu = 0;  // number of the application menu, 0 before it exists
QMenu* g_window_menu = nullptr;  // the desktop's Window menu
MenuHandler g_handler = nullptr; // the menu vector
bool g_in_popup = false;         // a contextual menu is open: its choice goes to its caller
int16_t g_script_menu = -1;      // scripted answer of the next contextual menu (-1 none)
int16_t g_script_position = 0;
QMenuBar* g_global_bar = nullptr;              // the application's own bar; lives for the process
std::vector<QPointer<QMenuBar>> g_window_bars; // bars of the windows, kept in step

Menu* find(int16_t menu) {
    auto it = g_menus.find(menu);
    return it == g_menus.end() ? nullptr : &it->second;
}

Item* find(int16_t menu, int16_t item) {
    Menu* m = find(menu);
    if (!m || item < 1 || item > static_cast<int>(m->items.size())) return nullptr;
    return &m->items[item - 1];
}

QString qt_text(const std::string& text) {
    QString s = QString::fromUtf8(macroman_to_utf8(text));
    s.replace('&', "&&"); // a plain ampersand, not a mnemonic
    return s;
}

QKeySequence sequence(MenuKey key) {
    if (key.function >= 1 && key.function <= 12)
        return QKeySequence(QKeyCombination(Qt::Key(Qt::Key_F1 + key.function - 1)));
    if (key.key == 0) return {};
    Qt::KeyboardModifiers mods = Qt::ControlModifier;
    if (key.shift) mods |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(mods, Qt::Key(static_cast<unsigned char>(key.key))));
}

int key_code(MenuKey key) {
    return key.function ? 1000 + key.function
                        : (key.shift ? 512 : 0) + static_cast<unsigned char>(key.key);
}

// Items that carry each key, so a shared key can be handed to the enabled one.
std::map<int, std::vector<MenuChoice>> g_keys;

void forget_key(int16_t menu, int16_t item, MenuKey key) {
    if (key.empty()) return;
    auto& list = g_keys[key_code(key)];
    std::erase(list, MenuChoice{menu, item});
}

// Gives the key's Qt shortcut to the first enabled, shown item that carries it.
void settle_key(MenuKey key) {
    if (key.empty()) return;
    const auto& list = g_keys[key_code(key)];
    bool given = false;
    for (const MenuChoice& c : list) {
        Item* it = find(c.menu, c.item);
        if (!it) continue;
        const bool owner = !given && it->action->isEnabled();
        given = given || owner;
        it->action->setShortcut(owner ? sequence(key) : QKeySequence());
        QString text = qt_text(it->title);
        if (!owner) text += '\t' + sequence(key).toString(QKeySequence::NativeText);
        it->action->setText(text);
    }
}

void show_title(Item& it) {
    if (it.key.empty())
        it.action->setText(qt_text(it.title));
    else
        settle_key(it.key);
}

bool reaches_bar(const Menu* m) {
    for (int depth = 0; m && depth < 16; ++depth) {
        if (m->in_bar || m->number == g_application_menu) return true;
        m = find(m->parent);
    }
    return false;
}

// The text control that the desktop's editing commands act on: the focused widget when it
// edits text, or the line edit inside a focused spin box or editable combo box. Buttons, lists
// and the rest have none, and the command goes to the system instead.
QWidget* text_target(QWidget* focus) {
    if (!focus) return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(focus)) return focus->findChild<QLineEdit*>();
    return nullptr;
}

bool text_field_answers(MenuCommand command) {
    const char* slot = nullptr;
    switch (command) {
    case MenuCommand::Cut:
        slot = "cut";
        break;
    case MenuCommand::Copy:
        slot = "copy";
        break;
    case MenuCommand::Paste:
        slot = "paste";
        break;
    case MenuCommand::SelectAll:
        slot = "selectAll";
        break;
    default:
        return false;
    }
    QWidget* target = text_target(QApplication::focusWidget());
    return target && QMetaObject::invokeMethod(target, slot);
}

void triggered(int16_t menu, int16_t item) {
    if (g_in_popup) return; // the popup's caller takes the choice
    Menu* m = find(menu);
    Item* it = find(menu, item);
    if (!m || !it) return;
    if (!it->moved && !reaches_bar(m)) return; // pop-up button menus answer through their control
    if (text_field_answers(it->command)) return;
    if (g_handler) g_handler(menu, item);
}

Item& add_item(Menu& m, QAction* action) {
    m.items.push_back(Item{});
    Item& it = m.items.back();
    it.action = action;
    const int16_t number = static_cast<int16_t>(m.items.size());
    const int16_t menu = m.number;
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setData((static_cast<int>(menu) << 16) | static_cast<uint16_t>(number));
    QObject::connect(action, &QAction::triggered, [menu, number] { triggered(menu, number); });
    return it;
}

void add_to_bars(QMenu* menu) {
    if (g_global_bar) g_global_bar->addMenu(menu);
    for (auto& bar : g_window_bars)
        if (bar) bar->addMenu(menu);
}

void ensure_global_bar() {
    if (!g_global_bar) {
        g_global_bar = new QMenuBar;
        for (QMenu* m : g_bar)
            g_global_bar->addMenu(m);
    }
}

} // namespace

void menu_set_handler(MenuHandler handler) {
    g_handler = handler;
}

bool menu_create(int16_t menu, const std::string& title) {
    if (find(menu)) return false;
    Menu& m = g_menus[menu];
    m.number = menu;
    m.title = title;
    m.qmenu = new QMenu(qt_text(title)); // lives for the process
    return true;
}

bool menu_exists(int16_t menu) {
    return find(menu) != nullptr;
}

std::string menu_title(int16_t menu) {
    const Menu* m = find(menu);
    return m ? m->title : std::string();
}

void menu_clear(int16_t menu) {
    Menu* m = find(menu);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i) {
        Item& it = m->items[i];
        forget_key(menu, static_cast<int16_t>(i + 1), it.key);
        settle_key(it.key);
        delete it.action;
    }
    m->items.clear();
}

int16_t menu_count(int16_t menu) {
    const Menu* m = find(menu);
    return m ? static_cast<int16_t>(m->items.size()) : 0;
}

int16_t menu_append(int16_t menu, const std::string& title, MenuKey key, bool enabled) {
    Menu* m = find(menu);
    if (!m || m->items.size() >= 32000) return 0;
    Item& it = add_item(*m, m->qmenu->addAction(QString()));
    it.title = title;
    it.action->setEnabled(enabled);
    const auto number = static_cast<int16_t>(m->items.size());
    it.key = key;
    if (!key.empty()) g_keys[key_code(key)].push_back({menu, number});
    show_title(it);
    return number;
}

int16_t menu_append_separator(int16_t menu) {
    Menu* m = find(menu);
    if (!m) return 0;
    add_item(*m, m->qmenu->addSeparator());
    return static_cast<int16_t>(m->items.size());
}

void menu_insert_in_bar(int16_t menu) {
    Menu* m = find(menu);
    if (!m || m->in_bar) return;
    m->in_bar = true;
    g_bar.push_back(m->qmenu);
    add_to_bars(m->qmenu);
}

void menu_remove_from_bar(int16_t menu) {
    Menu* m = find(menu);
    if (!m || !m->in_bar) return;
    m->in_bar = false;
    std::erase(g_bar, m->qmenu);
    if (g_global_bar) g_global_bar->removeAction(m->qmenu->menuAction());
    for (auto& bar : g_window_bars)
        if (bar) bar->removeAction(m->qmenu->menuAction());
}

std::vector<int16_t> menu_bar_menus() {
    std::vector<int16_t> out;
    for (QMenu* q : g_bar)
        for (const auto& [number, m] : g_menus)
            if (m.qmenu == q) out.push_back(number);
    return out;
}

void menu_make_application_menu(int16_t menu) {
    Menu* m = find(menu);
    if (!m || g_application_menu) return;
    g_application_menu = menu;
    // Desktops without a global bar show it as the bar's first menu.
    m->in_bar = true;
    g_bar.insert(g_bar.begin(), m->qmenu);
    QMenuBar* bars[] = {g_global_bar};
    for (QMenuBar* bar : bars)
        if (bar) bar->insertMenu(bar->actions().value(0), m->qmenu);
    for (auto& bar : g_window_bars)
        if (bar) bar->insertMenu(bar->actions().value(0), m->qmenu);
    if (!m->items.empty()) m->items[0].action->setMenuRole(QAction::AboutRole);
}

void menu_move_to_application_menu(int16_t menu, int16_t item, AppMenuRole role,
                                   bool hide_separator_before) {
    Menu* app = find(g_application_menu);
    Menu* m = find(menu);
    Item* it = find(menu, item);
    if (!app || !m || !it || it->moved) return;
    it->moved = true;
    m->qmenu->removeAction(it->action);
    if (hide_separator_before) {
        if (Item* sep = find(menu, item - 1); sep && sep->action->isSeparator())
            sep->action->setVisible(false);
    }
    app->qmenu->addSeparator();
    app->qmenu->addAction(it->action);
    switch (role) {
    case AppMenuRole::About:
        it->action->setMenuRole(QAction::AboutRole);
        break;
    case AppMenuRole::Preferences:
        it->action->setMenuRole(QAction::PreferencesRole);
        break;
    case AppMenuRole::Quit:
        it->action->setMenuRole(QAction::QuitRole);
        break;
    }
}

void menu_add_window_menu() {
    if (g_window_menu) return;
    g_window_menu = new QMenu(QStringLiteral("Window"));
    QAction* minimise = g_window_menu->addAction(QStringLiteral("Minimize"));
    minimise->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    minimise->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(minimise, &QAction::triggered, [] {
        if (QWidget* w = QApplication::activeWindow()) w->showMinimized();
    });
    QAction* zoom = g_window_menu->addAction(QStringLiteral("Zoom"));
    QObject::connect(zoom, &QAction::triggered, [] {
        if (QWidget* w = QApplication::activeWindow())
            w->isMaximized() ? w->showNormal() : w->showMaximized();
    });
    g_bar.push_back(g_window_menu);
    add_to_bars(g_window_menu);
}

void menu_item_set_title(int16_t menu, int16_t item, const std::string& title) {
    Item* it = find(menu, item);
    if (!it || it->action->isSeparator()) return;
    it->title = title.size() > 255 ? title.substr(0, 255) : title;
    show_title(*it);
}

std::string menu_item_title(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it ? it->title : std::string();
}

void menu_item_set_key(int16_t menu, int16_t item, MenuKey key) {
    Item* it = find(menu, item);
    if (!it || it->action->isSeparator()) return;
    const MenuKey old = it->key;
    forget_key(menu, item, old);
    it->action->setShortcut({});
    it->key = key;
    if (!key.empty()) g_keys[key_code(key)].push_back({menu, item});
    settle_key(old);
    show_title(*it);
}

MenuKey menu_item_key(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it ? it->key : MenuKey{};
}

void menu_item_enable(int16_t menu, int16_t item, bool enabled) {
    Item* it = find(menu, item);
    if (!it || it->action->isEnabled() == enabled) return;
    it->action->setEnabled(enabled);
    settle_key(it->key);
}

bool menu_item_enabled(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it && it->action->isEnabled();
}

void menu_item_check(int16_t menu, int16_t item, bool checked) {
    Item* it = find(menu, item);
    if (!it || it->action->isSeparator()) return;
    if (checked) it->action->setCheckable(true);
    it->action->setChecked(checked);
    if (!checked) it->action->setCheckable(false);
}

bool menu_item_checked(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it && it->action->isChecked();
}

void menu_item_set(int16_t menu, int16_t item, int16_t state, const std::string& text) {
    if (!text.empty()) menu_item_set_title(menu, item, text);
    menu_item_enable(menu, item, state != kItemOff);
    menu_item_check(menu, item, state == kItemChecked);
}

bool menu_item_is_separator(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it && it->action->isSeparator();
}

bool menu_item_visible(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it && !it->moved && it->action->isVisible();
}

void menu_item_set_command(int16_t menu, int16_t item, MenuCommand command) {
    if (Item* it = find(menu, item)) it->command = command;
}

bool menu_item_set_submenu(int16_t menu, int16_t item, int16_t submenu) {
    Item* it = find(menu, item);
    Menu* sub = find(submenu);
    if (!it || !sub || it->action->isSeparator() || submenu == menu) return false;
    it->submenu = submenu;
    sub->parent = menu;
    it->action->setMenu(sub->qmenu);
    return true;
}

int16_t menu_item_submenu(int16_t menu, int16_t item) {
    const Item* it = find(menu, item);
    return it ? it->submenu : 0;
}

void menu_set_font(int16_t menu, const std::string& family, int points) {
    Menu* m = find(menu);
    if (!m) return;
    QFont font = m->qmenu->font();
    if (!family.empty()) font.setFamily(QString::fromUtf8(macroman_to_utf8(family)));
    if (points > 0) font.setPointSize(points);
    m->qmenu->setFont(font);
}

MenuChoice menu_key_owner(MenuKey key) {
    if (key.empty()) return {};
    auto it = g_keys.find(key_code(key));
    if (it == g_keys.end()) return {};
    for (const MenuChoice& c : it->second)
        if (const Item* item = find(c.menu, c.item); item && !item->action->shortcut().isEmpty())
            return c;
    return {};
}

bool menu_choose(int16_t menu, int16_t item) {
    Item* it = find(menu, item);
    if (!it || it->action->isSeparator() || !it->action->isEnabled() || it->submenu) return false;
    it->action->trigger();
    return true;
}

void test_menu_popup_answer(int16_t menu, int16_t position) {
    g_script_menu = menu;
    g_script_position = position;
}

namespace {
int16_t g_contextual_x = 0, g_contextual_y = 0; // where the last contextual menu was asked
} // namespace

void test_last_contextual_point(int16_t& x, int16_t& y) {
    x = g_contextual_x;
    y = g_contextual_y;
}

MenuChoice menu_popup_contextual(int16_t menu, int16_t x, int16_t y) {
    Menu* m = find(menu);
    if (!m) return {};
    g_contextual_x = x;
    g_contextual_y = y;
    MenuChoice choice;
    if (g_script_menu >= 0) {
        const int16_t owner = g_script_menu == 0 ? menu : g_script_menu;
        const int16_t position = g_script_position;
        g_script_menu = -1;
        if (position == 0 || !menu_item_enabled(owner, position)) return {};
        choice = {owner, position};
    } else {
        g_in_popup = true;
        QAction* chosen = m->qmenu->exec(QPoint(x, y));
        g_in_popup = false;
        if (!chosen || !chosen->data().isValid()) return {};
        const int data = chosen->data().toInt();
        choice = {static_cast<int16_t>(data >> 16), static_cast<int16_t>(data & 0xffff)};
    }
    if (choice.menu == menu) choice.item = static_cast<int16_t>(choice.item - 2);
    return choice;
}

QMenu* qt_menu(int16_t menu) {
    Menu* m = find(menu);
    return m ? m->qmenu : nullptr;
}

bool test_save_menu_png(int16_t menu, const std::string& path) {
    QMenu* m = qt_menu(menu);
    if (!m) return false;
    m->adjustSize();
    return m->grab().toImage().save(QString::fromStdString(path), "PNG");
}

QMenuBar* attach_menu_bar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    for (QMenu* m : g_bar)
        bar->addMenu(m);
    g_window_bars.emplace_back(bar);
    std::erase_if(g_window_bars, [](const QPointer<QMenuBar>& b) { return b.isNull(); });
    return bar;
}

void menu_bar_show() {
    ensure_global_bar();
    QMenuBar* bar = g_global_bar;
    // It may take the keyboard (the program's menu keys answer there when no window of the
    // program is open), but showing it never takes it from a window.
    bar->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar->setAttribute(Qt::WA_ShowWithoutActivating);
    QRect screen(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->geometry();
    bar->setGeometry(screen.left(), screen.top(), screen.width(),
                     std::max(22, bar->sizeHint().height()));
    bar->show();
}

QWidget* menu_bar_window() {
    return g_global_bar && g_global_bar->isVisible() ? g_global_bar : nullptr;
}

bool menu_bar_visible() {
    return g_global_bar && g_global_bar->isVisible();
}

bool menu_bar_snapshot(const std::string& png_path, int16_t open_menu) {
    ensure_global_bar();
    QWidget frame;
    frame.setAttribute(Qt::WA_DontShowOnScreen);
    auto* bar = new QMenuBar(&frame);
    for (QMenu* m : g_bar)
        bar->addMenu(m);
    bar->adjustSize();
    int width = std::max(bar->sizeHint().width(), 640);
    bar->resize(width, bar->sizeHint().height());
    QImage bar_image = bar->grab().toImage();
    QImage menu_image;
    int menu_x = 0;
    if (Menu* m = find(open_menu)) {
        m->qmenu->ensurePolished();
        m->qmenu->adjustSize();
        menu_image = m->qmenu->grab().toImage();
        menu_x = bar->actionGeometry(m->qmenu->menuAction()).left();
    }
    const int height = bar_image.height() + menu_image.height();
    width = std::max(bar_image.width(), menu_x + menu_image.width());
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, bar_image);
    if (!menu_image.isNull()) p.drawImage(menu_x, bar_image.height(), menu_image);
    p.end();
    return out.save(QString::fromStdString(png_path), "PNG");
}

} // namespace platform
