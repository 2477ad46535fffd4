// tallslidewatch and wideslidewatch driven through their real widgets: actions in, exact
// result-field texts out, for both windows of the one design.
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using testing::act;

namespace {

// Tests both windows built from slidewatch's one design, the tall one with vertical bars and the
// wide one with horizontal bars: makeForm returns WideForm1 for "wide" and TallForm1 for any other
// string. There is no fixture base here; each slot calls the private open with its lesson, which
// builds a fresh Stand, clears the shown errors and creates and shows the form, and cleanup
// destroys the form and then the stand. Data rows name their window, so one slot covers both, and
// explanations opens each window in turn and calls cleanup itself between them. Every action
// reaches the form through act or Tab key clicks on real widgets.
std::unique_ptr<slidewatch::Form1> makeForm(const QString& lesson)
{
    if (lesson == QLatin1String("wide"))
        return std::make_unique<slidewatch::WideForm1>();
    return std::make_unique<slidewatch::TallForm1>();
}

} // namespace

// Holds its own stand and form, since it has no lesson base class.
class SlidewatchTest : public QObject {
    Q_OBJECT
private slots:
    // Resets the form before the stand, the reverse of open's order; explanations also calls it
    // between its two windows.
    void cleanup()
    {
        form.reset();
        stand.reset();
    }

    void startState_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<double>("titleLeft");
        // For example the tall row gives three 40 by 150 bars at top 220 with lefts 390, 480 and
        // 570.
        QTest::addColumn<QList<double>>("bar"); // width, height, top, then the three Lefts
        QTest::newRow("tall") << "tall" << 220.0 << QList<double> { 40, 150, 220, 390, 480, 570 };
        QTest::newRow("wide") << "wide" << 210.0 << QList<double> { 80, 50, 250, 370, 460, 550 };
    }
    void startState()
    {
        QFETCH(QString, lesson);
        QFETCH(double, titleLeft);
        QFETCH(QList<double>, bar);
        open(lesson);
        slidewatch::Form1& f = *form;
        // The window caption and the title label both show the variant's deliverable name.
        const QString title = f.variant().deliverable;
        QCOMPARE(f.caption(), title);
        QCOMPARE(f.Label(100).caption(), title);
        QCOMPARE(f.Label(100).left(), titleLeft);
        // Controls 0 to 2 are the single bar and the two array elements; each starts without a
        // drag mode, with a count of 0, and at value 0 in a 0 to 32767 range.
        for (int who = 0; who < 3; ++who) {
            vb::Control& c = f.control(who);
            QCOMPARE((QList<double> { c.width(), c.height(), c.top(), c.left() }),
                     (QList<double> { bar[0], bar[1], bar[2], bar[3 + who] }));
            QCOMPARE(c.dragMode(), 0);
            QCOMPARE(f.count(who), 0L);
            auto& b = static_cast<vb::ScrollBar&>(c);
            QCOMPARE((QList<int> { b.value(), b.min(), b.max() }), (QList<int> { 0, 0, 32767 }));
        }
        testing::checkResultFieldPlaces(f);
        QCOMPARE(f.Text(1).text(), QString());
        // Every OLE label and selector is parked, though selector 2 already holds two entries.
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Label(i).top(), Parked);
            QCOMPARE(f.Combo(i).top(), Parked);
        }
        QCOMPARE(f.Combo(2).listCount(), 2);
        // The button row: Explain and Reset only.
        QCOMPARE(f.Command(103).caption(), QStringLiteral("説明"));
        QCOMPARE((QList<double> { f.Command(103).left(), f.Command(101).left(), f.Command(101).width() }),
                 (QList<double> { 370, 510, 120 }));
        QCOMPARE(f.Command(102).top(), Parked);
        QVERIFY(!f.hasControl(QStringLiteral("Command104")));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        // The Change explanation, not the general notes.
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Changeの説明と主要ポイント]\r\n")));
    }

    void scenarios_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields"); // Text1, Text2, Text3

        const QString v10 = "VScroll10", v0 = "VScroll20(0)", v1 = "VScroll20(1)";
        const QString h1 = "HScroll20(1)", h0 = "HScroll20(0)";
        // Builds the count line, e.g. count(v10, 3) gives "VScroll10 上での回数= 3".
        auto count = [](const QString& name, int n) { return name + " 上での回数= " + QString::number(n); };
        // VScroll10's arrow, track and key Changes give 3; VScroll20(1)'s Change between them is
        // counted for that bar alone.
        QTest::newRow("Change by arrow, track and key, counted per bar")
            << "tall" << QStringList { "scroll VScroll10 arrow", "scroll VScroll20(1) arrow", "scroll VScroll10 track",
                                       "key VScroll10 down" }
            << QStringList { v10 + " の上でChangeされました。", count(v10, 3), "" };
        QTest::newRow("right arrow of HScroll20(1)")
            << "wide" << QStringList { "scroll HScroll20(1) arrow" } << QStringList { h1 + " の上でChangeされました。", count(h1, 1), "" };
        // The bar already sits at Min, so the back arrow changes no value and logs nothing.
        QTest::newRow("the back arrow at Min changes nothing")
            << "tall" << QStringList { "scroll VScroll10 back" } << QStringList { "", "", "" };
        // Reset keeps the logged texts but restarts the counts, as the next row shows with a count
        // of 1.
        QTest::newRow("Reset starts the counts again, the fields keep their texts")
            << "tall" << QStringList { "scroll VScroll20(0) arrow", "scroll VScroll20(0) arrow", "button 101" }
            << QStringList { v0 + " の上でChangeされました。", count(v0, 2), "" };
        QTest::newRow("after Reset the next Change counts 1")
            << "tall" << QStringList { "scroll VScroll20(0) arrow", "scroll VScroll20(0) arrow", "button 101", "scroll VScroll20(0) arrow" }
            << QStringList { v0 + " の上でChangeされました。", count(v0, 1), "" };
        // Under item 9 three thumb steps log three Scrolls; the Change raised at release is not
        // logged under this item.
        QTest::newRow("the thumb: Scrolls, and the Change of the release is not logged")
            << "tall" << QStringList { "item 9", "scroll VScroll20(1) thumb 3" }
            << QStringList { v1 + " の上でScrollされました。", count(v1, 3), "" };
        QTest::newRow("the thumb under the Change item: one Change at the release")
            << "wide" << QStringList { "scroll HScroll20(0) thumb 3" } << QStringList { h0 + " の上でChangeされました。", count(h0, 1), "" };
        // With item 9 chosen, arrow steps and a key press on the bars log nothing.
        QTest::newRow("other items' events are gated")
            << "tall" << QStringList { "item 9", "scroll VScroll10 arrow", "key VScroll10 a", "scroll VScroll20(1) arrow" }
            << QStringList { "", "", "" };
        // The KeyDown of the down key gives code 40; after switching to item 1 those texts stay
        // while Text3 shows count 1.
        QTest::newRow("the Change item keeps the key texts until the first Change")
            << "tall" << QStringList { "item 5", "keydown VScroll10 down", "item 1" }
            << QStringList { "入力コード=40, 文字 ( が押されました。", "Shift=0が押されました。", count(v10, 1) };
        // The Shift mask adds 1 for Shift, 2 for Ctrl and 4 for Alt: Shift+Ctrl gives 3, Ctrl+Alt
        // 6, Ctrl alone 2.
        QTest::newRow("KeyDown Shift+Ctrl")
            << "tall" << QStringList { "item 5", "keydown VScroll20(0) down shift ctrl" }
            << QStringList { "Shiftキーが押されました。", "Shift=3が押されました。", count(v0, 1) };
        QTest::newRow("KeyDown Ctrl+Alt shows Alt")
            << "wide" << QStringList { "item 5", "keydown HScroll20(1) right ctrl alt" }
            << QStringList { "Altキーが押されました。", "Shift=6が押されました。", count(h1, 1) };
        QTest::newRow("KeyDown Ctrl")
            << "tall" << QStringList { "item 5", "keydown VScroll10 a ctrl" }
            << QStringList { "Ctrlキーが押されました。", "Shift=2が押されました。", count(v10, 1) };
        // Under item 7 the message still says the key was pressed, and two keys count 2.
        QTest::newRow("KeyUp says pressed too")
            << "tall" << QStringList { "item 7", "key VScroll20(1) a", "key VScroll20(1) a" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", count(v1, 2) };
        QTest::newRow("KeyPress of a")
            << "wide" << QStringList { "item 6", "key HScroll10 a" }
            << QStringList { "文字は a", "ANSIコードは97です。", count("HScroll10", 1) };
        // Two arrow clicks gain the focus once, so GotFocus counts 1.
        QTest::newRow("GotFocus by a click on an arrow")
            << "tall" << QStringList { "item 4", "scroll VScroll20(0) arrow", "scroll VScroll20(0) arrow" }
            << QStringList { v0 + " がフォーカスを持っています。", count(v0, 1), "" };
        // Clicking VScroll20(1) after VScroll10 makes VScroll10 lose the focus once.
        QTest::newRow("LostFocus")
            << "tall" << QStringList { "item 8", "scroll VScroll10 arrow", "scroll VScroll20(1) arrow" }
            << QStringList { v10 + " のフォーカスは失われました。", count(v10, 1), "" };
        // The "{XY ...}" texts are resolved by expectedText in scenarios.
        QTest::newRow("DragDrop onto another bar")
            << "tall" << QStringList { "item 2", "drag VScroll10 VScroll20(0)" }
            << QStringList { v0 + " の上にDragDropされました。", "{XY VScroll20(0)}", count(v0, 1) };
        QTest::newRow("DragOver: left the source, entered the target")
            << "wide" << QStringList { "item 3", "over HScroll10 HScroll20(1)" }
            << QStringList { h1 + " の上にDragOverされています。", "{XY HScroll20(1)}", count(h1, 1) };
        // Tab from element 0: the vertical window goes on to element 1, which causes no validation;
        // the horizontal one to the usage example, which does.
        QTest::newRow("Validate: Tab from VScroll20(0) raises none")
            << "tall" << QStringList { "item 10", "tab VScroll20(0)" } << QStringList { "", "", "" };
        // VScroll20(1)'s Tab goes to the pane, which causes validation, so Validate is raised.
        QTest::newRow("Validate: Tab from VScroll20(1) to the pane")
            << "tall" << QStringList { "item 10", "tab VScroll20(1)" }
            << QStringList { v1 + " の上でValidateイベントが発生しました。", count(v1, 1), "" };
        QTest::newRow("Validate: Tab from HScroll20(0) raises it")
            << "wide" << QStringList { "item 10", "tab HScroll20(0)" }
            << QStringList { h0 + " の上でValidateイベントが発生しました。", count(h0, 1), "" };
        // Six Tabs from VScroll10 raise six Validates; the row's last action concerns
        // VScroll20(0).
        QTest::newRow("Validate never cancels: the sixth still lets the focus go")
            << "tall" << QStringList { "item 10", "tab VScroll10", "tab VScroll10", "tab VScroll10", "tab VScroll10",
                                       "tab VScroll10", "tab VScroll10", "focused VScroll20(0)" }
            << QStringList { v10 + " の上でValidateイベントが発生しました。", count(v10, 6), "" };
        QTest::newRow("Validate never cancels, horizontal")
            << "wide" << QStringList { "item 10", "tab HScroll10", "tab HScroll10", "tab HScroll10", "tab HScroll10",
                                       "tab HScroll10", "tab HScroll10", "focused HScroll20(0)" }
            << QStringList { "HScroll10 の上でValidateイベントが発生しました。", count("HScroll10", 6), "" };
    }
    void scenarios()
    {
        QFETCH(QString, lesson);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        // Each row opens its own window, so the tall and wide rows never share a form.
        open(lesson);
        for (const QString& a : actions)
            act(*form, a);
        // expectedText turns placeholder texts into the exact field texts for this form.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(form->Text(i).text(), testing::expectedText(*form, fields[i - 1]));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
        // No handler moves a bar, a drop included.
        for (int who = 0; who < 3; ++who)
            QCOMPARE(form->control(who).left(), form->variant().barLefts[size_t(who)]);
    }

    // Where Tab goes from the bars: the two windows' tab orders differ here.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("from");
        // The display names the focus reaches after each successive Tab.
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("tall: element 0 to element 1") << "tall" << "VScroll20(0)" << QStringList { "VScroll20(1)", "Text200" };
        QTest::newRow("tall: the single bar") << "tall" << "VScroll10" << QStringList { "VScroll20(0)" };
        QTest::newRow("wide: element 0, the usage example, element 1")
            << "wide" << "HScroll20(0)" << QStringList { "Option51", "HScroll20(1)", "Command101" };
        QTest::newRow("wide: the single bar") << "wide" << "HScroll10" << QStringList { "HScroll20(0)" };
        // Tab from Command100 enters the event items at the selected Option1, and the next Tab
        // leaves the group for HScroll10.
        QTest::newRow("wide: the event items, entered at the selected one")
            << "wide" << "Command100" << QStringList { "Option1", "HScroll10" };
    }
    void tabOrder()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, from);
        QFETCH(QStringList, stops);
        open(lesson);
        act(*form, "focus " + from);
        for (const QString& stop : stops) {
            // Tab is sent to whichever widget holds the focus now, so each stop starts from the
            // previous one.
            QWidget* w = form->activeControl()->widget();
            testing::keyClick(w, Qt::Key_Tab);
            QCOMPARE(form->activeControl()->displayName(), stop);
        }
    }

    void eventItemsLeaveBarsHome()
    {
        open("wide");
        // Moving and narrowing bar 2 by hand shows that choosing an item puts it back at the wide
        // window's 550 and 80.
        form->control(2).setLeft(10);
        form->control(2).setWidth(10);
        act(*form, "item 3");
        QCOMPARE(form->control(2).left(), 550.0);
        QCOMPARE(form->control(2).width(), 80.0);
        // Item 3 gives bar 0 drag mode 1, and Reset takes it back to 0 and the pane back to the
        // Change explanation.
        QCOMPARE(form->control(0).dragMode(), 1);
        act(*form, "button 101");
        QCOMPARE(form->control(0).dragMode(), 0);
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[Changeの説明と主要ポイント]\r\n")));
    }

    void explanations_data()
    {
        // Lines and characters per event item.
        testing::explanationRows({ { 8, 317 }, { 13, 622 }, { 13, 635 }, { 9, 406 }, { 14, 545 }, { 9, 390 }, { 14, 543 },
                                   { 9, 408 }, { 7, 222 }, { 13, 738 } },
                                 0, {});
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(int, length);
        for (const QString lesson : { "tall", "wide" }) {
            open(lesson);
            // Each window's text names its own bar prefix with "10" and never the other direction;
            // item 9 states the scroll direction.
            const QString text = testing::checkExplanation(*form, item, lines, length);
            const QString other = lesson == "tall" ? "HScroll" : "VScroll";
            QVERIFY(!text.contains(other));
            QVERIFY(text.contains(form->variant().prefix + "10"));
            if (item == 9)
                QVERIFY(text.contains(lesson == "tall" ? "\r\n    - 垂直方向にスクロールされたときに発生します。\r\n"
                                                       : "\r\n    - 水平方向にスクロールされたときに発生します。\r\n"));
            // Closes the first window before the second opens, since open would otherwise replace
            // the form while its stand is still live.
            cleanup();
        }
    }

    // The sections that explanations share word for word.
    void sharedSections()
    {
        open("tall");
        // Setting the item's option directly refreshes the pane, which is then read.
        auto pane = [this](int item) {
            form->Option(item).setValue(true);
            return form->Text(200).text();
        };
        // points keeps the text after the first line up to the "2.[操作手順]" heading; steps keeps the
        // text between that heading and "3.[確認方法]".
        auto points = [](const QString& t) { return t.section("\r\n", 1).section("2.[操作手順]", 0, 0); };
        auto steps = [](const QString& t) { return t.section("2.[操作手順]\r\n", 1).section("3.[確認方法]", 0, 0); };
        QCOMPARE(steps(pane(4)), steps(pane(3)));
        QCOMPARE(points(pane(10)), points(pane(8)));
        QCOMPARE(steps(pane(10)), steps(pane(8)));
        // Guards against the comparisons passing only because both sections came out empty.
        QVERIFY(!steps(pane(8)).isEmpty());
    }

    // No OLE mode: an OLE drag from one bar onto another reports nothing and raises no error.
    void oleDragReportsNothing()
    {
        open("tall");
        vb::ole::script::Session session;
        // The arrow logs a Change first; after the OLE drag that text must still be in Text1, with
        // item 1 still selected.
        act(*form, "scroll VScroll10 arrow");
        form->Scroll10().OLEDrag();
        vb::ole::script::moveOver(&form->Scroll20()(1));
        vb::ole::script::drop(&form->Scroll20()(1));
        QCOMPARE(form->Text(1).text(), QStringLiteral("VScroll10 の上でChangeされました。"));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
        QVERIFY(form->Option(1).value());
    }

    // The frame's notes: Frame1 and Explain show them; an item shows its explanation again.
    void notesAndExplanations()
    {
        open("wide");
        // Clicking Frame1 shows the notes but leaves item 1 selected.
        act(*form, "click Frame1");
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("[wideslidewatch]について\r\n")));
        QVERIFY(form->Option(1).value());
        act(*form, "item 9");
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("1.[Scrollの説明と主要ポイント]\r\n")));
        // Explain shows the notes again without changing the selected item 9.
        act(*form, "button 103");
        QVERIFY(form->Text(200).text().startsWith(QStringLiteral("[wideslidewatch]について\r\n")));
        QVERIFY(form->Option(9).value());
    }

private:
    void open(const QString& lesson)
    {
        // A fresh stand and an emptied error list first, so the errors checked in scenarios belong
        // to this form alone.
        stand = std::make_unique<testing::Stand>();
        vb::clearShownErrors();
        form = makeForm(lesson);
        form->Show();
    }

    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<slidewatch::Form1> form;
};

// QTEST_MAIN supplies main(); the .moc include is needed because Q_OBJECT is declared in this
// .cpp.
QTEST_MAIN(SlidewatchTest)
#include "test_slidewatch.moc"
