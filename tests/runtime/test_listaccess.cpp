// A list's items as assistive technology reads them through the toolkit's accessibility interfaces:
// those of a check-box list (Style 1) as check boxes, named by their text, ticked or not as they are
// after a click on the box, Space, Selected in code or the item's action; those of an ordinary list
// as list items.
// Everything else of a check-box list reads as Qt reads a list of its own. (That a tick is told, on
// the accessibility bus, is tested under Xvfb: tests/e2e/a11y.)
#include "accessibletree.h"
#include "controls.h"
#include "form.h"
#include "listbox.h"
#include "testsupport.h"

#include <QAccessible>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using namespace vb;

namespace {

class ListForm : public Form {
public:
    ListForm() : Cmd(this, "Cmd"), Lst(this, "Lst"), Chk(this, "Chk", -1, 1)
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Cmd.move(10, 10, 100, 30);
        Lst.move(150, 10, 120, 100);
        Chk.move(300, 10, 150, 100);
        for (ListBox* l : { &Lst, &Chk })
            for (int i = 0; i < 20; ++i)
                l->AddItem(QStringLiteral("%1-%2").arg(l->name()).arg(i));
    }
    CommandButton Cmd;
    ListBox Lst, Chk;
};

QListWidget* view(ListBox& l) { return static_cast<QListWidget*>(l.widget()); }

// ---- everything a list reads as, but its items' roles, in lines that compare across two lists ----

QString stateText(const QAccessible::State& s)
{
    QStringList on;
#define VBW_STATE(flag) \
    if (s.flag)         \
        on << QStringLiteral(#flag);
    VBW_STATE(disabled) VBW_STATE(selected) VBW_STATE(focusable) VBW_STATE(focused) VBW_STATE(pressed)
    VBW_STATE(checkable) VBW_STATE(checked) VBW_STATE(checkStateMixed) VBW_STATE(readOnly) VBW_STATE(hotTracked)
    VBW_STATE(defaultButton) VBW_STATE(expanded) VBW_STATE(collapsed) VBW_STATE(busy) VBW_STATE(expandable)
    VBW_STATE(marqueed) VBW_STATE(animated) VBW_STATE(invisible) VBW_STATE(offscreen) VBW_STATE(sizeable)
    VBW_STATE(movable) VBW_STATE(selfVoicing) VBW_STATE(selectable) VBW_STATE(linked) VBW_STATE(traversed)
    VBW_STATE(multiSelectable) VBW_STATE(extSelectable) VBW_STATE(passwordEdit) VBW_STATE(hasPopup) VBW_STATE(modal)
    VBW_STATE(active) VBW_STATE(invalid) VBW_STATE(editable) VBW_STATE(multiLine) VBW_STATE(selectableText)
    VBW_STATE(supportsAutoCompletion) VBW_STATE(searchEdit)
#undef VBW_STATE
    return on.join(',');
}

QString nameOf(QAccessibleInterface* a) { return a ? a->text(QAccessible::Name) : QStringLiteral("(none)"); }

QStringList reading(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    const auto place = [&](QRect r) {
        return r.isNull() ? QStringLiteral("nowhere") : QStringLiteral("%1,%2 %3x%4").arg(r.x() - origin.x()).arg(r.y() - origin.y()).arg(r.width()).arg(r.height());
    };
    const auto texts = [](QAccessibleInterface* i) {
        return QStringList { i->text(QAccessible::Name), i->text(QAccessible::Description), i->text(QAccessible::Value),
                             i->text(QAccessible::Help), i->text(QAccessible::Accelerator) }.join('|');
    };
    QStringList r;
    r << QStringLiteral("list: role %1, texts %2, state %3, at %4, %5 children, window %6, parent %7, focus child %8")
             .arg(a->role()).arg(texts(a), stateText(a->state()), place(a->rect())).arg(a->childCount())
             .arg(a->window() ? "yes" : "none", a->parent() ? a->parent()->object()->objectName() : "(none)", nameOf(a->focusChild()));
    r << QStringLiteral("interfaces: table %1, cell %2, action %3, text %4, value %5, relations %6")
             .arg(a->tableInterface() != nullptr).arg(a->tableCellInterface() != nullptr).arg(a->actionInterface() != nullptr)
             .arg(a->textInterface() != nullptr).arg(a->valueInterface() != nullptr).arg(a->relations().size());
    QAccessibleTableInterface* t = a->tableInterface();
    if (t) {
        QStringList selectedCells;
        for (QAccessibleInterface* c : t->selectedCells())
            selectedCells << nameOf(c);
        QStringList selectedRows;
        for (int row : t->selectedRows())
            selectedRows << QString::number(row);
        r << QStringLiteral("table: %1 x %2, rows selected %3 (%4), cells selected %5 (%6), columns selected %7, column 0 selected %8, "
                            "column 0 \"%9\", row 0 \"%10\", caption %11, summary %12")
                 .arg(t->rowCount()).arg(t->columnCount()).arg(t->selectedRowCount()).arg(selectedRows.join(','))
                 .arg(t->selectedCellCount()).arg(selectedCells.join(',')).arg(t->selectedColumnCount()).arg(t->isColumnSelected(0))
                 .arg(t->columnDescription(0), t->rowDescription(0), nameOf(t->caption()), nameOf(t->summary()));
    }
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* item = a->child(i);
        if (!item) {
            r << QStringLiteral("item %1: none").arg(i);
            continue;
        }
        const QRect at = item->rect();
        QAccessibleInterface* hit = at.isNull() ? nullptr : a->childAt(at.center().x(), at.center().y());
        r << QStringLiteral("item %1: texts %2, state %3, at %4, found there %5, index %6, parent is the list %7, %8 children, window %9")
                 .arg(i).arg(texts(item), stateText(item->state()), place(at), nameOf(hit)).arg(a->indexOfChild(item))
                 .arg(item->parent() == a).arg(item->childCount()).arg(item->window() ? "yes" : "none");
        if (QAccessibleTableCellInterface* c = item->tableCellInterface())
            r << QStringLiteral("  cell: row %1, column %2, %3 x %4, selected %5, headers %6 %7, table is the list %8")
                     .arg(c->rowIndex()).arg(c->columnIndex()).arg(c->rowExtent()).arg(c->columnExtent()).arg(c->isSelected())
                     .arg(c->rowHeaderCells().size()).arg(c->columnHeaderCells().size()).arg(c->table() == a);
        if (QAccessibleActionInterface* act = item->actionInterface())
            r << QStringLiteral("  actions: %1").arg(act->actionNames().join(','));
        if (t)
            r << QStringLiteral("  row selected %1, cell at %2").arg(t->isRowSelected(i)).arg(nameOf(t->cellAt(i, 0)));
    }
    return r;
}

// A list widget of Qt's own that stands where `w` stands and holds what it holds, read by Qt's own
// interfaces: `w` as Qt reads a list of checkable items.
QListWidget* twinOf(QListWidget* w)
{
    auto* twin = new QListWidget(w->parentWidget());
    twin->setObjectName(QStringLiteral("twin"));
    twin->setFont(w->font());
    twin->setFrameStyle(w->frameStyle());
    twin->setSelectionMode(w->selectionMode());
    twin->setSelectionBehavior(w->selectionBehavior());
    twin->setUniformItemSizes(w->uniformItemSizes());
    twin->setHorizontalScrollBarPolicy(w->horizontalScrollBarPolicy());
    twin->setVerticalScrollBarPolicy(w->verticalScrollBarPolicy());
    twin->setAccessibleName(w->accessibleName());
    twin->setAccessibleDescription(w->accessibleDescription());
    twin->setGeometry(w->geometry());
    for (int i = 0; i < w->count(); ++i) {
        auto* item = new QListWidgetItem(w->item(i)->text());
        item->setFlags(w->item(i)->flags());
        item->setData(Qt::CheckStateRole, w->item(i)->data(Qt::CheckStateRole));
        twin->addItem(item);
    }
    twin->show();
    return twin;
}

// Gives the twin the list's current item, selection and scroll.
void follow(QListWidget* twin, QListWidget* w)
{
    twin->selectionModel()->setCurrentIndex(twin->model()->index(w->currentRow(), 0), QItemSelectionModel::NoUpdate);
    twin->clearSelection();
    for (const QModelIndex& i : w->selectionModel()->selectedIndexes())
        twin->selectionModel()->select(twin->model()->index(i.row(), 0), QItemSelectionModel::Select);
    twin->verticalScrollBar()->setValue(w->verticalScrollBar()->value());
    twin->setEnabled(w->isEnabled());
    twin->setVisible(w->isVisible());
}

} // namespace

class ListAccessTest : public QObject, public testing::ShownForm<ListForm> {
    Q_OBJECT
private slots:
    void init() { QVERIFY(open()); }
    void cleanup() { close(); }

    void itemRoles_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("check-box list") << "Chk" << int(QAccessible::CheckBox) << true;
        QTest::newRow("ordinary list") << "Lst" << int(QAccessible::ListItem) << false;
    }
    // Each item reads with the role of its kind, by its text, in the list's order; a check box reads
    // as ticked exactly when it is.
    void itemRoles()
    {
        QFETCH(QString, list);
        QFETCH(int, role);
        QFETCH(bool, checkable);
        ListBox& l = list == "Chk" ? form->Chk : form->Lst;
        l.setSelected(3, true);
        const QList<testing::ItemReading> items = testing::readItems(l.widget());
        QCOMPARE(items.size(), l.listCount());
        for (int i = 0; i < l.listCount(); ++i) {
            QCOMPARE(int(items[i].role), role);
            QCOMPARE(items[i].name, l.list(i));
            QCOMPARE(bool(items[i].state.checkable), checkable);
            QCOMPARE(bool(items[i].state.checked), checkable && i == 3);
            QCOMPARE(bool(items[i].state.selected), l.listIndex() == i);
        }
    }

    void tickReads_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("a click on the box") << int(testing::ClickOnTheBox);
        QTest::newRow("Space") << int(testing::SpaceOnTheItem);
        QTest::newRow("Selected in code") << int(testing::SelectedInCode);
        QTest::newRow("the item's action") << int(testing::TheItemsAction);
    }
    // An item reads as ticked after a tick and as not ticked after an untick, through the same
    // interface, a check box named by its text all along.
    void tickReads()
    {
        QFETCH(int, way);
        ListBox& l = form->Chk;
        QListWidget* w = view(l);
        const int row = 2;
        const QRect box = testing::checkIndicator(w, row);
        QVERIFY(!box.isEmpty() && w->visualItemRect(w->item(row)).contains(box));
        int itemChecks = 0;
        l.ItemCheck = [&](int index) {
            QCOMPARE(index, row);
            ++itemChecks;
        };
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w);
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item);
        QVERIFY(!item->state().checked);
        for (const bool on : { true, false }) {
            testing::tick(l, row, way, on);
            QCOMPARE(l.selected(row), on);
            QCOMPARE(list->child(row), item);
            QCOMPARE(item->role(), QAccessible::CheckBox);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Chk-2"));
            QVERIFY(item->state().checkable);
            QCOMPARE(bool(item->state().checked), on);
        }
        // A person's tick raises ItemCheck; code's does not.
        QCOMPARE(itemChecks, way == testing::SelectedInCode ? 0 : 2);
    }

    // Items that come and go: each item is read at the row it stands at now, by its own text and
    // check, through the same interface as long as it stays in the list.
    void itemsFollowTheList()
    {
        ListBox& l = form->Chk;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(l.widget());
        l.setSelected(5, true);
        QAccessibleInterface* fifth = list->child(5);
        QCOMPARE(fifth->text(QAccessible::Name), QStringLiteral("Chk-5"));
        l.RemoveItem(0);
        l.AddItem(QStringLiteral("first"), 0);
        l.AddItem(QStringLiteral("second"), 1);
        QCOMPARE(list->child(6), fifth);
        QCOMPARE(list->indexOfChild(fifth), 6);
        QVERIFY(fifth->state().checked);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("first"));
        QVERIFY(!list->child(0)->state().checked);
        QCOMPARE(list->childCount(), 21);
        QCOMPARE(testing::readItems(l.widget()).size(), 21);
        l.Clear();
        QCOMPARE(list->childCount(), 0);
        QVERIFY(!list->child(0));
        l.AddItem(QStringLiteral("again"));
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("again"));
        QVERIFY(!list->child(0)->state().checked);
    }

    void readsAsQtReadsAList_data()
    {
        QTest::addColumn<int>("situation");
        QTest::newRow("as it starts") << 0;
        QTest::newRow("ticked, chosen and scrolled") << 1;
        QTest::newRow("focused") << 2;
        QTest::newRow("chosen through the interfaces") << 3;
        QTest::newRow("disabled") << 4;
        QTest::newRow("hidden") << 5;
    }
    // Apart from its items' role, a check-box list reads exactly as a list widget of Qt's own with
    // the same items does, in every part: the list, its table of one column, each item's texts,
    // state, place, cell and actions.
    void readsAsQtReadsAList()
    {
        QFETCH(int, situation);
        ListBox& l = form->Chk;
        QListWidget* w = view(l);
        l.setSelected(1, true);
        l.setSelected(16, true);
        std::unique_ptr<QListWidget> twin(twinOf(w));
        follow(twin.get(), w);
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(w);
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(twin.get());
        QCOMPARE(ours->child(0)->role(), QAccessible::CheckBox);
        QCOMPARE(qts->child(0)->role(), QAccessible::ListItem);
        switch (situation) {
        case 1:
            l.setListIndex(15); // scrolled into view
            QVERIFY(w->verticalScrollBar()->value() > 0);
            break;
        case 2:
            l.setListIndex(3);
            break;
        case 3:
            // The table's row selection, applied to both lists (an item's action ticks ours: see
            // tickReads).
            for (QAccessibleInterface* a : { ours, qts }) {
                a->tableInterface()->selectRow(6);
                a->tableInterface()->selectRow(8);
                a->tableInterface()->unselectRow(8);
                a->tableInterface()->selectColumn(0);
            }
            QCOMPARE(twin->currentRow(), w->currentRow());
            break;
        case 4:
            l.setEnabled(false);
            break;
        case 5:
            l.setVisible(false);
            break;
        }
        if (situation != 3)
            follow(twin.get(), w);
        QCOMPARE(twin->selectionModel()->selectedIndexes().size(), w->selectionModel()->selectedIndexes().size());
        if (situation == 2) {
            // Each read while it has the focus.
            l.SetFocus();
            QTRY_VERIFY(w->hasFocus());
            const QStringList ourReading = reading(w);
            twin->setFocus();
            QTRY_VERIFY(twin->hasFocus());
            QCOMPARE(ourReading, reading(twin.get()));
            QVERIFY(ourReading.first().contains("focused"));
            return;
        }
        QCOMPARE(reading(w), reading(twin.get()));
    }
};

QTEST_MAIN(ListAccessTest)
#include "test_listaccess.moc"
