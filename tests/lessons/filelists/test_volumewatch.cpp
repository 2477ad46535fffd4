// volumewatch over drives of the test's own (the root, a home, the sample tree): actions on the
// real widgets in, exact field texts out.
#include "form1.h"
#include "listlessontest.h"
#include "scenario.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QSignalSpy>

using namespace lesson;
using testing::act;
using testing::count;
using testing::on;

namespace {
// The three studied drive lists' names, used to build the expected field texts.
const QString V10 = QStringLiteral("Drive10"), V0 = QStringLiteral("Drive20(0)"), V1 = QStringLiteral("Drive20(1)");
} // namespace

// Same fixture pattern as the folder lesson: a fresh form on the sample for each slot.
class VolumewatchTest : public QObject, public testing::ListLessonFixture<volumewatch::Form1> {
    Q_OBJECT
private slots:
    void init() { openOnSample(); }
    void cleanup() { closeSample(); }

    void startState()
    {
        volumewatch::Form1& f = *form;
        for (int who = 0; who < 3; ++who) {
            // Each drive list has 3 entries, the test's three drives, and shows the sample root
            // with its " [サンプル]" label; none takes OLE drops at start.
            QCOMPARE(f.studied(who).top(), 250.0);
            QCOMPARE(f.studied(who).listCount(), 3);
            QCOMPARE(f.studied(who).drive(), tree->root() + " [サンプル]");
            QCOMPARE(f.studied(who).oleDropMode(), 0);
        }
        // Text1 is placed and Text3 is parked, so only the first fields are in use under the
        // starting item.
        QCOMPARE(f.Text(1).top(), 50.0);
        QCOMPARE(f.Text(3).top(), Parked);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Changeの説明と主要ポイント]\r\n   - ")));
        // Set right after start changes no drop mode (the selectors are empty) and empties the fields.
        act(f, "text Text1 x");
        act(f, "text Text6 x");
        act(f, "button 102");
        QCOMPARE(f.Drive10.oleDropMode(), 0);
        QCOMPARE(fields(), QStringList(6, QString()));
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        // The up key moves Drive20(1) to another drive, which logs a Change.
        QTest::newRow("another drive by keys is Change")
            << QStringList { "key Drive20(1) up" } << QStringList { on(V1, "Change"), count(V1, 1) };
        // Drive20(0) moves twice but Drive10 once; the final count of 1 shows that each list keeps
        // its own count.
        QTest::newRow("each list counts its own")
            << QStringList { "key Drive20(0) up", "key Drive20(0) up", "key Drive10 up" } << QStringList { on(V10, "Change"), count(V10, 1) };
        // Under item 5 the up key reports code 38, which is the character & in ASCII; the gating
        // keeps any Change from being logged.
        QTest::newRow("KeyDown is gated: no Change logged")
            << QStringList { "item 5", "key Drive10 up" }
            << QStringList { "入力コード=38, 文字 & が押されました。", "Shift=0が押されました。", count(V10, 1) };
        // Under item 7 the a key reports code 65, capital A in ASCII.
        QTest::newRow("KeyUp says pressed too")
            << QStringList { "item 7", "key Drive10 a" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", count(V10, 1) };
        QTest::newRow("GotFocus")
            << QStringList { "item 4", "focus Drive20(0)" } << QStringList { V0 + QStringLiteral(" がフォーカスを持っています。"), count(V0, 1) };
        // Combo4 at 1-手動 lets Drive20(0) take drops; link 40 drags from Drive10 onto it, filling
        // all the fields except the second.
        QTest::newRow("OLE mode: a drop recolours")
            << QStringList { "button 104", "text Combo4 1-手動", "button 102", "link 40", "oleover Drive20(0)", "oledrop Drive20(0)" }
            << QStringList { on(V10, "OLEStartDrag"), "", on(V10, "OLEGiveFeedback"), on(V0, "OLEDragOver"),
                             on(V0, "OLEDragDrop"), on(V10, "OLECompleteDrag") };
        // Text "abc" comes in from outside onto Drive10, so only the DragOver and DragDrop fields
        // are filled.
        QTest::newRow("OLE mode: a word dropped changes nothing")
            << QStringList { "button 104", "text Combo2 1-手動", "button 102", "in Drive10 abc" }
            << QStringList { "", "", "", on(V10, "OLEDragOver"), on(V10, "OLEDragDrop"), "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
        // After the drop, Drive20(0) has the back colour 0x00E0E0E0, and it still has it after
        // Reset, button 101.
        if (QString(QTest::currentDataTag()) == "OLE mode: a drop recolours") {
            QCOMPARE(form->Drive20(0).backColor(), 0x00E0E0E0u);
            act(*form, "button 101"); // the colour stays after Reset
            QCOMPARE(form->Drive20(0).backColor(), 0x00E0E0E0u);
        }
        // The dropped word leaves Drive10 with that same back colour value.
        if (QString(QTest::currentDataTag()) == "OLE mode: a word dropped changes nothing")
            QCOMPARE(form->Drive10.backColor(), 0x00E0E0E0u);
    }

    // Scrolling the open list is Scroll, counted under the Scroll item: one for each move of the
    // position (the view may settle its range again and move it once more).
    void scroll()
    {
        // Item 15 is the Scroll item; the scroll bar is reached through the combo box's popup
        // view.
        act(*form, "item 15");
        auto* combo = static_cast<QComboBox*>(form->Drive20(1).widget());
        QScrollBar* bar = combo->view()->verticalScrollBar();
        // A range of 0 to 5 is forced so that setValue(2) is a real move; the spy counts every
        // valueChanged.
        bar->setRange(0, 5);
        QSignalSpy moves(bar, &QScrollBar::valueChanged);
        bar->setValue(2);
        QCoreApplication::processEvents();
        QVERIFY(moves.count() >= 1);
        QCOMPARE(form->Text(1).text(), on(V1, "Scroll"));
        // Worked: if the spy saw 2 moves, Text2 must equal count(V1, 2); Text3 stays parked under
        // this item.
        QCOMPARE(form->Text(2).text(), count(V1, int(moves.count())));
        QCOMPARE(form->Text(3).top(), Parked);
    }

    void explanations_data()
    {
        // Sixteen event names in item order; events[i] pairs with sections[i].
        const char* const events[16] = { "Change", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp", "LostFocus",
                                   "OLECompleteDrag", "OLEDragDrop", "OLEDragOver", "OLEGiveFeedback", "OLESetData",
                                   "OLEStartDrag", "Scroll", "Validate" };
        // Each item's own prefixes, section by section (listlessontest.h spells them).
        const char* const sections[16][3] = { { "33", "4", "33" }, { "333", "1424", "333" }, { "33", "3", "33tttt3" },
                                              { "333", "3", "33" }, { "11", "4", "44TTTTT4" }, { "33", "3", "333" },
                                              { "33", "4", "44TTTTT4" }, { "444", "4", "44" }, { "44", "4", "44" },
                                              { "4", "4", "444" }, { "4", "4", "444" }, { "4", "44", "4444" },
                                              { "444", "44", "44" }, { "444", "1424", "44" }, { "n", "nn", "4" },
                                              { "444", "4", "44TTT4" } };
        testing::sectionRows(events, sections);
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(QString, event);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, s3);
        checkExplanation(item, event, { s1, s2, s3 });
        const QString text = form->Text(200).text();
        // Beyond the shared section checks, items 1 and 15 must also contain these exact lines,
        // CRLFs included.
        if (item == 1)
            QVERIFY(text.contains("\r\n   - 1欄目_操作が完了したターゲットのDrive10,Drive20(0),Drive20(1)を表示します。\r\n"));
        if (item == 15)
            QVERIFY(text.contains("\r\n    -ただし、今回の使用例ではスクロール バーが無く実際に試すことは出来ません。\r\n"));
    }
};

QTEST_MAIN(VolumewatchTest)
#include "test_volumewatch.moc"
