#include "listbox.h"
#include "accessibility.h"
#include "ole.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>

namespace vb {

// The list widget leaves the platform's decisions to its control: which presses select, what a
// press on the selected item raises, and the check boxes, which the widget only draws.
class ListWidget : public QListWidget {
public:
    explicit ListWidget(ListControl* owner) : m_owner(owner) {}

    QRect checkRect(int row) const
    {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    }

protected:
    // A press on the list's own frame belongs to the list, not to the form behind it.
    bool event(QEvent* e) override
    {
        const bool handled = QListWidget::event(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
            e->accept();
            return true;
        default:
            return handled;
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the left button selects.
        if (e->button() != Qt::LeftButton)
            return;
        const QPoint at = e->position().toPoint();
        const int row = indexAt(at).row();
        if (row >= 0 && m_owner->pressOnItem(row, at))
            return;
        const int before = m_owner->listIndex();
        QListWidget::mousePressEvent(e);
        // A press on the item that is already selected notifies the selection all the same.
        if (row >= 0 && before == row && m_owner->listIndex() == row && !m_owner->filling())
            m_owner->selectionChanged();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_owner->keyTaken(e->key(), e->modifiers()))
            return;
        if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && currentRow() >= 0) {
            if (m_owner->toggleRequested(currentRow()))
                return;
        }
        QListWidget::keyPressEvent(e);
    }

private:
    ListControl* m_owner;
};

// Draws an item's check box but leaves its toggling to the control (ItemCheck comes first, and only
// from the press on the box or Space).
class CheckDrawnOnly : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override { return false; }
};

// ---- ListControl ----

ListControl::ListControl(Container* container, const QString& name, int index)
    : Control(container, name, index)
{
    auto* w = new ListWidget(this);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setDragEnabled(false);
    w->setUniformItemSizes(true);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(w);
    // The items are drawn on the viewport, which takes the mouse: it is part of the control.
    registerWidgetPart(w->viewport(), this);
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [this] { widgetSelectionChanged(); });
    QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, w, [this](int) {
        if (!m_filling)
            fire(Scroll);
    });
}

QListWidget* ListControl::listWidget() const { return static_cast<QListWidget*>(widget()); }

void ListControl::widgetSelectionChanged()
{
    if (!m_filling && !m_selecting)
        selectionChanged();
}

int ListControl::listCount() const { return listWidget()->count(); }

QString ListControl::list(int index) const
{
    QListWidgetItem* item = listWidget()->item(index);
    return item ? item->text() : QString();
}

int ListControl::listIndex() const
{
    const QList<QListWidgetItem*> selected = listWidget()->selectedItems();
    return selected.isEmpty() ? -1 : listWidget()->row(selected.first());
}

void ListControl::setListIndex(int index)
{
    QListWidget* w = listWidget();
    if (index < -1 || index >= w->count())
        raiseError(ErrInvalidProperty);
    // The widget brings the item into view, a scroll like any other; the Click comes afterwards.
    const bool saved = m_selecting;
    m_selecting = true;
    if (index < 0)
        w->clearSelection();
    else
        w->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_selecting = saved;
    selectionChanged();
}

int ListControl::topIndex() const
{
    QListWidget* w = listWidget();
    QListWidgetItem* item = w->itemAt(QPoint(1, 1));
    return item ? w->row(item) : 0;
}

void ListControl::setTopIndex(int index)
{
    QListWidget* w = listWidget();
    if (index < 0 || index >= std::max(1, w->count()))
        raiseError(ErrInvalidProperty);
    if (QListWidgetItem* item = w->item(index))
        w->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void ListControl::setItems(const QStringList& items)
{
    FillScope scope(*this);
    QListWidget* w = listWidget();
    w->clear();
    w->addItems(items);
    w->setCurrentRow(-1);
}

bool ListControl::pressOnItem(int, QPoint) { return false; }

bool ListControl::pressStartsAutomaticDrag(QWidget* part, QPoint at) const
{
    QListWidget* w = listWidget();
    const QPoint inViewport = part == w->viewport() ? at : w->viewport()->mapFrom(part, at);
    return w->indexAt(inViewport).isValid();
}

QString ListControl::selectedText() const
{
    const int i = listIndex();
    return i < 0 ? QString() : list(i);
}

bool ListControl::automaticOleData(DataObject& data, int& allowedEffects)
{
    const QString text = selectedText();
    if (text.isNull())
        return false;
    data.SetData(text, vbCFText);
    allowedEffects = vbDropEffectCopy;
    return true;
}

// ---- ListBox ----

ListBox::ListBox(Container* container, const QString& name, int index, int style)
    : ListControl(container, name, index)
    , m_style(style)
{
    setBackColor(0x00FFFFFF); // the platform's window colour, until the form sets its own
    if (style == 1) {
        listWidget()->setItemDelegate(new CheckDrawnOnly(listWidget()));
        readItemsAsCheckBoxes(listWidget(), [this](int row) { toggleRequested(row); });
    }
}

void ListBox::checkIndex(int index) const
{
    if (index < 0 || index >= listCount())
        raiseError(ErrInvalidCall);
}

void ListBox::AddItem(const QString& item, int index)
{
    QListWidget* w = listWidget();
    if (index < -1 || index > w->count())
        raiseError(ErrInvalidCall);
    FillScope scope(*this);
    auto* it = new QListWidgetItem(item);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (m_style == 1) {
        // Checkable, and read as a check box (see readItemsAsCheckBoxes), ticked or not.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setData(Qt::CheckStateRole, Qt::Unchecked); // drawn by the widget, toggled by us
    }
    w->insertItem(index < 0 ? w->count() : index, it);
}

void ListBox::RemoveItem(int index)
{
    checkIndex(index);
    FillScope scope(*this);
    const bool wasSelected = listIndex() == index;
    delete listWidget()->takeItem(index);
    // The widget hands the selection to a neighbour; the platform leaves none.
    if (wasSelected)
        listWidget()->clearSelection();
}

void ListBox::Clear()
{
    FillScope scope(*this);
    listWidget()->clear();
}

QString ListBox::text() const { return selectedText(); }

void ListBox::setText(const QString& text)
{
    for (int i = 0; i < listCount(); ++i) {
        if (list(i) == text) {
            setListIndex(i);
            return;
        }
    }
}

bool ListBox::selected(int index) const
{
    checkIndex(index);
    if (m_style == 1)
        return listWidget()->item(index)->checkState() == Qt::Checked;
    return listIndex() == index;
}

void ListBox::setSelected(int index, bool on)
{
    checkIndex(index);
    if (m_style == 1) {
        listWidget()->item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    } else if (on) {
        setListIndex(index);
    } else if (listIndex() == index) {
        setListIndex(-1);
    }
}

bool ListBox::pressOnItem(int row, QPoint at)
{
    // A press on an item's check box toggles it (ItemCheck) before the press selects the item.
    if (m_style == 1 && static_cast<ListWidget*>(listWidget())->checkRect(row).contains(at))
        toggleRequested(row);
    return false;
}

bool ListBox::toggleRequested(int row)
{
    QListWidgetItem* item = listWidget()->item(row);
    if (m_style != 1 || !item)
        return false;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    fire(ItemCheck, row);
    return true;
}

} // namespace vb
