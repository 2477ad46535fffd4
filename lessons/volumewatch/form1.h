#pragma once
// volumewatch: the events of the DriveListBox on Drive10, Drive20(0) and Drive20(1).
#include "filesystemlesson.h"

namespace volumewatch {

class Form1 : public lesson::ListLesson<vb::DriveListBox> {
public:
    Form1();

    vb::DriveListBox Drive10;
    vb::ControlArray<vb::DriveListBox> Drive20;

    void ResetLesson() override;
};

} // namespace volumewatch
