/*
 * Sets up the lesson on three command buttons, Command10 and the two elements of Command20: the
 * events offered for study, the names the texts use, their colours, tab places and tooltip, and
 * the Reset that puts the form back to its starting state.
 */
#include "form1.h"

namespace pushwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp, Ev::LostFocus,
        Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver,
        Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Command10", "Command20(0)", "Command20(1)" };
    // The captions shown at rest put a space before the index, unlike the display names the
    // messages use.
    t.restingCaptions = { "Command10", "Command20 (0)", "Command20 (1)" };
    return t;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("pushwatch")), lessonItems(), lessonTexts())
    , Command10(this, QStringLiteral("Command10"))
    , Command20(this, QStringLiteral("Command20"), { 0, 1 })
{
    Command10.setBackColor(0x0080FF80);
    Command20(0).setBackColor(0x008080FF);
    Command20(1).setBackColor(0x00FFFF00);
    // In the tab order Command20(0) follows Command10 directly; Command20(1) comes later, after the usage examples.
    Command20(1).setTabIndex(Option(55).tabIndex() + 1);
    Command10.setToolTipText(QStringLiteral("222222222"));
    attachStudied(Command10, Command20);
}

void Form1::ResetLesson()
{
    // Reset first selects the first usage option, then puts the buttons back in place with their
    // resting captions and DragMode 0, and zeroes the counters near the end.
    Option(51).setValue(true);
    placeStudiedHome(70);
    restoreStudiedCaptions();
    setStudiedDragModes(0);
    Command(104).setTag(QString::number(0));
    parkFieldCaptions(1, 6);
    parkLinks();
    parkResultFields();
    parkSelectors();
    restoreUsageExamples();
    zeroCounters();
    Text(200).setOLEDragMode(0);
}

} // namespace pushwatch
