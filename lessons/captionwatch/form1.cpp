/*
 * Builds the Label lesson: Label10, Label20(0) and Label20(1) are studied through the shared
 * study-lesson core, and the link-lesson part adds the link events and the DDE buttons. The
 * constructor wires every item option, the labels' own Click and Change, and Command103's DDE
 * start. lessonLoad and ResetLesson bring the labels, fields, counters and flags back to home.
 * Picking a plain item resets everything first, then arms the drag modes that item needs. Click
 * and Change share the per-label counters: click raises a count and writes it into the caption,
 * and change reports the Change that this raises.
 */
#include "form1.h"

namespace captionwatch {

using namespace lesson;
using vb::Single;

namespace {

// Numbered from 1 in the order of the first twelve events in lessonItems, so item n is
// items().at(n - 1); MouseDownItem, 10, reads the tenth entry.
enum Item { ChangeItem = 1, ClickItem, DblClickItem, DragDropItem, DragOverItem, LinkCloseItem, LinkErrorItem,
            LinkNotifyItem, LinkOpenItem, MouseDownItem, MouseMoveItem, MouseUpItem };

// The Change item and the four link items get handlers of this lesson's own below.
std::vector<EventItem> lessonItems()
{
    return eventItems({ Ev::Change, Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::LinkClose, Ev::LinkError,
                        Ev::LinkNotify, Ev::LinkOpen, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag,
                        Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag });
}

// Used both as display names and as resting captions, so restoring captions gives each label its
// own name back and drops any count the Change demonstration added.
const std::array<QString, 3> Names { QStringLiteral("Label10"), QStringLiteral("Label20(0)"), QStringLiteral("Label20(1)") };

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = Names;
    t.restingCaptions = Names;
    return t;
}

linklesson::LinkTexts lessonLinkTexts()
{
    linklesson::LinkTexts t;
    t.names = Names;
    t.separator = QStringLiteral("_");
    t.errorBoxNamesControl = false;
    return t;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("captionwatch")), lessonItems(), lessonTexts())
    , LinkLesson(this, lessonLinkTexts())
    , Label10(this, QStringLiteral("Label10"))
    , Label20(this, QStringLiteral("Label20"), { 0, 1 })
{
    Label10.setBackColor(0x0080FF80);
    Label20(0).setBackColor(0x008080FF);
    Label20(1).setBackColor(0x00FFFF80);
    // The captions of the DDE fields stand at their design place, under Frame1, until the DDE start.
    for (int i = 0; i < 3; ++i) {
        vb::Label* l[3] = { &Label7, &Label8, &Label9 };
        // Rows 20 apart: 150, 170 and 190.
        l[i]->move(100, 150 + 20 * i, 33, 17);
        l[i]->widget()->lower();
    }

    attachStudied(Label10, Label20);
    // This lesson's own: the Click that drives the Change demonstration, and Change itself. They
    // count on the same counters as the shared families.
    using E = vb::Events<>;
    using A = vb::Events<int>;
    bindStudied(Label10, Label20, &E::Click, &A::Click, [this](int who) { click(who); });
    bindStudied(Label10, Label20, &E::Change, &A::Change, [this](int who) { change(who); });
    attachLinkEvents(Label10, Label20, { LinkOpenItem, LinkNotifyItem, LinkErrorItem, LinkCloseItem });
    attachDdeButtons({ &Label10, &Label20(0), &Label20(1) }, [this] { applySelectors(); });

    for (int n : { ChangeItem, ClickItem, DblClickItem, DragDropItem, DragOverItem, MouseDownItem, MouseMoveItem, MouseUpItem })
        Option(n).Click = [this, n] { plainItemClick(n); };
    for (int n : { LinkCloseItem, LinkErrorItem, LinkNotifyItem, LinkOpenItem })
        Option(n).Click = [this, n] { linkItemClick(Option(n).caption() + QStringLiteral("イベント")); };
    Command(103).Click = [this] { ddeStart(); };
}

void Form1::lessonLoad()
{
    ResetLesson();
    setStudiedDragModes(0);
    for (vb::Label* l : { &Label10, &Label20(0), &Label20(1) })
        l->setOLEDropMode(0);
    for (int c : { 2, 4, 6 }) {
        Combo(c).Clear();
        Combo(c).AddItem(QStringLiteral("0-なし"));
        Combo(c).AddItem(QStringLiteral("1-手動"));
    }
    Command(104).setTag(QString::number(0));
}

void Form1::ResetLesson()
{
    // Left edges sit 90 apart for labels 80 wide, leaving a gap of 10 between neighbours.
    const double lefts[3] = { 370, 460, 550 };
    for (int who = 0; who < 3; ++who) {
        label(who).setHeight(70);
        label(who).setWidth(80);
        label(who).setTop(250);
        label(who).setLeft(lefts[who]);
    }
    emptyResultFields();
    parkResultFields();
    parkSelectors();
    restoreStudiedCaptions();
    setStudiedDragModes(0);
    parkFieldCaptions(1, 6);
    parkLinks();
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QString::number(0));
    setDemoFlag(0);
    setStartFlag(0);
    Text(200).setOLEDragMode(0);
    parkDdeControls();
}

void Form1::plainItemClick(int n)
{
    // Looked up by position before the reset; at() throws for an n outside the list.
    const EventItem& item = items().at(size_t(n - 1));
    Option(n).setValue(true);
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    // The Change item leaves Text(3) where the reset put it.
    if (n != ChangeItem)
        Text(3).setTop(item.text3Top);
    // Label20(1) stays out of the drag: it only hears the others dragged over it.
    if (item.dragMode != 0) {
        Label10.setDragMode(item.dragMode);
        Label20(0).setDragMode(item.dragMode);
    }
    ShowEventExplanation();
}

void Form1::click(int who)
{
    if (Option(ChangeItem).value()) {
        // The Change demonstration: the new caption raises Change, whose handler reports it.
        const long n = raiseCount(who);
        label(who).setCaption(name(who) + QStringLiteral(" ") + vb::intText(n));
        return;
    }
    // Under any other item the click is silent.
    if (!Option(ClickItem).value())
        return;
    Text(1).setText(message(Ev::Click, who));
    Text(2).setText(countLine(name(who), raiseCount(who)));
}

void Form1::change(int who)
{
    if (!Option(ChangeItem).value())
        return;
    Text(1).setText(message(Ev::Change, who));
    Text(2).setText(countLine(name(who), count(who)));
}

void Form1::ddeStart()
{
    DdeStartSteps steps;
    steps.clickItem = ClickItem;
    // Captions numbered by the Change demonstration go back to the plain names before the DDE
    // buttons step.
    steps.beforeButtons = [this] { restoreStudiedCaptions(); };
    runDdeStart({ &Label10, &Label20(0), &Label20(1) }, steps);
}

} // namespace captionwatch
