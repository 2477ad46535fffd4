/*
 * Sets up the Frame lesson on a StudyLesson base. The helpers in the anonymous namespace build the
 * event items, the display names and resting captions, and the drag steps, and the constructor
 * passes them to the base. The constructor then colours the three frames and attaches them.
 * ResetLesson returns the form to rest.
 */
#include "form1.h"

namespace groupwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp,
        Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Frame10", "Frame20(0)", "Frame20(1)" };
    t.restingCaptions = { "Frame10", "Frame20(0)", "Frame20(1)" };
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    // Frame20(1) is never dragged: the items leave it at the DragMode 0 of ResetLesson, a drop target only.
    s.dragModeTo = { true, true, false };
    s.loadWritesDropModes = true;
    return s;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("groupwatch")), lessonItems(), lessonTexts(), lessonSteps())
    , Frame10(this, QStringLiteral("Frame10"))
    , Frame20(this, QStringLiteral("Frame20"), { 0, 1 })
{
    Frame10.setBackColor(0x0080FF80);
    Frame20(0).setBackColor(0x008080FF);
    Frame20(1).setBackColor(0x00FFFF00);
    attachStudied(Frame10, Frame20);
}

void Form1::ResetLesson()
{
    placeStudiedHome(80);
    parkFieldCaptions(1, 6);
    parkLinks();
    parkResultFields();
    parkSelectors();
    restoreStudiedCaptions();
    setStudiedDragModes(0);
    restoreUsageExamples();
    zeroCounters();
    // Command104's Tag is the flag that PictureMode::oleModeOn reads as 1 when the OLE mode is on,
    // so "0" turns that mode off. Text200's OLEDragMode goes back to 0 from the 1 that
    // PictureMode::enter sets.
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

} // namespace groupwatch
