// A form as a link source, against another program that links to it (the link peer): opening on
// the form's topic, refusing, commands, pokes and requests on its labels and text boxes, LinkError,
// LinkMode 0, and a second source of the same name.
#include "controls.h"
#include "form.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

using namespace vb;

namespace {

// Each link event is appended to the caller's log. refuseOpen is copied into LinkOpen's cancel.
// LinkExecute logs the cancel value it receives and clears it only when acceptCommands is set, so
// by default a command keeps the -1 that the first data row expects.
class SourceForm : public Form {
public:
    explicit SourceForm(QStringList* log)
        : Form(QStringLiteral("Form1"))
        , Label1(this, QStringLiteral("Label1"))
        , Text1(this, QStringLiteral("Text1"))
        , Command1(this, QStringLiteral("Command1"))
    {
        Label1.setCaption(QStringLiteral("ラベル"));
        Text1.setText(QStringLiteral("text"));
        // These handlers hold the log pointer, so the QStringList passed in must live as long as
        // the form.
        LinkOpen = [this, log](int& cancel) {
            *log << "LinkOpen";
            cancel = refuseOpen;
        };
        LinkClose = [log] { *log << "LinkClose"; };
        LinkError = [log](int err) { *log << QStringLiteral("LinkError(%1)").arg(err); };
        // A cancel left at -1 gives the peer "failed 285". A cancel cleared to 0 gives it
        // "executed".
        LinkExecute = [this, log](const QString& command, int& cancel) {
            *log << QStringLiteral("LinkExecute(%1,%2)").arg(command).arg(cancel);
            if (acceptCommands)
                cancel = 0;
        };
    }
    Label Label1;
    TextBox Text1;
    CommandButton Command1;
    int refuseOpen = 0;
    bool acceptCommands = false;
};

// Runs the link peer with `steps` while our event loop answers it; returns its LINK lines.
QStringList runPeer(const QStringList& steps)
{
    // The peer runs as a separate process. The form has to answer its conversation while we wait,
    // which is why the wait below uses qWait rather than a blocking wait.
    QProcess peer;
    peer.start(QStringLiteral(LINK_PEER), steps);
    // A peer that fails to start returns one readable line, so the caller's comparison fails and
    // shows the reason.
    if (!peer.waitForStarted(10000))
        return { QStringLiteral("peer did not start") };
    // After 60 seconds, whatever output the peer has written so far is parsed, even if it is still
    // running.
    QDeadlineTimer limit(60000);
    while (peer.state() != QProcess::NotRunning && !limit.hasExpired())
        QTest::qWait(10);
    QStringList lines;
    // Only lines that start with "LINK " are kept, with that prefix cut off: "LINK data ラベル"
    // becomes "data ラベル".
    for (const QByteArray& l : peer.readAllStandardOutput().split('\n'))
        if (l.startsWith("LINK "))
            lines << QString::fromUtf8(l.mid(5));
    return lines;
}

// The result lines without the failures' words.
QStringList outcomes(QStringList lines)
{
    // Failure lines keep their first two space-separated fields, so "failed 285 and some text"
    // becomes "failed 285". Other lines pass through unchanged.
    for (QString& l : lines)
        if (l.startsWith(QLatin1String("failed ")))
            l = l.section(QLatin1Char(' '), 0, 1);
    return lines;
}

} // namespace

class TestFormLink : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        stand = std::make_unique<testing::Stand>();
        log.clear();
        // A name of our own, so that a lesson running on this desktop is never in the way.
        app = QStringLiteral("formsource%1").arg(QCoreApplication::applicationPid());
        setAppTitle(app);
        form = std::make_unique<SourceForm>(&log);
        form->Show();
        // Every test starts with the shown form serving "Excel|Sheet1" in LinkMode 1.
        form->setLinkTopic(QStringLiteral("Excel|Sheet1"));
        form->setLinkMode(1);
    }
    void cleanup()
    {
        form.reset();
        stand.reset();
    }

    void conversationsOnTheTopic_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QStringList>("events");
        // The %1 is replaced with app before the peer runs, for example
        // "formsource1234|Excel|Sheet1".
        const QString topic = QStringLiteral("%1|Excel|Sheet1");
        QTest::newRow("open, command refused, end")
            << QStringList { "open", topic, "execute", "[SELECT(\"R1C1\")]", "end" }
            << QStringList { "open", "failed 285", "ended" }
            << QStringList { "LinkOpen", "LinkExecute([SELECT(\"R1C1\")],-1)", "LinkClose" };
        QTest::newRow("request and poke a label and a text box")
            << QStringList { "open", topic, "request", "Label1", "poke", "Text1", "届いた", "request", "Text1", "end" }
            << QStringList { "open", "data ラベル", "poked", "data 届いた", "ended" }
            << QStringList { "LinkOpen", "LinkClose" };
        QTest::newRow("poke of an item that is no label or text box")
            << QStringList { "open", topic, "poke", "Command1", "x", "poke", "Nothing9", "x", "end" }
            << QStringList { "open", "failed 285", "failed 285", "ended" }
            << QStringList { "LinkOpen", "LinkError(8)", "LinkError(8)", "LinkClose" };
        QTest::newRow("an item asked for as a picture")
            << QStringList { "open", topic, "request-picture", "Label1", "end" }
            << QStringList { "open", "failed 285", "ended" }
            << QStringList { "LinkOpen", "LinkError(1)", "LinkClose" };
        // A topic the form does not serve fails at open, and none of the form's handlers run.
        QTest::newRow("another topic")
            << QStringList { "open", QStringLiteral("%1|Sheet2") }
            << QStringList { "failed 282" }
            << QStringList {};
    }
    void conversationsOnTheTopic()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, heard);
        QFETCH(QStringList, events);
        for (QString& s : steps)
            s = s.arg(app);
        QCOMPARE(outcomes(runPeer(steps)), heard);
        // QTRY_COMPARE allows time for events still queued when the peer exits, such as LinkClose,
        // to be delivered.
        QTRY_COMPARE(log, events);
        // Text1 changes only in the row where the peer reports "poked".
        QCOMPARE(form->Text1.text(), heard.contains("poked") ? QStringLiteral("届いた") : QStringLiteral("text"));
    }

    void linkOpenCancelRefusesAndAcceptedCommandsAreNotRun()
    {
        form->refuseOpen = 1;
        // When LinkOpen cancels, the peer gets "failed 282" and only LinkOpen is logged, with no
        // LinkClose.
        QCOMPARE(outcomes(runPeer({ "open", app + "|Excel|Sheet1" })), QStringList({ "failed 282" }));
        QCOMPARE(log, QStringList({ "LinkOpen" }));
        form->refuseOpen = 0;
        form->acceptCommands = true;
        log.clear();
        // The peer hears "executed", yet the form stays loaded, so accepting "[QUIT()]" does not
        // carry it out.
        QCOMPARE(outcomes(runPeer({ "open", app + "|Excel|Sheet1", "execute", "[QUIT()]", "end" })),
                 QStringList({ "open", "executed", "ended" }));
        QVERIFY(form->loaded());
    }

    void emptyTopicOrModeZeroServesNothing()
    {
        form->setLinkTopic(QString());
        QCOMPARE(outcomes(runPeer({ "open", app + "|Excel|Sheet1" })), QStringList({ "failed 282" }));
        form->setLinkTopic(QStringLiteral("Excel|Sheet1"));
        form->setLinkMode(0);
        QCOMPARE(outcomes(runPeer({ "open", app + "|Excel|Sheet1" })), QStringList({ "failed 282" }));
        QCOMPARE(log, QStringList());
        // The flag is set only if setLinkMode(2) throws with ErrInvalidProperty.
        bool invalid = false;
        try {
            form->setLinkMode(2);
        } catch (const RuntimeError& e) {
            invalid = e.number() == ErrInvalidProperty;
        }
        QVERIFY(invalid);
    }

    void modeZeroEndsTheOpenConversations()
    {
        QProcess peer;
        peer.start(QStringLiteral(LINK_PEER), { "open", app + "|Excel|Sheet1", "wait-close", "30000" });
        QVERIFY(peer.waitForStarted(10000));
        // Once the peer has its conversation (not only once our LinkOpen ran), the source ends it.
        QByteArray heard;
        // readAllStandardOutput drains the buffer on each call, so output is added to heard across
        // the retries.
        QTRY_VERIFY_WITH_TIMEOUT((heard += peer.readAllStandardOutput()).contains("LINK open\n"), 30000);
        QCOMPARE(log, QStringList({ "LinkOpen" }));
        // Switching to LinkMode 0 ends the open conversation. The peer prints "LINK closed" and
        // exits before its 30000 wait runs out.
        form->setLinkMode(0);
        QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QProcess::NotRunning, 30000);
        heard += peer.readAllStandardOutput();
        QVERIFY2(heard.contains("LINK closed"), heard.constData());
        QTRY_COMPARE(log, QStringList({ "LinkOpen", "LinkClose" }));
    }

    void aSecondSourceOfTheSameNameIsNone()
    {
        QStringList otherLog;
        // The second form shares the app title. Its LinkMode reads back as 1, yet an open on
        // "Other" fails and its handlers never run.
        SourceForm second(&otherLog);
        second.setLinkTopic(QStringLiteral("Other"));
        second.setLinkMode(1);
        QCOMPARE(second.linkMode(), 1);
        QCOMPARE(outcomes(runPeer({ "open", app + "|Other" })), QStringList({ "failed 282" }));
        QCOMPARE(otherLog, QStringList());
    }

private:
    std::unique_ptr<testing::Stand> stand;
    std::unique_ptr<SourceForm> form;
    QStringList log;
    QString app;
};

QTEST_MAIN(TestFormLink)
#include "test_formlink.moc"
