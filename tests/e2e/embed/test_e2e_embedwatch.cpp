// embedwatch on a real X server, moved by xdotool: dragging a handle of OLE10's in-place frame
// gives its Resize box; "開く" from the verb menu opens the document's window, and the window
// system resizing it gives one Resize box; a stroke in that window gives Updated with Code 0.
#include "form1.h"
#include "scenario.h"
#include "testsupport.h"

#include <QMenu>
#include <QProcess>
#include <QTest>

using embedwatch::Form1;

namespace {

// Runs xdotool while this program goes on handling its events.
bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000))
        return false;
    // qWaitFor keeps handling events while xdotool runs, so the program can answer the X events it
    // sends. A blocking wait would stall both.
    QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000);
    // Gives the last synthetic events time to be delivered before the caller checks results.
    QTest::qWait(100);
    // A crash, a timeout or a non-zero exit all count as failure.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList at(QPoint global)
{
    // The 0.1 s pause after each move lets every motion arrive as its own event.
    return { QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()), QStringLiteral("sleep"), QStringLiteral("0.1") };
}

const QString resize10 = QStringLiteral("OLE10 の Resizeイベントが発生しました。");

} // namespace

class EmbedwatchE2eTest : public QObject, public testing::ShownForm<Form1> {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(open());
        // Must run before any test, since the six-box count below is what "item 14" produces.
        testing::act(*form, "item 14");
        QTRY_COMPARE(stand->boxes().boxes.size(), size_t(6)); // the enlarged containers: Height, then Width
    }
    void cleanupTestCase() { close(); }

    void handleDragGivesResize()
    {
        // Cleared so only prompts raised by this test are compared.
        stand->boxes().boxes.clear();
        form->OLE10.DoVerb(1);
        // The drag below needs the in-place frame, which only an in-place active object shows.
        QVERIFY(form->OLE10.inPlaceActive());
        QWidget* view = form->OLE10.widget();
        // Aims 3 px inside the view's bottom-right corner, where the resize handle is grabbed.
        const QPoint handle = view->mapToGlobal(QPoint(view->width() - 3, view->height() - 3));
        // Drags in two steps to (30, 20) from the handle, so intermediate motion is seen before
        // release.
        QVERIFY(xdotool(at(handle) + QStringList { "mousedown", "1", "sleep", "0.1" } + at(handle + QPoint(15, 10))
                        + at(handle + QPoint(30, 20)) + QStringList { "mouseup", "1" }));
        // Exactly one Resize prompt for the whole drag, not one per motion.
        QTRY_COMPARE(stand->boxes().prompts(), QStringList { resize10 });
        QCOMPARE(form->Text(1).text(), QStringLiteral("OLE10 の上でResizeイベントが発生しました。"));
        // Hides the in-place frame so the next test starts with the object inactive.
        form->OLE10.DoVerb(vb::vbOLEHide);
    }

    void openedWindowResizedOnce()
    {
        stand->boxes().boxes.clear();
        QWidget* view = form->OLE10.widget();
        // Button 3 is the right click that opens OLE10's verb menu.
        QVERIFY(xdotool(at(view->mapToGlobal(QPoint(20, 20))) + QStringList { "click", "3" }));
        QMenu* menu = nullptr;
        // The popup appears asynchronously, so it is polled until it is the active popup widget.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        // value(1) gives null when the menu has fewer than two actions, which the next check
        // catches.
        QAction* open = menu->actions().value(1);
        QVERIFY(open);
        QCOMPARE(open->text(), QStringLiteral("開く"));
        QVERIFY(xdotool(at(menu->mapToGlobal(menu->actionGeometry(open).center())) + QStringList { "click", "1" }));
        QTRY_VERIFY(form->OLE10.documentWindow() && form->OLE10.documentWindow()->isVisible());
        QWidget* window = form->OLE10.documentWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The pause gives a late prompt from opening time to show up before checking that none
        // came.
        QTest::qWait(300);
        QCOMPARE(stand->boxes().prompts(), QStringList {}); // opening raises none
        // Finds the document window by an anchored title pattern, and %@ resizes every window that
        // matched, through the window system.
        QVERIFY(xdotool({ "search", "--name", "^画像 - OLE10$", "windowsize", "%@", "420", "330" }));
        QTRY_COMPARE(stand->boxes().prompts(), QStringList { resize10 });
        // After a further half second there is still one prompt, so the resize is told only once.
        QTest::qWait(500);
        QCOMPARE(stand->boxes().prompts(), QStringList { resize10 });
    }

    void strokeInTheWindowGivesCodeZero()
    {
        testing::act(*form, "item 15");
        QWidget* window = form->OLE10.documentWindow();
        QVERIFY(window);
        // The stroke must land on the canvas found by its object name, not on the window's frame.
        QWidget* canvas = window->findChild<QWidget*>("pictureCanvas");
        QVERIFY(canvas);
        const QPoint from = canvas->mapToGlobal(QPoint(10, 10));
        QVERIFY(xdotool(at(from) + QStringList { "mousedown", "1", "sleep", "0.1" } + at(from + QPoint(40, 30))
                        + at(from + QPoint(80, 40)) + QStringList { "mouseup", "1" }));
        QTRY_COMPARE(form->Text(3).text(), QStringLiteral("0"));
        QCOMPARE(form->Text(1).text(), QStringLiteral("OLE10 の上でUpdatedイベントが発生しました。"));
    }

};

QTEST_MAIN(EmbedwatchE2eTest)
#include "test_e2e_embedwatch.moc"
