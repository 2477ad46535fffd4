// dropwatch driven through its real widgets: the three combo styles and which events each has,
// the DblClick box, and the OLE mode carrying a combo's text.
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

using namespace lesson;
using testing::act;
namespace script = vb::ole::script;

class DropwatchTest : public QObject, public testing::ShownLesson<dropwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        dropwatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("dropwatch"));
        // The combos are listed in style order, so the loop can compare each style with its index
        // 0, 1 and 2.
        vb::ComboBox* combos[3] = { &f.Combo10, &f.Combo20(0), &f.Combo20(1) };
        const char* prefixes[3] = { "項目10-", "項目20-", "項目21-" };
        // Each design text is one of the combo's own list items: item 1, 2 and 4 respectively.
        const QString texts[3] = { "項目10-1", "項目20-2", "項目21-4" };
        for (int i = 0; i < 3; ++i) {
            vb::ComboBox& c = *combos[i];
            QCOMPARE(c.style(), i);
            QCOMPARE(c.top(), 210.0);
            // The combos stand 90 units apart: 370, 460 and 550.
            QCOMPARE(c.left(), 370.0 + 90 * i);
            QCOMPARE(c.width(), 70.0);
            QCOMPARE(c.listCount(), 10);
            for (int n = 0; n < 10; ++n)
                QCOMPARE(c.list(n), QString::fromUtf8(prefixes[i]) + QString::number(n));
            QCOMPARE(c.text(), texts[i]);
            QCOMPARE(c.dragMode(), 0);
        }
        // The simple combo's list stands open below its edit box, 100 units high.
        QCOMPARE(f.Combo20(0).height(), 100.0);
        // Converting design units to pixels can round, so a difference of one pixel is allowed.
        QVERIFY(qAbs(f.Combo20(0).widget()->height() - f.pixelsY(100)) <= 1);
        QVERIFY(f.Combo20(0).widget()->findChild<QListWidget*>()->isVisible());
        // The drop-down combo shows only its edit box, which is under half the height of the
        // simple combo with its open list.
        QVERIFY(f.Combo10.widget()->height() < f.Combo20(0).widget()->height() / 2);
        // The captions break lines with "\r" alone.
        QCOMPARE(f.Label(1).caption(), QStringLiteral("ComboBox10\rStyle = 0\rドロップダウン"));
        QCOMPARE(f.Label(2).caption(), QStringLiteral("ComboBox20(0)\rStyle = 1\rシンプルコンボ"));
        QCOMPARE(f.Label(3).caption(), QStringLiteral("ComboBox20(1)\rStyle = 2\rドロップダウンリスト"));
        QCOMPARE(f.Label(2).left(), 457.0);
        QCOMPARE(f.Label(3).top(), 170.0);
        testing::checkResultFieldPlaces(f);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.Combo(i).listCount(), 0); // filled by the first OLE mode
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        QCOMPARE(f.Option(52).caption(), QString());
        // At the start, event item 1 and the basic usage example are selected.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        // The Change explanation, in full.
        const QStringList change {
            "1.[Changeの説明と主要ポイント]",
            "  (1) ComboBox内の文字列が変化したときに発生します。",
            "  (2) Style プロパティが 0 または 1 に設定されているComboBox内の文字をユーザーが 変更したとき。",
            "  (3) アプリケーションに記述したコードによって Text プロパティの設定値が変更されたとき。",
            "2.[操作手順]",
            "    - (2)の項の例でComboBoxの内容を変更します。",
            "3.[確認方法]",
            "    - 1欄目_操作が完了したターゲットのCombo10,Combo20(0),を表示します。",
            "    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。",
        };
        // Each line ends in CR LF, and the pane ends with three blanks after the last one.
        QCOMPARE(f.Text(200).text(), change.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n   "));
        // Both buttons cause validation, which the Validate rows rely on when focus moves.
        QVERIFY(f.Command(100).causesValidation() && f.Command(101).causesValidation());
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1 .. Text6

        const QString c10 = "Combo10", c0 = "Combo20(0)", c1 = "Combo20(1)";
        // The helpers build the six expected fields from a control name, a wording and the count
        // that ends the report.
        const auto two = testing::reportFields;
        const auto three = testing::threeFields;
        const QStringList empty { "", "", "", "", "", "" };
        // Two keystrokes make two Changes, so the count is 2.
        QTest::newRow("Change: typing into the drop-down combo")
            << QStringList { "item 1", "key Combo10 x", "key Combo10 y" } << two(c10, " の上でChangeされました。", 2);
        // The simple combo has its own wording, which differs from Combo10's report.
        QTest::newRow("Change: the simple combo's own wording")
            << QStringList { "item 1", "key Combo20(0) x" } << two(c0, " の上にChangeされています。", 1);
        QTest::newRow("Change: Japanese through the input method")
            << QStringList { "item 1", "char Combo10 日本語" } << two(c10, " の上でChangeされました。", 1);
        // 300 characters committed at once through the input method still count as one Change.
        QTest::newRow("Change: a long text through the input method")
            << QStringList { "item 1", "char Combo20(0) " + QString(300, QChar(0x3042)) } << two(c0, " の上にChangeされています。", 1);
        // Reset writes the combo texts again, yet those writes must leave all six fields empty.
        QTest::newRow("Change: Reset's refill leaves no trace")
            << QStringList { "item 1", "key Combo10 x", "button 101" } << empty;
        QTest::newRow("Click: a choice from the drop-down list")
            << QStringList { "item 2", "pick Combo20(1) 6" } << two(c1, " の上でClickされました。", 1);
        QTest::newRow("Click: a choice from the simple combo's list")
            << QStringList { "item 2", "pick Combo20(0) 3", "pick Combo20(0) 5" } << two(c0, " の上でClickされました。", 2);
        QTest::newRow("Click: a choice from the drop-down combo")
            << QStringList { "item 2", "pick Combo10 0" } << two(c10, " の上でClickされました。", 1);
        // Opening the drop-down list or the drop-down combo raises no Click.
        QTest::newRow("Click: no Click for a click on the box")
            << QStringList { "item 2", "open Combo20(1)", "open Combo10" } << empty;
        QTest::newRow("DragDrop on the simple combo")
            << QStringList { "item 4", "drag Combo10 Combo20(0)" } << three(c0, c0 + " の上にDragDropされました。", "{XY " + c0 + "}", 1);
        QTest::newRow("DragOver of the drop-down list")
            << QStringList { "item 5", "over Combo20(0) Combo20(1)" }
            << three(c1, c1 + " の上にDragOverされています。", "{XY " + c1 + "}", 1);
        QTest::newRow("DropDown of the drop-down list")
            << QStringList { "item 6", "open Combo20(1)" } << two(c1, " の上にDropDownされました。", 1);
        // Each opening counts, so two openings give 2.
        QTest::newRow("DropDown of the drop-down combo")
            << QStringList { "item 6", "open Combo10", "open Combo10" } << two(c10, " の上にDropDownされました。", 2);
        // The simple combo has no list to drop down, so a pick from it writes nothing under
        // DropDown.
        QTest::newRow("no DropDown from the simple combo")
            << QStringList { "item 6", "pick Combo20(0) 4" } << empty;
        QTest::newRow("GotFocus")
            << QStringList { "item 7", "focus Combo20(1)" } << two(c1, " がフォーカスを持っています。", 1);
        QTest::newRow("KeyDown of A")
            << QStringList { "item 8", "keydown Combo20(1) a" }
            << three(c1, "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", 1);
        // The Shift value is a bit mask: Shift is 1 and Ctrl is 2, which makes 3.
        QTest::newRow("KeyDown: Shift and Ctrl give Shift")
            << QStringList { "item 8", "keydown Combo10 a shift ctrl" }
            << three(c10, "Shiftキーが押されました。", "Shift=3が押されました。", 1);
        QTest::newRow("KeyPress of a")
            << QStringList { "item 9", "key Combo20(0) a" } << three(c0, "文字は a", "ANSIコードは97です。", 1);
        // Alt alone sets the mask to 4.
        QTest::newRow("KeyUp with Alt")
            << QStringList { "item 10", "key Combo10 a alt" } << three(c10, "Altキーが押されました。", "Shift=4が押されました。", 1);
        // Focus moves from Combo10 to Combo20(0), so the LostFocus report names Combo10.
        QTest::newRow("LostFocus")
            << QStringList { "item 11", "focus Combo10", "focus Combo20(0)" } << two(c10, " のフォーカスは失われました。", 1);
        QTest::newRow("Scroll of the simple combo's list")
            << QStringList { "item 18", "scroll Combo20(0) 2" } << two(c0, " の上でScrollイベントが発生しました。", 1);
        // Moving focus to a control that causes validation raises Validate on the control being
        // left, here Combo10.
        QTest::newRow("Validate toward a combo that causes validation")
            << QStringList { "item 19", "focus Combo10", "focus Combo20(0)" }
            << two(c10, " の上でValidateイベントが発生しました。", 1);
        // Combo20(1) does not cause validation, so leaving Combo20(0) for it raises nothing.
        QTest::newRow("no Validate toward Combo20(1)")
            << QStringList { "item 19", "focus Combo20(0)", "focus Combo20(1)" } << empty;
        // Events that the selected item does not name leave every field empty.
        QTest::newRow("another item's event writes nothing")
            << QStringList { "item 6", "key Combo10 x", "pick Combo20(0) 2" } << empty;
        // Outside the OLE mode, Set changes nothing, not even Text1's typed "a".
        QTest::newRow("Set outside the OLE mode does nothing")
            << QStringList { "text Text1 a", "button 102" } << QStringList { "a", "", "", "", "", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        runScenario(actions, fields);
    }

    void tabOrder()
    {
        dropwatch::Form1& f = *form;
        // Combo20(1) is not next after Combo20(0) in the tab order: its index is 9.
        QCOMPARE(f.Combo10.tabIndex(), 1);
        QCOMPARE(f.Combo20(0).tabIndex(), 2);
        QCOMPARE(f.Combo20(1).tabIndex(), 9);
        act(f, "tab Combo10");
        QCOMPARE(f.activeControl(), &f.Combo20(0));
    }

    // Reset brings the texts back, whatever was typed or chosen.
    void resetRestoresTexts()
    {
        dropwatch::Form1& f = *form;
        // The typing and the pick change the texts; selecting event item 7 then restores all
        // three.
        act(f, "key Combo10 z");
        act(f, "key Combo20(0) z");
        act(f, "pick Combo20(1) 9");
        act(f, "item 7");
        QCOMPARE(f.Combo10.text(), QStringLiteral("項目10-1"));
        QCOMPARE(f.Combo20(0).text(), QStringLiteral("項目20-2"));
        QCOMPARE(f.Combo20(1).text(), QStringLiteral("項目21-4"));
        // Selecting item 4 (DragDrop) sets DragMode 1 on all three combos, and item 1 returns it
        // to 0.
        act(f, "item 4");
        for (vb::ComboBox* c : { &f.Combo10, &f.Combo20(0), &f.Combo20(1) })
            QCOMPARE(c->dragMode(), 1);
        act(f, "item 1");
        QCOMPARE(f.Combo10.dragMode(), 0);
        // Item 1 also moves Text3 back out of sight.
        QCOMPARE(f.Text(3).top(), Parked);
    }

    // DblClick: the box first, for every double click on an item of the simple combo's list,
    // then the report while its item is selected.
    void dblClick()
    {
        dropwatch::Form1& f = *form;
        auto* list = f.Combo20(0).widget()->findChild<QListWidget*>();
        // A point inside the second row of the simple combo's list.
        const QPoint at = list->visualItemRect(list->item(1)).center();
        act(f, "item 2");
        testing::doubleClick(list->viewport(), at);
        // Under item 2 only the box is added, and Text1 keeps the Click report of the double
        // click's first click.
        QCOMPARE(stand->boxes().prompts(), QStringList { QStringLiteral("DblClickイベントが発生しました。") });
        QCOMPARE(f.Text(1).text(), QStringLiteral("Combo20(0) の上でClickされました。"));
        act(f, "item 3");
        testing::doubleClick(list->viewport(), at);
        // Under item 3 a second box appears, followed by the DblClick report with its count of 1.
        QCOMPARE(stand->boxes().boxes.size(), size_t(2));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Combo20(0) の上にDblClickされています。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("Combo20(0) 上での回数= 1"));
    }

    void oleModeLayoutAndSet()
    {
        dropwatch::Form1& f = *form;
        // Button 104 enters the OLE mode and fills the six mode selectors.
        act(f, "button 104");
        QCOMPARE(f.Label40.caption(), QStringLiteral("Combo10   OLEDragスタート"));
        QCOMPARE(f.Label50.caption(), QStringLiteral("Combo20(0)  OLEDragスタート"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Combo20(1)\u3000OLEDragスタート"));
        QCOMPARE(f.Label51.top(), 310.0);
        for (int c = 1; c <= 6; ++c) {
            // Odd selectors sit at 340 and start at manual; even selectors sit at 385 and start at
            // none.
            QCOMPARE(f.Combo(c).top(), c % 2 ? 340.0 : 385.0);
            QCOMPARE(f.Combo(c).text(), c % 2 ? QStringLiteral("0-手動") : QStringLiteral("0-なし"));
        }
        QVERIFY(f.Text(200).text().startsWith(
            QStringLiteral("1.OLE..の説明\r\n    - 各コントロールCombo10,Combo20(0),Combo20(1)の OLEDrag & Drop\u3000動作の条件設定をします。\r\n")));
        // The OLE explanation has 11 line ends.
        QCOMPARE(f.Text(200).text().count(QStringLiteral("\r\n")), 11);
        act(f, "text Combo5 1-自動");
        act(f, "text Combo2 1-手動");
        // Set directly, without a selector, to show that an invalid selector text leaves the mode
        // untouched.
        f.Combo20(0).setOLEDropMode(1);
        act(f, "text Combo4 0-なし "); // a trailing blank: no such item, the mode stays
        f.Option(13).setValue(true); // as a drag leaves it
        act(f, "text Text3 x");
        // Odd selectors set drag modes and even selectors set drop modes, in pairs for Combo10,
        // Combo20(0) and Combo20(1). Set also clears Text3 and every event item, and shows no box.
        act(f, "button 102");
        QCOMPARE(f.Combo20(1).oleDragMode(), 1);
        QCOMPARE(f.Combo10.oleDropMode(), 1);
        QCOMPARE(f.Combo20(0).oleDropMode(), 1);
        QCOMPARE(f.Text(3).text(), QString());
        for (int i = 1; i <= 19; ++i)
            QVERIFY(!f.Option(i).value());
        QVERIFY(stand->boxes().boxes.empty());
        // The selectors keep their values across Reset and a second entry into the OLE mode.
        act(f, "button 101");
        act(f, "button 104");
        QCOMPARE(f.Combo(5).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(2).text(), QStringLiteral("1-手動"));
        QCOMPARE(f.Combo(1).text(), QStringLiteral("0-手動"));
    }

    // A drag from Combo10's link dropped on Combo20(0): the six fields and the text.
    void dragTheText()
    {
        dropwatch::Form1& f = *form;
        // The session scopes the scripted OLE drag and drop that follow.
        script::Session session;
        act(f, "button 104");
        // Combo4 and Combo6 make Combo20(0) and Combo20(1) manual drop targets for this drag and
        // the next.
        act(f, "text Combo4 1-手動");
        act(f, "text Combo6 1-手動");
        act(f, "button 102");
        // Clicking Label40 starts the OLE drag from Combo10.
        act(f, "click Label40");
        script::moveOver(&f.Combo20(0));
        script::drop(&f.Combo20(0));
        QCOMPARE(f.Combo20(0).text(), QStringLiteral("項目10-1"));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Combo10 の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(2).text(), QString());
        QCOMPARE(f.Text(3).text(), QStringLiteral("Combo10 の上でOLEGiveFeedbackされました。"));
        QCOMPARE(f.Text(4).text(), QStringLiteral("Combo20(0) の上でOLEDragOverされました。"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Combo20(0) の上でOLEDragDropされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("Combo10 の上でOLECompleteDragされました。"));

        // The drop-down list keeps its text and says why.
        act(f, "click Label50");
        // Combo20(1) is a drop-down list whose Text can only be read, so the drop leaves its text
        // and shows the box.
        script::drop(&f.Combo20(1));
        QCOMPARE(f.Combo20(1).text(), QStringLiteral("項目21-4"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Combo20(1) の上でOLEDragDropされました。"));
        QCOMPARE(stand->boxes().prompts(), QStringList { QStringLiteral("このTextプロパティは、値の取得のみ可能です。") });

        // A drag from the drop-down list offers its text to another program.
        act(f, "click Label51");
        // A copy dropped outside the form receives Combo20(1)'s text.
        QCOMPARE(script::dropOutside(vb::vbDropEffectCopy).toString(), QStringLiteral("項目21-4"));
    }

    // Drops from other programs: any text becomes the text, as much of it as the field holds (a
    // box says when it is cut, and the source hears a copy); no text leaves it and is answered none;
    // Text5 is written.
    void dropsFromOtherPrograms_data()
    {
        QTest::addColumn<int>("who");      // 0 Combo10, 1 Combo20(0)
        QTest::addColumn<QString>("text"); // "<none>": no text at all
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("effect");
        // 40000 characters exceed the 32767 that a combo's field holds.
        const QString tooLong(40000, QLatin1Char('x'));
        QTest::newRow("a word") << 0 << "abc" << "abc" << 2;
        QTest::newRow("Japanese") << 0 << "日本語のテキスト" << "日本語のテキスト" << 2;
        QTest::newRow("no text") << 0 << "<none>" << "項目10-1" << 0;
        // The effects are 0 for none, 1 for copy (the text was cut) and 2 for move (the whole text
        // fit).
        QTest::newRow("longer than the field holds") << 0 << tooLong << tooLong.left(32767) << 1;
        QTest::newRow("longer than the simple combo's field holds") << 1 << tooLong << tooLong.left(32767) << 1;
    }
    void dropsFromOtherPrograms()
    {
        QFETCH(int, who);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QFETCH(int, effect);
        dropwatch::Form1& f = *form;
        vb::ComboBox& combo = who == 0 ? f.Combo10 : f.Combo20(0);
        script::Session session;
        // Selector 2 is Combo10's drop mode and selector 4 is Combo20(0)'s; both are set to
        // manual.
        testing::setOleMode(f, who == 0 ? 2 : 4, QStringLiteral("1-手動"));
        // Boxes shown during setup are dropped, so only the drop's own box is compared.
        stand->boxes().boxes.clear();
        auto drag = text == "<none>" ? script::OutsideDrag::noText() : script::OutsideDrag::text(text);
        drag.moveOver(&combo);
        QCOMPARE(drag.drop(&combo), effect);
        QCOMPARE(combo.text(), after);
        QCOMPARE(f.Text(5).text(), combo.displayName() + QStringLiteral(" の上でOLEDragDropされました。"));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
        const QStringList said { combo.displayName() + QStringLiteral(" には 32767 文字までしか入りません。入りきらない分は入れませんでした。") };
        // The box is expected only when the text was cut, that is, when after is shorter than
        // text. QTRY_COMPARE keeps retrying until it appears.
        QTRY_COMPARE(stand->boxes().prompts(), after.size() < text.size() ? said : QStringList {});
    }

    void explanationTexts_data()
    {
        // Lines and characters per event item.
        testing::explanationRows({ { 9, 329 }, { 9, 322 }, { 9, 346 }, { 13, 609 }, { 13, 619 }, { 10, 317 }, { 9, 365 },
                                   { 14, 560 }, { 9, 376 }, { 14, 564 }, { 9, 372 }, { 8, 229 }, { 8, 240 }, { 8, 250 },
                                   { 9, 330 }, { 9, 326 }, { 12, 615 }, { 6, 153 }, { 13, 694 } },
                                 0, QString());
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        // The item is selected directly and the pane is written explicitly, without a click.
        form->Option(item).setValue(true);
        form->ShowEventExplanation();
        const QString text = form->Text(200).text();
        testing::checkPaneText(text, form->Option(item).caption(), lines, length);
        // DropDown and Scroll name no result field.
        QCOMPARE(text.contains(QStringLiteral("欄目")), item != 6 && item != 18);
        // No explanation mentions List10.
        QVERIFY(!text.contains(QStringLiteral("List10")));
    }
};

QTEST_MAIN(DropwatchTest)
#include "test_dropwatch.moc"
