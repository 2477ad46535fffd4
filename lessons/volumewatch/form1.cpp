#include "form1.h"

namespace volumewatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({ Ev::Change, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp,
                        Ev::LostFocus, Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback,
                        Ev::OLESetData, Ev::OLEStartDrag, Ev::Scroll, Ev::Validate });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { QStringLiteral("Drive10"), QStringLiteral("Drive20(0)"), QStringLiteral("Drive20(1)") };
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    s.loadWritesDropModes = true;
    s.linkTop = 330;
    return s;
}

} // namespace

Form1::Form1()
    : ListLesson(frameValues(QStringLiteral("volumewatch")), lessonItems(), lessonTexts(), lessonSteps(),
                 { { 0x00E0E0E0, 0x00C0E0FF, 0x00FFC0C0 }, 250, 0, ListPayload::BackColor })
    , Drive10(this, QStringLiteral("Drive10"))
    , Drive20(this, QStringLiteral("Drive20"), { 0, 1 })
{
    attachLists(Drive10, Drive20);
    // The design height, one line; the code never sets it.
    for (int who = 0; who < 3; ++who)
        studied(who).setHeight(20);
}

void Form1::ResetLesson()
{
    placeListsHome();
    setStudiedDragModes(0);
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    parkLinks();
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QStringLiteral("0"));
    Text(200).setOLEDragMode(0);
}

} // namespace volumewatch
