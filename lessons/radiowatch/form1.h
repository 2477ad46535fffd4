#pragma once
// radiowatch: the events of the OptionButton on Option110, Option120(0) and Option120(1).
#include "studylesson.h"

namespace radiowatch {

class Form1 : public lesson::StudyLesson<vb::OptionButton> {
public:
    Form1();

    vb::OptionButton Option110;
    vb::ControlArray<vb::OptionButton> Option120; // element 1 is graphical (Style 1)

    void ResetLesson() override;
};

} // namespace radiowatch
