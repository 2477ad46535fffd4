// The run-time's own boxes block the program's other windows by the run-time's means: what a
// person does to a blocked window (a click, a double click, keys, the wheel, activating it, or the
// same in another window of the program) changes nothing, and the box takes the activation back;
// the box itself takes its answer; the file-open dialog blocks alike; another program's drag still
// reaches a blocked window.
#include "commondialog.h"
#include "controls.h"
#include "form.h"
#include "ole.h"
#include "scrollbar.h"
#include "testsupport.h"

#include <QDir>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace vb;

namespace {

// A form whose controls log every event a person's input raises, as "Name.Event".
class BlockedForm : public Form {
public:
    BlockedForm(const QString& name, QStringList& log)
        : Form(name), Cmd(this, "Cmd"), Txt(this, "Txt"), Bar(this, "Bar"), Target(this, "Target"), m_log(log)
    {
        setStartUpPosition(0);
        setWindowWidth(6000);
        setWindowHeight(4000);
        Scale(0, 0, 400, 300);
        Cmd.move(10, 10, 100, 30);
        Txt.move(10, 60, 100, 30);
        Bar.move(200, 10, 20, 200);
        Target.move(10, 110, 100, 30);
        Target.setOLEDropMode(vbOLEDropManual);
        setKeyPreview(true);
        for (Control* c : std::initializer_list<Control*> { this, &Cmd, &Txt, &Bar, &Target })
            watch(*c);
    }

    void watch(Control& c)
    {
        const QString n = c.name();
        auto note = [this, n](const char* event) { return [this, n, event] { m_log << n + "." + event; }; };
        c.Click = note("Click");
        c.DblClick = note("DblClick");
        c.GotFocus = note("GotFocus");
        c.LostFocus = note("LostFocus");
        c.Change = note("Change");
        c.Scroll = note("Scroll");
        c.MouseDown = [note](int, int, Single, Single) { note("MouseDown")(); };
        c.MouseUp = [note](int, int, Single, Single) { note("MouseUp")(); };
        c.KeyDown = [note](int&, int) { note("KeyDown")(); };
        c.KeyPress = [note](int&) { note("KeyPress")(); };
        c.OLEDragOver = [this, n](DataObject&, int&, int, int, Single, Single, int state) {
            m_log << QStringLiteral("%1.OLEDragOver(%2)").arg(n).arg(state);
        };
        c.OLEDragDrop = [this, n](DataObject& data, int&, int, int, Single, Single) {
            m_log << QStringLiteral("%1.OLEDragDrop(%2)").arg(n, data.GetData(vbCFText).toString());
        };
    }

    CommandButton Cmd;
    TextBox Txt;
    VScrollBar Bar;
    CommandButton Target;

private:
    QStringList& m_log;
};

QPoint centreIn(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

// Clicks the box's button through its window, as the window system delivers a click.
void answer(QWidget* box, const QString& text)
{
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == text)
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, centreIn(b));
}

} // namespace

class BoxesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        stand = std::make_unique<testing::Stand>();
        previousBoxes = setMessageBoxes(nullptr); // the real boxes
        form = std::make_unique<BlockedForm>(QStringLiteral("Main"), log);
        other = std::make_unique<BlockedForm>(QStringLiteral("Other"), log);
        other->setWindowLeft(7000);
        form->Show();
        other->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()) && QTest::qWaitForWindowExposed(other->widget()));
        form->widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form->widget()));
        QVERIFY(form->Txt.SetFocus());
        QTRY_COMPARE(QApplication::focusWidget(), form->Txt.widget());
        log.clear();
    }
    void cleanup()
    {
        other.reset();
        form.reset();
        setMessageBoxes(previousBoxes);
        stand.reset();
    }

    // While the box is open the person acts on the window beneath it, or on another window of the
    // program; nothing reaches them, and the box stays open, active, until it is answered.
    void blockedWindowsTakeNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("click on a button") << "click";
        QTest::newRow("double click on a button") << "double click";
        QTest::newRow("right click on the text box") << "right click";
        QTest::newRow("keys into the text box that has the focus") << "keys";
        QTest::newRow("wheel over the scroll bar") << "wheel";
        QTest::newRow("click on another window of the program") << "other click";
        QTest::newRow("activating the window beneath") << "activate";
    }
    void blockedWindowsTakeNothing()
    {
        QFETCH(QString, action);
        BlockedForm& f = *form;
        QWindow* main = f.widget()->windowHandle();
        bool openThroughout = false, activeAfter = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* box = openBox())
                box->close();
        });
        watchdog.start(10000);
        QTimer::singleShot(0, [&] {
            QWidget* box = openBox();
            if (!box)
                return;
            QTRY_VERIFY(box->isActiveWindow());
            if (action == "click") {
                QTest::mouseClick(main, Qt::LeftButton, {}, centreIn(f.Cmd.widget()));
            } else if (action == "double click") {
                QTest::mouseDClick(main, Qt::LeftButton, {}, centreIn(f.Cmd.widget()));
            } else if (action == "right click") {
                QTest::mouseClick(main, Qt::RightButton, {}, centreIn(f.Txt.widget()));
            } else if (action == "keys") {
                // Keys the window system sends to the window beneath (its focus is the text box).
                QTest::keyClick(main, 'a');
                QTest::keyClick(main, 'b');
                QTest::keyClick(main, Qt::Key_Tab);
            } else if (action == "wheel") {
                const QPointF at = centreIn(f.Bar.widget());
                QWheelEvent e(at, main->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
                QApplication::sendEvent(main, &e);
            } else if (action == "other click") {
                QTest::mouseClick(other->widget()->windowHandle(), Qt::LeftButton, {}, centreIn(other->Cmd.widget()));
            } else if (action == "activate") {
                f.widget()->activateWindow();
                QTest::qWait(50);
            }
            QCoreApplication::processEvents();
            openThroughout = openBox() == box && box->isVisible();
            QTRY_VERIFY(box->isActiveWindow());
            activeAfter = box->isActiveWindow();
            answer(box, QStringLiteral("キャンセル"));
        });
        const int answered = MsgBox(QStringLiteral("prompt"), vbOKCancel);
        QVERIFY(watchdog.isActive()); // answered by the click on its button, not by the watchdog
        QCOMPARE(answered, int(vbCancel));
        QVERIFY(openThroughout);
        QVERIFY(activeAfter);
        QCOMPARE(log, QStringList());
        QCOMPARE(f.Txt.text(), QStringLiteral("Txt"));
        QCOMPARE(f.Bar.value(), 0);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, QApplication::activeWindow());
        QVERIFY(!openBox());

        // Once the box is closed, the same window takes input again.
        QTest::mouseClick(main, Qt::LeftButton, {}, centreIn(f.Cmd.widget()));
        QVERIFY(log.contains("Cmd.Click"));
    }

    // The file-open dialog blocks the same way, and takes its own keys: Esc cancels it.
    void fileDialogBlocksToo()
    {
        BlockedForm& f = *form;
        bool openThroughout = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = openBox();
            if (!dialog)
                return;
            QTRY_VERIFY(dialog->isActiveWindow());
            QTest::mouseClick(f.widget()->windowHandle(), Qt::LeftButton, {}, centreIn(f.Cmd.widget()));
            QTest::keyClick(f.widget()->windowHandle(), 'a');
            QCoreApplication::processEvents();
            openThroughout = openBox() == dialog && dialog->isVisible();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        QtFileDialogs dialogs;
        FileDialogRequest request;
        request.folder = QDir::tempPath();
        QCOMPARE(dialogs.open(request), std::optional<QString>());
        QVERIFY(openThroughout);
        QCOMPARE(log, QStringList());
        QVERIFY(!openBox());
    }

    // Another program's drag still reaches a window the box blocks: its steps are answered, and
    // the target's handlers run (the drop's within the drop, after the enter's).
    void dragEventsStillArrive()
    {
        BlockedForm& f = *form;
        QWidget* target = f.Target.widget();
        QTimer::singleShot(0, [&] {
            QWidget* box = openBox();
            if (!box)
                return;
            QMimeData mime;
            mime.setText(QStringLiteral("外から"));
            const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(QPoint(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            if (enter.isAccepted() && drop.isAccepted())
                log << "accepted";
            QTRY_COMPARE(log.size(), 3);
            answer(box, QStringLiteral("OK"));
        });
        MsgBox(QStringLiteral("prompt"));
        QCOMPARE(log, (QStringList { "Target.OLEDragOver(0)", "Target.OLEDragDrop(外から)", "accepted" }));
    }

private:
    QStringList log;
    std::unique_ptr<testing::Stand> stand;
    std::shared_ptr<MessageBoxes> previousBoxes;
    std::unique_ptr<BlockedForm> form, other;
};

QTEST_MAIN(BoxesTest)
#include "test_boxes.moc"
