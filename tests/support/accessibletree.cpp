/*
 * Reads controls as assistive technology would, through Qt's accessibility interfaces, and ticks
 * items of a check-box list by several routes. readSelector and readItems query a widget's
 * interface and copy its role, name, value, state and actions into plain structs. tick picks its
 * route by TickWay, and checkIndicator tells it where to click for ClickOnTheBox.
 */
#include "accessibletree.h"
#include "listbox.h"
#include "testsupport.h"

#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <QWidget>

namespace testing {

namespace {
// The items of a list interface: its children of role ListItem.
QList<QAccessibleInterface*> items(QAccessibleInterface* list)
{
    QList<QAccessibleInterface*> out;
    for (int i = 0; i < list->childCount(); ++i)
        if (QAccessibleInterface* c = list->child(i); c && c->role() == QAccessible::ListItem)
            out << c;
    return out;
}
} // namespace

SelectorReading readSelector(QWidget* w)
{
    SelectorReading r;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a)
        return r;
    r.role = a->role();
    r.name = a->text(QAccessible::Name);
    r.value = a->text(QAccessible::Value);
    if (QAccessibleActionInterface* act = a->actionInterface())
        r.actions = act->actionNames();
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* list = a->child(i);
        if (!list || list->role() != QAccessible::List)
            continue;
        // True only when the tree reads the same both ways: the list's parent resolves back to
        // `w`, and the selector finds this same child at index i.
        r.hasList = list->parent() && list->parent()->object() == w && a->indexOfChild(list) == i;
        for (QAccessibleInterface* item : items(list)) {
            // The index is taken before the entry is appended, so it is that entry's row: with the
            // third item selected, 2 is recorded.
            if (item->state().selected)
                r.selected << int(r.entries.size());
            r.entries << item->text(QAccessible::Name);
        }
        // Only the first child of role List is read.
        break;
    }
    return r;
}

QList<ItemReading> readItems(QWidget* list)
{
    QList<ItemReading> out;
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list))
        for (int i = 0; i < a->childCount(); ++i)
            if (QAccessibleInterface* item = a->child(i))
                out << ItemReading { item->role(), item->text(QAccessible::Name), item->state() };
    return out;
}

QRect checkIndicator(QListWidget* w, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(w);
    // The item's rectangle in viewport coordinates; the features make the style reserve room for a
    // check box, as a checkable item has.
    option.rect = w->visualItemRect(w->item(row));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    return w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w);
}

void tick(vb::ListBox& l, int row, int way, bool on)
{
    auto* w = static_cast<QListWidget*>(l.widget());
    switch (way) {
    case ClickOnTheBox:
        click(w->viewport(), checkIndicator(w, row).center());
        break;
    case SpaceOnTheItem:
        // Focus and the current row are set first so that Space reaches this item and not
        // whichever row was current.
        l.SetFocus();
        l.setListIndex(row);
        keyClick(w, Qt::Key_Space, {}, QStringLiteral(" "));
        break;
    case SelectedInCode:
        l.setSelected(row, on);
        break;
    default:
        // TheItemsAction, and any other value, toggles through the item's accessible action.
        QAccessible::queryAccessibleInterface(w)->child(row)->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
    }
}

} // namespace testing
