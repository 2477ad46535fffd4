// captionwatch driven through its real widgets: the plain events and the Change demonstration, the
// OLE mode over the scripted drag backend, and the DDE demonstration against a stand-in for the
// spreadsheet served in this process.
#include "form1.h"
#include "lessonfixture.h"
#include "linkserver.h"
#include "oledragscript.h"
#include "scenario.h"
#include "sheetstandin.h"
#include "storm.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace lesson;
using captionwatch::Form1;
namespace script = vb::ole::script;

// Each slot runs against a freshly opened Form1: form and stand come from testing::ShownLesson,
// while sheet is owned here and is created only by startDde, so tests that never start DDE run
// with no sheet at all.
class CaptionwatchTest : public QObject, public testing::ShownLesson<Form1> {
    Q_OBJECT
private slots:
    void init()
    {
        // Clearing the recorded errors before opening means that each check of vb::shownErrors()
        // sees only errors raised during this test.
        vb::clearShownErrors();
        open();
    }
    void cleanup()
    {
        // The form goes first, then the sheet made by startDde, then close, so nothing from one
        // test or data row carries into the next.
        form.reset();
        sheet.reset();
        close();
    }

    // Checks the state open() leaves: the Change item is chosen, the three studied labels sit in a
    // row with no link or OLE drop mode, and the DDE-only controls are parked.
    void startState()
    {
        Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("captionwatch"));
        const QString change = paneText({
            QStringLiteral("1.[Changeの説明と主要ポイント]"),
            QStringLiteral("    - DDE リンクによってデータが更新されたとき。"),
            QStringLiteral("    - アプリケーションに記述したコードによって Caption プロパティの設定値が変更されたときに発生します。"),
            QStringLiteral("2.[操作手順]"),
            QStringLiteral("    - Label10,Label20(0),Label20(1)それぞれの上でクリックします、するとLabelの内容がプログラムにより変更され、Changeイベントが発生します。"),
            QStringLiteral("3.[確認方法]"),
            QStringLiteral("    - 1欄目_操作が完了したターゲットのLabel10,Label20(0),Label20(1)を表示します。"),
            QStringLiteral("    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。"),
        });
        QCOMPARE(f.Text(200).text(), change);
        // Options 1 and 51 are both set at start, so the Change demonstration is active without
        // any item action; this is why scenario rows with no "item" step still change captions.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        // Options 52 to 55 start with empty captions; ddeStart shows that a DDE start gives them
        // captions such as LinkSend.
        for (int n = 52; n <= 55; ++n)
            QCOMPARE(f.Option(n).caption(), QString());
        testing::checkResultFieldPlaces(f, 3);
        // The labels step 90 apart and are 80 wide, leaving a gap of 10: studied(0) is at 370,
        // studied(1) at 460 and studied(2) at 550.
        const double lefts[3] = { 370, 460, 550 };
        for (int who = 0; who < 3; ++who) {
            vb::Label& l = f.studied(who);
            QCOMPARE(l.left(), lefts[who]);
            QCOMPARE(l.top(), 250.0);
            QCOMPARE(l.width(), 80.0);
            QCOMPARE(l.height(), 70.0);
            QCOMPARE(l.linkMode(), 0);
            QCOMPARE(l.oleDropMode(), 0);
        }
        // Only the even-numbered combos hold entries: c = 2, 4 and 6 must have two items, and c =
        // 1, 3 and 5 must have none.
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(f.Combo(c).listCount(), c % 2 == 0 ? 2 : 0);
        // These four controls are only used by the DDE demonstration, so at start they must all
        // sit at the Parked top.
        for (vb::Control* c : std::initializer_list<vb::Control*> { &f.Text7, &f.Command31, &f.Command105, &f.Picture50 })
            QCOMPARE(c->top(), Parked);
        QCOMPARE(f.Command(103).caption(), QStringLiteral("Excelの起動"));
        QCOMPARE(f.Picture50.picture().image().size(), QSize(32, 32));
        // The picture must be 32 by 32 and use at most 16 colours.
        QVERIFY(f.Picture50.picture().image().colorCount() <= 16);
    }

    void scenarios_data()
    {
        // Each row lists actions given one by one to testing::act, then the expected Text1 to
        // Text3 and the captions of the three studied labels in the order studied(0..2).
        QTest::addColumn<QStringList>("actions");
        // Brace entries such as {XY Label10} are not compared literally; scenarios hands each one
        // to testing::expectedText together with the form.
        QTest::addColumn<QStringList>("fields");   // Text1, Text2, Text3
        QTest::addColumn<QStringList>("captions"); // Label10, Label20(0), Label20(1)
        const QStringList names { "Label10", "Label20(0)", "Label20(1)" };

        // No item is chosen, so clicks run the Change demonstration: Label10 clicked twice becomes
        // "Label10 2", and Label20(0) clicked once becomes "Label20(0) 1", so each label keeps its
        // own count. The fields then report the last label with a count of 1.
        QTest::newRow("Change demonstration, counted per label")
            << QStringList { "click Label10", "click Label10", "click Label20(0)" }
            << QStringList { "Label20(0) の上でChangeされました。", "Label20(0) 上での回数= 1", "" }
            << QStringList { "Label10 2", "Label20(0) 1", "Label20(1)" };
        // With item 2, two clicks on Label20(1) give a count of 2, while every caption keeps its
        // name.
        QTest::newRow("Click logs and leaves the caption")
            << QStringList { "item 2", "click Label20(1)", "click Label20(1)" }
            << QStringList { "Label20(1) の上でClickされました。", "Label20(1) 上での回数= 2", "" } << names;
        QTest::newRow("DblClick alone logs a double click")
            << QStringList { "item 3", "dblclick Label10" }
            << QStringList { "Label10 の上でDblClickされました。", "Label10 上での回数= 1", "" } << names;
        // The first two clicks bring Label10 to 2. Choosing item 3 and then item 2 zeroes the
        // count, so the last click reports 1 rather than 3.
        QTest::newRow("an item starts the counts from zero")
            << QStringList { "item 2", "click Label10", "click Label10", "item 3", "item 2", "click Label10" }
            << QStringList { "Label10 の上でClickされました。", "Label10 上での回数= 1", "" } << names;
        // The mouse-button items move the count down to Text3, leaving Text2 for the position.
        QTest::newRow("MouseDown")
            << QStringList { "item 10", "press Label20(0)" }
            << QStringList { "Label20(0) の上でMouseDownされました。", "{XY Label20(0)}", "Label20(0) 上での回数= 1" } << names;
        QTest::newRow("MouseUp")
            << QStringList { "item 12", "click Label10" }
            << QStringList { "Label10 の上でMouseUpされました。", "{XY Label10}", "Label10 上での回数= 1" } << names;
        QTest::newRow("DragDrop onto the label that cannot be dragged")
            << QStringList { "item 4", "drag Label10 Label20(1)" }
            << QStringList { "Label20(1) の上にDragDropされました。", "{XY Label20(1)}", "Label20(1) 上での回数= 1" } << names;
        // A single hover action from Label20(0) is expected to record a count of 3 on Label10,
        // with the offset -4 5 in the position text.
        QTest::newRow("DragOver from Label20(0)")
            << QStringList { "item 5", "hover Label20(0) Label10" }
            << QStringList { "Label10 の上にDragOverされています。", "{XY Label10 -4 5}", "Label10 上での回数= 3" } << names;
        // Moving from Label20(1) over Label10 leaves all three fields empty.
        QTest::newRow("Label20(1) starts no drag")
            << QStringList { "item 5", "over Label20(1) Label10" } << QStringList { "", "", "" } << names;
        // A press while the Click item is chosen logs nothing, and the later switches to item 10
        // and back write nothing either.
        QTest::newRow("mouse events are gated by their item")
            << QStringList { "item 2", "press Label10", "item 10", "item 2" }
            << QStringList { "", "", "" } << names;
        // Button 101 undoes a Change demonstration click: the caption of Label20(1) returns to its
        // name and the fields are emptied.
        QTest::newRow("Reset puts the names back")
            << QStringList { "click Label20(1)", "button 101" } << QStringList { "", "", "" } << names;
    }
    // Besides the fields and captions, every row must end with no message box and no shown error.
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, captions);
        for (const QString& a : actions)
            testing::act(*form, a);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(form->Text(i + 1).text(), testing::expectedText(*form, fields[i]));
            QCOMPARE(form->studied(i).caption(), captions[i]);
        }
        QVERIFY(stand->boxes().boxes.empty());
        QVERIFY(vb::shownErrors().empty());
    }

    void changeItemReportsACaptionChangedMeanwhile()
    {
        // A caption changed by a drop or a link: choosing Change restores it and reports that Change
        // with the count of the events before the zeroing.
        testing::act(*form, "item 10");
        // Two presses with item 10 chosen bring Label10's count to 2. The caption is then changed
        // directly, without going through the demonstration.
        testing::act(*form, "press Label10");
        testing::act(*form, "press Label10");
        form->Label10.setCaption(QStringLiteral("dropped"));
        testing::act(*form, "item 1");
        QCOMPARE(form->Text(1).text(), QStringLiteral("Label10 の上でChangeされました。"));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Label10 上での回数= 2"));
        // The report uses the count of 2 from before the zeroing, while the count itself is
        // already back to 0.
        QCOMPARE(form->count(0), 0L);
    }

    void countersGoPast32767()
    {
        // Fires 32768 Clicks on index 1, one more than 32767. No item is chosen, so each one is a
        // Change demonstration click, and both the caption and Text2 must show 32768 instead of
        // wrapping or raising an error.
        for (int i = 0; i < 32768; ++i)
            vb::fire(form->Label20.Click, 1);
        QCOMPARE(form->Label20(1).caption(), QStringLiteral("Label20(1) 32768"));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Label20(1) 上での回数= 32768"));
        QVERIFY(stand->boxes().boxes.empty());
    }

    void promptBoxesOfLinkAndOleItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("prompt");
        // Items 9, 6 and 18 each pop exactly one information box titled captionwatch, with the
        // prompt given in this column.
        QTest::newRow("LinkOpen") << 9 << QStringLiteral("LinkOpenイベント\r\r[Excelの起動]キーを押してください。");
        QTest::newRow("LinkClose") << 6 << QStringLiteral("LinkCloseイベント\r\r[Excelの起動]キーを押してください。");
        QTest::newRow("OLEStartDrag")
            << 18 << QStringLiteral("OLEStartDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。");
    }
    void promptBoxesOfLinkAndOleItems()
    {
        QFETCH(int, item);
        QFETCH(QString, prompt);
        // Logs a click first, so the test can show that choosing a link or OLE item leaves Text1
        // as it was while still updating the explanation pane.
        testing::act(*form, "item 2");
        testing::act(*form, "click Label10");
        testing::act(*form, "item " + QString::number(item));
        QCOMPARE(stand->boxes().prompts(), QStringList { prompt });
        QCOMPARE(stand->boxes().boxes.front().style, int(vb::vbInformation));
        QCOMPARE(stand->boxes().boxes.front().title, QStringLiteral("captionwatch"));
        QVERIFY(form->Text(200).text().startsWith("1.[" + form->Option(item).caption() + "の説明と主要ポイント]\r\n"));
        QCOMPARE(form->Text(1).text(), QStringLiteral("Label10 の上でClickされました。"));
    }

    void explanations_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("lines");
        // Expected CRLF counts for items 1 to 18 in order. Item 1 expects 8, which matches the
        // eight lines of the Change text checked in startState.
        const int lines[18] = { 8, 9, 9, 13, 13, 8, 8, 8, 8, 17, 17, 17, 8, 8, 8, 10, 10, 12 };
        for (int i = 0; i < 18; ++i)
            QTest::newRow(qPrintable(QString::number(i + 1))) << i + 1 << lines[i];
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        // Sets the option and calls ShowEventExplanation directly, not through testing::act, so
        // only the pane text is under test.
        form->Option(item).setValue(true);
        form->ShowEventExplanation();
        const QString text = form->Text(200).text();
        QCOMPARE(text.count("\r\n"), lines);
        QCOMPARE(text.count('\r'), lines);
        QVERIFY(text.endsWith("\r\n   "));
        QVERIFY(text.startsWith("1.[" + form->Option(item).caption() + "の説明と主要ポイント]\r\n"));
        QVERIFY(text.contains("\r\n2.[操作手順]\r\n") && text.contains("\r\n3.[確認方法]\r\n"));
        QVERIFY(!text.contains("\r\n\r\n"));
        // Items 6 to 9 end with a pointer to typewatch placed before the closing "\r\n   ".
        if (item >= 6 && item <= 9)
            QVERIFY(text.endsWith(QStringLiteral("\r\n    -「typewatch」も参考にしてください。\r\n   ")));
    }

    void oleModeDragBetweenLabels()
    {
        Form1& f = *form;
        testing::act(f, "click Label10"); // a demonstration caption, put back by the OLE mode
        // Button 104 enters the OLE mode. It restores Label10's caption, clears Text1 and unsets
        // all 18 item options.
        testing::act(f, "button 104");
        QCOMPARE(f.Label10.caption(), QStringLiteral("Label10"));
        QCOMPARE(f.Text(1).text(), QString());
        for (int n = 1; n <= 18; ++n)
            QVERIFY(!f.Option(n).value());
        QCOMPARE(f.Label50.caption(), QStringLiteral("Label20(0)  OLEDragスタート"));
        QCOMPARE(f.Label(6).caption(), QStringLiteral("OLECompleteDrag"));
        QCOMPARE(f.Combo(2).text(), QStringLiteral("0-なし"));
        // The drop mode is taken from Combo(2) only when button 102 is pressed, so the combo is
        // changed first and the value 1 only shows after the button.
        f.Combo(2).setText(QStringLiteral("1-手動"));
        testing::act(f, "button 102");
        QCOMPARE(f.Label10.oleDropMode(), 1);

        // The Session keeps the scripted drag backend in force for the moves and drops that follow
        // it.
        script::Session session;
        // The click on Label50 starts the drag from Label20(0). Dropping on Label10 copies that
        // text into Label10's caption and reports each OLE event in its own field: Text1 and Text3
        // to Text6.
        testing::act(f, "click Label50");
        script::moveOver(&f.Label10);
        script::drop(&f.Label10);
        QCOMPARE(f.Label10.caption(), QStringLiteral("Label20(0)"));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Label20(0) の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Label20(0) の上でOLEGiveFeedbackされました。"));
        QCOMPARE(f.Text(4).text(), QStringLiteral("Label10 の上でOLEDragOverされました。"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Label10 の上でOLEDragDropされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("Label20(0) の上でOLECompleteDragされました。"));
        QVERIFY(f.Option(13).value());
        QVERIFY(stand->boxes().boxes.empty());

        // Data without text: the caption stays, the drop is still reported.
        f.Text(5).setText(QString());
        // The second drop comes from outside and carries no text. The caption keeps "Label20(0)",
        // yet the DragDrop is still logged and no error is shown.
        script::OutsideDrag::noText().drop(&f.Label10);
        QCOMPARE(f.Label10.caption(), QStringLiteral("Label20(0)"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Label10 の上でOLEDragDropされました。"));
        QVERIFY(vb::shownErrors().empty());

        // The drop mode outlives the mode.
        testing::act(f, "button 101");
        QCOMPARE(f.Label10.oleDropMode(), 1);
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
    }

    void ddeStart()
    {
        Form1& f = *form;
        // The start must pop one LinkOpen box per label, in the order Label10, Label20(0),
        // Label20(1).
        startDde();
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Label10_LinkOpenイベントが発生しました。", "Label20(0)_LinkOpenイベントが発生しました。",
                                                  "Label20(1)_LinkOpenイベントが発生しました。" }));
        for (int n = 1; n <= 18; ++n)
            QVERIFY(!f.Option(n).value());
        const char* rows[4] = { "LinkOpen", "LinkNotify", "LinkError", "LinkClose" };
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(f.Text(i).text(), QString());
            // The four event fields are stacked 25 apart: Text1 at 50, Text2 at 75, Text3 at 100
            // and Text4 at 125.
            QCOMPARE(f.Text(i).top(), 25.0 + 25 * i);
            QCOMPARE(f.Label(i).caption(), QString::fromLatin1(rows[i - 1]));
            QCOMPARE(f.Label(i).left(), 265.0);
        }
        QCOMPARE(f.Label(5).caption(), QStringLiteral("ピクチャー"));
        QCOMPARE(f.Label(5).top(), 185.0);
        for (vb::TextBox* t : { &f.Text7, &f.Text8, &f.Text9 })
            QCOMPARE(t->text(), QStringLiteral("1"));
        QCOMPARE(f.Text9.left(), 500.0);
        QCOMPARE(f.Picture50.left(), 565.0);
        QVERIFY(f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("LinkExecute"));
        QCOMPARE(f.Option(54).caption(), QStringLiteral("LinkSend"));
        QCOMPARE(f.Option(52).top(), 700.0);
        QCOMPARE(f.Option(55).top(), 2000.0);
        QCOMPARE(f.Frame2.top(), 200.0);
        QCOMPARE(f.Frame2.height(), 113.0);
        QCOMPARE(f.Command33.left(), 550.0);
        QCOMPARE(f.Command33.caption(), QStringLiteral("Label20(1)"));
        QCOMPARE(f.Command105.tag(), QStringLiteral("1"));
        QCOMPARE(f.Command(103).tag(), QStringLiteral("0"));
        QCOMPARE(f.Text(200).text(), paneText(lesson::lessonTexts("captionwatch").lines("notes.link")));
        // The link notes run to 19 line breaks; the same count is checked again after a second
        // start.
        QCOMPARE(f.Text(200).text().count("\r\n"), 19);
        // Link modes for studied(0..2) in order, so Label10 gets 2, Label20(0) gets 3 and
        // Label20(1) gets 1. All three link to Sheet1 cell R1C1, and the later tests rely on this
        // split.
        const int modes[3] = { 2, 3, 1 };
        for (int who = 0; who < 3; ++who) {
            QCOMPARE(f.studied(who).caption(), f.linkLessonTexts().names[size_t(who)]);
            QCOMPARE(f.studied(who).linkMode(), modes[who]);
            QCOMPARE(f.studied(who).linkTopic(), QStringLiteral("Excel|Sheet1"));
            QCOMPARE(f.studied(who).linkItem(), QStringLiteral("R1C1"));
        }
        QCOMPARE(f.Picture50.linkMode(), 1);

        // A link item now shows its explanation only.
        stand->boxes().boxes.clear();
        testing::act(f, "item 7");
        QVERIFY(stand->boxes().boxes.empty());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[LinkErrorの説明と主要ポイント]")));

        // A second start runs again and ends the same way.
        startDde();
        QCOMPARE(f.Command105.tag(), QStringLiteral("1"));
        QCOMPARE(f.Text(200).text().count("\r\n"), 19);
    }

    void ddeButtons_data()
    {
        // The button picks the label: button 31 uses studied(0), 32 uses studied(1) and 33 uses
        // studied(2). The example option chooses the link method, and the fields go into Text7 to
        // Text9 as sheet, row and column.
        QTest::addColumn<int>("button");       // 31, 32, 33
        QTest::addColumn<int>("example");      // 51..55
        QTest::addColumn<QStringList>("fields"); // Text7, Text8, Text9
        QTest::addColumn<QString>("sent");      // what the sheet was sent
        QTest::addColumn<QString>("topic");     // the label's LinkTopic afterwards
        QTest::addColumn<QString>("item");      // the label's LinkItem afterwards
        QTest::addColumn<QString>("box");       // the start of the information box, if any

        QTest::newRow("LinkExecute selects the cell")
            << 33 << 51 << QStringList { "2", "3", "4" } << "execute Sheet2 [SELECT(\"R3C4\")]" << "Excel|Sheet2" << "R1C1" << "";
        // The fields are converted as numbers, not copied as text: "02" becomes sheet 2, " 3"
        // becomes row 3 and 4.4 becomes column 4, so the same SELECT("R3C4") command is sent as in
        // the row above.
        QTest::newRow("numbers are converted, not copied")
            << 31 << 51 << QStringList { "02", " 3", "4.4" } << "execute Sheet2 [SELECT(\"R3C4\")]" << "Excel|Sheet2" << "R1C1" << "";
        QTest::newRow("LinkPoke sends the caption")
            << 31 << 52 << QStringList { "1", "2", "3" } << "poke Sheet1!R2C3 Label10" << "Excel|Sheet1" << "R2C3" << "";
        // LinkSend switches the topic to Sheet2 from Text7, yet the picture is poked into Sheet1
        // at R5C6, and the item stays R1C1.
        QTest::newRow("LinkSend goes to Sheet1 whatever the sheet")
            << 32 << 54 << QStringList { "2", "5", "6" } << "poke Sheet1!R5C6 picture" << "Excel|Sheet2" << "R1C1" << "";
        // Example 55 only takes the sheet: the topic becomes Sheet3, nothing is sent, and the "x"
        // in Text8 raises no error.
        QTest::newRow("no link example: the cell fields are not read")
            << 31 << 55 << QStringList { "3", "x", "" } << "" << "Excel|Sheet3" << "R1C1" << "";
        // Each failing row pops one information box that starts with its runtime error number,
        // sends nothing and leaves the label on Sheet1 R1C1.
        QTest::newRow("a sheet that is no number")
            << 31 << 52 << QStringList { "x", "1", "1" } << "" << "Excel|Sheet1" << "R1C1" << "実行時エラー '13':";
        // A row of 40000 is past the Integer range, so the expected box starts with error 6.
        QTest::newRow("a row past the Integer range")
            << 32 << 53 << QStringList { "1", "40000", "1" } << "" << "Excel|Sheet1" << "R1C1" << "実行時エラー '6':";
        QTest::newRow("a sheet that does not exist")
            << 33 << 51 << QStringList { "9", "1", "1" } << "" << "Excel|Sheet1" << "R1C1" << "実行時エラー '282':";
    }
    void ddeButtons()
    {
        QFETCH(int, button);
        QFETCH(int, example);
        QFETCH(QStringList, fields);
        QFETCH(QString, sent);
        QFETCH(QString, topic);
        QFETCH(QString, item);
        QFETCH(QString, box);
        Form1& f = *form;
        // Each row starts DDE and then clears the LinkOpen boxes, so the box count that follows
        // covers only the button press.
        startDde();
        stand->boxes().boxes.clear();
        testing::fillLinkExample(f, example, fields);
        // Text1 is given a value so the check below can prove that Set empties it, even on rows
        // that end in an error.
        f.Text(1).setText(QStringLiteral("before"));
        testing::act(f, "button " + QString::number(button));
        // Waits for the boxes the button may raise before the sheet log and the label are read.
        testing::settleBoxes(stand->boxes());
        QCOMPARE(sheet->log.join(u'\n'), sent);
        // For example, button 33 gives index 2, which is Label20(1).
        vb::Label& label = f.studied(button - 31);
        QCOMPARE(label.linkTopic(), topic);
        QCOMPARE(label.linkItem(), item);
        QCOMPARE(f.Text(1).text(), QString()); // Set empties the fields first
        if (box.isEmpty()) {
            QVERIFY(stand->boxes().boxes.empty());
        } else {
            QCOMPARE(stand->boxes().boxes.size(), size_t(1));
            QVERIFY(stand->boxes().boxes.front().prompt.startsWith(box));
            QCOMPARE(stand->boxes().boxes.front().style, int(vb::vbInformation));
        }
        QVERIFY(vb::shownErrors().empty());
    }

    // Text7 keeps the "1" written by the DDE start, so the request goes to Sheet1. With row 2 and
    // column 2 it fetches the preset cell R2C2 into Label10's caption and moves the link item
    // there.
    void linkRequestBringsTheCell()
    {
        Form1& f = *form;
        startDde();
        sheet->cells[QStringLiteral("Sheet1!R2C2")] = vb::link::LinkValue::ofText(QStringLiteral("hello"));
        f.Option(53).setValue(true);
        f.Text8.setText(QStringLiteral("2"));
        f.Text9.setText(QStringLiteral("2"));
        testing::act(f, "button 31");
        QCOMPARE(f.Label10.caption(), QStringLiteral("hello"));
        QCOMPARE(f.Label10.linkItem(), QStringLiteral("R2C2"));
    }

    void aLabelWithoutLinkOnlyRunsSet()
    {
        Form1& f = *form;
        // No DDE start is made here. Command31 only applies the Combo(2) drop mode and empties
        // Text3; it shows no box and does not read Text7.
        f.Combo(2).setText(QStringLiteral("1-手動"));
        f.Text(3).setText(QStringLiteral("x"));
        f.Text7.setText(QStringLiteral("not read"));
        vb::fire(f.Command31.Click);
        QCOMPARE(f.Label10.oleDropMode(), 1);
        QCOMPARE(f.Text(3).text(), QString());
        QVERIFY(stand->boxes().boxes.empty());
    }

    void cellChangesReachTheLabels()
    {
        Form1& f = *form;
        startDde();
        stand->boxes().boxes.clear();
        // Changing Sheet1 R1C1 reaches each label by its mode: Label20(1), in mode 1, takes the
        // value by itself; Label10, in mode 2, keeps its caption; Label20(0), in mode 3, only
        // reports LinkNotify.
        sheet->set(QStringLiteral("Sheet1"), QStringLiteral("R1C1"), vb::link::LinkValue::ofText(QStringLiteral("42")));
        testing::settleBoxes(stand->boxes(), 1);
        // The automatic update arrives asynchronously, so the test polls for up to 20000 ms
        // instead of reading the caption once.
        QTRY_COMPARE_WITH_TIMEOUT(f.Label20(1).caption(), QStringLiteral("42"), 20000); // automatic
        QCOMPARE(f.Label10.caption(), QStringLiteral("Label10")); // manual
        QCOMPARE(stand->boxes().prompts(), QStringList { "Label20(0)_LinkNotifyイベントが発生しました。" });
        QCOMPARE(f.Text(2).text(), QStringLiteral("Label20(0)_LinkNotify DDE 通信 のデータが変更されました。"));
        QVERIFY(f.Option(8).value());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[LinkNotifyの説明と主要ポイント]")));

        // After Reset the links stay: the link item's prompt box comes first, then the event's box.
        testing::act(f, "button 101");
        stand->boxes().boxes.clear();
        sheet->set(QStringLiteral("Sheet1"), QStringLiteral("R1C1"), vb::link::LinkValue::ofText(QStringLiteral("43")));
        testing::settleBoxes(stand->boxes(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(f.Label20(1).caption(), QStringLiteral("43"), 20000);
        QCOMPARE(stand->boxes().prompts(), (QStringList { "LinkNotifyイベント\r\r[Excelの起動]キーを押してください。",
                                                  "Label20(0)_LinkNotifyイベントが発生しました。" }));
    }

    void linkErrorOfAnUpdateThatCannotBeShown()
    {
        Form1& f = *form;
        startDde();
        stand->boxes().boxes.clear();
        // A 4 by 4 picture sent to Sheet1 R1C1 cannot be shown by Label20(1), the automatic label.
        // It must report LinkError in Text3, select option 7 and show a box giving error number 8.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        sheet->set(QStringLiteral("Sheet1"), QStringLiteral("R1C1"), vb::link::LinkValue::ofPicture(picture));
        testing::settleBoxes(stand->boxes(), 1);
        QCOMPARE(f.Text(3).text(), QStringLiteral("Label20(1)_LinkError DDE 通信 エラーが発生しました。"));
        QVERIFY(stand->boxes().prompts().contains(
            QStringLiteral("Microsoft Excel との \r\rDDE 通信 エラーが発生しました。\r\rエラー番号は8です\uFF61 ")));
        QVERIFY(f.Option(7).value());
    }

    void closingTheSheetEndsTheLinks()
    {
        Form1& f = *form;
        startDde();
        stand->boxes().boxes.clear();
        // Closing the sheet's server ends all three links. One LinkClose box per label is awaited,
        // and Text4 ends up with the last label's message.
        sheet->server.close();
        testing::settleBoxes(stand->boxes(), 3);
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Label10_LinkCloseイベントが発生しました。", "Label20(0)_LinkCloseイベントが発生しました。",
                                                  "Label20(1)_LinkCloseイベントが発生しました。" }));
        QCOMPARE(f.Text(4).text(), QStringLiteral("Label20(1)_LinkClose DDE 通信 が終了しました。"));
        // A method on the closed link: an information box, and the program goes on.
        stand->boxes().boxes.clear();
        // Button 31 on the closed link must not stop the program: exactly one information box
        // starting with error 293 appears.
        testing::act(f, "button 31");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QVERIFY(stand->boxes().boxes.front().prompt.startsWith(QStringLiteral("実行時エラー '293':")));
        QCOMPARE(stand->boxes().boxes.front().style, int(vb::vbInformation));
    }

    // A DDE start that fails shows the error in an information box and leaves the lesson as Reset
    // leaves it: nothing linked, no field under a link caption, the usage examples back, both flags
    // "0", so that a link item asks for the start again.
    void ddeStartFails_data()
    {
        QTest::addColumn<bool>("noProgram");
        QTest::addColumn<QString>("error");
        QTest::newRow("no spreadsheet program") << true << QStringLiteral("実行時エラー '53':");
        QTest::newRow("nobody answers") << false << QStringLiteral("実行時エラー '282':");
    }
    void ddeStartFails()
    {
        QFETCH(bool, noProgram);
        QFETCH(QString, error);
        Form1& f = *form;
        // VBW_SHEET is restored right after the button press and before any check, so a failing
        // QCOMPARE cannot leave the changed value behind for later tests.
        const QByteArray saved = qgetenv("VBW_SHEET");
        if (noProgram)
            qputenv("VBW_SHEET", "/nonexistent/sheet");
        else
            f.Label10.setLinkTimeout(5); // half a second instead of five
        testing::act(f, "button 103");
        qputenv("VBW_SHEET", saved);
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QVERIFY(stand->boxes().boxes.front().prompt.startsWith(error));
        QCOMPARE(stand->boxes().boxes.front().style, int(vb::vbInformation));
        QVERIFY(vb::shownErrors().empty());
        for (vb::Control* c : std::initializer_list<vb::Control*> { &f.Label10, &f.Label20(0), &f.Label20(1), &f.Picture50 })
            QCOMPARE(c->linkMode(), 0);
        QCOMPARE(f.Command(103).tag(), QStringLiteral("0"));
        QCOMPARE(f.Command105.tag(), QStringLiteral("0"));
        QCOMPARE(f.Frame2.top(), 50.0);
        // The state after the failure is snapshotted and compared with the state after Reset.
        // There must be no differences, which shows the failed start already leaves the lesson as
        // Reset does.
        const storm::Snapshot failed = storm::snapshot(f);
        testing::act(f, "button 101");
        QCOMPARE(storm::differences(failed, storm::snapshot(f)), QStringList());
        // With both flags back at "0", choosing item 9 again adds a second box asking for the
        // start.
        testing::act(f, "item 9");
        QCOMPARE(stand->boxes().boxes.size(), size_t(2));
        QVERIFY(stand->boxes().boxes[1].prompt.startsWith(QStringLiteral("LinkOpen")));
        QVERIFY(stand->boxes().boxes[1].prompt.contains(QStringLiteral("[Excelの起動]キーを押してください。")));
    }

private:
    // The SheetStandIn is created only on the first call and then reused, so a second start in one
    // test talks to the same sheet, with its log and cells intact.
    void startDde()
    {
        if (!sheet)
            sheet = std::make_unique<testing::SheetStandIn>();
        testing::act(*form, "button 103");
    }

    // Gives access to the sheet's sent log, its preset cells, set() for changing a cell, and the
    // server that a test can close; cleanup drops it after the form.
    std::unique_ptr<testing::SheetStandIn> sheet;
};

// The test class is run through testing::runWithSheetStandIn rather than a plain QTest main.
int main(int argc, char** argv) { return testing::runWithSheetStandIn<CaptionwatchTest>(argc, argv); }

#include "test_captionwatch.moc"
