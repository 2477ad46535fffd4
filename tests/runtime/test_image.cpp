// The Image control (sizing by its picture, beneath the windowed controls, its events and units),
// DragIcon, Move, and classic drags begun and ended in code: Drag 1 in MouseDown from that press's
// place, Drag 2 in a DragOver dropping where the drag's pointer was.
#include "classicdrag.h"
#include "controls.h"
#include "form.h"
#include "image.h"
#include "testsupport.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

using namespace vb;
using testing::filled;
using testing::without;

namespace {

class ImageForm : public Form {
public:
    ImageForm() : A(this, "ImgA"), B(this, "ImgB"), C(this, "ImgC"), Cmd(this, "Cmd"), Lbl(this, "Lbl")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        setBackColor(0x00C0FFC0);
        Scale(0, 0, 600, 400);
        A.move(10, 10, 80, 60);
        B.move(200, 10, 80, 60);
        C.move(300, 10, 80, 60);
        Cmd.move(10, 200, 100, 30);
        Lbl.move(10, 300, 100, 30);
        for (Control* c : std::initializer_list<Control*> { &A, &B, &C, &Cmd, &Lbl, this })
            watch(*c);
    }
    void watch(Control& c)
    {
        const QString n = c.displayName();
        testing::logClicksAndFocus(c, log);
        c.MouseDown = [this, n](int b, int s, Single x, Single y) {
            log << QStringLiteral("%1.MouseDown(%2,%3)").arg(n).arg(b).arg(s);
            at = { x, y };
        };
        c.MouseMove = [this, n](int b, int, Single x, Single y) {
            log << QStringLiteral("%1.MouseMove(%2)").arg(n).arg(b);
            at = { x, y };
        };
        c.MouseUp = [this, n](int b, int s, Single, Single) { log << QStringLiteral("%1.MouseUp(%2,%3)").arg(n).arg(b).arg(s); };
        c.KeyDown = [this, n](int&, int) { log << n + ".KeyDown"; };
        c.DragOver = [this, n](Control* src, Single x, Single y, int state) {
            log << QStringLiteral("%1.DragOver(%2,%3)").arg(n, src ? src->displayName() : "-").arg(state);
            at = { x, y };
        };
        c.DragDrop = [this, n](Control* src, Single x, Single y) {
            log << QStringLiteral("%1.DragDrop(%2)").arg(n, src ? src->displayName() : "-");
            at = { x, y };
        };
    }
    Image A, B, C;
    CommandButton Cmd;
    Label Lbl;
    QStringList log;
    QPointF at;
};

} // namespace

class ImageTest : public QObject, public testing::ShownForm<ImageForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
        form->Cmd.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    // Stretch False: a picture sizes the image in the container's units; a later size changes the
    // extent only (the picture stays at the top left, the form shows beside it). Stretch True scales.
    void stretch_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::newRow("Stretch False") << false;
        QTest::newRow("Stretch True") << true;
    }
    void stretch()
    {
        QFETCH(bool, stretch);
        Image& a = form->A;
        a.setStretch(stretch);
        a.setPicture(Picture::fromImage(filled(20, 10, Qt::red)));
        if (!stretch) {
            QCOMPARE(a.width(), form->unitsX(20));
            QCOMPARE(a.height(), form->unitsY(10));
            QCOMPARE(a.widget()->size(), QSize(20, 10));
        } else {
            QCOMPARE(a.width(), 80.0);
            QCOMPARE(a.height(), 60.0);
        }
        a.setWidth(form->unitsX(40));
        a.setHeight(form->unitsY(30));
        QCOMPARE(a.widget()->size(), QSize(40, 30));
        const QImage shot = form->widget()->grab().toImage();
        const QPoint origin = a.widget()->pos();
        QCOMPARE(shot.pixelColor(origin + QPoint(2, 2)), QColor(Qt::red));
        // Beyond the picture: the picture scaled, or the form through the image.
        QCOMPARE(shot.pixelColor(origin + QPoint(35, 25)), stretch ? QColor(Qt::red) : toQColor(0x00C0FFC0));
    }

    // Drawn beneath a windowed control that overlaps it; the button keeps the click.
    void beneathWindowedControls()
    {
        form->A.setPicture(Picture::fromImage(filled(30, 30, Qt::blue)));
        form->A.Move(form->Cmd.left(), form->Cmd.top());
        QWidget* surface = form->widget();
        const QPoint overlap = form->Cmd.widget()->geometry().topLeft() + QPoint(5, 5);
        QCOMPARE(surface->childAt(overlap), form->Cmd.widget());
        // A graphic named by its control name, with a picture or without.
        for (Image* i : { &form->A, &form->B }) {
            if (i == &form->B)
                i->setPicture(Picture());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(i->widget());
            QCOMPARE(a->role(), QAccessible::Graphic);
            QCOMPARE(a->text(QAccessible::Name), i->displayName());
        }
    }

    // Mouse events with X and Y in the form's units relative to the image; no focus, no keys;
    // moves without a button (hover) raise MouseMove too.
    void events()
    {
        QWidget* a = form->A.widget();
        testing::click(a, QPoint(10, 5));
        QCOMPARE(form->log, (QStringList { "ImgA.MouseDown(1,0)", "ImgA.MouseUp(1,0)", "ImgA.Click" }));
        QCOMPARE(form->at, units(10, 5));
        QCOMPARE(form->activeControl(), &form->Cmd);
        form->log.clear();
        testing::doubleClick(a, QPoint(3, 3));
        QCOMPARE(form->log, (QStringList { "ImgA.MouseDown(1,0)", "ImgA.MouseUp(1,0)", "ImgA.Click", "ImgA.DblClick",
                                           "ImgA.MouseUp(1,0)" }));
        form->log.clear();
        testing::move(a, QPoint(7, 4));
        QCOMPARE(form->log, QStringList { "ImgA.MouseMove(0)" });
        QCOMPARE(form->at, units(7, 4));
        QCOMPARE(a->focusPolicy(), Qt::NoFocus);
    }

    // A DragIcon follows the pointer, its middle there, instead of the outline.
    void dragIcon()
    {
        QWidget* surface = form->widget();
        form->A.setDragMode(vbAutomatic);
        testing::press(form->A.widget(), Qt::LeftButton, QPoint(5, 5));
        QVERIFY(surface->findChild<QWidget*>("dragOutline"));
        QVERIFY(!surface->findChild<QLabel*>("dragIcon"));
        form->classicDrag().cancel();

        form->A.setDragIcon(Picture::fromImage(filled(32, 32, Qt::green), Picture::Icon));
        testing::press(form->A.widget(), Qt::LeftButton, QPoint(5, 5));
        testing::dragMove(form->A.widget(), form->B.widget(), QPoint(20, 20));
        auto* icon = surface->findChild<QLabel*>("dragIcon");
        QVERIFY(icon);
        QVERIFY(!surface->findChild<QWidget*>("dragOutline"));
        QCOMPARE(icon->geometry(), QRect(form->B.widget()->pos() + QPoint(20, 20) - QPoint(16, 16), QSize(32, 32)));
        testing::dragRelease(form->A.widget(), form->B.widget(), QPoint(20, 20));
        QVERIFY(!surface->findChild<QLabel*>("dragIcon"));
    }

    // Move: Left, then what is given; a negative size is refused.
    void move_data()
    {
        QTest::addColumn<QList<double>>("args");
        QTest::addColumn<QList<double>>("expected"); // left, top, width, height
        QTest::newRow("Left only") << QList<double> { 5 } << QList<double> { 5, 10, 80, 60 };
        QTest::newRow("Left, Top") << QList<double> { 5, 7 } << QList<double> { 5, 7, 80, 60 };
        QTest::newRow("and Width") << QList<double> { 5, 7, 20 } << QList<double> { 5, 7, 20, 60 };
        QTest::newRow("all four") << QList<double> { 5, 7, 20, 9 } << QList<double> { 5, 7, 20, 9 };
        QTest::newRow("negative Width") << QList<double> { 5, 7, -1 } << QList<double> {};
    }
    void move()
    {
        QFETCH(QList<double>, args);
        QFETCH(QList<double>, expected);
        auto opt = [&](int i) { return i < args.size() ? std::optional<double>(args[i]) : std::nullopt; };
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(RuntimeError, form->A.Move(args[0], opt(1), opt(2), opt(3)));
            QCOMPARE(form->A.left(), 10.0);
            return;
        }
        form->A.Move(args[0], opt(1), opt(2), opt(3));
        QCOMPARE((QList<double> { form->A.left(), form->A.top(), form->A.width(), form->A.height() }), expected);
    }

    // Drag 1 in MouseDown starts at that press (synthetic input moves no cursor); the release drops
    // it with no MouseUp or Click, and later moves go to the control under the pointer.
    void dragBegunInMouseDown()
    {
        form->B.MouseDown = [this](int, int, Single x, Single y) {
            form->log << "ImgB.MouseDown";
            form->at = { x, y };
            form->B.Drag(vbBeginDrag);
        };
        QWidget* b = form->B.widget();
        testing::press(b, Qt::LeftButton, QPoint(12, 8));
        QVERIFY(form->classicDrag().active());
        QCOMPARE(form->log, (QStringList { "ImgB.MouseDown", "ImgB.DragOver(ImgB,0)" }));
        QCOMPARE(form->at, units(12, 8));
        testing::dragMove(b, form->Lbl.widget(), QPoint(3, 3));
        testing::dragRelease(b, form->widget(), QPoint(400, 300));
        QVERIFY(!form->classicDrag().active());
        QCOMPARE(without(form->log, "DragOver").last(), QStringLiteral("Form1.DragDrop(ImgB)"));
        QCOMPARE(form->at, units(400, 300));
        QVERIFY(!form->log.join(' ').contains("ImgB.MouseUp") && !form->log.join(' ').contains("ImgB.Click"));
        form->log.clear();
        testing::move(form->Cmd.widget(), QPoint(4, 4));
        QCOMPARE(form->log, QStringList { "Cmd.MouseMove(0)" });
    }

    // Drag 2 in a DragOver ends the drag of that control where the pointer is; a control that is
    // not being dragged ignores it and the drag goes on.
    void dragEndedInDragOver()
    {
        form->A.setDragMode(vbAutomatic);
        form->C.setDragMode(vbAutomatic);
        form->B.DragOver = [this](Control* src, Single x, Single y, int state) {
            form->log << QStringLiteral("ImgB.DragOver(%1,%2)").arg(src->displayName()).arg(state);
            form->at = { x, y };
            form->A.Drag(vbEndDrag);
        };
        QWidget* a = form->A.widget();
        testing::press(a, Qt::LeftButton, QPoint(5, 5));
        testing::dragMove(a, form->B.widget(), QPoint(6, 9));
        QVERIFY(!form->classicDrag().active());
        QCOMPARE(without(form->log, "ImgA.DragOver"), (QStringList { "ImgB.DragOver(ImgA,0)", "ImgB.DragDrop(ImgA)" }));
        QCOMPARE(form->at, units(6, 9));
        QCOMPARE(form->A.left(), 10.0);
        testing::dragRelease(a, form->B.widget(), QPoint(6, 9));

        form->log.clear();
        QWidget* c = form->C.widget();
        testing::press(c, Qt::LeftButton, QPoint(5, 5));
        testing::dragMove(c, form->B.widget(), QPoint(6, 9));
        testing::dragMove(c, form->B.widget(), QPoint(7, 9));
        QVERIFY(form->classicDrag().active());
        testing::dragRelease(c, form->B.widget(), QPoint(7, 9));
        QCOMPARE(without(form->log, "ImgC.DragOver"),
                 (QStringList { "ImgB.DragOver(ImgC,0)", "ImgB.DragOver(ImgC,2)", "ImgB.DragDrop(ImgC)" }));
    }

private:
    // A place in the form's pixels as the events carry it: Singles in the form's units.
    QPointF units(int x, int y) const { return { Single(form->unitsX(x)), Single(form->unitsY(y)) }; }
};

QTEST_MAIN(ImageTest)
#include "test_image.moc"
