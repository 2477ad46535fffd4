// The sheet program's window and its answers, in this process: what links see of cells, what
// the user's typing does to them, which commands it carries out, and what the status line says.
#include "linkclient.h"
#include "linkfailure.h"
#include "rawlinkclient.h"
#include "sheetwindow.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vb::link;
using testing::failureOf;
using sheet::CellRef;
using sheet::SheetWindow;

namespace {

// Collects the events of one link as strings in arrival order, so a test can compare a whole
// sequence at once; attach replaces the link's five handlers with loggers.
struct Recorder {
    QStringList events;
    void attach(LinkClient& c)
    {
        c.LinkOpen = [this](int&) { events << QStringLiteral("open"); };
        c.LinkClose = [this] { events << QStringLiteral("close"); };
        c.LinkError = [this](int e) { events << QStringLiteral("error %1").arg(e); };
        c.LinkNotify = [this] { events << QStringLiteral("notify"); };
        // A picture is logged by its size only, text as "data " plus the text, so a link to an
        // empty cell logs "data " with its trailing blank, as the expected lists spell it.
        c.dataArrived = [this](const LinkValue& v) {
            events << (v.format == LinkFormat::Picture ? QStringLiteral("picture %1x%2").arg(v.picture.width()).arg(v.picture.height())
                                                       : QStringLiteral("data ") + v.text);
        };
    }
};

// A sheet whose answer to an opening is held up, as a box of a source holds its answer up.
class HeldSheet : public SheetWindow {
public:
    // Runs at most once: std::exchange empties it before the call, so a later opening, or one
    // started from inside the hold, goes straight to the normal answer.
    std::function<void()> whileOpening;
    bool openConversation(const LinkConversation& c) override
    {
        if (auto hold = std::exchange(whileOpening, {}))
            hold();
        // After the hold the base class answers the opening as usual, so the test sees what the
        // sheet does when its client has already gone.
        return SheetWindow::openConversation(c);
    }
};

} // namespace

// Each test gets a fresh SheetWindow serving under "Excel" from init, destroyed again in cleanup,
// so links and cell contents never carry over between tests.
class TestSheet : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<SheetWindow> m_window;

    // Topic and item are set before the mode because setting the mode is what opens the link;
    // topicsAndItems shows an opening failure coming from setMode. Defaults are Sheet1, cell R1C1.
    void link(LinkClient& c, int mode, const QString& topic = "Excel|Sheet1", const QString& item = "R1C1")
    {
        c.setTopic(topic);
        c.setItem(item);
        c.setMode(mode);
    }

private slots:
    // Runs once before the first init, so every window of the run already sees this directory,
    // which goes away with the test object.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit()); }

    void init()
    {
        m_window = std::make_unique<SheetWindow>();
        // Anything but Listening would leave every LinkClient below with nobody to open to.
        QCOMPARE(m_window->serve("Excel"), LinkServer::ListenResult::Listening);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // Four links watch the typing: one of each mode on R1C1 and an automatic one on R1C2, which
    // must hear only its opening value.
    void typingReachesTheLinksOfThatCell()
    {
        LinkClient automatic, notify, manual, elsewhere;
        Recorder ra, rn, rm, re;
        ra.attach(automatic);
        rn.attach(notify);
        rm.attach(manual);
        re.attach(elsewhere);
        link(automatic, LinkModeAutomatic);
        link(notify, LinkModeNotify);
        link(manual, LinkModeManual);
        link(elsewhere, LinkModeAutomatic, "Excel|Sheet1", "R1C2");

        QTableWidget* grid = m_window->grid(0);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        grid->setFocus();
        // Row 0, column 0 of the grid is cell R1C1, the cell the first three links watch.
        grid->setCurrentCell(0, 0);
        // The first key opens the cell's editor, which takes the rest.
        QTest::keyClick(grid, 'h');
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid);
        QTest::keyClicks(editor, "ello");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_window->cellText(0, { 1, 1 }), QStringLiteral("hello"));
        // The automatic link hears the empty cell at its opening, then the typed text; the notify
        // link only hears that the cell changed.
        QTRY_COMPARE(ra.events, (QStringList { "open", "data ", "data hello" }));
        QTRY_COMPARE(rn.events, (QStringList { "open", "notify" }));
        // A short wait so that a message that should not come has time to arrive before its
        // absence is checked.
        QTest::qWait(50);
        QCOMPARE(rm.events, QStringList { "open" });
        QCOMPARE(re.events, (QStringList { "open", "data " }));
        QVERIFY2(m_window->statusText().contains("R1C1"), qPrintable(m_window->statusText()));

        // Only a request brings the new text to the notify link.
        notify.request();
        QCOMPARE(rn.events.last(), QStringLiteral("data hello"));
    }

    void pokedTextIsKeptAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("formula") << "=1+1";
        QTest::newRow("function") << "@SUM(R1C1:R2C2)";
        QTest::newRow("markup") << "<b>bold</b>";
        QTest::newRow("lines") << "one\r\ntwo";
        QTest::newRow("japanese") << "日本語のテキスト";
        QTest::newRow("empty") << "";
    }

    void pokedTextIsKeptAsPlainText()
    {
        QFETCH(QString, text);
        LinkClient poker, watcher;
        Recorder rw;
        rw.attach(watcher);
        link(watcher, LinkModeAutomatic, "Excel|Sheet2", "R3C4");
        // Zero-based row 2, column 3 is R3C4; the cell starts non-empty so the empty row also
        // proves the poke overwrote it.
        m_window->grid(1)->setItem(2, 3, new QTableWidgetItem("before"));
        // Topic and item in other case than the watcher's must reach the same cell.
        link(poker, LinkModeManual, "Excel|sheet2", "r3c4");
        poker.poke(text);
        QCOMPARE(m_window->cellText(1, { 3, 4 }), text);
        // An empty poke is not required to mention the cell on the status line.
        if (!text.isEmpty())
            QVERIFY2(m_window->statusText().contains("Sheet2!R3C4"), qPrintable(m_window->statusText()));
        QTRY_COMPARE(rw.events.last(), QStringLiteral("data ") + text);
    }

    void executeSelectsOnlyExactSelectCommands_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("command");
        // Row and column are one-based, as in the command; the grid below is zero-based, so R2C3
        // expects current row 1, column 2.
        QTest::addColumn<int>("sheet");   // -1: refused
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("R2C3 on Sheet1") << "Excel|Sheet1" << "[SELECT(\"R2C3\")]" << 0 << 2 << 3;
        // With R1C257 refused in topicsAndItems, these rows place the sheet's edge at row 1000 and
        // column 256.
        QTest::newRow("R1000C256 on Sheet3") << "Excel|Sheet3" << "[SELECT(\"R1000C256\")]" << 2 << 1000 << 256;
        QTest::newRow("lower-case select") << "Excel|Sheet1" << "[select(\"R2C3\")]" << -1 << 0 << 0;
        QTest::newRow("no quotes") << "Excel|Sheet1" << "[SELECT(R2C3)]" << -1 << 0 << 0;
        QTest::newRow("row 0") << "Excel|Sheet1" << "[SELECT(\"R0C1\")]" << -1 << 0 << 0;
        QTest::newRow("outside the sheet") << "Excel|Sheet1" << "[SELECT(\"R1001C1\")]" << -1 << 0 << 0;
        QTest::newRow("A1 notation") << "Excel|Sheet1" << "[SELECT(\"A1\")]" << -1 << 0 << 0;
        QTest::newRow("a second command") << "Excel|Sheet1" << "[SELECT(\"R2C3\")][QUIT()]" << -1 << 0 << 0;
        QTest::newRow("another command") << "Excel|Sheet1" << "[QUIT()]" << -1 << 0 << 0;
        QTest::newRow("blank after") << "Excel|Sheet1" << "[SELECT(\"R2C3\")] " << -1 << 0 << 0;
        QTest::newRow("empty") << "Excel|Sheet1" << "" << -1 << 0 << 0;
    }

    void executeSelectsOnlyExactSelectCommands()
    {
        QFETCH(QString, topic);
        QFETCH(QString, command);
        QFETCH(int, sheet);
        QFETCH(int, row);
        QFETCH(int, column);
        m_window->tabs()->setCurrentIndex(1);
        // A refused command must leave this second sheet and its cell (4,4) current.
        m_window->grid(1)->setCurrentCell(4, 4);
        LinkClient c;
        link(c, LinkModeManual, topic);
        // failureOf gives 0 when the call goes through, else the link failure's number; 285 is
        // what every refused command here yields.
        const int failure = failureOf([&] { c.execute(command); });
        if (sheet < 0) {
            QCOMPARE(failure, 285);
            QCOMPARE(m_window->tabs()->currentIndex(), 1);
            QCOMPARE(m_window->grid(1)->currentRow(), 4);
            QVERIFY2(m_window->statusText().contains("実行できません"), qPrintable(m_window->statusText()));
        } else {
            QCOMPARE(failure, 0);
            QCOMPARE(m_window->tabs()->currentIndex(), sheet);
            QCOMPARE(m_window->grid(sheet)->currentRow(), row - 1);
            QCOMPARE(m_window->grid(sheet)->currentColumn(), column - 1);
        }
    }

    // Opening checks only the topic (282 for a sheet or book that is not there); the item is
    // checked when it is used, with 285.
    void topicsAndItems_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("openFailure");
        QTest::addColumn<int>("requestFailure");
        QTest::newRow("Sheet3 R5C6") << "Excel|Sheet3" << "R5C6" << 0 << 0;
        QTest::newRow("names without case") << "EXCEL|sheet1" << "r1c1" << 0 << 0;
        QTest::newRow("Sheet4") << "Excel|Sheet4" << "R1C1" << 282 << 0;
        QTest::newRow("Sheet0") << "Excel|Sheet0" << "R1C1" << 282 << 0;
        QTest::newRow("a book") << "Excel|Book1" << "R1C1" << 282 << 0;
        QTest::newRow("row 0") << "Excel|Sheet1" << "R0C1" << 0 << 285;
        QTest::newRow("column past the end") << "Excel|Sheet1" << "R1C257" << 0 << 285;
        QTest::newRow("A1 notation") << "Excel|Sheet1" << "A1" << 0 << 285;
        QTest::newRow("a range") << "Excel|Sheet1" << "R1C1:R2C2" << 0 << 285;
        QTest::newRow("no item") << "Excel|Sheet1" << "" << 0 << 285;
    }

    void topicsAndItems()
    {
        QFETCH(QString, topic);
        QFETCH(QString, item);
        QFETCH(int, openFailure);
        QFETCH(int, requestFailure);
        LinkClient c;
        c.setTopic(topic);
        c.setItem(item);
        QCOMPARE(failureOf([&] { c.setMode(LinkModeManual); }), openFailure);
        if (openFailure)
            return;
        QCOMPARE(failureOf([&] { c.request(); }), requestFailure);
        QCOMPARE(failureOf([&] { c.poke(QStringLiteral("x")); }), requestFailure);
        // An automatic link on an item that is no cell is refused at once.
        QCOMPARE(failureOf([&] { c.setMode(LinkModeAutomatic); }), requestFailure);
    }

    // Two links on R2C2: one in picture format, automatic, and one in notify mode that watches the
    // cell's text.
    void picturesAreShownAtTheirCell()
    {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        LinkClient pictureLink, textLink, sender;
        pictureLink.setFormat(LinkFormat::Picture);
        Recorder rp, rt;
        rp.attach(pictureLink);
        rt.attach(textLink);
        link(pictureLink, LinkModeAutomatic, "Excel|Sheet1", "R2C2");
        link(textLink, LinkModeNotify, "Excel|Sheet1", "R2C2");
        // The cell holds no picture yet, so the automatic picture link gets nothing at its
        // opening.
        QCOMPARE(rp.events, QStringList { "open" });  // no picture there yet
        link(sender, LinkModeManual, "Excel|Sheet1", "R2C2");
        sender.send(picture);

        // Zero-based (1,1) is R2C2; the picture shows as the item's decoration.
        QTableWidgetItem* cell = m_window->grid(0)->item(1, 1);
        QVERIFY(cell);
        QVERIFY(!cell->data(Qt::DecorationRole).value<QPixmap>().isNull());
        // Converted to the sent image's format so that the comparison is of pixels and not of
        // storage.
        QCOMPARE(m_window->cellPicture(0, { 2, 2 }).convertToFormat(QImage::Format_ARGB32), picture);
        QVERIFY2(m_window->statusText().contains("図"), qPrintable(m_window->statusText()));
        QTRY_COMPARE(rp.events, (QStringList { "open", "picture 32x32" }));
        QTest::qWait(50);
        // A picture leaves the cell's text as it was, so the notify link stays silent.
        QCOMPARE(rt.events, QStringList { "open" });  // the cell's text did not change
    }

    // A client that leaves before the sheet has answered its opening: nothing is written to the
    // connection that went, the status line says the conversation ended, and the sheet serves on.
    void clientLeavesBeforeTheOpeningIsAnswered()
    {
        // The window from init is destroyed first, so the held sheet is the only one serving under
        // "Excel".
        m_window.reset();
        auto* held = new HeldSheet;
        m_window.reset(held);
        QCOMPARE(held->serve("Excel"), LinkServer::ListenResult::Listening);
        testing::RawLinkClient raw;
        QVERIFY(raw.connect(QStringLiteral("Excel")));
        bool left = false;
        // The hold drops the raw connection and waits inside openConversation, so the sheet's
        // answer finds its client gone.
        held->whileOpening = [&] {
            left = true;
            raw.socket.abort();
            QTest::qWait(100);
        };
        // A bare initiate message is what reaches openConversation and so sets off the hold.
        raw.send(Message::initiate(QStringLiteral("Sheet1")));
        QTRY_VERIFY(left);
        QTRY_COMPARE(held->statusText(), QStringLiteral("Sheet1 との DDE 通信が終わりました。"));
        // A normal link opening afterwards shows the sheet kept serving.
        LinkClient c;
        link(c, LinkModeManual);
        QVERIFY(c.isOpen());
    }

    void closingTheWindowEndsEveryConversation()
    {
        LinkClient a, b;
        Recorder ra, rb;
        ra.attach(a);
        rb.attach(b);
        link(a, LinkModeAutomatic);
        link(b, LinkModeManual, "Excel|Sheet2");
        m_window->close();
        // Both links, automatic and manual, hear close when the window closes.
        QTRY_COMPARE(ra.events.last(), QStringLiteral("close"));
        QTRY_COMPARE(rb.events.last(), QStringLiteral("close"));
        // After the close a poke fails at once with 293, the number for no conversation.
        QCOMPARE(failureOf([&] { b.poke(QStringLiteral("x")); }), 293);
    }
};

QTEST_MAIN(TestSheet)
#include "test_sheet.moc"
