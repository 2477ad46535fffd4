// OLE drag and drop between real programs on an X server (Xvfb), moved by xdotool: pushwatch to
// pushwatch, another program's text onto pushwatch, and pushwatch's caption into another
// program's text field. The lessons run with VBW_TEST_HOOKS: they report their fields after every
// OLE event and take set-up commands on standard input.
#include "lessonprocess.h"

#include <QThread>

namespace {

using namespace e2e;

const QString c10 = QStringLiteral("Command10"), c0 = QStringLiteral("Command20(0)");
QString msg(const QString& who, const char* event) { return who + QStringLiteral(" の上で") + event + QStringLiteral("されました。"); }

// The windows are wider than half the screen: the source stands partly off the left edge, the
// target to its right, so that the link and the target button are both in view.
const QPoint sourcePlace(-600, 0), targetPlace(270, 0);

} // namespace

class E2eOleDragTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (const QString why = noDesktop(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void lessonToLesson()
    {
        Program source(PUSHWATCH, {}), target(PUSHWATCH, {});
        QVERIFY(source.started() && target.started());
        QTRY_VERIFY_WITH_TIMEOUT(!source.request("dump").isEmpty() && !target.request("dump").isEmpty(), 10000);
        source.moveTo(sourcePlace);
        target.moveTo(targetPlace);
        source.request("click Command104");
        target.setOleMode({ "Combo4 1-手動" });
        QCOMPARE(target.field("Combo4"), QStringLiteral("1-手動"));

        const QPoint link = source.centreOf("Label40"), button = target.centreOf(c0);
        clickAndGlide(link, button); // the link's Click starts the drag, the next click drops
        QTRY_VERIFY_WITH_TIMEOUT(source.sawEvent("OLECompleteDrag", c10), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(target.sawEvent("OLEDragDrop", c0), 10000);
        source.request("dump");
        target.request("dump");

        QCOMPARE(target.field(c0), c10);
        QCOMPARE(fieldsOf(target), (QStringList { "", "", "", msg(c0, "OLEDragOver"), msg(c0, "OLEDragDrop"), "" }));
        QCOMPARE(fieldsOf(source), (QStringList { msg(c10, "OLEStartDrag"), "", msg(c10, "OLEGiveFeedback"), "", "",
                                                  msg(c10, "OLECompleteDrag") }));
        QCOMPARE(source.field(c10), c10);
        QCOMPARE(source.field(c0), QStringLiteral("Command20 (0)"));
    }

    void textFromAnotherProgram()
    {
        Program target(PUSHWATCH, {});
        Program peer(PEER, { "source", QStringLiteral("外からの文字"), "0", "700" });
        QVERIFY(target.started() && peer.started());
        QTRY_VERIFY_WITH_TIMEOUT(!target.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
        target.moveTo(targetPlace);
        target.setOleMode({ "Combo4 1-手動" });

        const QPoint from = peerCentre(peer), to = target.centreOf(c0);
        holdAndGlide(from, to);
        QTRY_VERIFY_WITH_TIMEOUT(target.sawEvent("OLEDragDrop", c0), 10000);
        target.request("dump");
        QCOMPARE(target.field(c0), QStringLiteral("外からの文字"));
        // Only the target's fields: no OLEStartDrag of the lesson ran.
        QCOMPARE(fieldsOf(target), (QStringList { "", "", "", msg(c0, "OLEDragOver"), msg(c0, "OLEDragDrop"), "" }));
        QTRY_VERIFY_WITH_TIMEOUT(!peer.peerLines().filter("PEER dragged ").isEmpty(), 5000);
        QVERIFY(peer.peerLines().filter("PEER dragged ").first() != QStringLiteral("PEER dragged 0"));
    }

    void captionIntoAnotherProgram()
    {
        Program source(PUSHWATCH, {});
        Program peer(PEER, { "field", "700", "300" });
        QVERIFY(source.started() && peer.started());
        QTRY_VERIFY_WITH_TIMEOUT(!source.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
        source.moveTo(sourcePlace);
        source.request("click Command104");

        dragLinkIntoField(source, peer, c10, c10);
        source.request("dump");
        QCOMPARE(source.field("Text1"), msg(c10, "OLEStartDrag"));
        QCOMPARE(source.field("Text6"), msg(c10, "OLECompleteDrag"));
        QCOMPARE(source.field(c10), c10); // whatever effect the drop had
    }

    // groupwatch: another program's text dropped on Frame20(0) becomes its caption; Frame10's
    // caption dragged from its link into another program's text field.
    void groupwatchCaptionInAndOut()
    {
        const QString f10 = QStringLiteral("Frame10"), f0 = QStringLiteral("Frame20(0)");
        Program lesson(GROUPWATCH, {});
        Program source(PEER, { "source", QStringLiteral("枠への文字"), "0", "700" });
        Program field(PEER, { "field", "700", "300" });
        QVERIFY(lesson.started() && source.started() && field.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(source).isNull() && !peerCentre(field).isNull(), 10000);
        // First to the right of the source program, then to the left of the field's.
        lesson.moveTo(targetPlace);
        lesson.setOleMode({ "Combo4 1-手動" });

        holdAndGlide(peerCentre(source), lesson.centreOf(f0));
        QTRY_VERIFY_WITH_TIMEOUT(lesson.sawEvent("OLEDragDrop", f0), 10000);
        lesson.request("dump");
        QCOMPARE(lesson.field(f0), QStringLiteral("枠への文字"));
        QCOMPARE(fieldsOf(lesson), (QStringList { "", "", "", msg(f0, "OLEDragOver"), msg(f0, "OLEDragDrop"), "" }));

        lesson.moveTo(sourcePlace);
        dragLinkIntoField(lesson, field, f10, f10);
        lesson.request("dump");
        QCOMPARE(lesson.field("Text1"), msg(f10, "OLEStartDrag"));
        QCOMPARE(lesson.field("Text6"), msg(f10, "OLECompleteDrag"));
    }

    // typewatch: text selected in Text10 dragged by itself into another program's text field, and
    // another program's text dragged back onto Text10.
    void typewatchTextOutAndBack()
    {
        const QString t10 = QStringLiteral("Text10");
        Program lesson(TYPEWATCH, {});
        Program field(PEER, { "field", "700", "300" });
        Program source(PEER, { "source", QStringLiteral("戻ってきた文字"), "700", "600" });
        QVERIFY(lesson.started() && field.started() && source.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(field).isNull() && !peerCentre(source).isNull(), 10000);
        lesson.moveTo(sourcePlace);
        lesson.request("click Command104");
        lesson.request("text Combo1 1-自動"); // Text10 drags its selection by itself
        lesson.request("text Combo2 1-手動"); // and takes drops through its handlers
        lesson.request("click Command102");
        lesson.request("click Option52"); // the arguments, Effect among them

        // On the word itself, which stands at the text box's top-left corner.
        const QPoint box = lesson.topLeftOf(t10) + QPoint(18, 10), out = peerCentre(field);
        pointerTo(box);
        pause(300);
        xdotool({ "click", "--repeat", "2", "1" }); // a double click selects the word
        pause(400);
        xdotool({ "mousedown", "1" });
        pause(200);
        glide(box, out);
        xdotool({ "mouseup", "1" });
        QTRY_VERIFY_WITH_TIMEOUT(field.peerLines().contains(QStringLiteral("PEER text ") + t10), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(lesson.sawEvent("OLECompleteDrag", t10), 10000);
        lesson.request("dump");
        QCOMPARE(lesson.field("Text1"), QStringLiteral("Text10 AllowedEffects=3"));
        QCOMPARE(lesson.field("Text6"), QStringLiteral("Text10 Effect=2"));
        QCOMPARE(lesson.field(t10), QString()); // moved out

        const QPoint from = peerCentre(source);
        holdAndGlide(from, box);
        QTRY_VERIFY_WITH_TIMEOUT(lesson.sawEvent("OLEDragDrop", t10), 10000);
        lesson.request("dump");
        QCOMPARE(lesson.field(t10), QStringLiteral("戻ってきた文字"));
        const QString drop = lesson.field("Text5");
        QVERIFY2(drop.startsWith(QStringLiteral("Text10 Effect=3 ")) && drop.contains(QStringLiteral("\r\nData=戻ってきた文字 N=")),
                 qPrintable(drop));
        QTRY_VERIFY_WITH_TIMEOUT(!source.peerLines().filter("PEER dragged ").isEmpty(), 5000);
        QVERIFY(source.peerLines().filter("PEER dragged ").first() != QStringLiteral("PEER dragged 0")); // taken
    }

    // docwatch's colour goes out as its number: File10's light grey into another program's field.
    void listColourIntoAnotherProgram()
    {
        Program source(DOCWATCH, {}, SAMPLE_FOLDERS);
        Program peer(PEER, { "field", "700", "300" });
        QVERIFY(source.started() && peer.started());
        QTRY_VERIFY_WITH_TIMEOUT(!source.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
        source.moveTo(sourcePlace);
        source.request("click Command104");
        dragLinkIntoField(source, peer, QStringLiteral("14737632"), QStringLiteral("File10"));
    }

    // Another program's "255" recolours File20(0); its "abc" is reported and changes nothing.
    void numbersOntoAFileList()
    {
        const QString f0 = QStringLiteral("File20(0)");
        Program target(DOCWATCH, {}, SAMPLE_FOLDERS);
        QVERIFY(target.started());
        QTRY_VERIFY_WITH_TIMEOUT(!target.request("dump").isEmpty(), 10000);
        target.moveTo(targetPlace);
        target.setOleMode({ "Combo4 1-手動" });
        const QPoint onto = target.centreOf(f0);
        int drops = 0;
        for (const char* text : { "255", "abc" }) {
            Program peer(PEER, { "source", text, "0", "700" });
            QVERIFY(peer.started());
            QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
            target.request("click Command102"); // empties the fields
            holdAndGlide(peerCentre(peer), onto);
            ++drops;
            QTRY_VERIFY_WITH_TIMEOUT(target.reports().size() > 0 && [&] {
                int seen = 0;
                for (const QJsonObject& r : target.reports())
                    seen += r["event"].toString() == "OLEDragDrop" && r["control"].toString() == f0;
                return seen >= drops;
            }(), 10000);
            target.request("dump");
            QCOMPARE(target.field("Text5"), msg(f0, "OLEDragDrop"));
            QCOMPARE(target.list(f0, "backColor").toInt(), 255); // the word changed nothing
        }
    }

    // folderwatch to folderwatch: Dir10's ListIndex selects the same entry in the other's Dir20(0).
    void listIndexBetweenFolderLessons()
    {
        const QString d10 = QStringLiteral("Dir10"), d0 = QStringLiteral("Dir20(0)");
        Program source(FOLDERWATCH, {}, SAMPLE_FOLDERS), target(FOLDERWATCH, {}, SAMPLE_FOLDERS);
        QVERIFY(source.started() && target.started());
        QTRY_VERIFY_WITH_TIMEOUT(!source.request("dump").isEmpty() && !target.request("dump").isEmpty(), 10000);
        source.moveTo(sourcePlace);
        target.moveTo(targetPlace);
        source.request("click Command104");
        source.request("index Dir10 2");
        target.setOleMode({ "Combo4 1-手動" });
        QCOMPARE(source.list(d10, "listIndex").toInt(), 2);
        QCOMPARE(target.list(d0, "listIndex").toInt(), -1);

        const QPoint link = source.centreOf("Label40"), list = target.centreOf(d0);
        clickAndGlide(link, list);
        QTRY_VERIFY_WITH_TIMEOUT(target.sawEvent("OLEDragDrop", d0), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(source.sawEvent("OLECompleteDrag", d10), 10000);
        target.request("dump");
        QCOMPARE(target.list(d0, "listIndex").toInt(), 2);
        QCOMPARE(target.field("Text5"), msg(d0, "OLEDragDrop"));
    }

    // canvaswatch's picture, dragged off Picture10 (OLEDragMode 1), reaches another program as a
    // bitmap; that program's PNG dropped on Picture20(0) (OLEDropMode 2) becomes its picture.
    void picturesBetweenPrograms()
    {
        Program lesson(CANVASWATCH, {});
        Program field(PEER, { "imagefield", "20", "925" }); // below the lesson's window
        QVERIFY(lesson.started() && field.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(field).isNull(), 10000);
        lesson.request("move 0 0");
        lesson.setOleMode({ "Combo1 1-自動", "Combo4 2-自動" });
        const QString picture10 = lesson.request("dump")["pictures"].toObject()["Picture10"].toString();
        QVERIFY(picture10.endsWith(QStringLiteral(" 40x30 #dc1e1e")));

        holdAndGlide(lesson.centreOf("Picture10"), peerCentre(field));
        QTRY_VERIFY_WITH_TIMEOUT(field.peerLines().contains(QStringLiteral("PEER image 40x30 #dc1e1e")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(lesson.sawEvent("OLECompleteDrag", "Picture10"), 10000);
        QCOMPARE(lesson.field("Text1"), QStringLiteral("Picture10 の上でOLEStartDragされました。"));

        Program source(PEER, { "imagesource", "320", "925" });
        QVERIFY(source.started());
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(source).isNull(), 10000);
        holdAndGlide(peerCentre(source), lesson.centreOf("Picture20(0)"));
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["pictures"].toObject()["Picture20(0)"].toString().endsWith(
                                     QStringLiteral(" 24x18 #00c800")), 10000);
    }

    // What the list and combo lessons carry to and from other programs: List10's colour as its
    // decimal text, a colour in text recolouring a list; a combo's text out, a text onto the
    // simple combo.
    void listsAndCombosOutAndIn_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("sent");     // what the drag from the single control's link carries
        QTest::addColumn<QString>("incoming"); // what the other program drops onto element 0
        QTest::addColumn<QString>("after");    // that element's field afterwards
        QTest::newRow("pickwatch") << PICKWATCH << "14737632" << "255" << "255";
        QTest::newRow("dropwatch") << DROPWATCH << "項目10-1" << "外からの文字" << "外からの文字";
    }
    void listsAndCombosOutAndIn()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, sent);
        QFETCH(QString, incoming);
        QFETCH(QString, after);
        const bool lists = lesson == PICKWATCH;
        const QString single = lists ? "List10" : "Combo10", element = lists ? "List20(0)" : "Combo20(0)";
        Program source(lesson, {});
        Program field(PEER, { "field", "700", "300" });
        Program other(PEER, { "source", incoming, "700", "600" });
        QVERIFY(source.started() && field.started() && other.started());
        QTRY_VERIFY_WITH_TIMEOUT(!source.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(field).isNull() && !peerCentre(other).isNull(), 10000);
        source.moveTo(sourcePlace);
        source.setOleMode({ "Combo4 1-手動" });

        dragLinkIntoField(source, field, sent, single);

        source.request("dump");
        holdAndGlide(peerCentre(other), source.centreOf(element));
        QTRY_VERIFY_WITH_TIMEOUT(source.sawEvent("OLEDragDrop", element), 10000);
        source.request("dump");
        QCOMPARE(source.field(element), after);
        QCOMPARE(source.field("Text5"), msg(element, "OLEDragDrop"));
    }

    // photowatch: a real press on Image20(0) under the MouseDown item begins its drag by hand; the
    // release over the bare form moves it there, less the place it was grabbed at.
    void photowatchGrabDrag()
    {
        const QString i0 = QStringLiteral("Image20(0)");
        Program lesson(PHOTOWATCH, {});
        QVERIFY(lesson.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        lesson.request("move 0 0");
        lesson.request("click Option5");
        const QPoint grab(12, 8), from = lesson.topLeftOf(i0) + grab;
        const QPoint to = lesson.topLeftOf("Text200") + QPoint(0, -150); // bare form above the pane
        holdAndGlide(from, to);
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["rects"].toObject()[i0].toArray()[1].toInt() < to.y(), 10000);
        QCOMPARE(lesson.field("Text1"), QStringLiteral("Image20(0) の上でMouseDownされました。"));
        QCOMPARE(lesson.field("Text3"), QStringLiteral("Image20(0) 上での回数= 1")); // no MouseUp or Click after the drop
        const QPoint moved = lesson.topLeftOf(i0);
        QVERIFY2((moved - (to - grab)).manhattanLength() <= 3,
                 qPrintable(QStringLiteral("at %1,%2 for %3,%4").arg(moved.x()).arg(moved.y()).arg(to.x() - grab.x()).arg(to.y() - grab.y())));
    }

    // A bitmap from photowatch's Image10 (its link) into canvaswatch's Picture20(0), and one from
    // canvaswatch's Picture10 back onto photowatch's Image20(0).
    void photowatchBitmapsOutAndBack()
    {
        const QString i0 = QStringLiteral("Image20(0)"), p0 = QStringLiteral("Picture20(0)");
        auto picture = [](const QJsonObject& report, const QString& name) {
            return report["pictures"].toObject()[name].toString().section(' ', 1); // size and colour, not the Handle
        };
        Program photo(PHOTOWATCH, {}), canvas(CANVASWATCH, {});
        QVERIFY(photo.started() && canvas.started());
        QTRY_VERIFY_WITH_TIMEOUT(!photo.request("dump").isEmpty() && !canvas.request("dump").isEmpty(), 10000);
        photo.moveTo(sourcePlace);
        canvas.moveTo(targetPlace);
        for (Program* p : { &photo, &canvas }) {
            p->setOleMode({ "Combo4 1-手動" });
        }
        const QString image10 = picture(photo.request("dump"), "Image10");
        QVERIFY(!image10.isEmpty());
        QVERIFY(picture(canvas.request("dump"), p0) != image10);

        QPoint link = photo.centreOf("Label40"), target = canvas.centreOf(p0);
        clickAndGlide(link, target);
        QTRY_VERIFY_WITH_TIMEOUT(canvas.sawEvent("OLEDragDrop", p0), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(photo.sawEvent("OLECompleteDrag", QStringLiteral("Image10")), 10000);
        QCOMPARE(picture(canvas.request("dump"), p0), image10);
        QCOMPARE(photo.request("dump")["fields"].toObject()["Text6"].toString(), QStringLiteral("Image10 の上でOLECompleteDragされました。"));

        // Back: the windows change places.
        photo.moveTo(targetPlace);
        canvas.moveTo(sourcePlace);
        const QString picture10 = picture(canvas.request("dump"), "Picture10");
        QVERIFY(picture(photo.request("dump"), i0) != picture10);
        link = canvas.centreOf("Label40");
        target = photo.centreOf(i0);
        clickAndGlide(link, target);
        QTRY_VERIFY_WITH_TIMEOUT(photo.sawEvent("OLEDragDrop", i0), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(picture(photo.request("dump"), i0), picture10, 10000);
        QCOMPARE(photo.field("Text5"), QStringLiteral("Image20(0) の上でOLEDragDropされました。"));
    }

    // After Reset a drop mode of 1 holds, and the OLE event items are off: another program's text
    // dragged onto the control selects the OLEDragOver item, whose prompt box opens in the middle of
    // the drag. The person releases the mouse while the box is open and then answers it; the drop
    // is not lost: the OLEDragDrop item's box follows, then the control takes the text. The other
    // program, which moves by default, hears at the drop that its text was copied: nobody could
    // vouch then for what the drop's handler would take, so it keeps its text.
    void dropWhileAPromptBoxIsOpen_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("incoming");
        QTest::newRow("pushwatch") << PUSHWATCH << "Command20(0)" << "外からの文字";
        QTest::newRow("pickwatch") << PICKWATCH << "List20(0)" << "255"; // a list takes a colour
    }
    void dropWhileAPromptBoxIsOpen()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, element);
        QFETCH(QString, incoming);
        Program target(lesson, {});
        Program peer(PEER, { "source", incoming, "0", "700", "move" });
        QVERIFY(target.started() && peer.started());
        QTRY_VERIFY_WITH_TIMEOUT(!target.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
        target.moveTo(targetPlace);
        target.setOleMode({ "Combo4 1-手動" });
        target.request("click Command101"); // Reset: the drop mode stays 1
        const QString before = target.field(element);
        QVERIFY(target.box().isEmpty());

        const QPoint from = peerCentre(peer), to = target.centreOf(element);
        pointerTo(from);
        pause(300);
        xdotool({ "mousedown", "1" });
        pause(200);
        glide(from, to);
        QTRY_VERIFY_WITH_TIMEOUT(!target.request("dump")["box"].toObject().isEmpty(), 10000); // opened during the drag
        xdotool({ "mouseup", "1" });
        QTRY_VERIFY_WITH_TIMEOUT(!peerFinished(peer).isEmpty(), 10000);
        QCOMPARE(peerFinished(peer), QStringLiteral("copy"));
        target.request("dump");
        QCOMPARE(target.field("Text5"), QString()); // held until the box is answered
        QCOMPARE(target.field(element), before);

        QVERIFY(answerBox(target)); // the OLEDragOver item's box
        QTRY_VERIFY_WITH_TIMEOUT(seen(target, "OLEDragOver", element) >= 1, 10000);
        QVERIFY(answerBox(target)); // the OLEDragDrop item's box
        QTRY_VERIFY_WITH_TIMEOUT(target.sawEvent("OLEDragDrop", element), 10000);
        target.request("dump");
        QCOMPARE(target.field(element), incoming);
        QCOMPARE(target.field("Text4"), msg(element, "OLEDragOver"));
        QCOMPARE(target.field("Text5"), msg(element, "OLEDragDrop"));
        QCOMPARE(seen(target, "OLEDragDrop", element), 1);
        QVERIFY(target.box().isEmpty());
    }

    // While a box is open, a real click, real keys and the wheel into the window beneath it change
    // nothing; once the box is answered, the same click and wheel work.
    void blockedWindowTakesNoInput()
    {
        Program lesson(DROPWATCH, {});
        QVERIFY(lesson.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        lesson.moveTo(targetPlace);
        const QPoint item = lesson.centreOf("Option14"), ole = lesson.centreOf("Command104");
        const QPoint combo = lesson.centreOf("Combo10");
        pointerTo(item);
        pause(300);
        xdotool({ "click", "1" }); // the OLEDragOver item: its explanation and its prompt box
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump")["box"].toObject().isEmpty(), 10000);
        const QJsonObject before = lesson.last()["fields"].toObject();
        QVERIFY(!before["Combo10"].toString().isEmpty());

        pointerTo(ole);
        pause(300);
        xdotool({ "click", "1" }); // "OLE..." would rebuild the window for the OLE mode
        pause(300);
        // Keys sent to the window beneath, which the window system gives the focus: Down would
        // select the next event item (its Click, its explanation, its box).
        QProcess where;
        where.start("xdotool", { "getmouselocation", "--shell" });
        QVERIFY(where.waitForFinished(5000));
        const QString window = QString::fromLatin1(where.readAllStandardOutput()).section("WINDOW=", 1).section('\n', 0, 0);
        QVERIFY(!window.isEmpty());
        xdotool({ "windowfocus", window, "key", "Down", "x", "Down" });
        pointerTo(combo);
        pause(300);
        xdotool({ "click", "5" }); // the wheel would choose Combo10's next entry
        pause(500);
        QCOMPARE(lesson.request("dump")["fields"].toObject(), before);
        QVERIFY(!lesson.box().isEmpty());

        QVERIFY(answerBox(lesson));
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["box"].toObject().isEmpty(), 10000);
        pointerTo(combo);
        pause(300);
        xdotool({ "click", "5" });
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["fields"].toObject()["Combo10"] != before["Combo10"], 10000);
        pointerTo(ole);
        pause(300);
        xdotool({ "click", "1" });
        QTRY_COMPARE_WITH_TIMEOUT(lesson.request("dump")["fields"].toObject()["Label1"].toString(), QStringLiteral("OLEStartDrag"), 10000);
    }
};

QTEST_GUILESS_MAIN(E2eOleDragTest)
#include "test_e2e_oledrag.moc"
