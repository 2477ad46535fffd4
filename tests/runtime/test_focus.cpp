// The focus as a keyboard user and a screen reader meet it: TabIndex and the Tab keys, option
// groups as one tab stop, arrow keys within a group, clicks into an editable combo box, and the
// role, name and state every control reports to assistive technology.
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace vb;

namespace {

// Controls on the form and in a frame, made in this order (their TabIndex 0 .. 13).
class TabForm : public Form {
public:
    TabForm()
        : CmdA(this, "CmdA"), Lbl(this, "Lbl"), Txt(this, "Txt"), Fra(this, "Fra"), OptA(&Fra, "OptA"),
          OptB(&Fra, "OptB", -1, 1), OptC(&Fra, "OptC"), TxtIn(&Fra, "TxtIn"), Opt1(this, "Opt1"), Opt2(this, "Opt2"),
          Chk(this, "Chk"), Cbo(this, "Cbo"), CboOther(this, "CboOther"), Arr(this, "Arr", { 0, 1 })
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        int top = 10;
        for (Control* c : std::initializer_list<Control*> { &CmdA, &Lbl, &Txt, &Opt1, &Opt2, &Chk, &Cbo, &CboOther, &Arr(0), &Arr(1) }) {
            c->move(10, top, 100, 30);
            top += 35;
        }
        Fra.move(200, 10, 300, 300);
        OptA.move(100, 300, 1200, 300);
        OptB.move(100, 700, 1200, 300);
        OptC.move(100, 1100, 1200, 300);
        TxtIn.move(100, 1500, 1200, 300);
        for (Control* c : all())
            watch(*c);
    }

    std::vector<Control*> all()
    {
        return { &CmdA, &Lbl, &Txt, &Fra, &OptA, &OptB, &OptC, &TxtIn, &Opt1, &Opt2, &Chk, &Cbo, &CboOther, &Arr(0), &Arr(1) };
    }

    void watch(Control& c)
    {
        const QString n = c.displayName();
        c.GotFocus = [this, n] { log << n + ".GotFocus"; };
        c.LostFocus = [this, n] { log << n + ".LostFocus"; };
        c.Click = [this, n] { log << n + ".Click"; };
        c.Validate = [this, n](bool&) { log << n + ".Validate"; };
        c.Change = [this, n] { log << n + ".Change"; };
    }

    QStringList names(const std::vector<Control*>& controls) const
    {
        QStringList out;
        for (Control* c : controls)
            out << c->displayName();
        return out;
    }

    CommandButton CmdA;
    Label Lbl;
    TextBox Txt;
    Frame Fra;
    OptionButton OptA, OptB, OptC;
    TextBox TxtIn;
    OptionButton Opt1, Opt2;
    CheckBox Chk;
    ComboBox Cbo, CboOther;
    ControlArray<TextBox> Arr;
    QStringList log;
};

} // namespace

class FocusTest : public QObject, public testing::ShownForm<TabForm> {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(open());
        form->CmdA.SetFocus();
        form->log.clear();
    }
    void cleanup() { close(); }

    // Every control holds a number, unique in the form; an assignment moves one control and
    // renumbers the others, as the platform does.
    void tabIndexRenumbers_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order");
        const QStringList made { "CmdA", "Lbl", "Txt", "Fra", "OptA", "OptB", "OptC", "TxtIn", "Opt1", "Opt2",
                                 "Chk", "Cbo", "CboOther", "Arr(0)", "Arr(1)" };
        QTest::newRow("as made") << "CmdA" << 0 << made;
        QStringList moved = made;
        moved.move(made.indexOf("Arr(1)"), 1);
        QTest::newRow("later control forward") << "Arr(1)" << 1 << moved;
        moved = made;
        moved.move(0, 5);
        QTest::newRow("first control back") << "CmdA" << 5 << moved;
        moved = made;
        moved.move(made.indexOf("OptA"), made.size() - 1);
        QTest::newRow("past the end goes last") << "OptA" << 999 << moved;
    }
    void tabIndexRenumbers()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QStringList, order);
        Control* c = nullptr;
        for (Control* each : form->all())
            if (each->displayName() == control)
                c = each;
        c->setTabIndex(index);
        QCOMPARE(form->names(form->tabOrder()), order);
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(form->tabOrder()[size_t(i)]->tabIndex(), i);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, form->Txt.setTabIndex(-1));
    }

    // Tab and Shift+Tab follow TabIndex across containers; labels, frames, controls without a
    // tab stop and disabled controls are passed over; an option group is one stop, its selected button.
    void tabFollowsTabIndex()
    {
        form->OptB.setValue(true);
        form->Chk.setTabStop(false);
        form->CboOther.setEnabled(false);
        form->Arr(1).setTabIndex(1);
        form->Txt.setTabIndex(form->TxtIn.tabIndex()); // takes TxtIn's number: TxtIn moves up one, before it
        const QStringList forward { "Arr(1)", "OptB", "TxtIn", "Txt", "Opt1", "Cbo", "Arr(0)", "CmdA" };
        QCOMPARE(walk(Qt::Key_Tab, forward.size()), forward);
        const QStringList backward { "Arr(0)", "Cbo", "Opt1", "Txt", "TxtIn", "OptB", "Arr(1)", "CmdA" };
        QCOMPARE(walk(Qt::Key_Backtab, backward.size()), backward);
        // A group with no button on is entered at its first button by TabIndex.
        form->OptB.setValue(false);
        form->OptC.setTabIndex(form->OptA.tabIndex());
        QCOMPARE(walk(Qt::Key_Tab, 2), (QStringList { "Arr(1)", "OptC" }));
        // Moving by Tab is a focus change like any other: Validate, LostFocus, GotFocus, no Click.
        form->log.clear();
        QCOMPARE(walk(Qt::Key_Tab, 1), QStringList { "TxtIn" });
        QCOMPARE(form->log, (QStringList { "OptC.Validate", "OptC.LostFocus", "TxtIn.GotFocus" }));
    }

    // The window opens with the focus on its first tab stop, whatever order the controls were made in.
    void windowOpensAtFirstTabStop()
    {
        TabForm other;
        other.Txt.setTabIndex(0);
        other.Show();
        QVERIFY(QTest::qWaitForWindowExposed(other.widget()));
        QTRY_COMPARE(other.activeControl(), static_cast<Control*>(&other.Txt));
    }

    // Arrow keys move within the group, selecting the button they land on (its Click after the
    // focus events), and wrap; they never leave the group.
    void arrowsMoveWithinOptionGroup_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("lands");
        QTest::newRow("down") << int(Qt::Key_Down) << "OptB";
        QTest::newRow("right") << int(Qt::Key_Right) << "OptB";
        QTest::newRow("up wraps") << int(Qt::Key_Up) << "OptC";
        QTest::newRow("left wraps") << int(Qt::Key_Left) << "OptC";
    }
    void arrowsMoveWithinOptionGroup()
    {
        QFETCH(int, key);
        QFETCH(QString, lands);
        form->OptA.setValue(true);
        form->OptA.SetFocus();
        form->log.clear();
        testing::keyClick(form->OptA.widget(), key);
        QCOMPARE(form->activeControl()->displayName(), lands);
        QCOMPARE(form->log, (QStringList { "OptA.Validate", "OptA.LostFocus", lands + ".GotFocus", lands + ".Click" }));
        QVERIFY(!form->OptA.value());
        QVERIFY(static_cast<OptionButton*>(form->activeControl())->value());
        QVERIFY(!form->Opt1.value() && !form->Opt2.value()); // the other group is untouched
    }

    // A click into the text of an editable combo box gives that combo box the focus (with its
    // focus events), and what is typed then goes into it.
    void clickIntoComboTextTakesTheFocus()
    {
        form->Cbo.setText("");
        form->CboOther.SetFocus();
        form->log.clear();
        auto* edit = static_cast<QComboBox*>(form->Cbo.widget())->lineEdit();
        QVERIFY(edit);
        testing::click(edit, QPoint(4, edit->height() / 2));
        QCOMPARE(form->activeControl(), static_cast<Control*>(&form->Cbo));
        QCOMPARE(form->log, (QStringList { "CboOther.Validate", "CboOther.LostFocus", "Cbo.GotFocus" }));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus == form->Cbo.widget() || focus == edit);
        testing::keyClick(focus, Qt::Key_Q, {}, "q");
        QCOMPARE(form->Cbo.text(), QStringLiteral("q"));
        QCOMPARE(form->CboOther.text(), QStringLiteral("CboOther"));
    }

    // Option buttons are radio buttons to assistive technology, in both styles, and their checked
    // state follows Value, also when Value = False leaves the group with none on.
    void optionButtonsAreRadioButtons()
    {
        for (OptionButton* o : { &form->OptA, &form->OptB }) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o->widget());
            QVERIFY(a);
            QCOMPARE(a->role(), QAccessible::RadioButton);
            QVERIFY(!a->state().checked);
            o->setValue(true);
            QVERIFY(a->state().checked);
            o->setValue(false);
            QVERIFY(!a->state().checked);
        }
        form->OptA.setValue(true);
        form->OptC.setValue(true);
        QVERIFY(!QAccessible::queryAccessibleInterface(form->OptA.widget())->state().checked);
        QVERIFY(QAccessible::queryAccessibleInterface(form->OptC.widget())->state().checked);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Chk.widget())->role(), QAccessible::CheckBox);
    }

    // Every control has a name: its caption, or its control name where it has no caption (or an
    // empty one); a caption set later renames it. A line break in a caption (CR LF, or a lone CR as
    // the two-line captions have) reads as a line break.
    void everyControlHasAName()
    {
        form->Lbl.setCaption("");
        form->OptC.setCaption(QStringLiteral("選択\r\n二行"));
        form->CmdA.setCaption(QStringLiteral("終了"));
        form->Chk.setCaption(QStringLiteral("ComboBox10\rStyle = 0\rドロップダウン"));
        const QHash<QString, QString> expected {
            { "CmdA", QStringLiteral("終了") }, { "Lbl", "Lbl" }, { "Txt", "Txt" }, { "Fra", "Fra" }, { "OptA", "OptA" },
            { "OptC", QStringLiteral("選択\n二行") }, { "TxtIn", "TxtIn" }, { "Cbo", "Cbo" }, { "Arr(0)", "Arr(0)" },
            { "Arr(1)", "Arr(1)" }, { "Chk", QStringLiteral("ComboBox10\nStyle = 0\nドロップダウン") },
        };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(testing::widget(form->widget(), it.key()));
            QVERIFY2(a, qPrintable(it.key()));
            QCOMPARE(a->text(QAccessible::Name), it.value());
        }
        form->Txt.setText("typed text is the value, not the name");
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Txt.widget())->text(QAccessible::Name), QStringLiteral("Txt"));
    }

    // A control that has never had an area is no part of the window: it does not show, is no tab
    // stop and reads as not shown. Given a place and a size it joins the window, and stays in it
    // when later made small.
    void unplacedControlIsNoPartOfTheWindow()
    {
        TextBox late(form.get(), "Late");
        late.move(10, 380, 0, 0);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(late.widget());
        QVERIFY(!late.widget()->isVisible());
        QVERIFY(a->state().invisible);
        form->CmdA.SetFocus();
        QVERIFY(!walk(Qt::Key_Tab, 12).contains("Late"));
        late.setWidth(100);
        QVERIFY(!late.widget()->isVisible());
        late.setHeight(20);
        QVERIFY(late.widget()->isVisible());
        QVERIFY(!a->state().invisible);
        QVERIFY(walk(Qt::Key_Tab, 12).contains("Late"));
        late.setWidth(0);
        QVERIFY(late.widget()->isVisible());
    }

private:
    // Presses the key on whatever has the focus, `count` times; the names of where the focus went.
    QStringList walk(int key, qsizetype count)
    {
        QStringList seen;
        for (qsizetype i = 0; i < count; ++i) {
            Control* at = form->activeControl();
            const auto mods = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            testing::keyClick(at->widget(), key, mods);
            seen << form->activeControl()->displayName();
        }
        return seen;
    }
};

QTEST_MAIN(FocusTest)
#include "test_focus.moc"
