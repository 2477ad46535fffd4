/*
 * Sets up the folder-list lesson on a ListLesson base over DirListBox. The constructor gives the
 * base its twenty event items and settings, builds the single list Dir10 and the two-element array
 * Dir20, then attaches all three lists. lessonLoad moves the three lists to their Load places and
 * then runs the base load. ResetLesson returns the form to rest one step at a time.
 */
#include "form1.h"

namespace folderwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({ Ev::Change, Ev::Click, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress,
                        Ev::KeyUp, Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag,
                        Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag,
                        Ev::Scroll, Ev::Validate });
}

} // namespace

Form1::Form1()
    : ListLesson(QStringLiteral("folderwatch"), lessonItems(),
                 { QStringLiteral("Dir"), 210, 100, ListPayload::ListIndex, 310, true })
    , Dir10(this, QStringLiteral("Dir10"))
    , Dir20(this, QStringLiteral("Dir20"), { 0, 1 })
{
    // Runs in the constructor body, after Dir10 and Dir20 exist, because base classes are built
    // before members.
    attachLists(Dir10, Dir20);
}

void Form1::lessonLoad()
{
    // Where the Load handler puts the lists; the start-up's ResetLesson takes them home.
    const double lefts[3] = { 370, 460, 550 };
    // The studied lists get Left 370, 460 and 550 at Top 250, each 80 wide and 100 high (move
    // takes left, top, width, height).
    for (int who = 0; who < 3; ++who)
        studied(who).move(lefts[who], 250, 80, 100);
    // The base load runs after the moves, so it finds the lists at their Load places.
    ListLesson::lessonLoad();
}

void Form1::ResetLesson()
{
    placeListsHome();
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    emptyResultFields();
    parkLinks();
    setStudiedDragModes(0);
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QStringLiteral("0"));
    Text(200).setOLEDragMode(0);
}

} // namespace folderwatch
