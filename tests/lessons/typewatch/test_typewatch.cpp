// typewatch driven through its real widgets: actions in, exact result-field texts out. Drags of
// text run on the scripted OLE backend; the DDE demonstration talks to a worksheet server in this
// process.
#include "form1.h"
#include "lessonfixture.h"
#include "linkserver.h"
#include "oledrag.h"
#include "oledragscript.h"
#include "scenario.h"
#include "storm.h"
#include "testsupport.h"

#include <QAbstractScrollArea>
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

// The spreadsheet as the lesson meets it: Sheet1..Sheet3 of R<row>C<col> cells, answering as
// the application "Excel", and recording what it is sent.
class Worksheets : public vb::link::LinkSource {
public:
    // The server speaks for this object. set() uses it to tell linked clients that a cell changed;
    // writing to cells directly, as startDde does, tells nobody.
    vb::link::LinkServer server { this };
    // The key is the topic and the item joined by "!", e.g. "Sheet1!R1C1".
    QHash<QString, QString> cells; // "Sheet1!R1C1"
    QHash<QString, QImage> pictures;
    // Pokes, pictures and executes are appended in order of arrival. Requests are not logged, so
    // an empty log means nothing was sent to the sheet.
    QStringList log;

    // Accepts "R<row>C<col>" with positive numbers and no leading zero: "R2C3" matches, while
    // "R0C1", "R01C1" and "r1c1" do not.
    static bool isCell(const QString& item) { return QRegularExpression(QStringLiteral("^R[1-9]\\d*C[1-9]\\d*$")).match(item).hasMatch(); }
    void set(const QString& sheet, const QString& item, const QString& value)
    {
        // The value is stored before the notice, so a client that fetches on the notice reads the
        // new value.
        cells[sheet + u'!' + item] = value;
        server.itemChanged(sheet, item);
    }
    bool openConversation(const LinkConversation& c) override
    {
        // Only topics Sheet1, Sheet2 and Sheet3 open a conversation. A link to "Sheet9" is
        // refused, which ddeErrors expects as error 282.
        return QRegularExpression(QStringLiteral("^Sheet[1-3]$")).match(c.topic).hasMatch();
    }
    LinkReply request(const LinkConversation& c, const QString& item, LinkFormat format) override
    {
        // Every non-cell item is refused with a reason naming the item.
        if (!isCell(item))
            return LinkReply::refuse(QStringLiteral("no cell ") + item);
        // A picture request is accepted but carries no value.
        if (format == LinkFormat::Picture)
            return LinkReply::accept();
        // A cell never written reads as an empty string, the QHash::value default.
        return LinkReply::accept(LinkValue::ofText(cells.value(c.topic + u'!' + item)));
    }
    LinkReply poke(const LinkConversation& c, const QString& item, const LinkValue& v) override
    {
        if (!isCell(item))
            return LinkReply::refuse(QStringLiteral("no cell ") + item);
        // A poked picture is kept by cell and logged as "picture", without its value.
        if (v.format == LinkFormat::Picture) {
            pictures[c.topic + u'!' + item] = v.picture;
            log << QStringLiteral("picture %1!%2").arg(c.topic, item);
        } else {
            // Text overwrites the cell and is logged with its value, e.g. "poke Sheet1!R2C3
            // Text10".
            cells[c.topic + u'!' + item] = v.text;
            log << QStringLiteral("poke %1!%2 %3").arg(c.topic, item, v.text);
        }
        return LinkReply::accept();
    }
    LinkReply execute(const LinkConversation& c, const QString& command) override
    {
        // Each command is logged before it is judged, so a refused one appears in the log too.
        log << QStringLiteral("execute %1 %2").arg(c.topic, command);
        // Only commands that begin with [SELECT(" are accepted; any other command gets the reply
        // "?".
        return command.startsWith(QLatin1String("[SELECT(\"")) ? LinkReply::accept() : LinkReply::refuse(QStringLiteral("?"));
    }
};


// Lets the link events the server's last act caused be delivered, where nothing marks their arrival.
void settle() { QTest::qWait(100); }

} // namespace

// ShownLesson supplies the form, the stand that records shown message boxes, and open/close around
// each test.
class TypewatchTest : public QObject, public testing::ShownLesson<typewatch::Form1> {
    Q_OBJECT

    QTemporaryDir m_runtimeDir;
    // This exists only after startDde(), and cleanup() drops it.
    std::unique_ptr<Worksheets> sheets;

    // Mouse input on a multi-line text box goes to its viewport, as the window system delivers it.
    void act(const QStringList& actions)
    {
        // Each action is one space-separated string, e.g. "click Text10" or "key Text10 x".
        for (const QString& a : actions) {
            const QStringList w = a.split(' ');
            // Only two-word mouse actions are redirected. Longer forms and all other verbs go to
            // testing::act unchanged.
            const bool mouse = w.size() == 2 && (w[0] == "click" || w[0] == "press" || w[0] == "dblclick");
            // qobject_cast gives nullptr for a widget that is not a scroll area. With no viewport,
            // the action falls through to testing::act.
            auto* area = mouse ? qobject_cast<QAbstractScrollArea*>(testing::widget(form->widget(), w[1])) : nullptr;
            QWidget* view = area ? area->viewport() : nullptr;
            // The point of the box that scenarios use, seen from its viewport.
            const QPoint at = view ? view->mapFrom(area, testing::ScenarioPoint) : QPoint();
            if (view && w[0] == "click")
                testing::click(view, at);
            else if (view && w[0] == "press")
                testing::press(view, Qt::LeftButton, at);
            else if (view && w[0] == "dblclick")
                testing::doubleClick(view, at);
            else
                testing::act(*form, a);
        }
    }
    // Clicks the widget with this object name, e.g. "Command104" or "Label40".
    void press(const QString& button) { testing::click(testing::widget(form->widget(), button)); }
    // Texts of Text(1) up to Text(last), 1-based and inclusive.
    QStringList fields(int last)
    {
        QStringList texts;
        for (int i = 1; i <= last; ++i)
            texts << form->Text(i).text();
        return texts;
    }
    // The spreadsheet answers; the DDE start has run and its three LinkOpen boxes are closed.
    void startDde()
    {
        // A new set of sheets is made on each call. Listening under that name must succeed, or the
        // test stops here.
        sheets = std::make_unique<Worksheets>();
        QCOMPARE(sheets->server.listen(QStringLiteral("Excel")), vb::link::LinkServer::ListenResult::Listening);
        // The cell is filled without a notice before the DDE start, so the automatic link reads
        // "42" when it opens.
        sheets->cells[QStringLiteral("Sheet1!R1C1")] = QStringLiteral("42");
        // Command103 is the DDE start button; its three LinkOpen boxes come and go within this
        // press.
        press("Command103");
    }
    // Command104 enters the OLE mode. The texts go to Combo(1), Combo(2) and so on in order, and
    // Set (Command102) applies them. With no texts, Set is not pressed and the defaults stay.
    void enterOleMode(const QStringList& selectorTexts = {})
    {
        press("Command104");
        for (int i = 0; i < selectorTexts.size(); ++i)
            form->Combo(i + 1).setText(selectorTexts[i]);
        if (!selectorTexts.isEmpty())
            press("Command102");
    }

private slots:
    void initTestCase()
    {
        // XDG_RUNTIME_DIR is pointed at a private directory with owner-only permissions, the mode
        // Qt checks for a runtime directory.
        QVERIFY(m_runtimeDir.isValid());
        QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit());
        // Shell starts a program that ends at once; the worksheets of this process answer instead.
        qputenv("VBW_SHEET", "/bin/true");
    }
    void init()
    {
        // Errors shown by the previous test are cleared, so each shownErrors() check sees only
        // this test's errors.
        vb::clearShownErrors();
        open();
    }
    void cleanup()
    {
        // The form is destroyed before the worksheets, and both go before the fixture closes.
        form.reset();
        sheets.reset();
        close();
    }

    void startState()
    {
        typewatch::Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("typewatch"));
        for (int who = 0; who < 3; ++who) {
            vb::TextBox& box = f.studied(who);
            // The studied boxes stand 90 apart from 370: 370, 460 and 550.
            QCOMPARE(box.left(), 370.0 + 90 * who);
            QCOMPARE(box.top(), 240.0);
            QCOMPARE(box.width(), 80.0);
            QCOMPARE(box.height(), 50.0);
            // Each box starts out showing its own name, e.g. "Text10".
            QCOMPARE(box.text(), box.displayName());
            QCOMPARE(box.dragMode(), 0);
        }
        QCOMPARE(f.Text(1).top(), 50.0);
        QCOMPARE(f.Text(2).top(), 100.0);
        // Panels that belong to other items start at the Parked top.
        for (vb::Control* c : std::initializer_list<vb::Control*> { &f.Text(3), &f.Text(6), &f.Text7, &f.Label(1), &f.Combo(1),
                                                                    &f.Label40, &f.Command31, &f.Picture50, &f.Command105 })
            QCOMPARE(c->top(), Parked);
        QCOMPARE(f.Frame2.top(), 240.0);
        QCOMPARE(f.Frame2.height(), 57.0);
        // Tops of usage examples Option51 to Option55; 52 and 53 share 1000.
        const double tops[5] = { 400, 1000, 1000, 1300, 1600 };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.Option(51 + i).top(), tops[i]);
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        // Option(1) is preselected, so the pane starts with its explanation.
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Changeの説明と主要ポイント]\r\n")));
        for (int n : { 103, 104 })
            QCOMPARE(f.Command(n).tag(), QStringLiteral("0"));
        QCOMPARE(f.Command105.tag(), QStringLiteral("0"));
        QCOMPARE(f.Combo(1).listCount(), 0);
        // No message box is shown at start.
        QVERIFY(stand->boxes().boxes.empty());
        // The frame's notes come back from the event-items frame.
        testing::click(testing::widget(f.widget(), "Frame1"), QPoint(5, 5));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("[typewatch]について\r\n")));
    }

    // In the actions, "item N" selects Option N and "button N" presses Command N. Other verbs are
    // carried out by act().
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        // Fields without "*" go through testing::expectedText, which resolves the {XY ...} forms
        // before comparing.
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3; "*" at the end: begins with

        const QString t10 = "Text10", t0 = "Text20(0)", t1 = "Text20(1)";
        // The count line shared by most items; the Change item uses its own wording instead.
        const QString n = QStringLiteral(" 上でのイベント発生回数= ");
        QTest::newRow("typing changes the text")
            << QStringList { "item 1", "key Text10 x" }
            << QStringList { t10 + " のテキストが変更されました。", t10 + " 上での変更回数= 1", "" };
        // Each control keeps its own count, and the fields show only the last one to change.
        // Text20(1) reached 2, but Text10's single change shows 1.
        QTest::newRow("changes counted per control")
            << QStringList { "item 1", "char Text20(1) a", "char Text20(1) b", "char Text10 c" }
            << QStringList { t10 + " のテキストが変更されました。", t10 + " 上での変更回数= 1", "" };
        QTest::newRow("a change in code is a change")
            << QStringList { "item 1", "text Text20(0) abc" }
            << QStringList { t0 + " のテキストが変更されました。", t0 + " 上での変更回数= 1", "" };
        // Reset is Command101.
        QTest::newRow("Reset wipes what its own texts logged")
            << QStringList { "item 1", "char Text10 z", "button 101" } << QStringList { "", "", "" };
        QTest::newRow("Click")
            << QStringList { "item 2", "click Text20(0)", "click Text20(0)" }
            << QStringList { t0 + " の上でClickされました。", t0 + n + "2", "" };
        QTest::newRow("DblClick counts each control")
            << QStringList { "item 3", "dblclick Text10", "dblclick Text10", "dblclick Text20(1)" }
            << QStringList { t1 + " の上でDblClickされました。", t1 + n + "1", "" };
        QTest::newRow("GotFocus of Text20(1) counts in the second field")
            << QStringList { "item 6", "focus Text20(1)" }
            << QStringList { t1 + " がフォーカスを持っています。", t1 + n + "1", "" };
        QTest::newRow("LostFocus")
            << QStringList { "item 14", "focus Text10", "focus Text20(0)" }
            << QStringList { t10 + " のフォーカスは失われました。", t10 + n + "1", "" };
        // The Shift values add 1 for Shift, 2 for Ctrl and 4 for Alt: Shift+Ctrl gives 3, Ctrl+Alt
        // gives 6 and Alt alone gives 4.
        QTest::newRow("KeyDown of A")
            << QStringList { "item 7", "keydown Text10 A" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=0", "Shift,Alt,Ctrl の各キーは押されていません。", t10 + n + "1" };
        // With both Shift and Ctrl down, the second field names Shift only.
        QTest::newRow("Shift and Ctrl report Shift")
            << QStringList { "item 7", "keydown Text20(0) A shift ctrl" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=3", "Shiftキーが押されました。", t0 + n + "1" };
        // With Ctrl and Alt down, Ctrl is the one named.
        QTest::newRow("Ctrl and Alt report Ctrl")
            << QStringList { "item 7", "keydown Text10 A ctrl alt" }
            << QStringList { "KeyCode=65 文字A がKeyDownされました。 Shift=6", "Ctrlキーが押されました。", t10 + n + "1" };
        // Item 9 reports the key's release, which "key" also sends.
        QTest::newRow("Alt alone")
            << QStringList { "item 9", "key Text20(1) B alt" }
            << QStringList { "KeyCode=66 文字B がKeyUpされました。 Shift=4", "Altキーが押されました。", t1 + n + "1" };
        QTest::newRow("KeyPress in Text20(0)")
            << QStringList { "item 8", "key Text20(0) a" }
            << QStringList { "KeyPressされた文字は a", "ANSIコードは97です。", t0 + n + "1" };
        QTest::newRow("KeyPress in Text20(1) has its own wording")
            << QStringList { "item 8", "key Text20(1) a" } << QStringList { "文字は a", "ANSIコードは97です。", t1 + n + "1" };
        // A character that is not ASCII reports a negative code.
        QTest::newRow("a Japanese character through the input method")
            << QStringList { "item 8", QStringLiteral("char Text10 あ") }
            << QStringList { QStringLiteral("KeyPressされた文字は あ"), "ANSIコードは-32096です。", t10 + n + "1" };
        QTest::newRow("MouseDown")
            << QStringList { "item 15", "press Text20(1)" }
            << QStringList { t1 + " の上でMouseDownされました。", "Button=1 Shift=0 {XY Text20(1)}", t1 + n + "1" };
        QTest::newRow("MouseUp")
            << QStringList { "item 17", "click Text10" }
            << QStringList { t10 + " の上でMouseUpされました。", "Button=1 Shift=0 {XY Text10}", t10 + n + "1" };
        QTest::newRow("DragDrop names the source's text and counts the target")
            << QStringList { "item 4", "text Text10 moved", "drag Text10 Text20(1)" }
            << QStringList { t1 + " の上にDragDropされました。", "Source=moved {XY Text20(1)}", t1 + n + "1" };
        QTest::newRow("DragOver")
            << QStringList { "item 5", "over Text10 Text20(0)" }
            << QStringList { t0 + " の上にDragOverされています。", "Source=Text10 State=0 {XY Text20(0)}", t0 + n + "1" };
        // "hover" sends three DragOver events, so the count is 3. The last one has state 1 at an
        // offset of (-4, 5) from the scenario point.
        QTest::newRow("DragOver counts every state")
            << QStringList { "item 5", "hover Text10 Text20(0)" }
            << QStringList { t0 + " の上にDragOverされています。", "Source=Text10 State=1 {XY Text20(0) -4 5}", t0 + n + "3" };
        // Choosing an item resets the counts: two clicks, then item 16 and item 2 again, then one
        // more click gives 1.
        QTest::newRow("a choice of item starts counts from zero")
            << QStringList { "item 2", "click Text10", "click Text10", "item 16", "item 2", "click Text10" }
            << QStringList { t10 + " の上でClickされました。", t10 + n + "1", "" };
        // With Click selected, keys, focus and presses write nothing.
        QTest::newRow("other items log nothing")
            << QStringList { "item 2", "key Text10 a", "focus Text20(0)", "press Text20(0)" }
            << QStringList { "", "", "" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        act(actions);
        for (int i = 0; i < 3; ++i) {
            // A trailing "*" is cut off and the rest is checked as a prefix.
            if (fields[i].endsWith('*'))
                QVERIFY2(form->Text(i + 1).text().startsWith(fields[i].chopped(1)), qPrintable(form->Text(i + 1).text()));
            else
                QCOMPARE(form->Text(i + 1).text(), testing::expectedText(*form, fields[i]));
        }
        // No scenario may lead to a runtime error shown to the user.
        QVERIFY(vb::shownErrors().empty());
    }

    void itemLayouts_data()
    {
        // Each row gives the item, the top that Text3 must take, and the drag mode all three boxes
        // must take.
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("text3Top");
        QTest::addColumn<int>("dragMode");
        QTest::newRow("Click") << 2 << Parked << 0;
        QTest::newRow("DragDrop") << 4 << 150.0 << 1;
        QTest::newRow("DragOver") << 5 << 150.0 << 1;
        QTest::newRow("GotFocus") << 6 << Parked << 0;
        QTest::newRow("MouseMove") << 16 << 150.0 << 0;
        QTest::newRow("Validate") << 24 << 150.0 << 0;
    }
    void itemLayouts()
    {
        QFETCH(int, item);
        QFETCH(double, text3Top);
        QFETCH(int, dragMode);
        // This leaves a KeyPress count on Text10 and item 4's drag mode 1 behind, and the chosen
        // item must clear both.
        act({ "item 8", "key Text10 a", "item 4" }); // counts and drag modes that the item must undo
        act({ "item " + QString::number(item) });
        QCOMPARE(form->Text(3).top(), text3Top);
        for (int who = 0; who < 3; ++who) {
            QCOMPARE(form->studied(who).dragMode(), dragMode);
            // Every box's counter must be back at 0.
            QCOMPARE(form->count(who), 0L);
        }
        QCOMPARE(fields(3), QStringList({ "", "", "" }));
        // The pane switches to the chosen item, with a heading that begins "1.[" and the option's
        // caption.
        QVERIFY(form->Text(200).text().startsWith("1.[" + form->Option(item).caption()));
    }

    // Validate keeps the focus once a text box has been left more often than its limit.
    void validateKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("line");
        // The second field words Text10's line with KeepFocus and Text20(0)'s with cancel.
        QTest::newRow("Text10 after 5") << "Text10" << "Text20(0)" << 5 << "Text10  KeepFocus=False";
        QTest::newRow("Text20(0) after 10, onto a usage example") << "Text20(0)" << "Option52" << 10 << "Text20(0)  cancel=False";
    }
    void validateKeepsTheFocus()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, limit);
        QFETCH(QString, line);
        // Maps the named widgets to the lesson's controls so focus can be moved in code.
        vb::Control* source = vb::controlOfWidget(testing::widget(form->widget(), from));
        vb::Control* target = vb::controlOfWidget(testing::widget(form->widget(), to));
        act({ "item 24" });
        // Item 24 relabels the first usage example "Click".
        QCOMPARE(form->Option(51).caption(), QStringLiteral("Click"));
        // This runs limit + 1 rounds. With a limit of 5, rounds 1 to 5 let the focus reach the
        // target and round 6 keeps it on the source. The count in Text3 rises by one each round.
        for (int k = 1; k <= limit + 1; ++k) {
            form->transferFocus(source);
            QCOMPARE(form->activeControl(), source);
            form->transferFocus(target);
            QCOMPARE(form->Text(1).text(), from + " の上でValidateイベントが発生しました。");
            QCOMPARE(form->Text(2).text(), line);
            QCOMPARE(form->Text(3).text(), from + " 上でのイベント発生回数= " + QString::number(k));
            QCOMPARE(form->activeControl(), k <= limit ? target : source);
        }
        // The event items, the frame's buttons and Text20(1) never ask it to validate.
        form->transferFocus(&form->Text20(1));
        // Text20(1) does not cause validation, so the focus reaches it even from a source past its
        // limit.
        QCOMPARE(form->activeControl(), &form->Text20(1));
        form->transferFocus(source);
        // Reset still works while the over-limit source has the focus, because the button does not
        // trigger Validate.
        press("Command101");
        // Reset reselects Option(1) and empties the first field.
        QVERIFY(form->Option(1).value());
        QCOMPARE(form->Text(1).text(), QString());
        QCOMPARE(form->Text20(1).causesValidation(), false);
    }

    // Tab follows TabIndex: Text10 (7) to Text20(0) (8), Text20(1) (48) only after the usage
    // examples; so Tab and Shift+Tab between the first two show each one's Validate.
    void tabShowsValidate()
    {
        // These TabIndex values set the Tab order that the rest of the test relies on.
        QCOMPARE(form->Text10.tabIndex(), 7);
        QCOMPARE(form->Text20(0).tabIndex(), 8);
        QCOMPARE(form->Text20(1).tabIndex(), 48);
        // Text20(1) comes later in the order than the last usage example.
        QVERIFY(form->Text20(1).tabIndex() > form->Option(55).tabIndex());
        act({ "item 24" });
        form->transferFocus(&form->Text10);
        testing::keyClick(form->Text10.widget(), Qt::Key_Tab);
        QCOMPARE(form->activeControl(), &form->Text20(0));
        // Leaving Text10 by Tab shows Text10's Validate line.
        QCOMPARE(form->Text(2).text(), QStringLiteral("Text10  KeepFocus=False"));
        testing::keyClick(form->Text20(0).widget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(form->activeControl(), &form->Text10);
        // Leaving Text20(0) by Shift+Tab shows Text20(0)'s line.
        QCOMPARE(form->Text(2).text(), QStringLiteral("Text20(0)  cancel=False"));
        form->transferFocus(&form->Text20(0));
        testing::keyClick(form->Text20(0).widget(), Qt::Key_Tab);
        // Tab from Text20(0) goes on to the usage examples, not to Text20(1).
        QVERIFY(form->activeControl() != &form->Text20(1));
    }

    void promptBoxes_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("boxes");
        // Prompts use bare CR pairs as their breaks.
        const QString start = QStringLiteral("[Excelの起動]キーを押してください。");
        const QString ole = QStringLiteral("\r\rOLEキーを押してください。\r\r一連の動作として実行されます。");
        // Before the DDE start, a link item asks for the start button. LinkOpen's prompt has a
        // blank before "イベント".
        QTest::newRow("LinkOpen before the DDE start") << QStringList { "item 13" } << QStringList { "LinkOpen イベント\r\r" + start };
        QTest::newRow("LinkClose has no blank") << QStringList { "item 10" } << QStringList { "LinkCloseイベント\r\r" + start };
        QTest::newRow("OLE item outside the OLE mode") << QStringList { "item 23" } << QStringList { "OLEStartDragイベント" + ole };
        // Inside the OLE mode, an OLE item shows no box.
        QTest::newRow("OLE item in the OLE mode") << QStringList { "button 104", "item 20" } << QStringList {};
    }
    void promptBoxes()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, boxes);
        // All actions but the last run first. Text(1) is then set to "kept", so the check sees
        // what the last action alone does to it. For a single action, the first slice is empty.
        act(actions.mid(0, actions.size() - 1));
        form->Text(1).setText("kept");
        act(actions.mid(actions.size() - 1));
        QCOMPARE(stand->boxes().prompts(), boxes);
        for (const testing::ShownBox& b : stand->boxes().boxes)
            QCOMPARE(b.style, int(vb::vbInformation));
        QCOMPARE(form->Text(1).text(), QStringLiteral("kept"));
    }

    void explanations_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("lines");
        // Sections' lengths plus the three headings.
        const int lines[24] = { 10, 9, 9, 13, 13, 9, 14, 9, 14, 7, 7, 7, 7, 9, 17, 17, 17, 8, 8, 8, 10, 10, 12, 13 };
        // Row names are the item numbers "1" to "24". The counts include the three headings.
        for (int i = 0; i < 24; ++i)
            QTest::newRow(qPrintable(QString::number(i + 1))) << i + 1 << lines[i];
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        // paneText joins the explanation lines the way the pane shows them.
        const QString text = paneText(typewatch::explanationLines(item));
        // Equal counts of "\r\n" and "\n" mean no bare LF is left.
        QCOMPARE(text.count("\r\n"), lines);
        QCOMPARE(text.count('\n'), lines);
        // The text ends with CR LF and three blanks, as the other panes do.
        QVERIFY(text.endsWith("\r\n   "));
        // Each item's text opens with a heading built from its option's caption.
        QVERIFY(text.startsWith("1.[" + form->Option(item).caption() + QStringLiteral("の説明と主要ポイント]\r\n")));
        QVERIFY(text.contains("\r\n2.[操作手順]\r\n") && text.contains("\r\n3.[確認方法]\r\n"));
    }
    void validateExplanation()
    {
        act({ "item 24" });
        const QString text = form->Text(200).text();
        // Sections are 0-based pieces between CR LF, so 9 and 12 are the tenth and thirteenth
        // lines.
        QCOMPARE(text.section("\r\n", 9, 9),
                 QStringLiteral("   -       Text10,Text20(0)はイベント発生回数が5回以上発生するとKeepFocus = True あるいは Cancel = True\u3000"
                                "が設定されフォーカスの移動ができなくなるように設定されています。"));
        QCOMPARE(text.section("\r\n", 12, 12),
                 QStringLiteral("   - 3欄目_フォーカスを失ったオブジェクト名とタイミングおよびイベント発生回数を表示します。"));
        // Its points are LostFocus's.
        const QStringList lostFocus = typewatch::explanationLines(14);
        QCOMPARE(text.section("\r\n", 1, 3), lostFocus.mid(1, 3).join("\r\n"));
        QCOMPARE(text.section("\r\n", 7, 7), lostFocus.at(7));
    }

    void oleModeLayout()
    {
        typewatch::Form1& f = *form;
        // Counts are left on two boxes before the OLE mode is entered.
        act({ "item 8", "key Text20(1) a", "char Text10 q" });
        press("Command104");
        // Tag "1" marks the OLE mode.
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        // In the OLE mode no event item stays selected.
        for (int n = 1; n <= 24; ++n)
            QVERIFY(!f.Option(n).value());
        // Six field tops, each with its label 3 lower.
        const double tops[6] = { 50, 75, 100, 125, 162, 199 };
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Text(i).top(), tops[i - 1]);
            QCOMPARE(f.Label(i).top(), tops[i - 1] + 3);
        }
        QCOMPARE(f.Text(4).height(), 30.0);
        QCOMPARE(f.Label(6).caption(), QStringLiteral("OLECompleteDrag"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Text20(1)\u3000OLEDragスタート"));
        QCOMPARE(f.Label40.caption(), QStringLiteral("Text10   OLEDragスタート"));
        QCOMPARE(f.Option(53).top(), 1400.0);
        QCOMPARE(f.Option(52).caption(), QStringLiteral("引数表示"));
        QCOMPARE(f.Text10.text(), QStringLiteral("Text10"));
        // Odd combos are drag selectors and start at "0-手動"; even ones are drop selectors and
        // start at "0-なし".
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.Combo(i).text(), i % 2 ? QStringLiteral("0-手動") : QStringLiteral("0-なし"));
        QCOMPARE(f.Combo(2).listCount(), 3);
        // In the OLE mode the pane itself can be dragged from (mode 1) and dropped on (mode 2).
        QCOMPARE(f.Text(200).oleDragMode(), 1);
        QCOMPARE(f.Text(200).oleDropMode(), 2);
        const QString notes = f.Text(200).text();
        QVERIFY(notes.startsWith(QStringLiteral("1.OLE..の説明\r\n    - 各コントロール Text10,Text20(0),Text20(1)の OLEDrag & Drop\u3000動作")));
        QVERIFY(notes.endsWith(QStringLiteral("各イベント状態の引数の値を表示します。\r\n   ")));
        // The counters were zeroed through the Change item.
        QCOMPARE(f.count(2), 0L);
        // A second press shows the modes Set gave, and Reset ends the mode but keeps them.
        f.Combo(5).setText(QStringLiteral("1-自動"));
        // Set applies these, and a second press of the OLE button must show them rather than the
        // defaults.
        f.Combo(6).setText(QStringLiteral("2-自動"));
        press("Command102");
        press("Command104");
        QCOMPARE(f.Combo(5).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(6).text(), QStringLiteral("2-自動"));
        // A selector that Set did not touch keeps its default.
        QCOMPARE(f.Combo(3).text(), QStringLiteral("0-手動"));
        // Reset leaves the OLE mode and the pane's drag mode, but the drop modes stay at 2.
        press("Command101");
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QCOMPARE(f.Text(200).oleDragMode(), 0);
        QCOMPARE(f.Text(200).oleDropMode(), 2);
        QCOMPARE(f.Text20(1).oleDropMode(), 2);
        QCOMPARE(f.Label40.top(), Parked);
    }

    void setSelectors_data()
    {
        // oleMode chooses between the OLE selectors and the link selectors.
        QTest::addColumn<bool>("oleMode");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // what the selector's property holds afterwards
        // Only an exact entry takes effect. A trailing blank, a fullwidth digit, an entry meant
        // for the other kind of selector, or the design text all leave 0.
        QTest::newRow("drag automatic") << true << 3 << "1-自動" << 1;
        QTest::newRow("drop manual") << true << 2 << "1-手動" << 1;
        QTest::newRow("drop automatic") << true << 6 << "2-自動" << 2;
        QTest::newRow("a drop entry in a drag selector") << true << 1 << "0-なし" << 0;
        QTest::newRow("trailing blank") << true << 4 << "1-手動 " << 0;
        QTest::newRow("fullwidth digit") << true << 4 << "１-手動" << 0;
        QTest::newRow("link mode none") << false << 1 << "0-なし" << 0;
        QTest::newRow("an OLE entry in a link selector") << false << 2 << "1-手動" << 0;
        QTest::newRow("design text") << false << 3 << "Combo3" << 0;
    }
    void setSelectors()
    {
        QFETCH(bool, oleMode);
        QFETCH(int, selector);
        QFETCH(QString, text);
        QFETCH(int, value);
        if (oleMode)
            press("Command104");
        form->Combo(selector).setText(text);
        form->Text(1).setText("x");
        press("Command102");
        // In the OLE mode two selectors serve each box: selector 3 gives (3 - 1) / 2 = 1, which is
        // Text20(0), and its odd number makes it the drag mode. In link mode, selector n maps to
        // box n - 1 and sets its link mode.
        vb::TextBox& box = form->studied(oleMode ? (selector - 1) / 2 : selector - 1);
        const int now = !oleMode ? box.linkMode() : selector % 2 ? box.oleDragMode() : box.oleDropMode();
        QCOMPARE(now, value);
        // The OLE branch empties the fields and leaves no item selected; the link branch leaves both.
        QCOMPARE(form->Text(1).text(), oleMode ? QString() : QStringLiteral("x"));
        // Option(1) stays selected only in the link branch.
        QCOMPARE(form->Option(1).value(), !oleMode);
        // Neither branch shows a box, even for entries that are refused.
        QVERIFY(stand->boxes().boxes.empty());
    }

    // One drag of text, field by field, from Text10 onto Text20(0) (drop mode manual).
    void oleDrag_data()
    {
        QTest::addColumn<int>("example"); // 51 sentences, 52 arguments
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        // %1 is the state and %2 the count N. After two moves the drop reports State=2 and N=2.
        const QString over = "Text20(0) Effect=3 State=%1 Button=1 Shift=0\r\nData=ext N=%2 X=0 Y=0";
        // Text10 "Text10" with "ext" selected moves onto Text20(0) with "Text" selected: the
        // source becomes "T10" and the target "ext20(0)".
        QTest::newRow("sentences, from the link")
            << 51 << "Label40"
            << QStringList { "Text10 の上でOLEStartDragされました。", "", "Text10 の上でOLEGiveFeedbackされました。",
                             "Text20(0) の上でOLEDragOverされました。", "Text20(0) の上でOLEDragDropされました。",
                             "Text10 の上でOLECompleteDragされました。" }
            << "T10" << "ext20(0)";
        // DataFormat=1 shows the text format is the only one offered. The final Effect=2 is a
        // move.
        QTest::newRow("arguments, Text10 only promises its text")
            << 52 << "Label40"
            << QStringList { "Text10 AllowedEffects=3", "Text10 Data=ext DataFormat=1", "Text10 Effect=3  DefaultCursors=True",
                             over.arg(2).arg(2), "Text20(0) Effect=3 Button=1 Shift=0\r\nData=ext N=2 X=0 Y=0",
                             "Text10 Effect=2" }
            << "T10" << "ext20(0)";
        QTest::newRow("a click on Text10 in the OLE mode starts it")
            << 51 << "Text10"
            << QStringList { "Text10 の上でOLEStartDragされました。", "", "Text10 の上でOLEGiveFeedbackされました。",
                             "Text20(0) の上でOLEDragOverされました。", "Text20(0) の上でOLEDragDropされました。",
                             "Text10 の上でOLECompleteDragされました。" }
            << "T10" << "ext20(0)";
    }
    void oleDrag()
    {
        QFETCH(int, example);
        QFETCH(QString, start);
        QFETCH(QStringList, fields);
        QFETCH(QString, source);
        QFETCH(QString, target);
        script::Session session;
        // Text10 drags manually and takes no drops; Text20(0) drags manually and takes drops
        // manually.
        enterOleMode({ "0-手動", "0-なし", "0-手動", "1-手動" });
        form->Option(example).setValue(true);
        // The target's selection "Text" is what the dropped text replaces.
        form->Text20(0).setSelStart(0);
        form->Text20(0).setSelLength(4);
        if (start == "Label40") {
            form->Text10.setSelStart(1);
            form->Text10.setSelLength(3);
            // Label40 starts Text10's drag through the link.
            press(start);
        } else {
            // The handler of the click: a real click would put the caret where it landed.
            form->Text10.setSelStart(1);
            form->Text10.setSelLength(3);
            // Fires the Click handler directly, so the selection set above stays in place.
            vb::fire(form->Text10.Click);
        }
        // The scripted backend must now hold a drag with Text10 as its source.
        QVERIFY(script::dragging());
        QCOMPARE(script::source(), &form->Text10);
        // Two moves over the target, then the drop, give the N=2 shown in the arguments example.
        script::moveOver(&form->Text20(0), QPoint(0, 0));
        script::moveOver(&form->Text20(0), QPoint(0, 0));
        script::drop(&form->Text20(0), QPoint(0, 0));
        QCOMPARE(this->fields(6), fields);
        QCOMPARE(form->Text10.text(), source);
        QCOMPARE(form->Text20(0).text(), target);
        // After the drag, item 18 is the selected option.
        QVERIFY(form->Option(18).value());
        // The mouse pointer is back at 0.
        QCOMPARE(vb::Screen::mousePointer(), 0);
        // The drag must not show any runtime error.
        QVERIFY(vb::shownErrors().empty());
    }

    // A copy into another program or a cancelled drag deletes nothing.
    void copyAndCancel()
    {
        // The same selectors as oleDrag: Text10 drags manually, Text20(0) takes drops.
        script::Session session;
        enterOleMode({ "0-手動", "0-なし", "0-手動", "1-手動" });
        form->Option(52).setValue(true);
        form->Text10.setSelStart(0);
        form->Text10.setSelLength(4);
        press("Label40");
        // The program outside accepts a copy and gets back the data in text format.
        QCOMPARE(script::dropOutside(vb::vbDropEffectCopy).toString(), QStringLiteral("Text"));
        // Effect=1, a copy, so Text10 keeps "Text10".
        QCOMPARE(form->Text(6).text(), QStringLiteral("Text10 Effect=1"));
        QCOMPARE(form->Text10.text(), QStringLiteral("Text10"));
        form->Text10.setSelStart(0);
        form->Text10.setSelLength(4);
        press("Label40");
        script::moveOver(&form->Text20(0));
        // A cancelled drag ends with Effect=0 and nothing deleted.
        script::cancel();
        QCOMPARE(form->Text(6).text(), QStringLiteral("Text10 Effect=0"));
        QCOMPARE(form->Text10.text(), QStringLiteral("Text10"));
    }

    // The array's drag-overs count N under the arguments example; Text10's only show it.
    void dragOverCount()
    {
        script::Session session;
        // All three boxes drag manually and take drops manually.
        enterOleMode({ "0-手動", "1-手動", "0-手動", "1-手動", "0-手動", "1-手動" });
        form->Option(52).setValue(true);
        form->Text20(1).setSelStart(0);
        form->Text20(1).setSelLength(2);
        // Label51 starts Text20(1)'s drag; its selection "Te" is the data.
        press("Label51");
        QCOMPARE(form->Text(1).text(), QStringLiteral("Text20(1)  AllowedEffects=3"));
        script::moveOver(&form->Text20(0), QPoint(0, 0));
        script::moveOver(&form->Text20(1), QPoint(0, 0));
        // Three moves give N=4, because leaving one box for the next also counts as a drag-over.
        script::moveOver(&form->Text10, QPoint(0, 0));
        QCOMPARE(form->Text(4).text(), QStringLiteral("Text10 Effect=3 State=0 Button=1 Shift=0\r\nData=Te N=4 X=0 Y=0"));
        QCOMPARE(form->count(2), 4L); // the leaves count too
        // The drag is ended before the session goes away.
        script::cancel();
    }

    // The explanation pane as a drag source empties the six fields; targets still write theirs.
    void dragFromThePane()
    {
        script::Session session;
        // Only Text20(1) takes drops.
        enterOleMode({ "0-手動", "0-なし", "0-手動", "0-なし", "0-手動", "1-手動" });
        form->Text(200).setSelStart(0);
        form->Text(200).setSelLength(5);
        // A stale field shows that the pane's drag empties all six fields.
        form->Text(3).setText("stale");
        form->Text(200).OLEDrag();
        script::drop(&form->Text20(1), QPoint(0, 0));
        QCOMPARE(fields(6), QStringList({ "", "", "", "Text20(1) の上でOLEDragOverされました。", "Text20(1) の上でOLEDragDropされました。", "" }));
        // The pane's first five characters "1.OLE" land in front of Text20(1)'s text; nothing in
        // it was selected, so nothing is replaced.
        QCOMPARE(form->Text20(1).text(), QStringLiteral("1.OLEText20(1)"));
    }

    // Text10's move takes the text from Text10, wherever the focus is.
    void moveDeletesFromTheSource()
    {
        script::Session session;
        // Text10 drags manually, and only Text20(0) takes drops.
        enterOleMode({ "0-手動", "0-なし", "0-手動", "1-手動" });
        form->Text20(1).setSelStart(0);
        form->Text20(1).setSelLength(4);
        // The focus and a selection sit on Text20(1), which the move must leave alone.
        form->transferFocus(&form->Text20(1));
        form->Text10.setSelStart(0);
        form->Text10.setSelLength(4);
        press("Label40");
        script::drop(&form->Text20(0), QPoint(0, 0));
        // The move deletes Text10's selected "Text", leaving "10". Text20(0) had no selection and
        // gets "Text" in front.
        QCOMPARE(form->Text10.text(), QStringLiteral("10"));
        QCOMPARE(form->Text20(1).text(), QStringLiteral("Text20(1)"));
        QCOMPARE(form->Text20(0).text(), QStringLiteral("TextText20(0)"));
        // With a button holding the focus (right after the OLE button), nothing goes wrong either.
        form->transferFocus(&form->Command(104));
        form->Text20(1).setSelStart(0);
        form->Text20(1).setSelLength(4);
        // The same move from Text20(1) with the OLE button focused removes its "Text", leaving
        // "20(1)".
        press("Label51");
        script::drop(&form->Text20(0), QPoint(0, 0));
        QCOMPARE(form->Text20(1).text(), QStringLiteral("20(1)"));
        QVERIFY(vb::shownErrors().empty());
    }

    // A drop that inserts nothing reports no move, so the source keeps its text.
    void dropWithoutText_data()
    {
        // The boxes given by index into studied(): 0 is Text10 and 2 is Text20(1).
        QTest::addColumn<int>("who");
        QTest::newRow("Text10") << 0;
        QTest::newRow("Text20(1)") << 2;
    }
    void dropWithoutText()
    {
        QFETCH(int, who);
        // Every box drags manually and takes drops manually.
        enterOleMode({ "0-手動", "1-手動", "0-手動", "1-手動", "0-手動", "1-手動" });
        form->Option(52).setValue(true);
        vb::TextBox& box = form->studied(who);
        box.setSelStart(0);
        box.setSelLength(4);
        script::OutsideDrag files = script::OutsideDrag::noText();
        // A drag with no text that is dropped reports effect 0, so the box keeps its name.
        QCOMPARE(files.drop(&box), 0);
        QCOMPARE(box.text(), box.displayName());
        // The arguments example still writes the drop, with empty Data.
        QVERIFY(form->Text(5).text().startsWith(box.displayName() + " Effect=3 Button=1 Shift=0\r\nData= N="));
        // Text from another program is inserted and taken as a move.
        script::OutsideDrag text = script::OutsideDrag::text("new");
        // Outside text replaces the four selected characters and counts as a move: "Text10"
        // becomes "new10" and "Text20(1)" becomes "new20(1)".
        QCOMPARE(text.drop(&box), int(vb::vbDropEffectMove));
        QCOMPARE(box.text(), "new" + box.displayName().mid(4));
        QVERIFY(vb::shownErrors().empty());
    }

    // Another program drops a megabyte on one line: the window answers within a second, the box
    // keeps what it holds and a box says so, and the source hears a copy, so that it keeps its text.
    void megabyteLineDropped_data()
    {
        QTest::addColumn<int>("who");
        // With 52, the drop's own field quotes the megabyte, which must still answer in time.
        QTest::addColumn<int>("example"); // 51 the sentences, 52 the arguments (which quote the data)
        QTest::newRow("Text10, sentences") << 0 << 51;
        QTest::newRow("Text10, arguments") << 0 << 52;
        QTest::newRow("Text20(0), arguments") << 1 << 52;
    }
    void megabyteLineDropped()
    {
        QFETCH(int, who);
        QFETCH(int, example);
        enterOleMode({ "0-手動", "1-手動", "0-手動", "1-手動", "0-手動", "1-手動" });
        form->Option(example).setValue(true);
        vb::TextBox& box = form->studied(who);
        // The caret is at 0, so the dropped text goes in front of the box's text.
        box.setSelStart(0);
        // Boxes from the setup are cleared, so exactly one box is expected next.
        stand->boxes().boxes.clear();
        // 1 << 20 gives 1,048,576 copies of 'a'.
        const QString line(1 << 20, QLatin1Char('a'));
        // The time runs from before the drop to after the repaint and must stay under
        // AnswerWithinMs.
        const testing::ThreadClock clock;
        script::OutsideDrag drag = script::OutsideDrag::text(line);
        // The drop reports a copy, so the source keeps its text.
        QCOMPARE(drag.drop(&box), int(vb::vbDropEffectCopy));
        QCoreApplication::processEvents();
        form->widget()->repaint();
        QVERIFY2(clock.elapsedMs() < testing::AnswerWithinMs, qPrintable(QString::number(clock.elapsedMs())));
        // The text is cut to the box's capacity and keeps the box's name at its end: the dropped
        // characters fill the rest from the front.
        QCOMPARE(box.text().size(), qsizetype(vb::TextBox::MultiLineCapacity));
        QVERIFY(box.text().startsWith(QStringLiteral("aaa")) && box.text().endsWith(box.displayName()));
        // The box appears only after the drop has returned, so the check waits for it.
        QTRY_COMPARE(stand->boxes().prompts().size(), size_t(1));
        QVERIFY2(stand->boxes().prompts().front().contains(box.displayName() + QStringLiteral(" には 65535 文字までしか入りません。")),
                 qPrintable(stand->boxes().prompts().front()));
        QVERIFY(vb::shownErrors().empty());
    }

    // A text box's selection moved onto itself stays where it is.
    void moveOntoItself_data()
    {
        // Each row sets Text10's drag selector; drops are taken manually in both.
        QTest::addColumn<QString>("dragMode"); // how Text10 drags: by the link, or automatically
        QTest::newRow("manual") << "0-手動";
        QTest::newRow("automatic") << "1-自動";
    }
    void moveOntoItself()
    {
        QFETCH(QString, dragMode);
        script::Session session;
        enterOleMode({ dragMode, "1-手動" });
        form->Option(52).setValue(true);
        form->Text10.setSelStart(1);
        form->Text10.setSelLength(3);
        press("Label40");
        // Text10's selection is dropped back onto Text10 itself.
        script::drop(&form->Text10, QPoint(0, 0));
        QCOMPARE(form->Text10.text(), QStringLiteral("Text10"));
        // The drop reports a copy, so no text is removed.
        QCOMPARE(form->Text(6).text(), QStringLiteral("Text10 Effect=1"));
    }

    // In the OLE mode a click drags the element clicked, by that element's own drag mode.
    void clickDragsTheElementClicked_data()
    {
        QTest::addColumn<QStringList>("selectors");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("dragged"); // empty: no drag
        // Combo5 is Text20(1)'s drag selector, and Combo3 is Text20(0)'s.
        QTest::newRow("Text20(1)") << QStringList { "0-手動", "0-なし", "0-手動", "0-なし", "0-手動" } << "Text20(1)" << "Text20(1)";
        QTest::newRow("Text20(1) while Text20(0) drags by itself")
            << QStringList { "0-手動", "0-なし", "1-自動", "0-なし", "0-手動" } << "Text20(1)" << "Text20(1)";
        // An automatic drag mode on the clicked box means the click starts no drag.
        QTest::newRow("Text20(1) dragging by itself") << QStringList { "0-手動", "0-なし", "0-手動", "0-なし", "1-自動" } << "Text20(1)" << "";
        QTest::newRow("Text20(0)") << QStringList { "0-手動", "0-なし", "0-手動", "0-なし", "1-自動" } << "Text20(0)" << "Text20(0)";
    }
    void clickDragsTheElementClicked()
    {
        QFETCH(QStringList, selectors);
        QFETCH(QString, clicked);
        QFETCH(QString, dragged);
        script::Session session;
        enterOleMode(selectors);
        vb::Control* box = vb::controlOfWidget(testing::widget(form->widget(), clicked));
        static_cast<vb::TextBox*>(box)->setSelStart(0);
        static_cast<vb::TextBox*>(box)->setSelLength(2);
        // The click handler is fired directly on the clicked box.
        vb::fire(clicked == "Text10" ? form->Text10.Click : static_cast<vb::TextBox*>(box)->Click);
        // An empty "dragged" means no drag may be running.
        QCOMPARE(script::dragging(), !dragged.isEmpty());
        if (!dragged.isEmpty())
            QCOMPARE(script::source()->displayName(), dragged);
        // Cancel ends any drag before the session goes away.
        script::cancel();
    }

    void countersGoPast32767()
    {
        act({ "item 2" });
        // 32768 clicks is one more than 32767, the largest 16-bit signed value.
        for (int i = 0; i < 32768; ++i)
            vb::fire(form->Text20(1).Click);
        // The count shows 32768, with no error and no box.
        QCOMPARE(form->Text(2).text(), QStringLiteral("Text20(1) 上でのイベント発生回数= 32768"));
        QVERIFY(vb::shownErrors().empty());
        QVERIFY(stand->boxes().boxes.empty());
    }

    // ---- the DDE demonstration ----

    void ddeStart()
    {
        // One LinkOpen box appears per box, in the order Text10, Text20(0), Text20(1). The first
        // field keeps the last one's line.
        startDde();
        typewatch::Form1& f = *form;
        QCOMPARE(stand->boxes().prompts(), QStringList({ "Text10,LinkOpenイベントが発生しました。", "Text20(0),LinkOpenイベントが発生しました。",
                                                 "Text20(1),LinkOpenイベントが発生しました。" }));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Text20(1),LinkOpen DDE 通信が開始されました。 Cancel=0"));
        QCOMPARE(fields(4).mid(1), QStringList({ "", "", "" }));
        // The DDE start selects item 13 and the first usage example.
        QVERIFY(f.Option(13).value());
        QVERIFY(f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("LinkExecute"));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.LINKの説明\r\n    - Text10は手動,Text20(0)は通知,Text20(1)は自動、Picture自動")));
        // Each selector's leading digit is the link mode it set: manual 2, notify 3, automatic 1.
        QCOMPARE(QStringList({ f.Combo(1).text(), f.Combo(2).text(), f.Combo(3).text() }),
                 QStringList({ "2-手動", "3-通知", "1-自動" }));
        QCOMPARE(f.Text10.linkMode(), 2);
        QCOMPARE(f.Text20(0).linkMode(), 3);
        QCOMPARE(f.Text20(1).linkMode(), 1);
        QCOMPARE(f.Picture50.linkMode(), 1);
        // The topic is the application name and the sheet joined by "|".
        QCOMPARE(f.Text10.linkTopic(), QStringLiteral("Excel|Sheet1"));
        // The automatic link shows the cell at once; the others keep their names.
        QCOMPARE(f.Text20(1).text(), QStringLiteral("42"));
        QCOMPARE(f.Text10.text(), QStringLiteral("Text10"));
        // Sheet, row and column default to 1.
        QCOMPARE(QStringList({ f.Text7.text(), f.Text8.text(), f.Text9.text() }), QStringList({ "1", "1", "1" }));
        QCOMPARE(f.Command32.top(), 370.0);
        QCOMPARE(f.Command32.caption(), QStringLiteral("Text20(0)"));
        QCOMPARE(f.Label(5).caption(), QStringLiteral("ピクチャー"));
        // Both tags at "1" mark the DDE start as done.
        QCOMPARE(f.Command105.tag(), QStringLiteral("1"));
        QCOMPARE(f.Command(103).tag(), QStringLiteral("1"));
        // From now on the link items explain without a box, also after Reset.
        stand->boxes().boxes.clear();
        // Reset is pressed, and link item 11 still explains without a box.
        press("Command101");
        act({ "item 11" });
        QVERIFY(stand->boxes().boxes.empty());
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[LinkErrorの説明")));
        // Reset keeps the link modes.
        QCOMPARE(f.Text10.linkMode(), 2);
        QVERIFY(vb::shownErrors().empty());
    }

    void ddeButtons_data()
    {
        QTest::addColumn<int>("example");
        QTest::addColumn<QString>("button");
        // Text7 to Text9 hold the sheet, the row and the column.
        QTest::addColumn<QStringList>("ddeFields"); // Text7, Text8, Text9
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QString>("linkTopic");
        QTest::addColumn<QString>("linkItem");
        // LinkExecute sends SELECT of R<row>C<col> to the given sheet. The box's topic moves to
        // that sheet while its item stays R1C1.
        QTest::newRow("LinkExecute selects the cell")
            << 51 << "Command31" << QStringList { "2", "3", "4" } << QStringList { "execute Sheet2 [SELECT(\"R3C4\")]" }
            << "Excel|Sheet2" << "R1C1";
        // "02" is taken as sheet 2.
        QTest::newRow("the sheet number is converted")
            << 51 << "Command33" << QStringList { "02", "1", "1" } << QStringList { "execute Sheet2 [SELECT(\"R1C1\")]" }
            << "Excel|Sheet2" << "R1C1";
        // LinkPoke writes the box's own text to the cell, and the item becomes that cell.
        QTest::newRow("LinkPoke sends the text")
            << 52 << "Command31" << QStringList { "1", "2", "3" } << QStringList { "poke Sheet1!R2C3 Text10" } << "Excel|Sheet1" << "R2C3";
        // The picture always goes to Sheet1 at the chosen cell, while the button's box takes
        // Sheet3 as its topic.
        QTest::newRow("LinkSend sends the picture on Sheet1")
            << 54 << "Command32" << QStringList { "3", "5", "6" } << QStringList { "picture Sheet1!R5C6" } << "Excel|Sheet3" << "R1C1";
        // Example 55 sends nothing, and the "x" fields raise no error, yet the topic still moves
        // to Sheet2.
        QTest::newRow("no link example sends nothing")
            << 55 << "Command31" << QStringList { "2", "x", "x" } << QStringList {} << "Excel|Sheet2" << "R1C1";
    }
    void ddeButtons()
    {
        QFETCH(int, example);
        QFETCH(QString, button);
        QFETCH(QStringList, ddeFields);
        QFETCH(QStringList, log);
        QFETCH(QString, linkTopic);
        QFETCH(QString, linkItem);
        startDde();
        // Selects the usage example and writes the three DDE fields.
        testing::fillLinkExample(*form, example, ddeFields);
        // Every button press must empty this field.
        form->Text(2).setText("x");
        stand->boxes().boxes.clear();
        press(button);
        QCOMPARE(sheets->log, log);
        // The button's last digit chooses the box: Command31 is Text10, Command32 is Text20(0) and
        // Command33 is Text20(1).
        vb::TextBox& box = form->studied(button.right(1).toInt() - 1);
        QCOMPARE(box.linkTopic(), linkTopic);
        QCOMPARE(box.linkItem(), linkItem);
        // The picture's own link stays on Sheet1.
        QCOMPARE(form->Picture50.linkTopic(), QStringLiteral("Excel|Sheet1"));
        QCOMPARE(form->Text(2).text(), QString());
        QVERIFY(stand->boxes().boxes.empty());
    }

    void linkRequestFetchesTheCell()
    {
        startDde();
        // The value is written straight into the cell, which the request then reads.
        sheets->cells[QStringLiteral("Sheet1!R2C2")] = QStringLiteral("from the sheet");
        // Example 53 fetches the cell R<row>C<col> into Text10, here R2C2 on Sheet1.
        form->Option(53).setValue(true);
        form->Text8.setText("2");
        form->Text9.setText("2");
        press("Command31");
        QCOMPARE(form->Text10.text(), QStringLiteral("from the sheet"));
        QCOMPARE(form->Text10.linkItem(), QStringLiteral("R2C2"));
    }

    // A selector at "0-なし" closes its text box's link; its DDE button then does nothing more.
    void ddeButtonWithoutLink()
    {
        startDde();
        stand->boxes().boxes.clear();
        form->Combo(1).setText(QStringLiteral("0-なし"));
        form->Text(3).setText("kept");
        // The field is not a number, yet no type error follows, because the closed link stops the
        // button before the fields are read.
        form->Text7.setText("not a number");
        press("Command31");
        QCOMPARE(form->Text10.linkMode(), 0);
        // Closing the link shows one LinkClose box.
        QCOMPARE(stand->boxes().prompts(), QStringList({ "Text10,LinkCloseイベントが発生しました。" }));
        QCOMPARE(form->Text(4).text(), QStringLiteral("Text10,LinkClose DDE 通信 が終了しました。"));
        // The button writes its line to the fourth field and leaves the third alone.
        QCOMPARE(form->Text(3).text(), QStringLiteral("kept"));
    }

    void linkEvents()
    {
        startDde();
        stand->boxes().boxes.clear();
        // The change reaches both links through the server's notice.
        sheets->set("Sheet1", "R1C1", "changed");
        // The automatic link brings the new value; the notify link fetches it once its box is closed.
        QTRY_COMPARE(form->Text20(1).text(), QStringLiteral("changed"));
        QTRY_COMPARE(form->Text20(0).text(), QStringLiteral("changed"));
        // Only the notify link shows a box; the automatic link updates silently.
        QCOMPARE(stand->boxes().prompts(), QStringList({ "Text20(0),LinkNotifyイベントが発生しました。" }));
        QCOMPARE(form->Text(2).text(), QStringLiteral("Text20(0),LinkNotify DDE 通信 のデータが変更されました。"));
        // The notify event selects item 12 and shows its explanation.
        QVERIFY(form->Option(12).value());
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[LinkNotifyの説明")));
        QCOMPARE(form->Text20(0).text(), QStringLiteral("changed"));
        QCOMPARE(form->Text20(1).text(), QStringLiteral("changed"));
        QCOMPARE(form->Text10.text(), QStringLiteral("Text10"));
        // The spreadsheet closing: every open link says so, each entry overwriting the last.
        stand->boxes().boxes.clear();
        // Closing the server ends all three conversations. settleBoxes waits for their three
        // boxes.
        sheets->server.close();
        testing::settleBoxes(stand->boxes(), 3);
        QCOMPARE(stand->boxes().boxes.size(), size_t(3));
        QVERIFY(stand->boxes().prompts().contains("Text10,LinkCloseイベントが発生しました。"));
        // Each box overwrites the fourth field, so only the ending is checked.
        QVERIFY(form->Text(4).text().endsWith(QStringLiteral(",LinkClose DDE 通信 が終了しました。")));
        // Item 10, LinkClose, ends up selected.
        QVERIFY(form->Option(10).value());
    }

    // A notify link whose conversation ends while its box is open cannot fetch the data: an
    // information box says so, and the lesson goes on.
    void notifyOnAClosedLink()
    {
        startDde();
        stand->boxes().boxes.clear();
        // whileOpen runs while each box is shown, so the server can be closed during the
        // LinkNotify box.
        stand->boxes().whileOpen = [this](const testing::ShownBox& box) {
            if (box.prompt.startsWith(QStringLiteral("Text20(0),LinkNotify"))) {
                sheets->server.close();
                // The end of the conversation has to reach the client while the box is open; it
                // leaves no mark the test can see until the box is closed, so this one wait stays.
                settle();
            }
        };
        sheets->set("Sheet1", "R1C1", "changed");
        // Exactly one box shows runtime error 293.
        QTRY_COMPARE(stand->boxes().prompts().filter(QStringLiteral("実行時エラー '293':")).size(), 1);
        // The failed fetch leaves Text20(0) with its name.
        QCOMPARE(form->Text20(0).text(), QStringLiteral("Text20(0)"));
        // The lesson keeps running.
        QVERIFY(!stand->ended());
    }

    // Set applies the three link-mode selectors; "0-なし" closes a link.
    void setLinkModes()
    {
        startDde();
        stand->boxes().boxes.clear();
        form->Combo(1).setText(QStringLiteral("0-なし"));
        form->Combo(2).setText(QStringLiteral("1-自動"));
        press("Command102");
        QCOMPARE(form->Text10.linkMode(), 0);
        // Switching Text20(0) to automatic fetches the cell at once.
        QCOMPARE(form->Text20(0).linkMode(), 1);
        QCOMPARE(form->Text20(0).text(), QStringLiteral("42"));
        // Only Text10's link closes.
        QCOMPARE(stand->boxes().prompts(), QStringList({ "Text10,LinkCloseイベントが発生しました。" }));
        // Without a spreadsheet a link mode cannot be had: an information box, nothing else.
        stand->boxes().boxes.clear();
        sheets.reset();
        // Dropping the worksheets ends the remaining links.
        testing::settleBoxes(stand->boxes(), 2); // the two links still open say they were closed
        stand->boxes().boxes.clear();
        form->Combo(1).setText(QStringLiteral("2-手動"));
        // A short timeout makes the missing answer fail quickly.
        form->Text10.setLinkTimeout(5);
        press("Command102");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        // The one box starts with error 28.
        QVERIFY(stand->boxes().boxes[0].prompt.startsWith(QStringLiteral("実行時エラー '28")));
        QCOMPARE(stand->boxes().boxes[0].style, int(vb::vbInformation));
        // No link is made.
        QCOMPARE(form->Text10.linkMode(), 0);
    }

    // Faults of the DDE actions: an information box with the error, the action stops, the program goes on.
    void ddeErrors_data()
    {
        QTest::addColumn<QStringList>("ddeFields");
        QTest::addColumn<bool>("closeFirst");
        QTest::addColumn<QString>("box");
        // Fields are sheet, row and column.
        QTest::newRow("sheet is no number") << QStringList { "abc", "1", "1" } << false << "実行時エラー '13':\r\r型が一致しません。";
        // A row of 40000 overflows with error 6.
        QTest::newRow("row out of range") << QStringList { "1", "40000", "1" } << false << "実行時エラー '6':\r\rオーバーフローしました。";
        QTest::newRow("column empty") << QStringList { "1", "1", "" } << false << "実行時エラー '13':\r\r型が一致しません。";
        // Sheet 9 has no topic, so the conversation is refused with error 282.
        QTest::newRow("no such sheet") << QStringList { "9", "1", "1" } << false << "実行時エラー '282':";
        // With the server closed, the poke fails with the same error 282.
        QTest::newRow("the spreadsheet gone") << QStringList { "1", "1", "1" } << true << "実行時エラー '282':";
    }
    void ddeErrors()
    {
        QFETCH(QStringList, ddeFields);
        QFETCH(bool, closeFirst);
        QFETCH(QString, box);
        startDde();
        if (closeFirst) {
            stand->boxes().boxes.clear();
            sheets->server.close();
            // Every open link says it was closed.
            testing::settleBoxes(stand->boxes(), 3);
        }
        // Example 52 is LinkPoke, sent by Command31.
        testing::fillLinkExample(*form, 52, ddeFields);
        stand->boxes().boxes.clear();
        press("Command31");
        // Exactly one information box shows the error.
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QVERIFY2(stand->boxes().boxes[0].prompt.startsWith(box), qPrintable(stand->boxes().boxes[0].prompt));
        QCOMPARE(stand->boxes().boxes[0].style, int(vb::vbInformation));
        // Nothing reached the sheet.
        QVERIFY(sheets->log.isEmpty());
        QVERIFY(!stand->ended());
        // The lesson goes on.
        act({ "item 2", "click Text10" });
        QCOMPARE(form->Text(1).text(), QStringLiteral("Text10 の上でClickされました。"));
    }

    // A DDE start that fails shows the error in an information box and leaves the lesson as Reset
    // leaves it: nothing linked, the DDE panel parked, both flags "0", so that a link item asks for
    // the start again.
    void ddeStartFails_data()
    {
        QTest::addColumn<bool>("noProgram");
        QTest::addColumn<QString>("error");
        // A missing program gives error 53.
        QTest::newRow("no spreadsheet program") << true << QStringLiteral("実行時エラー '53':");
        // "/bin/true" starts and ends, and with no worksheets listening the start times out with
        // error 28.
        QTest::newRow("nobody answers") << false << QStringLiteral("実行時エラー '28");
    }
    void ddeStartFails()
    {
        QFETCH(bool, noProgram);
        QFETCH(QString, error);
        if (noProgram)
            qputenv("VBW_SHEET", "/nonexistent/sheet");
        else
            form->Text10.setLinkTimeout(5); // half a second: nobody will answer
        press("Command103");
        // The program is set back for the tests that follow.
        qputenv("VBW_SHEET", "/bin/true");
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QVERIFY(stand->boxes().boxes[0].prompt.startsWith(error));
        QCOMPARE(stand->boxes().boxes[0].style, int(vb::vbInformation));
        // Nothing stays linked after the failed start.
        for (vb::Control* c : std::initializer_list<vb::Control*> { &form->Text10, &form->Text20(0), &form->Text20(1), &form->Picture50 })
            QCOMPARE(c->linkMode(), 0);
        QCOMPARE(form->Command(103).tag(), QStringLiteral("0"));
        QCOMPARE(form->Command105.tag(), QStringLiteral("0"));
        // The DDE panel is parked again.
        QCOMPARE(form->Command31.top(), lesson::Parked);
        const storm::Snapshot failed = storm::snapshot(*form);
        press("Command101");
        // A Reset after the failure changes nothing, so the failure already left the lesson as
        // Reset leaves it.
        QCOMPARE(storm::differences(failed, storm::snapshot(*form)), QStringList());
        act({ "item 13" });
        // Item 13 asks for the DDE start again with a second box.
        QCOMPARE(stand->boxes().boxes.size(), size_t(2));
        QVERIFY(stand->boxes().boxes[1].prompt.startsWith(QStringLiteral("LinkOpen イベント\r\r[Excelの起動]")));
        QVERIFY(!stand->ended());
    }
};

// QTEST_MAIN creates the application and runs every private slot in order.
QTEST_MAIN(TypewatchTest)
#include "test_typewatch.moc"
