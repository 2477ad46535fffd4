#pragma once
// markwatch: the events of the CheckBox on Check10, Check20(0) and Check20(1).
#include "studylesson.h"

namespace markwatch {

class Form1 : public lesson::StudyLesson<vb::CheckBox> {
public:
    Form1();

    vb::CheckBox Check10;
    vb::ControlArray<vb::CheckBox> Check20;

    void ResetLesson() override;
};

} // namespace markwatch
