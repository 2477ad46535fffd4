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
    void ShowEventExplanation() override;

    // The event counter of Label10 (0), Label20(0) (1) or Label20(1) (2).
    long eventCount(int who) const { return m_counts.at(size_t(who)); }

protected:
    void lessonLoad() override;

private:
    void plainItemClick(int item);
    void ddeStart();
    void click(int who);
    void change(int who);
    void dblClick(int who);
    void positionEvent(int who, int item, lesson::Ev event, vb::Single x, vb::Single y);
    vb::Label& label(int who) { return studied(who); }
    QString name(int who) const { return texts().displayNames.at(size_t(who)); }
    long raiseCount(int who) { return ++m_counts.at(size_t(who)); }

    // Counters count on past 32767, where the platform's Integer would overflow.
    std::array<long, 3> m_counts { 0, 0, 0 };
};

QStringList explanationLines(int item);

} // namespace captionwatch
