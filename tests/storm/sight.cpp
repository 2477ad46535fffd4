/*
 * Lists a form's controls and measures how much of each one can be seen and pointed at. controlsOf
 * walks the form's widget tree and keeps a control only for its own widget. frameControls asks the
 * frame's numbered accessors for every number in fixed ranges and keeps those that exist. inSight
 * clips a widget's rectangle by each ancestor up to the top window, then by the window.
 */
#include "sight.h"

#include <QWidget>

namespace storm {

std::vector<vb::Control*> controlsOf(vb::Form& form)
{
    std::vector<vb::Control*> out { &form };
    for (QWidget* w : form.widget()->findChildren<QWidget*>()) {
        vb::Control* c = vb::controlOfWidget(w);
        // A control is added only from its own widget, not from a child widget that also leads to
        // it, so it appears once; the form is already first and is skipped.
        if (c && c->widget() == w && c != &form)
            out.push_back(c);
    }
    return out;
}

std::vector<vb::Control*> frameControls(lesson::LessonForm& form)
{
    std::vector<vb::Control*> out { &form, &form.Frame1, &form.Frame2 };
    // The frame's accessors raise a run-time error for a number the lesson does not have.
    auto add = [&](auto get, std::initializer_list<std::pair<int, int>> ranges) {
        for (auto [first, last] : ranges)
            for (int n = first; n <= last; ++n)
                try {
                    // A number the lesson lacks throws and is skipped, so the list holds only
                    // existing controls.
                    out.push_back(&(form.*get)(n));
                } catch (const vb::RuntimeError&) {
                }
    };
    add(&lesson::LessonForm::Option, { { 1, 31 }, { 51, 55 } });
    add(&lesson::LessonForm::Text, { { 1, 6 }, { 100, 100 }, { 110, 110 }, { 200, 200 } });
    add(&lesson::LessonForm::Label, { { 1, 6 }, { 100, 100 } });
    add(&lesson::LessonForm::Combo, { { 1, 6 } });
    add(&lesson::LessonForm::Command, { { 100, 104 } });
    return out;
}

QRect inSight(QWidget* top, QWidget* w)
{
    if (!w || !w->isVisibleTo(top))
        return {};
    QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    // Each ancestor below top clips the rectangle, so a control pushed past its frame's edge
    // counts only for the part the frame shows.
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        r &= QRect(p->mapTo(top, QPoint(0, 0)), p->size());
    return r & top->rect();
}

} // namespace storm
