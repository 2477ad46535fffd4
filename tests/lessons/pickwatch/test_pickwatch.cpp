// pickwatch driven through its real widgets: the lists' filled start, Click as the choice of an
// item, the check-box list, and the OLE mode carrying a list's colour.
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QListWidget>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

using namespace lesson;
using testing::act;
namespace script = vb::ole::script;

namespace {
// Collects a list's items in index order through listCount and list(i), so a comparison also
// catches a changed order or count; an empty list yields an empty QStringList.
QStringList itemsOf(vb::ListBox& l)
{
    QStringList items;
    for (int i = 0; i < l.listCount(); ++i)
        items << l.list(i);
    return items;
}
// Builds the ten items a list is filled with: for "List10" it gives "List10-0" through "List10-9",
// the name and the index joined by a hyphen.
QStringList tenItems(const QString& name)
{
    QStringList items;
    for (int i = 0; i < 10; ++i)
        items << QStringLiteral("%1-%2").arg(name).arg(i);
    return items;
}
} // namespace

// Each slot runs on a freshly opened form, because init opens the lesson before every test
// function and cleanup closes it afterwards. Counts, the OLE mode and drop modes therefore never
// carry over from one test function to the next.
class PickwatchTest : public QObject, public testing::ShownLesson<pickwatch::Form1> {
    Q_OBJECT
private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void startState()
    {
        pickwatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("pickwatch"));
        // The three lists are walked in step with the arrays below: index 0 is List10, 1 is
        // List20(0) and 2 is List20(1). Reordering one array without the others would mismatch
        // every check in the loop.
        const std::array<vb::ListBox*, 3> lists { &f.List10, &f.List20(0), &f.List20(1) };
        const QString names[3] = { "List10", "List20(0)", "List20(1)" };
        const double lefts[3] = { 370, 460, 550 }, widths[3] = { 70, 80, 95 }, heights[3] = { 70, 80, 90 };
        const uint32_t colours[3] = { 0x00E0E0E0, 0x00C0E0FF, 0x00FFC0C0 };
        // Current indexes 2, 4 and 7 mean the lists start on "List10-2", "List20(0)-4" and
        // "List20(1)-7". resetRefills expects these same items back after Reset.
        const int current[3] = { 2, 4, 7 };
        for (int i = 0; i < 3; ++i) {
            vb::ListBox& l = *lists[size_t(i)];
            QCOMPARE(l.top(), 215.0);
            QCOMPARE(l.left(), lefts[i]);
            QCOMPARE(l.width(), widths[i]);
            QCOMPARE(l.height(), heights[i]);
            QCOMPARE(l.backColor(), colours[i]);
            // Only the third list, List20(1), is the check-box list (style 1); the other two are
            // style 0.
            QCOMPARE(l.style(), i == 2 ? 1 : 0);
            QCOMPARE(itemsOf(l), tenItems(names[i]));
            QCOMPARE(l.listIndex(), current[i]);
            QCOMPARE(l.dragMode(), 0);
            QCOMPARE(l.oleDragMode(), 0);
            QCOMPARE(l.oleDropMode(), 0);
        }
        QCOMPARE(f.Label(1).caption(), QStringLiteral("   Style = 0 \r       標準"));
        // This caption differs from Label(1)'s only by the ideographic space U+3000 after the
        // carriage return, so the comparison is exact down to that character.
        QCOMPARE(f.Label(2).caption(), QStringLiteral("   Style = 0 \r\u3000    標準"));
        QCOMPARE(f.Label(3).caption(), QStringLiteral("    Style = 1 \r  チェックボックス"));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(f.Label(i).top(), 185.0);
        QCOMPARE(f.Label(2).left(), 470.0);
        QCOMPARE(f.Label(3).width(), 100.0);
        testing::checkResultFieldPlaces(f);
        testing::checkFieldsEmptySelectorsParked(f);
        for (int i = 1; i <= 6; ++i) {
            // Odd-numbered combos offer "0-手動" then "1-自動", even ones "0-なし" then "1-手動"; a
            // nonzero i % 2 picks the odd row.
            QCOMPARE(f.Combo(i).list(0), i % 2 ? QStringLiteral("0-手動") : QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(i).list(1), i % 2 ? QStringLiteral("1-自動") : QStringLiteral("1-手動"));
        }
        // Option(1), the Click item, and Option(51) are the options that start set.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        for (int i = 52; i <= 55; ++i)
            QCOMPARE(f.Option(i).caption(), QString());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QVERIFY(!f.Command(100).causesValidation());
        QVERIFY(!f.Command(101).causesValidation());
        // Option 6's caption has no trailing blank, while explanationTexts expects the heading
        // "ItemCheck " with one.
        QCOMPARE(f.Option(6).caption(), QStringLiteral("ItemCheck"));
        QCOMPARE(f.Option(21).caption(), QStringLiteral("Validate"));
    }

    // Each row is a list of actions played in order, followed by the expected Text1 to Text6. An
    // "item N" action chooses event option N, so only that event's handlers write to the fields.
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1 .. Text6

        const QString l10 = "List10", l0 = "List20(0)", l1 = "List20(1)";
        // These are shorthands for the shared builders of the expected fields, one for events that
        // report two fields and one for events that report three.
        const auto two = testing::reportFields;
        const auto three = testing::threeFields;
        // Six empty strings are the expectation when no handler wrote anything.
        const QStringList empty { "", "", "", "", "", "" };
        QTest::newRow("Click: a choice with the mouse")
            << QStringList { "item 1", "pick List20(1) 3" } << two(l1, " の上でClickされました。", 1);
        // Two clicks on List20(0) and then one on List10 leave List10's count at 1, so each list
        // keeps its own count rather than a running total.
        QTest::newRow("Click: each list counts its own")
            << QStringList { "item 1", "pick List20(0) 1", "pick List20(0) 2", "pick List10 5" }
            << two(l10, " の上でClickされました。", 1);
        // Picking the already chosen item 5 again still fires Click, so the count reaches 2.
        QTest::newRow("Click: a press on the chosen item clicks again")
            << QStringList { "item 1", "pick List10 5", "pick List10 5" } << two(l10, " の上でClickされました。", 2);
        QTest::newRow("Click: an arrow key chooses too")
            << QStringList { "item 1", "key List20(0) down" } << two(l0, " の上でClickされました。", 1);
        // Reset (button 101) refills the lists and so restores their current items. The all-empty
        // expectation shows that the refill fires no reported Click and that the earlier texts are
        // cleared.
        QTest::newRow("Click: Reset's refill leaves no trace")
            << QStringList { "item 1", "pick List10 5", "button 101" } << empty;
        // Two clicks before Reset and one after it give count 1, so Reset zeroes the per-list
        // counts.
        QTest::newRow("Click: counts restart after Reset")
            << QStringList { "item 1", "pick List20(1) 1", "pick List20(1) 2", "button 101", "pick List20(1) 3" }
            << two(l1, " の上でClickされました。", 1);
        QTest::newRow("DblClick")
            << QStringList { "item 2", "dblclick List20(0)" } << two(l0, " の上でDblClickされました。", 1);
        // With item 2 (DblClick) chosen, a plain pick fires Click, whose handler stays silent.
        QTest::newRow("another item's event writes nothing")
            << QStringList { "item 2", "pick List10 3" } << empty;
        // The drop lands on List20(1), the one list that dragItems shows keeps DragMode 0, and the
        // fields name that target.
        QTest::newRow("DragDrop onto the check-box list")
            << QStringList { "item 3", "drag List10 List20(1)" }
            << three(l1, l1 + " の上にDragDropされました。", "{XY " + l1 + "}", 1);
        // The source comes first and the target second, so the fields name List10, the list being
        // dragged over.
        QTest::newRow("DragOver")
            << QStringList { "item 4", "over List20(0) List10" }
            << three(l10, l10 + " の上にDragOverされています。", "{XY " + l10 + "}", 1);
        QTest::newRow("GotFocus")
            << QStringList { "item 5", "pick List20(0) 1" } << two(l0, " がフォーカスを持っています。", 1);
        // Ticking the check box of item 8 in the check-box list raises ItemCheck once.
        QTest::newRow("ItemCheck by the check box")
            << QStringList { "item 6", "tick List20(1) 8" } << two(l1, " の上でItemCheckイベントが発生しました。", 1);
        // Two presses of Space toggle the check twice, and each toggle counts, giving 2.
        QTest::newRow("ItemCheck by Space")
            << QStringList { "item 6", "key List20(1) space", "key List20(1) space" }
            << two(l1, " の上でItemCheckイベントが発生しました。", 2);
        QTest::newRow("KeyDown of A")
            << QStringList { "item 7", "keydown List10 a" }
            << three(l10, "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", 1);
        // The Shift value is the sum of 1 for Shift, 2 for Ctrl and 4 for Alt: here 1 + 2 = 3. The
        // first field names Shift whenever Shift is held, then Alt, then Ctrl, as these rows show.
        QTest::newRow("KeyDown: Shift and Ctrl give Shift")
            << QStringList { "item 7", "keydown List20(0) a shift ctrl" }
            << three(l0, "Shiftキーが押されました。", "Shift=3が押されました。", 1);
        QTest::newRow("KeyDown: Ctrl and Alt give Alt")
            << QStringList { "item 7", "keydown List20(1) a ctrl alt" }
            << three(l1, "Altキーが押されました。", "Shift=6が押されました。", 1);
        // KeyPress reports the character and its code; lower-case "a" is 97.
        QTest::newRow("KeyPress of a")
            << QStringList { "item 8", "key List20(0) a" } << three(l0, "文字は a", "ANSIコードは97です。", 1);
        QTest::newRow("KeyUp with Ctrl")
            << QStringList { "item 9", "key List10 a ctrl" } << three(l10, "Ctrlキーが押されました。", "Shift=2が押されました。", 1);
        // Focus moves from List10 to List20(1), and LostFocus names List10, the list that was
        // left.
        QTest::newRow("LostFocus")
            << QStringList { "item 10", "focus List10", "focus List20(1)" } << two(l10, " のフォーカスは失われました。", 1);
        // A full press and release is played, but with item 11 chosen only MouseDown's handler
        // writes.
        QTest::newRow("MouseDown")
            << QStringList { "item 11", "press List20(0)", "release List20(0)" }
            << three(l0, l0 + " の上でMouseDownされました。", "{XY " + l0 + "}", 1);
        QTest::newRow("MouseUp")
            << QStringList { "item 13", "press List20(1)", "release List20(1)" } << three(l1, l1 + " の上でMouseUpされました。", "{XY " + l1 + "}", 1);
        QTest::newRow("Scroll")
            << QStringList { "item 20", "scroll List10 3" } << two(l10, " の上でScrollされました。", 1);
        // Focus leaving List10 for List20(0) fires List10's Validate, because List20(0) causes
        // validation.
        QTest::newRow("Validate toward a list that causes validation")
            << QStringList { "item 21", "focus List10", "focus List20(0)" }
            << two(l10, " の上でValidateイベントが発生しました。", 1);
        // List20(1) does not cause validation, so moving focus to it raises no Validate in
        // List20(0).
        QTest::newRow("no Validate toward List20(1)")
            << QStringList { "item 21", "focus List20(0)", "focus List20(1)" } << empty;
        // List20(1)'s own Validate still fires when focus goes to List10. The property of the
        // control receiving focus decides, not the one losing it.
        QTest::newRow("List20(1)'s own Validate toward a list that causes it")
            << QStringList { "item 21", "focus List20(1)", "focus List10" }
            << two(l1, " の上でValidateイベントが発生しました。", 1);
        // Set (button 102) outside the OLE mode leaves the typed texts in Text1 and Text2
        // untouched.
        QTest::newRow("Set outside the OLE mode does nothing")
            << QStringList { "text Text1 a", "text Text2 b", "button 102" } << QStringList { "a", "b", "", "", "", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        // The actions are played through act, and the six result fields are then compared with the
        // expected row.
        runScenario(actions, fields);
    }

    // Reset refills the lists: their items and current items come back, the checks go.
    void resetRefills()
    {
        pickwatch::Form1& f = *form;
        // Three changes are made before Reset: a tick in List20(1), a removed List10 item and
        // List20(0) moved to item 9. All three must be undone.
        act(f, "tick List20(1) 2");
        QVERIFY(f.List20(1).selected(2));
        // RemoveItem is called on the control itself to leave nine items; itemsOf below proves
        // that Reset restores all ten.
        f.List10.RemoveItem(0);
        act(f, "pick List20(0) 9");
        act(f, "button 101");
        QVERIFY(!f.List20(1).selected(2));
        QCOMPARE(itemsOf(f.List10), tenItems("List10"));
        // text() is the current item's text, so these lines check that Reset restores the indexes
        // 2, 4 and 7.
        QCOMPARE(f.List10.text(), QStringLiteral("List10-2"));
        QCOMPARE(f.List20(0).text(), QStringLiteral("List20(0)-4"));
        QCOMPARE(f.List20(1).text(), QStringLiteral("List20(1)-7"));
    }

    // The drag items give DragMode 1 to the first two lists only; List20(1) is where they drop.
    void dragItems()
    {
        pickwatch::Form1& f = *form;
        // Items 3 (DragDrop) and 4 (DragOver) report three fields, so each moves Text3 up to 150
        // and turns on DragMode for the first two lists.
        for (int item : { 3, 4 }) {
            act(f, QStringLiteral("item %1").arg(item));
            QCOMPARE(f.Text(3).top(), 150.0);
            QCOMPARE(f.List10.dragMode(), 1);
            QCOMPARE(f.List20(0).dragMode(), 1);
            QCOMPARE(f.List20(1).dragMode(), 0);
        }
        act(f, "item 6");
        QCOMPARE(f.Text(3).top(), 150.0); // ItemCheck's third field stays empty
        // Choosing a non-drag item sets List10's DragMode back to 0.
        QCOMPARE(f.List10.dragMode(), 0);
        act(f, "item 21");
        // The Validate item moves Text3 to Parked. List20(1) alone has CausesValidation false, and
        // choosing item 1 afterwards leaves that unchanged.
        QCOMPARE(f.Text(3).top(), Parked);
        QVERIFY(f.List10.causesValidation() && f.List20(0).causesValidation() && !f.List20(1).causesValidation());
        act(f, "item 1");
        QVERIFY(!f.List20(1).causesValidation());
    }

    // List10 is followed by List20(0); the usage examples stand between it and List20(1).
    void tabOrder()
    {
        pickwatch::Form1& f = *form;
        // The tab indexes are 22, 23 and 30, and Options 51 to 55 sit between 23 and 30.
        QCOMPARE(f.List10.tabIndex(), 22);
        QCOMPARE(f.List20(0).tabIndex(), 23);
        QCOMPARE(f.List20(1).tabIndex(), 30);
        QVERIFY(f.Option(51).tabIndex() > 23 && f.Option(55).tabIndex() < 30);
        // A Tab from List10 reaches List20(0) because its index, 23, comes next.
        act(f, "tab List10");
        QCOMPARE(f.activeControl(), &f.List20(0));
    }

    // Item 19 outside the OLE mode shows its explanation and exactly one prompt box. After button
    // 104 turns the mode on, item 15 adds no second box.
    void oleItemWithTheModeOff()
    {
        act(*form, "item 19");
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[OLEStartDragの説明と主要ポイント]")));
        QCOMPARE(stand->boxes().prompts(),
                 QStringList { QStringLiteral("OLEStartDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。") });
        act(*form, "button 104");
        act(*form, "item 15");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1)); // in the OLE mode the items say nothing
    }

    // Button 104 turns on the OLE mode: three drag links, the combo selectors, six event labels
    // and the OLE notes. Button 101 then ends the mode.
    void oleModeLayout()
    {
        pickwatch::Form1& f = *form;
        act(f, "button 104");
        const QString captions[3] = { "List10   OLEDragスタート", "List20(0)  OLEDragスタート", "List20(1)\u3000OLEDragスタート" };
        vb::Label* links[3] = { &f.Label40, &f.Label50, &f.Label51 };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(links[i]->caption(), captions[i]);
            QCOMPARE(links[i]->top(), 305.0);
            // The links step 90 to the right, at 365, 455 and 545.
            QCOMPARE(links[i]->left(), 365.0 + 90 * i);
        }
        for (int c = 1; c <= 6; ++c) {
            // Odd combos sit at 340 and even ones at 385, and each shows its item 0.
            QCOMPARE(f.Combo(c).top(), c % 2 ? 340.0 : 385.0);
            QCOMPARE(f.Combo(c).text(), c % 2 ? QStringLiteral("0-手動") : QStringLiteral("0-なし"));
            QCOMPARE(f.Combo(c).listCount(), 2);
        }
        const QString eventsInOrder[6] = { "OLEStartDrag", "OLESetData", "OLEGiveFeedback", "OLEDragOver", "OLEDragDrop", "OLECompleteDrag" };
        for (int i = 1; i <= 6; ++i) {
            // Text(i) sits at 25 + 25·i, so Text1 is at 50 and Text6 at 175; each label sits 3
            // lower, at 28 + 25·i.
            QCOMPARE(f.Text(i).top(), 25.0 + 25 * i);
            QCOMPARE(f.Label(i).caption(), eventsInOrder[i - 1]);
            QCOMPARE(f.Label(i).top(), 28.0 + 25 * i);
        }
        QCOMPARE(f.Frame2.top(), 200.0);
        // Entering the OLE mode clears all 21 event options.
        for (int i = 1; i <= 21; ++i)
            QVERIFY(!f.Option(i).value());
        const QString notes = f.Text(200).text();
        // The OLE notes contain 11 CRLF breaks and end with a CRLF followed by three blanks.
        QCOMPARE(notes.count(QStringLiteral("\r\n")), 11);
        QVERIFY(notes.startsWith(QStringLiteral("1.OLE..の説明\r\n    - 各コントロール List10,List20(0),List20(1)の OLEDrag & Drop\u3000動作の条件設定をします。\r\n")));
        QVERIFY(notes.endsWith(QStringLiteral("    - 6欄目_OLECompleteDrag イベントの状態を表示します。\r\n   ")));
        // Reset ends the mode; the lists are style-captioned again.
        act(f, "button 101");
        // After Reset, Label40 is parked, the style labels return to 185, Frame2 returns to 50 and
        // Command104's tag reads "0" again.
        QCOMPARE(f.Label40.top(), Parked);
        QCOMPARE(f.Label(1).top(), 185.0);
        QCOMPARE(f.Frame2.top(), 50.0);
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
    }

    // Set applies both rows, character for character, then empties the fields and gives List10 the
    // focus; the next OLE mode shows what Set applied.
    void setAppliesTheSelectors()
    {
        pickwatch::Form1& f = *form;
        act(f, "button 104");
        // The checks below show that Combo3 sets List20(0)'s OLEDragMode and Combo6 sets
        // List20(1)'s OLEDropMode.
        act(f, "text Combo3 1-自動");
        act(f, "text Combo6 1-手動");
        // List10's drop mode is set directly, without a combo. Because Combo2's text matches none
        // of its items, Set leaves this 1 in place.
        f.List10.setOLEDropMode(1);
        f.Combo(2).setText(QStringLiteral("0-なし ")); // a trailing blank: no such item, the mode stays
        // Text4 is given "x" so that the check after Set proves the fields are emptied.
        act(f, "text Text4 x");
        act(f, "button 102");
        QCOMPARE(f.List20(0).oleDragMode(), 1);
        QCOMPARE(f.List20(1).oleDropMode(), 1);
        QCOMPARE(f.List10.oleDropMode(), 1);
        QCOMPARE(f.Text(4).text(), QString());
        QCOMPARE(f.activeControl(), &f.List10);
        act(f, "button 101");
        QCOMPARE(f.List20(0).oleDragMode(), 1); // Reset keeps the modes
        act(f, "button 104");
        // The reopened mode shows the applied selections, while Combo1, which was never changed,
        // still shows its item 0.
        QCOMPARE(f.Combo(3).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(6).text(), QStringLiteral("1-手動"));
        QCOMPARE(f.Combo(1).text(), QStringLiteral("0-手動"));
    }

    // A drag from List10's link dropped on List20(0): the six fields and List10's colour, which
    // another program reads as "14737632".
    void dragTheColour()
    {
        pickwatch::Form1& f = *form;
        script::Session session;
        // Combo4 set to "1-手動" gives List20(0) a manual drop mode, so List20(0) accepts the drop.
        testing::setOleMode(f, 4, QStringLiteral("1-手動"));
        // A click on Label40, List10's link, starts an OLE drag from List10.
        act(f, "click Label40");
        QVERIFY(script::dragging());
        script::moveOver(&f.List20(0));
        script::drop(&f.List20(0));
        // The drop copies List10's colour 0x00E0E0E0 onto List20(0). In decimal this is 224·65536
        // + 224·256 + 224 = 14737632.
        QCOMPARE(f.List20(0).backColor(), 0x00E0E0E0u);
        QCOMPARE(f.Text(1).text(), QStringLiteral("List10 の上でOLEStartDragされました。"));
        // Text2, the OLESetData field, stays empty for this drag within the program.
        QCOMPARE(f.Text(2).text(), QString());
        QCOMPARE(f.Text(3).text(), QStringLiteral("List10 の上でOLEGiveFeedbackされました。"));
        QCOMPARE(f.Text(4).text(), QStringLiteral("List20(0) の上でOLEDragOverされました。"));
        QCOMPARE(f.Text(5).text(), QStringLiteral("List20(0) の上でOLEDragDropされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("List10 の上でOLECompleteDragされました。"));
        QVERIFY(f.Option(14).value());

        // Label51 starts a new drag from List20(1), and Text5 is empty again until a drop.
        act(f, "click Label51");
        QCOMPARE(f.Text(1).text(), QStringLiteral("List20(1) の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(5).text(), QString());
        // A copy dropped outside the program receives List20(1)'s colour 0x00FFC0C0 as text:
        // 255·65536 + 192·256 + 192 = 16761024.
        QCOMPARE(script::dropOutside(vb::vbDropEffectCopy).toString(), QStringLiteral("16761024"));
        // In the OLE mode the drag opens no message box.
        QVERIFY(stand->boxes().boxes.empty());
    }

    // Drops from other programs: only text that reads as a colour recolours the list; Text5 is
    // written in every case.
    void dropsFromOtherPrograms_data()
    {
        QTest::addColumn<QString>("text"); // "<none>": no text at all
        QTest::addColumn<uint>("colour");
        // Only decimal texts from 0 to 16777215 (0xFFFFFF) recolour the list. Texts such as "-1",
        // "16777216" or a word leave List20(0)'s starting colour 0x00C0E0FF.
        QTest::newRow("red") << "255" << 0x000000FFu;
        QTest::newRow("white") << "16777215" << 0x00FFFFFFu;
        QTest::newRow("no text") << "<none>" << 0x00C0E0FFu;
        QTest::newRow("a word") << "abc" << 0x00C0E0FFu;
        QTest::newRow("negative") << "-1" << 0x00C0E0FFu;
        QTest::newRow("past white") << "16777216" << 0x00C0E0FFu;
        QTest::newRow("the pane's lines") << "1.OLE..の説明\r\n    - 各コントロール" << 0x00C0E0FFu;
    }
    void dropsFromOtherPrograms()
    {
        QFETCH(QString, text);
        QFETCH(uint, colour);
        pickwatch::Form1& f = *form;
        script::Session session;
        testing::setOleMode(f, 4, QStringLiteral("1-手動"));
        auto drag = text == "<none>" ? script::OutsideDrag::noText() : script::OutsideDrag::text(text);
        drag.moveOver(&f.List20(0));
        drag.drop(&f.List20(0));
        QCOMPARE(f.List20(0).backColor(), colour);
        QCOMPARE(f.Text(5).text(), QStringLiteral("List20(0) の上でOLEDragDropされました。"));
        // Even the rejected texts must raise no shown error.
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // A list in OLEDragMode 1 drags by itself after the OLE mode and Reset: its OLEStartDrag
    // selects its item, whose box opens in the middle of the drag; the handler writes afterwards.
    void automaticDragAfterReset()
    {
        pickwatch::Form1& f = *form;
        script::Session session;
        // Combo1 set to "1-自動" gives List10 an automatic OLE drag. Reset then ends the OLE mode
        // but keeps this drag mode.
        testing::setOleMode(f, 1, QStringLiteral("1-自動"));
        act(f, "button 101");
        auto* list = static_cast<QListWidget*>(f.List10.widget());
        const QPoint at = list->visualItemRect(list->item(3)).center();
        // A press on item 3's centre, then a move 2 pixels past QApplication::startDragDistance,
        // so that the gesture counts as a drag rather than a click.
        testing::press(list->viewport(), Qt::LeftButton, at);
        testing::move(list->viewport(), at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
        QVERIFY(script::dragging());
        // The prompt box opened during the drag is recorded before the handler writes Text1.
        QVERIFY(stand->boxes().prompts().value(0).startsWith(QStringLiteral("OLEStartDragイベント\r\r")));
        QCOMPARE(f.Text(1).text(), QStringLiteral("List10 の上でOLEStartDragされました。"));
        // The drop outside the program receives List10's colour 0x00E0E0E0, which reads as
        // 14737632.
        QCOMPARE(script::dropOutside(vb::vbDropEffectCopy).toString(), QStringLiteral("14737632"));
    }

    // The pairs are the line and character counts for items 1 to 21 in order. The 0 and the empty
    // string mean no item gets the extra closing line that pushwatch gives item 2.
    void explanationTexts_data()
    {
        // Lines and characters per event item.
        testing::explanationRows({ { 9, 315 }, { 9, 339 }, { 13, 598 }, { 13, 610 }, { 9, 356 }, { 6, 193 }, { 14, 551 },
                                   { 9, 367 }, { 14, 555 }, { 9, 360 }, { 17, 726 }, { 17, 744 }, { 17, 722 }, { 8, 229 },
                                   { 8, 240 }, { 8, 250 }, { 9, 330 }, { 9, 326 }, { 12, 631 }, { 6, 160 }, { 13, 685 } },
                                 0, QString());
    }
    void explanationTexts()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        // Setting the option and then calling ShowEventExplanation writes that item's text into
        // Text200.
        form->Option(item).setValue(true);
        form->ShowEventExplanation();
        const QString text = form->Text(200).text();
        // Item 6 is headed "ItemCheck " with a trailing blank, unlike Option 6's caption.
        const QString heading = item == 6 ? QStringLiteral("ItemCheck ") : form->Option(item).caption();
        testing::checkPaneText(text, heading, lines, length);
        // Body lines: four blanks and a hyphen, three in the LostFocus explanation.
        const QStringList body = text.split(QStringLiteral("\r\n")).filter(QRegularExpression("^ +-"));
        // At least one body line must match, so a reworded text without any body lines cannot
        // pass.
        QVERIFY(!body.isEmpty());
        for (const QString& line : body)
            QVERIFY2(line.startsWith(item == 10 ? QStringLiteral("   - ") : QStringLiteral("    -")), qPrintable(line));
        QVERIFY(!text.contains(QStringLiteral("Check10")));
    }

    // The Validate explanation in full, as the pane shows it.
    void theValidateExplanation()
    {
        // The expected pane text is these 13 lines joined by CRLF, followed by a final CRLF and
        // three blanks.
        const QStringList lines {
            "1.[Validateの説明と主要ポイント]",
            "    - ListBoxがフォーカスを失ったときに発生します。",
            "    - Tab キーやクリックなどの操作で別のオブジェクトを選択した場合。",
            "    - SetFocus メソッドによってフォーカスが他のオブジェクトに移動した場合。",
            "2.[操作手順]",
            "    - List10,List20(0),List20(1)の上にフォーカスがあるときにTab キーやクリックなどの操作で別のオブジェクトを選択します。",
            "3.[確認方法]",
            "    - 1欄目_フォーカスを失ったList10,List20(0),List20(1),の内のオブジェクト名を表示します。",
            "    - 2欄目_フォーカスを失ったオブジェクト名およびKeepFocus あるいは Cancelの状態。",
            "    -       List10,List20(0)はイベント発生回数が5回以上発生するとKeepFocus = True あるいは Cancel = True\u3000が設定されフォーカスの移動ができなくなるように設定されています。",
            "    -       List20(1)は List20(1).CausesValidation = False が設定されているのでフォーカスを移動してもイベントは発生しません。",
            "    -       イベントの項目,リセットキー,等のキーはフォーカス設定が可能に設定しています。",
            "    - 3欄目_フォーカスを失ったオブジェクト名とタイミングおよびイベント発生回数を表示します。",
        };
        // Choosing item 21 must produce this text exactly.
        act(*form, "item 21");
        QCOMPARE(form->Text(200).text(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n   "));
    }
};

QTEST_MAIN(PickwatchTest)
#include "test_pickwatch.moc"
