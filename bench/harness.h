#pragma once
// What a lesson's benchmark process and its bare twin share: the moment the window is first shown,
// the window written down as data, and mouse moves delivered through the window system's door.
// Plain Qt only, so that the bare twin carries nothing of the run-time.
#include <QJsonObject>
#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace bench {

// Calls `atExpose` with the top-level widget whose window was exposed (and painted), until it
// returns true. Call before the application exists: the program under study needs no hook.
void onFirstExpose(std::function<bool(QWidget*)> atExpose);

// Ends the process at once, the same way for both programs (no tear-down is measured).
[[noreturn]] void finish(int code = 0);

// The window written down: each widget for which `counts` holds, with its Qt classes, name,
// place relative to the nearest counted ancestor (or the window), and texts.
QJsonObject describeWindow(QWidget* window, const std::function<bool(QWidget*)>& counts);

// One pointer move to `at` (in `target`'s pixels), as the window system reports it, followed by
// the event loop's own work (repaints included).
void moveTo(QWidget* target, QPoint at);
// `count` moves spread over `target`; processor microseconds per move.
double moveOver(QWidget* target, int count);

QJsonObject readJson(const QString& path);
bool writeJson(const QString& path, const QJsonObject& object);

// What a mode prints for the driver to read.
void report(const char* key, double value);

} // namespace bench
