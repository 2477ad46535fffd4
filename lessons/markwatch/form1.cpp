/*
 * Sets up the CheckBox lesson on a StudyLesson base. The helpers in the anonymous namespace build
 * the event items, names and lesson steps that go to the base. The constructor colours the three
 * check boxes, moves Check20(1) in the tab order and attaches them. ResetLesson first turns
 * Option51 on and then returns the form to rest.
 */
#include "form1.h"

namespace markwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp,
        Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag, Ev::OLEDragDrop,
        Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag, Ev::Validate,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Check10", "Check20(0)", "Check20(1)" };
    // The resting captions copy the display names, so a restored caption reads Check10, Check20(0)
    // or Check20(1).
    t.restingCaptions = t.displayNames;
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    s.linkColors = { 0x00E0E0E0, 0x00C0E0FF, 0x00FFFFC0 };
    s.itemsClearFields = false; // ResetLesson empties the six fields and zeroes the counts
    s.loadWritesDropModes = true;
    s.strayClickClearsFields = true;
    s.completeDragDeletesPaneSelection = true;
    return s;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("markwatch")), lessonItems(), lessonTexts(), lessonSteps())
    , Check10(this, QStringLiteral("Check10"))
    , Check20(this, QStringLiteral("Check20"), { 0, 1 })
{
    Check10.setBackColor(0x00C0C0C0);
    Check20(0).setBackColor(0x008080FF);
    Check20(1).setBackColor(0x00FFFF80);
    // In the tab order Check20(0) follows Check10 directly; Check20(1) comes later, after the usage examples.
    Check20(1).setTabIndex(Option(55).tabIndex() + 1);
    attachStudied(Check10, Check20);
}

void Form1::ResetLesson()
{
    Option(51).setValue(true);
    placeStudiedHome(80);
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    parkLinks();
    emptyResultFields();
    restoreStudiedCaptions();
    setStudiedDragModes(0);
    restoreUsageExamples();
    zeroCounters();
    // PictureMode reads Command104's Tag as the OLE-mode flag, so "0" ends that mode. Text200's
    // OLEDragMode goes back to 0 from the 1 that the mode sets.
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

} // namespace markwatch
