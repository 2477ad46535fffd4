// The OLE drag engine: the data object, the order of the six OLE events under the scripted backend,
// drops from other programs, handlers that open a message box during a drag, a text box's automatic
// drag, and the Qt drag events arriving at a control's widget.
#include "controls.h"
#include "form.h"
#include "oledrag.h"
#include "oledragscript.h"
#include "testsupport.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

using namespace vb;
namespace script = vb::ole::script;

namespace {

// Src drags its caption; A and B take drops; N takes none; C (mode 0) sits in the frame Fra, which
// takes drops; Txt takes text by itself (automatic); Pane is a locked multi-line box that drags its
// selection by itself; Line is an unlocked single-line box that does the same.
class OleForm : public Form {
public:
    OleForm()
        : Src(this, "Src"), A(this, "A"), B(this, "B"), N(this, "N"), Fra(this, "Fra"), C(&Fra, "C"),
          Txt(this, "Txt"), Pane(this, "Pane", -1, true, 2), Line(this, "Line")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        int top = 10;
        for (Control* c : std::initializer_list<Control*> { &Src, &A, &B, &N, &Txt, &Line })
            c->move(10, std::exchange(top, top + 40), 100, 30);
        Pane.move(10, 260, 180, 100);
        Fra.move(250, 10, 300, 300);
        C.move(300, 600, 1500, 500);
        A.setOLEDropMode(1);
        B.setOLEDropMode(1);
        Fra.setOLEDropMode(1);
        Txt.setOLEDropMode(2);
        Pane.setLocked(true);
        Pane.setOLEDragMode(1);
        Line.setOLEDragMode(1);

        Src.OLEStartDrag = [this](DataObject& data, int& allowed) {
            log << "Src.OLEStartDrag";
            if (startFails)
                raiseError(ErrInvalidProperty);
            allowed = offered;
            if (offer == "value")
                data.SetData(QStringLiteral("src"), vbCFText);
            else if (offer == "promise")
                data.SetData(vbCFText);
        };
        Src.OLESetData = [this](DataObject& data, int& format) {
            log << QStringLiteral("Src.OLESetData(%1)").arg(format);
            data.SetData(QStringLiteral("late"), format);
        };
        Src.OLEGiveFeedback = [this](int& effect, bool&) { log << QStringLiteral("Src.OLEGiveFeedback(%1)").arg(effect); };
        Src.OLECompleteDrag = [this](int& effect) { log << QStringLiteral("Src.OLECompleteDrag(%1)").arg(effect); };
        for (Control* c : std::initializer_list<Control*> { &A, &B, &N, &Fra, &C, &Txt, &Pane, &Line })
            watchTarget(*c);
    }

    void watchTarget(Control& c)
    {
        const QString n = c.displayName();
        c.OLEDragOver = [this, n](DataObject&, int& effect, int, int, Single, Single, int state) {
            log << QStringLiteral("%1.OLEDragOver(%2,%3)").arg(n).arg(state).arg(effect);
            if (n == "A" && copyOnly)
                effect = vbDropEffectCopy;
            if (n == "A" && onOverA)
                onOverA();
        };
        c.OLEDragDrop = [this, n](DataObject& data, int& effect, int, int, Single, Single) {
            log << QStringLiteral("%1.OLEDragDrop(%2)").arg(n).arg(effect);
            if (n == "A" && copyOnly)
                effect = vbDropEffectCopy;
            if (n == "A" && dropFails)
                raiseError(ErrInvalidFormat); // data it cannot read
            received = data.GetFormat(vbCFText) ? data.GetData(vbCFText).toString() : QStringLiteral("<no text>");
        };
        c.OLEStartDrag = [this, n](DataObject&, int&) { log << n + ".OLEStartDrag"; };
        c.OLECompleteDrag = [this, n](int& effect) { log << QStringLiteral("%1.OLECompleteDrag(%2)").arg(n).arg(effect); };
    }

    Control* byName(const QString& n)
    {
        for (Control* c : std::initializer_list<Control*> { &Src, &A, &B, &N, &Fra, &C, &Txt, &Pane, &Line })
            if (c->displayName() == n)
                return c;
        return nullptr;
    }

    CommandButton Src, A, B, N;
    Frame Fra;
    CommandButton C;
    TextBox Txt, Pane, Line;
    QStringList log;
    QString received;
    QString offer = "value";
    int offered = vbDropEffectCopy | vbDropEffectMove;
    bool copyOnly = false;
    bool dropFails = false;
    bool startFails = false;
    std::function<void()> onOverA;
};

} // namespace

class OleTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        stand = std::make_unique<testing::Stand>();
        session = std::make_unique<script::Session>();
        form = std::make_unique<OleForm>();
        form->Show();
        clearShownErrors();
    }
    void cleanup()
    {
        form.reset();
        session.reset();
        stand.reset();
    }

    void dataObject_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected"); // GetFormat 1, 2, 15 | GetData(1) or error number
        QTest::newRow("empty") << "" << "0 0 0 | err461";
        QTest::newRow("text") << "set1 abc" << "1 0 0 | abc";
        QTest::newRow("promise without data") << "promise1" << "1 0 0 | err461";
        QTest::newRow("promise, then the data") << "promise1; set1 abc" << "1 0 0 | abc";
        QTest::newRow("clear forgets values and promises") << "set1 abc; promise2; clear" << "0 0 0 | err461";
        QTest::newRow("bitmap and files") << "set2; files /tmp/a.txt" << "0 1 1 | err461";
        QTest::newRow("an unknown format is refused") << "set7 x" << "0 0 0 | err461";
    }
    void dataObject()
    {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        DataObject d;
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QStringList w = step.trimmed().split(' ');
            guarded([&] {
                if (w[0] == "set1")
                    d.SetData(w.value(1), vbCFText);
                else if (w[0] == "set7")
                    d.SetData(w.value(1), 7);
                else if (w[0] == "set2")
                    d.SetData(QImage(4, 4, QImage::Format_RGB32), vbCFBitmap);
                else if (w[0] == "promise1")
                    d.SetData(vbCFText);
                else if (w[0] == "promise2")
                    d.SetData(vbCFBitmap);
                else if (w[0] == "files")
                    d.SetData(QStringList { w.value(1) }, vbCFFiles);
                else if (w[0] == "clear")
                    d.Clear();
            });
        }
        QString got = QStringLiteral("%1 %2 %3 | ").arg(int(d.GetFormat(1))).arg(int(d.GetFormat(2))).arg(int(d.GetFormat(15)));
        clearShownErrors();
        if (!guarded([&] { got += d.GetData(vbCFText).toString(); }))
            got += QStringLiteral("err%1").arg(shownErrors().back().number);
        QCOMPARE(got, expected);
    }

    void dataFromAnotherProgram()
    {
        QMimeData m;
        m.setText(QStringLiteral("外から"));
        m.setUrls({ QUrl::fromLocalFile("/tmp/one.txt"), QUrl("https://example.org/"), QUrl::fromLocalFile("/tmp/two.txt") });
        DataObject d(&m);
        QVERIFY(d.GetFormat(vbCFText));
        QVERIFY(!d.GetFormat(vbCFBitmap));
        QCOMPARE(d.GetData(vbCFText).toString(), QStringLiteral("外から"));
        QCOMPARE(d.Files(), (QStringList { "/tmp/one.txt", "/tmp/two.txt" }));
        QVERIFY(!guarded([&] { d.GetData(vbCFBitmap); }));
    }

    // One drag of this program, step by step: "over X", "away", "drop X", "ctrl-drop X",
    // "outside E", "cancel"; the fixture's switches: "promise", "no data", "no effect",
    // "A copies", "start fails".
    void scriptedOrder_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString start = "Src.OLEStartDrag";
        QTest::newRow("enter, over, drop")
            << "over A; over A; drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(2,3)",
                             "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("from one target to another")
            << "over A; over B; drop B"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(1,0)", "B.OLEDragOver(0,3)",
                             "Src.OLEGiveFeedback(3)", "B.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("drop mode 0 refuses")
            << "over N; over N; drop N"
            << QStringList { start, "Src.OLEGiveFeedback(0)", "Src.OLECompleteDrag(0)" };
        QTest::newRow("leaving for nowhere, and back")
            << "over A; away; over A; drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(1,0)", "Src.OLEGiveFeedback(0)",
                             "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("a drop without a move first enters")
            << "drop B"
            << QStringList { start, "B.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "B.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("over a child that takes no drops: its frame does")
            << "over C; drop C"
            << QStringList { start, "Fra.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "Fra.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("Ctrl asks for a copy")
            << "over A; ctrl-drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(1)" };
        QTest::newRow("the target narrows the effect")
            << "A copies; over A; drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(1)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(1)" };
        QTest::newRow("promised text is asked for at the drop")
            << "promise; over A; drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLESetData(1)",
                             "Src.OLECompleteDrag(2)" };
        QTest::newRow("ends in another program")
            << "over A; outside 1"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(1,0)", "Src.OLEGiveFeedback(1)",
                             "Src.OLECompleteDrag(1)" };
        QTest::newRow("another program asks for promised text")
            << "promise; outside 2"
            << QStringList { start, "Src.OLEGiveFeedback(2)", "Src.OLESetData(1)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("Esc")
            << "over A; cancel"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(1,0)", "Src.OLECompleteDrag(0)" };
        QTest::newRow("nothing to drag: the drag runs all the same")
            << "no data; over A; drop A"
            << QStringList { start, "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("no effect allowed: no drag") << "no effect; over A; drop A" << QStringList { start };
        QTest::newRow("an error in OLEStartDrag: no drag") << "start fails; over A; drop A" << QStringList { start };
    }
    void scriptedOrder()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, expected);
        OleForm& f = *form;
        QVariant outside;
        bool started = false;
        for (const QString& raw : steps.split(';')) {
            const QStringList w = raw.trimmed().split(' ');
            const QString op = w[0];
            Control* c = f.byName(w.value(1));
            if (raw.trimmed() == "A copies") { f.copyOnly = true; continue; }
            if (op == "promise") { f.offer = "promise"; continue; }
            if (raw.trimmed() == "no data") { f.offer = "none"; continue; }
            if (raw.trimmed() == "no effect") { f.offered = 0; continue; }
            if (raw.trimmed() == "start fails") { f.startFails = true; continue; }
            if (!started) {
                f.Src.OLEDrag();
                started = true;
            }
            if (op == "over") script::moveOver(c);
            else if (op == "away") script::moveAway();
            else if (op == "drop") script::drop(c);
            else if (op == "ctrl-drop") script::drop(c, script::centre, 1, 2);
            else if (op == "outside") outside = script::dropOutside(w[1].toInt());
            else if (op == "cancel") script::cancel();
        }
        QCOMPARE(f.log, expected);
        QVERIFY(!script::dragging());
        const QString carried = f.offer == "promise" ? QStringLiteral("late") : f.offer == "none" ? QStringLiteral("<no text>") : QStringLiteral("src");
        if (f.log.contains("A.OLEDragDrop(3)") || f.log.contains("B.OLEDragDrop(3)") || f.log.contains("Fra.OLEDragDrop(3)"))
            QCOMPARE(f.received, carried);
        if (steps.contains("outside"))
            QCOMPARE(outside.toString(), f.offer == "promise" ? QStringLiteral("late") : QStringLiteral("src"));
        QCOMPARE(int(shownErrors().size()), steps.contains("start fails") ? 1 : 0);
    }

    // Data dragged in from another program: only the target hears of it.
    void fromAnotherProgram_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("received");
        QTest::newRow("text") << "text" << "B"
                              << QStringList { "B.OLEDragOver(0,3)", "B.OLEDragOver(2,3)", "B.OLEDragDrop(3)" } << "外の文字";
        QTest::newRow("no text") << "notext" << "B"
                                 << QStringList { "B.OLEDragOver(0,3)", "B.OLEDragOver(2,3)", "B.OLEDragDrop(3)" } << "<no text>";
        QTest::newRow("a picture") << "image" << "A"
                                   << QStringList { "A.OLEDragOver(0,3)", "A.OLEDragOver(2,3)", "A.OLEDragDrop(3)" } << "<no text>";
        QTest::newRow("onto a frame")
            << "text" << "Fra" << QStringList { "Fra.OLEDragOver(0,3)", "Fra.OLEDragOver(2,3)", "Fra.OLEDragDrop(3)" } << "外の文字";
        QTest::newRow("drop mode 0") << "text" << "N" << QStringList {} << "";
    }
    void fromAnotherProgram()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        QFETCH(QString, received);
        OleForm& f = *form;
        auto drag = kind == "text" ? script::OutsideDrag::text(QStringLiteral("外の文字"))
            : kind == "image"      ? script::OutsideDrag::image(QImage(8, 8, QImage::Format_RGB32))
                                   : script::OutsideDrag::noText();
        Control* c = f.byName(target);
        drag.moveOver(c);
        drag.moveOver(c);
        const int effect = drag.drop(c);
        QCOMPARE(f.log, expected);
        QCOMPARE(f.received, received);
        QCOMPARE(effect, expected.isEmpty() ? 0 : int(vbDropEffectMove));
    }

    // A target's handler opens a message box; while it is open the pointer moves on and is
    // released. The handler is not entered again; the drop is kept and raised once the box is
    // closed (after the leave of the target the pointer left), and the drag ends after it.
    void messageBoxDuringDrag()
    {
        OleForm& f = *form;
        int depth = 0, deepest = 0;
        f.onOverA = [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            MsgBox(QStringLiteral("prompt"), vbInformation);
            --depth;
            f.onOverA = nullptr;
        };
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            script::moveOver(&f.A);
            script::moveOver(&f.B);
            script::drop(&f.B);
            f.log << "box closed";
        };
        f.Src.OLEDrag();
        script::moveOver(&f.A);
        QCOMPARE(deepest, 1);
        QCOMPARE(int(stand->boxes().boxes.size()), 1);
        QCOMPARE(f.log, (QStringList { "Src.OLEStartDrag", "A.OLEDragOver(0,3)", "box closed", "A.OLEDragOver(1,0)",
                                       "B.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" }));
        QCOMPARE(f.received, QStringLiteral("src"));
        QVERIFY(!script::dragging());
    }

    // Text from another program dropped while a box of the target's is open: the other program
    // hears at once that the target takes a copy, and the target gets the text once the box is closed,
    // though the other program's data is gone by then. What the target answers decides the end of
    // a drag of this program too.
    void dropHeldWhileABoxIsOpen_data()
    {
        QTest::addColumn<bool>("copyOnly");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("target keeps the effect") << false
            << QStringList { "A.OLEDragOver(0,3)", "box closed", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" };
        QTest::newRow("target answers copy") << true
            << QStringList { "A.OLEDragOver(0,3)", "box closed", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(1)" };
    }
    void dropHeldWhileABoxIsOpen()
    {
        QFETCH(bool, copyOnly);
        QFETCH(QStringList, expected);
        OleForm& f = *form;
        f.onOverA = [&] {
            f.onOverA = nullptr;
            MsgBox(QStringLiteral("prompt"), vbInformation);
        };
        int answered = -1;
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            auto outside = script::OutsideDrag::text("from elsewhere");
            answered = outside.drop(&f.A);
            f.log << "box closed"; // the other program's data goes with `outside`
        };
        {
            auto first = script::OutsideDrag::text("first");
            first.moveOver(&f.A);
        }
        QCOMPARE(answered, int(vbDropEffectCopy)); // before its handler has run: a copy at most
        QCOMPARE(f.log, (QStringList { "A.OLEDragOver(0,3)", "box closed", "A.OLEDragDrop(3)" }));
        QCOMPARE(f.received, QStringLiteral("from elsewhere"));

        // A drag of this program, dropped on A while A's box is open.
        f.log.clear();
        f.received.clear();
        f.copyOnly = copyOnly;
        f.onOverA = [&] {
            f.onOverA = nullptr;
            MsgBox(QStringLiteral("prompt"), vbInformation);
        };
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            script::drop(&f.A);
            f.log << "box closed";
        };
        f.Src.OLEDrag();
        script::moveOver(&f.A);
        QCOMPARE(f.log.filter(QRegularExpression("^(A|Src.OLEComplete)|box")), expected);
        QCOMPARE(f.received, QStringLiteral("src"));
        QVERIFY(!script::dragging());
    }

    // The same box, closed while the pointer stays: the drag goes on and drops.
    void dragGoesOnAfterTheBox()
    {
        OleForm& f = *form;
        f.onOverA = [&] {
            f.onOverA = nullptr;
            MsgBox(QStringLiteral("prompt"), vbInformation);
        };
        stand->boxes().whileOpen = [&](const testing::ShownBox&) { script::moveOver(&f.A); };
        f.Src.OLEDrag();
        script::moveOver(&f.A);
        script::moveOver(&f.A);
        script::drop(&f.A);
        QCOMPARE(f.log, (QStringList { "Src.OLEStartDrag", "A.OLEDragOver(0,3)", "Src.OLEGiveFeedback(3)", "A.OLEDragOver(2,3)",
                                       "Src.OLEGiveFeedback(3)", "A.OLEDragDrop(3)", "Src.OLECompleteDrag(2)" }));
    }

    void dropModeDecidesWhetherQtOffersDrops()
    {
        OleForm& f = *form;
        auto* viewport = static_cast<QPlainTextEdit*>(f.Pane.widget())->viewport();
        QVERIFY(f.A.widget()->acceptDrops());
        QVERIFY(!f.N.widget()->acceptDrops());
        QVERIFY(!f.Pane.widget()->acceptDrops() && !viewport->acceptDrops());
        f.Pane.setOLEDropMode(1);
        QVERIFY(f.Pane.widget()->acceptDrops() && viewport->acceptDrops());
        f.A.setOLEDropMode(0);
        QVERIFY(!f.A.widget()->acceptDrops());
    }

    // Qt's drag events at a control's widget, as another program's drag delivers them: each step
    // is answered at once and its handler runs right after, from the event loop; a drop that comes
    // before the steps' handlers have run is raised after them.
    void qtDragEventsAtTheWidget()
    {
        OleForm& f = *form;
        QMimeData mime;
        mime.setText(QStringLiteral("dropped"));
        QWidget* w = f.B.widget();
        const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent sameSpot(QPoint(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &sameSpot);
        QDragMoveEvent moved(QPoint(9, 9), both, &mime, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(w, &moved);
        QVERIFY(moved.isAccepted());
        QVERIFY(f.log.isEmpty()); // the moves are answered before their handlers run
        QDropEvent drop(QPointF(9, 9), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), drop.proposedAction()); // both allowed: the user's choice
        // The drop came before the moves' handlers had run: they run first, then its own.
        QCOMPARE(f.log, (QStringList { "B.OLEDragOver(0,3)", "B.OLEDragOver(2,3)", "B.OLEDragDrop(3)" }));
        QCOMPARE(f.received, QStringLiteral("dropped"));

        f.log.clear();
        QDragEnterEvent again(QPoint(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &again);
        QDragLeaveEvent leave;
        QApplication::sendEvent(w, &leave);
        QTRY_COMPARE(f.log, (QStringList { "B.OLEDragOver(0,3)", "B.OLEDragOver(1,0)" }));

        // Drop mode 0: the engine leaves the event alone, and no handler runs.
        f.log.clear();
        QDropEvent refused(QPointF(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
        refused.ignore();
        QApplication::sendEvent(f.N.widget(), &refused);
        QCoreApplication::processEvents();
        QVERIFY(f.log.isEmpty());
    }

    // Another program's drag through Qt's events, where A's first OLEDragOver opens a box: the
    // enter is answered before that handler runs, so the other program is never kept waiting; the
    // move that comes while the box is open is answered with what A's drop mode gives (it takes
    // it), the drop with a copy at most (its handler has not run), and the drop is raised once the
    // box is closed, with the data as it was at the drop though the other program's data is gone
    // by then.
    void anotherProgramIsAnsweredAtOnce()
    {
        OleForm& f = *form;
        auto mime = std::make_unique<QMimeData>();
        mime->setText(QStringLiteral("from elsewhere"));
        QWidget* w = f.A.widget();
        const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
        f.onOverA = [&] {
            f.onOverA = nullptr;
            MsgBox(QStringLiteral("prompt"), vbInformation);
        };
        bool movedTaken = false, dropTaken = false;
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            QDragMoveEvent moved(QPoint(9, 9), both, mime.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &moved);
            movedTaken = moved.isAccepted() && moved.dropAction() == moved.proposedAction();
            QDropEvent drop(QPointF(9, 9), both, mime.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &drop);
            dropTaken = drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
            mime.reset();
            f.log << "box closed";
        };
        QDragEnterEvent enter(QPoint(5, 5), both, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), enter.proposedAction());
        QVERIFY(f.log.isEmpty()); // answered before the handler ran
        QTRY_COMPARE(f.log, (QStringList { "A.OLEDragOver(0,3)", "box closed", "A.OLEDragDrop(3)" }));
        QVERIFY(movedTaken);
        QVERIFY(dropTaken);
        QCOMPARE(f.received, QStringLiteral("from elsewhere"));
        QCOMPARE(int(stand->boxes().boxes.size()), 1);
    }

    // Another program releases right after its last move, before that move's handler has run: the
    // drop raises the waiting steps and then its own handler, and the other program hears what it
    // did. A handler that a run-time error abandoned took nothing: the answer is none, also to a
    // source that proposes a move, so it keeps its data.
    void dropRightAfterTheLastMove_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<Qt::DropAction>("proposed");
        QTest::addColumn<Qt::DropAction>("answer"); // IgnoreAction: refused
        QTest::newRow("taken, the source moves") << false << Qt::MoveAction << Qt::MoveAction;
        QTest::newRow("taken, the source copies") << false << Qt::CopyAction << Qt::CopyAction;
        QTest::newRow("abandoned, the source moves") << true << Qt::MoveAction << Qt::IgnoreAction;
        QTest::newRow("abandoned, the source copies") << true << Qt::CopyAction << Qt::IgnoreAction;
    }
    void dropRightAfterTheLastMove()
    {
        QFETCH(bool, fails);
        QFETCH(Qt::DropAction, proposed);
        QFETCH(Qt::DropAction, answer);
        OleForm& f = *form;
        f.dropFails = fails;
        QMimeData mime;
        mime.setText(QStringLiteral("from elsewhere"));
        QWidget* w = f.A.widget();
        const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(QPoint(5, 5), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &enter);
        QDragMoveEvent moved(QPoint(9, 9), both, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &moved);
        QVERIFY(f.log.isEmpty());
        // Shift asks for a move, Ctrl for a copy.
        QDropEvent drop(QPointF(9, 9), both, &mime, Qt::LeftButton,
                        proposed == Qt::MoveAction ? Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(drop.proposedAction(), proposed);
        QApplication::sendEvent(w, &drop);
        QCOMPARE(f.log, (QStringList { "A.OLEDragOver(0,3)", "A.OLEDragOver(2,3)", "A.OLEDragDrop(3)" }));
        QCOMPARE(drop.isAccepted(), answer != Qt::IgnoreAction);
        if (drop.isAccepted())
            QCOMPARE(drop.dropAction(), answer);
        QCOMPARE(int(shownErrors().size()), fails ? 1 : 0);
        QCoreApplication::processEvents();
        QCOMPARE(f.log.size(), 3); // nothing raised twice
    }

    // A number set as text is its decimal text for every reader (a list's colour travels so).
    void numberSetAsTextReadsAsText()
    {
        DataObject d;
        d.SetData(QVariant(qint32(0x00E0E0E0)), vbCFText);
        QCOMPARE(d.GetData(vbCFText), QVariant(QStringLiteral("14737632")));
        d.SetData(QVariant(Single(0.5f)), vbCFText);
        QCOMPARE(d.GetData(vbCFText), QVariant(QStringLiteral("0.5")));
    }

    // A box in drop mode 2 takes another program's text at the point of the drop: a move, unless
    // it could hold only part of it, which a box says and the source hears as a copy.
    void automaticDropIntoTextBox_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("effect");
        QTest::newRow("a word") << "XY" << "XY" << int(vbDropEffectMove);
        QTest::newRow("more than the box holds") << QString(40000, QLatin1Char('X')) << QString(32765, QLatin1Char('X'))
                                                 << int(vbDropEffectCopy);
    }
    void automaticDropIntoTextBox()
    {
        QFETCH(QString, dropped);
        QFETCH(QString, taken);
        QFETCH(int, effect);
        OleForm& f = *form;
        f.Txt.setText(QStringLiteral("ab"));
        auto* line = static_cast<QLineEdit*>(f.Txt.widget());
        QPoint between;
        for (int x = 0; x < line->width(); ++x)
            if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == 1) {
                between = QPoint(x, line->height() / 2);
                break;
            }
        QVERIFY(!between.isNull());
        QCOMPARE(script::OutsideDrag::text(dropped).drop(&f.Txt, between), effect);
        QCOMPARE(f.Txt.text(), QStringLiteral("a") + taken + QStringLiteral("b"));
        QVERIFY(f.log.isEmpty()); // automatic: the control raises no drop events
        if (taken != dropped)
            QTRY_COMPARE(stand->boxes().prompts(), QStringList { QStringLiteral("Txt には 32767 文字までしか入りません。入りきらない分は入れませんでした。") });
    }

    // A box that drags and takes text by itself: its text moved within it leaves its old place,
    // and dropped onto itself it stays where it was.
    void automaticMoveWithinOneBox_data()
    {
        QTest::addColumn<int>("dropAt");
        QTest::addColumn<QString>("after");
        QTest::newRow("to the end") << 6 << "a  cbb";
        QTest::newRow("to the start") << 0 << "bba  c";
        QTest::newRow("onto itself") << 3 << "a bb c";
    }
    void automaticMoveWithinOneBox()
    {
        QFETCH(int, dropAt);
        QFETCH(QString, after);
        OleForm& f = *form;
        f.Line.setOLEDropMode(2);
        f.Line.setText(QStringLiteral("a bb c"));
        f.Line.setSelStart(2);
        f.Line.setSelLength(2);
        auto* line = static_cast<QLineEdit*>(f.Line.widget());
        auto pointAt = [line](int position) {
            for (int x = 0; x < line->width(); ++x)
                if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == position)
                    return QPoint(x, line->height() / 2);
            return QPoint();
        };
        const QPoint grab = pointAt(3);
        const QPoint target = pointAt(dropAt);
        QVERIFY(!grab.isNull() && !target.isNull());
        testing::press(line, Qt::LeftButton, grab);
        testing::move(line, grab + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QVERIFY(script::dragging());
        script::drop(&f.Line, target);
        QVERIFY(!script::dragging());
        QCOMPARE(f.Line.text(), after);
    }

    // A press on selected text in a box with OLEDragMode 1 and a move start the engine's drag with
    // that text; without OLEDragMode the press starts a new selection (Qt's own drag never runs).
    void automaticTextDrag_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("allowed");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("after");
        QTest::newRow("locked pane: copy only") << "Pane" << 1 << 1 << "first second third";
        QTest::newRow("unlocked box moved out") << "Line" << 3 << 2 << "first  third";
        QTest::newRow("unlocked box copied out") << "Line" << 3 << 1 << "first second third";
    }
    void automaticTextDrag()
    {
        QFETCH(QString, box);
        QFETCH(int, allowed);
        QFETCH(int, effect);
        QFETCH(QString, after);
        OleForm& f = *form;
        auto* t = static_cast<TextBox*>(f.byName(box));
        t->setText(QStringLiteral("first second third"));
        t->setSelStart(6);
        t->setSelLength(6);
        QWidget* part = nullptr;
        QPoint at;
        if (auto* edit = qobject_cast<QPlainTextEdit*>(t->widget())) {
            QTextCursor c = edit->textCursor();
            c.setPosition(8);
            part = edit->viewport();
            at = edit->cursorRect(c).center();
            c.setPosition(6);
            c.setPosition(12, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
        } else {
            auto* line = static_cast<QLineEdit*>(t->widget());
            part = line;
            for (int x = 0; x < line->width(); ++x)
                if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == 8) {
                    at = QPoint(x, line->height() / 2);
                    break;
                }
        }
        QVERIFY(!at.isNull());
        testing::press(part, Qt::LeftButton, at);
        testing::move(part, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QVERIFY(script::dragging());
        QCOMPARE(script::source(), t);
        QCOMPARE(OleDragEngine::instance().allowed(), allowed);
        QCOMPARE(f.log, QStringList { box + ".OLEStartDrag" });
        QCOMPARE(script::dropOutside(effect).toString(), QStringLiteral("second"));
        QCOMPARE(t->text(), after);
        QCOMPARE(f.log.last(), QStringLiteral("%1.OLECompleteDrag(%2)").arg(box).arg(effect));

        // Without OLEDragMode: no drag, and the selection under the press is gone.
        t->setOLEDragMode(0);
        t->setText(QStringLiteral("first second third"));
        t->setSelStart(6);
        t->setSelLength(6);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(t->widget())) {
            QTextCursor c = edit->textCursor();
            c.setPosition(6);
            c.setPosition(12, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
        }
        testing::press(part, Qt::LeftButton, at);
        testing::move(part, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        testing::release(part, Qt::LeftButton, at + QPoint(QApplication::startDragDistance() + 2, 0));
        QVERIFY(!script::dragging());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(t->widget()))
            QVERIFY(edit->textCursor().selectedText() != QStringLiteral("second"));
    }

    // Without the script, an OLEDrag runs Qt's drag loop; on a platform without drag and drop it
    // ends at once, and the source still hears the end.
    void qtBackendEndsTheDrag()
    {
        session.reset();
        OleForm& f = *form;
        f.Src.OLEDrag();
        QCOMPARE(f.log, (QStringList { "Src.OLEStartDrag", "Src.OLECompleteDrag(0)" }));
        QVERIFY(!OleDragEngine::instance().dragging());
    }

private:
    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<script::Session> session;
    std::unique_ptr<OleForm> form;
};

QTEST_MAIN(OleTest)
#include "test_ole.moc"
