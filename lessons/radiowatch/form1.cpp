/*
 * Builds the OptionButton lesson window from a single button, Option110, and a two-element array,
 * Option120, and hands StudyLesson the event items, display names and step flags made below. The
 * constructor colours the three buttons, sets the tab order and attaches them so the shared
 * handlers report their events. ResetLesson runs each time an item is chosen and puts buttons,
 * style captions and fields back to their starting layout.
 */
#include "form1.h"

namespace radiowatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp,
        Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag, Ev::OLEDragDrop,
        Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag, Ev::Validate,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Option110", "Option120(0)", "Option120(1)" };
    t.restingCaptions = { "Option110", "Option120       (0)", "Option120       (1)" };
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    // After an item other than DragDrop and DragOver, Option120(1) keeps the 0 that ResetLesson gave it.
    s.zeroDragModeWritten = { true, true, false };
    // Picks the studied control at index 1, whose OLEDropMode validateItemClick sets to 0.
    s.validateClearsDropModeOf = 1;
    s.loadWritesDropModes = true;
    return s;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("radiowatch")), lessonItems(), lessonTexts(), lessonSteps())
    , Option110(this, QStringLiteral("Option110"))
    , Option120(this, QStringLiteral("Option120"), { 0, 1 }, vb::PerElement {},
                [](vb::Container* c, const QString& name, int index) {
                    // Element 1 gets the extra constructor argument 1 and element 0 gets 0; the
                    // header marks element 1 as graphical.
                    return std::make_unique<vb::OptionButton>(c, name, index, index == 1 ? 1 : 0);
                })
{
    Option110.setBackColor(0x0080FF80);
    Option110.setForeColor(0x00000000);
    Option120(0).setBackColor(0x008080FF);
    Option120(1).setBackColor(0x00FFFF80);
    // In the tab order Option120(0) follows Option110 directly; Option120(1) comes later, after the usage examples.
    Option120(1).setTabIndex(Option(55).tabIndex() + 1);
    attachStudied(Option110, Option120);
}

void Form1::ResetLesson()
{
    // Width 80 with the defaults of placeStudiedHome: Top 250, Height 50 and Lefts 370, 460, 550.
    placeStudiedHome(80);
    parkResultFields();
    parkSelectors();
    restoreStudiedCaptions();
    setStudiedDragModes(0);
    emptyResultFields();
    // The style captions over the three, two lines each.
    const double lefts[3] = { 370, 460, 550 };
    // Labels 1 and 2 get Width 90 and label 3 gets 100; all three take Height 25 and Top 220 over
    // the buttons.
    for (int i = 1; i <= 3; ++i) {
        Label(i).setHeight(25);
        Label(i).setWidth(i == 3 ? 100 : 90);
        Label(i).setLeft(lefts[i - 1]);
    }
    Label(1).setCaption(QStringLiteral("      Style = 0\r          標準"));
    Label(2).setCaption(QStringLiteral("      Style = 0\r          標準"));
    Label(3).setCaption(QStringLiteral("      Style = 1\r      グラフィック"));
    for (int i = 1; i <= 3; ++i)
        Label(i).setTop(220);
    parkFieldCaptions(4, 6);
    parkLinks();
    restoreUsageExamples();
    zeroCounters();
    // Tag 0 means "not in OLE mode", and oleItemClick opens its box only then.
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

} // namespace radiowatch
