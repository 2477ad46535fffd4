// canvaswatch driven through its real widgets: the plain events, the picture-loading dialog, the
// Paint and Resize demonstrations, the prompt boxes, the OLE mode over the scripted drag backend,
// and the DDE demonstration against a stand-in for the spreadsheet served in this process.
#include "dialogstand.h"
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "sheetstandin.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace lesson;
using canvaswatch::Form1;
namespace script = vb::ole::script;

namespace {

// Runs a fixed four passes of the event loop, so events that post further events get handled; it
// does not wait until the loop is idle.
void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The order is Height Width Top Left, matching the "geometry" column of paintAndResize.
QString geometry(vb::Control& c) { return QStringLiteral("%1 %2 %3 %4").arg(c.height()).arg(c.width()).arg(c.top()).arg(c.left()); }

} // namespace

// The base supplies form, stand, open() and close() as used here; this class adds the dialog and
// sheet objects.
class CanvaswatchTest : public QObject, public testing::ShownForm<Form1> {
    Q_OBJECT
private slots:
    // Shown errors are cleared before the form opens, so each test counts only its own. Boxes are
    // cleared after settling, so nothing left over from opening counts as a prompt.
    void init()
    {
        vb::clearShownErrors();
        dialogs = std::make_unique<testing::DialogStand>();
        QVERIFY(open());
        settle();
        stand->boxes().boxes.clear();
    }
    void cleanup()
    {
        // The form is destroyed first, while the sheet and dialog objects it was built beside
        // still exist.
        form.reset();
        sheet.reset();
        dialogs.reset();
        close();
    }

    void startState()
    {
        Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("canvaswatch"));
        // The Change explanation, with the lines its description quotes.
        testing::checkPaneText(f.Text(200).text(), QStringLiteral("Change"), 8, 353);
        QVERIFY(f.Text(200).text().endsWith(QStringLiteral(
            "\r\n3.[確認方法]"
            "\r\n    - 1欄目_操作が完了したターゲットのPicture10,Picture20(0),Picture20(1)を表示します。"
            "\r\n    - 2欄目_操作が完了したターゲット名とタイミングおよびイベント発生回数を表示します。\r\n   ")));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        QCOMPARE(f.Option(52).top(), 1000.0);
        QCOMPARE(f.Option(53).top(), 1000.0);
        testing::checkResultFieldPlaces(f, 3);
        // The three boxes sit 90 apart. Each starts at height 70, width 80 and top 225.
        const double lefts[3] = { 370, 460, 550 };
        QSet<qint32> handles;
        for (int who = 0; who < 3; ++who) {
            // who 0 is Picture10; who 1 and 2 are Picture20(0) and Picture20(1).
            vb::PictureBox& b = who == 0 ? f.Picture10 : f.Picture20(who - 1);
            QCOMPARE(geometry(b), QStringLiteral("70 80 225 %1").arg(lefts[who]));
            QCOMPARE(b.dragMode(), 0);
            QCOMPARE(b.oleDragMode(), 0);
            QCOMPARE(b.oleDropMode(), 0);
            QCOMPARE(b.picture().image().size(), QSize(40, 30));
            handles.insert(b.picture().handle());
        }
        handles.insert(f.Picture50.picture().handle());
        // Four distinct non-zero handles mean no two boxes share a picture object.
        QCOMPARE(handles.size(), 4); // four pictures, each its own
        QVERIFY(!handles.contains(0));
        QCOMPARE(f.workString(), QStringLiteral("C:\\plaxdata\\OLEFs30.bmp"));
        QCOMPARE(f.Combo(1).listCount(), 2);
        QCOMPARE(f.Combo(2).listCount(), 3);
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QVERIFY(!f.Command(103).causesValidation() && !f.Command(100).causesValidation());
        QCOMPARE(f.Command(103).caption(), QStringLiteral(" Excelの起動"));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Every explanation: its heading, its line count, CR LF after every line and the three blanks.
    void explanations()
    {
        // Entry n-1 is the expected CR LF count for option n.
        const int lines[26] = { 8, 9, 9, 13, 13, 9, 14, 9, 14, 8, 8, 8, 8, 9, 17, 17, 17, 8, 8, 8, 10, 10, 13, 7, 9, 13 };
        for (int n = 1; n <= 26; ++n) {
            form->Option(n).setValue(true);
            form->ShowEventExplanation();
            const QString text = form->Text(200).text();
            QVERIFY2(text.startsWith(QStringLiteral("1.[") + form->Option(n).caption() + QStringLiteral("の説明と主要ポイント]\r\n")),
                     qPrintable(form->Option(n).caption()));
            QVERIFY(text.endsWith(QStringLiteral("\r\n   ")));
            // Every line ends in CR LF, the last one included before the three-space tail, so the
            // CR LF count equals the line count.
            QCOMPARE(text.count(QStringLiteral("\r\n")), lines[n - 1]);
        }
    }

    void scenarios_data()
    {
        // Each action is a command string run by testing::act. Field i of a row is compared with
        // Text(i), and an empty string expects an empty field.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("MouseDown on Picture20(1)")
            << QStringList { "item 15", "press Picture20(1)" }
            << QStringList { "Picture20(1) の上でMouseDownされました。", "{XY Picture20(1)}", "Picture20(1) 上での回数= 1" };
        // With the MouseDown item selected, a release, a key and a focus change must leave all
        // three fields empty.
        QTest::newRow("gating: a MouseDown item ignores clicks")
            << QStringList { "item 15", "release Picture20(1)", "key Picture10 a", "focus Picture20(0)" } << QStringList { "", "", "" };
        QTest::newRow("Click counts per box")
            << QStringList { "item 2", "click Picture10", "click Picture10" }
            << QStringList { "Picture10 の上でClickされました。", "Picture10 上での回数= 2" };
        QTest::newRow("DblClick") << QStringList { "item 3", "dblclick Picture20(0)" }
                                  << QStringList { "Picture20(0) の上でDblClickされました。", "Picture20(0) 上での回数= 1" };
        QTest::newRow("KeyDown with Shift and Ctrl names Shift")
            << QStringList { "item 7", "keydown Picture10 a shift ctrl" }
            << QStringList { "Shiftキーが押されました。", "Shift=3が押されました。", "Picture10 上での回数= 1" };
        QTest::newRow("KeyDown of a plain letter")
            << QStringList { "item 7", "keydown Picture20(0) a" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", "Picture20(0) 上での回数= 1" };
        QTest::newRow("KeyUp under Ctrl says pressed")
            << QStringList { "item 9", "keyup Picture10 a ctrl" }
            << QStringList { "Ctrlキーが押されました。", "Shift=2が押されました。", "Picture10 上での回数= 1" };
        QTest::newRow("KeyPress") << QStringList { "item 8", "key Picture10 b" }
                                  << QStringList { "文字は b", "ANSIコードは98です。", "Picture10 上での回数= 1" };
        QTest::newRow("GotFocus") << QStringList { "item 6", "focus Picture20(0)" }
                                  << QStringList { "Picture20(0) がフォーカスを持っています。", "Picture20(0) 上での回数= 1" };
        QTest::newRow("LostFocus") << QStringList { "item 14", "focus Picture10", "focus Picture20(0)" }
                                   << QStringList { "Picture10 のフォーカスは失われました。", "Picture10 上での回数= 1" };
        QTest::newRow("Validate: none towards Picture20(1)")
            << QStringList { "item 26", "focus Picture10", "focus Picture20(1)" } << QStringList { "", "" };
        // Item 26, then six round trips of focus between Picture10 and Picture20(0). The trailing
        // "focused" action checks that the focus really ended on Picture20(0), so the expected
        // count is 6.
        QStringList sixValidates { "item 26" };
        for (int i = 0; i < 6; ++i)
            sixValidates << "focus Picture10" << "focus Picture20(0)";
        QTest::newRow("Validate never cancels: the sixth still lets the focus go")
            << (sixValidates << "focused Picture20(0)")
            << QStringList { "Picture10 の上でValidateイベントが発生しました。", "Picture10 上での回数= 6" };
        QTest::newRow("Validate toward a box that causes validation")
            << QStringList { "item 26", "focus Picture20(1)", "focus Picture10" }
            << QStringList { "Picture20(1) の上でValidateイベントが発生しました。", "Picture20(1) 上での回数= 1" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        for (const QString& a : actions)
            testing::act(*form, a);
        // Each expected text goes through testing::expectedText with the form, which the
        // placeholder in the "{XY Picture20(1)}" row relies on. Fields past the row's list are not
        // checked.
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(form->Text(i).text(), testing::expectedText(*form, fields[i - 1]));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Picture10's grow steps and Picture20's counters: Resize inside each changed size, Paint once
    // afterwards, the boxes of the handlers.
    void paintAndResize_data()
    {
        // Columns: the event item, the example option, the box clicked, how many clicks, the box's
        // geometry afterwards, the fields, and the prompts of the boxes shown.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("example");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("geometry"); // Height Width Top Left
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("boxes");
        const QString paint10 = "Picture10の Paintイベントが発生しました。";
        const QString resize10 = "Picture10の Resizeイベントが発生しました。";
        // From the start of 70 80 225 370, one click in this example gives 51 81 251 371; the next
        // row shows that a second click adds 1 to each value.
        QTest::newRow("Paint, move and enlarge Picture10") << 24 << 51 << "Picture10" << 1 << "51 81 251 371"
            << QStringList { "Picture10 の上でPaintイベントが発生しました。", "Picture10 上での回数= 1" } << QStringList { paint10 };
        QTest::newRow("Paint, twice") << 24 << 51 << "Picture10" << 2 << "52 82 252 372"
            << QStringList { "Picture10 の上でPaintイベントが発生しました。", "Picture10 上での回数= 2" } << QStringList { paint10, paint10 };
        // In the Refresh example the geometry stays exactly as it started.
        QTest::newRow("Paint, Refresh: no move") << 24 << 52 << "Picture10" << 1 << "70 80 225 370"
            << QStringList { "Picture10 の上でPaintイベントが発生しました。", "Picture10 上での回数= 1" } << QStringList { paint10 };
        // A click on Picture20(1) leaves a count of 2 in its field but shows no box.
        QTest::newRow("Paint on Picture20: no box") << 24 << 51 << "Picture20(1)" << 1 << "51 81 251 551"
            << QStringList { "Picture20(1) の上でPaintイベントが発生しました。", "Picture20(1) 上での回数= 2" } << QStringList {};
        // Two clicks give four Resize reports, one box for each.
        QTest::newRow("Resize of Picture10: one per changed size") << 25 << 51 << "Picture10" << 2 << "52 82 252 372"
            << QStringList { "Picture10 の上でResizeイベントが発生しました。", "Picture10 上での回数= 4" }
            << QStringList { resize10, resize10, resize10, resize10 };
        QTest::newRow("Resize of Picture20(0): its reports move the grow on") << 25 << 51 << "Picture20(0)" << 1 << "51 82 253 463"
            << QStringList { "Picture20(0) の上でResizeイベントが発生しました。", "Picture20(0) 上での回数= 3" }
            << QStringList { "Picture20(0)の Resizeイベントが発生しました。", "Picture20(0)の Resizeイベントが発生しました。" };
    }
    void paintAndResize()
    {
        QFETCH(int, item);
        QFETCH(int, example);
        QFETCH(QString, box);
        QFETCH(int, clicks);
        QFETCH(QString, geometry);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, boxes);
        Form1& f = *form;
        testing::act(f, QStringLiteral("item %1").arg(item));
        settle(); // the Paint that the boxes' return home leaves
        if (item == 24) {
            QCOMPARE(f.Option(51).caption(), QStringLiteral("移動,拡大"));
            QCOMPARE(f.Option(52).caption(), QStringLiteral("Refresh "));
        }
        f.Option(example).setValue(true);
        // Field 1 and the boxes are cleared after the example is chosen, so only the clicks'
        // results are compared.
        f.Text(1).setText(QString());
        stand->boxes().boxes.clear();
        // Any name other than Picture10 or Picture20(0) selects Picture20(1).
        vb::PictureBox& b = box == "Picture10" ? f.Picture10 : f.Picture20(box == "Picture20(0)" ? 0 : 1);
        for (int i = 0; i < clicks; ++i) {
            testing::act(f, "click " + box);
            settle();
        }
        // Qualified with :: because the QString geometry fetched above hides the helper function.
        QCOMPARE(::geometry(b), geometry);
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(f.Text(i).text(), fields[i - 1]);
        QCOMPARE(stand->boxes().prompts(), boxes);
        // Reset puts the box home and keeps its picture.
        const qint32 handle = b.picture().handle();
        // Button 101 is Reset. The box must return to top 225 and height 70 and keep the same
        // picture handle.
        testing::act(f, "button 101");
        settle();
        QCOMPARE(b.top(), 225.0);
        QCOMPARE(b.height(), 70.0);
        QCOMPARE(b.picture().handle(), handle);
    }

    // The picture-loading dialog: what it is asked to show, and each answer.
    void dialog_data()
    {
        // The error column holds the number of the last shown error, or 0 when none is expected.
        QTest::addColumn<QString>("answer");     // a data name, "cancel", or "missing"
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("error");
        QTest::newRow("a bitmap") << "plaxdata/OLEFi20.bmp" << true
                                  << QStringList { "Picture20(0) の上でChangeされました。", "Picture20(0) 上での回数= 1" } << 0;
        QTest::newRow("an icon") << "windows/hello.ico" << true
                                 << QStringList { "Picture20(0) の上でChangeされました。", "Picture20(0) 上での回数= 1" } << 0;
        QTest::newRow("Cancel: nothing loaded, no Change") << "cancel" << false << QStringList { "", "" } << 0;
        QTest::newRow("a typed name that is not there") << "missing" << false << QStringList { "", "" } << 53;
        QTest::newRow("a file that holds no picture") << "make-pictures.py" << false << QStringList { "", "" } << 481;
    }
    void dialog()
    {
        QFETCH(QString, answer);
        QFETCH(bool, changed);
        QFETCH(QStringList, fields);
        QFETCH(int, error);
        Form1& f = *form;
        vb::PictureBox& b = f.Picture20(0);
        const qint32 before = b.picture().handle();
        // A single answer per case: nullopt answers as Cancel, and "missing" builds a name in the
        // data directory's windows folder that the test expects not to exist.
        if (answer == "cancel")
            dialogs->dialogs().answers = { std::nullopt };
        else if (answer == "missing")
            dialogs->dialogs().answers = { vb::dataDirectory() + "/windows/none.bmp" };
        else
            dialogs->dialogs().answers = { vb::dataDirectory() + "/" + answer };
        testing::act(f, "click Picture20(0)");
        // One click must open exactly one dialog.
        QCOMPARE(int(dialogs->dialogs().shown.size()), 1);
        const vb::FileDialogRequest& r = dialogs->dialogs().shown.front();
        QCOMPARE(r.title, QStringLiteral("(ビットマップ、アイコン、メタファイルの読み込み"));
        QCOMPARE(r.folder, vb::localFileName("c:\\Windows"));
        QCOMPARE(r.filters.front().description, QStringLiteral("すべてのファイル(*.*)"));
        QCOMPARE(r.flags, 4);
        // A load gives the box a new picture handle; no load keeps the old one.
        QCOMPARE(b.picture().handle() != before, changed);
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(f.Text(i).text(), fields[i - 1]);
        // Only the last shown error is compared; 0 stands for no error shown.
        QCOMPARE(vb::shownErrors().empty() ? 0 : vb::shownErrors().back().number, error);
    }

    void promptBoxes_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("LinkOpen") << 13 << "LinkOpenイベント\r\r[Excelの起動]キーを押してください。";
        QTest::newRow("OLEStartDrag") << 23 << "OLEStartDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。";
    }
    void promptBoxes()
    {
        QFETCH(int, item);
        QFETCH(QString, prompt);
        Form1& f = *form;
        // The Click first fills field 1, so the test can check that choosing the item only shows a
        // prompt and leaves the fields as they were.
        testing::act(f, "item 2");
        testing::act(f, "click Picture10");
        testing::act(f, QStringLiteral("item %1").arg(item));
        QCOMPARE(stand->boxes().prompts(), QStringList { prompt });
        QCOMPARE(f.Text(1).text(), QStringLiteral("Picture10 の上でClickされました。")); // fields as they were
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[") + f.Option(item).caption()));
        // In the OLE mode an OLE item changes nothing.
        if (item == 23) {
            testing::act(f, "button 104");
            const QString pane = f.Text(200).text();
            stand->boxes().boxes.clear();
            testing::act(f, "item 23");
            QVERIFY(stand->boxes().boxes.empty());
            QCOMPARE(f.Text(200).text(), pane);
        }
    }

    void oleModeEntered()
    {
        Form1& f = *form;
        testing::act(f, "button 104");
        // Entering the OLE mode clears all 26 event items.
        for (int n = 1; n <= 26; ++n)
            QVERIFY(!f.Option(n).value());
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        QCOMPARE(f.Label40.caption(), QStringLiteral("Picture10   OLEDragスタート"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Picture20(1)\u3000OLEDragスタート"));
        QCOMPARE(f.Label40.top(), 300.0);
        // Each label sits 3 below its field.
        const double tops[6] = { 50, 75, 100, 125, 162, 199 };
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Text(i).top(), tops[i - 1]);
            QCOMPARE(f.Label(i).top(), tops[i - 1] + 3);
            // Odd-numbered selectors start at "0-手動", even-numbered ones at "0-なし".
            QCOMPARE(f.Combo(i).text(), QString(i % 2 ? "0-手動" : "0-なし"));
        }
        QCOMPARE(f.Label(6).caption(), QStringLiteral("OLECompleteDrag"));
        QCOMPARE(f.Frame2.top(), 250.0);
        QCOMPARE(f.Option(53).top(), 1400.0);
        QCOMPARE(f.Option(52).caption(), QStringLiteral("ロード無し"));
        // The OLE notes: eleven lines, all but the second quoted by the lesson's description.
        const QString notes = f.Text(200).text();
        QCOMPARE(notes.count(QStringLiteral("\r\n")), 11);
        QVERIFY(notes.startsWith(QStringLiteral("1.OLE..の説明\r\n    - ")));
        QVERIFY(notes.endsWith(QStringLiteral(
            "\r\n    - 1から6欄のTextBoxは OLEDrag & Drop 動作中の状態を表示します。"
            "\r\n    - 1欄目_OLEStartDrag イベントの状態を表示します。"
            "\r\n    - 2欄目_OLESetData イベントの状態を表示します。"
            "\r\n    - 3欄目_OLEGiveFeedback イベントの状態を表示します。"
            "\r\n    - 4欄目_OLEDragOver イベントの状態を表示します。"
            "\r\n    - 5欄目_OLEDragDrop イベントの状態を表示します。"
            "\r\n    - 6欄目_OLECompleteDrag イベントの状態を表示します。"
            "\r\n    - ロード有り:OLEStartDrag イベントでデータをSetできる場合 OLESetData のイベントは発生しません。"
            "\r\n    - ロード無し:OLEStartDrag イベントでデータをSetできない場合 OLESetData のイベントが発生します。\r\n   ")));
        QCOMPARE(f.Text(200).oleDragMode(), 1);
        // Set applies the selectors; the modes outlive Reset and show at the next press.
        testing::act(f, "text Combo1 1-自動");
        testing::act(f, "text Combo6 2-自動");
        // Combo4 is given its own name, which is no item of its list.
        testing::act(f, "text Combo4 Combo4");
        testing::act(f, "button 102");
        QCOMPARE(f.Picture10.oleDragMode(), 1);
        QCOMPARE(f.Picture20(1).oleDropMode(), 2);
        QCOMPARE(f.Picture20(0).oleDropMode(), 0); // a text that is no item changes nothing
        // Reset, then the OLE button again, to show that the chosen modes survive both.
        testing::act(f, "button 101");
        testing::act(f, "button 104");
        QCOMPARE(f.Combo(1).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(6).text(), QStringLiteral("2-自動"));
    }

    // Both usage examples, from Label40 to Picture20(1) (drop mode 1), field by field.
    void oleDrag_data()
    {
        QTest::addColumn<int>("example");
        QTest::addColumn<QStringList>("fields");
        // In the first example field 2 stays empty, since no OLESetData report is written.
        QTest::newRow("ロード有り") << 51 << QStringList {
            "Picture10 の上でOLEStartDragされました。", "", "Picture10 の上でOLEGiveFeedbackされました。",
            "Picture20(1) の上でOLEDragOverされました。", "Picture20(1) の上でOLEDragDropされました。",
            "Picture10 の上でOLECompleteDragされました。" };
        QTest::newRow("ロード無し") << 52 << QStringList {
            "Picture10 AllowedEffects=3", "Picture10 Data=@ DataFormat=2", "Picture10 Effect=3  DefaultCursors=True",
            "Picture20(1) Effect=3 State=2 Button=1 Shift=0\r\n N=2 X=0 Y=0", "Picture20(1) Effect=3 Button=1 Shift=0\r\n N=2 X=0 Y=0",
            "Picture10 Effect=2" };
    }
    void oleDrag()
    {
        QFETCH(int, example);
        QFETCH(QStringList, fields);
        script::Session session;
        Form1& f = *form;
        // The source handle is captured before the drag, so dropPictureOn can compare the dropped
        // picture with it.
        testing::setOleMode(f, 6, QStringLiteral("1-手動"));
        f.Option(example).setValue(true);
        const qint32 source = f.Picture10.picture().handle();
        testing::act(f, "click Label40");
        QVERIFY(script::dragging());
        testing::dropPictureOn(f, f.Picture20(1), fields, source);
        QVERIFY(f.Option(18).value()); // the last event's item
    }

    // A drop without a bitmap (text from the pane) changes no picture; Picture10 answers 0 so
    // the pane keeps its text, and its "Data=" stays empty.
    void dropWithoutBitmap()
    {
        script::Session session;
        Form1& f = *form;
        testing::setOleMode(f, 2, QStringLiteral("1-手動"));
        f.Option(52).setValue(true);
        // A bitmap from another program replaces it.
        testing::dropTextThenBitmap(f, f.Picture10, QSize(5, 5));
        QCOMPARE(f.Picture10.picture().image().size(), QSize(5, 5));
    }

    // The rows come from a shared helper in testing.
    void undecodableBitmapFromAnotherProgram_data() { testing::undecodableBitmapRows(); }
    void undecodableBitmapFromAnotherProgram() { testing::dropUndecodableBitmap(*form, form->Picture10); }

    // A box without a picture offers none instead of failing mid-drag; the drag runs all the same.
    void emptyBoxOffersNothing()
    {
        script::Session session;
        Form1& f = *form;
        testing::act(f, "button 104");
        // Picture20(0) is left with an empty picture before its drag starts.
        f.Picture20(0).setPicture(vb::Picture());
        testing::act(f, "click Label50");
        QVERIFY(script::dragging());
        // Dropping ends the drag; the start and complete reports must still appear in fields 1 and
        // 6.
        script::drop(&f.Picture20(1));
        QVERIFY(!script::dragging());
        QCOMPARE(f.Text(1).text(), QStringLiteral("Picture20(0) の上でOLEStartDragされました。"));
        QCOMPARE(f.Text(6).text(), QStringLiteral("Picture20(0) の上でOLECompleteDragされました。"));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    void ddeStart()
    {
        Form1& f = *form;
        // Starting DDE shows one LinkOpen box per picture box, in the order Picture10,
        // Picture20(0), Picture20(1).
        startDde();
        QCOMPARE(stand->boxes().prompts(), (QStringList { "Picture10の LinkOpenイベントが発生しました。",
                                                  "Picture20(0)の LinkOpenイベントが発生しました。",
                                                  "Picture20(1)の LinkOpenイベントが発生しました。" }));
        for (int n = 1; n <= 26; ++n)
            QVERIFY(!f.Option(n).value());
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(f.Text(i).text(), QString());
        QCOMPARE(f.Command105.tag(), QStringLiteral("1"));
        QCOMPARE(f.Command(103).tag(), QStringLiteral("0"));
        QCOMPARE(f.Option(51).caption(), QStringLiteral("LinkExecute"));
        QCOMPARE(f.Combo(1).text(), QStringLiteral("2-手動"));
        QCOMPARE(f.Combo(2).text(), QStringLiteral("3-通知"));
        QCOMPARE(f.Combo(3).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(3).left(), 550.0);
        QCOMPARE(f.Picture50.left(), 565.0);
        QCOMPARE(f.Command31.caption(), QStringLiteral("Picture10"));
        // The link notes: nineteen lines, headed as the description quotes them.
        QCOMPARE(f.Text(200).text().count("\r\n"), 19);
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.LINKの説明\r\n    - ")));
        QVERIFY(f.Text(200).text().contains(QStringLiteral(
            "\r\n (1)  まず、LinkExecuteを選択し、Picture10,Picture20(0),Picture20(1)の各スイッチを押しアイテムを設定します。"
            "\r\n    - Ry,Cxをセットします。\r\n")));
        QVERIFY(f.Text(200).text().contains(QStringLiteral(
            "\r\n (2)  つぎに、LinkPokeを選択し、Picture10,Picture20(0),Picture20(1)のどれかを押しそのデータをアイテムに送ります。\r\n")));
    }

    // The link events: Picture10 selects its item, Picture20 waits for it.
    void linkEvents()
    {
        Form1& f = *form;
        startDde();
        stand->boxes().boxes.clear();
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        // Picture20(0) notify: its LinkNotify waits for the item.
        sheet->set("Sheet1", "R1C1", vb::link::LinkValue::ofPicture(red));
        // Picture20(1) gets the pushed picture without any item chosen.
        QTRY_COMPARE(f.Picture20(1).picture().image().pixelColor(0, 0), QColor(Qt::red)); // automatic
        // A fixed wait gives an unwanted LinkNotify box time to appear before its absence is
        // checked, since a negative check cannot poll.
        QTest::qWait(50);
        QVERIFY(!stand->boxes().prompts().contains("Picture20(0)の LinkNotifyイベントが発生しました。"));
        testing::act(f, "item 12");
        // The same value is sent again, now with item 12 chosen.
        sheet->set("Sheet1", "R1C1", vb::link::LinkValue::ofPicture(red));
        QTRY_VERIFY(stand->boxes().prompts().contains("Picture20(0)の LinkNotifyイベントが発生しました。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("Picture20(0) の上でLinkNotifyされました。"));
    }

    void linkButtons_data()
    {
        // The inputs are filled in by fillLinkExample. "sent" is the sheet's log joined by
        // newlines, and "error" is searched for in the prompts. In the first two rows the inputs
        // match sheet, row and column, e.g. 2, 3, 4 gives Sheet2 and R3C4.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("example");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("error");
        QTest::newRow("LinkExecute") << 31 << 51 << QStringList { "2", "3", "4" } << "execute Sheet2 [SELECT(\"R3C4\")]" << "";
        QTest::newRow("LinkPoke sends the picture") << 32 << 52 << QStringList { "1", "2", "3" } << "poke Sheet1!R2C3 picture" << "";
        QTest::newRow("LinkSend from Picture50 on Sheet1") << 33 << 54 << QStringList { "3", "5", "6" } << "poke Sheet1!R5C6 picture" << "";
        // An empty "sent" means nothing may reach the sheet.
        QTest::newRow("a row that is no number: a box, the rest undone")
            << 31 << 52 << QStringList { "1", "x", "1" } << "" << "実行時エラー '13':";
    }
    void linkButtons()
    {
        QFETCH(int, button);
        QFETCH(int, example);
        QFETCH(QStringList, inputs);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        Form1& f = *form;
        startDde();
        stand->boxes().boxes.clear();
        testing::fillLinkExample(f, example, inputs);
        testing::act(f, QStringLiteral("button %1").arg(button));
        // Polls until the sheet's log matches.
        QTRY_COMPARE(sheet->log.join(u'\n'), sent);
        if (!error.isEmpty())
            QVERIFY(stand->boxes().prompts().join("|").contains(error));
    }

    // Set outside the OLE mode applies link modes; "0-なし" closes a link, and an unlinked box
    // given a mode gets an information box instead of ending the program.
    void setLinkModes()
    {
        Form1& f = *form;
        // Before DDE starts, giving Picture10 a mode shows one box and leaves its link mode at 0.
        testing::act(f, "text Combo1 2-手動");
        testing::act(f, "button 102");
        QCOMPARE(f.Picture10.linkMode(), 0);
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        startDde();
        testing::act(f, "text Combo1 0-なし");
        testing::act(f, "text Combo3 3-通知");
        testing::act(f, "text Text1 x");
        testing::act(f, "button 102");
        QCOMPARE(f.Picture10.linkMode(), 0);
        QCOMPARE(f.Picture20(1).linkMode(), 3);
        QCOMPARE(f.Text(1).text(), QStringLiteral("x")); // this branch leaves the fields as they are
    }

    void noSpreadsheetProgram()
    {
        // Button 103 is pressed with the spreadsheet program unavailable; one box follows, and the
        // lesson must return to the state Reset leaves.
        testing::withoutSpreadsheetProgram([&] { testing::act(*form, "button 103"); });
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QCOMPARE(form->Command(103).tag(), QStringLiteral("0")); // the lesson as Reset leaves it
        QVERIFY(form->Option(1).value());
        QCOMPARE(form->Text(1).top(), 50.0);
        QCOMPARE(form->Picture10.linkMode(), 0);
    }

private:
    // Creates the sheet on first use in a test; cleanup resets it, so each test starts with a
    // fresh sheet.
    void startDde()
    {
        if (!sheet)
            sheet = std::make_unique<testing::SheetStandIn>();
        testing::act(*form, "button 103");
    }

    std::unique_ptr<testing::DialogStand> dialogs;
    std::unique_ptr<testing::SheetStandIn> sheet;
};

// Runs the test class through testing::runWithSheetStandIn instead of QTEST_MAIN.
int main(int argc, char** argv) { return testing::runWithSheetStandIn<CanvaswatchTest>(argc, argv); }

#include "test_canvaswatch.moc"
