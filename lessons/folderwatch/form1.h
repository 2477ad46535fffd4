#pragma once
// folderwatch: the events of the DirListBox on Dir10, Dir20(0) and Dir20(1).
#include "filesystemlesson.h"

namespace folderwatch {

class Form1 : public lesson::ListLesson<vb::DirListBox> {
public:
    Form1();

    vb::DirListBox Dir10;
    vb::ControlArray<vb::DirListBox> Dir20;

    void ResetLesson() override;

protected:
    void lessonLoad() override;
};

} // namespace folderwatch
