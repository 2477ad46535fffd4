// groupwatch's OLE mode, with drags driven by the scripted backend of the OLE engine: the buttons,
// links and selectors are clicked on their real widgets; the pointer's way is the script's.
#include "form1.h"
#include "olescenario.h"

#include <QTest>

using namespace lesson;
namespace script = vb::ole::script;

namespace {

// The three frames' names; resting is their captions before any drop changes them.
const QString f10 = QStringLiteral("Frame10"), f0 = QStringLiteral("Frame20(0)"), f1 = QStringLiteral("Frame20(1)");
const QStringList resting { f10, f0, f1 };
// Builds the expected sentence for a frame and an event through the shared helper.
QString msg(const QString& who, const char* event) { return testing::eventSentence(who, event); }

} // namespace

// OleLesson opens the form for each slot and drives drags through the scripted engine backend.
class GroupwatchOleTest : public QObject, public testing::OleLesson<groupwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    // A drag from each link onto a frame that takes drops: the six fields and the caption carried.
    void dragFromEachLink_data()
    {
        // Link number, source frame, target frame, and the selector whose 1-手動 setting lets the
        // target take drops: Combo2 for Frame10, Combo4 for Frame20(0), Combo6 for Frame20(1).
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("selector");
        QTest::newRow("Label40 onto Frame20(1)") << "40" << f10 << f1 << 6;
        QTest::newRow("Label50 onto Frame10") << "50" << f0 << f10 << 2;
        QTest::newRow("Label51 onto Frame20(0)") << "51" << f1 << f0 << 4;
        QTest::newRow("Label50 onto its own frame") << "50" << f0 << f0 << 4;
    }
    void dragFromEachLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(int, selector);
        groupwatch::Form1& f = *form;
        for (const QString& a : { QStringLiteral("ole"), QStringLiteral("pick %1 1-手動").arg(selector), QStringLiteral("set"),
                                  "link " + link, "over " + target, "drop " + target })
            testing::actOle(f, a);
        // After the drop, no drag is left in progress in the script.
        QVERIFY(!script::dragging());
        QCOMPARE(testing::resultFields(f), (QStringList { msg(source, "OLEStartDrag"), "", msg(source, "OLEGiveFeedback"), msg(target, "OLEDragOver"),
                                           msg(target, "OLEDragDrop"), msg(source, "OLECompleteDrag") }));
        // Worked: Label50 onto Frame10 expects the captions Frame20(0), Frame20(0), Frame20(1),
        // because the target shows the source's caption.
        QStringList expected = resting;
        expected[resting.indexOf(target)] = source;
        QCOMPARE(testing::studiedCaptions(f), expected);
        // Option 8 ends up selected, with no prompt box and no error shown.
        QVERIFY(f.Option(8).value());
        QVERIFY(stand->boxes().boxes.empty());
        QVERIFY(vb::shownErrors().empty());
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected"); // Text1..Text6
        QTest::addColumn<QStringList>("captions"); // Frame10, Frame20(0), Frame20(1)
        QTest::addColumn<QStringList>("boxes");    // the prompt boxes shown, in order
        const QString none;
        // Without pick and Set, Frame20(0) keeps drop mode 0, so Text4 and Text5 stay empty while
        // the source's events are still logged.
        QTest::newRow("drop mode 0: the drop is refused")
            << QStringList { "ole", "link 40", "over Frame20(0)", "drop Frame20(0)" }
            << QStringList { msg(f10, "OLEStartDrag"), none, msg(f10, "OLEGiveFeedback"), none, none, msg(f10, "OLECompleteDrag") }
            << resting << QStringList {};
        QTest::newRow("long Japanese text from another program")
            << QStringList { "ole", "pick 2 1-手動", "set", "in Frame10 外から来た長い文字列です　二行目" }
            << QStringList { none, none, none, msg(f10, "OLEDragOver"), msg(f10, "OLEDragDrop"), none }
            << QStringList { "外から来た長い文字列です　二行目", f0, f1 } << QStringList {};
        QTest::newRow("multi-line text kept as given")
            << QStringList { "ole", "pick 4 1-手動", "set", "in Frame20(0) 一行目\r\n二行目<b>" }
            << QStringList { none, none, none, msg(f0, "OLEDragOver"), msg(f0, "OLEDragDrop"), none }
            << QStringList { f10, "一行目\r\n二行目<b>", f1 } << QStringList {};
        QTest::newRow("a drop without text leaves the caption and is still reported")
            << QStringList { "ole", "pick 6 1-手動", "set", "in-notext Frame20(1)" }
            << QStringList { none, none, none, msg(f1, "OLEDragOver"), msg(f1, "OLEDragDrop"), none }
            << resting << QStringList {};
        // The final "ole" leaves the mode: both dropped captions come back and all six fields are
        // empty.
        QTest::newRow("OLE... restores the captions and empties the fields")
            << QStringList { "ole", "pick 2 1-手動", "pick 4 1-手動", "set", "link 51", "drop Frame20(0)", "link 40", "drop Frame10", "ole" }
            << QStringList(6, none) << resting << QStringList {};
        // Reset brings the captions back but keeps Frame20(0)'s drop mode, so the second drop
        // still lands; outside the mode it shows the two prompts, in order.
        QTest::newRow("Reset restores the captions; the drop mode stays: two prompt boxes")
            << QStringList { "ole", "pick 4 1-手動", "set", "in Frame20(0) 一回目", "reset", "in Frame20(0) 二回目" }
            << QStringList { none, none, none, msg(f0, "OLEDragOver"), msg(f0, "OLEDragDrop"), none }
            << QStringList { f10, "二回目", f1 } << QStringList { testing::olePrompt("OLEDragOver"), testing::olePrompt("OLEDragDrop") };
        QTest::newRow("an OLE item after a drop keeps the caption")
            << QStringList { "ole", "pick 2 1-手動", "set", "in Frame10 abc", "item 12" }
            << QStringList { none, none, none, msg(f10, "OLEDragOver"), msg(f10, "OLEDragDrop"), none }
            << QStringList { "abc", f0, f1 } << QStringList {};
        // Item 1, a basic item, restores the caption; item 12, an OLE item, in the row above keeps
        // it.
        QTest::newRow("a basic item restores the caption")
            << QStringList { "ole", "pick 2 1-手動", "set", "in Frame10 abc", "item 1" }
            << QStringList { none, none, none, msg(f10, "OLEDragOver"), msg(f10, "OLEDragDrop"), none }
            << resting << QStringList {};
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, boxes);
        runOleScenario(actions, expected, captions, boxes);
    }

    // Set applies a selector's text only when it is an item exactly (any other text leaves the mode
    // as it was, here 1); the mode outlives Reset and the next OLE mode shows it.
    void setReadsSelectorsExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("none") << "0-なし" << 0;
        QTest::newRow("manual") << "1-手動" << 1;
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("the digit alone") << "0" << 1;
        QTest::newRow("a trailing blank") << "0-なし " << 1;
        QTest::newRow("a full-width digit") << "０-なし" << 1;
    }
    void setReadsSelectorsExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        groupwatch::Form1& f = *form;
        // The second selector is given this text and applied, and the expected mode is passed
        // along.
        setSecondDropMode(text, mode);
        testing::actOle(f, "reset");
        testing::actOle(f, "ole");
        // After Reset and a new OLE mode, Combo4 shows the item matching the mode that was kept.
        QCOMPARE(f.Combo(4).text(), mode ? QStringLiteral("1-手動") : QStringLiteral("0-なし"));
        testing::actOle(f, "in Frame20(0) abc");
        // The drop on Frame20(0) changes its caption only when mode 1 is in effect.
        QCOMPARE(f.Frame20(0).caption(), mode ? QStringLiteral("abc") : f0);
    }

    void setBeforeTheFirstOleMode()
    {
        // Set is applied before any OLE mode has been entered; Text1 then stays at 50.
        setBeforeOleMode();
        QCOMPARE(form->Text(1).top(), 50.0);
    }
};

QTEST_MAIN(GroupwatchOleTest)
#include "test_groupwatch_ole.moc"
