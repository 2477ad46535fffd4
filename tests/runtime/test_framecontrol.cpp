// The Frame control as a control of its own: where a click counts, its double click, that it
// never takes the focus, the X and Y of its events, and a frame dragged classically.
#include "classicdrag.h"
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QTest>

using namespace vb;

namespace {

// Two frames on a form in a scale of its own, a third inside the first; every event logged.
class FrameForm : public Form {
public:
    FrameForm()
        : Cmd(this, "Cmd"), FraA(this, "FraA"), FraB(this, "FraB"), Inner(&FraA, "Inner")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        Cmd.move(10, 10, 100, 30);
        FraA.move(150, 10, 200, 200);
        FraB.move(380, 10, 150, 100);
        Inner.move(300, 1200, 1500, 900);
        for (Control* c : std::initializer_list<Control*> { &Cmd, &FraA, &FraB, &Inner }) {
            const QString n = c->displayName();
            testing::logClicksAndFocus(*c, log);
            c->MouseDown = [this, n](int, int, Single x, Single y) {
                log << n + ".MouseDown";
                at = { x, y };
            };
            c->MouseUp = [this, n](int, int, Single, Single) { log << n + ".MouseUp"; };
            c->KeyDown = [this, n](int&, int) { log << n + ".KeyDown"; };
            c->DragOver = [this, n](Control* src, Single, Single, int state) {
                log << QStringLiteral("%1.DragOver(%2,%3)").arg(n, src ? src->displayName() : "-").arg(state);
            };
            c->DragDrop = [this, n](Control* src, Single x, Single y) {
                log << QStringLiteral("%1.DragDrop(%2)").arg(n, src ? src->displayName() : "-");
                at = { x, y };
            };
        }
    }

    CommandButton Cmd;
    Frame FraA, FraB, Inner;
    QStringList log;
    QPointF at;
};

// The pixel that holds the middle of the caption strip of a frame (its title), inside its widget.
QPoint captionStrip(QWidget* frame)
{
    return { frame->width() / 2 > 20 ? 20 : frame->width() / 2, frame->fontMetrics().height() / 2 };
}

} // namespace

class FrameControlTest : public QObject, public testing::ShownForm<FrameForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
        form->Cmd.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    // A click on the surface or on the caption strip is the frame's; the focus stays where it was.
    void clickAnywhereOnTheFrame_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("surface") << "surface";
        QTest::newRow("caption strip") << "caption";
    }
    void clickAnywhereOnTheFrame()
    {
        QFETCH(QString, where);
        QWidget* w = testing::widget(form->widget(), "FraA");
        testing::click(w, where == "caption" ? captionStrip(w) : QPoint(w->width() / 2, w->height() - 10));
        QCOMPARE(form->log, (QStringList { "FraA.MouseDown", "FraA.MouseUp", "FraA.Click" }));
        QCOMPARE(form->activeControl(), static_cast<Control*>(&form->Cmd));
    }

    void doubleClickOrder()
    {
        testing::doubleClick(testing::widget(form->widget(), "FraB"), QPoint(20, 40));
        QCOMPARE(form->log, (QStringList { "FraB.MouseDown", "FraB.MouseUp", "FraB.Click", "FraB.DblClick", "FraB.MouseUp" }));
    }

    // A frame is never a tab stop and never takes the focus, so its keys go to the focused control.
    void neverTakesTheFocus()
    {
        QWidget* w = testing::widget(form->widget(), "FraA");
        QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        testing::click(w, QPoint(10, w->height() - 10));
        testing::keyClick(QApplication::focusWidget(), Qt::Key_A, {}, QStringLiteral("a"));
        QVERIFY(!form->log.join(' ').contains("FraA.KeyDown"));
        QVERIFY(!form->log.join(' ').contains("Focus"));
        QVERIFY(form->log.contains("Cmd.KeyDown"));
    }

    // X and Y count from the frame's own corner, in the units of its container: the form's scale
    // for a frame on the form, twips for a frame inside a frame.
    void positionsInTheContainersUnits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("on the form") << "FraB";
        QTest::newRow("inside a frame") << "Inner";
    }
    void positionsInTheContainersUnits()
    {
        QFETCH(QString, name);
        Control& c = name == "FraB" ? static_cast<Control&>(form->FraB) : form->Inner;
        const Container& in = name == "FraB" ? static_cast<const Container&>(*form) : form->FraA;
        testing::press(c.widget(), Qt::LeftButton, QPoint(7, 30));
        testing::release(c.widget(), Qt::LeftButton, QPoint(7, 30));
        QCOMPARE(form->log.first(), name + ".MouseDown");
        QCOMPARE(form->at.x(), double(Single(in.unitsX(7))));
        QCOMPARE(form->at.y(), double(Single(in.unitsY(30))));
        if (name == "Inner")
            QCOMPARE(form->at.x(), double(Single(7 * Screen::twipsPerPixelX())));
    }

    // DragMode 1: a press starts the drag at once (no MouseDown, no Click); the frame under the
    // pointer hears DragOver (enter, over, leave) and the drop, the dragged frame included.
    void classicDragOfAFrame_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("onto another frame")
            << "FraB"
            << QStringList { "FraA.DragOver(FraA,0)", "FraA.DragOver(FraA,2)", "FraA.DragOver(FraA,1)", "FraB.DragOver(FraA,0)",
                             "FraB.DragOver(FraA,2)", "FraB.DragDrop(FraA)" };
        QTest::newRow("released over itself")
            << "FraA" << QStringList { "FraA.DragOver(FraA,0)", "FraA.DragOver(FraA,2)", "FraA.DragDrop(FraA)" };
    }
    void classicDragOfAFrame()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        form->FraA.setDragMode(vbAutomatic);
        QWidget* a = testing::widget(form->widget(), "FraA");
        QWidget* t = testing::widget(form->widget(), target);
        testing::press(a, Qt::LeftButton, QPoint(10, 40));
        testing::dragMove(a, a, QPoint(12, 42));
        if (target != "FraA") {
            testing::dragMove(a, t, QPoint(8, 29));
            testing::dragMove(a, t, QPoint(9, 30));
        }
        testing::dragRelease(a, t, QPoint(9, 30));
        QCOMPARE(form->log, expected);
        QVERIFY(!form->classicDrag().active());
        // The drop's X and Y count from the target's corner, in the form's scale.
        QCOMPARE(form->at.x(), double(Single(form->unitsX(9))));
        QCOMPARE(form->at.y(), double(Single(form->unitsY(30))));
        QCOMPARE(form->FraA.left(), 150.0); // the dragged frame stays where it was
    }
};

QTEST_MAIN(FrameControlTest)
#include "test_framecontrol.moc"
