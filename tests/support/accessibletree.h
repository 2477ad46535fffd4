#pragma once
// Controls as assistive technology reads them, through Qt's accessibility interfaces.
#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;
namespace vb {
class ListBox;
}

namespace testing {

// A selector (combo box, drive list) as read: its role, name and value, the entries of its list
// child with the rows that read as selected, and its actions.
struct SelectorReading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    bool hasList = false;        // a child of role List that names the selector as its parent
    QStringList entries;
    QList<int> selected;
    QStringList actions;
};
SelectorReading readSelector(QWidget* w);

// Each item of a list widget as read, in the list's order: every child of the list's interface.
struct ItemReading {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::State state;
};
QList<ItemReading> readItems(QWidget* list);

// Where the style draws the check box of the list's item at `row`, in the list's viewport.
QRect checkIndicator(QListWidget* list, int row);

// The ways an item of a check-box list is ticked or unticked.
enum TickWay : int { ClickOnTheBox, SpaceOnTheItem, SelectedInCode, TheItemsAction };
// Ticks (`on`) or unticks the item at `row` of a check-box list, the way given.
void tick(vb::ListBox& list, int row, int way, bool on);

} // namespace testing
