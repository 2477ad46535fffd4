// The run-time's own boxes under a real X server, with real keys and mouse (xdotool): what a person
// types into the open dialog reaches it also while the dialog's completion list is open, and a drop
// from another program is answered with what the lesson really did with it.
#include "lessonprocess.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using namespace e2e;

// Waits until the program's open box has the text field `edit`; its place, empty when none came.
QJsonArray waitForEdit(Program& p, const QString& edit)
{
    QJsonArray r;
    (void)QTest::qWaitFor([&] {
        r = p.request("dump")["box"].toObject()["edits"].toObject()[edit].toArray();
        return !r.isEmpty();
    }, 10000);
    return r;
}

QString pictureOf(const QJsonObject& report, const QString& name)
{
    return report["pictures"].toObject()[name].toString();
}

// A bitmap file's two headers: what it claims, followed by `rest`.
QByteArray bitmapFile(qint32 width, qint32 height, quint16 bits, quint32 colours, const QByteArray& rest)
{
    QByteArray b(54, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(54 + rest.size()));
    put32(10, 54 + colours * 4);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, bits);
    put32(46, colours);
    return b + rest;
}

// What another program offers as a picture: a good one, and four that no reader can make a picture of.
QByteArray pictureBytes(const QString& kind)
{
    if (kind == "good.png" || kind == "cut.png") {
        QImage image(64, 48, QImage::Format_RGB32);
        QRandomGenerator noise(7); // noise compresses badly: the cut falls inside the pixel data
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, noise.generate());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return kind == "good.png" ? png : png.left(png.size() * 3 / 5);
    }
    if (kind == "huge.bmp")
        return bitmapFile(30000, 30000, 24, 0, QByteArray(64, '\x7f'));
    if (kind == "palette.bmp") // 2 x 2 at 8 bits, claiming 5000 colours where four bytes follow
        return bitmapFile(2, 2, 8, 5000, QByteArray(16, '\x01'));
    if (kind == "huge.xpm")
        return "/* XPM */\nstatic const char *x[] = {\n\"60000 60000 1 1\",\n\"a c #FF0000\",\n\"aaaa\"\n};\n";
    return {};
}

// A drag with the button held from the first point to the second, released right after the last
// move, as a quick hand does: the target may not have raised that move yet when the drop comes.
void holdGlideAndRelease(QPoint from, QPoint to)
{
    pointerTo(from);
    pause(300);
    xdotool({ "mousedown", "1" });
    pause(200);
    glide(from, to, false);
    xdotool({ "mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1" });
}


// Where the windows stand: the lesson to the right, the peer below its left edge.
const QPoint lessonPlace(270, 0), peerPlace(0, 700);

} // namespace

class E2eBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (const QString why = noDesktop(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // canvaswatch's Change item: a click on Picture20(0) opens the open dialog in the data folder's
    // "windows"; a person clicks its file-name field and types. The first letter opens the field's
    // completion list, a window of its own; every further key must still reach the dialog.
    void typingIntoTheOpenDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys"); // pressed after the name
        QTest::addColumn<QString>("error");    // the error box's first line, empty for none
        QTest::addColumn<bool>("loaded");
        QTest::newRow("an icon") << "hello.ico" << QStringList { "Return" } << "" << true;
        QTest::newRow("a name that is not there") << "help.ico" << QStringList { "Return" } << "実行時エラー '53':" << false;
        QTest::newRow("a file that holds no picture") << "../make-pictures.py" << QStringList { "Return" }
                                                      << "実行時エラー '481':" << false;
        // With the completion list open, the first Escape closes the list and the second the dialog.
        QTest::newRow("Escape") << "hel" << QStringList { "Escape", "Escape" } << "" << false;
    }
    void typingIntoTheOpenDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, error);
        QFETCH(bool, loaded);
        const QString p0 = QStringLiteral("Picture20(0)");
        Program lesson(CANVASWATCH, {});
        QVERIFY(lesson.started());
        QTRY_VERIFY_WITH_TIMEOUT(!lesson.request("dump").isEmpty(), 10000);
        lesson.moveTo({ 0, 0 });
        lesson.request("click Option1"); // the Change item
        const QString before = pictureOf(lesson.request("dump"), p0);
        QVERIFY(!before.isEmpty());

        pointerTo(lesson.centreOf(p0));
        pause(300);
        xdotool({ "click", "1" });
        const QJsonArray field = waitForEdit(lesson, "fileNameEdit");
        QVERIFY2(!field.isEmpty(), "no open dialog");
        pointerTo({ field[0].toInt() + field[2].toInt() / 2, field[1].toInt() + field[3].toInt() / 2 });
        pause(300);
        xdotool({ "click", "1" });
        pause(300);
        xdotool({ "type", "--delay", "120", typed });
        pause(500);
        QCOMPARE(waitForEdit(lesson, "fileNameEdit")[4].toString(), typed);
        for (const QString& key : keys) {
            xdotool({ "key", key });
            pause(400);
        }

        if (!error.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["box"].toObject()["text"].toString().startsWith(error), 10000);
            QVERIFY(answerBox(lesson));
        }
        QTRY_VERIFY_WITH_TIMEOUT(lesson.request("dump")["box"].toObject().isEmpty(), 10000);
        const QJsonObject after = lesson.request("dump");
        QCOMPARE(pictureOf(after, p0) != before, loaded);
        const QJsonObject fields = after["fields"].toObject();
        QCOMPARE(fields["Text1"].toString(), loaded ? QStringLiteral("Picture20(0) の上でChangeされました。") : QString());
        QCOMPARE(fields["Text2"].toString(), loaded ? QStringLiteral("Picture20(0) 上での回数= 1") : QString());
    }

    // Another program that moves by default (a file manager) drags a picture onto the drop target
    // of the OLE mode (drop mode 1) and releases at once. A picture the lesson cannot read gives
    // the run-time error box, and the other program must not hear Move (it would delete its file);
    // a good picture is taken and answered Move.
    void pictureFromAProgramThatMoves_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("taken");
        const QString p0 = QStringLiteral("Picture20(0)"), i0 = QStringLiteral("Image20(0)");
        QTest::newRow("canvaswatch, a good picture") << CANVASWATCH << p0 << "good.png" << true;
        QTest::newRow("canvaswatch, a cut PNG") << CANVASWATCH << p0 << "cut.png" << false;
        QTest::newRow("canvaswatch, 30000 x 30000") << CANVASWATCH << p0 << "huge.bmp" << false;
        QTest::newRow("canvaswatch, a lying palette") << CANVASWATCH << p0 << "palette.bmp" << false;
        QTest::newRow("canvaswatch, an XPM of 60000 x 60000") << CANVASWATCH << p0 << "huge.xpm" << false;
        QTest::newRow("photowatch, a good picture") << PHOTOWATCH << i0 << "good.png" << true;
        QTest::newRow("photowatch, a cut PNG") << PHOTOWATCH << i0 << "cut.png" << false;
    }
    void pictureFromAProgramThatMoves()
    {
        QFETCH(QString, lesson);
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(bool, taken);
        QTemporaryDir folder;
        QFile out(folder.filePath(file));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(pictureBytes(file)) > 0);
        out.close();
        Program program(lesson, {});
        Program peer(PEER, { "imagefile", out.fileName(), QString::number(peerPlace.x()), QString::number(peerPlace.y()), "move" });
        QVERIFY(program.started() && peer.started());
        QTRY_VERIFY_WITH_TIMEOUT(!program.request("dump").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!peerCentre(peer).isNull(), 10000);
        program.moveTo(lessonPlace);
        program.setOleMode({ "Combo4 1-手動" });
        const QString before = pictureOf(program.request("dump"), target);

        holdGlideAndRelease(peerCentre(peer), program.centreOf(target));
        if (!taken) {
            QTRY_VERIFY_WITH_TIMEOUT(program.request("dump")["box"].toObject()["text"].toString().startsWith(
                                         QStringLiteral("実行時エラー '461':")), 10000);
            QVERIFY(answerBox(program));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!peerFinished(peer).isEmpty(), 10000);
        QCOMPARE(peerFinished(peer), taken ? QStringLiteral("move") : QStringLiteral("none"));
        QTRY_VERIFY_WITH_TIMEOUT(program.sawEvent("OLEDragDrop", target), 10000);
        const QJsonObject after = program.request("dump");
        QCOMPARE(pictureOf(after, target) != before, taken);
        QVERIFY(after["box"].toObject().isEmpty());
    }
};

QTEST_GUILESS_MAIN(E2eBoxesTest)
#include "test_e2e_boxes.moc"
