// pushwatch's OLE mode, with drags driven by the scripted backend of the OLE engine: the buttons,
// links and selectors are clicked on their real widgets; the pointer's way is the script's.
#include "form1.h"
#include "olescenario.h"

#include <QTest>

using namespace lesson;
namespace script = vb::ole::script;

namespace {

// Drives pushwatch's form in OLE mode through action strings and checks, after each step, the six
// result fields, the selected event item, the studied captions and the prompt boxes shown. The
// constants name the three controls as they appear in event sentences; msg builds those sentences
// and selectedItem reads which event item is set. Every slot runs between init, which opens the
// fixture's form, and cleanup, which closes it, so drop modes and captions never carry from one
// test or data row to the next. The scenario rows go to the fixture's runOleScenario, while the
// other slots step their actions with actOle themselves.
const QString c10 = QStringLiteral("Command10"), c0 = QStringLiteral("Command20(0)"), c1 = QStringLiteral("Command20(1)");
using testing::olePrompt;
// Expected texts come from the same sentence helper for every control and event, so a row only has
// to name who raised which event.
QString msg(const QString& who, const char* event) { return testing::eventSentence(who, event); }

// Returns the first event item from 1 up to eventItemCount whose option is set, or 0 when none is;
// entering OLE mode leaves none set, so 0 is the expected value right after "ole".
int selectedItem(pushwatch::Form1& f)
{
    for (int n = 1; n <= f.eventItemCount(); ++n)
        if (f.Option(n).value())
            return n;
    return 0;
}

} // namespace

// Besides QObject, the OleLesson base supplies form, stand, open, close, runOleScenario,
// setSecondDropMode and setBeforeOleMode used below.
class PushwatchOleTest : public QObject, public testing::OleLesson<pushwatch::Form1> {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function and each data row, and cleanup after it.
    void init() { open(); }
    void cleanup() { close(); }

    // One drag from Label40 onto Command20(0) (drop mode 1), field by field, with the event item
    // each step leaves selected.
    void oneDragFieldByField()
    {
        // One drag step: the action string, the six result fields expected after it, and the event
        // item it leaves selected.
        struct Step {
            QString action;
            QStringList expected;
            int item;
        };
        // Built once because each later step keeps the earlier fields' texts and only adds to
        // them.
        const QString start = msg(c10, "OLEStartDrag"), feedback = msg(c10, "OLEGiveFeedback"), over = msg(c0, "OLEDragOver");
        // Traced: "link 40" fills field 1 and selects item 17; the first "over" adds fields 3 and
        // 4 and selects 15; a second "over" changes nothing; the drop fills 5 and 6 and selects
        // 12. Field 2 (OLESetData) stays empty throughout.
        const Step steps[] = {
            { "link 40", { start, "", "", "", "", "" }, 17 },
            { "over Command20(0)", { start, "", feedback, over, "", "" }, 15 },
            { "over Command20(0)", { start, "", feedback, over, "", "" }, 15 },
            { "drop Command20(0)", { start, "", feedback, over, msg(c0, "OLEDragDrop"), msg(c10, "OLECompleteDrag") }, 12 },
        };
        pushwatch::Form1& f = *form;
        // Enter OLE mode, put selector 4 to manual and apply it with "set"; the drop onto
        // Command20(0) below relies on that mode.
        for (const char* prepare : { "ole", "pick 4 1-手動", "set" })
            testing::actOle(f, prepare);
        // Right after these three steps all six fields are empty and no event item is set.
        QCOMPARE(testing::resultFields(f), QStringList(6, QString()));
        QCOMPARE(selectedItem(f), 0);
        for (const Step& s : steps) {
            testing::actOle(f, s.action);
            // QVERIFY2 prints the action and the actual fields joined by " | " when a step's
            // fields differ.
            QVERIFY2(testing::resultFields(f) == s.expected, qPrintable(s.action + ": " + testing::resultFields(f).join(" | ")));
            QCOMPARE(selectedItem(f), s.item);
        }
        // The drop gives Command20(0) the dragged caption Command10; Command20(1) keeps its
        // resting caption, which has a blank before the index, unlike the sentence names.
        QCOMPARE(testing::studiedCaptions(f), (QStringList { c10, c10, "Command20 (1)" }));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.OLE..の説明\r\n")));
        // This drag shows no prompt box, unlike the row where the drop mode has survived Reset.
        QVERIFY(stand->boxes().boxes.empty());
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");   // Text1..Text6
        QTest::addColumn<QStringList>("captions");   // Command10, Command20(0), Command20(1)
        QTest::addColumn<QStringList>("boxes");      // the prompt boxes shown, in order
        // The captions the three controls hold when no drop has changed them.
        const QStringList resting { c10, "Command20 (0)", "Command20 (1)" };
        const QString none;

        // Without "pick" and "set" no control takes drops: the source still reports start,
        // feedback and completion, but no target reports DragOver or DragDrop.
        QTest::newRow("first OLE mode: nobody takes drops")
            << QStringList { "ole", "link 40", "over Command20(0)", "drop Command20(0)" }
            << QStringList { msg(c10, "OLEStartDrag"), none, msg(c10, "OLEGiveFeedback"), none, none, msg(c10, "OLECompleteDrag") }
            << resting << QStringList {};
        // Link 51 drags from Command20(1); Command10 keeps mode 0 while Command20(0) takes drops,
        // so the drop onto Command10 is refused and no target field is filled.
        QTest::newRow("drop mode 0 refuses while another control takes drops")
            << QStringList { "ole", "pick 4 1-手動", "set", "link 51", "over Command10", "drop Command10" }
            << QStringList { msg(c1, "OLEStartDrag"), none, msg(c1, "OLEGiveFeedback"), none, none, msg(c1, "OLECompleteDrag") }
            << resting << QStringList {};
        // With selector 2 on manual, Command10 reports DragOver from Command20(0)'s drag;
        // cancelling leaves field 5 empty yet still raises OLECompleteDrag on the source.
        QTest::newRow("Esc over a target")
            << QStringList { "ole", "pick 2 1-手動", "set", "link 50", "over Command10", "cancel" }
            << QStringList { msg(c0, "OLEStartDrag"), none, msg(c0, "OLEGiveFeedback"), msg(c10, "OLEDragOver"), none,
                             msg(c0, "OLECompleteDrag") }
            << resting << QStringList {};
        // The in-window drag fills fields 1, 3 and 6; the later drop from another program rewrites
        // only fields 4 and 5 and gives Command20(0) the dropped text as caption.
        QTest::newRow("text from another program: only fields 4 and 5")
            << QStringList { "ole", "pick 4 1-手動", "set", "link 40", "drop Command20(0)", "in Command20(0) 外の文字" }
            << QStringList { msg(c10, "OLEStartDrag"), none, msg(c10, "OLEGiveFeedback"), msg(c0, "OLEDragOver"),
                             msg(c0, "OLEDragDrop"), msg(c10, "OLECompleteDrag") }
            << QStringList { c10, "外の文字", "Command20 (1)" } << QStringList {};
        // A drop that carries no text raises DragOver and DragDrop on Command10 but leaves its
        // caption as it was.
        QTest::newRow("a drop without text leaves the caption and is still reported")
            << QStringList { "ole", "pick 2 1-手動", "set", "in-notext Command10" }
            << QStringList { none, none, none, msg(c10, "OLEDragOver"), msg(c10, "OLEDragDrop"), none }
            << resting << QStringList {};
        // The pointer leaves for another program, which takes the data: the source reports
        // completion but no DragDrop; scenarios also checks that Command10 is recorded as the
        // source taken outside.
        QTest::newRow("the drag ends in another program")
            << QStringList { "ole", "pick 2 1-手動", "set", "link 40", "over Command10", "outside" }
            << QStringList { msg(c10, "OLEStartDrag"), none, msg(c10, "OLEGiveFeedback"), msg(c10, "OLEDragOver"), none,
                             msg(c10, "OLECompleteDrag") }
            << resting << QStringList {};
        // The pane is the source, so no source events are logged; Command10's caption becomes
        // "1.OLE", the start of the pane's text.
        QTest::newRow("text selected in the pane dropped on a control")
            << QStringList { "ole", "pick 2 1-手動", "set", "panedrag", "over Command10", "drop Command10" }
            << QStringList { none, none, none, msg(c10, "OLEDragOver"), msg(c10, "OLEDragDrop"), none }
            << QStringList { "1.OLE", "Command20 (0)", "Command20 (1)" } << QStringList {};
        // After Reset the mode set for selector 4 still holds, and a drop from outside shows one
        // prompt box for OLEDragOver and one for OLEDragDrop, in that order.
        QTest::newRow("a drop mode survives Reset: two prompt boxes")
            << QStringList { "ole", "pick 4 1-手動", "set", "reset", "in Command20(0) 外から" }
            << QStringList { none, none, none, msg(c0, "OLEDragOver"), msg(c0, "OLEDragDrop"), none }
            << QStringList { c10, "外から", "Command20 (1)" }
            << QStringList { olePrompt("OLEDragOver"), olePrompt("OLEDragDrop") };
        // Pressing "ole" again after two drops empties all six fields and restores every caption;
        // scenarios then checks selector 4 still reads manual.
        QTest::newRow("the OLE button restores the captions")
            << QStringList { "ole", "pick 2 1-手動", "pick 4 1-手動", "set", "link 51", "drop Command20(0)", "link 40",
                             "drop Command10", "ole" }
            << QStringList(6, none) << resting << QStringList {};
        // Reset after a drop restores captions; the final "ole" shows nothing left in the fields.
        QTest::newRow("Reset restores the captions, the drop modes stay")
            << QStringList { "ole", "pick 6 1-手動", "set", "link 50", "drop Command20(1)", "reset", "ole" }
            << QStringList(6, none) << resting << QStringList {};
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, boxes);
        pushwatch::Form1& f = *form;
        // Filled by runOleScenario with the sources whose drag another program took; it is only
        // checked for rows containing "outside".
        QStringList tookOutside;
        // The parked fields hold their messages too; they are compared wherever they stand.
        runOleScenario(actions, expected, captions, boxes, &tookOutside);
        if (actions.contains("outside"))
            QCOMPARE(tookOutside, QStringList { c10 });
        // Only the row that ends with "ole" after picking selector 4 checks that the selector kept
        // its text.
        if (actions.last() == "ole" && actions.contains("pick 4 1-手動"))
            QCOMPARE(f.Combo(4).text(), QStringLiteral("1-手動"));
    }

    // The drop mode that survived Reset: the first OLEDragOver selects its item, whose prompt box
    // is still open when the person releases the mouse. The other program hears at once that the
    // data is copied (so a source that moves keeps it); once the box is answered the drop is raised
    // with its item, box and caption.
    void dropWhileThePromptIsOpen()
    {
        pushwatch::Form1& f = *form;
        QStringList tookOutside;
        // Same preparation as the Reset row: selector 4 on manual, applied, then Reset.
        for (const QString& a : { "ole", "pick 4 1-手動", "set", "reset" })
            testing::actOle(f, a, &tookOutside);
        auto drag = script::OutsideDrag::text(QStringLiteral("外から"));
        int answered = -1;
        // The hook runs while a prompt box is open; the first call performs the drop and records
        // the effect, and the answered guard keeps the OLEDragDrop box from dropping a second
        // time.
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            if (answered < 0)
                answered = drag.drop(&f.Command20(0));
        };
        // Everything happens inside this call: the DragOver box opens, the hook drops while it is
        // open, and the drop is raised once the boxes are answered.
        drag.moveOver(&f.Command20(0));
        // The outside source hears copy, not move.
        QCOMPARE(answered, int(vb::vbDropEffectCopy));
        QCOMPARE(stand->boxes().prompts(), (QStringList { olePrompt("OLEDragOver"), olePrompt("OLEDragDrop") }));
        // Item 13 is the one the first OLEDragOver selected, and the drop keeps it.
        QCOMPARE(selectedItem(f), 13);
        QCOMPARE(f.Text(5).text(), msg(c0, "OLEDragDrop"));
        QCOMPARE(testing::studiedCaptions(f), (QStringList { c10, QStringLiteral("外から"), "Command20 (1)" }));
        QVERIFY(vb::shownErrors().empty());
    }

    // Set applies a selector's text only when it is an item exactly; any other text leaves the
    // mode as it was (1).
    void setReadsSelectorsExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("manual") << "1-手動" << 1;
        QTest::newRow("the digit alone") << "0" << 1;
        QTest::newRow("a trailing blank") << "0-なし " << 1;
        QTest::newRow("a full-width digit") << "０-なし" << 1;
        QTest::newRow("none") << "0-なし" << 0;
    }
    void setReadsSelectorsExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        pushwatch::Form1& f = *form;
        // The fixture's setSecondDropMode receives the selector text and the mode it should leave.
        setSecondDropMode(text, mode);
        // The drop mode decides whether the drop reaches the control.
        testing::actOle(f, "in Command20(0) abc");
        // Mode 1 takes the drop and shows "abc" as the caption; mode 0 leaves the resting caption.
        QCOMPARE(f.Command20(0).caption(), mode ? QStringLiteral("abc") : QStringLiteral("Command20 (0)"));
    }

    void setBeforeTheFirstOleMode() { setBeforeOleMode(); }
};

// QTEST_MAIN supplies main() and runs every private slot; the .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(PushwatchOleTest)
#include "test_pushwatch_ole.moc"
