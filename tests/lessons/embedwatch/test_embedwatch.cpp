// embedwatch driven through its real widgets: the start state, the event items' layouts, the
// handlers of the three containers, the growth of OLE10 by clicks and Set, the chart Set embeds,
// the boxes of Resize and ObjectMove, Updated's Code, and the explanations.
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QTest>

using namespace lesson;
using embedwatch::Form1;

namespace {

// What the events raised after a handler (a window resized) deliver.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString geometry(const vb::Control& c)
{
    return QStringLiteral("%1,%2,%3,%4").arg(c.top()).arg(c.left()).arg(c.height()).arg(c.width());
}

const QString resize10 = QStringLiteral("OLE10 の Resizeイベントが発生しました。");
const QString resize0 = QStringLiteral("OLE20(0)の Resizeイベントが発生しました。");
const QString resize1 = QStringLiteral("OLE20(1)の Resizeイベントが発生しました。");

} // namespace

class EmbedwatchTest : public QObject, public testing::ShownLesson<Form1> {
    Q_OBJECT
private slots:
    void init()
    {
        vb::clearShownErrors();
        open();
        settle();
    }
    void cleanup() { close(); }

    void startState()
    {
        Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("embedwatch"));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Text(200).text(), paneText(f.textsFile().lines("explanation.Click")));
        QVERIFY(f.Text(200).text().startsWith(QStringLiteral("1.[Clickの説明と主要ポイント]\r\n")));
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        for (int n = 52; n <= 55; ++n)
            QCOMPARE(f.Option(n).caption(), QString());
        testing::checkResultFieldPlaces(f);
        testing::checkFieldsEmptySelectorsParked(f);
        for (int i = 1; i <= 6; ++i)
            QCOMPARE(f.Label(i).top(), Parked);
        const QString descriptions[3] = { "Paint.Picture 内容", "Paint.Picture アイコン", "Paint.Picture 内容" };
        for (int who = 0; who < 3; ++who) {
            auto& c = static_cast<vb::OleContainer&>(f.control(who));
            QCOMPARE(geometry(c), QStringLiteral("250,%1,70,80").arg(370 + 90 * who));
            QCOMPARE(c.widget()->accessibleDescription(), descriptions[who]);
            QCOMPARE(c.dragMode(), 0);
            QVERIFY(c.causesValidation());
            QCOMPARE(f.count(who), 0L);
        }
        QCOMPARE(f.OLE10.sizeMode(), int(vb::vbOLESizeZoom));
        QCOMPARE(f.OLE10.autoActivate(), int(vb::vbOLEActivateAuto));
        QVERIFY(!f.hasControl(QStringLiteral("Command104")));
        QVERIFY(stand->boxes().boxes.empty());
    }

    // Actions in; Text1..Text3, the boxes shown and OLE10's Top, Left, Height, Width out.
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("ole10"); // empty: home, 250,370,70,80
        const QStringList none { "", "", "" };

        QTest::newRow("Click counted per container")
            << QStringList { "click OLE20(1)", "click OLE10", "click OLE20(1)" }
            << QStringList { "OLE20(1) の上でClickされました。", "OLE20(1) 上での回数= 2", "" } << QStringList {} << QString();
        QTest::newRow("DblClick")
            << QStringList { "item 2", "dblclick OLE20(0)" }
            << QStringList { "OLE20(0) の上でDblClickされました。", "OLE20(0) 上での回数= 1", "" } << QStringList {} << QString();
        QTest::newRow("DragDrop onto OLE20(1)")
            << QStringList { "item 3", "drag OLE10 OLE20(1)" }
            << QStringList { "OLE20(1) の上にDragDropされました。", "{XY OLE20(1)}", "OLE20(1) 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("DragOver")
            << QStringList { "item 4", "over OLE20(0) OLE10" }
            << QStringList { "OLE10 の上にDragOverされています。", "{XY OLE10}", "OLE10 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("GotFocus")
            << QStringList { "item 5", "focus OLE20(0)" }
            << QStringList { "OLE20(0) がフォーカスを持っています。", "OLE20(0) 上での回数= 1", "" } << QStringList {} << QString();
        QTest::newRow("KeyDown with Shift and Ctrl")
            << QStringList { "item 6", "keydown OLE10 a shift ctrl" }
            << QStringList { "Shiftキーが押されました。", "Shift=3が押されました。", "OLE10 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("KeyPress")
            << QStringList { "item 7", "key OLE20(1) a" }
            << QStringList { "文字は a", "ANSIコードは97です。", "OLE20(1) 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("KeyUp says pressed")
            << QStringList { "item 8", "key OLE10 a" }
            << QStringList { "入力コード=65, 文字 A が押されました。", "Shift=0が押されました。", "OLE10 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("LostFocus")
            << QStringList { "item 9", "focus OLE10", "focus OLE20(1)" }
            << QStringList { "OLE10 のフォーカスは失われました。", "OLE10 上での回数= 1", "" } << QStringList {} << QString();
        QTest::newRow("MouseDown")
            << QStringList { "item 10", "press OLE20(0)" }
            << QStringList { "OLE20(0) の上でMouseDownされました。", "{XY OLE20(0)}", "OLE20(0) 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("MouseUp")
            << QStringList { "item 12", "click OLE10" }
            << QStringList { "OLE10 の上でMouseUpされました。", "{XY OLE10}", "OLE10 上での回数= 1" } << QStringList {} << QString();
        QTest::newRow("gated: no item, no field")
            << QStringList { "item 2", "click OLE10", "press OLE20(1)" } << none << QStringList {} << QString();

        // Growth of OLE10 (Top, Left, Height, Width).
        QTest::newRow("ObjectMove: three clicks") << QStringList { "item 13", "click OLE10", "click OLE10", "click OLE10" }
                                                  << none << QStringList {} << "256,376,76,86";
        QTest::newRow("ObjectMove: clicks on OLE20 change nothing")
            << QStringList { "item 13", "click OLE20(0)", "click OLE20(1)" } << none << QStringList {} << QString();
        QTest::newRow("ObjectMove: two Sets") << QStringList { "item 13", "button 102", "button 102" } << none
                                              << QStringList {} << "250,370,73,86";
        QTest::newRow("ObjectMove: a click and a Set") << QStringList { "item 13", "click OLE10", "button 102" } << none
                                                       << QStringList {} << "251,371,73,83";
        // Enlarging raises Resize inside each assignment: a box per changed dimension, and the item
        // ends with the fields empty and the counts at 0.
        const QStringList enlarged { resize10, resize10, resize0, resize0, resize1, resize1 };
        QTest::newRow("Resize: enlarged, each container's boxes, fields empty")
            << QStringList { "item 14" } << none << enlarged << "200,300,220,220";
        QTest::newRow("Resize: then Set, one per changed dimension")
            << QStringList { "item 14", "button 102" }
            << QStringList { "OLE10 の上でResizeイベントが発生しました。", "OLE10 上での回数= 2", "" }
            << enlarged + QStringList { resize10, resize10 } << "200,300,51,82";
        QTest::newRow("Resize: second Set")
            << QStringList { "item 14", "button 102", "button 102" }
            << QStringList { "OLE10 の上でResizeイベントが発生しました。", "OLE10 上での回数= 4", "" }
            << enlarged + QStringList { resize10, resize10, resize10, resize10 } << "200,300,52,84";
        QTest::newRow("Resize: a growing click")
            << QStringList { "item 14", "click OLE10" }
            << QStringList { "OLE10 の上でResizeイベントが発生しました。", "OLE10 上での回数= 2", "" }
            << enlarged + QStringList { resize10, resize10 } << "201,301,221,221";
        QTest::newRow("Set does nothing under Click and DblClick")
            << QStringList { "button 102", "item 2", "button 102" } << none << QStringList {} << QString();
        QTest::newRow("Reset after Resize: home, no box")
            << QStringList { "item 14", "button 101" } << none << enlarged << QString();
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, boxes);
        QFETCH(QString, ole10);
        for (const QString& a : actions) {
            testing::act(*form, a);
            settle();
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(form->Text(i + 1).text(), testing::expectedText(*form, fields[i]));
        QCOMPARE(stand->boxes().prompts(), boxes);
        for (const auto& b : stand->boxes().boxes)
            QCOMPARE(b.style, int(vb::vbInformation));
        QCOMPARE(geometry(form->OLE10), ole10.isEmpty() ? QStringLiteral("250,370,70,80") : ole10);
        QVERIFY(vb::shownErrors().empty());
    }

    // The items' layouts: the enlarged diagonal and the usage captions of Resize and Updated, and
    // home again with "基本" after Click.
    void enlargedLayouts_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("usage");
        QTest::addColumn<double>("text3Top");
        QTest::newRow("Resize") << 14 << QStringList { "Click", "HeightNew", "WidthNew", "", "" } << Parked;
        QTest::newRow("Updated") << 15 << QStringList { "", "Code", "", "", "" } << 150.0;
    }
    void enlargedLayouts()
    {
        QFETCH(int, item);
        QFETCH(QStringList, usage);
        QFETCH(double, text3Top);
        testing::act(*form, QStringLiteral("item %1").arg(item));
        settle();
        for (int who = 0; who < 3; ++who)
            QCOMPARE(geometry(form->control(who)), QStringLiteral("%1,%2,220,220").arg(200 + 20 * who).arg(300 + 50 * who));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(form->Option(51 + i).caption(), usage[i]);
        QCOMPARE(form->Text(3).top(), text3Top);
        QCOMPARE(form->Text(1).top(), 50.0);
        testing::act(*form, "item 1");
        settle();
        for (int who = 0; who < 3; ++who)
            QCOMPARE(geometry(form->control(who)), QStringLiteral("250,%1,70,80").arg(370 + 90 * who));
        QCOMPARE(form->Option(51).caption(), QStringLiteral("基本"));
        QCOMPARE(form->Option(52).caption(), QString());
    }

    // Moving the in-place frame of OLE10 or OLE20(1) under ObjectMove: the event's lines and the
    // box that names the container with no blank before "の".
    void objectMoveBox_data()
    {
        QTest::addColumn<int>("who");
        QTest::newRow("OLE10") << 0;
        QTest::newRow("OLE20(1)") << 2;
    }
    void objectMoveBox()
    {
        QFETCH(int, who);
        testing::act(*form, "item 13");
        auto& c = static_cast<vb::OleContainer&>(form->control(who));
        const QString name = c.displayName();
        testing::doubleClick(c.widget());
        QVERIFY(c.inPlaceActive());
        settle();
        stand->boxes().boxes.clear();
        const double top = c.top(); // a click on OLE10 under ObjectMove has grown it
        QWidget* view = c.widget();
        testing::press(view, Qt::LeftButton, QPoint(view->width() / 4, 2));
        testing::release(view, Qt::LeftButton, QPoint(view->width() / 4 + 15, 12));
        QCOMPARE(form->Text(1).text(), name + QStringLiteral(" の上でObjectMoveイベントが発生しました。"));
        QCOMPARE(form->Text(2).text(), name + QStringLiteral(" 上での回数= 1"));
        QCOMPARE(stand->boxes().prompts(), QStringList { name + QStringLiteral("の ObjectMoveイベントが発生しました。") });
        QCOMPARE(form->messageText(), stand->boxes().prompts().back());
        QCOMPARE(c.top(), top); // the handler leaves it where it was
    }

    // A stroke in the document of OLE20(1) under Updated: the Code in the third field.
    void updatedCodeAfterAStroke()
    {
        testing::act(*form, "item 15");
        settle();
        vb::OleContainer& c = form->OLE20(1);
        testing::doubleClick(c.widget());
        QWidget* canvas = c.inPlaceEditor();
        QVERIFY(canvas);
        testing::press(canvas, Qt::LeftButton, QPoint(4, 4));
        testing::move(canvas, QPoint(30, 20), Qt::LeftButton);
        testing::release(canvas, Qt::LeftButton, QPoint(40, 30));
        QCOMPARE(form->Text(1).text(), QStringLiteral("OLE20(1) の上でUpdatedイベントが発生しました。"));
        QCOMPARE(form->Text(2).text(), QStringLiteral("OLE20(1) 上での回数= 1"));
        QCOMPARE(form->Text(3).text(), QStringLiteral("0"));
        QCOMPARE(c.widget()->accessibleDescription(), QStringLiteral("Paint.Picture 内容 編集中"));
    }

    // Set under Updated embeds a new chart in OLE10 with Format "CF_TEXT"; Reset and the items keep it.
    void chartKeptAfterReset()
    {
        testing::act(*form, "item 15");
        testing::act(*form, "button 102");
        settle();
        QCOMPARE(form->OLE10.oleClass(), QStringLiteral("MSGRAPH"));
        QCOMPARE(form->OLE10.format(), QStringLiteral("CF_TEXT"));
        QVERIFY(dynamic_cast<vb::ChartDocument*>(form->OLE10.document().get()));
        testing::act(*form, "button 101");
        testing::act(*form, "item 3");
        settle();
        QCOMPARE(form->OLE10.oleClass(), QStringLiteral("MSGRAPH"));
        QCOMPARE(form->OLE10.format(), QStringLiteral("CF_TEXT"));
        QCOMPARE(form->OLE10.widget()->accessibleDescription(), QStringLiteral("MSGRAPH 内容"));
        QCOMPARE(geometry(form->OLE10), QStringLiteral("250,370,70,80"));
        QCOMPARE(form->OLE20(1).oleClass(), QStringLiteral("Paint.Picture"));
        QVERIFY(vb::shownErrors().empty());
    }

    // The Validate item: OLE10 and OLE20(0) validate, OLE20(1) does not, for the rest of the run.
    void validateRoles()
    {
        testing::act(*form, "item 16");
        testing::act(*form, "focus OLE10");
        testing::act(*form, "focus OLE20(0)");
        QCOMPARE(form->Text(1).text(), QStringLiteral("OLE10 の上でValidateイベントが発生しました。"));
        QCOMPARE(form->Text(2).text(), QStringLiteral("OLE10 上での回数= 1"));
        testing::act(*form, "focus OLE20(1)");
        QCOMPARE(form->Text(1).text(), QStringLiteral("OLE10 の上でValidateイベントが発生しました。"));
        testing::act(*form, "button 101");
        QVERIFY(form->OLE10.causesValidation() && form->OLE20(0).causesValidation());
        QVERIFY(!form->OLE20(1).causesValidation());
    }

    // Every item writes one explanation: its line count, CR LF after each line, three blanks at the
    // end; the lines that end in a blank are exactly the legend lines.
    void explanations_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("blankEnded"); // line numbers from 1
        const int counts[16] = { 9, 9, 13, 13, 9, 14, 9, 14, 9, 17, 17, 17, 9, 10, 9, 13 };
        for (int item = 1; item <= 16; ++item) {
            QList<int> blank;
            if (item == 4)
                blank = { 9, 10, 11, 12 };
            else if (item == 6 || item == 8)
                blank = { 9, 10, 11, 12, 13 };
            else if (item >= 10 && item <= 12)
                blank = { 9, 13 }; // the two legend titles; their values end without one
            QTest::newRow(qPrintable(QString::number(item))) << item << counts[item - 1] << blank;
        }
    }
    void explanations()
    {
        QFETCH(int, item);
        QFETCH(int, lines);
        QFETCH(QList<int>, blankEnded);
        testing::act(*form, QStringLiteral("item %1").arg(item));
        settle();
        const QString text = form->Text(200).text();
        testing::checkPaneText(text, form->Option(item).caption(), lines, int(text.size()));
        const QStringList l = text.chopped(3).chopped(2).split(QStringLiteral("\r\n"));
        QList<int> ending;
        for (int i = 0; i < l.size(); ++i)
            if (l[i].endsWith(u' '))
                ending << i + 1;
        QCOMPARE(ending, blankEnded);
    }

    // Whom the container-only events name: ObjectMove and Resize only the two containers that
    // show content, Updated all three. (The quoted lines are checked with every lesson's.)
    void explanationsOfTheContainersOwnEvents()
    {
        auto pane = [&](int item) {
            testing::act(*form, QStringLiteral("item %1").arg(item));
            return form->Text(200).text();
        };
        for (int item : { 13, 14 }) {
            const QString text = pane(item);
            QVERIFY(text.contains(QStringLiteral("OLE10")) && text.contains(QStringLiteral("OLE20(1)")));
            QVERIFY(!text.contains(QStringLiteral("OLE20(0)")));
        }
        QVERIFY(pane(15).contains(QStringLiteral("OLE10,OLE20(0),OLE20(1)")));
    }

    // The tab order around the containers, as the form's design numbers it: the event items,
    // OLE10, OLE20(0), the usage examples, OLE20(1), then the parked mode selectors, which take the
    // focus although out of sight. Tab goes from each to the next.
    void tabOrder()
    {
        Form1& f = *form;
        QStringList numbered;
        for (vb::Control* c : f.tabOrder())
            numbered << QStringLiteral("%1 %2").arg(c->tabIndex()).arg(c->displayName());
        QStringList expected;
        for (int n = 2; n <= 15; ++n)
            expected << QStringLiteral("%1 Option%1").arg(n);
        expected << "16 Option1" << "17 OLE10" << "18 OLE20(0)";
        QCOMPARE(numbered.mid(2, 17), expected);
        expected.clear();
        for (int n = 51; n <= 55; ++n)
            expected << QStringLiteral("%1 Option%2").arg(n - 31).arg(n);
        expected << "25 OLE20(1)";
        for (int n = 1; n <= 6; ++n)
            expected << QStringLiteral("%1 Combo%2").arg(25 + n).arg(n);
        QCOMPARE(numbered.mid(20, 12), expected);
        QCOMPARE(numbered.value(47), QStringLiteral("47 Option16"));
        testing::act(f, "tab OLE10");
        QCOMPARE(f.activeControl(), &f.OLE20(0));
        testing::act(f, "tab OLE20(0)");
        QCOMPARE(f.activeControl(), &f.Option(51));
        testing::act(f, "tab Option51");
        QCOMPARE(f.activeControl(), &f.OLE20(1));
        testing::act(f, "tab OLE20(1)");
        QCOMPARE(f.activeControl(), &f.Combo(1));
    }

    // embedwatch has no OLE items: an OLE drag of a container and a drop on one raise no handler
    // of the lesson (none selects an item it does not have) and leave the fields alone.
    void oleDragsGoUnanswered()
    {
        namespace script = vb::ole::script;
        script::Session session;
        form->OLE20(1).setOLEDropMode(vb::vbOLEDropManual);
        form->OLE10.OLEDrag();
        script::moveOver(&form->OLE20(1));
        script::drop(&form->OLE20(1));
        QVERIFY(form->Option(1).value());
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(form->Text(i).text(), QString());
        QVERIFY(vb::shownErrors().empty());
        QVERIFY(stand->boxes().boxes.empty());
    }

};

QTEST_MAIN(EmbedwatchTest)
#include "test_embedwatch.moc"
