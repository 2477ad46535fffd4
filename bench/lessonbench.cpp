// The benchmark process of a lesson: the lesson program's own main (built a second time with its
// main renamed to vbwLessonMain), started as the program starts, and a watch that acts once the
// lesson's form is first exposed.
//
//   bench_LESSON startup          ends at the first expose
//   bench_LESSON describe FILE    writes the window (and the MouseMove target) for the bare twin
//   bench_LESSON events N         N mouse moves over the control under study, MouseMove selected
#include "harness.h"
#include "lessonform.h"
#include "platform.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdio>
#include <optional>

int vbwLessonMain(int argc, char** argv);

namespace {

bool isControlWidget(QWidget* w)
{
    vb::Control* c = vb::controlOfWidget(w);
    return c && c->widget() == w;
}

// Every control widget of the window, parents before children, in the order they were made.
QList<QWidget*> controlWidgets(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isControlWidget(w))
            out << w;
    return out;
}

QString fieldText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

QList<QWidget*> textFields(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : controlWidgets(window))
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            out << w;
    return out;
}

QStringList texts(const QList<QWidget*>& fields)
{
    QStringList out;
    for (QWidget* f : fields)
        out << fieldText(f);
    return out;
}

// A point of `w` that the pointer can reach with `w` (or a part of it) under it: none when the
// control is parked off the window or covered. The form counts where no control lies.
std::optional<QPoint> reachablePoint(QWidget* w)
{
    QWidget* top = w->window();
    if (!w->isVisibleTo(top))
        return std::nullopt;
    const int stepX = std::max(1, w->width() / 16), stepY = std::max(1, w->height() / 16);
    for (int y = w->height() / 2; y > 0; y -= stepY) {
        for (int x = w->width() / 2; x > 0; x -= stepX) {
            const QPoint at = w->mapTo(top, QPoint(x, y));
            if (!top->rect().contains(at))
                continue;
            QWidget* under = top->childAt(at);
            if (w == top ? under == nullptr : under && (under == w || w->isAncestorOf(under)))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

struct MoveTarget {
    QWidget* control = nullptr; // the control under study, where a move writes the result fields
    QList<QWidget*> fields;     // the result fields its MouseMove writes
};

// Selects the MouseMove event item as a user does, then finds the control whose mouse move writes
// result fields. None when the lesson has no MouseMove item.
std::optional<MoveTarget> selectMouseMove(lesson::LessonForm& form, QWidget* window)
{
    int item = 0;
    for (int n = 1; n <= form.eventItemCount(); ++n)
        if (form.Option(n).caption() == QLatin1String("MouseMove"))
            item = n;
    if (item == 0)
        return std::nullopt;
    form.Option(item).userClick();
    QCoreApplication::processEvents();
    const QList<QWidget*> fields = textFields(window);
    QList<QWidget*> candidates = controlWidgets(window);
    candidates << window;
    for (QWidget* c : candidates) {
        const std::optional<QPoint> at = reachablePoint(c);
        if (!at)
            continue;
        const QStringList before = texts(fields);
        bench::moveTo(c, *at);
        MoveTarget found { c, {} };
        const QStringList after = texts(fields);
        for (int i = 0; i < fields.size(); ++i)
            if (after.at(i) != before.at(i))
                found.fields << fields.at(i);
        if (!found.fields.isEmpty())
            return found;
    }
    return MoveTarget {};
}

lesson::LessonForm* lessonFormOf(QWidget* window)
{
    auto* form = dynamic_cast<lesson::LessonForm*>(vb::controlOfWidget(window));
    return form && form->widget() == window ? form : nullptr;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    bench::finish(3);
}

void describe(lesson::LessonForm& form, QWidget* window, const QString& path)
{
    QJsonObject d = bench::describeWindow(window, isControlWidget);
    if (const std::optional<MoveTarget> t = selectMouseMove(form, window)) {
        if (!t->control)
            fail("the MouseMove item is selected, but no mouse move writes a result field");
        QJsonArray names, written;
        for (QWidget* f : t->fields) {
            names.append(f->objectName());
            written.append(fieldText(f));
        }
        // The event run's twin is the window as the MouseMove item left it (fields in place, say).
        QJsonObject after = bench::describeWindow(window, isControlWidget);
        after[QStringLiteral("target")] = t->control->objectName();
        after[QStringLiteral("fields")] = names;
        after[QStringLiteral("texts")] = written;
        // The units the lesson reports positions in, so that the plain handler writes numbers alike.
        const vb::Control* c = vb::controlOfWidget(t->control);
        const QPointF origin = c->eventPosition(QPointF(0, 0)), one = c->eventPosition(QPointF(1, 1));
        after[QStringLiteral("unitsPerPixel")] = QJsonArray { one.x() - origin.x(), one.y() - origin.y() };
        d[QStringLiteral("events")] = after;
    }
    if (!bench::writeJson(path, d))
        fail("cannot write the description");
}

void events(lesson::LessonForm& form, QWidget* window, int count)
{
    const std::optional<MoveTarget> t = selectMouseMove(form, window);
    if (!t)
        return; // no MouseMove item in this lesson: nothing to measure
    if (!t->control)
        fail("the MouseMove item is selected, but no mouse move writes a result field");
    const QStringList before = texts(t->fields);
    const double perEvent = bench::moveOver(t->control, count);
    if (count > 0 && texts(t->fields) == before)
        fail("the mouse moves did not reach the lesson's handler");
    bench::report("us_per_event", perEvent);
}

// A lesson's message boxes (the Form lesson's start-up shows four) are answered at once: a box
// left open would stall the measurement.
class AnsweredAtOnce : public vb::MessageBoxes {
public:
    int show(const QString&, int style, const QString&) override
    {
        switch (style & 0x7) {
        case vb::vbYesNo: case vb::vbYesNoCancel: return vb::vbYes;
        case vb::vbAbortRetryIgnore: return vb::vbIgnore;
        case vb::vbRetryCancel: return vb::vbRetry;
        default: return vb::vbOK;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString argument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode != QLatin1String("startup") && mode != QLatin1String("describe") && mode != QLatin1String("events")) {
        std::fprintf(stderr, "usage: %s startup | describe FILE | events COUNT\n", argv[0]);
        return 2;
    }
    bench::onFirstExpose([mode, argument](QWidget* window) {
        lesson::LessonForm* form = lessonFormOf(window);
        if (!form)
            return false;
        if (mode == QLatin1String("describe"))
            describe(*form, window, argument);
        else if (mode == QLatin1String("events"))
            events(*form, window, argument.toInt());
        bench::finish(0);
    });
    vb::setMessageBoxes(std::make_shared<AnsweredAtOnce>());
    static int lessonArgc = 1;
    static char* lessonArgv[] = { argv[0], nullptr };
    return vbwLessonMain(lessonArgc, lessonArgv);
}
