#pragma once
// The platform's run-time errors, and the one place that decides what happens when a handler
// raises one: the error box is shown, that handler is abandoned, and the program goes on.
#include <QString>
#include <functional>
#include <stdexcept>

namespace vb {

// Error numbers the lessons can meet.
enum ErrorNumber : int {
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrInvalidCall = 5,
    ErrFileNotFound = 53,
    ErrPathNotFound = 76,
    ErrInvalidProperty = 380,
    ErrNoForeignApp = 282,
    ErrForeignAppNoResponse = 286,
    ErrTimeout = 286,
    ErrNoLink = 293,
    ErrInvalidFormat = 461,
    ErrDataObjectNoFormat = 5,
    ErrInvalidPicture = 481,
    ErrDialogCancelled = 32755,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, QString message);
    int number() const { return m_number; }
    const QString& message() const { return m_message; }
    static QString standardMessage(int number);

private:
    int m_number;
    QString m_message;
};

[[noreturn]] void raiseError(int number, const QString& message = {});

// Runs one handler. A RuntimeError thrown inside shows the error box and ends only that handler.
// Returns false when the handler was abandoned.
bool guarded(const std::function<void()>& body);

// The error box text for an error, as the platform words it.
QString errorBoxText(const RuntimeError& e);

// Every error the error box has shown in this run, oldest first (storms and tests read it).
struct ShownError { int number; QString message; };
const std::vector<ShownError>& shownErrors();
void clearShownErrors();

} // namespace vb
