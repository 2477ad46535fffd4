// Pictures: the Picture value and its Handle, LoadPicture over data/, a picture box's Resize and
// Paint, the common dialog behind its service, and pictures in OLE drags (a picture box's automatic
// drag, drop mode 2, bitmaps from other programs).
#include "commondialog.h"
#include "controls.h"
#include "dialogstand.h"
#include "form.h"
#include "oledrag.h"
#include "oledragscript.h"
#include "paint.h"
#include "testsupport.h"

#include <QExposeEvent>
#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace vb;
using testing::filled;
namespace script = vb::ole::script;

namespace {

// Two picture boxes and a button, logging their events as "Name.Event".
class PictureForm : public Form {
public:
    // The form is sized and Scale sets a 600 by 400 coordinate space before any box is placed, so
    // the move calls below are in those units: P's left edge at 10 and Q's at 200 keep the two
    // boxes apart.
    PictureForm() : P(this, "P"), Q(this, "Q"), Cmd(this, "Cmd")
    {
        setWindowWidth(9000);
        setWindowHeight(7000);
        Scale(0, 0, 600, 400);
        P.move(10, 10, 100, 80);
        Q.move(200, 10, 100, 80);
        Cmd.move(10, 200, 100, 30);
        // Each box gets the same set of logging handlers; the name is captured by value, so every
        // lambda writes its own box's name even though they share one log.
        for (PictureBox* b : { &P, &Q }) {
            const QString n = b->displayName();
            b->Paint = [this, n] { log << n + ".Paint"; };
            b->Resize = [this, n] { log << n + ".Resize"; };
            b->Change = [this, n] { log << n + ".Change"; };
            b->OLEDragOver = [this, n](DataObject&, int&, int, int, Single, Single, int) { log << n + ".OLEDragOver"; };
            b->OLEDragDrop = [this, n](DataObject&, int&, int, int, Single, Single) { log << n + ".OLEDragDrop"; };
            b->OLEStartDrag = [this, n](DataObject& d, int&) {
                log << n + ".OLEStartDrag";
                // Keeps the bitmap the drag offers, or an empty Picture when the data object has
                // no bitmap format, so oleAutomatic can compare its handle with P's picture after
                // the drop.
                started = d.GetFormat(vbCFBitmap) ? qvariant_cast<Picture>(d.GetData(vbCFBitmap)) : Picture();
            };
            b->OLECompleteDrag = [this, n](int& e) { log << QStringLiteral("%1.OLECompleteDrag(%2)").arg(n).arg(e); };
        }
    }
    PictureBox P, Q;
    CommandButton Cmd;
    QStringList log;
    Picture started;
};

// Lets queued work (the Paint pass) run.
void settle()
{
    // Several passes, because work run in one pass can post more (a Paint queued by a Resize, for
    // instance), which the next pass then runs.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh Stand for every test, and the error list emptied, so boxes and errors recorded
        // by one test are never seen by the next.
        stand = std::make_unique<testing::Stand>();
        clearShownErrors();
    }
    void cleanup()
    {
        // The form is destroyed before the stand it was made under, and VBW_DATA is dropped so
        // that shippedPictures finds data/ without the temporary folder loadPicture pointed at.
        form.reset();
        stand.reset();
        qunsetenv("VBW_DATA");
    }

    void handles()
    {
        // A default Picture has handle 0 and its text is "0", the same as a picture made from a
        // null image below.
        const Picture empty;
        QCOMPARE(empty.handle(), 0);
        QCOMPARE(empty.text(), QString("0"));
        const Picture a = Picture::fromImage(filled(4, 4, Qt::red));
        const Picture b = Picture::fromImage(filled(4, 4, Qt::red));
        const Picture copy = a;
        QVERIFY(a.handle() > 0);
        QVERIFY(a.handle() != b.handle()); // the same image made twice is two pictures
        QCOMPARE(copy.handle(), a.handle());
        // The text of a picture is its handle as a decimal number.
        QCOMPARE(a.text(), QString::number(a.handle()));
        QCOMPARE(Picture::fromImage(QImage()).handle(), 0);
    }

    // A data folder of our own: names in mixed case, a file that is no picture, one outside data/.
    void loadPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "WxH type" or "err N" or "empty"
        QTest::newRow("empty name: empty picture") << "" << "empty";
        // Drive letter, backslashes and case are all mapped onto the folder loadPicture builds:
        // "c:\\Windows\\Foo.bmp" reaches data/Windows/Foo.bmp, read as a 5 by 3 bitmap of type 1.
        QTest::newRow("platform name") << "c:\\Windows\\Foo.bmp" << "5x3 1";
        QTest::newRow("case does not matter") << "C:\\WINDOWS\\FOO.BMP" << "5x3 1";
        QTest::newRow("no drive") << "\\windows\\foo.bmp" << "5x3 1";
        QTest::newRow("forward slashes") << "c:/windows/foo.bmp" << "5x3 1";
        // Every part of the path is matched without regard to case: sub and Deep.bmp find
        // PlaxData/Sub/deep.BMP.
        QTest::newRow("deeper folder") << "c:\\plaxdata\\sub\\Deep.bmp" << "2x2 1";
        QTest::newRow("icon") << "c:\\windows\\hello.ico" << "16x16 3";
        QTest::newRow("missing file") << "c:\\windows\\missing.bmp" << "err 53";
        QTest::newRow("missing folder") << "c:\\nowhere\\foo.bmp" << "err 53";
        // Climbing out with ".." gives error 53 even though secret.bmp does exist in the folder
        // above data/.
        QTest::newRow("never leaves data") << "c:\\windows\\..\\..\\secret.bmp" << "err 53";
        // A file that exists but holds no image, or a folder, gives 481 rather than 53.
        QTest::newRow("no picture") << "c:\\windows\\bad.bmp" << "err 481";
        QTest::newRow("a folder is no picture") << "c:\\windows" << "err 481";
        // "@root" is replaced by the temporary folder's path, so this is a host absolute name and
        // loads the 7 by 7 file outside data/.
        QTest::newRow("this system's own absolute name") << "@root/secret.bmp" << "7x7 1";
    }
    void loadPicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The folder and everything written into it are removed when root goes out of scope at the
        // end of each row.
        QTemporaryDir root;
        QDir(root.path()).mkpath("data/Windows");
        QDir(root.path()).mkpath("data/PlaxData/Sub");
        QVERIFY(filled(5, 3, Qt::red).save(root.filePath("data/Windows/Foo.bmp"), "BMP"));
        QVERIFY(filled(2, 2, Qt::blue).save(root.filePath("data/PlaxData/Sub/deep.BMP"), "BMP"));
        QVERIFY(filled(16, 16, Qt::green).save(root.filePath("data/Windows/Hello.ico"), "ICO"));
        QVERIFY(filled(7, 7, Qt::black).save(root.filePath("secret.bmp"), "BMP"));
        QFile bad(root.filePath("data/Windows/bad.bmp"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a bitmap at all");
        bad.close();
        // Points the picture loader at this data folder for the current row; cleanup unsets it
        // again.
        qputenv("VBW_DATA", root.filePath("data").toUtf8());
        name.replace("@root", root.path());

        QString got;
        // guarded records a raised error in shownErrors instead of letting it escape; when one was
        // recorded, its number replaces whatever got held.
        guarded([&] {
            const Picture p = LoadPicture(name);
            // Type is printed as a number: the rows expect 1 for the bitmaps and 3 for hello.ico.
            got = p.isEmpty() ? QStringLiteral("empty")
                              : QStringLiteral("%1x%2 %3").arg(p.image().width()).arg(p.image().height()).arg(p.type());
        });
        if (!shownErrors().empty())
            got = QStringLiteral("err %1").arg(shownErrors().back().number);
        QCOMPARE(got, expected);
    }

    // The pictures we ship: every name the lessons load is there, each looks different, the bubbles
    // are larger than the rest, and hello.ico is an icon. data/ is found beside the tests.
    void shippedPictures()
    {
        QVERIFY(!dataDirectory().isEmpty());
        const QStringList bitmaps { "c:\\plaxdata\\OLEF10.bmp", "c:\\plaxdata\\OLEF20.bmp", "c:\\plaxdata\\OLEF30.bmp",
                                    "c:\\plaxdata\\OLEFs30.bmp", "c:\\plaxdata\\OLEFi10.bmp", "c:\\plaxdata\\OLEFi20.bmp",
                                    "c:\\plaxdata\\OLEFi30.bmp" };
        // Centre pixels go into a set, so seven distinct entries show that no two shipped bitmaps
        // share a centre colour.
        QSet<QRgb> centres;
        QSize largest;
        for (const QString& name : bitmaps) {
            Picture p;
            QVERIFY2(guarded([&] { p = LoadPicture(name); }), qPrintable(name));
            QCOMPARE(p.type(), int(Picture::Bitmap));
            centres.insert(p.image().pixel(p.image().width() / 2, p.image().height() / 2));
            // largest grows separately in width and height, so the bubbles must beat the widest
            // and the tallest bitmap even when those are different files.
            largest = largest.expandedTo(p.image().size());
        }
        QCOMPARE(centres.size(), bitmaps.size());
        Picture bubbles, icon;
        QVERIFY(guarded([&] { bubbles = LoadPicture(QStringLiteral("C:\\Windows\\しゃぼん玉.bmp")); }));
        QVERIFY(bubbles.image().width() > largest.width() && bubbles.image().height() > largest.height());
        QVERIFY(guarded([&] { icon = LoadPicture("c:\\windows\\hello.ico"); }));
        QCOMPARE(icon.type(), int(Picture::Icon));
        QVERIFY(icon.image().hasAlphaChannel());
    }

    // Resize comes inside the assignment, once per dimension that changed.
    void resize_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("same width") << "width 100" << QStringList {};
        QTest::newRow("same height") << "height 80" << QStringList {};
        QTest::newRow("new width") << "width 120" << QStringList { "P.Resize" };
        QTest::newRow("new height") << "height 90" << QStringList { "P.Resize" };
        // P already sits at 100 by 80, so a move that changes only the position raises no Resize.
        QTest::newRow("move without a new size") << "move 50 60 100 80" << QStringList {};
        QTest::newRow("move with a new size") << "move 50 60 101 81" << QStringList { "P.Resize" };
        QTest::newRow("left and top") << "place 40 40" << QStringList {};
    }
    void resize()
    {
        QFETCH(QString, step);
        QFETCH(QStringList, expected);
        form = std::make_unique<PictureForm>();
        const QStringList w = step.split(' ');
        QStringList during;
        // Replaces the logging handler with one that fills during, so only Resize raised
        // synchronously inside the assignment or move is compared.
        form->P.Resize = [&] { during << "P.Resize"; };
        if (w[0] == "width")
            form->P.setWidth(w[1].toDouble());
        else if (w[0] == "height")
            form->P.setHeight(w[1].toDouble());
        else if (w[0] == "move")
            form->P.move(w[1].toDouble(), w[2].toDouble(), w[3].toDouble(), w[4].toDouble());
        else {
            // Left and top are set one after another with no size change; the row expects nothing
            // from either.
            form->P.setLeft(w[1].toDouble());
            form->P.setTop(w[2].toDouble());
        }
        QCOMPARE(during, expected);
    }

    // Paint: one per marked box, from the event loop once no handler runs.
    void paint_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("during");
        QTest::addColumn<QStringList>("after");
        // Height 90 and width 120 each raise Resize and the new picture raises Change, yet the
        // three changes give just one Paint, after Click returns.
        QTest::newRow("size and picture in one handler: one Paint, afterwards")
            << "grow+picture" << QStringList { "P.Resize", "P.Resize", "P.Change" } << QStringList { "P.Paint" };
        QTest::newRow("Refresh: at once") << "refresh" << QStringList { "P.Paint" } << QStringList {};
        QTest::newRow("a box's own loop raises none; one Paint after the handler")
            << "picture+box" << QStringList { "P.Change", "box" } << QStringList { "P.Paint" };
        QTest::newRow("exposure by another window") << "expose" << QStringList {} << QStringList { "P.Paint", "Q.Paint" };
        QTest::newRow("exposure a box of ours leaves: none") << "own box expose" << QStringList {} << QStringList {};
        QTest::newRow("a move alone: none") << "move" << QStringList {} << QStringList {};
        QTest::newRow("Cls keeps the picture") << "cls" << QStringList {} << QStringList {};
    }
    void paint()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, during);
        QFETCH(QStringList, after);
        form = std::make_unique<PictureForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        // Waits out the Paints of the first show, then sets a picture and settles so its repaint
        // is absorbed before the log is cleared; the handle is kept for the Cls row.
        QTRY_VERIFY(form->log.contains("P.Paint") && form->log.contains("Q.Paint")); // the first show
        settle();
        form->P.setPicture(filled(4, 4, Qt::red));
        settle();
        const qint32 handle = form->P.picture().handle();
        form->log.clear();

        QWindow* window = form->widget()->windowHandle();
        const QRect both = form->P.widget()->geometry().united(form->Q.widget()->geometry());
        // Runs while MsgBox is open; settle here stands for the box's own event loop, in which the
        // picture+box row expects no Paint.
        stand->boxes().whileOpen = [&](const testing::ShownBox&) {
            form->log << "box";
            settle(); // the box's own event loop
        };
        // Every action runs inside Cmd's Click handler, so the rule that Paint waits until no
        // handler runs is what is being checked.
        form->Cmd.Click = [&] {
            if (action == "grow+picture") {
                form->P.setHeight(90);
                form->P.setWidth(120);
                form->P.setPicture(filled(4, 4, Qt::blue));
                settle();
            } else if (action == "refresh") {
                form->P.Refresh();
            } else if (action == "picture+box") {
                form->P.setPicture(filled(4, 4, Qt::green));
                MsgBox("x");
            } else if (action == "move") {
                form->P.setLeft(30);
                settle();
            } else if (action == "cls") {
                form->P.Cls();
                QCOMPARE(form->P.picture().handle(), handle);
            }
        };
        form->Cmd.userClick();
        QCOMPARE(form->log, during);
        form->log.clear();
        // Both expose rows send one expose over the rectangle covering P and Q; the "own" row
        // first reports a window of ours closing over that area, widened by 5 pixels each side and
        // in global coordinates, so that exposure raises no Paint.
        if (action.endsWith("expose")) {
            if (action.startsWith("own"))
                paint::ownWindowClosed(QRect(window->mapToGlobal(both.topLeft()) - QPoint(5, 5), both.size() + QSize(10, 10)));
            QExposeEvent e { QRegion(both) };
            QCoreApplication::sendEvent(window, &e);
        }
        // Settle, a short wait and settle again give a Paint held back to the event loop every
        // chance to arrive before the log is compared.
        settle();
        QTest::qWait(20);
        settle();
        QCOMPARE(form->log, after);
    }

    // A box that closes takes its marks with it.
    void paintNoneAfterTheBoxCloses()
    {
        form = std::make_unique<PictureForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        settle();
        // A new height marks P for Paint; destroying the form before the event loop runs must drop
        // that mark along with the box.
        form->P.setHeight(50);
        QVERIFY(paint::marked(&form->P));
        form.reset();
        settle(); // nothing left to raise Paint on
    }

    void commonDialog()
    {
        testing::DialogStand dialogs;
        CommonDialog d(nullptr, "CommonDialog1");
        d.setDialogTitle("(ビットマップ、アイコン、メタファイルの読み込み");
        d.setInitDir("c:\\Windows");
        d.setFilter("すべてのファイル(*.*)|*.*|ビットマップ|*.bmp;*.ico");
        d.setFilterIndex(2);
        d.setFlags(cdlOFNHideReadOnly);
        // One answer per ShowOpen: a chosen file first, then nullopt twice, which the dialog
        // service treats as Cancel.
        dialogs.dialogs().answers = { QStringLiteral("/tmp/any.bmp"), std::nullopt, std::nullopt };

        QVERIFY(d.ShowOpen());
        QCOMPARE(d.fileName(), QString("/tmp/any.bmp"));
        const FileDialogRequest& r = dialogs.dialogs().shown.at(0);
        QCOMPARE(r.title, QString("(ビットマップ、アイコン、メタファイルの読み込み"));
        // "c:\\Windows" was mapped onto data/, whose folder is named in lower case, and equals
        // what localFileName gives for the same name.
        QCOMPARE(QDir(r.folder).dirName(), QString("windows")); // mapped onto data/
        QCOMPARE(r.folder, localFileName("c:\\Windows"));
        // The filter string alternates description and pattern, giving two filters; ";" splits the
        // second one's patterns into two.
        QCOMPARE(int(r.filters.size()), 2);
        QCOMPARE(r.filters[1].patterns, (QStringList { "*.bmp", "*.ico" }));
        QCOMPARE(r.filterIndex, 2);

        // Cancel keeps the name; with CancelError it is error 32755.
        QVERIFY(!d.ShowOpen());
        QCOMPARE(d.fileName(), QString("/tmp/any.bmp"));
        // With CancelError set, Cancel becomes error 32755, and fileName still keeps the last
        // chosen file.
        d.setCancelError(true);
        QVERIFY(!guarded([&] { d.ShowOpen(); }));
        QCOMPARE(shownErrors().back().number, 32755);
        QCOMPARE(d.fileName(), QString("/tmp/any.bmp"));
    }

    // The open dialog names what a folder holds from the names alone: a picture's bytes under a
    // name that says otherwise are never looked into.
    void openDialogTypesByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("looksLike"); // the type the name alone stands for
        QTest::newRow("picture bytes without an extension") << "picture" << "application/octet-stream";
        QTest::newRow("picture bytes named as text") << "picture.txt" << "text/plain";
    }
    void openDialogTypesByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, looksLike);
        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // PNG bytes under a name with no extension, or one that says text, to show the dialog
        // judges by name only.
        filled(4, 4, Qt::red).save(&file, "PNG");
        file.close();
        const QMimeType expected = QMimeDatabase().mimeTypeForName(looksLike);
        // The dialog that QtFileDialogs shows is asked, as it stands open.
        QString typeShown;
        // The zero timer fires once the dialog's own loop runs; if openBox returns no QFileDialog,
        // typeShown stays empty and the final compare fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(vb::openBox());
            if (!dialog)
                return;
            if (QAbstractFileIconProvider* icons = dialog->iconProvider())
                typeShown = icons->type(QFileInfo(file.fileName()));
            dialog->reject();
        });
        FileDialogRequest request;
        request.folder = folder.path();
        // The rejected dialog yields nullopt.
        QCOMPARE(QtFileDialogs().open(request), std::nullopt);
        // The shown type must equal the MIME comment for the type the name alone implies.
        QCOMPARE(typeShown, expected.comment());
    }

    void fileFilters_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        // "*.*" also matches a name that contains no dot.
        QTest::newRow("*.* takes a name without a dot") << "*.*" << "README" << true;
        QTest::newRow("*.* takes a dotted name") << "*.*" << "a.bmp" << true;
        QTest::newRow("extension, any case") << "*.bmp" << "A.BMP" << true;
        QTest::newRow("other extension") << "*.bmp" << "a.ico" << false;
    }
    void fileFilters()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(fileFilterMatches(pattern, name), matches);
    }

    // OLEDragMode 1 on a picture box: press and move past the drag distance drag its picture; drop
    // mode 2 takes it without a target event; a text or a box without a picture changes nothing.
    void oleAutomatic_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("taken");
        QTest::newRow("picture onto drop mode 2")
            << "P" << QStringList { "P.OLEStartDrag", "Q.Change", "P.OLECompleteDrag(2)" } << true;
        QTest::newRow("a press without a move drags nothing") << "P still" << QStringList {} << false;
        QTest::newRow("a box without a picture drags nothing, which the target refuses")
            << "P empty" << QStringList { "P.OLEStartDrag", "P.OLECompleteDrag(0)" } << false;
        QTest::newRow("text from another program: refused, no event") << "outside text" << QStringList {} << false;
        QTest::newRow("PNG bytes from another program") << "outside png" << QStringList { "Q.Change" } << true;
    }
    void oleAutomatic()
    {
        QFETCH(QString, what);
        QFETCH(QStringList, expected);
        QFETCH(bool, taken);
        // The session lets the test drive drags through script instead of a real drag loop.
        script::Session session;
        form = std::make_unique<PictureForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form->widget()));
        form->P.setOLEDragMode(vbOLEDragAutomatic);
        form->Q.setOLEDropMode(vbOLEDropAutomatic);
        if (what != "P empty")
            form->P.setPicture(filled(6, 6, Qt::red));
        const Picture before = form->Q.picture();
        form->log.clear();
        // Stays -1 for drags started in P; only outside drags report an effect, checked at the
        // end.
        int effect = -1;
        if (what.startsWith("P")) {
            QWidget* w = form->P.widget();
            testing::press(w, Qt::LeftButton, QPoint(5, 5));
            // The one pixel move of the "P still" row stays under the drag distance, so no drag
            // starts and no drop is made.
            testing::move(w, what == "P still" ? QPoint(6, 5) : QPoint(40, 30), Qt::LeftButton);
            // The drop happens while the button is still down; the release after it only ends the
            // press.
            if (script::dragging())
                script::drop(&form->Q);
            testing::release(w, Qt::LeftButton, QPoint(40, 30));
        } else if (what == "outside text") {
            effect = script::OutsideDrag::text("abc").drop(&form->Q);
        } else {
            auto drag = script::OutsideDrag::imageBytes(filled(3, 3, Qt::green));
            effect = drag.drop(&form->Q);
            QCOMPARE(form->Q.picture().image().pixelColor(1, 1), QColor(Qt::green));
        }
        QCOMPARE(form->log, expected);
        QCOMPARE(form->Q.picture().handle() != before.handle(), taken);
        // After P's drag, Q holds the very picture P started with: the handle logged in
        // OLEStartDrag, P's and Q's all match.
        if (what == "P") {
            QCOMPARE(form->started.handle(), form->P.picture().handle()); // the data is the box's picture
            QCOMPARE(form->Q.picture().handle(), form->P.picture().handle());
        }
        // When an outside drag ran, a nonzero effect must go with the picture being taken and zero
        // with refusal.
        if (effect >= 0)
            QCOMPARE(effect != 0, taken);
    }

    // A bitmap from another program is one picture, with one Handle, for the whole drag.
    void outsideBitmapKeepsItsHandle()
    {
        script::Session session;
        form = std::make_unique<PictureForm>();
        form->Show();
        form->Q.setOLEDropMode(vbOLEDropManual);
        QList<qint32> handles;
        // Reads the handle of the offered bitmap at each OLEDragOver and at the drop, making three
        // entries for two moves and one drop.
        auto take = [&](DataObject& d) { handles << qvariant_cast<Picture>(d.GetData(vbCFBitmap)).handle(); };
        form->Q.OLEDragOver = [&](DataObject& d, int&, int, int, Single, Single, int) { take(d); };
        form->Q.OLEDragDrop = [&](DataObject& d, int&, int, int, Single, Single) { take(d); };
        auto drag = script::OutsideDrag::image(filled(3, 3, Qt::blue));
        drag.moveOver(&form->Q);
        drag.moveOver(&form->Q, QPoint(2, 2));
        drag.drop(&form->Q);
        QCOMPARE(handles.size(), 3);
        QVERIFY(handles[0] != 0);
        QCOMPARE(handles[1], handles[0]);
        QCOMPARE(handles[2], handles[0]);
        // A second drag of an identical image must hand out a new handle; handles.last comes from
        // its drop.
        auto next = script::OutsideDrag::image(filled(3, 3, Qt::blue));
        next.drop(&form->Q);
        QVERIFY(handles.last() != handles[0]); // a new drag, a new picture
    }

private:
    // Both are made anew in each test that needs them; cleanup resets them in this order.
    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<PictureForm> form;
};

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
