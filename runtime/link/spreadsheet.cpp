/*
 * Maps a Shell command that names the platform's spreadsheet onto the local sheet program, finds
 * that program, starts it detached, and remembers for one minute that it was started.
 * isSpreadsheetCommand normalises the command and then makes a single comparison. sheetProgram
 * looks at the environment variable first and then searches the disk. startSpreadsheet launches
 * what sheetProgram finds and records the start through noteProgramStarting, so that
 * isProgramStarting can tell link clients to wait for the new server. The record is one
 * process-wide table keyed by lower-cased application name.
 */
#include "spreadsheet.h"

#include "linktypes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

namespace vb::link {

namespace {

// A function-local static, built on first use; each entry maps a lower-cased application name to a
// deadline that starts at 60 seconds.
QHash<QString, QDeadlineTimer>& startedPrograms()
{
    static QHash<QString, QDeadlineTimer> started;
    return started;
}

bool isProgramFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

bool isSpreadsheetCommand(const QString& command)
{
    QString c = command.trimmed();
    // Quotes are stripped only when they wrap the whole command. Example: "\"C:/Program
    // Files/…/EXCEL.EXE\"" loses its quotes, gets backslashes, is lower-cased and loses ".exe"
    // before the comparison.
    if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
        c = c.mid(1, c.size() - 2).trimmed();
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    c = c.toLower();
    if (c.endsWith(QLatin1String(".exe")))
        c.chop(4);
    return c == QLatin1String("c:\\program files\\microsoft office\\office\\excel");
}

QString sheetProgram()
{
    const QString fromEnvironment = qEnvironmentVariable("VBW_SHEET");
    // A set VBW_SHEET alone decides: a path that is not an executable file gives empty, with no
    // fallback to the search.
    if (!fromEnvironment.isEmpty())
        return isProgramFile(fromEnvironment) ? QFileInfo(fromEnvironment).absoluteFilePath() : QString();
    // applicationDirPath needs the application object; without it there is no directory to search
    // from.
    if (!QCoreApplication::instance())
        return {};
    QDir dir(QCoreApplication::applicationDirPath());
    if (isProgramFile(dir.filePath(QStringLiteral("sheet"))))
        return dir.filePath(QStringLiteral("sheet"));
    // up = 0 checks the program's own directory, then up to four parents, five directories in all;
    // cdUp failing at the root ends the search early.
    for (int up = 0; up <= 4; ++up) {
        const QString candidate = dir.filePath(QStringLiteral("sheet/sheet"));
        if (isProgramFile(candidate))
            return QFileInfo(candidate).absoluteFilePath();
        if (!dir.cdUp())
            break;
    }
    return {};
}

qint64 startSpreadsheet()
{
    const QString program = sheetProgram();
    if (program.isEmpty())
        throw LinkFailure { ErrLinkProgramNotFound,
                            QStringLiteral("表計算プログラム (sheet) が見つかりません。"
                                           "環境変数 VBW_SHEET でその場所を指定できます。") };
    qint64 pid = 0;
    // The program was found but could not be launched; it is reported with the same error number
    // as a missing program.
    if (!QProcess::startDetached(program, {}, QDir::homePath(), &pid))
        throw LinkFailure { ErrLinkProgramNotFound,
                            QStringLiteral("表計算プログラム %1 を起動できません。").arg(program) };
    // Recorded only after a successful start, so a failed start leaves no entry.
    noteProgramStarting(SpreadsheetApplication);
    return pid;
}

void noteProgramStarting(const QString& application)
{
    // insert replaces any earlier entry, which restarts the one-minute window.
    startedPrograms().insert(application.toLower(), QDeadlineTimer(60 * 1000));
}

bool isProgramStarting(const QString& application)
{
    const auto it = startedPrograms().constFind(application.toLower());
    // Expired entries stay in the table but count as not starting.
    return it != startedPrograms().constEnd() && !it->hasExpired();
}

} // namespace vb::link
