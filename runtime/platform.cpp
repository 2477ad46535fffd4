#include "platform.h"
#include "form.h"
#include "paint.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace vb {

namespace {
QString& titleStore()
{
    static QString title;
    return title;
}
std::shared_ptr<MessageBoxes>& boxesStore()
{
    static std::shared_ptr<MessageBoxes> boxes = std::make_shared<QtMessageBoxes>();
    return boxes;
}
bool g_ended = false;

class QuitApplication : public ProgramEnd {
public:
    void end() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::exit(0);
    }
};
std::shared_ptr<ProgramEnd>& endStore()
{
    static std::shared_ptr<ProgramEnd> e = std::make_shared<QuitApplication>();
    return e;
}
} // namespace

void setAppTitle(const QString& title) { titleStore() = title; }
QString appTitle() { return titleStore(); }

std::shared_ptr<MessageBoxes> setMessageBoxes(std::shared_ptr<MessageBoxes> boxes)
{
    auto previous = boxesStore();
    boxesStore() = boxes ? std::move(boxes) : std::make_shared<QtMessageBoxes>();
    return previous;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (g_ended)
        return vbOK;
    auto boxes = boxesStore(); // kept alive while the box is open
    return boxes->show(prompt, style, title.isEmpty() ? appTitle() : title);
}

QString displayLineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int QtMessageBoxes::show(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(messageBoxOwner());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayLineBreaks(prompt));
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice { const char* text; int result; };
    std::vector<Choice> choices;
    switch (style & 0x7) {
    case vbOKCancel: choices = { { "OK", vbOK }, { "キャンセル", vbCancel } }; break;
    case vbAbortRetryIgnore: choices = { { "中止(&A)", vbAbort }, { "再試行(&R)", vbRetry }, { "無視(&I)", vbIgnore } }; break;
    case vbYesNoCancel: choices = { { "はい(&Y)", vbYes }, { "いいえ(&N)", vbNo }, { "キャンセル", vbCancel } }; break;
    case vbYesNo: choices = { { "はい(&Y)", vbYes }, { "いいえ(&N)", vbNo } }; break;
    case vbRetryCancel: choices = { { "再試行(&R)", vbRetry }, { "キャンセル", vbCancel } }; break;
    default: choices = { { "OK", vbOK } }; break;
    }
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const Choice& c : choices) {
        auto role = (c.result == vbCancel || c.result == vbNo) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons.emplace_back(box.addButton(QString::fromUtf8(c.text), role), c.result);
    }
    box.exec();
    paint::ownWindowClosed(box.frameGeometry());
    for (auto& [button, result] : buttons)
        if (box.clickedButton() == button)
            return result;
    // Closed by Esc or the title bar: the platform answers Cancel where there is one, else the only button.
    for (const Choice& c : choices)
        if (c.result == vbCancel)
            return vbCancel;
    return choices.front().result;
}


void endProgram()
{
    if (g_ended)
        return;
    g_ended = true;
    auto e = endStore();
    e->end();
}

void End()
{
    endProgram();
    throw EndSignal {};
}

bool programEnded() { return g_ended; }

std::shared_ptr<ProgramEnd> setProgramEnd(std::shared_ptr<ProgramEnd> end)
{
    auto previous = endStore();
    endStore() = end ? std::move(end) : std::make_shared<QuitApplication>();
    g_ended = false;
    return previous;
}

} // namespace vb
