#pragma once
// The outside world as the lessons see it: message boxes, the program's title, End.
// Each service sits behind a small interface so that tests can stand in for it.
#include <QString>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace vb {

// MsgBox styles and answers, with the platform's values.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box; the title is already resolved (never empty).
    virtual int show(const QString& prompt, int style, const QString& title) = 0;
};

// A message box as the platform shows it. Empty title: the program's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});

// The program's own title (the deliverable's name): default caption of message boxes.
void setAppTitle(const QString& title);
QString appTitle();

// Replaces the message-box service; returns the previous one. Null restores the real boxes.
std::shared_ptr<MessageBoxes> setMessageBoxes(std::shared_ptr<MessageBoxes> boxes);

// Message boxes with Qt's QMessageBox; a lone CR breaks a line.
class QtMessageBoxes : public MessageBoxes {
public:
    int show(const QString& prompt, int style, const QString& title) override;
};

// The run-time's own boxes (message boxes, the file-open dialog) run through here. The box is shown
// and waited for while the program's other windows are blocked by the run-time itself rather than
// by the toolkit's modality, which would also turn away drag and drop from other programs: a blocked
// window gets no click, key, wheel or close from the window system, drag events still reach it, and
// the box stays on top and takes the activation back. Boxes opened while one is open block it too;
// the newest takes the input. Returns the dialog's result.
int runBox(QDialog& box);
// The box that takes the input now (the newest open one), or null.
QWidget* openBox();

// Qt's drag loop of a drag of ours filters the program's input itself while it runs (it eats every
// click and key until the drop); while one of these lives, a box opened meanwhile leaves that
// filter in front of the blocking.
class DragLoopScope {
public:
    DragLoopScope();
    ~DragLoopScope();
    DragLoopScope(const DragLoopScope&) = delete;
    DragLoopScope& operator=(const DragLoopScope&) = delete;
};

// Converts the platform's line breaks (CR LF or a lone CR) into what Qt shows.
QString displayLineBreaks(QString text);

// Shell: starts a program. Of the platform's programs only its spreadsheet is known here: it starts
// our sheet program, detached, without a shell. Anything else raises File not found (53).
double Shell(const QString& command, int windowStyle = 1);

// End: closes every window of the program at once, raising no unload events, and ends it.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;
};
// Ends the program and abandons the handler that called it.
[[noreturn]] void End();
struct EndSignal {};
// The program's normal end once its last form has been unloaded: what End does, without abandoning
// the caller (which returns to the event loop).
void endProgram();
bool programEnded();
std::shared_ptr<ProgramEnd> setProgramEnd(std::shared_ptr<ProgramEnd> end);

} // namespace vb
