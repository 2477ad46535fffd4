// photowatch driven through its real widgets: start and Reset, the plain events and their counts,
// the drag begun in MouseDown and the offset it leaves, drops on the bare form and on Image10,
// Image10's drag ended from Image20(1)'s DragOver, the drag icon, the prompt boxes, and the OLE
// mode over the scripted drag backend; pictures that cannot be loaded.
#include "classicdrag.h"
#include "form1.h"
#include "lessonfixture.h"
#include "oledragscript.h"
#include "scenario.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lesson;
using photowatch::Form1;
using vb::Single;
namespace script = vb::ole::script;

namespace {

QString geometry(vb::Control& c) { return QStringLiteral("%1 %2 %3 %4").arg(c.top()).arg(c.left()).arg(c.width()).arg(c.height()); }

const QString Soap = QStringLiteral("C:\\WINDOWS\\しゃぼん玉.bmp");

} // namespace

class PhotowatchTest : public QObject, public testing::ShownForm<Form1> {
    Q_OBJECT
private slots:
    void init()
    {
        vb::clearShownErrors();
        QVERIFY(open());
    }
    void cleanup()
    {
        close();
        qunsetenv("VBW_DATA");
    }

    void startState()
    {
        Form1& f = *form;
        QCOMPARE(f.caption(), QStringLiteral("photowatch"));
        QCOMPARE(f.Label(100).caption(), QStringLiteral("photowatch"));
        QCOMPARE(f.Text(200).text(), paneText(lessonTexts("photowatch").lines("explanation.Click")));
        QVERIFY(f.Option(1).value() && f.Option(51).value());
        QCOMPARE(f.Option(51).caption(), QStringLiteral("基本"));
        QCOMPARE(geometry(f.Frame2), QStringLiteral("50 230 90 57"));
        testing::checkResultFieldPlaces(f, 3);
        QCOMPARE(f.Combo(1).listCount(), 0);
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        checkHome();
        QSet<qint32> handles;
        for (int who = 0; who < 3; ++who) {
            vb::Image& i = image(who);
            QCOMPARE(i.dragMode(), 0);
            QCOMPARE(i.oleDragMode(), 0);
            QCOMPARE(i.oleDropMode(), 0);
            QVERIFY(!i.picture().isEmpty());
            handles.insert(i.picture().handle());
        }
        QCOMPARE(handles.size(), 3);
        QVERIFY(f.Image10.dragIcon().isEmpty());
        QCOMPARE(f.dragOffsetX(), 0);
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Every explanation: its heading, its line count, CR LF after every line and the three blanks;
    // the mouse texts share their last nine lines, Click and DblClick their third section.
    void explanations()
    {
        const int lines[13] = { 9, 9, 13, 13, 17, 17, 17, 8, 8, 8, 10, 10, 12 };
        QStringList texts;
        for (int n = 1; n <= 13; ++n) {
            form->Option(n).setValue(true);
            form->ShowEventExplanation();
            const QString text = form->Text(200).text();
            QVERIFY2(text.startsWith(QStringLiteral("1.[") + form->Option(n).caption() + QStringLiteral("の説明と主要ポイント]\r\n")),
                     qPrintable(form->Option(n).caption()));
            QVERIFY(text.endsWith(QStringLiteral("\r\n   ")) && !text.endsWith(QStringLiteral("\r\n    ")));
            QCOMPARE(text.count(QStringLiteral("\r\n")), lines[n - 1]);
            texts << text;
        }
        auto tail = [&](int n, int count) { return texts[n - 1].split("\r\n").mid(lines[n - 1] - count); };
        QCOMPARE(tail(5, 10).mid(2), tail(6, 10).mid(2));
        QCOMPARE(tail(5, 10).mid(2), tail(7, 10).mid(2));
        QCOMPARE(tail(1, 3), tail(2, 3));
        // With no item on, nothing is written.
        form->Option(13).setValue(false);
        form->Text(200).setText("x");
        form->ShowEventExplanation();
        QCOMPARE(form->Text(200).text(), QStringLiteral("x"));
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("Click counts per image")
            << QStringList { "click Image20(1)", "click Image20(1)", "click Image10", "click Image20(1)" }
            << QStringList { "Image20(1) の上でClickされました。", "Image20(1) 上での回数= 3", "" };
        QTest::newRow("DblClick: the count starts over with the item")
            << QStringList { "click Image20(1)", "item 2", "dblclick Image20(1)" }
            << QStringList { "Image20(1) の上でDblClickされました。", "Image20(1) 上での回数= 1", "" };
        QTest::newRow("MouseUp") << QStringList { "item 7", "click Image10" }
                                 << QStringList { "Image10 の上でMouseUpされました。", "{XY Image10}", "Image10 上での回数= 1" };
        QTest::newRow("MouseDown on Image20(1) only reports")
            << QStringList { "item 5", "press Image20(1)", "release Image20(1)" }
            << QStringList { "Image20(1) の上でMouseDownされました。", "{XY Image20(1)}", "Image20(1) 上での回数= 1" };
        QTest::newRow("gating: the Click item ignores the rest")
            << QStringList { "press Image10", "release Image10", "dblclick Image20(0)" }
            << QStringList { "Image20(0) の上でClickされました。", "Image20(0) 上での回数= 1" };
        QTest::newRow("drop on a label or a text box moves nothing")
            << QStringList { "item 3", "drag Image20(1) Label100", "drag Image10 Text200" } << QStringList { "", "", "" };
        QTest::newRow("DragDrop on Image20(0)")
            << QStringList { "item 3", "drag Image20(1) Image20(0)" }
            << QStringList { "Image20(0) の上にDragDropされました。", "{XY Image20(0)}", "Image20(0) 上での回数= 1" };
    }
    void scenarios()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fields);
        for (const QString& a : actions)
            testing::act(*form, a);
        for (int i = 1; i <= int(fields.size()); ++i)
            QCOMPARE(form->Text(i).text(), testing::expectedText(*form, fields[i - 1]));
        QVERIFY(!form->classicDrag().active());
        checkHome();
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Counters count on past 32767, where the platform's Integer would end the program.
    void countersGoPast32767()
    {
        for (int i = 0; i < 32768; ++i)
            vb::fire(form->Image20(1).Click);
        QCOMPARE(form->Text(2).text(), QStringLiteral("Image20(1) 上での回数= 32768"));
    }

    // MouseMove (hover too): each image writes its own message and count.
    void mouseMove()
    {
        Form1& f = *form;
        testing::act(f, "item 6");
        testing::move(f.Image10.widget(), QPoint(3, 2));
        testing::move(f.Image10.widget(), QPoint(4, 2));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image10 の上にマウスがきました。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("X=%1 Y=%2").arg(vb::singleText(Single(f.unitsX(4))), vb::singleText(Single(f.unitsY(2)))));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image10 上での回数= 2"));
        testing::move(f.Image20(0).widget(), QPoint(1, 1), Qt::LeftButton);
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image20(0) の上にマウスがきました。"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(0) 上での回数= 1"));
    }

    // MouseDown item: a press on Image20(0) reports, starts its drag and keeps the grab offset; the
    // drop on the bare form moves it by that offset; later drops of any image subtract it too.
    void dragBegunInMouseDown()
    {
        Form1& f = *form;
        testing::act(f, "item 5");
        QWidget* grabbed = f.Image20(0).widget();
        testing::press(grabbed, Qt::LeftButton, QPoint(14, 9));
        QVERIFY(f.classicDrag().active());
        const Single x = Single(f.unitsX(14)), y = Single(f.unitsY(9));
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image20(0) の上でMouseDownされました。"));
        QCOMPARE(f.Text(2).text(), QStringLiteral("X=%1 Y=%2").arg(vb::singleText(x), vb::singleText(y)));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(0) 上での回数= 1"));
        QCOMPARE(f.dragOffsetX(), vb::CInt(x));
        QCOMPARE(f.dragOffsetY(), vb::CInt(y));
        const QPoint at(300, 320);
        testing::dragRelease(grabbed, f.widget(), at);
        QVERIFY(!f.classicDrag().active());
        QCOMPARE(f.Image20(0).left(), double(Single(f.unitsX(at.x())) - Single(f.dragOffsetX())));
        QCOMPARE(f.Image20(0).top(), double(Single(f.unitsY(at.y())) - Single(f.dragOffsetY())));
        QCOMPARE(f.Image20(0).width(), 80.0);
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(0) 上での回数= 1")); // no MouseUp, no Click
        // A press released where it began drops it on itself: nothing moves.
        const double left = f.Image20(0).left();
        testing::press(grabbed, Qt::LeftButton, QPoint(2, 2));
        testing::release(grabbed, Qt::LeftButton, QPoint(2, 2));
        QCOMPARE(f.Image20(0).left(), left);
        // The offset outlives Reset and applies to an automatic drag of another image.
        const int offsetX = f.dragOffsetX(), offsetY = f.dragOffsetY();
        testing::act(f, "button 101");
        QCOMPARE(f.dragOffsetX(), offsetX);
        testing::act(f, "item 3");
        testing::press(f.Image10.widget(), Qt::LeftButton, QPoint(1, 1));
        testing::dragRelease(f.Image10.widget(), f.widget(), at);
        QCOMPARE(f.Image10.left(), double(Single(f.unitsX(at.x())) - Single(offsetX)));
        QCOMPARE(f.Image10.top(), double(Single(f.unitsY(at.y())) - Single(offsetY)));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // DragDrop item right after start: a drop on the form puts the top-left corner at the drop
    // point; a drop on Image10 reports and loads the larger bitmap, whose size the image takes.
    void dragDropItem()
    {
        Form1& f = *form;
        testing::act(f, "item 3");
        const QPoint at(250, 330);
        testing::press(f.Image20(1).widget(), Qt::LeftButton, QPoint(1, 1));
        testing::dragRelease(f.Image20(1).widget(), f.widget(), at);
        QCOMPARE(f.Image20(1).left(), double(Single(f.unitsX(at.x()))));
        QCOMPARE(f.Image20(1).top(), double(Single(f.unitsY(at.y()))));

        const qint32 before = f.Image10.picture().handle();
        testing::act(f, "drag Image20(0) Image10");
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image10 の上にDragDropされました。"));
        QCOMPARE(f.Text(2).text(), testing::positionLine(f, "Image10"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image10 上での回数= 1"));
        const vb::Picture soap = vb::LoadPicture(Soap);
        QVERIFY(f.Image10.picture().handle() != before);
        QCOMPARE(f.Image10.picture().image(), soap.image());
        QCOMPARE(f.Image10.width(), f.unitsX(soap.image().width()));
        QVERIFY(f.Image10.width() > 80 || f.Image10.height() > 60);
        // Reset brings every image home at 80 by 60; the picture stays.
        const qint32 taken = f.Image10.picture().handle();
        testing::act(f, "button 101");
        checkHome();
        QCOMPARE(f.Image10.picture().handle(), taken);
    }

    // DragOver item: Image10 dragged over Image20(1) is reported there once and dropped there
    // (Image10 stays); Image20(0)'s drag over Image20(1) goes on and keeps reporting.
    void dragOverItem()
    {
        Form1& f = *form;
        testing::act(f, "item 4");
        QWidget* ten = f.Image10.widget();
        testing::press(ten, Qt::LeftButton, QPoint(1, 1));
        testing::dragMove(ten, f.Image20(1).widget(), QPoint(2, 3));
        QVERIFY(!f.classicDrag().active());
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image20(1) の上にDragOverされています。"));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(1) 上での回数= 1"));
        testing::dragRelease(ten, f.Image20(1).widget(), QPoint(2, 3));
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(1) 上での回数= 1"));
        checkHome();

        QWidget* zero = f.Image20(0).widget();
        testing::press(zero, Qt::LeftButton, QPoint(1, 1));
        testing::dragMove(zero, f.Image20(1).widget(), QPoint(2, 3));
        testing::dragMove(zero, f.Image20(1).widget(), QPoint(4, 3));
        QVERIFY(f.classicDrag().active());
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image20(1) 上での回数= 3"));
        testing::dragRelease(zero, f.Image20(1).widget(), QPoint(4, 3));
        checkHome();
    }

    // Every press on Image10 loads its drag icon, whatever item is on; it survives Reset.
    void dragIcon()
    {
        Form1& f = *form;
        testing::act(f, "press Image10");
        testing::act(f, "release Image10");
        QCOMPARE(f.Image10.dragIcon().type(), int(vb::Picture::Icon));
        QCOMPARE(f.Image10.dragIcon().image(), vb::LoadPicture("C:\\WINDOWS\\hello.ico").image());
        testing::act(f, "button 101");
        QVERIFY(!f.Image10.dragIcon().isEmpty());
        QVERIFY(f.Image20(0).dragIcon().isEmpty());
    }

    void promptBoxes()
    {
        Form1& f = *form;
        testing::act(f, "click Image10");
        testing::act(f, "item 13");
        QCOMPARE(stand->boxes().prompts(),
                 QStringList { "OLEStartDragイベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。" });
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image10 の上でClickされました。")); // fields as they were
        QCOMPARE(f.Text(200).text(), paneText(lessonTexts("photowatch").lines("explanation.OLEStartDrag")));
        testing::act(f, "button 104");
        const QString pane = f.Text(200).text();
        stand->boxes().boxes.clear();
        testing::act(f, "item 13");
        QVERIFY(stand->boxes().boxes.empty());
        QCOMPARE(f.Text(200).text(), pane);
    }

    void oleModeEntered()
    {
        Form1& f = *form;
        // Set before the OLE mode was ever entered only empties the fields.
        testing::act(f, "click Image10");
        testing::act(f, "button 102");
        QCOMPARE(f.Text(1).text(), QString());
        for (int who = 0; who < 3; ++who)
            QCOMPARE(image(who).oleDropMode(), 0);

        f.Option(52).setValue(true);
        testing::act(f, "button 104");
        for (int n = 1; n <= 13; ++n)
            QVERIFY(!f.Option(n).value());
        QVERIFY(f.Option(52).value()); // the usage example stays
        QCOMPARE(f.Command(104).tag(), QStringLiteral("1"));
        QCOMPARE(f.Label40.caption(), QStringLiteral("Image10   OLEDragスタート"));
        QCOMPARE(f.Label50.caption(), QStringLiteral("Image20(0)  OLEDragスタート"));
        QCOMPARE(f.Label51.caption(), QStringLiteral("Image20(1)\u3000OLEDragスタート"));
        QCOMPARE(geometry(f.Label51), QStringLiteral("300 545 85 25"));
        const double tops[6] = { 50, 75, 100, 125, 162, 199 };
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(f.Text(i).top(), tops[i - 1]);
            QCOMPARE(f.Label(i).top(), tops[i - 1] + 3);
            QCOMPARE(f.Combo(i).top(), i % 2 ? 330.0 : 375.0);
            QCOMPARE(f.Combo(i).text(), QString(i % 2 ? "0-手動" : "0-なし"));
        }
        QCOMPARE(f.Combo(2).listCount(), 3);
        QCOMPARE(geometry(f.Frame2), QStringLiteral("235 230 100 75"));
        QCOMPARE(f.Option(53).top(), 2000.0);
        QCOMPARE(f.Option(54).top(), 2000.0);
        QCOMPARE(f.Option(55).top(), 1600.0);
        QCOMPARE(f.Option(51).caption(), QStringLiteral("ロード有り"));
        QCOMPARE(f.Option(52).caption(), QStringLiteral("ロード無し"));
        QCOMPARE(f.Text(200).text(), paneText(lessonTexts("photowatch").lines("notes.ole")));
        QCOMPARE(f.Text(200).oleDragMode(), 1);
        checkHome();
        // Set applies the selectors; a text that is no item changes nothing; the modes outlive
        // Reset and show at the next press.
        testing::act(f, "text Combo1 1-自動");
        testing::act(f, "text Combo6 2-自動");
        testing::act(f, "text Combo4 1-手");
        testing::act(f, "button 102");
        QCOMPARE(f.Image10.oleDragMode(), 1);
        QCOMPARE(f.Image20(1).oleDropMode(), 2);
        QCOMPARE(f.Image20(0).oleDropMode(), 0);
        testing::act(f, "button 101");
        QCOMPARE(f.Command(104).tag(), QStringLiteral("0"));
        QCOMPARE(f.Label40.top(), Parked);
        QCOMPARE(f.Text(200).oleDragMode(), 0);
        QCOMPARE(f.Image10.oleDragMode(), 1);
        testing::act(f, "button 104");
        QCOMPARE(f.Combo(1).text(), QStringLiteral("1-自動"));
        QCOMPARE(f.Combo(6).text(), QStringLiteral("2-自動"));
        // Set outside the OLE mode applies what the selectors kept.
        testing::act(f, "text Combo3 1-自動");
        testing::act(f, "button 101");
        testing::act(f, "button 102");
        QCOMPARE(f.Image20(0).oleDragMode(), 1);
    }

    // Both usage examples, field by field, from each link to Image20(1) (drop mode 1).
    void oleDrag_data()
    {
        QTest::addColumn<int>("example");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("ロード有り from Image10") << 51 << "Label40" << QStringList {
            "Image10 の上でOLEStartDragされました。", "", "Image10 の上でOLEGiveFeedbackされました。",
            "Image20(1) の上でOLEDragOverされました。", "Image20(1) の上でOLEDragDropされました。",
            "Image10 の上でOLECompleteDragされました。" };
        QTest::newRow("ロード無し from Image10") << 52 << "Label40" << QStringList {
            "Image10 AllowedEffects=3", "Image10 Data=@ DataFormat=2", "Image10 Effect=3  DefaultCursors=True",
            "Image20(1) Effect=3 State=2 Button=1 Shift=0\r\n N=2 X=0 Y=0", "Image20(1) Effect=3 Button=1 Shift=0\r\n N=2 X=0 Y=0",
            "Image10 Effect=2" };
        QTest::newRow("ロード無し from Image20(0): no OLESetData") << 52 << "Label50" << QStringList {
            "Image20(0)  AllowedEffects=3", "", "Image20(0) Effect=3  DefaultCursors=True",
            "Image20(1) Effect=3 State=2 Button=1 Shift=0\r\n N=2 X=0 Y=0", "Image20(1) Effect=3 Button=1 Shift=0\r\n N=2 X=0 Y=0",
            "Image20(0) Effect=2" };
    }
    void oleDrag()
    {
        QFETCH(int, example);
        QFETCH(QString, link);
        QFETCH(QStringList, fields);
        script::Session session;
        Form1& f = *form;
        testing::setOleMode(f, 6, QStringLiteral("1-手動"));
        f.Option(example).setValue(true);
        vb::Image& from = link == "Label40" ? f.Image10 : f.Image20(0);
        const qint32 source = from.picture().handle();
        testing::act(f, "click " + link);
        QVERIFY(script::dragging());
        testing::dropPictureOn(f, f.Image20(1), fields, source);
        QVERIFY(f.Option(8).value()); // the last event's item
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Image10's " N=" shows Image20(1)'s count without raising it; a drop without a bitmap changes
    // no picture, Image10 answers 0 and its "Data=" stays empty; a bitmap from another program
    // replaces the picture (and its size).
    void dropsOnImage10()
    {
        script::Session session;
        Form1& f = *form;
        testing::setOleMode(f, 2, QStringLiteral("1-手動"));
        f.Option(52).setValue(true);
        testing::dropTextThenBitmap(f, f.Image10, QSize(7, 5));
        QCOMPARE(f.Image10.width(), f.unitsX(7));
    }

    void undecodableBitmapFromAnotherProgram_data() { testing::undecodableBitmapRows(); }
    void undecodableBitmapFromAnotherProgram() { testing::dropUndecodableBitmap(*form, form->Image10); }

    // An image with no picture offers no bitmap instead of failing mid-drag.
    void emptyImageOffersNothing()
    {
        script::Session session;
        Form1& f = *form;
        testing::act(f, "button 104");
        f.Image20(0).setPicture(vb::Picture());
        testing::act(f, "click Label50");
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image20(0) の上でOLEStartDragされました。"));
        if (script::dragging())
            script::drop(&f.Image20(1));
        QCOMPARE(vb::shownErrors().size(), size_t(0));
    }

    // Pictures that cannot be loaded: at start the error box names the file, that image stays
    // empty and the start goes on; in the handlers the box comes, the DragIcon and the Picture stay
    // and what the handler wrote before stays.
    void missingPictures()
    {
        close();
        QTemporaryDir dir;
        const QString data = vb::dataDirectory();
        QVERIFY(QDir(dir.path()).mkpath("plaxdata") && QDir(dir.path()).mkpath("windows"));
        for (const QString& file : { "plaxdata/OLEFi10.bmp", "plaxdata/OLEFi30.bmp" })
            QVERIFY(QFile::copy(data + "/" + file, dir.path() + "/" + file));
        qputenv("VBW_DATA", dir.path().toUtf8());
        QVERIFY(open());
        Form1& f = *form;
        QCOMPARE(stand->boxes().prompts(), QStringList { "実行時エラー '53':\r\rファイルが見つかりません。\rC:\\plaxdata\\OLEFi20.bmp" });
        QVERIFY(f.Image20(0).picture().isEmpty());
        QVERIFY(!f.Image20(1).picture().isEmpty());
        QCOMPARE(f.Text(200).text(), paneText(lessonTexts("photowatch").lines("explanation.Click")));
        checkHome();

        stand->boxes().boxes.clear();
        testing::act(f, "item 5");
        testing::act(f, "press Image10");
        testing::act(f, "release Image10");
        QCOMPARE(stand->boxes().prompts(), QStringList { "実行時エラー '53':\r\rファイルが見つかりません。\rC:\\WINDOWS\\hello.ico" });
        QVERIFY(f.Image10.dragIcon().isEmpty());
        QCOMPARE(f.Text(1).text(), QStringLiteral("Image10 の上でMouseDownされました。"));

        stand->boxes().boxes.clear();
        const qint32 before = f.Image10.picture().handle();
        testing::act(f, "item 3");
        testing::act(f, "drag Image20(1) Image10");
        QCOMPARE(stand->boxes().prompts().size(), 1);
        QVERIFY(stand->boxes().prompts().first().endsWith(Soap));
        QCOMPARE(f.Image10.picture().handle(), before);
        QCOMPARE(f.Text(3).text(), QStringLiteral("Image10 上での回数= 1"));
        QVERIFY(!stand->ended());
    }

private:
    vb::Image& image(int who) { return who == 0 ? form->Image10 : form->Image20(who - 1); }
    void checkHome()
    {
        const int lefts[3] = { 370, 460, 550 };
        for (int who = 0; who < 3; ++who)
            QCOMPARE(geometry(image(who)), QStringLiteral("235 %1 80 60").arg(lefts[who]));
    }
};

QTEST_MAIN(PhotowatchTest)
#include "test_photowatch.moc"
