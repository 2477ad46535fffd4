// The sheet program as the lessons meet it: started by Shell's mapping of the spreadsheet path,
// waited for while it starts, talked to, started a second time, and gone.
#include "linkclient.h"
#include "linkfailure.h"
#include "spreadsheet.h"
#include "transport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QLocalSocket>
#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

using namespace vb::link;
using testing::failureOf;

namespace {

// True while a process runs (a zombie that nobody has reaped yet counts as gone).
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

} // namespace

class TestSheetProgram : public QObject {
    Q_OBJECT
    QTemporaryDir m_runtimeDir;
    QList<qint64> m_started;

    qint64 start()
    {
        const qint64 pid = startSpreadsheet();
        m_started << pid;
        return pid;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("VBW_SHEET", SHEET_PROGRAM);
    }

    void cleanupTestCase()
    {
        for (qint64 pid : m_started)
            if (isRunning(pid))
                ::kill(pid_t(pid), SIGKILL);
    }

    void spreadsheetCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("isSpreadsheet");
        QTest::newRow("as the lessons write it") << R"(C:\Program Files\Microsoft Office\Office\Excel)" << true;
        QTest::newRow("other case, .exe") << R"(c:\PROGRAM FILES\microsoft office\OFFICE\EXCEL.EXE)" << true;
        QTest::newRow("quoted, forward slashes") << R"("C:/Program Files/Microsoft Office/Office/Excel")" << true;
        QTest::newRow("another program") << R"(C:\Program Files\Microsoft Office\Office\Winword)" << false;
        QTest::newRow("with an argument") << R"(C:\Program Files\Microsoft Office\Office\Excel /e)" << false;
        QTest::newRow("a shell trick") << R"(C:\Program Files\Microsoft Office\Office\Excel; rm -rf ~)" << false;
    }

    void spreadsheetCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, isSpreadsheet);
        QCOMPARE(isSpreadsheetCommand(command), isSpreadsheet);
    }

    void findsTheSheetProgram()
    {
        QCOMPARE(sheetProgram(), QFileInfo(SHEET_PROGRAM).absoluteFilePath());
        // Without the variable, the build tree is searched upwards from this program.
        qunsetenv("VBW_SHEET");
        const QString found = sheetProgram();
        qputenv("VBW_SHEET", SHEET_PROGRAM);
        QCOMPARE(QFileInfo(found).canonicalFilePath(), QFileInfo(SHEET_PROGRAM).canonicalFilePath());
    }

    void missingProgramIsAClearError()
    {
        qputenv("VBW_SHEET", "/nonexistent/sheet");
        QString message;
        try {
            startSpreadsheet();
        } catch (const LinkFailure& e) {
            QCOMPARE(e.number, 53);
            message = e.message;
        }
        qputenv("VBW_SHEET", SHEET_PROGRAM);
        QVERIFY(!message.isEmpty());
    }

    // One run of the program, in the order a lesson meets it.
    void startLinkRestartAndClose()
    {
        const qint64 first = start();
        QVERIFY(first > 0);

        // Linked at once after the start, as the lessons do: the links wait while it starts.
        LinkClient automatic, manual;
        QStringList automaticEvents, manualEvents;
        automatic.dataArrived = [&](const LinkValue& v) { automaticEvents << "data " + v.text; };
        automatic.LinkClose = [&] { automaticEvents << "close"; };
        manual.LinkClose = [&] { manualEvents << "close"; };
        for (LinkClient* c : { &automatic, &manual }) {
            c->setTimeout(300);  // a loaded test machine may take its time to start a program
            c->setTopic("Excel|Sheet1");
            c->setItem("R1C1");
        }
        automatic.setMode(LinkModeAutomatic);
        manual.setMode(LinkModeManual);
        QCOMPARE(automaticEvents, QStringList { "data " });

        manual.poke(QStringLiteral("=A1*2"));
        QTRY_COMPARE(automaticEvents.last(), QStringLiteral("data =A1*2"));
        manual.setTopic("Excel|Sheet2");
        manual.execute(QStringLiteral("[SELECT(\"R2C3\")]"));
        QCOMPARE(failureOf([&] { manual.execute(QStringLiteral("[QUIT()]")); }), 285);

        // A second start leaves the first one serving and ends by itself.
        const qint64 second = start();
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(second), 10000);
        QVERIFY(isRunning(first));
        manual.setItem("R1C1");
        manual.setTopic("Excel|Sheet1");
        manual.request();
        QVERIFY(manual.isOpen());

        // The program goes away: every link hears LinkClose; the next link finds nobody.
        ::kill(pid_t(first), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(automaticEvents.last(), QStringLiteral("close"), 10000);
        QTRY_COMPARE(manualEvents, QStringList { "close" });
        QCOMPARE(failureOf([&] { manual.poke(QStringLiteral("x")); }), 293);
    }

    // A neighbour opens more connections than the program has descriptors (started with the usual
    // limit of 1024): the surplus is refused at once, and once the flood has gone links open again.
    void aFloodOfIdleConnectionsLeavesItServing()
    {
        struct rlimit saved {};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        struct rlimit usual = saved;
        usual.rlim_cur = std::min<rlim_t>(1024, saved.rlim_max);
        ::setrlimit(RLIMIT_NOFILE, &usual);
        const qint64 pid = start();
        ::setrlimit(RLIMIT_NOFILE, &saved);
        LinkClient first;
        first.setTimeout(300);
        first.setTopic("Excel|Sheet1");
        first.setMode(LinkModeManual);

        const QString path = linkDirectory() + QLatin1Char('/') + applicationKey(SpreadsheetApplication) + QStringLiteral(".sock");
        std::vector<std::unique_ptr<QLocalSocket>> flood;
        for (int i = 0; i < 1100; ++i) {
            flood.push_back(std::make_unique<QLocalSocket>());
            flood.back()->connectToServer(path);
        }
        auto settled = [&] {
            return std::count_if(flood.begin(), flood.end(), [](const auto& s) { return s->state() != QLocalSocket::ConnectingState; });
        };
        QTRY_COMPARE_WITH_TIMEOUT(settled(), 1100L, 20000);
        // Let the program take (or refuse) the last of them.
        QTest::qWait(500);
        const auto kept = std::count_if(flood.begin(), flood.end(), [](const auto& s) { return s->state() == QLocalSocket::ConnectedState; });
        QVERIFY2(kept < 1000, qPrintable(QString::number(kept)));
        flood.clear();
        LinkClient next;
        next.setTopic("Excel|Sheet1");
        next.setItem("R1C1");
        QTRY_COMPARE(failureOf([&] { next.setMode(LinkModeManual); }), 0);
        next.poke(QStringLiteral("still here"));
        QVERIFY(first.isOpen());
        QVERIFY(isRunning(pid));
        ::kill(pid_t(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pid), 10000);
    }
};

QTEST_GUILESS_MAIN(TestSheetProgram)
#include "test_sheet_program.moc"
