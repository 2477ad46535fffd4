#include "platform.h"
#include "form.h"
#include "paint.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// ---- the boxes' own modality ----

// The boxes open now, oldest first.
std::vector<QPointer<QWidget>>& openBoxes()
{
    static std::vector<QPointer<QWidget>> boxes;
    return boxes;
}
int g_dragLoops = 0;

// What a person does to a window: none of it reaches a window that a box blocks.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

// The widget an event is for: the widget itself, or the window a window-system event reaches first.
QWidget* widgetOf(QObject* receiver)
{
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver);
    if (receiver->isWindowType())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == receiver)
                return w;
    return nullptr;
}

// Part of the box: the box, its children, and the windows they open (a selector's list, a menu, a
// tooltip, a field's completion list). The toolkit opens a completion list as a window without a
// parent widget, with the field it completes as its focus proxy (the list forwards its keys there):
// such a window belongs where its focus proxy does.
bool partOf(const QWidget* w, const QWidget* box)
{
    // Bounded, in case two windows' focus proxies ever point into each other.
    for (int step = 0; w && step < 64; ++step) {
        if (w == box)
            return true;
        w = w->parentWidget() ? w->parentWidget() : w->focusProxy();
    }
    return false;
}

// One filter for the whole program, in front of every other (but Qt's drag loop): input meant for a
// window that the newest box blocks goes no further, and a blocked window that the window system
// activates gives the activation back to the box.
class BoxBlocking : public QObject {
public:
    // Installed once it is first needed; lives as long as the program.
    static BoxBlocking& instance()
    {
        static BoxBlocking* blocking = [] {
            auto* b = new BoxBlocking;
            qApp->installEventFilter(b);
            return b;
        }();
        return *blocking;
    }
    void putInFront() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        QWidget* box = openBox();
        if (!box)
            return false;
        const QEvent::Type type = event->type();
        const bool close = type == QEvent::Close && event->spontaneous();
        if (!isUserInput(type) && !close && type != QEvent::WindowActivate)
            return false;
        QWidget* w = widgetOf(receiver);
        if (!w || partOf(w, box))
            return false;
        if (type == QEvent::WindowActivate) {
            if (w->isWindow())
                QTimer::singleShot(0, box, [box] { takeActivation(box); });
            return false;
        }
        if (close)
            event->ignore();
        return true;
    }

private:
    static void takeActivation(QWidget* box)
    {
        if (box != openBox() || !box->isVisible())
            return;
        box->raise();
        box->activateWindow();
    }
};

// Ends the wait for a box once it is hidden, whatever hid it.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Popups of the program's windows (a selector's open list) hold the pointer and keys; a box opened
// over them would get neither.
void closePopupsOutside(const QWidget* box)
{
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || partOf(popup, box))
            return;
        popup->close();
    }
}
} // namespace

QWidget* openBox()
{
    auto& boxes = openBoxes();
    std::erase_if(boxes, [](const QPointer<QWidget>& b) { return !b; });
    return boxes.empty() ? nullptr : boxes.back().data();
}

DragLoopScope::DragLoopScope()
{
    // Installed before the drag loop's own filter, the blocking stays behind it.
    BoxBlocking::instance();
    ++g_dragLoops;
}
DragLoopScope::~DragLoopScope() { --g_dragLoops; }

int runBox(QDialog& box)
{
    // Qt's drag loop installs its filter when it starts; moved in front of it, the blocking would
    // keep a drag of ours from ever reaching its drop while the box is open.
    if (g_dragLoops == 0)
        BoxBlocking::instance().putInFront();
    else
        BoxBlocking::instance();
    closePopupsOutside(&box);
    box.setWindowModality(Qt::NonModal);
    openBoxes().push_back(&box);
    QEventLoop loop;
    HideWatch hidden(loop);
    box.installEventFilter(&hidden);
    box.show();
    box.raise();
    box.activateWindow();
    if (box.isVisible())
        loop.exec(QEventLoop::DialogExec);
    box.removeEventFilter(&hidden);
    std::erase_if(openBoxes(), [&box](const QPointer<QWidget>& b) { return !b || b == &box; });
    paint::ownWindowClosed(box.frameGeometry());
    return box.result();
}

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
    runBox(box);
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
