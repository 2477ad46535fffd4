// Every part of a control is the control's for the mouse: its scroll bars and the corner between
// them, its frame, a combo's arrow and edit box, a list's items. The pointer over any of them never
// raises the events of the form or of a frame beneath.
#include "controls.h"
#include "filelists.h"
#include "form.h"
#include "listbox.h"
#include "sampletree.h"
#include "testsupport.h"

#include <QApplication>
#include <QMap>
#include <QTest>
#include <QWindow>

using namespace vb;

namespace {

class PartsForm : public Form {
public:
    PartsForm()
        : Pane(this, "Pane", -1, true, 3), Tall(this, "Tall", -1, true, 2), Lst(this, "Lst"), Drop(this, "Drop", -1, 0),
          Simple(this, "Simple", -1, 1), Fixed(this, "Fixed", -1, 2), Drv(this, "Drv"), Dir(this, "Dir"),
          Fil(this, "Fil"), Fra(this, "Fra"), Inner(&Fra, "Inner", -1, true, 3)
    {
        widget()->resize(900, 500);
        Scale(0, 0, 900, 500);
        Pane.move(10, 10, 200, 120);
        Tall.move(220, 10, 120, 120);
        Lst.move(350, 10, 120, 120);
        Drop.move(480, 10, 120, 30);
        Fixed.move(480, 60, 120, 30);
        Simple.move(610, 10, 120, 120);
        Drv.move(740, 10, 140, 30);
        Dir.move(10, 150, 150, 150);
        Fil.move(170, 150, 150, 150);
        Fra.move(350, 150, 300, 300);
        Inner.move(300, 400, 3000, 2000);
        for (int i = 0; i < 40; ++i) {
            Lst.AddItem(QStringLiteral("item %1").arg(i));
            Simple.AddItem(QStringLiteral("entry %1").arg(i));
            Drop.AddItem(QStringLiteral("entry %1").arg(i));
            Fixed.AddItem(QStringLiteral("entry %1").arg(i));
        }
        for (Control* c : std::initializer_list<Control*> { this, &Fra })
            watch(*c);
    }
    void watch(Control& c)
    {
        const QString n = c.displayName();
        c.MouseDown = [this, n](int, int, Single, Single) { log << n + ".MouseDown"; };
        c.MouseUp = [this, n](int, int, Single, Single) { log << n + ".MouseUp"; };
        c.MouseMove = [this, n](int, int, Single, Single) { log << n + ".MouseMove"; };
        c.Click = [this, n] { log << n + ".Click"; };
        c.DblClick = [this, n] { log << n + ".DblClick"; };
    }
    TextBox Pane, Tall;
    ListBox Lst;
    ComboBox Drop, Simple, Fixed;
    DriveListBox Drv;
    DirListBox Dir;
    FileListBox Fil;
    Frame Fra;
    TextBox Inner;
    QStringList log;
};

} // namespace

class ControlPartsTest : public QObject, public testing::ShownForm<PartsForm> {
    Q_OBJECT
private slots:
    void init()
    {
        tree = std::make_unique<testing::SampleTree>();
        QVERIFY(open());
    }
    void cleanup()
    {
        close();
        tree.reset();
    }

    // The pointer moved over, pressed and released on each widget that shows through a control
    // (found by scanning it: the corner of two scroll bars is the scroll area itself) raises
    // nothing on the form or on the frame that holds it.
    void pointerOverEveryPart_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* n : { "Pane", "Tall", "Lst", "Drop", "Simple", "Fixed", "Drv", "Dir", "Fil", "Inner" })
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void pointerOverEveryPart()
    {
        QFETCH(QString, control);
        QWidget* w = testing::widget(form->widget(), control);
        QWindow* window = form->widget()->window()->windowHandle();
        QWidget* top = form->widget()->window();
        // One place for each widget that receives the pointer somewhere over the control.
        QMap<QWidget*, QPoint> places;
        for (int y = 0; y < w->height(); y += 2)
            for (int x = 0; x < w->width(); x += 2) {
                const QPoint inTop = w->mapTo(top, QPoint(x, y));
                QWidget* at = top->childAt(inTop);
                if (at && !places.contains(at))
                    places.insert(at, inTop);
            }
        QVERIFY(places.size() > 1 || control == "Drv" || control == "Fixed");
        for (auto it = places.cbegin(); it != places.cend(); ++it) {
            form->log.clear();
            const QPoint p = it.value();
            QTest::mouseMove(window, p);
            QTest::mousePress(window, Qt::LeftButton, {}, p);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QTest::mouseRelease(window, Qt::LeftButton, {}, p);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QVERIFY2(form->log.isEmpty(), qPrintable(QStringLiteral("%1 over %2 (%3): %4")
                                                       .arg(control, QString::fromLatin1(it.key()->metaObject()->className()),
                                                            it.key()->objectName(), form->log.join(' '))));
        }
    }

    // A disabled control takes no mouse: a click on it is its container's, and enabled again it
    // keeps the mouse to itself.
    void disabledControlLetsTheMouseThrough()
    {
        QWidget* pane = form->Pane.widget();
        const QPoint corner = pane->mapTo(pane->window(), QPoint(pane->width() - 3, pane->height() - 3));
        QWindow* window = pane->window()->windowHandle();
        form->Pane.setEnabled(false);
        QTest::mouseClick(window, Qt::LeftButton, {}, corner);
        QCOMPARE(testing::without(form->log, ".MouseMove"), (QStringList { "Form1.MouseDown", "Form1.MouseUp", "Form1.Click" }));
        form->log.clear();
        form->Pane.setEnabled(true);
        QTest::mouseClick(window, Qt::LeftButton, {}, corner);
        QCOMPARE(form->log, QStringList());
    }

private:
    std::unique_ptr<testing::SampleTree> tree;
};

QTEST_MAIN(ControlPartsTest)
#include "test_controlparts.moc"
