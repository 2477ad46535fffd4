// markwatch driven through its real widgets: what the CheckBox lesson adds to the shared routines
// (the Validate item, the clearing of a stray Click, the pane selection its OLECompleteDrag deletes).
#include "form1.h"
#include "oledragscript.h"
#include "lessonfixture.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using testing::act;
namespace script = vb::ole::script;

class MarkwatchTest : public QObject, public testing::ShownLesson<markwatch::Form1> {
    Q_OBJECT
private slots:
    // init and cleanup wrap every slot and every data row, so each case starts from the freshly
    // opened form that startState checks, and no marks, counts or modes carry over from an earlier
    // case.
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        markwatch::Form1& f = *form;
        // The shared home-row check takes the lesson caption, a value of 80.0, and the three check
        // boxes in the order Check10, Check20(0), Check20(1), each paired with the value at the
        // same position in the second list.
        testing::checkHomeRow(f, QStringLiteral("markwatch"), 80.0,
                              { QStringLiteral("Check10"), QStringLiteral("Check20(0)"), QStringLiteral("Check20(1)") },
                              { 0x00C0C0C0, 0x008080FF, 0x00FFFF80 });
        QCOMPARE(f.Label(100).left(), 220.0);
        // All three boxes start unchecked, so any value of 1 seen later comes from a click in that
        // test.
        for (vb::CheckBox* c : { &f.Check10, &f.Check20(0), &f.Check20(1) })
            QCOMPARE(c->value(), 0);
        QCOMPARE(f.Label40.backColor(), 0x00E0E0E0u);
        QCOMPARE(f.Label50.backColor(), 0x00C0E0FFu);
        QCOMPARE(f.Label51.backColor(), 0x00FFFFC0u);
        // The drop-mode selectors are filled at start, with nothing chosen.
        for (int c = 1; c <= 6; ++c) {
            QCOMPARE(f.Combo(c).top(), Parked);
            // Only the even selectors (2, 4 and 6) are filled, each with the two drop-mode
            // entries. The odd ones stay empty until the OLE mode is entered.
            QCOMPARE(f.Combo(c).listCount(), c % 2 == 0 ? 2 : 0);
        }
        QCOMPARE(f.Combo(4).list(0), QStringLiteral("0-なし"));
        QCOMPARE(f.Combo(4).list(1), QStringLiteral("1-手動"));
        // An index of -1 means no entry is chosen, even though the list is filled.
        QCOMPARE(f.Combo(4).listIndex(), -1);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Label(i).top(), Parked);
            QCOMPARE(f.Text(i).text(), QString());
        }
        testing::checkResultFieldPlaces(f, 3);
        // 318 characters is the Click item's explanation, since Option(1) starts on. It matches
        // the first row of explanationTexts_data.
        QCOMPARE(f.Text(200).text().size(), 318);
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        // Option(18) is the item this lesson adds to the shared routines.
        QCOMPARE(f.Option(18).caption(), QStringLiteral("Validate"));
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        // Each row's actions run in order, and the six expected strings are then compared with
        // Text1 to Text6.
        QTest::addColumn<QStringList>("fields"); // Text1 .. Text6

        const QString c10 = QStringLiteral("Check10"), c0 = QStringLiteral("Check20(0)"), c1 = QStringLiteral("Check20(1)");
        // filled puts one letter in each field, so a row can tell whether the fields were emptied
        // (empty) or kept (untouched).
        const QStringList filled { "text Text1 a", "text Text2 b", "text Text3 c", "text Text4 d", "text Text5 e", "text Text6 f" };
        const QStringList untouched { "a", "b", "c", "d", "e", "f" };
        const QStringList empty { "", "", "", "", "", "" };
        // Enters the OLE mode, picks manual drop mode in Combo2 and applies it with Set. Only
        // Combo2's choice arms Check10, as the row "only Check10's drop mode arms it" shows.
        const QStringList armCheck10 { "button 104", "text Combo2 1-手動", "button 102" };
        QTest::newRow("Click counts every toggle")
            << QStringList { "item 1", "click Check20(0)", "click Check20(0)" }
            << QStringList { c0 + " の上でClickされました。", c0 + " 上での回数= 2", "", "", "", "" };
        QTest::newRow("Space toggles with a Click")
            << QStringList { "item 1", "key Check20(1) space" }
            << QStringList { c1 + " の上でClickされました。", c1 + " 上での回数= 1", "", "", "", "" };
        // A double click reaches the handler as two Clicks, so one dblclick gives a count of 2.
        QTest::newRow("a double click is two Clicks")
            << QStringList { "item 1", "dblclick Check10" }
            << QStringList { c10 + " の上でClickされました。", c10 + " 上での回数= 2", "", "", "", "" };
        // Leaving Check10 for Check20(0) raises Validate on Check10, because Check20(0) causes
        // validation (see theValidateItem).
        QTest::newRow("Validate toward a control that causes validation")
            << QStringList { "item 18", "click Check10", "click Check20(0)" }
            << QStringList { c10 + " の上でValidateイベントが発生しました。", c10 + " 上での回数= 1", "", "", "", "" };
        // Check20(1) does not cause validation, so moving focus to it raises no Validate and the
        // fields stay empty.
        QTest::newRow("no Validate toward Check20(1)")
            << QStringList { "item 18", "click Check20(0)", "click Check20(1)" } << empty;
        // Check20(1) still validates itself when focus leaves it for a control that causes
        // validation.
        QTest::newRow("Validate of Check20(1) itself")
            << QStringList { "item 18", "click Check20(1)", "focus Check20(0)" }
            << QStringList { c1 + " の上でValidateイベントが発生しました。", c1 + " 上での回数= 1", "", "", "", "" };
        QTest::newRow("an item empties all six fields")
            << filled + QStringList { "item 8" } << empty;
        // Without the armed drop mode, a Click outside the Click item leaves the six letters in
        // place.
        QTest::newRow("a stray Click changes nothing while Check10 takes no drops")
            << QStringList { "item 6" } + filled + QStringList { "click Check20(0)" } << untouched;
        QTest::newRow("armed: a Click with the MouseDown item empties all six")
            << armCheck10 + QStringList { "item 9" } + filled + QStringList { "click Check20(1)" } << empty;
        QTest::newRow("armed: a Click in the OLE mode empties all six")
            << armCheck10 + filled + QStringList { "click Check10" } << empty;
        QTest::newRow("armed: the Click item still counts")
            << armCheck10 + QStringList { "item 1", "click Check20(0)", "click Check20(0)" }
            << QStringList { c0 + " の上でClickされました。", c0 + " 上での回数= 2", "", "", "", "" };
        // Reset does not undo the armed drop mode, so the stray Click still empties the fields.
        QTest::newRow("armed: Reset keeps it armed")
            << armCheck10 + QStringList { "button 101", "item 9" } + filled + QStringList { "click Check20(0)" } << empty;
        QTest::newRow("only Check10's drop mode arms it")
            << QStringList { "button 104", "text Combo4 1-手動", "text Combo6 1-手動", "button 102" } + filled
                + QStringList { "click Check20(1)" }
            << untouched;
        // Choosing 0-なし and applying it with Set disarms Check10, so the letters survive.
        QTest::newRow("disarmed by Set")
            << armCheck10 + QStringList { "text Combo2 0-なし", "button 102" } + filled + QStringList { "click Check10" }
            << untouched;
        QTest::newRow("DragOver after DragDrop's drag mode")
            << QStringList { "item 3", "hover Check20(1) Check10" }
            << QStringList { c10 + " の上にDragOverされています。", "{XY Check10 -4 5}", c10 + " 上での回数= 3", "", "", "" };
        QTest::newRow("KeyUp")
            << QStringList { "item 7", "key Check20(0) A shift" }
            << QStringList { "Shiftキーが押されました。", "Shift=1が押されました。", c0 + " 上での回数= 1", "", "", "" };
    }
    void scenarios()
    {
        // The scenario routine performs each action on the form and compares the fields.
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    // A mark set by a click must survive both Reset and a change of item, while a box that was
    // never clicked stays at 0.
    void checkMarksSurviveResetAndItems()
    {
        act(*form, "click Check20(1)");
        act(*form, "button 101");
        act(*form, "item 18");
        QCOMPARE(form->Check20(1).value(), 1);
        QCOMPARE(form->Check10.value(), 0);
    }

    void theValidateItem()
    {
        markwatch::Form1& f = *form;
        act(f, "item 2");
        // Going through item 2 first shows that picking item 18 sets CausesValidation itself
        // rather than relying on the start values. Going back to item 1 afterwards leaves
        // Check20(1) at false.
        act(f, "item 18");
        QCOMPARE(f.Check10.causesValidation(), true);
        QCOMPARE(f.Check20(0).causesValidation(), true);
        QCOMPARE(f.Check20(1).causesValidation(), false);
        for (vb::CheckBox* c : { &f.Check10, &f.Check20(0), &f.Check20(1) })
            QCOMPARE(c->dragMode(), 0);
        QCOMPARE(f.Text(3).top(), Parked);
        // 684 characters matches the last row of explanationTexts_data, the Validate explanation.
        QCOMPARE(f.Text(200).text().size(), 684);
        act(f, "item 1");
        QCOMPARE(f.Check20(1).causesValidation(), false);
    }

    void oleItemWithTheModeOff()
    {
        // Outside the OLE mode, an OLE item shows a single information box titled with the lesson
        // name instead of running the events.
        act(*form, "item 15");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        const testing::ShownBox& box = stand->boxes().boxes.front();
        QCOMPARE(box.prompt, QStringLiteral("OLEGiveFeedbackイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。"));
        QCOMPARE(box.style, int(vb::vbInformation));
        QCOMPARE(box.title, QStringLiteral("markwatch"));
    }

    void oleModeLayout()
    {
        markwatch::Form1& f = *form;
        act(f, "button 104");
        QCOMPARE(f.Label40.caption(), QStringLiteral("Check10   OLEDragスタート"));
        QCOMPARE(f.Label50.caption(), QStringLiteral("Check20(0)  OLEDragスタート"));
        // Label51's caption uses an ideographic space (U+3000) where the other two labels use
        // ASCII spaces.
        QCOMPARE(f.Label51.caption(), QStringLiteral("Check20(1)\u3000OLEDragスタート"));
        for (int c : { 2, 4, 6 }) {
            QCOMPARE(f.Combo(c).text(), QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(c).listCount(), 2);
        }
        QVERIFY(f.Text(200).text().contains(
            QStringLiteral("\r\n    - 各コントロールCheck10,Check20(0),Check20(1)の OLEDrag & Drop\u3000動作の条件設定をします。\r\n")));
    }

    void setBeforeTheFirstOleMode()
    {
        act(*form, "text Text5 x");
        // Set before the OLE mode was ever entered only empties the fields; no drop mode changes.
        act(*form, "button 102");
        QCOMPARE(form->Text(5).text(), QString());
        for (vb::CheckBox* c : { &form->Check10, &form->Check20(0), &form->Check20(1) })
            QCOMPARE(c->oleDropMode(), 0);
    }

    // The end of a drag from Check10 deletes the text selected in the explanation pane; the pane's
    // line ends count as two characters of its text.
    void completeDragDeletesThePaneSelection_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("how");     // drop on Check20(0), outside, cancel
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("dropped on a check box") << "Label40" << "drop" << 0 << 12 << true;
        QTest::newRow("taken by another program") << "Label40" << "outside" << 13 << 4 << true;
        QTest::newRow("cancelled") << "Label40" << "cancel" << 0 << 12 << true;
        QTest::newRow("no selection") << "Label40" << "drop" << 5 << 0 << false;
        // Only a drag that starts from Check10 deletes the pane selection, so the Check20(0) row
        // keeps the text.
        QTest::newRow("from Check20(0)") << "Label50" << "drop" << 0 << 12 << false;
    }
    void completeDragDeletesThePaneSelection()
    {
        QFETCH(QString, link);
        QFETCH(QString, how);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, deleted);
        markwatch::Form1& f = *form;
        script::Session session;
        testing::setOleMode(f, 4, QStringLiteral("1-手動"));
        // The pane text is captured before the drag, and the expected result is derived from it.
        const QString notes = f.Text(200).text();
        f.Text(200).setSelStart(selStart);
        f.Text(200).setSelLength(selLength);
        act(f, "click " + link);
        // Clicking the link label starts the OLE drag in the scripted backend, and each branch
        // below ends it a different way.
        QVERIFY(script::dragging());
        if (how == "drop") {
            script::moveOver(&f.Check20(0));
            script::drop(&f.Check20(0));
        } else if (how == "outside") {
            // For a drop outside, the data taken is the source box's name. With Label40 that is
            // Check10.
            QCOMPARE(script::dropOutside(vb::vbDropEffectCopy).toString(), link == "Label40" ? "Check10" : "Check20(0)");
        } else {
            script::cancel();
        }
        // Worked example: the "outside" row with selStart 13 and selLength 4 expects characters 13
        // to 16 removed from the captured text. Rows with deleted false expect it unchanged.
        QCOMPARE(f.Text(200).text(), deleted ? QString(notes).remove(selStart, selLength) : notes);
        // OLECompleteDrag is reported on the source in every row, whether or not anything was
        // deleted.
        QCOMPARE(f.Text(6).text(), (link == "Label40" ? "Check10" : "Check20(0)") + QStringLiteral(" の上でOLECompleteDragされました。"));
        QVERIFY(f.Option(12).value());
        // No message box may appear during the drag, since an OLE item inside the OLE mode runs
        // its events instead of prompting.
        QVERIFY(stand->boxes().boxes.empty());
    }

    void dropOnCheck10()
    {
        markwatch::Form1& f = *form;
        script::Session session;
        testing::setOleMode(f, 2, QStringLiteral("1-手動"));
        const QString notes = f.Text(200).text();
        act(f, "click Label51");
        script::drop(&f.Check10);
        // A drop on Check10 in manual drop mode gives Check10 the dragged text, which is the
        // source's name, as its caption.
        QCOMPARE(f.Check10.caption(), QStringLiteral("Check20(1)"));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Check20(1) の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Check10 の上でOLEDragDropされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("Check20(1) の上でOLECompleteDragされました。"));
        // The source here is Check20(1), so its complete-drag leaves the pane as it was.
        QCOMPARE(f.Text(200).text(), notes);
    }

    void explanationTexts_data()
    {
        // Lines and characters per event item; the DragDrop line ends with a pointer to a companion lesson.
        testing::explanationRows({ { 9, 318 }, { 13, 568 }, { 13, 609 }, { 9, 359 }, { 14, 549 }, { 9, 377 },
                                   { 14, 556 }, { 9, 366 }, { 17, 726 }, { 17, 731 }, { 17, 708 }, { 8, 224 },
                                   { 8, 235 }, { 8, 245 }, { 10, 352 }, { 10, 348 }, { 12, 594 }, { 13, 684 } },
                                 2, QStringLiteral("(詳しくは「CheckBoxのメソッド」を参照してください。)"));
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        const QString text = testing::checkExplanation(*form, item, lines, length);
        QVERIFY(!text.contains(QStringLiteral("Command")));
        // Only the Validate explanation contains an ideographic space, and exactly one of them.
        QCOMPARE(text.count(QChar(0x3000)), item == 18 ? 1 : 0);
    }

};

QTEST_MAIN(MarkwatchTest)
#include "test_markwatch.moc"
