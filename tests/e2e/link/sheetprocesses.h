#pragma once
// What the tests of a lesson's DDE demonstration against the real sheet program share: the sheet
// programs the test started (found by the executable and the link directory of each process), their end, and a
// main that gives the test a private link directory and this build's sheet program.
#include "linkclient.h"
#include "linktypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include "testsupport.h"
#include <csignal>
#include <memory>
#include <sys/stat.h>

// The sheet programs this test started: those of this build that inherited the test's private link
// directory (other tests run side by side, each with its own).
inline QList<qint64> sheetProcesses()
{
    QList<qint64> pids;
    const QString program = QFileInfo(QStringLiteral(SHEET_PROGRAM)).canonicalFilePath();
    const QByteArray ours = "XDG_RUNTIME_DIR=" + qgetenv("XDG_RUNTIME_DIR");
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(ours))
            pids << pid;
    }
    return pids;
}

// Ends the sheet programs the test's lesson started.
inline void endSheets()
{
    for (qint64 pid : sheetProcesses())
        ::kill(pid_t(pid), SIGTERM);
}

// A lesson's Form1 over stand-in message boxes, for the length of a test against the sheet program.
template <typename Form>
struct LessonAgainstTheSheet : testing::ShownForm<Form> {
    void open()
    {
        QVERIFY2(sheetProcesses().isEmpty(), "a sheet program of this build is running already");
        this->show();
    }
    void close()
    {
        testing::ShownForm<Form>::close();
        endSheets();
    }
    // Ends the one sheet program running and waits for the three boxes of the LinkClose events.
    void endTheSheet()
    {
        this->stand->boxes().boxes.clear();
        const QList<qint64> pids = sheetProcesses();
        QCOMPARE(pids.size(), 1);
        ::kill(pid_t(pids.front()), SIGTERM);
        QTRY_COMPARE_WITH_TIMEOUT(this->stand->boxes().prompts().size(), 3, 10000);
    }
};

// Links `c` to `item` of `topic` in manual mode, as another program talking to the sheet would.
inline void openManualLink(vb::link::LinkClient& c, const QString& topic, const QString& item)
{
    c.setTopic(topic);
    c.setItem(item);
    c.setMode(vb::link::LinkModeManual);
}

// What the sheet program holds, asked as another program would: a cell's text or picture, or
// "Selection", the cell its cursor is on.
inline vb::link::LinkValue askTheSheet(const QString& topic, const QString& item,
                                       vb::link::LinkFormat format = vb::link::LinkFormat::Text)
{
    vb::link::LinkClient ask;
    vb::link::LinkValue got;
    ask.dataArrived = [&](const vb::link::LinkValue& v) { got = v; };
    ask.setFormat(format);
    openManualLink(ask, topic, item);
    ask.request();
    return got;
}

// The sheet's cursor is on `cell` and `cell` holds the picture `icon`.
inline void checkExecuteAndSend(const QString& cell, const QImage& icon)
{
    QCOMPARE(askTheSheet(QStringLiteral("Excel|Sheet1"), QStringLiteral("Selection")).text, cell);
    const QImage sent = askTheSheet(QStringLiteral("Excel|Sheet1"), cell, vb::link::LinkFormat::Picture).picture;
    QCOMPARE(sent.size(), icon.size());
    QCOMPARE(sent.convertToFormat(QImage::Format_ARGB32), icon.convertToFormat(QImage::Format_ARGB32));
}

template <typename Test>
int runAgainstTheSheet(int argc, char** argv)
{
    QTemporaryDir runtimeDir;
    ::chmod(QFile::encodeName(runtimeDir.path()).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("VBW_SHEET", SHEET_PROGRAM);
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
