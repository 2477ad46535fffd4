#pragma once
// pushwatch: the events of the CommandButton on Command10, Command20(0) and Command20(1).
#include "studylesson.h"

namespace pushwatch {

class Form1 : public lesson::StudyLesson<vb::CommandButton> {
public:
    Form1();

    vb::CommandButton Command10;
    vb::ControlArray<vb::CommandButton> Command20;

    void ResetLesson() override;
};

} // namespace pushwatch
