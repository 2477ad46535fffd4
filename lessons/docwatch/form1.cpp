/*
 * Builds the FileListBox lesson on the shared list-lesson template: File10, File20(0) and
 * File20(1) carry their colour as the OLE payload. PathChange and PatternChange are reported like
 * the other events. For those two items, inputItemClick shows only a widened File10 with an input
 * field holding its present path or pattern. Set then writes the typed value back to File10, which
 * drives the event being studied.
 */
#include "form1.h"

namespace docwatch {

using namespace lesson;

namespace {

// Each number is the item's 1-based place in the list below: OLEStartDrag is 18th, PathChange 19th
// and PatternChange 20th.
enum Item { PathChangeItem = 19, PatternChangeItem = 20, OLEStartDragItem = 18 };

std::vector<EventItem> lessonItems()
{
    return eventItems({ Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress,
                        Ev::KeyUp, Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag,
                        Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag,
                        Ev::PathChange, Ev::PatternChange, Ev::Scroll, Ev::Validate });
}

} // namespace

Form1::Form1()
    : ListLesson(QStringLiteral("docwatch"), lessonItems(),
                 { QStringLiteral("File"), 220, 80, ListPayload::BackColor, 305, true })
    , File10(this, QStringLiteral("File10"))
    , File20(this, QStringLiteral("File20"), { 0, 1 })
    , Text9(this, QStringLiteral("Text9"), -1, true, 1)
{
    attachLists(File10, File20);
    using E = vb::Events<>;
    using A = vb::Events<int>;
    bindStudied(File10, File20, &E::PathChange, &A::PathChange, [this](int who) { reportEvent(who, Ev::PathChange); });
    bindStudied(File10, File20, &E::PatternChange, &A::PatternChange,
                [this](int who) { reportEvent(who, Ev::PatternChange); });
    // The value is read at click time, so the input starts from the list's current path or
    // pattern.
    Option(PathChangeItem).Click = [this] { inputItemClick(PathChangeItem, Text9, File10.path()); };
    Option(PatternChangeItem).Click = [this] { inputItemClick(PatternChangeItem, Text(3), File10.pattern()); };
    Command(102).Click = [this] { setClick(); };
}

void Form1::ResetLesson()
{
    placeListsHome();
    parkResultFields();
    Text9.setTop(Parked);
    parkSelectors();
    parkFieldCaptions(1, 6);
    parkLinks();
    // The six result fields are 20 high and Text9 is 35 high; all seven are 250 wide from Left
    // 370.
    for (int i = 1; i <= 6; ++i)
        Text(i).setHeight(20);
    Text9.setHeight(35);
    for (vb::TextBox* t : { &Text(1), &Text(2), &Text(3), &Text(4), &Text(5), &Text(6), &Text9 }) {
        t->setWidth(250);
        t->setLeft(370);
    }
    emptyResultFields();
    Text9.setText(QString());
    setStudiedDragModes(0);
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QStringLiteral("0"));
    Text(200).setOLEDragMode(0);
}

// The PathChange and PatternChange items: only File10, widened, with the input field under the
// first two result fields, holding the list's present value.
void Form1::inputItemClick(int item, vb::TextBox& input, const QString& value)
{
    Option(item).setValue(true);
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    // The input goes to 200, under the results at 50 and 100, and File10 sits below it at 250.
    input.setTop(200);
    File10.setTop(250);
    File10.setWidth(250);
    File20(0).setTop(Parked);
    File20(1).setTop(Parked);
    input.setText(value);
    setStudiedDragModes(0);
    ShowEventExplanation();
}

// Set: the typed path or pattern to File10 (a refused one is the error box, and nothing further
// of Set is done); then, in the OLE mode, the selectors.
void Form1::setClick()
{
    if (Option(PathChangeItem).value())
        File10.setPath(Text9.text());
    else if (Option(PatternChangeItem).value())
        File10.setPattern(Text(3).text());
    if (vb::CDbl(Command(104).tag()) == 1) {
        // On, then off: no item stays selected once the selectors are applied.
        Option(OLEStartDragItem).setValue(true);
        Option(OLEStartDragItem).setValue(false);
        applySelectors();
    }
}

} // namespace docwatch
