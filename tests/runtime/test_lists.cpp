// The list controls' rules: Click is the selection changing (on the press, by keys, by code),
// ItemCheck before the Click it may bring, DblClick, Scroll, a classic drag that selects nothing,
// and the automatic OLE drag of an item.
#include "classicdrag.h"
#include "form.h"
#include "listbox.h"
#include "controls.h"
#include "oledrag.h"
#include "oledragscript.h"
#include "testsupport.h"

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
        for (Control* c : std::initializer_list<Control*> { &Cmd, &Lst, &Chk }) {
            const QString n = c->displayName();
            c->Click = [this, n] { log << n + ".Click"; };
            c->DblClick = [this, n] { log << n + ".DblClick"; };
            c->GotFocus = [this, n] { log << n + ".GotFocus"; };
            c->LostFocus = [this, n] { log << n + ".LostFocus"; };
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
        }
    }
    CommandButton Cmd;
    ListBox Lst, Chk;
    QStringList log;
    QPointF lastDown;
};

QListWidget* view(ListBox& l) { return static_cast<QListWidget*>(l.widget()); }
QPoint itemAt(ListBox& l, int row) { return view(l)->visualItemRect(view(l)->item(row)).center(); }

} // namespace

class ListsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        stand = std::make_unique<testing::Stand>();
        form = std::make_unique<ListForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        form->Cmd.SetFocus();
        form->Lst.setListIndex(1);
        form->Chk.setListIndex(1);
        form->log.clear();
    }
    void cleanup()
    {
        form.reset();
        stand.reset();
    }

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
        QCOMPARE(form->log, (QStringList { "Lst.MouseDown(1)", "Lst.Click", "Lst.OLEStartDrag" }));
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

private:
    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<ListForm> form;
};

QTEST_MAIN(ListsTest)
#include "test_lists.moc"
