// Link conversations against a server in this process: opening and closing, retargeting, the
// three link modes, the four methods, timeouts, and who may connect.
#include "linkclient.h"
#include "linkfailure.h"
#include "rawlinkclient.h"
#include "linkserver.h"
#include "protocol.h"
#include "spreadsheet.h"
#include "transport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vb::link;
using testing::failureOf;

namespace {

// A source with two worksheets of cells, recording what it is asked.
class TestSource : public LinkSource {
public:
    LinkServer server { this };
    QSet<QString> topics { QStringLiteral("Sheet1"), QStringLiteral("Sheet2") };
    QHash<QString, LinkValue> cells;  // "Sheet1!R1C1"
    QStringList log;
    std::function<void(const PeerCredentials&)> peerSeen;

    void set(const QString& topic, const QString& item, const LinkValue& v)
    {
        cells[topic + u'!' + item] = v;
        server.itemChanged(topic, item);
    }
    static bool validItem(const QString& item) { return QRegularExpression(QStringLiteral("^R\\d+C\\d+$")).match(item).hasMatch(); }

    bool openConversation(const LinkConversation& c) override
    {
        answering(QStringLiteral("initiate"));
        if (peerSeen)
            peerSeen(c.peer);
        if (!topics.contains(c.topic))
            return false;
        log << QStringLiteral("open ") + c.topic;
        return true;
    }
    void conversationClosed(const LinkConversation& c) override { log << QStringLiteral("close ") + c.topic; }
    LinkReply request(const LinkConversation& c, const QString& item, LinkFormat) override
    {
        answering(QStringLiteral("request"));
        if (!validItem(item))
            return LinkReply::refuse(QStringLiteral("no item ") + item);
        return LinkReply::accept(cells.value(c.topic + u'!' + item, LinkValue::ofText({})));
    }
    LinkReply advise(const LinkConversation& c, const QString& item, int mode, LinkFormat f) override
    {
        answering(QStringLiteral("advise"));
        log << QStringLiteral("advise %1 %2").arg(item).arg(mode);
        return request(c, item, f);
    }
    LinkReply poke(const LinkConversation& c, const QString& item, const LinkValue& v) override
    {
        answering(QStringLiteral("poke"));
        if (!validItem(item))
            return LinkReply::refuse(QStringLiteral("no item ") + item);
        cells[c.topic + u'!' + item] = v;
        return LinkReply::accept();
    }
    LinkReply execute(const LinkConversation&, const QString& command) override
    {
        answering(QStringLiteral("execute"));
        log << QStringLiteral("execute ") + command;
        return command == QLatin1String("[OK]") ? LinkReply::accept() : LinkReply::refuse(QStringLiteral("unknown command"));
    }
    int count(const QString& entry) const { return int(log.count(entry)); }

    // Runs inside the next answer of the kind named, as a message box of the program would.
    QString waitIn;
    std::function<void()> whileAnswering;
    void answering(const QString& kind)
    {
        if (kind != waitIn || !whileAnswering)
            return;
        waitIn.clear();
        whileAnswering();
    }
};

// Everything a client raises, in order.
struct Recorder {
    QStringList events;
    QList<LinkValue> values;
    int cancel { 0 };

    void attach(LinkClient& c)
    {
        c.LinkOpen = [this](int& cancelArg) { events << QStringLiteral("open"); cancelArg = cancel; };
        c.LinkClose = [this] { events << QStringLiteral("close"); };
        c.LinkError = [this](int e) { events << QStringLiteral("error %1").arg(e); };
        c.LinkNotify = [this] { events << QStringLiteral("notify"); };
        c.dataArrived = [this](const LinkValue& v) {
            values << v;
            events << (v.format == LinkFormat::Picture ? QStringLiteral("picture") : QStringLiteral("data ") + v.text);
        };
    }
};

// Runs `f` on leaving the scope, also when a check fails on the way.
template <typename F>
struct Finally {
    F f;
    ~Finally() { f(); }
};
template <typename F>
Finally(F) -> Finally<F>;

// The warnings said while it lives, kept instead of printed.
struct CaughtWarnings {
    static inline QStringList lines;
    QtMessageHandler previous;

    CaughtWarnings()
    {
        lines.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
            if (type == QtWarningMsg)
                lines << m;
        });
    }
    ~CaughtWarnings() { qInstallMessageHandler(previous); }
};

QImage testPicture()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    image.setPixel(3, 2, qRgba(250, 0, 0, 255));
    return image;
}

} // namespace

class TestLink : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtimeDir;
    std::unique_ptr<TestSource> m_source;

    void openLink(LinkClient& c, int mode, const QString& topic = QStringLiteral("Test|Sheet1"),
                  const QString& item = QStringLiteral("R1C1"))
    {
        c.setTopic(topic);
        c.setItem(item);
        c.setMode(mode);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_runtimeDir.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit());
    }

    void init()
    {
        m_source = std::make_unique<TestSource>();
        QCOMPARE(m_source->server.listen(QStringLiteral("Test")), LinkServer::ListenResult::Listening);
    }

    void cleanup() { m_source.reset(); }

    void openAndClose()
    {
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeManual);
        QVERIFY(c.isOpen());
        QCOMPARE(c.mode(), int(LinkModeManual));
        QCOMPARE(r.events, QStringList { "open" });
        QCOMPARE(m_source->log, QStringList { "open Sheet1" });

        c.setMode(LinkModeNone);
        QVERIFY(!c.isOpen());
        QCOMPARE(r.events, (QStringList { "open", "close" }));
        QTRY_COMPARE(m_source->log, (QStringList { "open Sheet1", "close Sheet1" }));
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("refusePeers");
        QTest::addColumn<int>("number");
        QTest::newRow("no such program") << "Nobody|Sheet1" << 2 << false << 282;
        QTest::newRow("topic not served") << "Test|Sheet9" << 2 << false << 282;
        QTest::newRow("no bar in the topic") << "TestSheet1" << 2 << false << 282;
        QTest::newRow("empty topic") << "" << 1 << false << 282;
        QTest::newRow("peer refused") << "Test|Sheet1" << 2 << true << 282;
        QTest::newRow("mode out of range") << "Test|Sheet1" << 4 << false << 380;
        QTest::newRow("negative mode") << "Test|Sheet1" << -1 << false << 380;
    }

    void openFailures()
    {
        QFETCH(QString, topic);
        QFETCH(int, mode);
        QFETCH(bool, refusePeers);
        QFETCH(int, number);
        if (refusePeers)
            m_source->server.setPeerFilter([](const PeerCredentials&) { return false; });
        LinkClient c;
        Recorder r;
        r.attach(c);
        c.setTopic(topic);
        c.setItem(QStringLiteral("R1C1"));
        QElapsedTimer clock;
        clock.start();
        QString message;
        QCOMPARE(failureOf([&] { c.setMode(mode); }, &message), number);
        // Nobody was started, so nobody is waited for.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!message.isEmpty());
        QCOMPARE(c.mode(), 0);
        QVERIFY(!c.isOpen());
        QVERIFY(r.events.isEmpty());
        QVERIFY(!m_source->log.contains("open Sheet1"));
    }

    void cancelInLinkOpenRefusesTheConversation()
    {
        LinkClient c;
        Recorder r;
        r.cancel = 1;
        r.attach(c);
        openLink(c, LinkModeAutomatic);
        QCOMPARE(c.mode(), 0);
        QVERIFY(!c.isOpen());
        QCOMPARE(r.events, QStringList { "open" });  // no data, no LinkClose
        QTRY_VERIFY(m_source->log.contains("close Sheet1"));
    }

    void automaticLinkFollowsItsCell()
    {
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("abc"));
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeAutomatic);
        // The data arrives inside the assignment, after LinkOpen.
        QCOMPARE(r.events, (QStringList { "open", "data abc" }));

        m_source->set("Sheet1", "R1C1", LinkValue::ofText("xyz"));
        QTRY_COMPARE(r.events, (QStringList { "open", "data abc", "data xyz" }));
        m_source->set("Sheet1", "R1C2", LinkValue::ofText("other cell"));
        m_source->set("Sheet2", "R1C1", LinkValue::ofText("other sheet"));
        QTest::qWait(100);
        QCOMPARE(r.events.size(), 3);
    }

    void notifyLinkIsToldAndRequests()
    {
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("before"));
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeNotify);
        QCOMPARE(r.events, QStringList { "open" });
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("after"));
        QTRY_COMPARE(r.events, (QStringList { "open", "notify" }));
        c.request();
        QCOMPARE(r.events, (QStringList { "open", "notify", "data after" }));
    }

    void modeChangesKeepTheConversation()
    {
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("v1"));
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeManual);
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("v2"));
        QTest::qWait(50);
        QCOMPARE(r.events, QStringList { "open" });  // a manual link hears nothing

        c.setMode(LinkModeAutomatic);
        QCOMPARE(r.events, (QStringList { "open", "data v2" }));
        c.setMode(LinkModeNotify);
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("v3"));
        QTRY_COMPARE(r.events, (QStringList { "open", "data v2", "notify" }));
        c.setMode(LinkModeManual);
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("v4"));
        QTest::qWait(50);
        QCOMPARE(r.events.size(), 3);
        QCOMPARE(m_source->count("open Sheet1"), 1);
        QVERIFY(!m_source->log.contains("close Sheet1"));
    }

    void topicChangeMovesTheLinkSilently()
    {
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("one"));
        m_source->set("Sheet2", "R1C1", LinkValue::ofText("two"));
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeAutomatic);
        c.setTopic("Test|Sheet2");
        QCOMPARE(r.events, (QStringList { "open", "data one", "data two" }));
        QTRY_VERIFY(m_source->log.contains("close Sheet1"));
        QCOMPARE(m_source->count("open Sheet2"), 1);

        m_source->set("Sheet1", "R1C1", LinkValue::ofText("not for us"));
        m_source->set("Sheet2", "R1C1", LinkValue::ofText("two again"));
        QTRY_COMPARE(r.events.last(), QStringLiteral("data two again"));
        QCOMPARE(r.events.size(), 4);

        // A topic nobody serves: the assignment fails and the link stays where it was.
        QString why;
        QCOMPARE(failureOf([&] { c.setTopic("Test|Sheet9"); }, &why), 282);
        // The box says why in the lessons' language: no word of English beside the names.
        QCOMPARE(why, QStringLiteral("アプリケーション Test がトピック Sheet9 の DDE 通信に応答しません (トピック Sheet9 はありません)。"));
        QCOMPARE(c.topic(), QStringLiteral("Test|Sheet2"));
        m_source->set("Sheet2", "R1C1", LinkValue::ofText("still here"));
        QTRY_COMPARE(r.events.last(), QStringLiteral("data still here"));
        QVERIFY(!r.events.contains("close"));
    }

    void itemChangeMovesTheLink()
    {
        m_source->set("Sheet1", "R2C2", LinkValue::ofText("b2"));
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeAutomatic);
        c.setItem("R2C2");
        QCOMPARE(r.events, (QStringList { "open", "data ", "data b2" }));
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("old item"));
        m_source->set("Sheet1", "R2C2", LinkValue::ofText("new item"));
        QTRY_COMPARE(r.events.last(), QStringLiteral("data new item"));
        QCOMPARE(r.events.size(), 4);

        QCOMPARE(failureOf([&] { c.setItem("nonsense"); }), 285);
        QCOMPARE(c.item(), QStringLiteral("R2C2"));

        // A manual link takes any item; only its methods ask the server.
        c.setMode(LinkModeManual);
        c.setItem("nonsense");
        QCOMPARE(failureOf([&] { c.request(); }), 285);
    }

    void methods()
    {
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeManual, "Test|Sheet1", "R3C4");

        c.execute("[OK]");
        QString message;
        QCOMPARE(failureOf([&] { c.execute("[NO]"); }, &message), 285);
        QVERIFY2(message.contains("unknown command"), qPrintable(message));
        QCOMPARE(m_source->log.mid(1), (QStringList { "execute [OK]", "execute [NO]" }));

        // Poked text is kept as it came, never read as a formula.
        c.poke(QStringLiteral("=1+1\r\n日本語"));
        QCOMPARE(m_source->cells.value("Sheet1!R3C4").text, QStringLiteral("=1+1\r\n日本語"));
        c.request();
        QCOMPARE(r.events.last(), QStringLiteral("data =1+1\r\n日本語"));

        c.send(testPicture());
        const LinkValue sent = m_source->cells.value("Sheet1!R3C4");
        QCOMPARE(sent.format, LinkFormat::Picture);
        QCOMPARE(sent.picture.convertToFormat(QImage::Format_ARGB32), testPicture());
    }

    void pictureLink()
    {
        m_source->cells["Sheet1!R1C1"] = LinkValue::ofPicture(testPicture());
        LinkClient c;
        c.setFormat(LinkFormat::Picture);
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeAutomatic);
        QCOMPARE(r.events, (QStringList { "open", "picture" }));
        QCOMPARE(r.values.last().picture.convertToFormat(QImage::Format_ARGB32), testPicture());
        // Text where a picture is expected cannot be shown: LinkError, and the link goes on.
        m_source->set("Sheet1", "R1C1", LinkValue::ofText("text"));
        QTRY_COMPARE(r.events.last(), QStringLiteral("error 8"));
        QVERIFY(c.isOpen());
    }

    void methodsNeedAConversation_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("LinkExecute") << 0;
        QTest::newRow("LinkPoke") << 1;
        QTest::newRow("LinkRequest") << 2;
        QTest::newRow("LinkSend") << 3;
    }

    void methodsNeedAConversation()
    {
        QFETCH(int, method);
        LinkClient c;
        c.setTopic("Test|Sheet1");
        c.setItem("R1C1");
        auto run = [&] {
            switch (method) {
            case 0: c.execute("[OK]"); break;
            case 1: c.poke(QStringLiteral("x")); break;
            case 2: c.request(); break;
            default: c.send(testPicture()); break;
            }
        };
        QCOMPARE(failureOf(run), 293);  // never opened
        c.setMode(LinkModeManual);
        QCOMPARE(failureOf(run), 0);
        m_source->server.close();
        QTRY_VERIFY(!c.isOpen());
        QCOMPARE(failureOf(run), 293);  // ended by the server
    }

    void serverEndsEveryConversation()
    {
        LinkClient a, b;
        Recorder ra, rb;
        ra.attach(a);
        rb.attach(b);
        openLink(a, LinkModeAutomatic);
        openLink(b, LinkModeNotify, "Test|Sheet2");
        m_source->server.close();
        QTRY_COMPARE(ra.events.last(), QStringLiteral("close"));
        QTRY_COMPARE(rb.events.last(), QStringLiteral("close"));
        QTest::qWait(50);
        QCOMPARE(ra.events.count("close"), 1);
        QCOMPARE(rb.events.count("close"), 1);
        // The mode keeps its value; assigning it again opens a new conversation once the server is back.
        QCOMPARE(a.mode(), int(LinkModeAutomatic));
        QCOMPARE(failureOf([&] { a.setMode(LinkModeAutomatic); }), 282);
        QCOMPARE(m_source->server.listen("Test"), LinkServer::ListenResult::Listening);
        a.setMode(LinkModeAutomatic);
        QVERIFY(a.isOpen());
        QCOMPARE(ra.events.count("open"), 2);
    }

    void endedConversationClosesOnceWhenReopenedEarly()
    {
        // The server ends the conversation and the client assigns a mode before LinkClose arrives.
        LinkClient c;
        Recorder r;
        r.attach(c);
        openLink(c, LinkModeManual);
        m_source->server.close();
        QCOMPARE(m_source->server.listen("Test"), LinkServer::ListenResult::Listening);
        QTRY_VERIFY(!c.isOpen());
        c.setMode(LinkModeManual);
        QTest::qWait(50);
        QCOMPARE(r.events, (QStringList { "open", "close", "open" }));
    }

    void timeouts()
    {
        const QString dir = linkDirectory();
        // A program that takes the connection and never answers.
        QLocalServer silent;
        QVERIFY(silent.listen(dir + "/silent.sock"));
        QList<QLocalSocket*> keep;
        connect(&silent, &QLocalServer::newConnection, [&] { keep << silent.nextPendingConnection(); });
        // A program that opens the conversation and then never answers.
        QLocalServer slow;
        QVERIFY(slow.listen(dir + "/slow.sock"));
        FrameReader reader;
        connect(&slow, &QLocalServer::newConnection, [&] {
            QLocalSocket* s = slow.nextPendingConnection();
            keep << s;
            connect(s, &QLocalSocket::readyRead, [&reader, s] {
                reader.append(s->readAll());
                while (auto m = reader.next())
                    if (m->kind == MessageKind::Initiate) {
                        Message ack = Message::ack();
                        ack.serial = m->serial;
                        s->write(encodeFrame(ack));
                    }
            });
        });

        LinkClient c;
        c.setTimeout(3);
        c.setTopic("Silent|Sheet1");
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(failureOf([&] { c.setMode(LinkModeManual); }), 282);
        QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));

        c.setTopic("Slow|Sheet1");
        c.setMode(LinkModeManual);
        clock.restart();
        QCOMPARE(failureOf([&] { c.execute("[OK]"); }), 286);
        QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        qDeleteAll(keep);
    }

    void waitsForAProgramJustStarted()
    {
        TestSource late;
        QTimer::singleShot(400, [&] { late.server.listen("Late"); });
        LinkClient c;
        c.setTimeout(50);
        c.setTopic("Late|Sheet1");
        noteProgramStarting("Late");
        QElapsedTimer clock;
        clock.start();
        c.setMode(LinkModeManual);
        QVERIFY(c.isOpen());
        QVERIFY(clock.elapsed() >= 300);

        // Started but never listening: the wait ends with LinkTimeout.
        noteProgramStarting("Never");
        c.setTimeout(5);
        clock.restart();
        QCOMPARE(failureOf([&] { c.setTopic("Never|Sheet1"); }), 282);
        QVERIFY2(clock.elapsed() >= 400 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void serverSeesThePeersCredentials()
    {
        PeerCredentials seen;
        m_source->peerSeen = [&](const PeerCredentials& p) { seen = p; };
        LinkClient c;
        openLink(c, LinkModeManual);
        QCOMPARE(seen.uid, ::geteuid());
        QCOMPARE(seen.pid, ::getpid());
    }

    void linkEventsDoNotRunInsideOneAnother()
    {
        LinkClient a, b;
        Recorder ra;
        ra.attach(a);
        openLink(a, LinkModeAutomatic);
        bool arrivedInside = false;
        b.LinkOpen = [&](int&) {
            // While b's LinkOpen handler runs (as a message box would), a's update must wait.
            m_source->set("Sheet1", "R1C1", LinkValue::ofText("new"));
            QTest::qWait(150);
            arrivedInside = ra.events.contains("data new");
        };
        openLink(b, LinkModeManual);
        QVERIFY(!arrivedInside);
        QTRY_COMPARE(ra.events.last(), QStringLiteral("data new"));
    }

    void secondServerForTheSameName()
    {
        TestSource other;
        QCOMPARE(other.server.listen("TEST"), LinkServer::ListenResult::AlreadyServed);
        m_source->server.close();
        QCOMPARE(other.server.listen("TEST"), LinkServer::ListenResult::Listening);
    }

    void brokenFramesEndTheirConnectionOnly()
    {
        const QString path = linkDirectory() + "/test.sock";
        QLocalSocket raw;
        raw.connectToServer(path);
        QVERIFY(raw.waitForConnected(1000));
        raw.write(QByteArray::fromHex("ffffffff00"));  // a frame larger than any allowed
        raw.flush();
        QTRY_COMPARE(raw.state(), QLocalSocket::UnconnectedState);

        LinkClient c;
        openLink(c, LinkModeManual);
        QVERIFY(c.isOpen());
    }

    void linkDirectoryIsPrivate_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("underRuntimeDir");
        QTest::addColumn<bool>("usable");
        QTest::newRow("private runtime dir") << "private" << true << true;
        QTest::newRow("runtime dir open to others") << "open" << false << true;
        QTest::newRow("our subdirectory open to others") << "open-subdir" << false << false;
        QTest::newRow("our subdirectory a symlink") << "symlink-subdir" << false << false;
    }

    void linkDirectoryIsPrivate()
    {
        QFETCH(QString, setup);
        QFETCH(bool, underRuntimeDir);
        QFETCH(bool, usable);
        QTemporaryDir base;
        QTemporaryDir elsewhere;
        const QByteArray b = base.path().toLocal8Bit();
        if (setup == "open")
            ::chmod(b.constData(), 0755);
        if (setup == "open-subdir") {
            ::mkdir((b + "/vbwatch-link").constData(), 0755);
            ::chmod((b + "/vbwatch-link").constData(), 0755);
        }
        if (setup == "symlink-subdir")
            ::symlink(elsewhere.path().toLocal8Bit().constData(), (b + "/vbwatch-link").constData());
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", b);
        QString error;
        const QString dir = linkDirectory(&error);
        qputenv("XDG_RUNTIME_DIR", saved);
        QCOMPARE(!dir.isEmpty(), usable);
        // A directory that cannot be made private is refused with a reason, and nothing else is.
        QCOMPARE(error.isEmpty(), usable);
        if (!usable) {
            QVERIFY2(error.contains("vbwatch-link"), qPrintable(error));
            // Nothing is put where a symlink points.
            QVERIFY(QDir(elsewhere.path()).isEmpty());
        }
        if (usable) {
            QCOMPARE(dir.startsWith(base.path()), underRuntimeDir);
            struct stat st {};
            QCOMPARE(::lstat(dir.toLocal8Bit().constData(), &st), 0);
            QCOMPARE(st.st_mode & 0777, 0700u);
            QCOMPARE(st.st_uid, ::geteuid());
        }
    }

    void emptyTextsOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("emptyLength");
        QTest::newRow("length 0") << QByteArray::fromHex("00000000");
        QTest::newRow("length 0xFFFFFFFF, as older senders wrote it") << QByteArray::fromHex("ffffffff");
    }
    void emptyTextsOnTheWire()
    {
        QFETCH(QByteArray, emptyLength);
        // What goes out: an empty text is length 0, whatever kind of empty string it was.
        for (const QString& empty : { QString(), QStringLiteral("") }) {
            const QByteArray frame = encodeFrame(Message::execute(empty));
            QCOMPARE(frame.toHex(), QByteArray("00000009" "06" "00000000" "00000000"));
            const QByteArray poke = encodeFrame(Message::poke(QStringLiteral("R1C1"), LinkValue::ofText(empty)));
            QVERIFY2(poke.endsWith(QByteArray::fromHex("0100000000")), poke.toHex().constData());
        }
        // What comes in: both spellings of an empty text are read as one.
        auto frame = [](const QByteArray& body) {
            QByteArray length(4, '\0');
            qToBigEndian<quint32>(quint32(body.size()), length.data());
            return length + body;
        };
        FrameReader reader;
        reader.append(frame(QByteArray::fromHex("0600000007") + emptyLength));
        reader.append(frame(QByteArray::fromHex("0500000008") + emptyLength + QByteArray::fromHex("01") + emptyLength));
        const std::optional<Message> execute = reader.next();
        QVERIFY(execute && execute->kind == MessageKind::Execute);
        QCOMPARE(execute->serial, 7u);
        QVERIFY(execute->text.isEmpty());
        const std::optional<Message> poke = reader.next();
        QVERIFY(poke && poke->kind == MessageKind::Poke);
        QVERIFY(poke->text.isEmpty());
        QCOMPARE(poke->value.format, LinkFormat::Text);
        QVERIFY(poke->value.text.isEmpty());
        QVERIFY(!reader.broken());
        // A length that runs past the frame is no text.
        reader.append(frame(QByteArray::fromHex("0600000009" "00000005" "6162")));
        QVERIFY(!reader.next());
        QVERIFY(reader.broken());
    }

    // A client that goes away while the source's answer runs an event loop (a message box of the
    // program): nothing is written to its connection, and the server goes on serving.
    void clientLeavesWhileTheSourceAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : { "initiate", "advise", "request", "poke", "execute" })
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void clientLeavesWhileTheSourceAnswers()
    {
        QFETCH(QString, kind);
        testing::RawLinkClient raw;
        QVERIFY(raw.connect(QStringLiteral("Test")));
        if (kind != "initiate")
            QVERIFY(raw.open(QStringLiteral("Sheet1")));
        bool ran = false;
        m_source->waitIn = kind;
        m_source->whileAnswering = [&] {
            ran = true;
            raw.socket.abort();
            QTest::qWait(100);
        };
        const QString item = QStringLiteral("R1C1");
        raw.send(kind == "initiate" ? Message::initiate(QStringLiteral("Sheet1"))
                 : kind == "advise" ? Message::advise(item, LinkModeAutomatic, LinkFormat::Text)
                 : kind == "request" ? Message::request(item, LinkFormat::Text)
                 : kind == "poke"    ? Message::poke(item, LinkValue::ofText(QStringLiteral("x")))
                                     : Message::execute(QStringLiteral("[OK]")));
        QTRY_VERIFY(ran);
        // The conversation it had (or the source had just taken) has ended for the source too.
        QTRY_COMPARE(m_source->count("close Sheet1"), 1);
        QCOMPARE(m_source->count("open Sheet1"), 1);
        LinkClient c;
        openLink(c, LinkModeManual);
        QVERIFY(c.isOpen());
    }

    // Floods of connections: the surplus over the cap is closed at once, a server that the
    // toolkit closed (no descriptor left to accept with) listens again, and both are said on
    // standard error. Afterwards the source answers as before.
    void floodsOfConnections_data()
    {
        QTest::addColumn<bool>("descriptorsRunOut");
        QTest::addColumn<QString>("said");
        QTest::newRow("more connections than the cap") << false << "8 connections open; closing the longest silent one";
        QTest::newRow("no descriptor left") << true << "stopped listening";
    }
    void floodsOfConnections()
    {
        QFETCH(bool, descriptorsRunOut);
        QFETCH(QString, said);
        LinkServerLimits limits;
        limits.maxConnections = descriptorsRunOut ? 1000 : 8;
        limits.relistenMs = 300;
        m_source->server.setLimits(limits);
        const CaughtWarnings caught;
        const QStringList& warnings = caught.lines;
        struct rlimit saved {};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        Finally restore { [&] { ::setrlimit(RLIMIT_NOFILE, &saved); } };
        if (descriptorsRunOut) {
            // Only a few descriptors are left to this process: the flood takes them all.
            struct rlimit tight = saved;
            tight.rlim_cur = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() + 12;
            QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        }
        std::vector<std::unique_ptr<QLocalSocket>> flood;
        for (int i = 0; i < 12; ++i) {
            auto s = std::make_unique<QLocalSocket>();
            s->connectToServer(linkDirectory() + QStringLiteral("/test.sock"));
            flood.push_back(std::move(s));
        }
        if (descriptorsRunOut) {
            // The toolkit gave up (its socket file is gone); the flood ends before the watch looks,
            // so that no more than that happens while no descriptor is left.
            QTRY_VERIFY(!QFileInfo::exists(linkDirectory() + QStringLiteral("/test.sock")));
        } else {
            QTRY_COMPARE(m_source->server.connectionCount(), 8);
            // The surplus was closed at once.
            QTRY_COMPARE(std::count_if(flood.begin(), flood.end(), [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; }), 4L);
        }
        flood.clear();
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QTRY_COMPARE(m_source->server.connectionCount(), 0);
        LinkClient c;
        QTRY_VERIFY((c.setTopic(QStringLiteral("Test|Sheet1")), failureOf([&] { c.setMode(LinkModeManual); }) == 0));
        QVERIFY(c.isOpen());
        QVERIFY2(!warnings.filter(said).isEmpty(), qPrintable(warnings.join('\n')));
    }

    // A table full of connections that say nothing keeps nobody out: a newcomer closes the one
    // silent longest (part of a frame is no word yet). Conversations, and peers that have finished
    // a frame, keep their places, older though they are; when all have spoken, newcomers are refused.
    void crowdedConnectionTable_data()
    {
        QTest::addColumn<int>("cap");           // 0: the server's own
        QTest::addColumn<int>("spoken");        // peers that sent a whole frame and opened nothing
        QTest::addColumn<int>("flood");         // connections made after them that then say nothing more
        QTest::addColumn<QByteArray>("sent");   // what each of the flood sends
        QTest::addColumn<bool>("roomMade");
        QByteArray begun(4, '\0');
        qToBigEndian<quint32>(20, begun.data());
        begun += QByteArray::fromHex("01000000");
        QTest::newRow("silent connections") << 8 << 0 << 12 << QByteArray() << true;
        QTest::newRow("half a length field") << 8 << 0 << 12 << QByteArray::fromHex("0000") << true;
        QTest::newRow("half a frame") << 8 << 0 << 12 << begun << true;
        QTest::newRow("older peers that spoke") << 8 << 3 << 12 << QByteArray() << true;
        QTest::newRow("every peer has spoken") << 4 << 2 << 3 << QByteArray() << false;
        QTest::newRow("200 silent connections, the server's own cap") << 0 << 0 << 200 << QByteArray() << true;
    }
    void crowdedConnectionTable()
    {
        QFETCH(int, cap);
        QFETCH(int, spoken);
        QFETCH(int, flood);
        QFETCH(QByteArray, sent);
        QFETCH(bool, roomMade);
        LinkServerLimits limits;
        if (cap > 0)
            limits.maxConnections = cap;
        cap = limits.maxConnections;
        m_source->server.setLimits(limits);
        const CaughtWarnings caught;
        const QStringList& warnings = caught.lines;

        // Two conversations and the peers that spoke come first: the oldest in the table.
        m_source->set(QStringLiteral("Sheet1"), QStringLiteral("R1C1"), LinkValue::ofText(QStringLiteral("a")));
        m_source->set(QStringLiteral("Sheet2"), QStringLiteral("R2C2"), LinkValue::ofText(QStringLiteral("b")));
        LinkClient a, b;
        Recorder ra, rb;
        ra.attach(a);
        rb.attach(b);
        openLink(a, LinkModeManual, QStringLiteral("Test|Sheet1"), QStringLiteral("R1C1"));
        openLink(b, LinkModeManual, QStringLiteral("Test|Sheet2"), QStringLiteral("R2C2"));
        std::vector<std::unique_ptr<testing::RawLinkClient>> peers;
        for (int i = 0; i < spoken; ++i) {
            auto p = std::make_unique<testing::RawLinkClient>();
            QVERIFY(p->connect(QStringLiteral("Test")));
            p->send(Message::request(QStringLiteral("R1C1"), LinkFormat::Text));
            const std::optional<Message> m = p->answer();
            QVERIFY(m && m->kind == MessageKind::Error);
            peers.push_back(std::move(p));
        }
        // The flood, one connection after another, each taken in before the next comes.
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < flood; ++i) {
            auto s = std::make_unique<QLocalSocket>();
            s->connectToServer(linkDirectory() + QStringLiteral("/test.sock"));
            QVERIFY(s->waitForConnected(1000));
            s->write(sent);
            s->flush();
            silent.push_back(std::move(s));
            QTest::qWait(0);
        }
        const int held = 2 + spoken + flood;
        QTRY_COMPARE(m_source->server.connectionCount(), std::min(held, cap));

        // A newcomer's Initiate is answered while the flood holds on.
        LinkClient c;
        c.setTopic(QStringLiteral("Test|Sheet1"));
        c.setItem(QStringLiteral("R1C1"));
        QCOMPARE(failureOf([&] { c.setMode(LinkModeManual); }) == 0, roomMade);
        QCOMPARE(c.isOpen(), roomMade);
        // The flood has lost its oldest connections, as many as the newcomers needed; with no
        // room to be made, every one of the flood was refused.
        const int closed = roomMade ? held + 1 - cap : flood;
        auto isClosed = [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; };
        QTRY_COMPARE(int(std::count_if(silent.begin(), silent.end(), isClosed)), closed);
        for (int i = 0; i < flood; ++i)
            QVERIFY2(isClosed(silent[i]) == (i < closed), qPrintable(QString::number(i)));
        QCOMPARE(m_source->server.connectionCount(), cap);

        // The conversations opened before the flood still answer, and none of them was closed.
        a.request();
        b.request();
        QCOMPARE(ra.events, (QStringList { "open", "data a" }));
        QCOMPARE(rb.events, (QStringList { "open", "data b" }));
        QCOMPARE(m_source->count("close Sheet1") + m_source->count("close Sheet2"), 0);
        // The peers that spoke kept their places and may still open a conversation.
        for (const auto& p : peers)
            QVERIFY(p->socket.state() == QLocalSocket::ConnectedState && p->open(QStringLiteral("Sheet2")));
        // Said once, however many were closed or refused.
        const QString said = roomMade ? QStringLiteral("connections open; closing the longest silent one")
                                      : QStringLiteral("connections open; refusing new ones");
        QVERIFY2(warnings.filter(said).size() == 1, qPrintable(warnings.join('\n')));
    }

    // What clients send is read only as far as there is room: the unfinished frames of all
    // connections together stay within the bound, a frame that does not fit waits, and a peer that
    // sends a frame too slowly is dropped.
    void boundedFrames_data()
    {
        QTest::addColumn<int>("halfSent");   // connections that send 2/3 of a 600 kB frame and stop
        QTest::addColumn<int>("deadlineMs");
        QTest::addColumn<int>("dropped");    // of them, dropped for slowness
        QTest::newRow("many half-sent frames") << 6 << 60000 << 0;
        QTest::newRow("half-sent frames past the deadline") << 3 << 300 << 3;
    }
    void boundedFrames()
    {
        QFETCH(int, halfSent);
        QFETCH(int, deadlineMs);
        QFETCH(int, dropped);
        LinkServerLimits limits;
        limits.maxBuffered = 1024 * 1024;
        limits.frameDeadlineMs = deadlineMs;
        m_source->server.setLimits(limits);
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        Finally restore { [&] { qInstallMessageHandler(previous); } };
        std::vector<std::unique_ptr<QLocalSocket>> peers;
        QByteArray header(4, '\0');
        qToBigEndian<quint32>(600000, header.data());
        for (int i = 0; i < halfSent; ++i) {
            auto s = std::make_unique<QLocalSocket>();
            s->connectToServer(linkDirectory() + QStringLiteral("/test.sock"));
            QVERIFY(s->waitForConnected(1000));
            s->write(header + QByteArray::fromHex("0500000001") + QByteArray(400000, 'x'));
            peers.push_back(std::move(s));
        }
        const QString big(500000, QLatin1Char('y'));
        LinkClient a, b;
        openLink(a, LinkModeManual, QStringLiteral("Test|Sheet1"), QStringLiteral("R1C1"));
        openLink(b, LinkModeManual, QStringLiteral("Test|Sheet1"), QStringLiteral("R1C2"));
        QElapsedTimer clock;
        clock.start();
        qint64 most = 0;
        while (clock.elapsed() < 1000) {
            most = std::max(most, m_source->server.bufferedBytes());
            QTest::qWait(20);
        }
        QVERIFY2(most <= limits.maxBuffered + qint64(halfSent + 2) * 64 * 1024, qPrintable(QString::number(most)));
        // The slow ones go one after another: a frame that waits for room is not counted slow.
        auto gone = [&] {
            return int(std::count_if(peers.begin(), peers.end(), [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; }));
        };
        QTRY_COMPARE_WITH_TIMEOUT(gone(), dropped, 10000);
        // Once the half-sent frames are gone, whole frames larger than half the bound are read, one
        // after the other.
        peers.clear();
        QTRY_COMPARE(m_source->server.connectionCount(), 2);
        a.poke(big);
        b.poke(big);
        QCOMPARE(m_source->cells.value(QStringLiteral("Sheet1!R1C1")).text, big);
        QCOMPARE(m_source->cells.value(QStringLiteral("Sheet1!R1C2")).text, big);
    }

    void applicationNamesStayInsideTheDirectory()
    {
        QCOMPARE(applicationKey("Excel"), QStringLiteral("excel"));
        QCOMPARE(applicationKey("EXCEL"), applicationKey("excel"));
        for (const QString& name : { QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral(""), QStringLiteral("..") })
            QVERIFY2(!applicationKey(name).contains('/') && !applicationKey(name).startsWith('.'), qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestLink)
#include "test_link.moc"
