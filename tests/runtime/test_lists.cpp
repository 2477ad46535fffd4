// The list controls' rules: Click is the selection changing (on the press, by keys, by code),
// ItemCheck before the Click it may bring, DblClick, Scroll, a classic drag that selects nothing,
// and the automatic OLE drag of an item.
#include "classicdrag.h"
#include "form.h"
#include "listbox.h"
#include "controls.h"
#include "oledrag.h"
#include "oledragscript.h"
#include "accessibletree.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTest>

using namespace vb;

namespace {

class ListForm : public Form {
public:
    ListForm()
        : Cmd(this, "Cmd"), Lst(this, "Lst"), Chk(this, "Chk", -1, 1), Drop(this, "Drop", -1, 0), Simple(this, "Simple", -1, 1),
          Pick(this, "Pick", -1, 2)
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Cmd.move(10, 10, 100, 30);
        Lst.move(150, 10, 120, 100);
        Chk.move(300, 10, 150, 100);
        Drop.move(10, 150, 100, 30);
        Simple.move(150, 150, 100, 100);
        Pick.move(300, 150, 100, 30);
        for (ListBox* l : { &Lst, &Chk })
            for (int i = 0; i < 20; ++i)
                l->AddItem(QStringLiteral("%1-%2").arg(l->name()).arg(i));
        for (ComboBox* c : { &Drop, &Simple, &Pick }) {
            for (int i = 0; i < 20; ++i)
                c->AddItem(QStringLiteral("%1-%2").arg(c->name()).arg(i));
            c->setListIndex(1);
        }
        for (Control* c : std::initializer_list<Control*> { &Cmd, &Lst, &Chk, &Drop, &Simple, &Pick }) {
            const QString n = c->displayName();
            testing::logClicksAndFocus(*c, log);
            c->Validate = [this, n](bool&) { log << n + ".Validate"; };
            c->Scroll = [this, n] { log << n + ".Scroll"; };
            c->ItemCheck = [this, n](int item) { log << QStringLiteral("%1.ItemCheck(%2)").arg(n).arg(item); };
            c->MouseDown = [this, n](int b, int, Single x, Single y) {
                log << QStringLiteral("%1.MouseDown(%2)").arg(n).arg(b);
                lastDown = { x, y };
            };
            c->MouseUp = [this, n](int b, int, Single, Single) { log << QStringLiteral("%1.MouseUp(%2)").arg(n).arg(b); };
            c->KeyDown = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyDown(%2,%3)").arg(n).arg(k).arg(s); };
            c->KeyPress = [this, n](int& a) { log << QStringLiteral("%1.KeyPress(%2)").arg(n).arg(a); };
            c->KeyUp = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyUp(%2,%3)").arg(n).arg(k).arg(s); };
            c->DragDrop = [this, n](Control* s, Single, Single) { log << n + ".DragDrop(" + s->displayName() + ")"; };
            c->OLEStartDrag = [this, n](DataObject&, int&) { log << n + ".OLEStartDrag"; };
            c->Change = [this, n] { log << n + ".Change"; };
            c->DropDown = [this, n] { log << n + ".DropDown"; };
            c->MouseMove = [this, n](int, int, Single, Single) { log << n + ".MouseMove"; };
        }
    }
    CommandButton Cmd;
    ListBox Lst, Chk;
    ComboBox Drop, Simple, Pick;
    QStringList log;
    QPointF lastDown;
};

QListWidget* view(ListBox& l) { return static_cast<QListWidget*>(l.widget()); }
QListWidget* simpleList(ComboBox& c) { return c.widget()->findChild<QListWidget*>(); }
QLineEdit* simpleEdit(ComboBox& c) { return c.widget()->findChild<QLineEdit*>(); }
QPoint itemAt(ListBox& l, int row) { return view(l)->visualItemRect(view(l)->item(row)).center(); }

} // namespace

class ListsTest : public QObject, public testing::ShownForm<ListForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
        form->Cmd.SetFocus();
        form->Lst.setListIndex(1);
        form->Chk.setListIndex(1);
        form->log.clear();
    }
    void cleanup() { close(); }

    // The press moves the selection: the list's row of the event-order table.
    void pressOnItem_data()
    {
        QTest::addColumn<bool>("focusFirst");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("another item, focus elsewhere")
            << false << 2
            << QStringList { "Lst.MouseDown(1)", "Cmd.Validate", "Cmd.LostFocus", "Lst.GotFocus", "Lst.Click", "Lst.MouseUp(1)" };
        QTest::newRow("another item, focus on the list") << true << 3 << QStringList { "Lst.MouseDown(1)", "Lst.Click", "Lst.MouseUp(1)" };
        QTest::newRow("the selected item clicks again") << true << 1 << QStringList { "Lst.MouseDown(1)", "Lst.Click", "Lst.MouseUp(1)" };
    }
    void pressOnItem()
    {
        QFETCH(bool, focusFirst);
        QFETCH(int, row);
        QFETCH(QStringList, expected);
        if (focusFirst) {
            form->Lst.SetFocus();
            form->log.clear();
        }
        QWidget* vp = view(form->Lst)->viewport();
        testing::press(vp, Qt::LeftButton, itemAt(form->Lst, row));
        QCOMPARE(form->Lst.listIndex(), row); // selected on the press, before the release
        testing::release(vp, Qt::LeftButton, itemAt(form->Lst, row));
        QCOMPARE(form->log, expected);
        QCOMPARE(form->Lst.text(), QStringLiteral("Lst-%1").arg(row));
        // X and Y are relative to the list, in the form's units.
        const QPoint inList = vp->mapTo(view(form->Lst), itemAt(form->Lst, row));
        QCOMPARE(qRound(form->lastDown.x()), qRound(form->Lst.container()->unitsX(inList.x())));
    }

    void rightButtonSelectsNothing()
    {
        form->Lst.SetFocus();
        form->log.clear();
        QWidget* vp = view(form->Lst)->viewport();
        testing::press(vp, Qt::RightButton, itemAt(form->Lst, 4));
        testing::release(vp, Qt::RightButton, itemAt(form->Lst, 4));
        QCOMPARE(form->log, (QStringList { "Lst.MouseDown(2)", "Lst.MouseUp(2)" }));
        QCOMPARE(form->Lst.listIndex(), 1);
    }

    void doubleClickOnItem()
    {
        form->Lst.SetFocus();
        form->log.clear();
        testing::doubleClick(view(form->Lst)->viewport(), itemAt(form->Lst, 2));
        QCOMPARE(form->log, (QStringList { "Lst.MouseDown(1)", "Lst.Click", "Lst.MouseUp(1)", "Lst.DblClick", "Lst.MouseUp(1)" }));
    }

    // Keys: the arrows move the selection between KeyDown and KeyUp; past the end nothing moves.
    void arrowKeys()
    {
        form->Lst.SetFocus();
        form->log.clear();
        testing::keyClick(view(form->Lst), Qt::Key_Down);
        QCOMPARE(form->log, (QStringList { "Lst.KeyDown(40,0)", "Lst.Click", "Lst.KeyUp(40,0)" }));
        QCOMPARE(form->Lst.listIndex(), 2);
        form->Lst.setListIndex(19);
        form->log.clear();
        testing::keyClick(view(form->Lst), Qt::Key_Down);
        QCOMPARE(form->log, (QStringList { "Lst.KeyDown(40,0)", "Lst.KeyUp(40,0)" }));
    }

    // Code: ListIndex and Text raise Click inside the assignment; Clear, AddItem and RemoveItem raise
    // nothing; a Text no item has changes nothing.
    void selectionInCode()
    {
        ListBox& l = form->Lst;
        l.setListIndex(5);
        QCOMPARE(form->log, QStringList { "Lst.Click" });
        l.setListIndex(5);
        QCOMPARE(form->log.size(), 2);
        l.setText(QStringLiteral("Lst-7"));
        QCOMPARE(l.listIndex(), 7);
        QCOMPARE(form->log.size(), 3);
        l.setText(QStringLiteral("none such"));
        QCOMPARE(l.listIndex(), 7);
        QCOMPARE(form->log.size(), 3);
        l.AddItem(QStringLiteral("first"), 0);
        QCOMPARE(l.listIndex(), 8);
        QCOMPARE(l.text(), QStringLiteral("Lst-7"));
        l.RemoveItem(8);
        QCOMPARE(l.listIndex(), -1);
        QCOMPARE(l.text(), QString());
        QCOMPARE(l.list(0), QStringLiteral("first"));
        QCOMPARE(l.list(99), QString());
        l.Clear();
        QCOMPARE(l.listCount(), 0);
        QCOMPARE(l.listIndex(), -1);
        QCOMPARE(form->log.size(), 3);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, l.setListIndex(0));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, l.RemoveItem(0));
    }

    // Check boxes: the box or Space toggles the check (ItemCheck) before any Click; Clear takes the
    // checks with the items.
    void checks()
    {
        ListBox& l = form->Chk;
        l.SetFocus();
        form->log.clear();
        testing::keyClick(view(l), Qt::Key_Space, {}, QStringLiteral(" "));
        QCOMPARE(form->log, (QStringList { "Chk.KeyDown(32,0)", "Chk.KeyPress(32)", "Chk.ItemCheck(1)", "Chk.KeyUp(32,0)" }));
        QVERIFY(l.selected(1));
        form->log.clear();
        auto* w = view(l);
        const QRect itemRect = w->visualItemRect(w->item(3));
        // The check box sits at the item's left edge.
        QPoint box(itemRect.left() + 3 + w->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2, itemRect.center().y());
        testing::press(w->viewport(), Qt::LeftButton, box);
        testing::release(w->viewport(), Qt::LeftButton, box);
        QCOMPARE(form->log, (QStringList { "Chk.MouseDown(1)", "Chk.ItemCheck(3)", "Chk.Click", "Chk.MouseUp(1)" }));
        QVERIFY(l.selected(3));
        QCOMPARE(l.listIndex(), 3);
        // A press on the text selects without touching the check.
        form->log.clear();
        testing::click(w->viewport(), QPoint(itemRect.right() - 5, w->visualItemRect(w->item(4)).center().y()));
        QCOMPARE(form->log, (QStringList { "Chk.MouseDown(1)", "Chk.Click", "Chk.MouseUp(1)" }));
        QVERIFY(!l.selected(4));
        l.Clear();
        l.AddItem(QStringLiteral("again"));
        QVERIFY(!l.selected(0));
        // Space on a standard list toggles nothing.
        form->Lst.SetFocus();
        form->log.clear();
        testing::keyClick(view(form->Lst), Qt::Key_Space, {}, QStringLiteral(" "));
        QVERIFY(!form->log.join(' ').contains("ItemCheck"));
    }

    // Scroll follows the vertical position, whoever moves it.
    void scroll()
    {
        ListBox& l = form->Lst;
        view(l)->verticalScrollBar()->setValue(3);
        QCOMPARE(form->log, QStringList { "Lst.Scroll" });
        form->log.clear();
        l.setTopIndex(0);
        QCOMPARE(form->log, QStringList { "Lst.Scroll" });
        QCOMPARE(l.topIndex(), 0);
        form->log.clear();
        l.setListIndex(15); // brought into view: Scroll, then Click
        QCOMPARE(form->log, (QStringList { "Lst.Scroll", "Lst.Click" }));
        QVERIFY(l.topIndex() > 0);
    }

    // DragMode 1: the press starts the drag; no MouseDown, no selection, no Click.
    void classicDragSelectsNothing()
    {
        form->Lst.setDragMode(vbAutomatic);
        QWidget* vp = view(form->Lst)->viewport();
        testing::press(vp, Qt::LeftButton, itemAt(form->Lst, 3));
        QVERIFY(form->classicDrag().active());
        testing::dragRelease(vp, form->Chk.widget(), QPoint(10, 10));
        QCOMPARE(form->log, QStringList { "Chk.DragDrop(Lst)" });
        QCOMPARE(form->Lst.listIndex(), 1);
    }

    // OLEDragMode 1: a press on an item selects it, a move past the drag distance drags its text.
    void automaticOleDrag()
    {
        ole::script::Session session;
        form->Lst.SetFocus();
        form->log.clear();
        form->Lst.setOLEDragMode(vbOLEDragAutomatic);
        QWidget* vp = view(form->Lst)->viewport();
        const QPoint at = itemAt(form->Lst, 4);
        testing::press(vp, Qt::LeftButton, at);
        testing::move(vp, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QVERIFY(ole::script::dragging());
        QCOMPARE(form->log.filter(QRegularExpression("^(?!.*MouseMove)")), (QStringList { "Lst.MouseDown(1)", "Lst.Click", "Lst.OLEStartDrag" }));
        QCOMPARE(ole::script::dropOutside(vbDropEffectCopy).toString(), QStringLiteral("Lst-4"));
        // A press on the empty part of the list below the items starts nothing.
        form->Lst.Clear();
        form->Lst.AddItem(QStringLiteral("only"));
        form->log.clear();
        testing::press(vp, Qt::LeftButton, QPoint(5, vp->height() - 3));
        testing::move(vp, QPoint(5 + QApplication::startDragDistance() + 2, vp->height() - 3), Qt::LeftButton);
        testing::release(vp, Qt::LeftButton, QPoint(5, vp->height() - 3));
        QVERIFY(!ole::script::dragging());
        QVERIFY(!form->log.join(' ').contains("OLEStartDrag"));
    }

    // Combo boxes have no mouse events: a press moves the focus and opens the list (DropDown); a
    // choice raises Click alone; code raises Click, never DropDown.
    void comboPressAndChoice()
    {
        auto* box = static_cast<QComboBox*>(form->Pick.widget());
        testing::press(box);
        testing::release(box);
        QCOMPARE(form->log, (QStringList { "Cmd.Validate", "Cmd.LostFocus", "Pick.GotFocus", "Pick.DropDown" }));
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
        form->log.clear();
        testing::keyClick(box, Qt::Key_Down);
        QCOMPARE(form->log, (QStringList { "Pick.KeyDown(40,0)", "Pick.Click", "Pick.KeyUp(40,0)" }));
        QCOMPARE(form->Pick.text(), QStringLiteral("Pick-2"));
        form->log.clear();
        form->Pick.setText(QStringLiteral("Pick-5"));
        form->Drop.setListIndex(3);
        QCOMPARE(form->log, (QStringList { "Pick.Click", "Drop.Click" }));
        QCOMPARE(form->Drop.text(), QStringLiteral("Drop-3"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, form->Pick.setText(QStringLiteral("none such")));
        // Typing into the drop-down combo's edit box raises Change, no mouse event on the way in.
        form->log.clear();
        QLineEdit* edit = static_cast<QComboBox*>(form->Drop.widget())->lineEdit();
        testing::click(edit);
        testing::keyClick(edit, Qt::Key_X, {}, QStringLiteral("x"));
        QCOMPARE(form->log, (QStringList { "Pick.Validate", "Pick.LostFocus", "Drop.GotFocus", "Drop.KeyDown(88,0)", "Drop.KeyPress(120)",
                                           "Drop.Change", "Drop.KeyUp(88,0)" }));
    }

    // The simple combo: its list is always open below the edit box, as high as Height says; a press
    // on an item chooses it (Click, the text follows), a double click on an item adds DblClick.
    void simpleCombo()
    {
        ComboBox& c = form->Simple;
        QListWidget* list = simpleList(c);
        QVERIFY(list->isVisible());
        QCOMPARE(c.widget()->height(), qRound(c.container()->pixelsY(100)));
        QVERIFY(list->geometry().bottom() < c.widget()->height());
        QVERIFY(list->height() > c.widget()->height() / 2);
        QCOMPARE(c.text(), QStringLiteral("Simple-1"));
        QCOMPARE(c.listIndex(), 1);
        const QPoint third = list->visualItemRect(list->item(2)).center();
        testing::click(list->viewport(), third);
        QCOMPARE(form->log, (QStringList { "Cmd.Validate", "Cmd.LostFocus", "Simple.GotFocus", "Simple.Click" }));
        QCOMPARE(c.text(), QStringLiteral("Simple-2"));
        QCOMPARE(c.listIndex(), 2);
        form->log.clear();
        testing::doubleClick(list->viewport(), list->visualItemRect(list->item(3)).center());
        QCOMPARE(form->log, (QStringList { "Simple.Click", "Simple.DblClick" }));
        // Typing: Change; the text is no item's any more.
        form->log.clear();
        testing::keyClick(simpleEdit(c), Qt::Key_Z, {}, QStringLiteral("z"));
        QVERIFY(form->log.contains("Simple.Change"));
        QCOMPARE(c.listIndex(), -1);
        // Scroll follows the list part; Clear empties the text and the list.
        form->log.clear();
        list->verticalScrollBar()->setValue(4);
        QCOMPARE(form->log, QStringList { "Simple.Scroll" });
        c.Clear();
        QCOMPARE(c.text(), QString());
        QCOMPARE(c.listCount(), 0);
        c.setHeight(150);
        QCOMPARE(c.widget()->height(), qRound(c.container()->pixelsY(150)));
    }

    // DragMode 1 on a combo: a press on any part starts the drag and opens no list.
    void comboClassicDrag()
    {
        for (ComboBox* c : { &form->Simple, &form->Pick }) {
            form->log.clear();
            c->setDragMode(vbAutomatic);
            QWidget* part = c == &form->Simple ? simpleList(*c)->viewport() : c->widget();
            testing::press(part, Qt::LeftButton, QPoint(5, 5));
            QVERIFY(form->classicDrag().active());
            testing::dragRelease(part, form->Lst.widget(), QPoint(10, 10));
            QCOMPARE(form->log, QStringList { "Lst.DragDrop(" + c->displayName() + ")" });
            QCOMPARE(c->listIndex(), 1);
        }
    }

    // OLEDragMode 1: a drop-down list drags its text from a press on the box; an editable combo the
    // text selected in its edit box, from a press on that selection.
    void comboAutomaticOleDrag()
    {
        ole::script::Session session;
        form->Pick.setOLEDragMode(vbOLEDragAutomatic);
        QWidget* box = form->Pick.widget();
        testing::press(box, Qt::LeftButton, QPoint(5, 5));
        testing::move(box, QPoint(5 + QApplication::startDragDistance() + 2, 5), Qt::LeftButton);
        QVERIFY(ole::script::dragging());
        QCOMPARE(ole::script::dropOutside(vbDropEffectCopy).toString(), QStringLiteral("Pick-1"));
        QVERIFY(!static_cast<QComboBox*>(box)->view()->isVisible());

        ComboBox& c = form->Simple;
        c.setOLEDragMode(vbOLEDragAutomatic);
        c.setText(QStringLiteral("abcdef"));
        c.setSelStart(2);
        c.setSelLength(3);
        QLineEdit* edit = simpleEdit(c);
        QPoint at;
        for (int x = 0; x < edit->width() && at.isNull(); ++x)
            if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == 3)
                at = QPoint(x, edit->height() / 2);
        QVERIFY(!at.isNull());
        form->log.clear();
        testing::press(edit, Qt::LeftButton, at);
        testing::move(edit, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QVERIFY(ole::script::dragging());
        QCOMPARE(form->log.last(), QStringLiteral("Simple.OLEStartDrag"));
        QCOMPARE(ole::script::dropOutside(vbDropEffectCopy).toString(), QStringLiteral("cde"));
    }

    // Assistive technology hears each list and combo as what it is, named by its control name.
    void accessibility_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("list") << "Lst" << int(QAccessible::List);
        QTest::newRow("check-box list") << "Chk" << int(QAccessible::List);
        QTest::newRow("drop-down combo") << "Drop" << int(QAccessible::ComboBox);
        QTest::newRow("simple combo") << "Simple" << int(QAccessible::ComboBox);
        QTest::newRow("drop-down list") << "Pick" << int(QAccessible::ComboBox);
    }
    void accessibility()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QWidget* w = testing::widget(form->widget(), name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        QCOMPARE(a->text(QAccessible::Name), name);
    }

    // A combo in any style also tells its text as its value and offers its list of entries, the
    // current one selected, as the toolkit's own combo does; a list that drops down opens and closes
    // by its action.
    void comboAccessibility_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dropsDown");
        QTest::newRow("drop-down combo") << "Drop" << true;
        QTest::newRow("simple combo") << "Simple" << false;
        QTest::newRow("drop-down list") << "Pick" << true;
    }
    void comboAccessibility()
    {
        QFETCH(QString, name);
        QFETCH(bool, dropsDown);
        QWidget* w = testing::widget(form->widget(), name);
        auto& c = *dynamic_cast<ComboBox*>(controlOfWidget(w));
        QStringList entries;
        for (int i = 0; i < c.listCount(); ++i)
            entries << c.list(i);
        testing::SelectorReading r = testing::readSelector(w);
        QCOMPARE(r.name, name);
        QCOMPARE(r.value, name + "-1");
        QVERIFY(r.hasList);
        QCOMPARE(r.entries, entries);
        QCOMPARE(r.selected, QList<int> { 1 });
        c.setListIndex(4);
        r = testing::readSelector(w);
        QCOMPARE(r.value, name + "-4");
        QCOMPARE(r.selected, QList<int> { 4 });
        QCOMPARE(r.actions.contains(QAccessibleActionInterface::showMenuAction()), dropsDown);
        if (!dropsDown)
            return;
        QAccessibleActionInterface* act = QAccessible::queryAccessibleInterface(w)->actionInterface();
        auto* box = static_cast<QComboBox*>(w);
        act->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(box->view()->isVisible());
        act->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(testing::readSelector(w).selected, QList<int> { 4 });
    }

    // Opening a drop-down combo's list (its arrow, Alt+Down), Enter in its edit box and leaving it are
    // no choice: no Click, also while its text names an entry that is not the current one. A choice
    // from the list is one Click.
    void openingIsNoChoice()
    {
        ComboBox& c = form->Drop;
        auto* box = static_cast<QComboBox*>(c.widget());
        c.setText(QStringLiteral("Drop-3"));
        c.SetFocus();
        form->log.clear();
        box->showPopup();
        QTest::qWait(0);
        QAbstractItemView* list = box->view();
        testing::click(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
        QCOMPARE(form->log, (QStringList { "Drop.DropDown", "Drop.Click" }));
        QCOMPARE(c.text(), QStringLiteral("Drop-2"));

        c.setText(QStringLiteral("Drop-3"));
        form->log.clear();
        testing::click(box, QPoint(box->width() - 4, box->height() / 2));
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box->view()->isVisible());
        box->hidePopup();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        form->Cmd.SetFocus();
        QVERIFY2(!form->log.contains("Drop.Click"), qPrintable(form->log.join(' ')));
        QCOMPARE(c.text(), QStringLiteral("Drop-3"));
    }
};

QTEST_MAIN(ListsTest)
#include "test_lists.moc"
