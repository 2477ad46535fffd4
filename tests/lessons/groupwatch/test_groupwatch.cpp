// groupwatch driven through its real widgets: actions in, exact result-field texts out.
#include "form1.h"
#include "lessonfixture.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using testing::act;

// ShownLesson opens the form shown for each slot and closes it after; stand reports the prompt
// boxes shown and whether the program ended.
class GroupwatchTest : public QObject, public testing::ShownLesson<groupwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        groupwatch::Form1& f = *form;
        // The helper gets the lesson name, 80.0, the three frames' names and three colour values
        // in that same frame order.
        testing::checkHomeRow(f, QStringLiteral("groupwatch"), 80.0,
                              { QStringLiteral("Frame10"), QStringLiteral("Frame20(0)"), QStringLiteral("Frame20(1)") },
                              { 0x0080FF80, 0x008080FF, 0x00FFFF00 });
        testing::checkResultFieldPlaces(f);
        testing::checkFieldsEmptySelectorsParked(f);
        // Combos 1, 3 and 5 are empty; 2, 4 and 6 each hold the two items that the OLE tests set
        // and that Set reads.
        for (int c : { 1, 3, 5 })
            QCOMPARE(f.Combo(c).listCount(), 0);
        for (int c : { 2, 4, 6 }) {
            QCOMPARE(f.Combo(c).listCount(), 2);
            QCOMPARE(f.Combo(c).list(0), QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(c).list(1), QStringLiteral("1-手動"));
        }
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        // Command104's tag reads "0" outside the OLE mode; oleModeLayoutAndItems sees it turn to
        // "1".
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Option(1).backColor(), 0x00C0C0C0u);
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        // Options 52 to 55 have empty captions at start.
        for (int n = 52; n <= 55; ++n)
            QCOMPARE(f.Option(n).caption(), QString());
        // The frames hold the lesson's frames, not the usage examples' frame.
        QCOMPARE(f.Frame2.left(), 220.0);
        // Frame10 and Frame20(1) must have the same parent widget.
        QVERIFY(f.Frame10.widget()->parentWidget() == f.Frame20(1).widget()->parentWidget());
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

        const QString f10 = QStringLiteral("Frame10"), f0 = QStringLiteral("Frame20(0)"), f1 = QStringLiteral("Frame20(1)");
        // With no item action, the Click item selected at start applies; Frame20(1)'s two clicks
        // do not add to Frame10's count, which reads 1, and Text3 stays empty.
        QTest::newRow("clicks counted per frame")
            << QStringList { "item 1", "click Frame20(1)", "click Frame20(1)", "click Frame10" }
            << QStringList { f10 + " の上でClickされました。", f10 + " 上での回数= 1", "" };
        // Frame20(1) is clicked around a Frame10 click, and its count reaches 2.
        QTest::newRow("Frame20(1) has its own count")
            << QStringList { "click Frame20(1)", "click Frame10", "click Frame20(1)" }
            << QStringList { f1 + " の上でClickされました。", f1 + " 上での回数= 2", "" };
        // Two clicks, then Reset: the next click reads 1, not 3.
        QTest::newRow("Reset starts the counts from zero")
            << QStringList { "click Frame20(0)", "click Frame20(0)", "button 101", "click Frame20(0)" }
            << QStringList { f0 + " の上でClickされました。", f0 + " 上での回数= 1", "" };
        // After item 9, the click, press and release on Frame20 log nothing, so the fields still
        // show the earlier Frame10 click.
        QTest::newRow("an OLE item silences the basic events")
            << QStringList { "click Frame10", "item 9", "click Frame20(0)", "press Frame20(1)", "release Frame20(1)" }
            << QStringList { f10 + " の上でClickされました。", f10 + " 上での回数= 1", "" };
        // The click made before item 2 is not counted; the double click alone gives a count of 1.
        QTest::newRow("DblClick alone: the click before it is gated out")
            << QStringList { "click Frame20(1)", "item 2", "dblclick Frame20(1)" }
            << QStringList { f1 + " の上でDblClickされました。", f1 + " 上での回数= 1", "" };
        QTest::newRow("MouseDown")
            << QStringList { "item 5", "press Frame20(0)" }
            << QStringList { f0 + " の上でMouseDownされました。", "{XY Frame20(0)}", f0 + " 上での回数= 1" };
        // A click is a press and a release, and only the release is counted, once.
        QTest::newRow("MouseUp after a click counts once")
            << QStringList { "item 7", "click Frame10" }
            << QStringList { f10 + " の上でMouseUpされました。", "{XY Frame10}", f10 + " 上での回数= 1" };
        QTest::newRow("DragDrop onto another frame")
            << QStringList { "item 3", "drag Frame10 Frame20(0)" }
            << QStringList { f0 + " の上にDragDropされました。", "{XY Frame20(0)}", f0 + " 上での回数= 1" };
        // Frame20(1) can only receive: the drag starts on Frame20(0).
        QTest::newRow("Frame20(1) is only a drop target")
            << QStringList { "item 3", "drag Frame20(0) Frame20(1)" }
            << QStringList { f1 + " の上にDragDropされました。", "{XY Frame20(1)}", f1 + " 上での回数= 1" };
        QTest::newRow("a frame released over itself")
            << QStringList { "item 3", "press Frame20(0)", "release Frame20(0)" }
            << QStringList { f0 + " の上にDragDropされました。", "{XY Frame20(0)}", f0 + " 上での回数= 1" };
        // Hovering from Frame20(0) over Frame10 counts one DragOver for each state it passes
        // through, 3 in all.
        QTest::newRow("DragOver counts every state")
            << QStringList { "item 4", "hover Frame20(0) Frame10" }
            << QStringList { f10 + " の上にDragOverされています。", "{XY Frame10 -4 5}", f10 + " 上での回数= 3" };
        QTest::newRow("after DragDrop, Click gives clicks again")
            << QStringList { "item 3", "item 1", "click Frame10" }
            << QStringList { f10 + " の上でClickされました。", f10 + " 上での回数= 1", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    // Every movement over a frame counts; moving on to another frame switches to its own count.
    void mouseMoveFollowsThePointer()
    {
        // Item 6 is the MouseMove item; moves are sent straight to the frame widgets at
        // ScenarioPoint.
        groupwatch::Form1& f = *form;
        act(f, "item 6");
        QWidget* f10 = testing::widget(f.widget(), "Frame10");
        QWidget* f0 = testing::widget(f.widget(), "Frame20(0)");
        testing::move(f10, testing::ScenarioPoint);
        testing::move(f10, testing::ScenarioPoint + QPoint(1, 0));
        testing::move(f0, testing::ScenarioPoint);
        QCOMPARE(f.Text(1).text(), QStringLiteral("Frame20(0) の上にマウスがきました。"));
        QCOMPARE(f.Text(2).text(), testing::positionLine(f, "Frame20(0)"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Frame20(0) 上での回数= 1"));
        // Worked: Frame10 got two moves before, so this third one reads 3 once the pointer returns
        // from Frame20(0).
        testing::move(f10, testing::ScenarioPoint);
        QCOMPARE(f.Text(3).text(), QStringLiteral("Frame10 上での回数= 3"));
    }

    // Which frames the drag items make draggable, and that a plain item and an OLE item leave them.
    void dragModesOfTheItems()
    {
        groupwatch::Form1& f = *form;
        // The drag modes of Frame10, Frame20(0) and Frame20(1), in that order.
        const auto modes = [&f] { return QList<int> { f.Frame10.dragMode(), f.Frame20(0).dragMode(), f.Frame20(1).dragMode() }; };
        // Item 4 makes the first two frames draggable and places Text3 at 150; item 12 keeps them,
        // and item 2 clears them and parks Text3.
        act(f, "item 4");
        QCOMPARE(modes(), (QList<int> { 1, 1, 0 }));
        QCOMPARE(f.Text(3).top(), 150.0);
        act(f, "item 12");
        QCOMPARE(modes(), (QList<int> { 1, 1, 0 }));
        act(f, "item 2");
        QCOMPARE(modes(), (QList<int> { 0, 0, 0 }));
        QCOMPARE(f.Text(3).top(), Parked);
        // Frame20(1) pressed while the others are draggable is a plain press.
        act(f, "item 3");
        act(f, "drag Frame20(1) Frame10");
        QCOMPARE(f.Text(1).text(), QString());
    }

    void oleItemWithTheModeOff()
    {
        act(*form, "item 5");
        act(*form, "press Frame10");
        // These are the fields after a MouseDown, kept to show that the OLE item does not touch
        // them.
        const QStringList before { form->Text(1).text(), form->Text(2).text(), form->Text(3).text() };
        act(*form, "item 10");
        // With the OLE mode off, item 10 shows one prompt box, in the information style, and
        // switches the notes to OLEDragOver.
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        const testing::ShownBox& box = stand->boxes().boxes.front();
        QCOMPARE(box.prompt, QStringLiteral("OLEDragOverイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。"));
        QCOMPARE(box.style, int(vb::vbInformation));
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[OLEDragOverの説明と主要ポイント]\r\n")));
        QCOMPARE((QStringList { form->Text(1).text(), form->Text(2).text(), form->Text(3).text() }), before);
        QCOMPARE(form->Text(3).top(), 150.0);
        // Back under item 5, the next press on Frame10 reads 1 again, not 2.
        act(*form, "item 5");
        act(*form, "press Frame10");
        QCOMPARE(form->Text(3).text(), QStringLiteral("Frame10 上での回数= 1"));
    }

    void oleModeLayoutAndItems()
    {
        groupwatch::Form1& f = *form;
        // Clicking Command104's real widget enters the OLE mode; it sets the tag to "1" and clears
        // options 1 to 13.
        testing::click(testing::widget(f.widget(), "Command104"));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        for (int n = 1; n <= 13; ++n)
            QVERIFY(!f.Option(n).value());
        const QString links[3] = { "Frame10   OLEDragスタート", "Frame20(0)  OLEDragスタート", "Frame20(1)\u3000OLEDragスタート" };
        vb::Label* labels[3] = { &f.Label40, &f.Label50, &f.Label51 };
        const uint32_t colours[3] = { 0x0080FF80, 0x00C0C0FF, 0x00FFFFC0 };
        // Worked: the links sit at left 365, 455 and 545 (365 + 90 × i), all at top 330.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(labels[i]->caption(), links[i]);
            QCOMPARE(labels[i]->top(), 330.0);
            QCOMPARE(labels[i]->left(), 365.0 + 90 * i);
            QCOMPARE(labels[i]->backColor(), colours[i]);
        }
        const char* captions[6] = { "OLEStartDrag", "OLESetData", "OLEGiveFeedback", "OLEDragOver", "OLEDragDrop", "OLECompleteDrag" };
        // Worked: Text1 sits at 50 and Text6 at 175 (25 + 25 × i); each label sits 3 below its
        // field, at left 270.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Text(i).top(), 25.0 + 25 * i);
            QCOMPARE(f.Label(i).caption(), QString::fromLatin1(captions[i - 1]));
            QCOMPARE(f.Label(i).left(), 270.0);
            QCOMPARE(f.Label(i).top(), 28.0 + 25 * i);
        }
        // Only the drop mode selectors 2, 4 and 6 are shown, at 385 and showing 0-なし; 1, 3 and 5
        // are parked.
        for (int c : { 1, 3, 5 })
            QCOMPARE(f.Combo(c).top(), Parked);
        for (int c : { 2, 4, 6 }) {
            QCOMPARE(f.Combo(c).top(), 385.0);
            QCOMPARE(f.Combo(c).text(), QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(c).listCount(), 2);
        }
        // The OLE notes have 10 CRLFs and end with a CRLF and three blanks; Text200 becomes a drag
        // source and Frame2 moves to 200.
        const QString notes = f.Text(200).text();
        QCOMPARE(notes.count("\r\n"), 10);
        QVERIFY(notes.startsWith(QStringLiteral("1.OLE..の説明\r\n")));
        QVERIFY(notes.contains(QStringLiteral("\r\n    - 下段の各ComboBoxで OLEDropMode の設定 をします。\r\n")));
        QVERIFY(notes.endsWith(QStringLiteral("\r\n   ")));
        QCOMPARE(f.Text(200).oleDragMode(), 1);
        QCOMPARE(f.Frame2.top(), 200.0);
        // An OLE item in the mode: no box, the notes stay.
        act(f, "item 13");
        QVERIFY(stand->boxes().boxes.empty());
        QCOMPARE(f.Text(200).text(), notes);
        QVERIFY(f.Option(13).value());
        // A basic item ends the mode.
        act(f, "item 6");
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QCOMPARE(f.Label40.top(), Parked);
        QCOMPARE(f.Label(1).top(), Parked);
        QCOMPARE(f.Combo(4).top(), Parked);
        QCOMPARE(f.Frame2.top(), 50.0);
        QCOMPARE(f.Text(200).oleDragMode(), 0);
    }

    void explanationTexts_data()
    {
        // Lines and characters per event item; the DragDrop line ends with a pointer to a companion lesson.
        testing::explanationRows({ { 9, 319 }, { 9, 342 }, { 13, 578 }, { 13, 619 }, { 17, 739 }, { 17, 747 }, { 17, 735 },
                                   { 8, 229 }, { 8, 240 }, { 8, 250 }, { 9, 330 }, { 9, 326 }, { 12, 607 } },
                                 3, QStringLiteral("(詳しくは「Frameのメソッド」のレッスンを参照してください。)"));
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        testing::checkExplanation(*form, item, lines, length);
    }

    void dragOverExplanationExactly()
    {
        // The expected text is these lines joined with CRLF plus a final CRLF and three blanks,
        // the same tail the OLE notes have.
        const QStringList model {
            "1.[DragOverの説明と主要ポイント]",
            "    - ドラッグ先のターゲットの認識範囲に入ってから出るまでを監視することができます。",
            "    - ドラッグ操作中,マウスポインタがターゲットの認識範囲の中にあるとき。",
            "2.[操作手順]",
            "    - Frame10,Frame20(0),Frame20(1)でマウスボタンを押しFrame10,Frame20(0),Frame20(1)の上を移動します。",
            "3.[確認方法]",
            "    - 1欄目_操作中,マウスポインタが移動中のターゲットのFrame10,Frame20(0),Frame20(1)を表示します。",
            "    - 2欄目_操作中,マウスポインタが移動中のsource=ドラッグされたコントロール,state=ドラッグされたコントロールの位置関係,マウスの位置 X および Y を表します。",
            "    -       stateの数字とドラッグされたコントロールの位置関係を下に表します。 ",
            "    -       0 = (Enter)ターゲットの認識範囲に入ったこと を表します。 ",
            "    -       1 = (Leave)認識範囲外 を表します。 ",
            "    -       2 = (Over) 認識範囲内 を表します。 ",
            "    - 3欄目_操作中,マウスポインタが移動中のターゲット名とタイミングおよびイベント発生回数を表示します。",
        };
        act(*form, "item 4");
        QCOMPARE(form->Text(200).text(), model.join("\r\n") + "\r\n   ");
    }

    void noItemSelectedLeavesThePane()
    {
        // With option 1 cleared, no item is selected, and ShowEventExplanation leaves Text200 as
        // it was set.
        form->Option(1).setValue(false);
        form->Text(200).setText("kept");
        form->ShowEventExplanation();
        QCOMPARE(form->Text(200).text(), QStringLiteral("kept"));
    }

    void countersGoPast32767()
    {
        // 32768 Click events are fired on Frame20 index 1, one past 32767; the count must show the
        // full number with no box shown and no end.
        for (int i = 0; i < 32768; ++i)
            vb::fire(form->Frame20.Click, 1);
        QCOMPARE(form->Text(2).text(), QStringLiteral("Frame20(1) 上での回数= 32768"));
        QVERIFY(stand->boxes().boxes.empty());
        QVERIFY(!stand->ended());
    }
};

QTEST_MAIN(GroupwatchTest)
#include "test_groupwatch.moc"
