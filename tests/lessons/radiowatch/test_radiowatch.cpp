// radiowatch driven through its real widgets: what the OptionButton lesson adds to the shared
// routines (DblClick, the Validate item, the graphical option button, its own prompt line).
#include "form1.h"
#include "oledragscript.h"
#include "lessonfixture.h"
#include "scenario.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace lesson;
using testing::act;
namespace script = vb::ole::script;

// Checks radiowatch's OptionButton lesson by driving its real widgets with act strings and reading
// the controls back: the start layout, event scenarios per item, the Validate item, the group of
// three option buttons with the graphical Option120(1), OLE mode and the explanation texts. The
// ShownLesson base supplies form, stand, open, close and runScenario; init and cleanup open and
// close the form around every slot and data row. Several tests depend on the order of button
// actions: "button 104" enters OLE mode, "button 102" applies the selectors, and choosing an event
// item leaves the mode. The OLE drag test opens a script Session so the pointer's way is scripted
// while the link itself is clicked.
class RadiowatchTest : public QObject, public testing::ShownLesson<radiowatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        radiowatch::Form1& f = *form;
        // The home row check takes the window title, a value of 80, the three captions with their
        // runs of blanks kept as they are, and one colour per control.
        testing::checkHomeRow(f, QStringLiteral("radiowatch"), 80.0,
                              { QStringLiteral("Option110"), QStringLiteral("Option120       (0)"), QStringLiteral("Option120       (1)") },
                              { 0x0080FF80, 0x008080FF, 0x00FFFF80 });
        QCOMPARE(f.Label(100).left(), 210.0);
        // No option button of the group is selected at start.
        for (vb::OptionButton* o : { &f.Option110, &f.Option120(0), &f.Option120(1) })
            QCOMPARE(o->value(), false);
        // Option120(1) is drawn as a button, the other two with a circular mark.
        QCOMPARE(f.Option120(1).style(), 1);
        // qobject_cast yields null for any other class, so these checks prove the style-1 button
        // is backed by a QPushButton and the two style-0 ones by QRadioButtons.
        QVERIFY(qobject_cast<QPushButton*>(f.Option120(1).widget()));
        QVERIFY(qobject_cast<QRadioButton*>(f.Option110.widget()));
        QVERIFY(qobject_cast<QRadioButton*>(f.Option120(0).widget()));
        // The style captions over them, two lines joined by a lone CR.
        const char* styles[3] = { "      Style = 0\r          標準", "      Style = 0\r          標準",
                                  "      Style = 1\r      グラフィック" };
        // Labels 1 to 3 sit at top 220, lefts 370, 460 and 550 (90 apart), width 90 except 100 for
        // the third; their lone CR becomes exactly one '\n' in the QLabel text.
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(f.Label(i).caption(), QString::fromUtf8(styles[i - 1]));
            QCOMPARE(f.Label(i).top(), 220.0);
            QCOMPARE(f.Label(i).left(), 370.0 + 90 * (i - 1));
            QCOMPARE(f.Label(i).width(), i == 3 ? 100.0 : 90.0);
            QCOMPARE(f.Label(i).height(), 25.0);
            QCOMPARE(static_cast<QLabel*>(f.Label(i).widget())->text().count('\n'), 1);
        }
        // The OLE-mode labels 4 to 6 and Label40 stay parked outside OLE mode.
        for (int i = 4; i <= 6; ++i)
            QCOMPARE(f.Label(i).top(), Parked);
        QCOMPARE(f.Label40.top(), Parked);
        testing::checkResultFieldPlaces(f);
        testing::checkFieldsEmptySelectorsParked(f);
        // All six selectors start with empty lists; they are filled only in OLE mode.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.Combo(i).listCount(), 0);
        // 338 characters, the same length the explanation rows give item 1.
        QCOMPARE(f.Text(200).text().size(), 338);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        // Event item 1 and Option51 are the ones set at start.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        // The Validate item sits far below the others, at top 2800.
        QCOMPARE(f.Option(19).caption(), QStringLiteral("Validate"));
        QCOMPARE(f.Option(19).top(), 2800.0);
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

        const QString o10 = QStringLiteral("Option110"), o0 = QStringLiteral("Option120(0)"), o1 = QStringLiteral("Option120(1)");
        // Under item 2 a double click logs DblClick alone and counts 1.
        QTest::newRow("a double click reports the DblClick alone")
            << QStringList { "item 2", "dblclick Option110" }
            << QStringList { o10 + " の上でDblClickされました。", o10 + " 上での回数= 1", "" };
        QTest::newRow("DblClick on the graphical option button")
            << QStringList { "item 2", "dblclick Option120(1)", "dblclick Option120(1)" }
            << QStringList { o1 + " の上でDblClickされました。", o1 + " 上での回数= 2", "" };
        // Under item 1 a double click is logged as one Click, count 1.
        QTest::newRow("Click of a double click")
            << QStringList { "item 1", "dblclick Option120(0)" }
            << QStringList { o0 + " の上でClickされました。", o0 + " 上での回数= 1", "" };
        // Click is counted even on an already selected button: three clicks on Option120(1) give
        // 3, the click on Option110 between them counts for Option110.
        QTest::newRow("Click also when already selected")
            << QStringList { "click Option120(1)", "click Option120(1)", "click Option110", "click Option120(1)" }
            << QStringList { o1 + " の上でClickされました。", o1 + " 上での回数= 3", "" };
        // Moving from Option110 to Option120(0), which causes validation, raises Validate on
        // Option110.
        QTest::newRow("Validate toward a control that causes validation")
            << QStringList { "item 19", "click Option110", "click Option120(0)" }
            << QStringList { o10 + " の上でValidateイベントが発生しました。", o10 + " 上での回数= 1", "" };
        // Option120(1) does not cause validation, so leaving Option110 for it logs nothing.
        QTest::newRow("no Validate toward Option120(1)")
            << QStringList { "item 19", "click Option110", "click Option120(1)" }
            << QStringList { "", "", "" };
        QTest::newRow("Validate of Option120(1) itself")
            << QStringList { "item 19", "click Option120(1)", "click Option110" }
            << QStringList { o1 + " の上でValidateイベントが発生しました。", o1 + " 上での回数= 1", "" };
        // Tab and focus set by code both count; the fields end with Option110 at count 1.
        QTest::newRow("Validate by Tab and by code")
            << QStringList { "item 19", "tab Option120(0)", "focus Option110", "focus Option120(0)" }
            << QStringList { o10 + " の上でValidateイベントが発生しました。", o10 + " 上での回数= 1", "" };
        // Under item 10 MouseDown fills three fields; "{XY ...}" stands for the coordinates line
        // of the named control, not a literal text.
        QTest::newRow("MouseDown on the graphical option button")
            << QStringList { "item 10", "press Option120(1)" }
            << QStringList { o1 + " の上でMouseDownされました。", "{XY Option120(1)}", o1 + " 上での回数= 1" };
        // KeyDown of A gives code 65 and Shift 0; KeyPress of the same key gives lowercase a, ANSI
        // 97.
        QTest::newRow("KeyDown")
            << QStringList { "item 6", "keydown Option120(0) A" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", o0 + " 上での回数= 1" };
        QTest::newRow("KeyPress")
            << QStringList { "item 7", "key Option110 A" }
            << QStringList { "文字は a", "ANSIコードは97です。", o10 + " 上での回数= 1" };
        // Under item 3 the graphical button drags onto Option110, which reports the DragDrop.
        QTest::newRow("the graphical one drags after DragDrop")
            << QStringList { "item 3", "drag Option120(1) Option110" }
            << QStringList { o10 + " の上にDragDropされました。", "{XY Option110}", o10 + " 上での回数= 1" };
        // After item 4 and then item 1, a click on the graphical button logs Click again with
        // count 1.
        QTest::newRow("and clicks again after Click")
            << QStringList { "item 4", "item 1", "click Option120(1)" }
            << QStringList { o1 + " の上でClickされました。", o1 + " 上での回数= 1", "" };
        QTest::newRow("GotFocus")
            << QStringList { "item 5", "click Option120(1)" }
            << QStringList { o1 + " がフォーカスを持っています。", o1 + " 上での回数= 1", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    // Six rounds of Validate leave the focus on Option120(0) each time and count 6: the handler
    // never cancels the focus change.
    void validateNeverKeepsTheFocus()
    {
        radiowatch::Form1& f = *form;
        act(f, "item 19");
        for (int i = 0; i < 6; ++i) {
            act(f, "click Option110");
            act(f, "click Option120(0)");
        }
        QCOMPARE(f.activeControl(), &f.Option120(0));
        QCOMPARE(f.Text(2).text(), QStringLiteral("Option110 上での回数= 6"));
    }

    void theValidateItem()
    {
        radiowatch::Form1& f = *form;
        // Enter OLE mode, set selectors 2, 4 and 6 to manual, apply them, leave for item 4, type
        // into Text4, then choose the Validate item.
        act(f, "button 104");
        for (int c : { 2, 4, 6 })
            f.Combo(c).setText(QStringLiteral("1-手動"));
        act(f, "button 102");
        act(f, "item 4");
        act(f, "text Text4 x");
        act(f, "item 19");
        // After these steps Option120(0)'s drop mode is 0 while the other two stay at 1, and only
        // Option120(1) stops causing validation; no button keeps a drag mode.
        QCOMPARE(f.Option110.oleDropMode(), 1);
        QCOMPARE(f.Option120(0).oleDropMode(), 0);
        QCOMPARE(f.Option120(1).oleDropMode(), 1);
        QCOMPARE(f.Option110.causesValidation(), true);
        QCOMPARE(f.Option120(0).causesValidation(), true);
        QCOMPARE(f.Option120(1).causesValidation(), false);
        for (vb::OptionButton* o : { &f.Option110, &f.Option120(0), &f.Option120(1) })
            QCOMPARE(o->dragMode(), 0);
        testing::checkResultFieldPlaces(f, 3);
        // Choosing item 19 empties the text typed into Text4.
        QCOMPARE(f.Text(4).text(), QString()); // ResetLesson empties all six
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Validateの説明と主要ポイント]\r\n")));
        // The setting holds when other items are chosen, and the next OLE mode shows the cleared drop mode.
        act(f, "item 1");
        QCOMPARE(f.Option120(1).causesValidation(), false);
        act(f, "button 104");
        QCOMPARE(f.Combo(2).text(), QStringLiteral("1-手動"));
        QCOMPARE(f.Combo(4).text(), QStringLiteral("0-なし"));
    }

    void theGroupOfThree()
    {
        radiowatch::Form1& f = *form;
        // The widget's checked state follows value: the graphical button stays pressed while
        // selected and pops up when Option120(0) is chosen.
        act(f, "click Option120(1)");
        QVERIFY(f.Option120(1).value());
        QVERIFY(static_cast<QAbstractButton*>(f.Option120(1).widget())->isChecked()); // stays pressed
        act(f, "click Option120(0)");
        QVERIFY(f.Option120(0).value());
        QVERIFY(!f.Option120(1).value());
        QVERIFY(!static_cast<QAbstractButton*>(f.Option120(1).widget())->isChecked());
        // The event items keep their own group.
        QVERIFY(f.Option(1).value());
        // Reset and the items leave the selection alone, and empty the fields.
        act(f, "text Text2 x");
        // Reset and then item 6 keep Option120(0) selected but clear the typed Text2.
        act(f, "button 101");
        act(f, "item 6");
        QVERIFY(f.Option120(0).value());
        QCOMPARE(f.Text(2).text(), QString());
    }

    void oleItemWithTheModeOff()
    {
        // Item 14 outside OLE mode shows exactly one information box titled radiowatch, and the
        // prompt line repeats the box's text.
        act(*form, "item 14");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        const testing::ShownBox& box = stand->boxes().boxes.front();
        QCOMPARE(box.prompt, QStringLiteral("OLEDragDropイベント\r\rOLEキーを押してください。\r\r一連の動作として実行されます。"));
        QCOMPARE(box.style, int(vb::vbInformation));
        QCOMPARE(box.title, QStringLiteral("radiowatch"));
        QCOMPARE(form->promptText(), box.prompt);
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[OLEDragDropの説明と主要ポイント]\r\n")));
    }

    void oleModeAndBack()
    {
        radiowatch::Form1& f = *form;
        act(f, "button 104");
        // The link captions separate name and label differently: blanks for the first two, an
        // ideographic space (U+3000) for Label51.
        QCOMPARE(f.Label40.caption(), QStringLiteral("Option110   OLEDragスタート"));
        QCOMPARE(f.Label50.caption(), QStringLiteral("Option120(0)  OLEDragスタート"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Option120(1)\u3000OLEDragスタート"));
        const char* captions[6] = { "OLEStartDrag", "OLESetData", "OLEGiveFeedback", "OLEDragOver", "OLEDragDrop", "OLECompleteDrag" };
        // In OLE mode labels 1 to 6 name the six OLE events, 25 apart from top 53 (i = 1) to 178
        // (i = 6), each 140 wide.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Label(i).caption(), QString::fromLatin1(captions[i - 1]));
            QCOMPARE(f.Label(i).top(), 28.0 + 25 * i);
            QCOMPARE(f.Label(i).width(), 140.0);
        }
        QVERIFY(f.Text(200).text().contains(
            QStringLiteral("\r\n    - 各コントロール Option110,Option120(0),Option120(1)の OLEDrag & Drop\u3000動作の条件設定をします。\r\n")));
        // Entering OLE mode clears all 19 event items.
        for (int n = 1; n <= 19; ++n)
            QVERIFY(!f.Option(n).value());
        // The selectors under the links show at the height of their font.
        for (int c : { 2, 4, 6 }) {
            QCOMPARE(f.Combo(c).top(), 385.0);
            QVERIFY(f.Combo(c).widget()->height() >= f.Combo(c).widget()->sizeHint().height());
        }
        // Leaving the mode brings the style captions back over the option buttons.
        act(f, "item 12");
        QCOMPARE(f.Label(3).caption(), QStringLiteral("      Style = 1\r      グラフィック"));
        QCOMPARE(f.Label(3).top(), 220.0);
        QCOMPARE(f.Label(3).width(), 100.0);
        QCOMPARE(f.Label40.top(), Parked);
    }

    void oleDragFromALinkOntoAnOptionButton()
    {
        radiowatch::Form1& f = *form;
        // The session lives for the whole test, so the moves and the drop below follow the script.
        script::Session session;
        // Selector 4 on manual gives Option120(0) drop mode 1 before Label40 starts the drag from
        // Option110.
        testing::setOleMode(f, 4, QStringLiteral("1-手動"));
        act(f, "click Label40");
        script::moveOver(&f.Option120(0));
        script::drop(&f.Option120(0));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Option110 の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Option110 の上でOLEGiveFeedbackされました。"));
        QCOMPARE(f.Text(4).text(), QStringLiteral("Option120(0) の上でOLEDragOverされました。"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Option120(0) の上でOLEDragDropされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("Option110 の上でOLECompleteDragされました。"));
        // The drop copies the source's caption onto Option120(0) and selects item 13 without
        // showing any box.
        QCOMPARE(f.Option120(0).caption(), QStringLiteral("Option110"));
        QVERIFY(f.Option(13).value());
        QVERIFY(stand->boxes().boxes.empty());
        // OLE... gives the captions back.
        act(f, "button 104");
        QCOMPARE(f.Option120(0).caption(), QStringLiteral("Option120       (0)"));
    }

    void explanationTexts_data()
    {
        // Lines and characters per event item; the DragDrop line ends with a pointer to a companion lesson.
        testing::explanationRows({ { 9, 338 }, { 9, 363 }, { 13, 598 }, { 13, 637 }, { 9, 383 }, { 14, 578 },
                                   { 9, 401 }, { 14, 585 }, { 9, 384 }, { 17, 764 }, { 17, 769 }, { 17, 760 },
                                   { 8, 229 }, { 8, 240 }, { 8, 250 }, { 10, 359 }, { 10, 355 }, { 12, 627 },
                                   { 13, 714 } },
                                 3, QStringLiteral("(詳しくは「OptionButtonのメソッド」を参照してください。)"));
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        const QString text = testing::checkExplanation(*form, item, lines, length);
        // No explanation names a Command control, and only item 19's text holds an ideographic
        // space.
        QVERIFY(!text.contains(QStringLiteral("Command")));
        QCOMPARE(text.count(QChar(0x3000)), item == 19 ? 1 : 0);
    }

};

// QTEST_MAIN supplies main(); the .moc include is needed because Q_OBJECT is declared in this
// .cpp.
QTEST_MAIN(RadiowatchTest)
#include "test_radiowatch.moc"
