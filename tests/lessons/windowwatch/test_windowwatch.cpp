// windowwatch driven through its real windows: Form1's own events in the result fields and boxes,
// Form2 taking the activation, Set per item, the OLE mode on the scripted backend, and the DDE
// demonstration against worksheets served in this process.
#include "form1.h"
#include "form2.h"
#include "formdrawing.h"
#include "lessonfixture.h"
#include "linkserver.h"
#include "oledragscript.h"
#include "rawlinkclient.h"
#include "scenario.h"
#include "sheetstandin.h"
#include "storm.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace lesson;
namespace script = vb::ole::script;
using vb::link::LinkConversation;
using vb::link::LinkFormat;
using vb::link::LinkReply;
using vb::link::LinkValue;

namespace {

// The prefix of the count field (Text2, or Text3 for mouse and key items); the tests append the
// number of events counted since the item was selected.
const QString kCount = QStringLiteral("Form1 上での回数= ");

} // namespace

// Each private slot runs against a freshly shown Form1. init opens it through the ShownLesson
// fixture and cleanup tears it down. `form` and `stand` come from the fixture, while `sheets`
// exists only after startDde.
class WindowwatchTest : public QObject, public testing::ShownLesson<windowwatch::Form1> {
    Q_OBJECT

    std::unique_ptr<testing::SheetStandIn> sheets;

    // Collects Text(1)..Text(last) in order so a whole row of result fields compares as one list.
    // The default of 3 covers the three result fields that most items write.
    QStringList fields(int last = 3)
    {
        QStringList texts;
        for (int i = 1; i <= last; ++i)
            texts << form->Text(i).text();
        return texts;
    }
    // Lists every box prompt the stand has recorded since it was built. Tests take
    // prompts().mid(before) to see only the boxes opened by the step under test.
    QStringList prompts() { return stand->boxes().prompts(); }
    void press(QWidget* w) { testing::click(w); }
    // Finds the child widget by object name under Form1's window and clicks it the way a user
    // would.
    void press(const QString& name) { testing::click(testing::widget(form->widget(), name)); }
    // Same as press, but searches Form2's window, so Form2 must already have been shown by
    // Command106.
    void pressOnForm2(const QString& name) { testing::click(testing::widget(form->form2().widget(), name)); }
    // Lets the events the run-time raises from the event loop (Paint, a second Resize) arrive.
    void settle()
    {
        // Uses five separate 1 ms waits rather than one, so an event posted while a queued one is
        // handled still gets a later turn of the loop before the test goes on.
        for (int i = 0; i < 5; ++i)
            QTest::qWait(1);
    }
    void startDde()
    {
        sheets = std::make_unique<testing::SheetStandIn>();
        press("Command103");
    }

private slots:
    // Clearing the shown errors first lets every test assert a count of zero or one for its own
    // actions. settle() lets the start-up Paint and Resize arrive before any test takes a `before`
    // count of prompts.
    void init()
    {
        vb::clearShownErrors();
        open();
        settle();
    }
    void cleanup()
    {
        form.reset();
        sheets.reset();
        close();
    }

    // Throws away the form and stand that init built and makes a new stand first, so the
    // Initialize, Load, Resize and Activate boxes of this construction are the only ones recorded.
    void startUp()
    {
        stand.reset();
        form.reset();
        stand = std::make_unique<testing::Stand>();
        QString captionDuringLoadBox = QStringLiteral("?");
        // The hook runs while each box is open, and it samples Label100 only during the Load box.
        // The "?" default makes the comparison fail if no Load box ever appeared.
        stand->boxes().whileOpen = [&](const testing::ShownBox& b) {
            if (b.prompt.contains(QStringLiteral("Load")))
                captionDuringLoadBox = form->Label(100).caption();
        };
        form = std::make_unique<windowwatch::Form1>();
        form->Show();
        settle();
        windowwatch::Form1& f = *form;
        // The window is not laid out while the Load box is open.
        QCOMPARE(captionDuringLoadBox, QStringLiteral("Label100"));
        // Exactly four start-up boxes, in this order: Initialize, Load, Resize, Activate.
        QCOMPARE(prompts(), QStringList({ "Form1のInitializeイベントが発生しました。", "Form1のLoadイベントが発生しました。",
                                          "Form1のResizeイベントが発生しました。", "Form1のActivateイベントが発生しました。" }));
        QCOMPARE(stand->boxes().boxes.at(0).style, int(vb::vbInformation));
        QCOMPARE(stand->boxes().boxes.at(0).title, QStringLiteral("windowwatch"));
        // At start-up the Activate event has been counted once, so the count field already reads
        // 1.
        QCOMPARE(fields(), QStringList({ "Form1 がActivateされました。", kCount + "1", "" }));
        QCOMPARE(f.caption(), QStringLiteral("windowwatch"));
        // The design position is 300 by 50 twips, converted to pixels and truncated. At 15 twips
        // per pixel this is (20, 3), since 50/15 = 3.33 becomes 3.
        QCOMPARE(f.widget()->pos(), QPoint(int(300 / vb::Screen::twipsPerPixelX()), int(50 / vb::Screen::twipsPerPixelY())));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Activateの説明と主要ポイント]\r\n")));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QVERIFY(f.keyPreview());
        QVERIFY(f.Text(200).locked());
        QCOMPARE(f.linkMode(), 1);
        QCOMPARE(f.linkTopic(), QString());
        QCOMPARE(f.Command(103).tag(), QStringLiteral("0"));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        // These controls belong to the link and OLE panels and start out parked at the `Parked`
        // top until a mode shows them.
        for (vb::Control* c : std::initializer_list<vb::Control*> { &f.Command105, &f.Label40, &f.Text(4), &f.Combo(1), &f.Label(1),
                                                                    &f.Text50, &f.Command31, &f.Text7, &f.Label7 })
            QCOMPARE(c->top(), Parked);
        // Left, top and width are in the form's lesson units, not pixels.
        QCOMPARE(QList<double>({ f.Command106.left(), f.Command106.top(), f.Command106.width() }), QList<double>({ 360, 440, 50 }));
        QCOMPARE(f.Command106.caption(), QStringLiteral("Form2を  開く"));
        QCOMPARE(f.Command(103).caption(), QStringLiteral("Excelの　起動"));
        QCOMPARE(QList<double>({ f.Command105.left(), f.Command105.width(), f.Command105.height() }), QList<double>({ 450, 100, 30 }));
        QVERIFY(!f.form2().loaded());
        // The general notes come from the event-items frame only.
        testing::click(testing::widget(f.widget(), "Frame1"), QPoint(5, 5));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("[windowwatch]について\r\n")));
    }

    void explanations_data()
    {
        // One row per event item 1..31, named after Form1::eventName(i).
        QTest::addColumn<int>("item");
        // The Deactivate heading in the pane carries a trailing space, so the expected heading
        // gets one too.
        QTest::addColumn<QString>("heading"); // the event as the heading names it
        QTest::addColumn<int>("lines");
        // The number of CRLFs in each item's explanation, indexed by item - 1. For item 6
        // (DragOver) it is 13: the heading, two bullets, the steps heading, one bullet, the check
        // heading and seven check lines each end in CRLF, while the final three spaces do not.
        const int lines[31] = { 7, 9, 9, 7, 9, 13, 9, 7, 14, 9, 14, 9, 9, 9, 9, 7, 9, 17, 17, 17, 8, 8, 8, 9, 9, 12, 12, 7, 9, 7, 8 };
        for (int i = 1; i <= 31; ++i) {
            const QString name = windowwatch::Form1::eventName(i);
            QTest::newRow(qPrintable(name)) << i << (name == "Deactivate" ? QStringLiteral("Deactivate ") : name) << lines[i - 1];
        }
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(QString, heading);
        QFETCH(int, lines);
        // Selecting the option alone does not refresh the pane, so ShowEventExplanation is called
        // directly.
        form->Option(item).setValue(true);
        form->ShowEventExplanation();
        const QString text = form->Text(200).text();
        QVERIFY(text.startsWith(QStringLiteral("1.[%1の説明と主要ポイント]\r\n").arg(heading)));
        // Every explanation ends with CRLF and three spaces. This is why the CRLF count is one
        // less than the number of visual lines.
        QVERIFY(text.endsWith(QStringLiteral("\r\n   ")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), lines);
        QCOMPARE(text.count(QStringLiteral("\r\n2.[操作手順]\r\n")), 1);
        QCOMPARE(text.count(QStringLiteral("\r\n3.[確認方法]\r\n")), 1);
        // No blank lines anywhere, which also means no empty section.
        QVERIFY(!text.contains(QStringLiteral("\r\n\r\n")));
        // Choosing it again writes the same text, nothing appended.
        form->ShowEventExplanation();
        QCOMPARE(form->Text(200).text(), text);
    }

    void quotedExplanationLines()
    {
        // Selects item `item` and returns what the explanation pane then holds.
        auto pane = [this](int item) {
            form->Option(item).setValue(true);
            form->ShowEventExplanation();
            return form->Text(200).text();
        };
        // The full DragOver text, compared character for character, including the trailing spaces
        // on the state lines.
        QCOMPARE(pane(6), QStringLiteral(
            "1.[DragOverの説明と主要ポイント]\r\n"
            "    - ドラッグ先のターゲットの認識範囲に入ってから出るまでを監視することができます。\r\n"
            "    - ドラッグ操作中,マウスポインタがターゲットの認識範囲の中にあるとき。\r\n"
            "2.[操作手順]\r\n"
            "    - Form1でマウスボタンを押しForm1の上を移動します。\r\n"
            "3.[確認方法]\r\n"
            "    - 1欄目_操作中,マウスポインタが移動中のターゲットのForm1を表示します。\r\n"
            "    - 2欄目_操作中,マウスポインタが移動中のsource=ドラッグされたコントロール,state=ドラッグされたコントロールの位置関係,マウスの位置 X および Y を表します。\r\n"
            "    -       stateの数字とドラッグされたコントロールの位置関係を下に表します。 \r\n"
            "    -       0 = (Enter)ターゲットの認識範囲に入ったことをあらわします。 \r\n"
            "    -       1 = (Leave)認識範囲外 を表します。 \r\n"
            "    -       2 = (Over) 認識範囲内 を表します。 \r\n"
            "    - 3欄目_操作中,マウスポインタが移動中のターゲット名とタイミングおよびイベント発生回数を表示します。\r\n"
            "   "));
        // Items 12 to 15, the link events, all end with the same three bullets and the closing
        // three spaces.
        const QString linkEnd = QStringLiteral("    - MsgBox に表示します。\r\n    - ただし、なぜか発生しません。\r\n    -「typewatch」を参考にしてください。\r\n   ");
        for (int item : { 12, 13, 14, 15 })
            QVERIFY(pane(item).endsWith(linkEnd));
        // Each line is matched whole, bounded by CRLF on both sides, so its exact wording and
        // trailing spaces count. Items 26, 27 and 28 each appear twice for two separate lines.
        const struct { int item; const char* line; } quoted[] = {
            { 1, "    - [Form2の起動]キーを押します。" },
            { 4, "    - [Form2の起動]キーを押します。" },
            { 9, "    -       0 = Shift キーなし。 " },
            { 11, "    -       4 = Alt キー有り。 " },
            { 13, "    - なし。" },
            { 18, "    -       1 = Shift キーが押押されている状態。" },
            { 19, "    -       4 = SAlt キーが押されている状態。" },
            { 20, "    - 2欄目_MouseUp操作が完了したときのButton=マウス ボタンの種類,Shift=Shiftキーが押されている状態および,マウスの位置 X および Y の位置を表示します。" },
            { 21, "    - 6欄目にイベントの状態を表示します。" },
            { 22, "    - OLEドロップしたとき発生します。" },
            { 26, "  (1) Form1でOLEDragMode プロパティが 1 (自動) のとき OLE ドラッグ アンド ドラッグ操作を開始したとき。" },
            { 26, "  (2) Form1でOLEDrag メソッドが実行されたときに発生します。" },
            { 27, "    - Form1を拡大します。" },
            { 27, "    - Form2をクローズします。" },
            { 28, "    - コントロール メニューの [閉じる] をクリックします。" },
            { 28, "    - 表示欄にQueryUnloadイベントが発生したことを表示します。" },
            { 30, "    - コントロール メニューの [閉じる] をクリックします。" },
            { 31, "    - Unloadの項を選択した後,[セット]キー をクリックします。" },
        };
        for (const auto& q : quoted)
            QVERIFY2(pane(q.item).contains(QStringLiteral("\r\n") + QString::fromUtf8(q.line) + QStringLiteral("\r\n")), q.line);
        // With no item selected the pane keeps what it shows.
        form->Option(31).setValue(false);
        const QString before = form->Text(200).text();
        form->ShowEventExplanation();
        QCOMPARE(form->Text(200).text(), before);
    }

    void scenarios_data()
    {
        // Each action string is interpreted by testing::act. "item N" selects option N, and the
        // other verbs name an event, a target widget and, for keys, a key and modifiers.
        QTest::addColumn<QStringList>("actions");
        // A trailing "*" marks a field compared by prefix only, because the X and Y it goes on to
        // show depend on the window's pixel size.
        QTest::addColumn<QStringList>("fields"); // Text1..Text3; "*" at the end: begins with
        QTest::addColumn<QStringList>("boxes");  // the boxes the actions opened

        // Two clicks after selecting Click give a count of 2. Text3 stays empty because the count
        // goes to Text2 for this item.
        QTest::newRow("Click") << QStringList { "item 2", "click Form1", "click Form1" }
                               << QStringList { "Form1 の上でClickされました。", kCount + "2", "" } << QStringList {};
        QTest::newRow("DblClick") << QStringList { "item 3", "dblclick Form1" }
                                  << QStringList { "Form1 の上でDblClickされました。", kCount + "1", "" } << QStringList {};
        // Mouse items use Text2 for Button, Shift and the position, and move the count to Text3.
        QTest::newRow("MouseDown") << QStringList { "item 18", "press Form1" }
                                   << QStringList { "Form1 の上でMouseDownされました。", "Button=1 Shift=0 X=*", kCount + "1" } << QStringList {};
        QTest::newRow("MouseUp") << QStringList { "item 20", "click Form1" }
                                 << QStringList { "Form1 の上でMouseUpされました。", "Button=1 Shift=0 X=*", kCount + "1" } << QStringList {};
        // The key goes to Text200, not the form. Only the form's KeyPreview makes Form1 see it, so
        // the form's handler reports it.
        QTest::newRow("KeyDown previewed from a control")
            << QStringList { "item 9", "keydown Text200 A" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=0", "Shift,Alt,Ctrl の各キーは押されていません。", kCount + "1" }
            << QStringList {};
        // Shift=3 is Shift (1) plus Ctrl (2). The second field names only Shift, so Shift is
        // reported ahead of Ctrl.
        QTest::newRow("Shift and Ctrl report Shift")
            << QStringList { "item 9", "keydown Text200 A shift ctrl" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=3", "Shiftキーが押されました。", kCount + "1" } << QStringList {};
        // Shift=6 is Ctrl (2) plus Alt (4), and Ctrl is reported ahead of Alt.
        QTest::newRow("Ctrl and Alt report Ctrl")
            << QStringList { "item 9", "keydown Text200 A ctrl alt" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=6", "Ctrlキーが押されました。", kCount + "1" } << QStringList {};
        QTest::newRow("KeyUp with Alt")
            << QStringList { "item 11", "key Text200 B alt" }
            << QStringList { "KeyCode=66 文字B がKeyUpされました。 Shift=4", "Altキーが押されました。", kCount + "1" } << QStringList {};
        QTest::newRow("KeyPress with its box")
            << QStringList { "item 10", "key Text200 a" }
            << QStringList { "文字は a", "ANSIコードは97です。", kCount + "1" } << QStringList { "Form1のKeyPressイベントが発生しました。" };
        // A KeyPress on Command105 opens two boxes, Form1's first (through KeyPreview) and then
        // Command105's own.
        QTest::newRow("KeyPress on Command105 boxes twice")
            << QStringList { "item 10", "key Command105 a" } << QStringList { "文字は a", "ANSIコードは97です。", kCount + "1" }
            << QStringList { "Form1のKeyPressイベントが発生しました。", "Command105のKeyPressイベントが発生しました。" };
        QTest::newRow("Command105's box names the KeyDown item")
            << QStringList { "item 9", "key Command105 a" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=0", "Shift,Alt,Ctrl の各キーは押されていません。", kCount + "1" }
            << QStringList { "Command105のKeyDownイベントが発生しました。" };
        QTest::newRow("DragDrop of Command105 on the form")
            << QStringList { "item 5", "drag Command105 Form1" } << QStringList { "Form1 の上にDragDropされました。", "X=*", kCount + "1" }
            << QStringList { "Form1のDragDropイベントが発生しました。" };
        QTest::newRow("DragOver") << QStringList { "item 6", "over Command105 Form1" }
                                  << QStringList { "Form1 の上にDragOverされています。", "X=*", kCount + "1" } << QStringList {};
        // With Click selected, keys and presses elsewhere write nothing. The start-up Activate
        // text is gone because selecting an item clears the result fields.
        QTest::newRow("other items log nothing")
            << QStringList { "item 2", "key Text200 a", "press Form1", "keydown Text200 A" } << QStringList { "", "", "" } << QStringList {};
        // Re-selecting Click after DblClick restarts the count, so the second click reads 1, not
        // 2.
        QTest::newRow("an item zeroes the count")
            << QStringList { "item 2", "click Form1", "item 3", "item 2", "click Form1" }
            << QStringList { "Form1 の上でClickされました。", kCount + "1", "" } << QStringList {};
        // Before the spreadsheet start, a link item only opens a box and leaves the fields as the
        // earlier click left them. Box prompts use lone "\r" separators.
        QTest::newRow("a link item before the spreadsheet start")
            << QStringList { "item 2", "click Form1", "item 12" } << QStringList { "Form1 の上でClickされました。", kCount + "1", "" }
            << QStringList { "LinkClose\r\r[Excelの起動]キーを押してください。" };
        QTest::newRow("LinkExecute before the start keeps the fields")
            << QStringList { "item 14" } << QStringList { "Form1 がActivateされました。", kCount + "1", "" }
            << QStringList { "LinkExecute\r\r[Excelの起動]キーを押してください。" };
        // Selecting item 2 cleared the fields, and the OLE item while the OLE mode is off adds
        // only its box.
        QTest::newRow("an OLE item while the mode is off")
            << QStringList { "item 2", "item 23" } << QStringList { "", "", "" }
            << QStringList { "OLEDragOverイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, boxes);
        // Taken after init, so start-up boxes are excluded from the comparison.
        const qsizetype before = prompts().size();
        for (const QString& a : actions)
            testing::act(*form, a);
        for (int i = 0; i < 3; ++i) {
            if (fields[i].endsWith('*'))
                QVERIFY2(form->Text(i + 1).text().startsWith(fields[i].chopped(1)), qPrintable(form->Text(i + 1).text()));
            else
                QCOMPARE(form->Text(i + 1).text(), fields[i]);
        }
        QCOMPARE(prompts().mid(before), boxes);
        // No action in any row may raise a run-time error box.
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Checks that mouse positions reach the handler in the form's scale, not in pixels.
    void positionsAreInLessonUnits()
    {
        testing::act(*form, "item 18");
        QWidget* w = form->widget();
        // A point of the empty surface right of the result fields: 640, 300 in lesson units.
        const QPoint at(int(w->width() * 640.0 / 655), int(w->height() * 300.0 / 510));
        // Right button with Shift must be reported as Button=2 and Shift=1.
        testing::press(w, Qt::RightButton, at, Qt::ShiftModifier);
        const QPointF units = form->eventPosition(at);
        QCOMPARE(form->Text(2).text(), QStringLiteral("Button=2 Shift=1 X=%1 Y=%2").arg(vb::singleText(units.x()), vb::singleText(units.y())));
        // The tolerance of 2 units absorbs rounding from the integer pixel the point was placed
        // on.
        QVERIFY(std::abs(units.x() - 640) < 2 && std::abs(units.y() - 300) < 2);
    }

    // Drags Command105 onto the form while DragOver is the selected item, so the drop still moves
    // the control but is not logged.
    void everyDropMovesTheSourceByHalfOfCommand103()
    {
        testing::act(*form, "item 6");
        QWidget* w = form->widget();
        const QPoint at(int(w->width() * 600.0 / 655), int(w->height() * 300.0 / 510));
        testing::press(form->Command105.widget());
        testing::dragMove(form->Command105.widget(), w, at);
        testing::dragRelease(form->Command105.widget(), w, at);
        const QPointF units = form->eventPosition(at);
        // The control's left is set to the drop X, rounded to Single, minus 25, and its top to the
        // drop Y minus 15. A drop at 600 by 300 units therefore leaves it at 575 by 285.
        QCOMPARE(form->Command105.left(), double(vb::Single(units.x()) - 25));
        QCOMPARE(form->Command105.top(), double(vb::Single(units.y()) - 15));
        // The DragOver item is selected: the drop logs nothing.
        QCOMPARE(form->Text(1).text(), QStringLiteral("Form1 の上にDragOverされています。"));
        QVERIFY(!prompts().contains(QStringLiteral("Form1のDragDropイベントが発生しました。")));
    }

    void lifeCycleItems()
    {
        // Resize and its box, whatever the item; the Resize item logs it.
        testing::act(*form, "item 29");
        const qsizetype before = prompts().size();
        form->setWindowWidth(form->windowWidth() - 600);
        QCOMPARE(fields(), QStringList({ "Form1 の上でResizeされました。", kCount + "1", "" }));
        QCOMPARE(prompts().mid(before), QStringList({ "Form1のResizeイベントが発生しました。" }));
        // Paint: Refresh and growing, never a child's text.
        testing::act(*form, "item 27");
        // Changing a child's text or caption does not repaint the form in a way that raises
        // Form1's Paint, so the fields stay empty after settle().
        form->Text(4).setText(QStringLiteral("a child's text"));
        form->Label(1).setCaption(QStringLiteral("a caption"));
        settle();
        QCOMPARE(fields(), QStringList({ "", "", "" }));
        // Refresh does raise Paint, and the Paint item logs it once.
        form->Refresh();
        QCOMPARE(fields(), QStringList({ "Form1 の上でPaintされました。", kCount + "1", "" }));
        // The Initialize item shows no field at all.
        testing::act(*form, "item 8");
        // The Initialize item parks all six result fields, including the OLE fields 4 to 6.
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(form->Text(i).top(), Parked);
    }

    void setPerItem_data()
    {
        // Columns: the item selected, what is typed into Combo1 and Combo2, and the LinkMode,
        // OLEDropMode and KeyPreview that Set must leave.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("combo1");
        QTest::addColumn<QString>("combo2");
        QTest::addColumn<int>("linkMode");
        QTest::addColumn<int>("dropMode");
        QTest::addColumn<bool>("keyPreview");
        // From LinkMode 1 and OLEDropMode 1: a text that names no mode leaves each as it was.
        QTest::newRow("Click, source") << 2 << "1-ソース" << "" << 1 << 1 << true;
        QTest::newRow("Click, no source, no drops") << 2 << "0-なし" << "0-なし" << 0 << 0 << true;
        QTest::newRow("Click, manual drops") << 2 << "" << "1-手動" << 1 << 1 << true;
        QTest::newRow("a typed selector text changes nothing") << 2 << "2-自動" << "Combo2" << 1 << 1 << true;
        // For the key items Combo1 sets KeyPreview: "False" and "0" both turn it off, while a mode
        // text leaves it on.
        QTest::newRow("KeyDown with False") << 9 << "False" << "" << 1 << 1 << false;
        QTest::newRow("KeyPress with a number") << 10 << "0" << "" << 1 << 1 << false;
        QTest::newRow("KeyUp with no Boolean keeps KeyPreview") << 11 << "1-ソース" << "" << 1 << 1 << true;
        // Combo2 still sets OLEDropMode for a key item, here to 0.
        QTest::newRow("KeyUp with an empty selector") << 11 << "" << "0-なし" << 1 << 0 << true;
    }
    void setPerItem()
    {
        QFETCH(int, item);
        QFETCH(QString, combo1);
        QFETCH(QString, combo2);
        QFETCH(int, linkMode);
        QFETCH(int, dropMode);
        QFETCH(bool, keyPreview);
        testing::act(*form, QStringLiteral("item %1").arg(item));
        // Forces OLEDropMode to 1 so every row's dropMode expectation starts from the same value.
        form->setOLEDropMode(1);
        // Text1 and Text6 are filled so the test can check that Set clears the result fields,
        // including the OLE ones.
        form->Text(1).setText(QStringLiteral("x"));
        form->Text(6).setText(QStringLiteral("x"));
        form->Combo(1).setText(combo1);
        form->Combo(2).setText(combo2);
        press("Command102");
        QCOMPARE(form->linkMode(), linkMode);
        QCOMPARE(form->oleDropMode(), dropMode);
        QCOMPARE(form->keyPreview(), keyPreview);
        QCOMPARE(form->Text(1).text(), QString());
        QCOMPARE(form->Text(6).text(), QString());
        // Set keeps the item selected and must raise no error box.
        QVERIFY(form->Option(item).value());
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    void keysWithoutPreview()
    {
        // KeyPreview is turned off through Set with Combo1 "False" while KeyPress is selected.
        testing::act(*form, "item 10");
        form->Combo(1).setText(QStringLiteral("False"));
        press("Command102");
        const qsizetype before = prompts().size();
        // With preview off, Form1 no longer sees the key. Only Command105's own handler runs and
        // opens its box, and the fields stay empty.
        testing::act(*form, "key Command105 a");
        QCOMPARE(fields(), QStringList({ "", "", "" }));
        QCOMPARE(prompts().mid(before), QStringList({ "Command105のKeyPressイベントが発生しました。" }));
    }

    void form2TakesTheActivationAndGivesItBack()
    {
        // Selects Deactivate so showing Form2 is logged in Form1's fields.
        testing::act(*form, "item 4");
        qsizetype before = prompts().size();
        press("Command106");
        QVERIFY(form->form2().loaded());
        // Form2 becomes the active form as soon as Command106 has shown it.
        QCOMPARE(vb::Form::activeForm(), &form->form2());
        QCOMPARE(fields(), QStringList({ "Form1 の上でDeactivateされました。", kCount + "1", "" }));
        QCOMPARE(prompts().mid(before), QStringList({ "Form1のDeactivateイベントが発生しました。" }));
        // Form2's layout: its scale and its two buttons.
        QCOMPARE(form->form2().scaleWidth(), 5565.0);
        QCOMPARE(form->form2().scaleHeight(), 2310.0);
        QCOMPARE(form->form2().Command2.caption(), QStringLiteral("Form1のSetFocusの起動"));
        // Back with "Form1の起動", logged by the Activate item.
        testing::act(*form, "item 1");
        // Form2's Command1 reactivates Form1, and the Activate item then counts 1.
        pressOnForm2("Command1");
        QCOMPARE(vb::Form::activeForm(), form.get());
        QCOMPARE(fields(), QStringList({ "Form1 がActivateされました。", kCount + "1", "" }));
        // A second Command106 shows Form2 without loading it again; SetFocus brings Form1 back.
        int loads = 0;
        // A copy of Load is kept so the wrapper counts calls and still runs the original handler.
        const auto load = form->form2().Load;
        form->form2().Load = [&] { ++loads; load(); };
        press("Command106");
        pressOnForm2("Command2");
        // The second Command106 does not load Form2 again. The Activate count reaches 2 after
        // Command2's SetFocus.
        QCOMPARE(loads, 0);
        QCOMPARE(fields(), QStringList({ "Form1 がActivateされました。", kCount + "2", "" }));
        // Set with the Activate item shows Form2 as well.
        press("Command102");
        QCOMPARE(vb::Form::activeForm(), &form->form2());
        settle();
        // Activate boxes come from start-up, Command1 and Command2, which makes three. Set with
        // the Activate item shows Form2, which does not add one.
        QCOMPARE(prompts().count(QStringLiteral("Form1のActivateイベントが発生しました。")), 3);
    }

    void unloadBySetAndBackFromForm2()
    {
        // Form2 is shown first so Form1 is not the last loaded form, and its unload must not end
        // the program.
        press("Command106");
        testing::act(*form, "item 31");
        // Combo1 holds a LinkMode text. If Set went on after the unload it would apply that text,
        // so a later reload reading LinkMode 1 shows it did not.
        form->Combo(1).setText(QStringLiteral("0-なし"));
        qsizetype before = prompts().size();
        press("Command102");
        QVERIFY(!form->loaded());
        QCOMPARE(prompts().mid(before), QStringList({ "Form1のQueryUnloadイベントが発生しました。", "Unloadイベントが発生しました。" }));
        // Set stopped after the unload: LinkMode was not touched by Combo1.
        QVERIFY(!stand->ended());
        QCOMPARE(vb::Form::activeForm(), &form->form2());
        // "Form1のSetFocusの起動" on the unloaded form: the error box, and it stays unloaded.
        pressOnForm2("Command2");
        QCOMPARE(vb::shownErrors().size(), size_t(1));
        // Command2 calls SetFocus on the unloaded Form1, which raises run-time error 5 and leaves
        // it unloaded.
        QCOMPARE(vb::shownErrors().front().number, 5);
        QVERIFY(!form->loaded());
        // "Form1の起動" loads it again: Load box and start-up, no Initialize.
        before = prompts().size();
        pressOnForm2("Command1");
        QVERIFY(form->loaded());
        const QStringList again = prompts().mid(before);
        // The first box of the reload is Load, and Initialize is not raised again.
        QCOMPARE(again.value(0), QStringLiteral("Form1のLoadイベントが発生しました。"));
        QVERIFY(!again.contains(QStringLiteral("Form1のInitializeイベントが発生しました。")));
        QCOMPARE(form->caption(), QStringLiteral("windowwatch"));
        // After the reload, the caption, LinkMode, selected item and start flag are back at their
        // design values.
        QCOMPARE(form->linkMode(), 1);
        QVERIFY(form->Option(1).value());
        QCOMPARE(form->Command(103).tag(), QStringLiteral("0"));
    }

    // Shown again after an unload, Form1 starts from its design, whatever its last life set: the
    // OLE drop's caption, AutoRedraw, font and print, the link panel's places, texts and captions,
    // Text50's link, every text and option a person changed. Only the form's variables live on.
    void reloadStartsFromTheDesign()
    {
        windowwatch::Form1& f = *form;
        // Snapshot of the design state, compared after the reload.
        const storm::Snapshot started = storm::snapshot(f);
        startDde();
        QTRY_VERIFY(sheets->log.size() == 1);
        QCOMPARE(f.Text50.linkMode(), 2);
        // Item 12 shows the link panel, because the start flag is set.
        testing::act(f, "item 12"); // the link panel
        script::Session session;
        press("Command104");
        // A press on Label40 in OLE mode starts an OLE drag of Form1, and script::drop ends it on
        // Form1 itself.
        press("Label40"); // Form1 drags itself onto itself
        script::drop(&f);
        QVERIFY(f.autoRedraw());
        QCOMPARE(f.dragStarts(), 1L);
        // storm::disturb changes the form's controls and properties, so the snapshot comparison
        // has something to undo.
        storm::disturb(f);
        testing::act(f, "item 5");
        f.Command105.setLeft(10);
        // Form2 is shown so the unload that follows does not end the program.
        press("Command106");
        testing::act(f, "item 31");
        press("Command102");
        QVERIFY(!f.loaded());
        pressOnForm2("Command1");
        settle();
        QVERIFY(f.loaded());
        // Every property the snapshot covers must be back at its design value.
        QCOMPARE(storm::differences(started, storm::snapshot(f)), QStringList());
        QVERIFY(!f.autoRedraw());
        QCOMPARE(f.fontSize(), 9.0);
        QVERIFY(f.printedLines().isEmpty());
        QCOMPARE(f.oleDropMode(), 0);
        QCOMPARE(f.Text50.linkTopic(), QString());
        QCOMPARE(f.Text50.linkMode(), 0);
        QCOMPARE(f.Text50.text(), QStringLiteral("Text50"));
        QCOMPARE(f.Command105.dragMode(), 0);
        QCOMPARE(QList<double>({ f.Frame2.width(), f.Frame2.height() }), QList<double>({ 90, 57 }));
        QCOMPARE(f.Label(1).caption(), QStringLiteral("Label1"));
        // dragStarts is a form variable, so it still counts the one drag of the previous life.
        QCOMPARE(f.dragStarts(), 1L); // the form's own count lives on
        // The Paint item reports on the reloaded window.
        testing::act(f, "item 27");
        f.Refresh();
        // Only two fields are compared, the Paint text and its count.
        QCOMPARE(fields(2), QStringList({ "Form1 の上でPaintされました。", kCount + "1" }));
    }

    void unloadOfTheLastFormEndsTheProgram()
    {
        testing::act(*form, "item 31");
        qsizetype before = prompts().size();
        // Only Form1 is loaded, so after QueryUnload and Unload the Terminate box follows and the
        // stand reports the program ended.
        press("Command102");
        QCOMPARE(prompts().mid(before), QStringList({ "Form1のQueryUnloadイベントが発生しました。", "Unloadイベントが発生しました。",
                                                      "Terminateイベントが発生しました。" }));
        QVERIFY(stand->ended());
    }

    void titleBarCloseWithAnotherItem()
    {
        press("Command106");
        testing::act(*form, "item 28");
        qsizetype before = prompts().size();
        // Closes through the window itself rather than Set. With item 28 selected, only the
        // QueryUnload box is recorded.
        form->widget()->close();
        QCOMPARE(prompts().mid(before), QStringList({ "Form1のQueryUnloadイベントが発生しました。" }));
        QVERIFY(!form->loaded());
        // Form2 is still loaded, so the close unloads Form1 without ending the program.
        QVERIFY(!stand->ended());
    }

    void oleMode()
    {
        // The scripted OLE backend stays active for the test's scope.
        script::Session session;
        testing::act(*form, "item 2");
        // Command104 enters OLE mode. It restores the caption to "Form1", shows the 12-CRLF OLE
        // explanation, sets Combo2 to manual, deselects all items and marks the tag "1".
        press("Command104");
        windowwatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("Form1"));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.OLE..の説明\r\n    - コントロールForm1の OLEDrag & Drop\u3000動作の条件設定をします。\r\n")));
        QCOMPARE(f.Text(200).text().count(QStringLiteral("\r\n")), 12);
        QCOMPARE(f.Combo(2).text(), QStringLiteral("1-手動"));
        QCOMPARE(f.Combo(2).top(), 385.0);
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        QCOMPARE(f.Frame2.top(), 200.0);
        for (int i = 1; i <= 31; ++i)
            QVERIFY(!f.Option(i).value());
        QCOMPARE(QList<double>({ f.Label40.left(), f.Label40.top(), f.Label40.width(), f.Label40.height() }), QList<double>({ 365, 330, 85, 25 }));
        QCOMPARE(f.Label(6).caption(), QStringLiteral("OLECompleteDrag"));
        QCOMPARE(QList<double>({ f.Label(6).left(), f.Label(6).top() }), QList<double>({ 270, 178 }));
        // Form1 drags itself and drops on itself: Form11, then Form112.
        const qsizetype boxesBefore = prompts().size();
        // Each round adds one character to the caption, Form1 to Form11 to Form112, while
        // dragStarts counts 1 and then 2. The box text and the last printed line match the
        // caption.
        for (const QString& expected : { QStringLiteral("Form11"), QStringLiteral("Form112") }) {
            press("Label40");
            // The press itself selects item 26, and the drop's handlers select item 21.
            QVERIFY(f.Option(26).value());
            script::moveOver(&f);
            script::drop(&f);
            QCOMPARE(f.caption(), expected);
            QCOMPARE(f.boxText(), expected);
            QCOMPARE(f.printedLines().last(), expected);
            QCOMPARE(f.fontSize(), 20.0);
            QVERIFY(f.autoRedraw());
            QVERIFY(f.Option(21).value());
            QCOMPARE(f.Text(1).text(), QStringLiteral("Form1 の上でOLEStartDragされました。"));
            QCOMPARE(f.Text(3).text(), QStringLiteral("Form1 の上でOLEGiveFeedbackされました。"));
            QCOMPARE(f.Text(4).text(), QStringLiteral("Form1 の上でOLEDragOverされました。"));
            QCOMPARE(f.Text(5).text(), QStringLiteral("Form1 の上でOLEDragDropされました。"));
            QCOMPARE(f.Text(6).text(), QStringLiteral("Form1 の上でOLECompleteDragされました。"));
        }
        // The mode is on: the items raised by the handlers show no prompt box.
        QCOMPARE(prompts().size(), boxesBefore);
        QCOMPARE(f.dragStarts(), 2L);
        // Reset keeps the caption and the print; the next OLE... clears both.
        press("Command101");
        QCOMPARE(f.caption(), QStringLiteral("Form112"));
        QCOMPARE(f.printedLines(), QStringList({ "Form11", "Form112" }));
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        // Entering OLE mode again clears the caption back to "Form1" and empties the printed
        // lines.
        press("Command104");
        QCOMPARE(f.caption(), QStringLiteral("Form1"));
        QVERIFY(f.printedLines().isEmpty());
        // Another program's text dropped on the form; then data without text changes nothing.
        script::OutsideDrag::text(QStringLiteral("外から来た文章")).drop(&f);
        QCOMPARE(f.caption(), QStringLiteral("外から来た文章"));
        // Text5 is emptied so the next check can show that a drop without text is still logged
        // even though it changes neither the caption nor the print.
        f.Text(5).setText(QString());
        script::OutsideDrag::noText().drop(&f);
        QCOMPARE(f.caption(), QStringLiteral("外から来た文章"));
        QCOMPARE(f.printedLines(), QStringList({ "外から来た文章" }));
        QCOMPARE(f.Text(5).text(), QStringLiteral("Form1 の上でOLEDragDropされました。"));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    void dropWhileTheModeIsOffPromptsAndStillDrops()
    {
        script::Session session;
        // Command104 and then Command101 leave the mode tag at "0" while OLEDropMode stays 1, so
        // the form still accepts drops.
        press("Command104");
        press("Command101");
        QCOMPARE(form->oleDropMode(), 1);
        const qsizetype before = prompts().size();
        script::OutsideDrag::text(QStringLiteral("abc")).drop(form.get());
        // The caption takes the dropped text even with the mode off. The drag-over and drop items
        // each also open their prompt box.
        QCOMPARE(form->caption(), QStringLiteral("abc"));
        const QStringList shown = prompts().mid(before);
        QVERIFY(shown.contains(QStringLiteral("OLEDragOverイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。")));
        QVERIFY(shown.contains(QStringLiteral("OLEDragDropイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。")));
    }

    void ddeDemonstration()
    {
        // The start selects R1C1 on Sheet1 first. The test waits for that request before looking
        // at the panel.
        startDde();
        windowwatch::Form1& f = *form;
        QTRY_VERIFY(sheets->log.contains(QStringLiteral("execute Sheet1 [SELECT(\"R1C1\")]")));
        QCOMPARE(f.Text(200).text(), QStringLiteral("1.LinkPokeの実行の説明\r\n    - [LinkPokeの実行]キーをクリックすると表示欄のデータがExcelに書き込まれます。\r\n   "));
        // After the start, the tag is "1", Frame2 is parked, Combo1 reads source mode, the topic
        // names Sheet1 and Text50 shows "LinkPoke".
        QCOMPARE(f.Command(103).tag(), QStringLiteral("1"));
        QCOMPARE(f.Frame2.top(), Parked);
        QCOMPARE(f.Combo(1).text(), QStringLiteral("1-ソース"));
        QCOMPARE(f.linkTopic(), QStringLiteral("Excel|Sheet1"));
        QCOMPARE(f.Text50.text(), QStringLiteral("LinkPoke"));
        QCOMPARE(f.Text50.top(), 250.0);
        QCOMPARE(f.Option(52).caption(), QStringLiteral("LinkPoke"));
        for (int i = 1; i <= 31; ++i)
            QVERIFY(!f.Option(i).value());
        // Poke into R3C2; sheet 2 changes only Form1's topic.
        f.Text7.setText(QStringLiteral("2"));
        f.Text8.setText(QStringLiteral("3"));
        f.Text9.setText(QStringLiteral("2"));
        press("Command31");
        // The poke still goes to Sheet1, and sheet 2 only changes Form1's LinkTopic.
        QTRY_VERIFY(sheets->log.contains(QStringLiteral("poke Sheet1!R3C2 LinkPoke")));
        QCOMPARE(f.linkTopic(), QStringLiteral("Excel|Sheet2"));
        QCOMPARE(f.linkItem(), QStringLiteral("R3C2"));
        // The LinkExecute item selects the cell and stays selected.
        testing::act(f, "item 14");
        // The LinkExecute item selects the cell last built, R3C2, and the option stays selected.
        QTRY_VERIFY(sheets->log.contains(QStringLiteral("execute Sheet1 [SELECT(\"R3C2\")]")));
        QVERIFY(f.Option(14).value());
        // After Reset the link items show the panel again, without a box.
        press("Command101");
        const qsizetype before = prompts().size();
        // After Reset, link items show the panel again without a box, and the option does not stay
        // selected.
        testing::act(f, "item 15");
        QCOMPARE(prompts().size(), before);
        QCOMPARE(f.Command31.top(), 380.0);
        QVERIFY(!f.Option(15).value());
        QCOMPARE(f.Frame2.height(), 113.0);
        QCOMPARE(f.Option(51).caption(), QStringLiteral("LinkExecute"));
    }

    void ddeFieldsThatAreNoInteger_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("error");
        // A row that is not a number raises error 13. A value of 40000 is beyond the Integer
        // maximum of 32767 and raises error 6.
        QTest::newRow("no number") << "x" << 13;
        QTest::newRow("past an Integer") << "40000" << 6;
    }
    void ddeFieldsThatAreNoInteger()
    {
        QFETCH(QString, row);
        QFETCH(int, error);
        startDde();
        QTRY_VERIFY(sheets->log.size() == 1);
        form->Text8.setText(row);
        const qsizetype before = prompts().size();
        press("Command31");
        // Both Command31 and the LinkExecute item read the fields, so each opens one error box.
        testing::act(*form, "item 14");
        const QStringList shown = prompts().mid(before);
        QCOMPARE(shown.size(), 2);
        for (const QString& s : shown)
            QVERIFY2(s.startsWith(QStringLiteral("実行時エラー '%1':").arg(error)), qPrintable(s));
        // The failed conversion leaves the row at 1 and the item at R1C1.
        QCOMPARE(form->linkRow(), 1);
        QCOMPARE(form->linkItem(), QStringLiteral("R1C1"));
        settle();
        QCOMPARE(sheets->log.size(), 1);
    }

    // A client that goes away while the box of one of Form1's link events is open: OK afterwards
    // harms nothing, the conversation that was opened ends with LinkClose, and the form still serves.
    void clientLeavesWhileALinkBoxIsOpen_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("LinkOpen") << "LinkOpen";
        QTest::newRow("LinkExecute") << "LinkExecute";
    }
    void clientLeavesWhileALinkBoxIsOpen()
    {
        QFETCH(QString, event);
        // Sets Form1's topic so the raw client can open a conversation on it.
        form->setLinkTopic(QStringLiteral("Excel|Sheet1"));
        testing::RawLinkClient raw;
        QVERIFY(raw.connect(QStringLiteral("windowwatch")));
        const QString box = QStringLiteral("Form1の %1イベントが発生しました。").arg(event);
        bool left = false;
        // While the box for the chosen event is open, the hook aborts the client's socket once. It
        // then waits 100 ms, so the disconnect is seen while the box is still open.
        stand->boxes().whileOpen = [&](const testing::ShownBox& b) {
            if (b.prompt != box || left)
                return;
            left = true;
            raw.socket.abort();
            QTest::qWait(100);
        };
        // LinkExecute needs an open conversation first. For LinkOpen, the initiate alone raises
        // the event.
        if (event == "LinkExecute") {
            QVERIFY(raw.open(QStringLiteral("Excel|Sheet1")));
            raw.send(vb::link::Message::execute(QStringLiteral("[SELECT(\"R1C1\")]")));
        } else {
            raw.send(vb::link::Message::initiate(QStringLiteral("Excel|Sheet1")));
        }
        QTRY_VERIFY(left);
        // The opened conversation ends with a LinkClose box once the box that was open is
        // dismissed.
        QTRY_VERIFY(prompts().contains(QStringLiteral("Form1の LinkCloseイベントが発生しました。")));
        testing::RawLinkClient again;
        // A new client can still connect and open the same topic afterwards.
        QVERIFY(again.connect(QStringLiteral("windowwatch")));
        QVERIFY(again.open(QStringLiteral("Excel|Sheet1")));
        QVERIFY(form->loaded());
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Another program pokes a megabyte on one line into an item: the poke is answered within a
    // second, the item keeps what it holds, and a box says so once the poke is answered.
    void megabyteLinePoked_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("kept");
        // The only row pokes Text1, which keeps at most TextBox::MultiLineCapacity characters.
        QTest::newRow("Text1, a result field") << "Text1" << int(vb::TextBox::MultiLineCapacity);
    }
    void megabyteLinePoked()
    {
        QFETCH(QString, item);
        QFETCH(int, kept);
        form->setLinkTopic(QStringLiteral("Excel|Sheet1"));
        testing::RawLinkClient raw;
        QVERIFY(raw.connect(QStringLiteral("windowwatch")));
        QVERIFY(raw.open(QStringLiteral("Excel|Sheet1")));
        settle();
        // Boxes from connecting and opening are dropped, so only the capacity box remains to
        // compare.
        stand->boxes().boxes.clear();
        // The line is 1 << 20, which is 1,048,576 'a' characters, with no line break.
        const QString line(1 << 20, QLatin1Char('a'));
        const testing::ThreadClock clock;
        raw.send(vb::link::Message::poke(item, vb::link::LinkValue::ofText(line)));
        const std::optional<vb::link::Message> answer = raw.answer();
        QVERIFY(answer && answer->kind == vb::link::MessageKind::Ack);
        // Processing events and repainting the window are timed too, so drawing the field counts
        // toward the limit.
        QCoreApplication::processEvents();
        form->widget()->repaint();
        QVERIFY2(clock.elapsedMs() < testing::AnswerWithinMs, qPrintable(QString::number(clock.elapsedMs())));
        QCOMPARE(form->Text(1).text().size(), qsizetype(kept));
        // The box may appear only after the Ack, so QTRY waits for it.
        QTRY_COMPARE(prompts(), QStringList { item + QStringLiteral(" には 65535 文字までしか入りません。入りきらない分は入れませんでした。") });
    }

    void noSpreadsheet()
    {
        const qsizetype before = prompts().size();
        // Runs the start with the spreadsheet program unavailable, which yields a single run-time
        // error 53 box.
        testing::withoutSpreadsheetProgram([&] { press("Command103"); });
        const QStringList shown = prompts().mid(before);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.front().startsWith(QStringLiteral("実行時エラー '53':")));
        // The started flag was set before the start: the link items show the panel from now on.
        QCOMPARE(form->Command(103).tag(), QStringLiteral("1"));
        QVERIFY(form->loaded());
    }
};

// The test class is run through testing::runWithSheetStandIn with the command-line arguments, and
// its result is the exit code.
int main(int argc, char** argv) { return testing::runWithSheetStandIn<WindowwatchTest>(argc, argv); }
#include "test_windowwatch.moc"
