// docwatch on a copy of the sample tree: actions on the real widgets in, exact field texts out.
#include "form1.h"
#include "listlessontest.h"
#include "scenario.h"

using namespace lesson;
using testing::act;
using testing::count;
using testing::on;

namespace {
// The three lists' names as the handlers write them into the result fields; F0 and F1 are the two
// members of the File20 array, and every on() and count() expectation below is built from these.
const QString F10 = QStringLiteral("File10"), F0 = QStringLiteral("File20(0)"), F1 = QStringLiteral("File20(1)");
const QString Grey = QStringLiteral("14737632"); // &H00E0E0E0&
} // namespace

// Each private slot runs between init and cleanup, so every test function, and every data row of a
// data-driven one, starts from a fresh copy of the sample tree, the test's own drives, an empty
// error list and a newly opened form.
class DocwatchTest : public QObject, public testing::ListLessonFixture<docwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { openOnSample(); }
    // Closes the form before dropping the drag session, then puts back the volumes kept in machine
    // and only then deletes the tree copy the lists were showing.
    void cleanup() { closeSample(); }

    // The three lists sit in one row at 90-unit steps, 80 wide: lefts 370, 460 and 550, leaving
    // 10-unit gaps. Each starts on the sample root with its own colour. Tag "0" on Command(104) is
    // the OLE mode being off; oleLayoutAndSet shows it turning to "1".
    void startState()
    {
        docwatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("docwatch"));
        // Indexed like studied(who): 0x00E0E0E0 is File10's colour, which the drop tests expect
        // back wherever no recolouring happens.
        const uint32_t colours[3] = { 0x00E0E0E0, 0x00C0E0FF, 0x00FFC0C0 };
        for (int who = 0; who < 3; ++who) {
            vb::FileListBox& l = f.studied(who);
            QCOMPARE(l.left(), 370.0 + 90 * who);
            QCOMPARE(l.top(), 220.0);
            QCOMPARE(l.width(), 80.0);
            QCOMPARE(l.height(), 80.0);
            QCOMPARE(l.backColor(), colours[who]);
            QCOMPARE(l.path(), tree->root());
            QCOMPARE(l.listCount(), 3); // one.txt, three.dat, two.txt: no ".hidden.txt"
        }
        testing::checkResultFieldPlaces(f, 3);
        QCOMPARE(f.Text9.top(), Parked);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
    }

    // Each row feeds runScenario a list of actions and the result-field texts expected afterwards,
    // first field first. "item 6" selects KeyDown, so a plain click writes nothing. Shift and Ctrl
    // together give Shift=3, the two key bits 1 and 2 added. Key "a" reports code 65 with the
    // letter A. あ is 0x82A0 in the Japanese ANSI page, which as a signed 16-bit value is 33440 -
    // 65536 = -32096. Pressing Set twice on an unchanged pattern still counts 2.
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("a click selects and counts")
            << QStringList { "entry File10 one.txt", "entry File10 two.txt" } << QStringList { on(F10, "Click"), count(F10, 2) };
        QTest::newRow("each list counts its own")
            << QStringList { "entry File20(0) one.txt", "entry File20(0) two.txt", "entry File20(1) one.txt" }
            << QStringList { on(F1, "Click"), count(F1, 1) };
        QTest::newRow("gated by the item") << QStringList { "item 6", "entry File10 one.txt" } << QStringList { "", "", "" };
        QTest::newRow("Shift and Ctrl held: Shift wins")
            << QStringList { "item 6", "key File10 a shift ctrl" }
            << QStringList { "Shiftキーが押されました。", "Shift=3が押されました。", count(F10, 1) };
        QTest::newRow("a plain key")
            << QStringList { "item 8", "key File20(0) a" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", count(F0, 1) };
        QTest::newRow("a Japanese character")
            << QStringList { "item 7", "char File10 あ" } << QStringList { "文字は あ", "ANSIコードは-32096です。", count(F10, 1) };
        QTest::newRow("double click")
            << QStringList { "item 2", "dblentry File20(1) two.txt" } << QStringList { on(F1, "DblClick"), count(F1, 1) };
        QTest::newRow("PathChange, twice")
            << QStringList { "item 19", "text Text9 a", "button 102", "text Text9 b", "button 102" }
            << QStringList { on(F10, "PathChange"), count(F10, 2) };
        QTest::newRow("PatternChange keeps the typed pattern")
            << QStringList { "item 20", "text Text3 *.txt", "button 102", "button 102" }
            << QStringList { on(F10, "PatternChange"), count(F10, 2), "*.txt" };
        QTest::newRow("Validate on leaving File10 for File20(0)")
            << QStringList { "item 22", "focus File10", "focus File20(0)" }
            << QStringList { F10 + QStringLiteral(" の上でValidateイベントが発生しました。"), count(F10, 1) };
        // Moving from File20(0) to File20(1) logs nothing. The Validate explanation, checked at
        // the end of explanations, gives File20(1).CausesValidation = False.
        QTest::newRow("no Validate on the way to File20(1)")
            << QStringList { "item 22", "focus File20(0)", "focus File20(1)" } << QStringList { "", "" };
        QTest::newRow("Set with the Click item and the OLE mode off changes nothing")
            << QStringList { "entry File10 one.txt", "button 102" } << QStringList { on(F10, "Click"), count(F10, 1) };
        // Combo(2+2i) is the drop row of list i, so Combo4 is File20(0)'s. Label40 starts a drag
        // from File10, and the six fields take the OLE events in a fixed order, leaving Text2
        // empty. In the next row File20(1) still has drop mode 0, so fields 4 and 5 stay empty. In
        // the last row, the trailing blank in the selector text keeps File20(0) from taking drops.
        QTest::newRow("OLE mode: a drop recolours")
            << QStringList { "button 104", "text Combo4 1-手動", "button 102", "link 40", "oleover File20(0)", "oledrop File20(0)" }
            << QStringList { on(F10, "OLEStartDrag"), "", on(F10, "OLEGiveFeedback"), on(F0, "OLEDragOver"),
                             on(F0, "OLEDragDrop"), on(F10, "OLECompleteDrag") };
        QTest::newRow("OLE mode: no drop where OLEDropMode is 0")
            << QStringList { "button 104", "link 50", "oleover File20(1)", "oledrop File20(1)" }
            << QStringList { on(F0, "OLEStartDrag"), "", on(F0, "OLEGiveFeedback"), "", "", on(F0, "OLECompleteDrag") };
        QTest::newRow("OLE mode: a selector text with a blank after it changes nothing")
            << QStringList { "button 104", "text Combo4 1-手動 ", "button 102", "link 40", "oleover File20(0)", "oledrop File20(0)" }
            << QStringList { on(F10, "OLEStartDrag"), "", on(F10, "OLEGiveFeedback"), "", "", on(F10, "OLECompleteDrag") };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    // Combo2 is File10's drop row. 99999999999 is past a Long's 2147483647. 16777216 is 0x1000000,
    // one past the largest colour 0xFFFFFF. So only 255 recolours, giving 0x000000FF. The last row
    // drags File10 onto itself through Label40.
    void dropsRecolourOnlyWithColours_data()
    {
        QTest::addColumn<QString>("drop");
        QTest::addColumn<uint>("colour");
        QTest::newRow("a colour") << "in File10 255" << 0x000000FFu;
        QTest::newRow("no number") << "in File10 abc" << 0x00E0E0E0u;
        QTest::newRow("past a Long") << "in File10 99999999999" << 0x00E0E0E0u;
        QTest::newRow("no colour") << "in File10 16777216" << 0x00E0E0E0u;
        QTest::newRow("no text") << "in-notext File10" << 0x00E0E0E0u;
        QTest::newRow("onto itself") << "link 40,oleover File10,oledrop File10" << 0x00E0E0E0u;
    }
    // Whatever arrives, the drop is reported in Text5 and nothing breaks; the colour changes only
    // for a colour.
    void dropsRecolourOnlyWithColours()
    {
        QFETCH(QString, drop);
        QFETCH(uint, colour);
        // OLE mode on, File10's drop row set to manual, and Set applied, so File10 takes drops
        // before the drop actions run.
        for (const QString& a : { QStringLiteral("button 104"), QStringLiteral("text Combo2 1-手動"), QStringLiteral("button 102") })
            act(*form, a);
        // A row may hold several actions joined by commas, as the drag of File10 onto itself does.
        for (const QString& a : drop.split(','))
            act(*form, a);
        QCOMPARE(form->Text(5).text(), on(F10, "OLEDragDrop"));
        QCOMPARE(form->File10.backColor(), colour);
        // openOnSample clears the shown errors, so any error raised while handling the drop would
        // show up here.
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // A path or pattern the list refuses: the error box, nothing changed, no event; the program goes on.
    void refusedInputs_data()
    {
        // Item 19 (PathChange) takes its input from Text9 and item 20 (PatternChange) from Text3.
        // Error 76 covers a missing folder, a file name and a trailing CR LF. Error 380 covers a
        // slash or a tab in the pattern.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("box");
        const QString e76 = QStringLiteral("実行時エラー '76':\r\rパスが見つかりません。");
        QTest::newRow("missing folder") << 19 << "nope" << e76;
        QTest::newRow("a file") << 19 << "one.txt" << e76;
        QTest::newRow("Enter's CR LF after it") << 19 << "a\r\n" << e76;
        QTest::newRow("a slash in the pattern") << 20 << "a/b" << QStringLiteral("実行時エラー '380':\r\rプロパティの値が不正です。");
        QTest::newRow("a control character") << 20 << "*.txt\t" << QStringLiteral("実行時エラー '380':\r\rプロパティの値が不正です。");
    }
    void refusedInputs()
    {
        QFETCH(int, item);
        QFETCH(QString, input);
        QFETCH(QString, box);
        // The OLE mode is turned on first because selecting an item with the mode off shows a
        // prompt box (see promptBoxOnlyWithTheModeOff). With it on, the error is the only box
        // compared below.
        act(*form, "button 104");
        act(*form, QStringLiteral("item %1").arg(item));
        (item == 19 ? form->Text9 : form->Text(3)).setText(input);
        act(*form, "button 102");
        QCOMPARE(stand->boxes().prompts(), QStringList { box });
        QCOMPARE(fields(2), (QStringList { "", "" }));
        QCOMPARE(form->File10.path(), tree->root());
        QCOMPARE(form->File10.pattern(), QStringLiteral("*.*"));
        QCOMPARE(form->File10.listCount(), 3);
        // The program goes on: the next Set with a good value is logged as the first.
        (item == 19 ? form->Text9 : form->Text(3)).setText(item == 19 ? "a" : "*.dat");
        // A good value after the refused one counts 1, so the refusal was not counted and the
        // program still runs.
        act(*form, "button 102");
        QCOMPARE(fields(2), (QStringList { on(F10, item == 19 ? "PathChange" : "PatternChange"), count(F10, 1) }));
    }

    // Turning the OLE mode on clears all 22 items. Each list gets a drag link at top 305, a
    // drag-mode combo Combo(1+2i) at 340 and a drop-mode combo Combo(2+2i) at 385. The captions
    // are padded differently: three blanks, two blanks, then an ideographic space.
    void oleLayoutAndSet()
    {
        docwatch::Form1& f = *form;
        act(f, "button 104");
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        for (int n = 1; n <= 22; ++n)
            QVERIFY(!f.Option(n).value());
        const QString names[3] = { "File10   OLEDragスタート", "File20(0)  OLEDragスタート", QStringLiteral("File20(1)\u3000OLEDragスタート") };
        vb::Label* links[3] = { &f.Label40, &f.Label50, &f.Label51 };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(links[i]->top(), 305.0);
            QCOMPARE(links[i]->caption(), names[i]);
            QCOMPARE(f.Combo(1 + 2 * i).top(), 340.0);
            QCOMPARE(f.Combo(1 + 2 * i).text(), QStringLiteral("0-手動"));
            QCOMPARE(f.Combo(2 + 2 * i).top(), 385.0);
            QCOMPARE(f.Combo(2 + 2 * i).text(), QStringLiteral("0-なし"));
        }
        QCOMPARE(f.Label(4).caption(), QStringLiteral("OLEDragOver"));
        QCOMPARE(f.Text(6).top(), 175.0);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.OLE..の説明\r\n    - 各コントロール File10,File20(0),File20(1)")));

        // Set in the OLE mode applies both rows and leaves no item selected after a drag.
        act(f, "text Combo5 1-自動");
        // Combo5 and Combo6 are File20(1)'s drag and drop rows. Set applies both, giving mode 1
        // for each.
        act(f, "text Combo6 1-手動");
        act(f, "button 102");
        QCOMPARE(f.File20(1).oleDragMode(), 1);
        QCOMPARE(f.File20(1).oleDropMode(), 1);
        // Dropping File10's drag onto File20(1) leaves item 13 (OLECompleteDrag) selected. The
        // following Set clears it and item 18, and empties all six fields.
        act(f, "link 40");
        act(f, "oledrop File20(1)");
        QVERIFY(f.Option(13).value());
        act(f, "button 102");
        QVERIFY(!f.Option(13).value() && !f.Option(18).value());
        QCOMPARE(fields(), (QStringList { "", "", "", "", "", "" }));

        // Reset keeps what Set and the drop gave the lists.
        act(f, "text Text3 *.txt");
        // After Reset the OLE mode is off and Label40 is parked. File20(1) keeps the drop mode
        // from Set and the 0x00E0E0E0 the drop gave it in place of its own 0x00FFC0C0.
        act(f, "button 101");
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QCOMPARE(f.Label40.top(), Parked);
        QCOMPARE(f.File20(1).oleDropMode(), 1);
        QCOMPARE(f.File20(1).backColor(), 0x00E0E0E0u);
        QCOMPARE(f.Text(200).text().section("\r\n", 0, 0), QStringLiteral("1.[Clickの説明と主要ポイント]"));
    }

    // With the mode off, selecting item 13 shows one information box and its explanation. With the
    // mode on, selecting item 14 adds no box and the pane shows the OLE explanation.
    void promptBoxOnlyWithTheModeOff()
    {
        act(*form, "item 13");
        QCOMPARE(stand->boxes().prompts(),
                 QStringList { "OLECompleteDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。" });
        QCOMPARE(stand->boxes().boxes[0].style, int(vb::vbInformation));
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[OLECompleteDragの説明と主要ポイント]")));
        act(*form, "button 104");
        act(*form, "item 14");
        QCOMPARE(stand->boxes().prompts().size(), 1);
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.OLE..の説明")));
    }

    // A list that takes drops keeps taking them after Reset: each OLE event then selects its item,
    // which explains itself and shows its box.
    void outsideDropAfterReset()
    {
        // File10 takes drops manually, and Reset then turns the OLE mode off without clearing
        // that.
        for (const char* a : { "button 104", "text Combo2 1-手動", "button 102", "button 101" })
            act(*form, a);
        // An outside drop of "255" onto File10 brings up two boxes, DragOver's and then
        // DragDrop's, and recolours File10 to 0x000000FF.
        act(*form, "in File10 255");
        QCOMPARE(stand->boxes().prompts().size(), 2);
        QVERIFY(stand->boxes().prompts()[0].startsWith(QStringLiteral("OLEDragOverイベント\r\r")));
        QVERIFY(stand->boxes().prompts()[1].startsWith(QStringLiteral("OLEDragDropイベント\r\r")));
        QCOMPARE(form->File10.backColor(), 0x000000FFu);
    }

    void explanations_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("s1");
        QTest::addColumn<QString>("s2");
        QTest::addColumn<QString>("s3");
        // Each item's own prefixes, section by section (listlessontest.h spells them).
        const char* const mouse = "44mTTTmTTT4";
        const char* const sections[22][3] = { { "44", "44", "44" }, { "44", "44", "44" }, { "444", "1424", "444" },
                                              { "44", "4", "44TTTT4" }, { "444", "4", "44" }, { "44", "4", "44TTTTT4" },
                                              { "44", "4", "444" }, { "44", "4", "44TTTTT4" }, { "333", "3", "33" },
                                              { "44", "4", mouse }, { "44", "4", mouse }, { "44", "4", mouse },
                                              { "44", "4", "44" }, { "4", "4", "444" }, { "4", "4", "444" },
                                              { "4", "44", "4444" }, { "444", "44", "44" }, { "444", "1424", "44" },
                                              { "4", "4", "4" }, { "4", "4", "4" }, { "4", "n", "4" }, { "444", "4", "44TTT4" } };
        const char* events[22] = { "Click", "DblClick", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp",
                                   "LostFocus", "MouseDown", "MouseMove", "MouseUp", "OLECompleteDrag", "OLEDragDrop",
                                   "OLEDragOver", "OLEGiveFeedback", "OLESetData", "OLEStartDrag", "PathChange",
                                   "PatternChange", "Scroll", "Validate" };
        for (int n = 1; n <= 22; ++n) {
            const QString event = QString::fromLatin1(events[n - 1]);
            // Only PathChange and PatternChange have a blank between the event name and の説明 in
            // their headings, which their captions lack; explanations adds that blank back before
            // comparing.
            const QString gap = n == 19 || n == 20 ? QStringLiteral(" ") : QString();
            QTest::newRow(qPrintable(event)) << n << QStringLiteral("1.[") + event + gap + QStringLiteral("の説明と主要ポイント]")
                                             << QString::fromLatin1(sections[n - 1][0]) << QString::fromLatin1(sections[n - 1][1])
                                             << QString::fromLatin1(sections[n - 1][2]);
        }
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(QString, heading);
        QFETCH(QString, s1);
        QFETCH(QString, s2);
        QFETCH(QString, s3);
        // mid(3) drops "1.[" and section keeps the text before の説明. For item 1,
        // "1.[Clickの説明と主要ポイント]" yields "Click"; for item 19 it yields "PathChange " with its
        // blank.
        QCOMPARE(form->Option(item).caption() + (item == 19 || item == 20 ? " " : ""), heading.mid(3).section("の説明", 0, 0));
        form->Option(item).setValue(true);
        form->ShowEventExplanation();
        testing::checkSections(form->Text(200).text(), heading, { s1, s2, s3 });
        // Validate's legend line has four blanks, a hyphen and seven blanks, one of the T lines in
        // its third section "44TTT4".
        if (item == 22)
            QVERIFY(form->Text(200).text().contains(QStringLiteral("\r\n    -       File20(1).CausesValidation = False")));
    }
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DocwatchTest)
#include "test_docwatch.moc"
