// Data-browser lists over Qt's tree view (see browser.h).
//
// The model holds only the shape of the list: which item IDs are rows, under which container,
// in which order, and which containers are open. Every cell is asked of the program's item-data
// callback when the view paints or edits it, so the program's store stays the one place the
// data lives. Sorting reorders the sibling lists with the program's compare callback.
#include "platform/browser.h"

#include "platform/menus.h"
#include "platform/text.h"
#include "platform/window_internal.h"
#include "platform/xml_text.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimeZone>
#include <QTreeView>
#include <QXmlStreamReader>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

namespace platform {

// The highest byte becomes the first character: 0x666C6472 gives "fldr".
std::string four_char_text(uint32_t code) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i)
        s[i] = char((code >> (24 - 8 * i)) & 0xFF);
    return s;
}

// The reverse of four_char_text. Short text is padded with spaces and characters after the fourth
// are ignored: "ab" gives 0x61622020.
uint32_t four_char_value(std::string_view text) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v = v << 8 | (i < text.size() ? uint8_t(text[i]) : uint8_t(' '));
    return v;
}

namespace {

struct Browser;
class BrowserModel;

// Program texts are MacRoman and Qt's are Unicode; qtext and mtext are the crossing points for the
// cell, title and editor texts here.
QString qtext(const std::string& macroman) {
    return QString::fromStdString(macroman_to_utf8(macroman));
}

std::string mtext(const QString& s) {
    return utf8_to_macroman(s.toStdString());
}

// Colour parts have 16 bits here and 8 in Qt, so the high byte is kept: 0xFFFF becomes 255.
QColor qcolor(const RGBColor& c) {
    return QColor::fromRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
}

// Seconds since 1904, local time.
QDateTime date_of(uint32_t seconds) {
    QDateTime base(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::systemTimeZone());
    return base.addSecs(qint64(seconds));
}

// One row of the list. The order of `children` is the order shown. The root has ID 0 and no
// parent; IDs of real rows are not 0. `open` is the program's view of the container and decides
// whether open and close notices are sent.
struct Node {
    uint32_t id = 0;
    Node* parent = nullptr;
    std::vector<Node*> children;
    bool open = false;
};

// The model's nodes by item ID. A report fills 180,000 rows at once, so a node takes no
// allocation of its own (they are pooled) and is found through a table indexed by ID while the
// IDs are small or dense, through a hash table otherwise. An ID is held in one of the two.
class NodeStore {
public:
    // The dense table is asked first, and an empty slot there is no final answer: the table may
    // have grown past an ID that was put in the hash table earlier.
    Node* find(uint32_t id) const {
        if (id < dense_.size() && dense_[id]) return dense_[id];
        if (sparse_.empty()) return nullptr;
        auto it = sparse_.find(id);
        return it == sparse_.end() ? nullptr : it->second;
    }
    // A fresh node for `id`, which the store does not hold.
    Node* add(uint32_t id) {
        Node* n = nullptr;
        if (!free_.empty()) {
            n = free_.back();
            free_.pop_back();
        } else {
            n = &pool_.emplace_back();
        }
        n->id = id;
        // An ID goes to the dense table when it fits already, is below 65,536, or is at most twice
        // the new count. With 69,999 nodes held, ID 70,000 passes (limit 140,000); with 10 nodes,
        // ID 1,000,000 does not (limit 22) and is hashed, which avoids a huge, nearly empty table.
        if (id < dense_.size() || id < kDenseFloor || uint64_t(id) <= 2 * (uint64_t(count_) + 1)) {
            if (id >= dense_.size()) dense_.resize(size_t(id) + 1, nullptr);
            dense_[id] = n;
        } else {
            sparse_[id] = n;
        }
        ++count_;
        return n;
    }
    // The node is emptied and put on the free list, where the next add takes it. A Node pointer
    // kept across an erase may therefore come to stand for another item. An unknown ID is ignored.
    void erase(uint32_t id) {
        Node* n = nullptr;
        if (id < dense_.size() && dense_[id]) {
            n = dense_[id];
            dense_[id] = nullptr;
        } else if (auto it = sparse_.find(id); it != sparse_.end()) {
            n = it->second;
            sparse_.erase(it);
        }
        if (!n) return;
        *n = Node{};
        free_.push_back(n);
        --count_;
    }
    void clear() {
        pool_.clear();
        // Swapping with an empty vector gives the memory back, which clear() alone would not.
        // Every Node pointer handed out before is invalid afterwards.
        std::vector<Node*>().swap(free_);
        std::vector<Node*>().swap(dense_);
        sparse_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

private:
    static constexpr uint32_t kDenseFloor = 1u << 16;
    // A deque, because adding at its end leaves the existing nodes where they are; parents,
    // children and Qt indexes hold plain pointers to them.
    std::deque<Node> pool_;
    std::vector<Node*> free_;
    std::vector<Node*> dense_;
    std::unordered_map<uint32_t, Node*> sparse_;
    size_t count_ = 0;
};

// The record behind one BrowserRef. The browsers() map owns it, while the model, the delegate and
// the signal handlers keep plain pointers to it, so it has to outlive the view.
struct Browser {
    BrowserRef ref = 0;
    int window = 0;
    // A QPointer turns null by itself when Qt deletes the view, for instance along with its
    // parent. That is why many functions test it.
    QPointer<QTreeView> view;
    BrowserModel* model = nullptr; // a child of the view, freed with it
    BrowserItemDataFn item_data = nullptr;
    BrowserCompareFn compare = nullptr;
    BrowserNotifyFn notify = nullptr;
    BrowserDisposeFn dispose = nullptr;
    // Columns are appended here and keep this order when shown elsewhere; the header maps between
    // these logical numbers and the visible positions.
    std::vector<BrowserColumn> columns; // in logical (model) order
    uint32_t sort_property = 0;
    bool sort_increasing = true;
    bool dividers = false;
    // Set for good once browser_dispose starts; it stops a second disposal and the edit notices of
    // editors closed on the way.
    bool disposing = false;

    // Linear search; -1 when no column has the property, which also covers 0, as column properties
    // start at kBrowserFirstColumnProperty.
    int logical_of(uint32_t property) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].property == property)
                return int(i);
        return -1;
    }
    // Reads from the program's store: the last argument false means get, and setData passes true
    // to set. Without a callback the answer is kBrowserNotSupported, so cells stay empty.
    int ask(uint32_t item, uint32_t property, BrowserCell& cell) const {
        return item_data ? item_data(ref, item, property, cell, false) : kBrowserNotSupported;
    }
    void tell(uint32_t item, int message) const {
        if (notify)
            notify(ref, item, message);
    }
};

// Held through unique_ptr, so a record keeps its address when the map changes.
std::map<BrowserRef, std::unique_ptr<Browser>>& browsers() {
    static std::map<BrowserRef, std::unique_ptr<Browser>> all;
    return all;
}

Browser* find_browser(BrowserRef ref) {
    auto it = browsers().find(ref);
    return it == browsers().end() ? nullptr : it->second.get();
}

int g_live_models = 0; // models alive, for the leak check of the tests

class BrowserModel : public QAbstractItemModel {
public:
    // The view owns its model: both go together, with every row node the model holds.
    BrowserModel(Browser* b, QObject* view) : QAbstractItemModel(view), b_(b) { ++g_live_models; }
    ~BrowserModel() override {
        clear_nodes(); // never touches the browser record: it may be gone already
        --g_live_models;
    }

    // Never shown as a row. An invalid QModelIndex stands for it in both directions, see node_of
    // and index_of.
    Node root;
    NodeStore nodes;

    Node* node_of(const QModelIndex& index) const {
        return index.isValid() ? static_cast<Node*>(index.internalPointer())
                               : const_cast<Node*>(&root);
    }
    Node* find(uint32_t id) const { return nodes.find(id); }
    // Finds the row by searching the siblings, so the cost grows with the length of that list.
    // Null, the root and a node no longer among its parent's children give an invalid index.
    QModelIndex index_of(const Node* n, int column = 0) const {
        if (!n || n == &root || !n->parent)
            return {};
        auto& sib = n->parent->children;
        auto it = std::find(sib.begin(), sib.end(), n);
        if (it == sib.end())
            return {};
        return createIndex(int(it - sib.begin()), column, const_cast<Node*>(n));
    }

    // --- shape ---------------------------------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        Node* p = node_of(parent);
        if (row < 0 || size_t(row) >= p->children.size() || column < 0 ||
            size_t(column) >= b_->columns.size())
            return {};
        // The node pointer travels inside the index, and node_of reads it back without a search.
        // An index is thus usable just as long as its node lives.
        return createIndex(row, column, p->children[size_t(row)]);
    }
    QModelIndex parent(const QModelIndex& child) const override {
        if (!child.isValid())
            return {};
        return index_of(node_of(child)->parent);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // Only column 0 carries children, as Qt's tree models expect.
        if (parent.isValid() && parent.column() != 0)
            return 0;
        return int(node_of(parent)->children.size());
    }
    int columnCount(const QModelIndex& = {}) const override { return int(b_->columns.size()); }
    bool hasChildren(const QModelIndex& parent = {}) const override {
        Node* n = node_of(parent);
        if (n == &root)
            return !n->children.empty();
        if (parent.column() != 0)
            return false;
        // A container without rows still answers yes, so that the view lets the user open it; its
        // rows can be added when the opening is reported.
        return !n->children.empty() || is_container(n->id);
    }

    bool is_container(uint32_t id) const {
        BrowserCell cell;
        return b_->ask(id, kBrowserItemIsContainer, cell) == kBrowserNoErr && cell.has_flag &&
               cell.flag;
    }
    // The item is editable unless the program answers this property with a flag of false. An
    // unsupported property counts as yes.
    bool is_editable(uint32_t id) const {
        BrowserCell cell;
        if (b_->ask(id, kBrowserItemIsEditable, cell) == kBrowserNoErr && cell.has_flag)
            return cell.flag;
        return true;
    }

    // --- cells ---------------------------------------------------------------------------
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || size_t(index.column()) >= b_->columns.size())
            return {};
        const BrowserColumn& col = b_->columns[size_t(index.column())];
        Node* n = node_of(index);
        BrowserCell cell;
        // The callback runs for each role Qt asks about, so one painted cell causes several calls.
        // A refused property leaves the cell blank.
        if (b_->ask(n->id, col.property, cell) != kBrowserNoErr)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QVariant(display_text(col, cell));
        case Qt::CheckStateRole:
            if (col.type == kBrowserCheckBox && cell.has_button)
                return cell.button == 1   ? Qt::Checked
                       : cell.button == 2 ? Qt::PartiallyChecked
                                          : Qt::Unchecked;
            if (col.type == kBrowserCheckBox)
                return Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if ((col.type == kBrowserIcon || col.type == kBrowserIconText) && cell.has_icon)
                return icon_of(cell.icon_type);
            return {};
        case Qt::ForegroundRole:
            if (cell.has_color)
                return QBrush(qcolor(cell.color));
            return {};
        case Qt::UserRole: // the raw value for painting progress cells
            // The order value, minimum, maximum is what BrowserDelegate::paint takes apart by
            // position.
            return cell.has_value ? QVariant(QList<QVariant>{cell.value, cell.minimum,
                                                             cell.maximum})
                                  : QVariant();
        default:
            return {};
        }
    }

    QString display_text(const BrowserColumn& col, const BrowserCell& cell) const {
        if (col.type == kBrowserText || col.type == kBrowserIconText)
            return cell.has_text ? qtext(cell.text) : QString();
        if (col.type == kBrowserDate) {
            if (!cell.has_date)
                return {};
            QDateTime when = date_of(cell.date_time);
            QLocale locale;
            // Time-only is tested before the relative form, so a column with both flags shows just
            // the time.
            if (col.flags & kBrowserDateTimeOnly)
                return (col.flags & kBrowserDateSeconds)
                           ? when.time().toString(QStringLiteral("HH:mm:ss"))
                           : locale.toString(when.time(), QLocale::ShortFormat);
            // Today and yesterday are named; other days fall through to the full short format
            // below.
            if (col.flags & kBrowserDateRelative) {
                QDate today = QDate::currentDate();
                if (when.date() == today)
                    return "Today " + locale.toString(when.time(), QLocale::ShortFormat);
                if (when.date() == today.addDays(-1))
                    return "Yesterday " + locale.toString(when.time(), QLocale::ShortFormat);
            }
            return locale.toString(when, QLocale::ShortFormat);
        }
        if (col.type == kBrowserPopup) {
            if (!cell.has_value)
                return {};
            // Pop-up values count from 1, like menu items. A value outside the menu, or one
            // without a menu, is shown as its number.
            if (cell.has_menu && cell.value >= 1 && cell.value <= menu_count(cell.menu_id))
                return qtext(menu_item_title(cell.menu_id, int16_t(cell.value)));
            return QString::number(cell.value);
        }
        if (col.type == kBrowserRank || col.type == kBrowserSlider)
            return cell.has_value ? QString::number(cell.value) : QString();
        return {};
    }

    static QIcon icon_of(uint32_t type) {
        QStyle* style = QApplication::style();
        switch (type) {
        case four_char_code("fldr"):
            return style->standardIcon(QStyle::SP_DirIcon);
        case four_char_code("trsh"):
            return style->standardIcon(QStyle::SP_TrashIcon);
        case four_char_code("caut"):
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        case four_char_code("note"):
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case four_char_code("stop"):
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        default:
            return style->standardIcon(QStyle::SP_FileIcon);
        }
    }

    // Editing needs two consents: the column's flag first, then the item's answer, which is not
    // asked for when the column refuses. Check boxes become checkable rather than editable, since
    // a click changes them without an editor.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const BrowserColumn& col = b_->columns[size_t(index.column())];
        if (!(col.flags & kBrowserColumnEditable))
            return f;
        uint32_t id = node_of(index)->id;
        if (col.type == kBrowserCheckBox)
            return is_editable(id) ? f | Qt::ItemIsUserCheckable : f;
        if (col.type == kBrowserText || col.type == kBrowserIconText ||
            col.type == kBrowserPopup || col.type == kBrowserSlider)
            return is_editable(id) ? f | Qt::ItemIsEditable : f;
        return f;
    }

    // Turns an edited value back into a BrowserCell and hands it to the callback; nothing is kept
    // in the model. Other roles and column types are refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || !b_->item_data)
            return false;
        const BrowserColumn& col = b_->columns[size_t(index.column())];
        BrowserCell cell;
        if (role == Qt::CheckStateRole && col.type == kBrowserCheckBox) {
            cell.has_button = true;
            auto state = Qt::CheckState(value.toInt());
            cell.button = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        } else if (role == Qt::EditRole &&
                   (col.type == kBrowserText || col.type == kBrowserIconText)) {
            cell.has_text = true;
            cell.text = mtext(value.toString());
        } else if (role == Qt::EditRole &&
                   (col.type == kBrowserPopup || col.type == kBrowserSlider)) {
            cell.has_value = true;
            cell.value = value.toInt();
        } else {
            return false;
        }
        // The callback's result is not looked at. dataChanged makes the view ask for the cell
        // again, so what appears is what the program's store holds afterwards, even when it
        // declined the new value.
        b_->item_data(b_->ref, node_of(index)->id, col.property, cell, true);
        emit dataChanged(index, index);
        return true;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= b_->columns.size())
            return {};
        const BrowserColumn& col = b_->columns[size_t(section)];
        if (role == Qt::DisplayRole)
            return qtext(col.title);
        if (role == Qt::TextAlignmentRole) {
            // Positive centres the title, negative sets it right, zero left.
            Qt::Alignment a = col.header_alignment > 0   ? Qt::AlignHCenter
                              : col.header_alignment < 0 ? Qt::AlignRight
                                                         : Qt::AlignLeft;
            return int(a | Qt::AlignVCenter);
        }
        return {};
    }

    // --- rows ----------------------------------------------------------------------------
    void add(uint32_t container, const std::vector<uint32_t>& ids) {
        // Container 0 is the top level; an unknown container adds nothing.
        Node* parent = container ? find(container) : &root;
        if (!parent)
            return;
        // The nodes are made first (the view sees none of them before the insert): an ID given
        // twice, or held already, is found then.
        std::vector<Node*> fresh;
        fresh.reserve(ids.size());
        for (uint32_t id : ids)
            if (id != 0 && !find(id)) {
                Node* n = nodes.add(id);
                n->parent = parent;
                fresh.push_back(n);
            }
        if (fresh.empty())
            return;
        int first = int(parent->children.size());
        // Rows are appended: three new ones after five existing children are announced as rows 5
        // to 7. Qt requires the range before the list changes.
        beginInsertRows(index_of(parent), first, first + int(fresh.size()) - 1);
        parent->children.insert(parent->children.end(), fresh.begin(), fresh.end());
        endInsertRows();
        // Marked open before the view expands it, so that the expanded signal finds it open and
        // open_node sends no notice for it.
        if (parent != &root)
            parent->open = true;
        // The open/close marks take room only in lists that have containers.
        if (b_->view && !b_->view->rootIsDecorated())
            for (Node* n : fresh)
                if (is_container(n->id)) {
                    b_->view->setRootIsDecorated(true);
                    break;
                }
        // A notice may remove items: it is handed IDs, never the nodes.
        std::vector<uint32_t> added(fresh.size());
        for (size_t k = 0; k < fresh.size(); ++k)
            added[k] = fresh[k]->id;
        std::vector<Node*>().swap(fresh);
        for (uint32_t id : added)
            b_->tell(id, kBrowserItemAdded);
        // New rows arrive at the end, so a sorted list is put in order again, and only after the
        // notices.
        if (b_->sort_property)
            sort_all();
    }

    // Removes a node's children (and theirs) from the model.
    void remove_children(Node* n) {
        if (n->children.empty())
            return;
        // Announced while the nodes still exist, because Qt's selection drops the rows at this
        // point and the selection handler reads their IDs. The nodes are erased before
        // endRemoveRows, the program is told after it, when the model is settled again.
        beginRemoveRows(index_of(n), 0, int(n->children.size()) - 1);
        std::vector<uint32_t> gone;
        collect(n, gone);
        n->children.clear();
        for (uint32_t id : gone)
            nodes.erase(id);
        endRemoveRows();
        for (uint32_t id : gone)
            b_->tell(id, kBrowserItemRemoved);
    }
    // Lists descendants deepest first, so a container's removal is reported after that of its
    // contents.
    void collect(Node* n, std::vector<uint32_t>& out) {
        for (Node* c : n->children) {
            collect(c, out);
            out.push_back(c->id);
        }
    }

    void remove(uint32_t id) {
        Node* n = find(id);
        if (!n)
            return;
        // The children go first, in an operation of their own; the row number is looked up after
        // that.
        remove_children(n);
        Node* parent = n->parent;
        QModelIndex at = index_of(n);
        beginRemoveRows(index_of(parent), at.row(), at.row());
        parent->children.erase(parent->children.begin() + at.row());
        nodes.erase(id);
        endRemoveRows();
        b_->tell(id, kBrowserItemRemoved);
    }

    // One model reset replaces row-by-row removal, and the IDs are gathered beforehand because the
    // nodes are gone when the notices are sent.
    void remove_all() {
        beginResetModel();
        std::vector<uint32_t> gone;
        collect(&root, gone);
        std::vector<Node*>().swap(root.children);
        nodes.clear();
        endResetModel();
        for (uint32_t id : gone)
            b_->tell(id, kBrowserItemRemoved);
    }

    void insert_column(int at, const BrowserColumn& column) {
        beginInsertColumns({}, at, at);
        // Changed between the begin and end calls, as columnCount reads this same vector.
        b_->columns.insert(b_->columns.begin() + at, column);
        endInsertColumns();
    }
    void remove_column(int at) {
        beginRemoveColumns({}, at, at);
        b_->columns.erase(b_->columns.begin() + at);
        endRemoveColumns();
    }

    // Sends no model signals, so it serves the destructor only; a living list is emptied through
    // remove_all.
    void clear_nodes() {
        std::vector<Node*>().swap(root.children);
        nodes.clear();
    }

    // Property 0 means all columns and an empty list of IDs means all rows. Nothing is fetched
    // here: dataChanged makes the view ask again for what it shows. An unknown property or ID is
    // passed over.
    void refresh(const std::vector<uint32_t>& ids, uint32_t property) {
        int last = int(b_->columns.size()) - 1;
        if (last < 0)
            return;
        int from = 0, to = last;
        if (property) {
            from = to = b_->logical_of(property);
            if (from < 0)
                return;
        }
        if (ids.empty()) {
            refresh_under(&root, from, to);
            return;
        }
        for (uint32_t id : ids)
            if (Node* n = find(id))
                emit dataChanged(index_of(n, from), index_of(n, to));
    }
    void refresh_under(Node* n, int from, int to) {
        if (n->children.empty())
            return;
        QModelIndex p = index_of(n);
        // One signal covers a whole sibling list, since a range must lie under a single parent;
        // the children's lists follow by recursion.
        emit dataChanged(index(0, from, p), index(int(n->children.size()) - 1, to, p));
        for (Node* c : n->children)
            refresh_under(c, from, to);
    }

    // --- sorting -------------------------------------------------------------------------
    void sort_all() {
        if (!b_->sort_property || !b_->compare)
            return;
        emit layoutAboutToBeChanged();
        QModelIndexList before = persistentIndexList();
        // Qt's lasting indexes, which carry the selection and the open rows, hold row numbers. The
        // node behind each is noted before the sort and its new row looked up after it; without
        // this the selection would stay on the old row number and land on another item.
        std::vector<std::pair<Node*, int>> where;
        where.reserve(size_t(before.size()));
        for (const QModelIndex& i : before)
            where.emplace_back(node_of(i), i.column());
        sort_children(&root);
        QModelIndexList after;
        for (auto& [n, col] : where)
            after.push_back(index_of(n, col));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
    // Sorts each sibling list on its own, so rows stay under their container.
    void sort_children(Node* n) {
        BrowserRef ref = b_->ref;
        BrowserCompareFn cmp = b_->compare;
        uint32_t prop = b_->sort_property;
        bool up = b_->sort_increasing;
        std::stable_sort(n->children.begin(), n->children.end(), [&](Node* a, Node* c) {
            // Descending order swaps the two arguments instead of negating the result: equal rows
            // then still compare as not less either way, which the sort requires, and keep their
            // relative order.
            return up ? cmp(ref, a->id, c->id, prop) : cmp(ref, c->id, a->id, prop);
        });
        for (Node* c : n->children)
            sort_children(c);
    }

private:
    Browser* b_;
};

// Editors for text and pop-up cells; reports when an edit starts and stops.
class BrowserDelegate : public QStyledItemDelegate {
public:
    BrowserDelegate(Browser* b, QObject* parent) : QStyledItemDelegate(parent), b_(b) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const BrowserColumn& col = b_->columns[size_t(index.column())];
        uint32_t id = b_->model->node_of(index)->id;
        // Sent before the editor is made, so the program can prepare; a pop-up's menu and value
        // are asked for after this.
        b_->tell(id, kBrowserEditStarted);
        if (col.type == kBrowserPopup) {
            BrowserCell cell;
            b_->ask(id, col.property, cell);
            auto* combo = new QComboBox(parent);
            if (cell.has_menu)
                for (int16_t k = 1; k <= menu_count(cell.menu_id); ++k)
                    combo->addItem(qtext(menu_item_title(cell.menu_id, k)));
            return combo;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            BrowserCell cell;
            b_->ask(b_->model->node_of(index)->id, b_->columns[size_t(index.column())].property,
                    cell);
            // From the menu's count of 1 to the combo box's count of 0: value 3 selects index 2.
            // Without a value nothing is selected. setModelData adds the 1 back.
            combo->setCurrentIndex(cell.has_value ? cell.value - 1 : -1);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentIndex() + 1, Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // The ID is read before the editor goes; an index that is no longer valid reports item 0.
        uint32_t id = index.isValid() ? b_->model->node_of(index)->id : 0;
        QStyledItemDelegate::destroyEditor(editor, index);
        if (!b_->disposing)
            b_->tell(id, kBrowserEditStopped);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const BrowserColumn& col = b_->columns[size_t(index.column())];
        if (col.type == kBrowserProgress) {
            QVariant raw = index.data(Qt::UserRole);
            if (raw.isValid()) {
                QList<QVariant> v = raw.toList();
                QStyleOptionProgressBar bar;
                bar.rect = option.rect.adjusted(2, 2, -2, -2);
                bar.minimum = v[1].toInt();
                // Keeps the maximum from falling below the minimum.
                bar.maximum = std::max(v[1].toInt(), v[2].toInt());
                bar.progress = v[0].toInt();
                bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
            }
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
        // The divider is drawn over the finished cell along its right edge, with the painter's pen
        // restored for the next cell.
        if (b_->dividers) {
            painter->save();
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->restore();
        }
    }

private:
    Browser* b_;
};

// Only counts up, so a disposed browser's number is not handed out again at once; 0 is kept for
// "no browser".
BrowserRef g_next_browser = 1; // the number the next browser gets

QModelIndex cell_index(Browser* b, uint32_t item, uint32_t property) {
    Node* n = b->model->find(item);
    int col = b->logical_of(property);
    if (!n || col < 0)
        return {};
    return b->model->index_of(n, col);
}

// Sets the header's arrow and sorts through the model; Qt's own sorting is not switched on. With
// no sort column both steps do nothing.
void apply_sort(Browser* b) {
    if (!b->view)
        return;
    int col = b->logical_of(b->sort_property);
    if (col >= 0)
        b->view->header()->setSortIndicator(col, b->sort_increasing ? Qt::AscendingOrder
                                                                    : Qt::DescendingOrder);
    b->model->sort_all();
}

// Reached both from the view's expanded signal and from browser_open_container; the flag lets just
// the first of them send the notice.
void open_node(Browser* b, Node* n) {
    if (n->open)
        return;
    n->open = true;
    b->tell(n->id, kBrowserContainerOpened);
}

// Closing drops the rows. The program hears "closing" while they still exist and "closed" when
// they are gone, and has to add them again at the next opening. The flag keeps a second call from
// repeating this.
void close_node(Browser* b, Node* n) {
    if (!n->open)
        return;
    b->tell(n->id, kBrowserContainerClosing);
    n->open = false;
    b->model->remove_children(n);
    b->tell(n->id, kBrowserContainerClosed);
}

// Delivers the event at once, before returning. A release carries no held button, as a real one
// would.
void send_mouse(QWidget* target, QEvent::Type type, const QPoint& at) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void send_key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
              const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// --- browsers --------------------------------------------------------------------------------

// A closing window takes its browsers with it (their stores are released first).
void forget_window(int window) {
    // The numbers are gathered first because browser_dispose erases from the map, which would
    // upset the running loop.
    std::vector<BrowserRef> gone;
    for (auto& [ref, b] : browsers())
        if (b->window == window)
            gone.push_back(ref);
    for (BrowserRef ref : gone)
        browser_dispose(ref);
}

} // namespace

BrowserRef browser_create(int window, const Rect& bounds) {
    QWidget* parent = nullptr;
    // Window 0 makes a view without a parent, which is not shown; a window number without content
    // gives 0.
    if (window != 0) {
        parent = internal::window_content(window);
        if (!parent)
            return 0;
        // One listener serves all browsers, so it is added just with the first one placed in a
        // window.
        static bool listening = false;
        if (!listening) {
            listening = true;
            internal::add_window_close_listener(forget_window);
        }
    }
    auto b = std::make_unique<Browser>();
    b->ref = g_next_browser++;
    b->window = window;
    auto* view = new QTreeView(parent);
    b->view = view;
    b->model = new BrowserModel(b.get(), view);
    view->setModel(b->model);
    view->setItemDelegate(new BrowserDelegate(b.get(), view));
    // Rows start without room for open marks; BrowserModel::add turns them on when the first
    // container arrives at any level.
    view->setRootIsDecorated(false);
    // Lets Qt take one row's height for all rather than measure every row, which matters with very
    // long lists.
    view->setUniformRowHeights(true);
    // A double click is reported to the program instead of opening the row.
    view->setExpandsOnDoubleClick(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // An edit starts with a click on an already selected cell or with the edit key, not with a
    // double click.
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicatorShown(false);
    view->header()->setStretchLastSection(false);
    view->setGeometry(bounds.left, bounds.top, std::max(bounds.width(), 1),
                      std::max(bounds.height(), 1));

    Browser* raw = b.get();
    // The handlers use the view as their context, so Qt drops them with it; the plain pointer to
    // the record is not used after that.
    QObject::connect(view, &QTreeView::doubleClicked, view, [raw](const QModelIndex& i) {
        raw->tell(raw->model->node_of(i)->id, kBrowserItemDoubleClicked);
    });
    QObject::connect(view, &QTreeView::expanded, view, [raw](const QModelIndex& i) {
        open_node(raw, raw->model->node_of(i));
    });
    QObject::connect(view, &QTreeView::collapsed, view, [raw](const QModelIndex& i) {
        close_node(raw, raw->model->node_of(i));
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [raw](const QItemSelection& on, const QItemSelection& off) {
                         // Deselected rows are told first, then the selected ones, then a single
                         // change notice with item 0. A selected row yields an index for each
                         // column, so only column 0 is counted.
                         for (const QModelIndex& i : off.indexes())
                             if (i.column() == 0)
                                 raw->tell(raw->model->node_of(i)->id, kBrowserItemDeselected);
                         for (const QModelIndex& i : on.indexes())
                             if (i.column() == 0)
                                 raw->tell(raw->model->node_of(i)->id, kBrowserItemSelected);
                         raw->tell(0, kBrowserSelectionChanged);
                     });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [raw](int section) {
        if (section < 0 || size_t(section) >= raw->columns.size())
            return;
        const BrowserColumn& col = raw->columns[size_t(section)];
        if (!(col.flags & kBrowserColumnSortable))
            return;
        // A second click on the sort column turns the direction round; another column starts
        // increasing.
        if (raw->sort_property == col.property)
            raw->sort_increasing = !raw->sort_increasing;
        else
            raw->sort_increasing = true;
        raw->sort_property = col.property;
        raw->view->header()->setSortIndicatorShown(true);
        apply_sort(raw);
    });
    QObject::connect(view->header(), &QHeaderView::sectionResized, view,
                     [raw](int section, int, int size) {
                         if (section < 0 || size_t(section) >= raw->columns.size())
                             return;
                         BrowserColumn& col = raw->columns[size_t(section)];
                         // Keeps a dragged width within the column's limits, where a maximum of 0
                         // means none. With limits 40 and 200, a drag to 30 gives 40 and one to
                         // 250 gives 200. resizeSection triggers this handler again, but the
                         // corrected size then passes unchanged.
                         int clamped = std::max<int>(size, col.min_width);
                         if (col.max_width > 0)
                             clamped = std::min<int>(clamped, col.max_width);
                         if (clamped != size)
                             raw->view->header()->resizeSection(section, clamped);
                         col.width = int16_t(clamped);
                     });
    // A view that goes by any other road (its parent widget deleted) takes its browser record
    // with it, so that nothing is left pointing at the freed model.
    BrowserRef ref = b->ref;
    // Captures the number, not the pointer: in an ordinary disposal the record is still marked as
    // disposing, and the nested call returns at once.
    QObject::connect(view, &QObject::destroyed, [ref] { browser_dispose(ref); });
    if (parent)
        view->show();
    // Moving the unique_ptr leaves the record where it is, so the pointers given to the model, the
    // delegate and the handlers hold.
    browsers()[ref] = std::move(b);
    return ref;
}

int browser_live_models() {
    return g_live_models;
}

bool browser_exists(BrowserRef browser) {
    return find_browser(browser) != nullptr;
}

void browser_dispose(BrowserRef browser) {
    Browser* b = find_browser(browser);
    if (!b || b->disposing)
        return;
    // Set before anything else, as both the program's handler and the view's destroyed signal can
    // lead back here.
    b->disposing = true;
    // The program's handler runs while the view and its rows still exist.
    if (b->dispose)
        b->dispose(browser);
    // Null when Qt is already destroying the view, since a QPointer is cleared before the
    // destroyed signal; the view is then not deleted a second time.
    if (b->view)
        delete b->view.data();
    // The record goes last, because the view's teardown may still reach it through the delegate.
    browsers().erase(browser);
}

int browser_window(BrowserRef browser) {
    Browser* b = find_browser(browser);
    return b ? b->window : 0;
}

void browser_set_bounds(BrowserRef browser, const Rect& bounds) {
    if (Browser* b = find_browser(browser); b && b->view) {
        b->view->setGeometry(bounds.left, bounds.top, std::max(bounds.width(), 1),
                             std::max(bounds.height(), 1));
        internal::rebind_widget(b->view);
    }
}

void browser_set_binding(BrowserRef browser, const EdgeBinding& binding) {
    if (Browser* b = find_browser(browser); b && b->view && b->window != 0)
        internal::bind_widget_edges(b->window, b->view, binding);
}

Rect browser_bounds(BrowserRef browser) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return {};
    const QRect g = b->view->geometry();
    // Built from the height and width because QRect's bottom() and right() lie one pixel inside:
    // top 10 with height 100 gives a bottom of 110 here, while bottom() would say 109.
    return make_rect(g.top(), g.left(), g.top() + g.height(), g.left() + g.width());
}

void browser_show(BrowserRef browser, bool visible) {
    if (Browser* b = find_browser(browser); b && b->view)
        b->view->setVisible(visible);
}

void browser_set_callbacks(BrowserRef browser, BrowserItemDataFn item_data,
                           BrowserCompareFn compare, BrowserNotifyFn notify) {
    if (Browser* b = find_browser(browser)) {
        b->item_data = item_data;
        b->compare = compare;
        b->notify = notify;
    }
}

void browser_set_dispose_handler(BrowserRef browser, BrowserDisposeFn handler) {
    if (Browser* b = find_browser(browser))
        b->dispose = handler;
}

// --- columns ---------------------------------------------------------------------------------

int browser_add_column(BrowserRef browser, const BrowserColumn& column, int position) {
    Browser* b = find_browser(browser);
    // Low property numbers are reserved for questions about the item itself and cannot be columns.
    if (!b || column.property < kBrowserFirstColumnProperty)
        return kBrowserNotFound;
    // Adding a column twice succeeds and leaves the existing one as it is.
    if (b->logical_of(column.property) >= 0)
        return kBrowserNoErr;
    int logical = int(b->columns.size());
    // A new column takes the last logical place; `position` moves just its visible place in the
    // header. A negative position, or one at or past the end, leaves it last.
    b->model->insert_column(logical, column);
    QHeaderView* header = b->view->header();
    header->resizeSection(logical, column.width);
    if (position >= 0 && position < logical)
        header->moveSection(header->visualIndex(logical), position);
    // Qt has one setting for the whole header, so a single movable column makes all of them
    // movable.
    header->setSectionsMovable(false);
    for (size_t i = 0; i < b->columns.size(); ++i)
        if (b->columns[i].flags & kBrowserColumnMovable)
            header->setSectionsMovable(true);
    return kBrowserNoErr;
}

int browser_remove_column(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0)
        return kBrowserNotFound;
    b->model->remove_column(logical);
    // Sorting by a removed column would go on silently, so the sort is dropped; the rows keep
    // their present order.
    if (b->sort_property == property)
        b->sort_property = 0;
    return kBrowserNoErr;
}

int browser_column_count(BrowserRef browser) {
    Browser* b = find_browser(browser);
    return b ? int(b->columns.size()) : 0;
}

// `position` counts the columns as shown, from 0, and is mapped to the logical number that indexes
// `columns`. browser_column_position does the reverse.
uint32_t browser_column_property(BrowserRef browser, int position) {
    Browser* b = find_browser(browser);
    if (!b || position < 0 || size_t(position) >= b->columns.size())
        return 0;
    int logical = b->view->header()->logicalIndex(position);
    return logical < 0 ? 0 : b->columns[size_t(logical)].property;
}

int browser_column_position(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    return logical < 0 ? -1 : b->view->header()->visualIndex(logical);
}

int browser_set_column_width(BrowserRef browser, uint32_t property, int16_t width) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0)
        return kBrowserNotFound;
    b->columns[size_t(logical)].width = width;
    // A change of size comes back through the sectionResized handler, which holds the width to the
    // column's limits and stores the result.
    b->view->header()->resizeSection(logical, width);
    return kBrowserNoErr;
}

// Reads the header's real width, not the stored one.
int16_t browser_column_width(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    return logical < 0 ? 0 : int16_t(b->view->header()->sectionSize(logical));
}

uint32_t browser_column_flags(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    return logical < 0 ? 0 : b->columns[size_t(logical)].flags;
}

int browser_set_column_flags(BrowserRef browser, uint32_t property, uint32_t flags) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0)
        return kBrowserNotFound;
    b->columns[size_t(logical)].flags = flags;
    if (flags & kBrowserColumnMovable)
        b->view->header()->setSectionsMovable(true);
    // Makes the column's cells be asked for again, since their look may depend on the flags.
    b->model->refresh({}, property);
    return kBrowserNoErr;
}

int browser_set_column_title(BrowserRef browser, uint32_t property, const std::string& title) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0)
        return kBrowserNotFound;
    b->columns[size_t(logical)].title = title;
    emit b->model->headerDataChanged(Qt::Horizontal, logical, logical);
    return kBrowserNoErr;
}

std::string browser_column_title(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0)
        return {};
    return internal::from_qstring(
        b->model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString());
}

// --- rows ------------------------------------------------------------------------------------

int browser_add_items(BrowserRef browser, uint32_t container, const std::vector<uint32_t>& ids) {
    Browser* b = find_browser(browser);
    if (!b)
        return kBrowserNotFound;
    if (container && !b->model->find(container))
        return kBrowserNotFound;
    b->model->add(container, ids);
    // The container is looked up again because the notices sent during add may have removed it; an
    // invalid index is ignored by expand.
    if (container && b->view)
        b->view->expand(b->model->index_of(b->model->find(container)));
    return kBrowserNoErr;
}

int browser_remove_items(BrowserRef browser, const std::vector<uint32_t>& ids) {
    Browser* b = find_browser(browser);
    if (!b)
        return kBrowserNotFound;
    // IDs no longer in the list are skipped, so a container and its own rows may both be named.
    for (uint32_t id : ids)
        b->model->remove(id);
    return kBrowserNoErr;
}

int browser_remove_all_items(BrowserRef browser) {
    Browser* b = find_browser(browser);
    if (!b)
        return kBrowserNotFound;
    b->model->remove_all();
    return kBrowserNoErr;
}

int browser_update_items(BrowserRef browser, const std::vector<uint32_t>& ids,
                         uint32_t property) {
    Browser* b = find_browser(browser);
    if (!b)
        return kBrowserNotFound;
    b->model->refresh(ids, property);
    // New values can change the order, but only when the sort column was among those refreshed.
    // Updating another column leaves the rows where they are.
    if (b->sort_property && (property == 0 || property == b->sort_property))
        b->model->sort_all();
    return kBrowserNoErr;
}

std::vector<uint32_t> browser_items(BrowserRef browser, uint32_t container) {
    std::vector<uint32_t> out;
    Browser* b = find_browser(browser);
    if (!b)
        return out;
    // Container 0 lists the top level; an unknown one gives an empty result. The order is that of
    // the present sort.
    Node* n = container ? b->model->find(container) : &b->model->root;
    if (n)
        for (Node* c : n->children)
            out.push_back(c->id);
    return out;
}

// With children, all rows held at any depth are counted; without, the top level alone.
int browser_item_count(BrowserRef browser, bool with_children) {
    Browser* b = find_browser(browser);
    if (!b)
        return 0;
    return with_children ? int(b->model->nodes.size()) : int(b->model->root.children.size());
}

bool browser_item_shown(BrowserRef browser, uint32_t item) {
    Browser* b = find_browser(browser);
    return b && b->model->find(item);
}

int browser_open_container(BrowserRef browser, uint32_t item) {
    Browser* b = find_browser(browser);
    Node* n = b ? b->model->find(item) : nullptr;
    if (!n)
        return kBrowserNotFound;
    // The notice goes out first, so the program can add the rows before the view expands. It may
    // also remove the item, hence the second lookup before the node is used again.
    open_node(b, n);
    if (b->view && b->model->find(item))
        b->view->expand(b->model->index_of(n));
    return kBrowserNoErr;
}

int browser_close_container(BrowserRef browser, uint32_t item) {
    Browser* b = find_browser(browser);
    Node* n = b ? b->model->find(item) : nullptr;
    if (!n)
        return kBrowserNotFound;
    if (b->view)
        b->view->collapse(b->model->index_of(n));
    // Collapsing a row that the view shows open has already run close_node through the signal, and
    // this call then does nothing. It does the work when the view had not expanded the row.
    close_node(b, n);
    return kBrowserNoErr;
}

bool browser_container_open(BrowserRef browser, uint32_t item) {
    Browser* b = find_browser(browser);
    Node* n = b ? b->model->find(item) : nullptr;
    return n && n->open;
}

std::vector<uint32_t> browser_selected_items(BrowserRef browser) {
    std::vector<uint32_t> out;
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return out;
    // selectedRows gives one index per row, so no ID appears twice.
    for (const QModelIndex& i : b->view->selectionModel()->selectedRows())
        out.push_back(b->model->node_of(i)->id);
    return out;
}

int browser_select_item(BrowserRef browser, uint32_t item) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return kBrowserNotFound;
    // Item 0 clears the selection. Both branches report through the selectionChanged handler, just
    // as a click does.
    if (item == 0) {
        b->view->selectionModel()->clearSelection();
        return kBrowserNoErr;
    }
    Node* n = b->model->find(item);
    if (!n)
        return kBrowserNotFound;
    // Moves the current index along with the selection, so that the arrow keys go on from this
    // row.
    b->view->selectionModel()->setCurrentIndex(
        b->model->index_of(n), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return kBrowserNoErr;
}

int browser_reveal_item(BrowserRef browser, uint32_t item, bool centred) {
    Browser* b = find_browser(browser);
    Node* n = b && b->view ? b->model->find(item) : nullptr;
    if (!n)
        return kBrowserNotFound;
    b->view->scrollTo(b->model->index_of(n), centred ? QAbstractItemView::PositionAtCenter
                                                     : QAbstractItemView::EnsureVisible);
    return kBrowserNoErr;
}

void browser_scroll_to_top(BrowserRef browser) {
    if (Browser* b = find_browser(browser); b && b->view)
        b->view->scrollToTop();
}

uint32_t browser_top_visible_item(BrowserRef browser) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return 0;
    // The point just inside the top left corner of the rows; an empty list has no row there and
    // gives 0.
    const QModelIndex top = b->view->indexAt(QPoint(1, 1));
    return top.isValid() ? b->model->node_of(top)->id : 0;
}

void browser_take_focus(BrowserRef browser) {
    if (Browser* b = find_browser(browser); b && b->view)
        b->view->setFocus(Qt::OtherFocusReason);
}

bool browser_has_focus(BrowserRef browser) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return false;
    // Asks which widget has the focus within its window, so the answer can be true while another
    // window is active. An open cell editor lies inside the view and counts as well.
    QWidget* focus = b->view->window() ? b->view->window()->focusWidget() : nullptr;
    return focus == b->view.data() || (focus && b->view->isAncestorOf(focus));
}

int browser_set_sort(BrowserRef browser, uint32_t property, bool increasing) {
    Browser* b = find_browser(browser);
    if (!b || b->logical_of(property) < 0)
        return kBrowserNotFound;
    b->sort_property = property;
    b->sort_increasing = increasing;
    b->view->header()->setSortIndicatorShown(true);
    apply_sort(b);
    return kBrowserNoErr;
}

uint32_t browser_sort_property(BrowserRef browser) {
    Browser* b = find_browser(browser);
    return b ? b->sort_property : 0;
}

bool browser_sort_increasing(BrowserRef browser) {
    Browser* b = find_browser(browser);
    // An unknown browser answers true, the same as a new one.
    return !b || b->sort_increasing;
}

void browser_set_alternating_rows(BrowserRef browser, bool on) {
    if (Browser* b = find_browser(browser); b && b->view)
        b->view->setAlternatingRowColors(on);
}

void browser_set_column_dividers(BrowserRef browser, bool on) {
    if (Browser* b = find_browser(browser); b && b->view) {
        b->dividers = on;
        b->view->viewport()->update();
    }
}

bool browser_alternating_rows(BrowserRef browser) {
    Browser* b = find_browser(browser);
    return b && b->view && b->view->alternatingRowColors();
}

bool browser_column_dividers(BrowserRef browser) {
    Browser* b = find_browser(browser);
    return b && b->dividers;
}

int browser_set_font(BrowserRef browser, const std::string& family, int size, int style) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return kBrowserNotFound;
    // An empty family means the application's font; a size of 0 or less keeps the font's own size.
    QFont font = family.empty() ? QApplication::font() : QFont(qtext(family));
    if (size > 0)
        font.setPointSize(size);
    // Style bits: 1 bold, 2 italic, 4 underline, so 3 is bold italic.
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    b->view->setFont(font);
    return kBrowserNoErr;
}

// Gives the text the view would paint, since it goes through data() and so asks the callback
// afresh.
std::string browser_cell_display(BrowserRef browser, uint32_t item, uint32_t property) {
    Browser* b = find_browser(browser);
    if (!b)
        return {};
    QModelIndex i = cell_index(b, item, property);
    return i.isValid() ? mtext(i.data(Qt::DisplayRole).toString()) : std::string();
}

// --- input -----------------------------------------------------------------------------------

void browser_click_header(BrowserRef browser, uint32_t property) {
    Browser* b = find_browser(browser);
    int logical = b ? b->logical_of(property) : -1;
    if (logical < 0 || !b->view)
        return;
    QHeaderView* header = b->view->header();
    QWidget* target = header->viewport();
    // The middle of the section, well away from its edges, where a press would start a resize.
    QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
              header->height() / 2);
    send_mouse(target, QEvent::MouseButtonPress, at);
    send_mouse(target, QEvent::MouseButtonRelease, at);
}

void browser_click_cell(BrowserRef browser, uint32_t item, uint32_t property, bool double_click) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return;
    QModelIndex i = cell_index(b, item, property);
    if (!i.isValid())
        return;
    // Scrolled into view first, as visualRect is measured in the visible area and a click outside
    // it would miss.
    b->view->scrollTo(i);
    QRect cell = b->view->visualRect(i);
    QPoint at = cell.center();
    if (b->columns[size_t(i.column())].type == kBrowserCheckBox) {
        // A check box answers only to a click on its box, at the cell's left.
        QStyle* style = b->view->style();
        int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, b->view) + 1;
        // The middle of the box: past the style's margin by half the width of the indicator.
        at.setX(cell.left() + margin + style->pixelMetric(QStyle::PM_IndicatorWidth) / 2);
    }
    QWidget* target = b->view->viewport();
    send_mouse(target, QEvent::MouseButtonPress, at);
    send_mouse(target, QEvent::MouseButtonRelease, at);
    // A double click is a full first click followed by a double-click press and its release, in
    // the order Qt delivers a real one.
    if (double_click) {
        send_mouse(target, QEvent::MouseButtonDblClick, at);
        send_mouse(target, QEvent::MouseButtonRelease, at);
    }
}

// Edits a cell with real events, from the click to the closing key, so the same path runs as for a
// user. True means the keys were sent; it does not say that the program accepted the value.
bool browser_type_into_cell(BrowserRef browser, uint32_t item, uint32_t property,
                            const std::string& text, bool cancel) {
    Browser* b = find_browser(browser);
    if (!b || !b->view)
        return false;
    QModelIndex i = cell_index(b, item, property);
    if (!i.isValid() || !(i.flags() & Qt::ItemIsEditable))
        return false;
    // Editors of earlier edits go first, so the keys reach this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    browser_click_cell(browser, item, property);
    b->view->setCurrentIndex(i);
    send_key(b->view, Qt::Key_F2); // the platform's edit key
    // When the view has no widget registered for the index, the visible line edit or combo box
    // among its children is taken instead.
    QWidget* editor = b->view->indexWidget(i);
    if (!editor) {
        for (QWidget* w : b->view->viewport()->findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
                !w->isHidden())
                editor = w;
    }
    if (!editor)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Selects the old text, so that the first typed character replaces it.
        send_key(line, Qt::Key_A, Qt::ControlModifier);
        QString typed = qtext(text);
        for (QChar c : typed)
            send_key(line, 0, Qt::NoModifier, QString(c));
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int wanted = combo->findText(qtext(text));
        // Text the menu does not have leaves the present choice as it is.
        if (wanted >= 0)
            combo->setCurrentIndex(wanted);
    }
    send_key(editor, cancel ? Qt::Key_Escape : Qt::Key_Return);
    // The view commits and closes the editor through queued calls: let them run now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// --- saving ----------------------------------------------------------------------------------

PlistNode::PlistNode() = default;
PlistNode::PlistNode(const PlistNode&) = default;
PlistNode::PlistNode(PlistNode&&) noexcept = default;
PlistNode& PlistNode::operator=(const PlistNode&) = default;
PlistNode& PlistNode::operator=(PlistNode&&) noexcept = default;
PlistNode::~PlistNode() = default;

// Returns the first entry with the key, or null. The pointer leads into this node and lasts until
// its `dict` changes.
const PlistNode* PlistNode::find(std::string_view key) const {
    for (const auto& [k, v] : dict)
        if (k == key)
            return &v;
    return nullptr;
}

namespace {

void escape_into(std::string& out, const std::string& macroman) {
    // A carriage return is written as a character reference, because an XML reader turns a bare
    // one into a line feed.
    xml_escape_into(out, macroman_to_utf8(macroman), {.cr_reference = true});
}

// Writes one value with `depth` tabs before it and a line end after it. Containers call it again
// one level deeper; empty ones take the short form.
void write_node(std::string& out, const PlistNode& n, int depth) {
    std::string indent(size_t(depth), '\t');
    out += indent;
    switch (n.kind) {
    case PlistNode::Bool:
        out += n.boolean ? "<true/>\n" : "<false/>\n";
        break;
    case PlistNode::Integer:
        out += "<integer>" + std::to_string(n.integer) + "</integer>\n";
        break;
    case PlistNode::Real:
        // Seventeen significant digits are enough for a double to be read back exactly.
        out += "<real>" + QString::number(n.real, 'g', 17).toStdString() + "</real>\n";
        break;
    case PlistNode::Text:
        out += "<string>";
        escape_into(out, n.text);
        out += "</string>\n";
        break;
    case PlistNode::Data:
        out += "<data>" +
               QByteArray(n.text.data(), qsizetype(n.text.size())).toBase64().toStdString() +
               "</data>\n";
        break;
    case PlistNode::Date:
        out += "<date>" + n.text + "</date>\n";
        break;
    case PlistNode::Array:
        if (n.items.empty()) {
            out += "<array/>\n";
            break;
        }
        out += "<array>\n";
        for (const auto& item : n.items)
            write_node(out, item, depth + 1);
        out += indent + "</array>\n";
        break;
    case PlistNode::Dict:
        if (n.dict.empty()) {
            out += "<dict/>\n";
            break;
        }
        out += "<dict>\n";
        for (const auto& [key, value] : n.dict) {
            out += indent + "\t<key>";
            escape_into(out, key);
            out += "</key>\n";
            write_node(out, value, depth + 1);
        }
        out += indent + "</dict>\n";
        break;
    }
}

constexpr int kMaxPlistDepth = 32;          // nesting a browser file may have
constexpr size_t kMaxPlistNodes = 20000000; // values a browser file may hold

// Reads a property list by walking the XML once. `count` runs over the whole file, while the depth
// is passed down each branch, so long files and deep ones are limited separately.
struct TreeReader {
    QXmlStreamReader xml;
    size_t count = 0;

    explicit TreeReader(std::string_view bytes)
        : xml(QByteArray(bytes.data(), qsizetype(bytes.size()))) {}

    // Reads the value whose start element is current.
    bool value(PlistNode& out, int depth) {
        // The outermost value has depth 0, so depth 32 is still read and 33 fails the whole file.
        // The limit also bounds the recursion of this function.
        if (depth > kMaxPlistDepth || ++count > kMaxPlistNodes)
            return false;
        const QStringView name = xml.name();
        if (name == u"true" || name == u"false") {
            out.kind = PlistNode::Bool;
            out.boolean = name == u"true";
            // Moves past the end of the element; each branch has to do so, since the loops for
            // arrays and dictionaries expect the next sibling to follow.
            xml.skipCurrentElement();
            return !xml.hasError();
        }
        if (name == u"integer") {
            bool ok = false;
            out.kind = PlistNode::Integer;
            out.integer = xml.readElementText().trimmed().toLongLong(&ok);
            // Text that is no number, or is out of range, fails the read instead of counting as 0.
            return ok;
        }
        if (name == u"real") {
            bool ok = false;
            out.kind = PlistNode::Real;
            out.real = xml.readElementText().trimmed().toDouble(&ok);
            return ok;
        }
        if (name == u"string") {
            out.kind = PlistNode::Text;
            out.text = mtext(xml.readElementText());
            return !xml.hasError();
        }
        if (name == u"data") {
            out.kind = PlistNode::Data;
            QByteArray bytes = QByteArray::fromBase64(xml.readElementText().toLatin1());
            out.text.assign(bytes.constData(), size_t(bytes.size()));
            return !xml.hasError();
        }
        if (name == u"date") {
            out.kind = PlistNode::Date;
            out.text = xml.readElementText().trimmed().toStdString();
            return !xml.hasError();
        }
        if (name == u"array") {
            out.kind = PlistNode::Array;
            // The loop ends at the closing tag and also on broken XML; the error test after it
            // tells the two apart.
            while (xml.readNextStartElement()) {
                PlistNode item;
                if (!value(item, depth + 1))
                    return false;
                out.items.push_back(std::move(item));
            }
            return !xml.hasError();
        }
        if (name == u"dict") {
            out.kind = PlistNode::Dict;
            while (xml.readNextStartElement()) {
                // Entries must alternate between a key and its value: an element other than a key
                // here, or a key without a value, fails the read.
                if (xml.name() != u"key")
                    return false;
                std::string key = mtext(xml.readElementText());
                if (!xml.readNextStartElement())
                    return false;
                PlistNode v;
                if (!value(v, depth + 1))
                    return false;
                out.dict.emplace_back(std::move(key), std::move(v));
            }
            return !xml.hasError();
        }
        // An unknown element name fails the whole read.
        return false;
    }
};

} // namespace

std::string plist_write_tree(const PlistNode& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    write_node(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool plist_read_tree(std::string_view bytes, PlistNode& root) {
    TreeReader reader(bytes);
    if (!reader.xml.readNextStartElement() || reader.xml.name() != u"plist")
        return false;
    if (!reader.xml.readNextStartElement())
        return false;
    // Read into a local node and moved over at the end, so the caller's `root` is unchanged when
    // the file turns out to be bad. Just the first value inside the plist element is read.
    PlistNode value;
    if (!reader.value(value, 0))
        return false;
    root = std::move(value);
    return true;
}

} // namespace platform
