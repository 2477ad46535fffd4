// pushwatch driven through its real widgets: actions in, exact result-field texts out.
#include "form1.h"
#include "lessonfixture.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using testing::act;

// Each slot reopens the form through init and closes it through cleanup, so counts, the OLE mode
// and drop modes start fresh in every test function.
class PushwatchTest : public QObject, public testing::ShownLesson<pushwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        pushwatch::Form1& f = *form;
        // Checks the caption, the top of 70, the three buttons' captions (with a blank before the
        // index) and their colours.
        testing::checkHomeRow(f, QStringLiteral("pushwatch"), 70.0,
                              { QStringLiteral("Command10"), QStringLiteral("Command20 (0)"), QStringLiteral("Command20 (1)") },
                              { 0x0080FF80, 0x008080FF, 0x00FFFF00 });
        testing::checkResultFieldPlaces(f);
        // Before the OLE mode the combos are parked and empty; oleModeLayoutAndItems finds two
        // items in each once the mode is on.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Combo(i).top(), Parked);
            QCOMPARE(f.Combo(i).listCount(), 0);
        }
        // The 339-character Click explanation matches the first pair in explanationTexts_data.
        QCOMPARE(f.Text(200).text().size(), 339);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

        const QString c10 = QStringLiteral("Command10"), c0 = QStringLiteral("Command20(0)"), c1 = QStringLiteral("Command20(1)");
        // Three clicks on Command10 and then one on Command20(0): the fields name the last control
        // clicked, with its own count of 1.
        QTest::newRow("clicks counted per control")
            << QStringList { "item 1", "click Command10", "click Command10", "click Command10", "click Command20(0)" }
            << QStringList { c0 + " の上でClickされました。", c0 + " 上での回数= 1", "" };
        // Rows without an "item" action rely on item 1, Click, being chosen from the start.
        QTest::newRow("the fourth click of Command10")
            << QStringList { "click Command10", "click Command10", "click Command10", "click Command20(0)", "click Command10" }
            << QStringList { c10 + " の上でClickされました。", c10 + " 上での回数= 4", "" };
        QTest::newRow("Command20(1) has its own count")
            << QStringList { "click Command20(1)", "click Command20(0)", "click Command20(1)" }
            << QStringList { c1 + " の上でClickされました。", c1 + " 上での回数= 2", "" };
        // Choosing item 9 and then item 1 again resets the counts, so the next click counts 1.
        QTest::newRow("choosing an item starts counts from zero")
            << QStringList { "click Command20(1)", "click Command20(1)", "item 9", "item 1", "click Command20(1)" }
            << QStringList { c1 + " の上でClickされました。", c1 + " 上での回数= 1", "" };
        // With item 1 chosen, the press and release make a click that counts 1, while the key
        // press writes nothing.
        QTest::newRow("other events are gated by the item")
            << QStringList { "item 9", "item 1", "press Command10", "release Command10", "keydown Command10 A" }
            << QStringList { c10 + " の上でClickされました。", c10 + " 上での回数= 1", "" };
        QTest::newRow("MouseDown")
            << QStringList { "item 9", "press Command20(1)" }
            << QStringList { c1 + " の上でMouseDownされました。", "{XY Command20(1)}", c1 + " 上での回数= 1" };
        QTest::newRow("MouseUp after a click counts once")
            << QStringList { "item 11", "click Command10" }
            << QStringList { c10 + " の上でMouseUpされました。", "{XY Command10}", c10 + " 上での回数= 1" };
        QTest::newRow("GotFocus")
            << QStringList { "item 4", "click Command20(0)" }
            << QStringList { c0 + " がフォーカスを持っています。", c0 + " 上での回数= 1", "" };
        QTest::newRow("LostFocus")
            << QStringList { "item 8", "click Command20(0)", "click Command10" }
            << QStringList { c0 + " のフォーカスは失われました。", c0 + " 上での回数= 1", "" };
        QTest::newRow("KeyDown of A")
            << QStringList { "item 5", "keydown Command10 A" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", c10 + " 上での回数= 1" };
        // The Shift value sums 1 for Shift, 2 for Ctrl and 4 for Alt, so all three keys give 7.
        // The first field names Shift whenever Shift is held, then Alt, then Ctrl.
        QTest::newRow("KeyDown with Shift")
            << QStringList { "item 5", "keydown Command10 A shift" }
            << QStringList { "Shiftキーが押されました。", "Shift=1が押されました。", c10 + " 上での回数= 1" };
        QTest::newRow("Ctrl and Alt report Alt")
            << QStringList { "item 5", "keydown Command10 A ctrl alt" }
            << QStringList { "Altキーが押されました。", "Shift=6が押されました。", c10 + " 上での回数= 1" };
        QTest::newRow("all three report Shift")
            << QStringList { "item 5", "keydown Command10 A ctrl alt shift" }
            << QStringList { "Shiftキーが押されました。", "Shift=7が押されました。", c10 + " 上での回数= 1" };
        QTest::newRow("Ctrl alone")
            << QStringList { "item 5", "keydown Command20(1) A ctrl" }
            << QStringList { "Ctrlキーが押されました。", "Shift=2が押されました。", c1 + " 上での回数= 1" };
        QTest::newRow("KeyUp writes the KeyDown texts")
            << QStringList { "item 7", "key Command20(0) A" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", c0 + " 上での回数= 1" };
        QTest::newRow("KeyPress")
            << QStringList { "item 6", "key Command10 A" }
            << QStringList { "文字は a", "ANSIコードは97です。", c10 + " 上での回数= 1" };
        QTest::newRow("KeyPress of a Japanese character")
            << QStringList { "item 6", QString::fromUtf8("char Command10 あ") }
            << QStringList { QString::fromUtf8("文字は あ"), "ANSIコードは-32096です。", c10 + " 上での回数= 1" };
        QTest::newRow("DragDrop onto another button")
            << QStringList { "item 2", "drag Command10 Command20(1)" }
            << QStringList { c1 + " の上にDragDropされました。", "{XY Command20(1)}", c1 + " 上での回数= 1" };
        // A single hover counts 3, one for each DragOver state, and the XY field carries the last
        // offset, -4 5.
        QTest::newRow("DragOver counts every state")
            << QStringList { "item 3", "hover Command10 Command20(0)" }
            << QStringList { c0 + " の上にDragOverされています。", "{XY Command20(0) -4 5}", c0 + " 上での回数= 3" };
        // With item 2 chosen, the button is in drag mode, so a press and release drop it on itself
        // as a DragDrop rather than a click.
        QTest::newRow("a press in drag mode is no click")
            << QStringList { "item 2", "item 1", "item 2", "press Command10", "release Command10" }
            << QStringList { c10 + " の上にDragDropされました。", "{XY Command10}", c10 + " 上での回数= 1" };
        // Going back to item 1 ends the drag mode, and a click is reported again with its count
        // restarted.
        QTest::newRow("after DragDrop, Click gives clicks again")
            << QStringList { "item 2", "item 1", "click Command10" }
            << QStringList { c10 + " の上でClickされました。", c10 + " 上での回数= 1", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    void oleItemWithTheModeOff()
    {
        // Item 9's MouseDown text stays in the fields after item 17 is chosen, and item 17 opens
        // one informational box titled with the form's caption.
        act(*form, "item 9");
        act(*form, "press Command10");
        act(*form, "item 17");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        const testing::ShownBox& box = stand->boxes().boxes.front();
        QCOMPARE(box.prompt, QStringLiteral("OLEStartDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。"));
        QCOMPARE(box.style, int(vb::vbInformation));
        QCOMPARE(box.title, QStringLiteral("pushwatch"));
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[OLEStartDragの説明と主要ポイント]\r\n")));
        // The fields keep what the previous item gave them; its handlers are silent now.
        QCOMPARE(form->Text(1).text(), QStringLiteral("Command10 の上でMouseDownされました。"));
        act(*form, "press Command20(0)");
        QCOMPARE(form->Text(1).text(), QStringLiteral("Command10 の上でMouseDownされました。"));
    }

    void oleModeLayoutAndItems()
    {
        pushwatch::Form1& f = *form;
        // The real Command104 widget is clicked, which sets its tag to "1" to mark the OLE mode.
        testing::click(testing::widget(f.widget(), "Command104"));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        for (int n = 1; n <= 17; ++n)
            QVERIFY(!f.Option(n).value());
        QCOMPARE(f.Label40.caption(), QStringLiteral("Command10   OLEDragスタート"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Command20(1)\u3000OLEDragスタート"));
        QCOMPARE(f.Label51.left(), 545.0);
        const char* captions[6] = { "OLEStartDrag", "OLESetData", "OLEGiveFeedback", "OLEDragOver", "OLEDragDrop", "OLECompleteDrag" };
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Text(i).top(), 25.0 + 25 * i);
            QCOMPARE(f.Label(i).caption(), QString::fromLatin1(captions[i - 1]));
            QCOMPARE(f.Label(i).left(), 270.0);
            QCOMPARE(f.Label(i).top(), 28.0 + 25 * i);
        }
        for (int c : { 2, 4, 6 }) {
            QCOMPARE(f.Combo(c).top(), 385.0);
            QCOMPARE(f.Combo(c).text(), QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(c).listCount(), 2);
        }
        // The OLE notes hold 13 CRLF breaks, and Text200 itself becomes an OLE drag source with
        // mode 1.
        QCOMPARE(f.Text(200).text().count("\r\n"), 13);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.OLE..の説明\r\n")));
        QCOMPARE(f.Text(200).oleDragMode(), 1);
        QCOMPARE(f.Frame2.top(), 200.0);
        // An OLE item in the mode: no box, the notes stay.
        const QString notes = f.Text(200).text();
        act(f, "item 13");
        QVERIFY(stand->boxes().boxes.empty());
        QCOMPARE(f.Text(200).text(), notes);
        QVERIFY(f.Option(13).value());
        // Reset ends the mode.
        testing::click(testing::widget(f.widget(), "Command101"));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QCOMPARE(f.Label40.top(), Parked);
        QCOMPARE(f.Label(1).top(), Parked);
        QCOMPARE(f.Text(200).oleDragMode(), 0);
        QCOMPARE(f.Text(200).text().size(), 339);
    }

    void setAppliesExactSelectorTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("manual") << QStringLiteral("1-手動") << 1;
        // Set applies only an exact item text. A bare digit, a trailing blank or the combo's
        // design name leaves the drop mode at 0.
        QTest::newRow("digit alone") << QStringLiteral("1") << 0;
        QTest::newRow("trailing blank") << QStringLiteral("1-手動 ") << 0;
        QTest::newRow("design text") << QStringLiteral("Combo4") << 0;
    }
    void setAppliesExactSelectorTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        testing::click(testing::widget(form->widget(), "Command104"));
        // The checks below show that Combo4 sets Command20(0)'s OLEDropMode.
        form->Combo(4).setText(text);
        form->Text(3).setText("x");
        testing::click(testing::widget(form->widget(), "Command102"));
        QCOMPARE(form->Command20(0).oleDropMode(), mode);
        QCOMPARE(form->Command10.oleDropMode(), 0);
        QCOMPARE(form->Text(3).text(), QString());
        // The drop mode survives Reset.
        testing::click(testing::widget(form->widget(), "Command101"));
        QCOMPARE(form->Command20(0).oleDropMode(), mode);
    }

    void setBeforeTheFirstOleMode()
    {
        // Before the OLE mode has ever been on, Set still empties the fields but gives no button a
        // drop mode.
        form->Text(1).setText("x");
        testing::click(testing::widget(form->widget(), "Command102"));
        QCOMPARE(form->Text(1).text(), QString());
        for (vb::CommandButton* c : { &form->Command10, &form->Command20(0), &form->Command20(1) })
            QCOMPARE(c->oleDropMode(), 0);
    }

    void explanationTexts_data()
    {
        // Lines and characters per event item; the DragDrop line ends with a pointer to a companion lesson.
        testing::explanationRows({ { 9, 339 }, { 13, 598 }, { 13, 637 }, { 9, 383 }, { 14, 578 }, { 9, 401 },
                                   { 14, 585 }, { 9, 384 }, { 17, 764 }, { 17, 769 }, { 17, 760 }, { 8, 229 },
                                   { 8, 240 }, { 8, 250 }, { 10, 359 }, { 10, 355 }, { 12, 627 } },
                                 2, QStringLiteral("(詳しくは「CommandButtonのメソッド」を参照してください。)"));
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        testing::checkExplanation(*form, item, lines, length);
    }

    void noItemSelectedLeavesThePane()
    {
        // When no event option is chosen, ShowEventExplanation leaves the pane's text as it was.
        form->Option(1).setValue(false);
        form->Text(200).setText("kept");
        form->ShowEventExplanation();
        QCOMPARE(form->Text(200).text(), QStringLiteral("kept"));
    }

    void countersGoPast32767()
    {
        // 32767 is the largest signed 16-bit value; 32768 Clicks check that the count goes past it
        // and that no box appears.
        for (int i = 0; i < 32768; ++i)
            vb::fire(form->Command10.Click);
        QCOMPARE(form->Text(2).text(), QStringLiteral("Command10 上での回数= 32768"));
        QVERIFY(stand->boxes().boxes.empty());
    }

};

QTEST_MAIN(PushwatchTest)
#include "test_pushwatch.moc"
