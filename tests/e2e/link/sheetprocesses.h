#pragma once
// What the tests of a lesson's DDE demonstration against the real sheet program share: the sheet
// programs of this build now running (found by the executable of each process), their end, and a
// main that gives the test a private link directory and this build's sheet program.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

inline QList<qint64> sheetProcesses()
{
    QList<qint64> pids;
    const QString program = QFileInfo(QStringLiteral(SHEET_PROGRAM)).canonicalFilePath();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program)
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
