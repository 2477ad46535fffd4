// Link conversations against a server in this process: opening and closing, retargeting, the
// three link modes, the four methods, timeouts, and who may connect.
#include "linkclient.h"
#include "linkfailure.h"
#include "linkserver.h"
#include "protocol.h"
#include "spreadsheet.h"
#include "transport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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
        if (!validItem(item))
            return LinkReply::refuse(QStringLiteral("no item ") + item);
        return LinkReply::accept(cells.value(c.topic + u'!' + item, LinkValue::ofText({})));
    }
    LinkReply advise(const LinkConversation& c, const QString& item, int mode, LinkFormat f) override
    {
        log << QStringLiteral("advise %1 %2").arg(item).arg(mode);
        return request(c, item, f);
    }
    LinkReply poke(const LinkConversation& c, const QString& item, const LinkValue& v) override
    {
        if (!validItem(item))
            return LinkReply::refuse(QStringLiteral("no item ") + item);
        cells[c.topic + u'!' + item] = v;
        return LinkReply::accept();
    }
    LinkReply execute(const LinkConversation&, const QString& command) override
    {
        log << QStringLiteral("execute ") + command;
        return command == QLatin1String("[OK]") ? LinkReply::accept() : LinkReply::refuse(QStringLiteral("unknown command"));
    }
    int count(const QString& entry) const { return int(log.count(entry)); }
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
