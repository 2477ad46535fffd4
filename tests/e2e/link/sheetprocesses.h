#pragma once
// The sheet programs of this build now running, found by the executable of each process, so that
// a test can count them and end the one its lesson started.
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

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
