#pragma once
// groupwatch: the events of the Frame on Frame10, Frame20(0) and Frame20(1).
#include "studylesson.h"

namespace groupwatch {

class Form1 : public lesson::StudyLesson<vb::Frame> {
public:
    Form1();

    vb::Frame Frame10;
    vb::ControlArray<vb::Frame> Frame20;

    void ResetLesson() override;
};

} // namespace groupwatch
