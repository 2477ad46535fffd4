/*
 * Sets up the volumewatch lesson on the shared list-lesson base. The constructor gives the base
 * the lesson name, sixteen event items and a layout record, then wires Drive10 and the two-member
 * Drive20 array to it. ResetLesson returns the form to its idle state by parking fields,
 * selectors, captions and links, restoring the usage examples and zeroing the counters.
 */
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

} // namespace

Form1::Form1()
    : ListLesson(QStringLiteral("volumewatch"), lessonItems(),
                 { QStringLiteral("Drive"), 250, 0, ListPayload::BackColor, 330, false })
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
    // The reset ends with a tag of "0" on Command104 and OLE drag mode 0 on Text200, which are the
    // idle values.
    Command(104).setTag(QStringLiteral("0"));
    Text(200).setOLEDragMode(0);
}

} // namespace volumewatch
