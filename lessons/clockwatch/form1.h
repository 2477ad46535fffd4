#pragma once
// clockwatch: the Timer event of Timer10. Start runs the timer at the interval typed into Text1;
// every tick paints a filled circle in red or blue, alternately, and counts.
#include "lessonform.h"

namespace clockwatch {

class Form1 : public lesson::LessonForm {
public:
    Form1();

    long tickCount() const { return m_tickCount; }

    void ResetLesson() override;
    void ShowEventExplanation() override;

protected:
    void lessonLoad() override;

private:
    void frame1Click();
    void option1Click();
    void resetClick();
    void start();
    void stop();
    void tick();
    QString text(const QString& key) const;

    // Counts on past 32767, where the platform's Integer would overflow and end the program.
    long m_tickCount = 0;
};

} // namespace clockwatch
