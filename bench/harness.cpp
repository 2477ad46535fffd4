#include "harness.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

// Under callgrind the moves, and only they, are counted in instructions; outside it these requests
// cost a few instructions each and do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

QT_BEGIN_NAMESPACE
// QtGui's entry for input that a window system reports (the one QTest drives windows with).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace bench {

namespace {

std::function<bool(QWidget*)>& exposeCallback()
{
    static std::function<bool(QWidget*)> callback;
    return callback;
}

class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(receiver);
        if (!window || !window->isExposed())
            return false;
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                top = w;
        if (!top)
            return false;
        // Off the path of every later event; back on if this was not the window looked for.
        qApp->removeEventFilter(this);
        // The window paints while its expose is handled; the callback runs right after that.
        QMetaObject::invokeMethod(
            qApp, [this, top = QPointer<QWidget>(top)] {
                if (!top || !exposeCallback()(top))
                    qApp->installEventFilter(this);
            },
            Qt::QueuedConnection);
        return false;
    }
};

void installWatch() { qApp->installEventFilter(new ExposeWatch); }

int g_timestamp = 0;

QJsonArray classChain(const QWidget* w)
{
    QJsonArray chain;
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        chain.append(QString::fromLatin1(m->className()));
    return chain;
}

void describeTexts(QWidget* w, QJsonObject& out)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        out[QStringLiteral("text")] = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        out[QStringLiteral("text")] = l->text();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        out[QStringLiteral("text")] = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        out[QStringLiteral("text")] = p->toPlainText();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        out[QStringLiteral("text")] = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        out[QStringLiteral("text")] = c->currentText();
        out[QStringLiteral("editable")] = c->isEditable();
        QJsonArray items;
        for (int i = 0; i < c->count(); ++i)
            items.append(c->itemText(i));
        out[QStringLiteral("items")] = items;
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        QJsonArray items;
        for (int i = 0; i < list->count(); ++i)
            items.append(list->item(i)->text());
        out[QStringLiteral("items")] = items;
    }
}

} // namespace

void onFirstExpose(std::function<bool(QWidget*)> atExpose)
{
    exposeCallback() = std::move(atExpose);
    qAddPreRoutine(installWatch);
}

void finish(int code)
{
    std::fflush(nullptr);
    _exit(code);
}

QJsonObject describeWindow(QWidget* window, const std::function<bool(QWidget*)>& counts)
{
    QJsonArray widgets;
    const QFont appFont = QApplication::font();
    std::function<void(QWidget*, QWidget*, int)> walk = [&](QWidget* parent, QWidget* anchor, int anchorIndex) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow())
                continue;
            if (!counts(w)) {
                walk(w, anchor, anchorIndex);
                continue;
            }
            QJsonObject d;
            d[QStringLiteral("classes")] = classChain(w);
            d[QStringLiteral("name")] = w->objectName();
            d[QStringLiteral("parent")] = anchorIndex;
            const QPoint at = w->mapTo(anchor, QPoint(0, 0));
            d[QStringLiteral("geometry")] = QJsonArray { at.x(), at.y(), w->width(), w->height() };
            d[QStringLiteral("hidden")] = w->isHidden();
            if (w->font() != appFont)
                d[QStringLiteral("font")] = w->font().toString();
            describeTexts(w, d);
            widgets.append(d);
            walk(w, w, int(widgets.size()) - 1);
        }
    };
    walk(window, window, -1);
    QJsonObject out;
    out[QStringLiteral("title")] = window->windowTitle();
    out[QStringLiteral("size")] = QJsonArray { window->width(), window->height() };
    out[QStringLiteral("widgets")] = widgets;
    return out;
}

void moveTo(QWidget* target, QPoint at)
{
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    const QPointF local = target->mapTo(top, at);
    qt_handleMouseEvent(window, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, ++g_timestamp);
    // The loop runs nested in the delivery of an event, where processEvents may leave a posted
    // repaint request waiting; delivering the posted events paints every move in both programs.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

double moveOver(QWidget* target, int count)
{
    // Over a list, the moves stay on its items (its viewport): its scroll bar is no part of the
    // surface whose moves a handler hears.
    QRect area(0, 0, target->width(), target->height());
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(target))
        area = scrollArea->viewport()->geometry();
    const int w = std::max(1, area.width() - 2);
    const int h = std::max(1, area.height() - 2);
    // The processor time of the whole process (painting helpers included): on a busy machine it
    // holds still where the wall clock does not.
    auto cpuNow = [] {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    };
    const double start = cpuNow();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < count; ++i)
        moveTo(target, area.topLeft() + QPoint(1 + (i * 7) % w, 1 + (i * 5) % h));
    CALLGRIND_STOP_INSTRUMENTATION;
    return count > 0 ? (cpuNow() - start) / count : 0.0;
}

QJsonObject readJson(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

bool writeJson(const QString& path, const QJsonObject& object)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QJsonDocument(object).toJson()) > 0;
}

void report(const char* key, double value) { std::printf("%s %.6f\n", key, value); }

} // namespace bench
