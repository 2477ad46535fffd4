#pragma once
// The platform's spreadsheet program, as Shell meets it, mapped onto our sheet program; and the
// memory of programs just started, which link clients wait for.
//
// Where the sheet program is found, first match wins:
//   1. the environment variable VBW_SHEET, the path of the executable (tests set it);
//   2. "sheet" next to the running program;
//   3. "sheet/sheet" in the running program's directory or one of its four parents (the build
//      tree: build/<dir>/lessons/<lesson>/<lesson> finds build/<dir>/sheet/sheet).
#include <QString>

namespace vb::link {

// The application name the sheet program serves and the lessons link to.
inline const QString SpreadsheetApplication = QStringLiteral("Excel");

// True for the platform's spreadsheet path: C:\Program Files\Microsoft Office\Office\Excel, in any
// case, with or without ".exe", quotes or forward slashes.
bool isSpreadsheetCommand(const QString& command);

// The sheet executable, or empty when none is found.
QString sheetProgram();

// Starts the sheet program detached (no shell, no arguments): it keeps running after we exit.
// A running sheet stays the only one: the new start brings it forward and ends. Returns the
// process id. Throws LinkFailure 53 when there is no program to start.
qint64 startSpreadsheet();

// Records that the server of `application` has just been started by us, so that opening a
// conversation with it waits (within LinkTimeout) until it listens.
void noteProgramStarting(const QString& application);
// Whether `application` was started by us in the last minute.
bool isProgramStarting(const QString& application);

} // namespace vb::link
