#pragma once
// docwatch: the events of the FileListBox on File10, File20(0) and File20(1), with PathChange and
// PatternChange driven from the path input Text9 and the pattern input Text3 by Set.
#include "filesystemlesson.h"

namespace docwatch {

class Form1 : public lesson::ListLesson<vb::FileListBox> {
public:
    Form1();

    vb::FileListBox File10;
    vb::ControlArray<vb::FileListBox> File20;
    vb::TextBox Text9;

    void ResetLesson() override;

private:
    void inputItemClick(int item, vb::TextBox& input, const QString& value);
    void setClick();
};

} // namespace docwatch
