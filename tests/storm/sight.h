#pragma once
// The controls of a form and the part of each that a person can see and point at.
#include "lessonform.h"

#include <QRect>
#include <vector>

namespace storm {

// The form and every control on it whose widget lies inside the form's window.
std::vector<vb::Control*> controlsOf(vb::Form& form);

// The controls every lesson's frame has (event items, usage examples, result fields, selectors,
// the frame's buttons and frames); the others on the form are the lesson's own.
std::vector<vb::Control*> frameControls(lesson::LessonForm& form);

// The part of `w` that shows inside `top`, in `top`'s pixels; empty when none of it does.
QRect inSight(QWidget* top, QWidget* w);

} // namespace storm
