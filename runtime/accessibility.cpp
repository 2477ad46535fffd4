#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QHash>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace vb {

namespace {

// A multi-line text edit read as Qt reads one, but with each character placed where the edit draws it.
class MultiLineTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit MultiLineTextAccessible(QPlainTextEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
        else if (!edit()->isReadOnly())
            edit()->setPlainText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectableText = true;
        s.multiLine = true;
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    // ---- the text ----
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor c = edit()->textCursor();
        *start = *end = 0;
        if (index == 0 && c.hasSelection()) {
            *start = c.selectionStart();
            *end = c.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor c = edit()->textCursor();
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            edit()->setTextCursor(range(start, end));
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(range(position, position)); }
    QString text(int start, int end) const override
    {
        return range(start, end).selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        return textAround(here.first - 1, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        return textAround(here.second, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        return textAround(offset, type, start, end);
    }
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    // Where the character stands in the box as it shows now (scrolled or not), in screen pixels:
    // the line it is drawn on, from its left edge to the next character's.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QPlainTextEdit* e = edit();
        const QTextCursor at = range(offset, offset);
        const QRect caret = e->cursorRect(at);
        const QTextBlock block = at.block();
        const int inBlock = offset - block.position();
        const QTextLine line = block.layout()->lineForTextPosition(inBlock);
        if (!line.isValid())
            return {};
        int width = qAbs(qRound(line.cursorToX(inBlock + 1) - line.cursorToX(inBlock)));
        if (inBlock + 1 >= line.textStart() + line.textLength() && width == 0)
            width = e->fontMetrics().horizontalAdvance(QLatin1Char(' ')); // the line's end
        const QRect r(caret.left(), caret.top(), std::max(width, 1), caret.height());
        return QRect(e->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    // The character drawn at a point of the screen; -1 where none is.
    int offsetAtPoint(const QPoint& point) const override
    {
        QPlainTextEdit* e = edit();
        const QPoint inViewport = e->viewport()->mapFromGlobal(point);
        if (!e->viewport()->rect().contains(inViewport))
            return -1;
        // The nearest place between characters has the character on one side of it or the other.
        const int near = e->cursorForPosition(inViewport).position();
        for (int offset : { near, near - 1 })
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    // As with Qt's own multi-line edit, asking for a range does not scroll the box.
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        // Plain text: one run without attributes of its own.
        const bool inside = offset >= 0 && offset <= characterCount();
        *start = inside ? 0 : -1;
        *end = inside ? characterCount() : -1;
        return {};
    }

    // ---- editing, which a locked box refuses ----
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        QTextCursor c = range(start, end);
        c.insertText(text);
    }

private:
    QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    // A cursor over [start, end), both kept inside the text.
    QTextCursor range(int start, int end) const
    {
        QTextCursor c(edit()->document());
        const int last = characterCount();
        c.setPosition(std::clamp(start, 0, last));
        c.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return c;
    }
    QString textAround(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        const auto bounds = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), type);
        *start = bounds.first;
        *end = bounds.second;
        return text(bounds.first, bounds.second);
    }
};

QAccessibleInterface* textAccessible(const QString&, QObject* object)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return new MultiLineTextAccessible(edit);
    return nullptr;
}

std::vector<RoleOf>& roleGivers()
{
    static std::vector<RoleOf> givers;
    return givers;
}

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* w, RoleOf roleOf) : QAccessibleWidget(w, roleOf(w)), m_roleOf(roleOf) {}
    QAccessible::Role role() const override { return m_roleOf(widget()); }

private:
    RoleOf m_roleOf;
};

QAccessibleInterface* roleAccessible(const QString&, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w)
        return nullptr;
    for (RoleOf roleOf : roleGivers())
        if (roleOf(w) != QAccessible::NoRole)
            return new RoleAccessible(w, roleOf);
    return nullptr;
}


// ---- a list whose items are check boxes ----
//
// Qt reads a list widget through its own item-view interfaces, which are not public: the list as a
// table of one column, each item as a cell of role ListItem. A check-box list is read the same way
// by the two classes below, the item with the role CheckBox instead.

// The property that marks a list whose items read as check boxes.
constexpr char checkBoxItemsProperty[] = "vbItemsAreCheckBoxes";

// How each check-box list ticks an item as a person does (through its control, which raises what
// a tick raises).
std::map<const QListWidget*, std::function<void(int)>>& tickers()
{
    static std::map<const QListWidget*, std::function<void(int)>> all;
    return all;
}

bool itemsAreCheckBoxes(const QObject* object)
{
    return qobject_cast<const QListWidget*>(object) && object->property(checkBoxItemsProperty).toBool();
}

// One item of a check-box list: a check box named by the item's text, ticked as its check state
// says, whose action ticks it; otherwise read as Qt reads an item of a list (its selection, whether
// it is the current one, its place).
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    CheckItemAccessible(QListWidget* list, const QModelIndex& index) : m_list(list), m_index(index) {}

    QListWidget* list() const { return m_list; }
    // The item's row, -1 once it has left the list.
    int row() const { return m_index.isValid() ? m_index.row() : -1; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isValid() const override { return m_list && m_list->model() && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        QRect shown = m_list->rect();
        shown.translate(m_list->mapToGlobal(QPoint(0, 0)));
        if (!shown.intersects(rect()))
            s.invisible = true;
        const QItemSelectionModel* selection = m_list->selectionModel();
        if (selection->isSelected(m_index))
            s.selected = true;
        if (selection->currentIndex() == m_index)
            s.focused = true;
        // A check box, ticked or not (a bridge that forwards "checkable" hears it on every item).
        s.checkable = true;
        const int check = m_index.data(Qt::CheckStateRole).toInt();
        s.checked = check == Qt::Checked;
        s.checkStateMixed = check == Qt::PartiallyChecked;
        if (m_index.flags() & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            if (m_list->selectionMode() == QAbstractItemView::MultiSelection)
                s.multiSelectable = true;
            if (m_list->selectionMode() == QAbstractItemView::ExtendedSelection)
                s.extSelectable = true;
        }
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_index.data(Qt::AccessibleTextRole).toString();
            return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
        }
        case QAccessible::Description:
            return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString& text) override
    {
        if (isValid() && (m_index.flags() & Qt::ItemIsEditable))
            m_list->model()->setData(m_index, text);
    }

    // Where the item stands on the screen (scrolled out of the list or not).
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = m_list->visualRect(m_index);
        if (!r.isNull()) {
            r.translate(m_list->viewport()->mapTo(m_list, QPoint(0, 0)));
            r.translate(m_list->mapToGlobal(QPoint(0, 0)));
        }
        return r;
    }

    QAccessibleInterface* parent() const override { return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // ---- the item as a cell of the list's one column ----
    bool isSelected() const override { return isValid() && m_list->selectionModel()->isSelected(m_index); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // ---- a check box's one action, Toggle: ticks or unticks it as a click on its box does ----
    // (selecting it stays with the list's selection, as Qt offers it)
    QStringList actionNames() const override { return { toggleAction() }; }
    void doAction(const QString& action) override
    {
        if (action != toggleAction() || !isValid())
            return;
        const auto tick = tickers().find(m_list.data());
        if (tick != tickers().end())
            tick->second(m_index.row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:

    QPointer<QListWidget> m_list;
    QPersistentModelIndex m_index;
};

// A check-box list: read as Qt reads a list (a table of one column, its rows the items), its items
// read as check boxes.
class CheckListAccessible : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit CheckListAccessible(QListWidget* list) : QAccessibleObject(list)
    {
        // Items that come, go or move: the interfaces made so far are filed again at the next reading.
        const QAbstractItemModel* m = list->model();
        const auto moved = [this] { m_moved = true; };
        QObject::connect(m, &QAbstractItemModel::rowsInserted, &m_watch, moved);
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, &m_watch, moved);
        QObject::connect(m, &QAbstractItemModel::rowsMoved, &m_watch, moved);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, &m_watch, moved);
        QObject::connect(m, &QAbstractItemModel::modelReset, &m_watch, moved);
    }
    ~CheckListAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    bool isValid() const override { return list() != nullptr; }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListWidget* l = list();
        if (!l)
            return s;
        if (!l->testAttribute(Qt::WA_WState_Visible))
            s.invisible = true;
        if (l->focusPolicy() != Qt::NoFocus)
            s.focusable = true;
        if (l->hasFocus())
            s.focused = true;
        if (!l->isEnabled())
            s.disabled = true;
        if (l->isWindow()) {
            if (l->windowFlags() & Qt::WindowSystemMenuHint)
                s.movable = true;
            if (l->minimumSize() != l->maximumSize())
                s.sizeable = true;
            if (l->isActiveWindow())
                s.active = true;
        }
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        const QListWidget* l = list();
        if (!l)
            return {};
        return t == QAccessible::Description ? l->accessibleDescription() : l->accessibleName();
    }
    QRect rect() const override
    {
        const QListWidget* l = list();
        if (!l || !l->isVisible())
            return {};
        return QRect(l->mapToGlobal(QPoint(0, 0)), l->size());
    }

    QAccessibleInterface* parent() const override
    {
        const QListWidget* l = list();
        return l && l->parent() ? QAccessible::queryAccessibleInterface(l->parent()) : nullptr;
    }
    int childCount() const override { return rowCount(); }
    // The item at `index`, the same interface for the same item as long as it stays in the list.
    QAccessibleInterface* child(int index) const override
    {
        QListWidget* l = list();
        if (!l || index < 0 || index >= rowCount())
            return nullptr;
        if (m_moved)
            retakeItems();
        if (const auto id = m_items.constFind(index); id != m_items.constEnd())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(*id))
                return known;
        auto* item = new CheckItemAccessible(l, l->model()->index(index, 0));
        QAccessible::registerAccessibleInterface(item);
        m_items.insert(index, QAccessible::uniqueId(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const CheckItemAccessible*>(child);
        return item && item->list() && item->list() == list() ? item->row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QListWidget* l = list();
        if (!l)
            return nullptr;
        const QPoint viewportOffset = l->viewport()->mapTo(l, QPoint(0, 0));
        const QModelIndex index = l->indexAt(l->mapFromGlobal(QPoint(x, y) - viewportOffset));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    // The current item.
    QAccessibleInterface* focusChild() const override
    {
        const QListWidget* l = list();
        const QModelIndex current = l ? l->currentIndex() : QModelIndex();
        return current.isValid() ? child(current.row()) : nullptr;
    }

    // ---- the list as a table of one column without headers ----
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int selectedCellCount() const override { return selection() ? int(selection()->selectedIndexes().size()) : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (selection())
            for (const QModelIndex& index : selection()->selectedIndexes())
                cells << child(index.row());
        return cells;
    }
    QString columnDescription(int column) const override { return header(column, Qt::Horizontal); }
    QString rowDescription(int row) const override { return header(row, Qt::Vertical); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        if (selection())
            for (const QModelIndex& index : selection()->selectedColumns())
                columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (selection())
            for (const QModelIndex& index : selection()->selectedRows())
                rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override { return selection() && selection()->isColumnSelected(column, QModelIndex()); }
    bool isRowSelected(int row) const override { return selection() && selection()->isRowSelected(row, QModelIndex()); }
    // As Qt selects and unselects through a list's table: a row is an item; the one column is
    // every item at once, which a list that selects one item at a time does not take; the last
    // selected item of such a list cannot be unselected, as by the user.
    bool selectRow(int row) override { return select(model() ? model()->index(row, 0) : QModelIndex(), QItemSelectionModel::Rows); }
    bool unselectRow(int row) override { return unselect(model() ? model()->index(row, 0) : QModelIndex(), selectedRowCount(), QItemSelectionModel::Rows); }
    bool selectColumn(int column) override
    {
        if (singleSelection() && rowCount() > 1)
            return false;
        return select(model() ? model()->index(0, column) : QModelIndex(), QItemSelectionModel::Columns);
    }
    bool unselectColumn(int column) override
    {
        return unselect(model() ? model()->index(0, column) : QModelIndex(), selectedColumnCount(), QItemSelectionModel::Columns);
    }

    // Qt reports items coming and going here only while assistive technology listens; the item
    // interfaces follow the model's own signals instead (see the constructor).
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QListWidget* list() const { return qobject_cast<QListWidget*>(object()); }
    QAbstractItemModel* model() const { return list() ? list()->model() : nullptr; }
    QItemSelectionModel* selection() const { return list() ? list()->selectionModel() : nullptr; }
    QString header(int section, Qt::Orientation o) const { return model() ? model()->headerData(section, o).toString() : QString(); }
    // The run-time's lists select one item at a time, or several (never whole rows or columns, nor
    // contiguous runs only).
    bool singleSelection() const { return list()->selectionMode() == QAbstractItemView::SingleSelection; }
    bool select(const QModelIndex& index, QItemSelectionModel::SelectionFlags what)
    {
        if (!index.isValid() || !selection() || list()->selectionMode() == QAbstractItemView::NoSelection)
            return false;
        if (singleSelection())
            list()->clearSelection();
        selection()->select(index, QItemSelectionModel::Select | what);
        return true;
    }
    bool unselect(const QModelIndex& index, int selectedNow, QItemSelectionModel::SelectionFlags what)
    {
        if (!index.isValid() || !selection() || (singleSelection() && selectedNow == 1))
            return false;
        selection()->select(index, QItemSelectionModel::Deselect | what);
        return true;
    }

    // Files each item's interface under the row the item stands at now; those of items that have
    // left the list are deleted.
    void retakeItems() const
    {
        QHash<int, QAccessible::Id> now;
        for (QAccessible::Id id : std::as_const(m_items)) {
            auto* item = static_cast<CheckItemAccessible*>(QAccessible::accessibleInterface(id));
            if (!item)
                continue;
            if (item->row() >= 0 && !now.contains(item->row()))
                now.insert(item->row(), id);
            else
                QAccessible::deleteAccessibleInterface(id);
        }
        m_items = std::move(now);
        m_moved = false;
    }

    mutable QHash<int, QAccessible::Id> m_items; // row -> the item's interface
    mutable bool m_moved = false;
    QObject m_watch; // the model's signals reach this interface through it while it lives
};

QAccessibleInterface* checkListAccessible(const QString&, QObject* object)
{
    if (itemsAreCheckBoxes(object))
        return new CheckListAccessible(static_cast<QListWidget*>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    static std::vector<QAccessible::InterfaceFactory> installed;
    if (std::find(installed.begin(), installed.end(), factory) != installed.end())
        return;
    installed.push_back(factory);
    QAccessible::installFactory(factory);
}

void giveAccessibleRole(RoleOf roleOf)
{
    installAccessibleFactory(roleAccessible);
    auto& givers = roleGivers();
    if (std::find(givers.begin(), givers.end(), roleOf) == givers.end())
        givers.push_back(roleOf);
}

void installTextAccessibility() { installAccessibleFactory(textAccessible); }

void readItemsAsCheckBoxes(QListWidget* list, std::function<void(int row)> tick)
{
    installAccessibleFactory(checkListAccessible);
    list->setProperty(checkBoxItemsProperty, true);
    tickers()[list] = std::move(tick);
    QObject::connect(list, &QObject::destroyed, [list] { tickers().erase(list); });
    // Qt has made an interface of its own for the list already (when the widget was placed on its
    // form): it gives way to ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
    if (made && !dynamic_cast<CheckListAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // A tick or untick, by whatever means, is told as the item's checked state changing.
    QObject::connect(list->model(), &QAbstractItemModel::dataChanged, list,
                     [list](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                         if (!roles.contains(Qt::CheckStateRole) || !QAccessible::isActive())
                             return;
                         for (int row = first.row(); row <= last.row(); ++row) {
                             QAccessible::State changed;
                             changed.checked = true;
                             QAccessibleStateChangeEvent event(list, changed);
                             event.setChild(row);
                             QAccessible::updateAccessibility(&event);
                         }
                     });
}

} // namespace vb
