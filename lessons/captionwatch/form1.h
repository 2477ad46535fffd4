#pragma once
// captionwatch: the events of the Label on Label10, Label20(0) and Label20(1), the Change
// demonstration, the OLE mode and the DDE demonstration against the spreadsheet program.
#include "linklesson.h"
#include "studylesson.h"

namespace captionwatch {

class Form1 : public lesson::StudyLesson<vb::Label>, public linklesson::LinkLesson {
public:
    Form1();

    vb::Label Label10;
    vb::ControlArray<vb::Label> Label20;

    void ResetLesson() override;

protected:
    void lessonLoad() override;

private:
    void plainItemClick(int item);
    void ddeStart();
    void click(int who);
    void change(int who);
    vb::Label& label(int who) { return studied(who); }
    QString name(int who) const { return texts().displayNames.at(size_t(who)); }
};

} // namespace captionwatch
