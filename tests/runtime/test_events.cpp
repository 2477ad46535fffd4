// The platform's rules that every lesson relies on: the order of mouse, key, focus and drag
// events, the Value rules of option buttons, Validate, and the run-time error policy.
#include "classicdrag.h"
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QClipboard>
#include <QTest>

using namespace vb;
using testing::without;

namespace {

// A form with one of each control, logging every event as "Name.Event".
class LogForm : public Form {
public:
    // Every control is a member constructed with this form, or with the frame for Opt3 and Opt4,
    // as its container. The member order matches the order they are declared in.
    LogForm()
        : CmdA(this, "CmdA"), CmdB(this, "CmdB"), Txt(this, "Txt"), Lbl(this, "Lbl"), Opt1(this, "Opt1"),
          Opt2(this, "Opt2"), Fra(this, "Fra"), Opt3(&Fra, "Opt3"), Opt4(&Fra, "Opt4"), Chk(this, "Chk"),
          Cbo(this, "Cbo")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        // The form's coordinates become 600 by 400 units, and later positions on the form use
        // them.
        Scale(0, 0, 600, 400);
        int top = 10;
        // Stacks the eight controls in one column, 40 units apart, so they do not overlap and a
        // click at a corner hits one control.
        for (Control* c : std::initializer_list<Control*> { &CmdA, &CmdB, &Txt, &Lbl, &Opt1, &Opt2, &Chk, &Cbo }) {
            c->move(10, top, 100, 30);
            top += 40;
        }
        Fra.move(200, 10, 300, 300);
        // Opt3 and Opt4 are placed in the frame's own units, not the form's.
        Opt3.move(100, 300, 1200, 300);
        Opt4.move(100, 700, 1200, 300);
        for (Control* c : std::initializer_list<Control*> { &CmdA, &CmdB, &Txt, &Lbl, &Opt1, &Opt2, &Fra, &Opt3, &Opt4, &Chk, &Cbo })
            watch(*c);
        // The form is watched too, so its events are logged under its own display name ("Form1" in
        // the expectations).
        watch(*this);
    }

    // Installs one handler per event, each appending "Name.Event(args)" to the shared log. The
    // name is captured by value, so each lambda keeps the name of its own control.
    void watch(Control& c)
    {
        const QString n = c.displayName();
        testing::logClicksAndFocus(c, log);
        c.Change = [this, n] { log << n + ".Change"; };
        c.MouseDown = [this, n](int b, int s, Single, Single) { log << QStringLiteral("%1.MouseDown(%2,%3)").arg(n).arg(b).arg(s); };
        c.MouseUp = [this, n](int b, int s, Single, Single) { log << QStringLiteral("%1.MouseUp(%2,%3)").arg(n).arg(b).arg(s); };
        // Key handlers log the key code and the shift state, and get the code by reference.
        c.KeyDown = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyDown(%2,%3)").arg(n).arg(k).arg(s); };
        c.KeyUp = [this, n](int& k, int s) { log << QStringLiteral("%1.KeyUp(%2,%3)").arg(n).arg(k).arg(s); };
        // KeyPress can change the character: setting it to 0 swallows the key, and subtracting 32
        // turns an ASCII lowercase letter into uppercase ('q' 113 becomes 'Q' 81). Both happen
        // only for Txt, and only while the test has switched the flag on.
        c.KeyPress = [this, n](int& a) {
            log << QStringLiteral("%1.KeyPress(%2)").arg(n).arg(a);
            if (n == "Txt" && swallow && a == 'x')
                a = 0;
            if (n == "Txt" && upper && a >= 'a' && a <= 'z')
                a -= 32;
        };
        // A control whose name is in refuse cancels its Validate, which keeps the focus from
        // leaving it.
        c.Validate = [this, n](bool& cancel) {
            log << n + ".Validate";
            cancel = refuse.contains(n);
        };
        c.DragOver = [this, n](Control* src, Single, Single, int state) {
            // "-" stands for a drag with no source control.
            log << QStringLiteral("%1.DragOver(%2,%3)").arg(n, src ? src->displayName() : "-").arg(state);
        };
        c.DragDrop = [this, n](Control* src, Single x, Single y) {
            log << QStringLiteral("%1.DragDrop(%2)").arg(n, src ? src->displayName() : "-");
            // The drop point is kept so that tests can check which coordinate scale it was given
            // in.
            lastDrop = { x, y };
        };
    }

    CommandButton CmdA, CmdB;
    TextBox Txt;
    Label Lbl;
    OptionButton Opt1, Opt2;
    Frame Fra;
    OptionButton Opt3, Opt4;
    CheckBox Chk;
    ComboBox Cbo;
    // Every handler writes here in the order events fire, and the tests compare against this
    // order.
    QStringList log;
    QStringList refuse;
    bool swallow = false, upper = false;
    QPointF lastDrop;
};

// A narrow multi-line text box, as the lessons' result fields are, and a one-line box.
class TextForm : public Form {
public:
    // A second form with its own name, holding a multi-line box, a one-line box and a combo box,
    // for the tests on text length.
    TextForm() : Form(QStringLiteral("Form2")), Memo(this, "Memo", -1, true), Line(this, "Line"), Combo(this, "Combo")
    {
        setWindowWidth(6000);
        setWindowHeight(4000);
        Scale(0, 0, 600, 400);
        Memo.move(10, 10, 250, 30);
        Line.move(10, 100, 250, 20);
        Combo.move(10, 150, 250, 20);
    }
    TextBox Memo;
    TextBox Line;
    ComboBox Combo;
};

} // namespace

// ShownForm supplies the form under test, open and close, and the stand that records message
// boxes.
class EventsTest : public QObject, public testing::ShownForm<LogForm> {
    Q_OBJECT
private slots:
    // Each test starts with CmdA focused and an empty log. The events of getting there are
    // cleared, so each expectation lists only the test's own events.
    void init()
    {
        QVERIFY(open());
        form->CmdA.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    void clickOrder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        // A command button raises Click before MouseUp. The focus change (the old control's
        // Validate and LostFocus, then GotFocus) comes between MouseDown and Click for controls
        // that take the focus.
        QTest::newRow("command button takes the focus")
            << "CmdB"
            << QStringList { "CmdB.MouseDown(1,0)", "CmdA.Validate", "CmdA.LostFocus", "CmdB.GotFocus", "CmdB.Click", "CmdB.MouseUp(1,0)" };
        // A text box raises its Click after MouseUp, unlike a command button.
        QTest::newRow("text box: MouseUp before Click")
            << "Txt"
            << QStringList { "Txt.MouseDown(1,0)", "CmdA.Validate", "CmdA.LostFocus", "Txt.GotFocus", "Txt.MouseUp(1,0)", "Txt.Click" };
        QTest::newRow("label takes no focus") << "Lbl" << QStringList { "Lbl.MouseDown(1,0)", "Lbl.MouseUp(1,0)", "Lbl.Click" };
        QTest::newRow("frame's own surface")
            << "Fra" << QStringList { "Fra.MouseDown(1,0)", "Fra.MouseUp(1,0)", "Fra.Click" };
        // Clicking the focused button raises no focus events at all.
        QTest::newRow("button that has the focus") << "CmdA" << QStringList { "CmdA.MouseDown(1,0)", "CmdA.Click", "CmdA.MouseUp(1,0)" };
    }
    void clickOrder()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        testing::click(testing::widget(form->widget(), target), QPoint(5, 5));
        // MouseMove entries are dropped, so the comparison covers only the listed events.
        QCOMPARE(without(form->log, "MouseMove"), expected);
    }

    // A command button whose caption is wider than it breaks the caption at blanks, the blanks at
    // the break dropped; one that fits, or has no blank, stays on one line; widened again, it
    // joins the lines. `line` is the widest line the button is made to hold.
    void buttonCaptionWraps_data()
    {
        // line is the widest line the button is sized to hold, and shown is the text expected with
        // that width, with "\n" at each break.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "リセット" << "リセット" << "リセット";
        // Both blanks at the break are dropped, not just one.
        QTest::newRow("two blanks") << "Form2を  開く" << "Form2を" << "Form2を\n開く";
        QTest::newRow("ideographic blank") << "Excelの\u3000起動" << "Excelの" << "Excelの\n起動";
        QTest::newRow("words join while they fit") << "abcd ef gh ij" << "abcd ef" << "abcd ef\ngh ij";
        // The width holds only part of the caption, but with no blank there is nowhere to break,
        // so it stays on one line.
        QTest::newRow("no blank: one line") << "Excelの起動" << "Excel" << "Excelの起動";
        QTest::newRow("a long word keeps its line") << "a Excelの起動 b" << "a" << "a\nExcelの起動\nb";
    }
    void buttonCaptionWraps()
    {
        QFETCH(QString, caption);
        QFETCH(QString, line);
        QFETCH(QString, shown);
        CommandButton& c = form->CmdA;
        auto* b = static_cast<QPushButton*>(c.widget());
        c.setCaption(caption);
        QStyleOptionButton option;
        option.initFrom(b);
        // The margin is the button's width minus the width of its contents rectangle, so a line
        // plus the margin plus one pixel just fits.
        const int margin = b->width() - b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
        // unitsX turns pixels into the form's units, because setWidth takes units.
        c.setWidth(form->unitsX(b->fontMetrics().horizontalAdvance(line) + margin + 1));
        QCOMPARE(b->text(), shown);
        c.setWidth(form->unitsX(b->fontMetrics().horizontalAdvance(caption) + margin + 1));
        // Once wide enough for the whole caption, the lines join again. caption() keeps the text
        // as set, blanks included.
        QCOMPARE(b->text(), caption);
        QCOMPARE(c.caption(), caption);
    }

    void rightClickRaisesNoClick()
    {
        // A right click logs button 2. It raises no Click and moves no focus: there is no Validate
        // or LostFocus from CmdA.
        QWidget* b = testing::widget(form->widget(), "CmdB");
        testing::press(b, Qt::RightButton);
        testing::release(b, Qt::RightButton);
        QCOMPARE(form->log, (QStringList { "CmdB.MouseDown(2,0)", "CmdB.MouseUp(2,0)" }));
    }

    void doubleClicks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        // On a label, the second press of a double click raises DblClick instead of another
        // MouseDown and Click.
        QTest::newRow("label")
            << "Lbl" << QStringList { "Lbl.MouseDown(1,0)", "Lbl.MouseUp(1,0)", "Lbl.Click", "Lbl.DblClick", "Lbl.MouseUp(1,0)" };
        // A command button treats the second press as an ordinary click.
        QTest::newRow("command button: the second click is a click")
            << "CmdA"
            << QStringList { "CmdA.MouseDown(1,0)", "CmdA.Click", "CmdA.MouseUp(1,0)", "CmdA.MouseDown(1,0)", "CmdA.Click",
                             "CmdA.MouseUp(1,0)" };
    }
    void doubleClicks()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        testing::doubleClick(testing::widget(form->widget(), target), QPoint(5, 5));
        QCOMPARE(form->log, expected);
    }

    void validateCancelKeepsFocus()
    {
        // Cancelling CmdA's Validate stops everything after it on CmdB (LostFocus, GotFocus,
        // Click), but the mouse events still come. The focus stays on CmdA.
        form->refuse << "CmdA";
        testing::click(testing::widget(form->widget(), "CmdB"), QPoint(5, 5));
        QCOMPARE(form->log, (QStringList { "CmdB.MouseDown(1,0)", "CmdA.Validate", "CmdB.MouseUp(1,0)" }));
        QCOMPARE(form->activeControl(), &form->CmdA);
    }

    void noValidateTowardControlThatCausesNone()
    {
        // When the control gaining focus does not cause validation, the one losing it raises no
        // Validate, and the focus moves at once.
        form->CmdB.setCausesValidation(false);
        testing::click(testing::widget(form->widget(), "CmdB"), QPoint(5, 5));
        QCOMPARE(form->log.mid(0, 3), (QStringList { "CmdB.MouseDown(1,0)", "CmdA.LostFocus", "CmdB.GotFocus" }));
    }

    void keysOnTextBox()
    {
        // The log is cleared both after SetFocus and after setText, so the focus events and any
        // Change from emptying the box are left out.
        form->Txt.SetFocus();
        form->log.clear();
        QWidget* t = testing::widget(form->widget(), "Txt");
        form->Txt.setText("");
        form->log.clear();
        testing::keyClick(t, Qt::Key_A, {}, "a");
        // KeyDown and KeyUp carry the key code (65 for A). KeyPress carries the character typed
        // (97 for 'a'). Change falls between KeyPress and KeyUp.
        QCOMPARE(form->log, (QStringList { "Txt.KeyDown(65,0)", "Txt.KeyPress(97)", "Txt.Change", "Txt.KeyUp(65,0)" }));
        QCOMPARE(form->Txt.text(), QStringLiteral("a"));
    }

    void keyPreviewComesFirst()
    {
        // With KeyPreview on, the form gets each of KeyDown, KeyPress and KeyUp just before the
        // control does.
        form->setKeyPreview(true);
        form->Txt.SetFocus();
        form->Txt.setText("");
        form->log.clear();
        testing::keyClick(testing::widget(form->widget(), "Txt"), Qt::Key_B, {}, "b");
        QCOMPARE(form->log, (QStringList { "Form1.KeyDown(66,0)", "Txt.KeyDown(66,0)", "Form1.KeyPress(98)", "Txt.KeyPress(98)",
                                           "Txt.Change", "Form1.KeyUp(66,0)", "Txt.KeyUp(66,0)" }));
    }

    void modifiersAndRepeat()
    {
        QWidget* b = testing::widget(form->widget(), "CmdA");
        // Shift, Ctrl and Alt add 1, 2 and 4 to the shift state. The state counts a modifier as
        // down after the event: pressing Ctrl reports 2 though the event has no flags, and
        // releasing it reports 0 though its flag is set. Shift+Alt gives 5.
        testing::keyDown(b, Qt::Key_Shift, Qt::ShiftModifier);
        // An auto-repeated KeyDown is logged again, like a fresh press. A modifier key raises no
        // KeyPress.
        testing::keyDown(b, Qt::Key_Shift, Qt::ShiftModifier, {}, true);
        testing::keyUp(b, Qt::Key_Shift, {});
        testing::keyDown(b, Qt::Key_Control, {});
        testing::keyUp(b, Qt::Key_Control, Qt::ControlModifier);
        testing::keyDown(b, Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, "A");
        testing::keyDown(b, Qt::Key_A, {}, "a", true);
        testing::keyUp(b, Qt::Key_A, {}, "a");
        QCOMPARE(form->log, (QStringList { "CmdA.KeyDown(16,1)", "CmdA.KeyDown(16,1)", "CmdA.KeyUp(16,0)", "CmdA.KeyDown(17,2)",
                                           "CmdA.KeyUp(17,0)", "CmdA.KeyDown(65,5)", "CmdA.KeyPress(65)", "CmdA.KeyDown(65,0)",
                                           "CmdA.KeyPress(97)", "CmdA.KeyUp(65,0)" }));
    }

    void keyAsciiChangedByHandler()
    {
        form->Txt.SetFocus();
        form->Txt.setText("");
        QWidget* t = testing::widget(form->widget(), "Txt");
        // The swallowed 'x' never reaches the text, and the letter changed by upper is inserted in
        // its place.
        form->swallow = true;
        testing::keyClick(t, Qt::Key_X, {}, "x");
        QCOMPARE(form->Txt.text(), QString());
        form->upper = true;
        testing::keyClick(t, Qt::Key_Q, {}, "q");
        QCOMPARE(form->Txt.text(), QStringLiteral("Q"));
    }

    void inputMethodGivesOneKeyPressPerCharacter()
    {
        form->Txt.SetFocus();
        form->Txt.setText("");
        form->log.clear();
        // One committed string of two characters gives one KeyPress per character. Each code is
        // negative, like the two-byte codes in the conversion tests.
        testing::commit(testing::widget(form->widget(), "Txt"), QString::fromUtf8("日本"));
        QCOMPARE(form->log.mid(0, 2), (QStringList { "Txt.KeyPress(-27654)", "Txt.KeyPress(-27013)" }));
        QCOMPARE(form->Txt.text(), QString::fromUtf8("日本"));
    }

    void optionValueRules()
    {
        // A value set in code raises Click when it turns the button on. Setting it on again raises
        // nothing.
        form->Opt1.setValue(true);
        QCOMPARE(form->log, QStringList { "Opt1.Click" });
        form->Opt1.setValue(true); // already on: nothing
        QCOMPARE(form->log.size(), 1);
        // Buttons in the same container exclude each other. Those in the frame are a separate
        // group, so Opt3 does not clear Opt2.
        form->Opt2.setValue(true);
        QVERIFY(!form->Opt1.value());
        QVERIFY(form->Opt2.value());
        QVERIFY(!form->Opt3.value()); // another container, another group
        form->Opt3.setValue(true);
        QVERIFY(form->Opt2.value());
        form->Opt2.setValue(false); // none selected is possible
        QVERIFY(!form->Opt1.value() && !form->Opt2.value());
        form->log.clear();
        // A user's click on the selected button raises Click again.
        testing::click(testing::widget(form->widget(), "Opt3"), QPoint(3, 3));
        QCOMPARE(form->log.filter(".Click"), QStringList { "Opt3.Click" });
        QVERIFY(form->Opt3.value());
    }

    // A user's click toggles the box to 1 and raises Click. Setting Value in code raises Click
    // too.
    void checkBoxTogglesAndClicks()
    {
        testing::click(testing::widget(form->widget(), "Chk"), QPoint(3, 3));
        QCOMPARE(form->Chk.value(), 1);
        form->Chk.setValue(0);
        QCOMPARE(form->log.filter(".Click"), (QStringList { "Chk.Click", "Chk.Click" }));
    }

    // A text longer than a box holds, however it arrives: the box keeps what fits (never parting
    // CR LF), says so in one box, and is done within a second; a long line that fits is taken whole.
    void longTextsKeepWhatFits_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");      // set, insert (SelText), paste, type
        QTest::addColumn<int>("before");       // characters the box holds first
        QTest::addColumn<QString>("unit");     // what arrives: this, so many times
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("kept");         // the length of the box's text afterwards
        // A multi-line box holds 65535 characters, and a one-line or combo field 32767. In the CR
        // LF row, 65535 would end in "ab\r" (16383 × 4 + 3), so dropping the lone CR leaves 65534.
        // In the insert row, 65000 + 1000 is cut to 65535.
        const int mega = 1 << 20;
        QTest::newRow("a megabyte line set on a narrow multi-line box") << "Memo" << "set" << 0 << "a" << mega << 65535;
        QTest::newRow("a megabyte line pasted into it") << "Memo" << "paste" << 0 << "a" << mega << 65535;
        QTest::newRow("lines pasted: CR LF stays whole") << "Memo" << "paste" << 0 << "ab\r\n" << 40000 << 65534;
        QTest::newRow("inserted at the selection") << "Memo" << "insert" << 65000 << "c" << 1000 << 65535;
        QTest::newRow("a key pressed in a full box") << "Memo" << "type" << 65535 << "x" << 1 << 65535;
        QTest::newRow("a long line that fits is taken whole") << "Memo" << "set" << 0 << "a" << 60000 << 60000;
        QTest::newRow("a line set on a one-line box") << "Line" << "set" << 0 << "a" << 40000 << 32767;
        // (Qt's line edit inserts a paste one character at a time, copying what is left each time:
        // a short paste into a nearly full box keeps the test quick under the sanitizers.)
        QTest::newRow("a line pasted into a nearly full one") << "Line" << "paste" << 32000 << "a" << 1000 << 32767;
        QTest::newRow("a line pasted into a combo box's nearly full field") << "Combo" << "paste" << 32000 << "a" << 1000 << 32767;
    }
    void longTextsKeepWhatFits()
    {
        QFETCH(QString, box);
        QFETCH(QString, way);
        QFETCH(int, before);
        QFETCH(QString, unit);
        QFETCH(int, times);
        QFETCH(int, kept);
        // Each row builds and shows its own form, waiting until it is exposed, so keys and pastes
        // reach a live widget.
        TextForm f;
        f.Show();
        QVERIFY(QTest::qWaitForWindowExposed(f.widget()));
        // The combo box is no TextBox, so t is null for it and its text is read through the combo
        // itself.
        Control& c = box == "Memo" ? static_cast<Control&>(f.Memo) : box == "Line" ? static_cast<Control&>(f.Line) : f.Combo;
        auto* t = dynamic_cast<TextBox*>(&c);
        auto text = [&] { return t ? t->text() : f.Combo.text(); };
        if (t)
            t->setText(QString(before, QLatin1Char('b')));
        else
            f.Combo.setText(QString(before, QLatin1Char('b')));
        c.SetFocus();
        // The caret goes after the existing text, so an insert or a keystroke adds to the end.
        if (t)
            t->setSelStart(before);
        const QString arriving = unit.repeated(times);
        QGuiApplication::clipboard()->setText(arriving);
        // Earlier boxes are cleared, so only boxes raised by this arrival are counted.
        stand->boxes().boxes.clear();
        // Time is measured from here, covering the arrival, the queued events and a repaint,
        // within AnswerWithinMs.
        const testing::ThreadClock clock;
        if (way == "set")
            t->setText(arriving);
        else if (way == "insert")
            t->setSelText(arriving);
        else if (way == "paste")
            testing::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        else
            testing::keyClick(c.widget(), Qt::Key_X, {}, arriving);
        // Handles work left queued by the arrival, so it is counted in the time and its boxes are
        // recorded.
        QCoreApplication::processEvents();
        c.widget()->repaint();
        QVERIFY2(clock.elapsedMs() < testing::AnswerWithinMs, qPrintable(QString::number(clock.elapsedMs())));
        QCOMPARE(text().size(), qsizetype(kept));
        QVERIFY(!text().endsWith(QLatin1Char('\r')));
        // The text was cut when less was kept than was already there plus what arrived. Only then
        // is a box expected.
        const bool cut = kept < before + arriving.size();
        // The expected message names the box and its capacity. The combo's capacity is written as
        // 32767.
        const QString said = QStringLiteral("%1 には %2 文字までしか入りません。入りきらない分は入れませんでした。").arg(box).arg(t ? t->capacity() : 32767);
        // QTRY_COMPARE retries until the box is recorded or its timeout passes.
        if (cut)
            QTRY_COMPARE(stand->boxes().prompts(), QStringList { said });
        // After a short extra wait there must be exactly one box when the text was cut, and none
        // when it was not, so no second box follows.
        QTest::qWait(20);
        QCOMPARE(stand->boxes().prompts().size(), cut ? 1 : 0);
    }

    void comboClearEmptiesText()
    {
        // Clear empties both the list and the typed text.
        form->Cbo.AddItem("one");
        form->Cbo.setText("typed");
        QCOMPARE(form->Cbo.text(), QStringLiteral("typed"));
        QCOMPARE(form->Cbo.listCount(), 1);
        form->Cbo.Clear();
        QCOMPARE(form->Cbo.text(), QString());
        QCOMPARE(form->Cbo.listCount(), 0);
    }

    void textKeepsExactString()
    {
        // CR LF, a lone CR and trailing blanks come back exactly as set. Setting the label's
        // caption raises Change on the label.
        const QString text = "line 1\r\nline 2\r\n   ";
        TextBox multi(form.get(), "Multi", -1, true, 3);
        multi.setText(text);
        QCOMPARE(multi.text(), text);
        form->Lbl.setCaption("two\rlines");
        QCOMPARE(form->Lbl.caption(), QStringLiteral("two\rlines"));
        QVERIFY(form->log.contains("Lbl.Change"));
    }

    void classicDrag()
    {
        // With automatic drag mode, pressing and moving CmdA starts a drag that sends DragOver
        // events.
        form->CmdA.setDragMode(vbAutomatic);
        QWidget* a = testing::widget(form->widget(), "CmdA");
        QWidget* b = testing::widget(form->widget(), "CmdB");
        testing::press(a, Qt::LeftButton, QPoint(5, 5));
        testing::dragMove(a, a, QPoint(8, 8));
        testing::dragMove(a, b, QPoint(5, 5));
        testing::dragMove(a, b, QPoint(6, 6));
        testing::dragRelease(a, b, QPoint(6, 6));
        // State 0 is logged on entering a control, 2 on moving over it and 1 on leaving it. The
        // drop itself raises DragDrop on the target, with no DragOver for the release.
        QCOMPARE(form->log, (QStringList { "CmdA.DragOver(CmdA,0)", "CmdA.DragOver(CmdA,2)", "CmdA.DragOver(CmdA,1)",
                                           "CmdB.DragOver(CmdA,0)", "CmdB.DragOver(CmdA,2)", "CmdB.DragDrop(CmdA)" }));
        // After the release, no drag is left active.
        QVERIFY(!form->classicDrag().active());
        // X and Y are inside the target, in its container's scale.
        QVERIFY(form->lastDrop.x() > 0 && form->lastDrop.x() < 100);
    }

    void classicDragOntoTheForm()
    {
        form->CmdA.setDragMode(vbAutomatic);
        QWidget* a = testing::widget(form->widget(), "CmdA");
        testing::press(a, Qt::LeftButton, QPoint(5, 5));
        // The release is 5 pixels inside the form's corner, so in the 600 by 400 scale the drop
        // point is past 580 and 380.
        testing::dragRelease(a, form->widget(), QPoint(form->widget()->width() - 5, form->widget()->height() - 5));
        QCOMPARE(form->log.last(), QStringLiteral("Form1.DragDrop(CmdA)"));
        QVERIFY(form->lastDrop.x() > 580 && form->lastDrop.y() > 380); // the form's own scale
    }

    void runtimeErrorShowsBoxAndGoesOn()
    {
        // An error raised in a handler is caught by the event dispatch. It shows one box with the
        // error number and message, titled with the program's title.
        form->CmdB.Click = [] { raiseError(ErrTypeMismatch); };
        testing::click(testing::widget(form->widget(), "CmdB"), QPoint(5, 5));
        QCOMPARE(stand->boxes().boxes.size(), size_t(1));
        QCOMPARE(stand->boxes().boxes[0].prompt, QStringLiteral("実行時エラー '13':\r\r型が一致しません。"));
        QCOMPARE(stand->boxes().boxes[0].title, appTitle());
        // The rest of the event sequence still runs, and the program goes on.
        QVERIFY(form->log.contains("CmdB.MouseUp(1,0)"));
        QVERIFY(!stand->ended());
    }

    // The window losing and regaining activation (a message box, another program) raises no focus events.
    void activationRaisesNoFocusEvents()
    {
        // Focus changes caused by window activation or a popup raise no GotFocus or LostFocus, and
        // the active control stays.
        QWidget* a = testing::widget(form->widget(), "CmdA");
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(a, &out);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(a, &back);
        QFocusEvent popup(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(a, &popup);
        QVERIFY(form->log.isEmpty());
        QCOMPARE(form->activeControl(), &form->CmdA);
    }

    // Assignments that raise events inside them: a list's selection set in code raises Click, a
    // size set in code raises Resize before the assignment returns.
    void assignmentsThatRaiseEvents()
    {
        // Setting ListIndex in code raises Click before it returns and sets the text to the chosen
        // item.
        form->Cbo.AddItem("one");
        form->Cbo.AddItem("two");
        form->log.clear();
        form->Cbo.setListIndex(1);
        QCOMPARE(form->log, QStringList { "Cbo.Click" });
        QCOMPARE(form->Cbo.text(), QStringLiteral("two"));
        // Its text changed in code or typed raises Change.
        form->Cbo.setText("typed");
        form->Cbo.SetFocus();
        form->log.clear();
        // A typed character appended to text set in code raises Change once.
        testing::keyClick(testing::widget(form->widget(), "Cbo"), Qt::Key_X, {}, "x");
        QCOMPARE(form->log.filter("Change"), QStringList { "Cbo.Change" });
        QCOMPARE(form->Cbo.text(), QStringLiteral("typedx"));
        bool resized = false;
        // Resize runs inside setWidth, so the handler already sees the new width.
        form->CmdB.Resize = [&] { resized = form->CmdB.width() == 123; };
        form->CmdB.setWidth(123);
        QVERIFY(resized);
        // Places are kept as written, in the container's units; only the widget is in pixels.
        form->CmdB.setLeft(10.25);
        QCOMPARE(form->CmdB.left(), 10.25);
    }

    void messageBoxTitleDefaultsToProgram()
    {
        // A MsgBox with no title uses the program's title. displayLineBreaks turns both a lone CR
        // and a CR LF into one "\n" each: "a\rb\r\nc" gives "a\nb\nc".
        setAppTitle("pushwatch");
        MsgBox("x");
        QCOMPARE(stand->boxes().boxes.back().title, QStringLiteral("pushwatch"));
        QCOMPARE(displayLineBreaks("a\rb\r\nc"), QStringLiteral("a\nb\nc"));
    }
};

// QTEST_MAIN supplies main and runs each private slot. The .moc include provides the meta-object
// code that Q_OBJECT needs in this .cpp file.
QTEST_MAIN(EventsTest)
#include "test_events.moc"
