#include "form1.h"

namespace embedwatch {

using namespace lesson;

namespace {

constexpr int ObjectMoveItem = 13, ResizeItem = 14, UpdatedItem = 15;

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp,
        Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::ObjectMove, Ev::Resize, Ev::Updated, Ev::Validate,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "OLE10", "OLE20(0)", "OLE20(1)" };
    return t;
}

const QString picture = QStringLiteral("Paint.Picture");

} // namespace

Form1::Form1()
    : StudyCore(frameValues(QStringLiteral("embedwatch")), lessonItems(), lessonTexts())
    , OLE10(this, QStringLiteral("OLE10"), -1, picture)
    , OLE20(this, QStringLiteral("OLE20"), { 0, 1 }, picture)
{
    // From the form's design: OLE10 activates automatically, OLE20(0) shows its picture as an icon.
    OLE10.setAutoActivate(vb::vbOLEActivateAuto);
    OLE20(0).setDisplayType(vb::vbOLEDisplayIcon);
    // Tab order from the form's design: the event items (Option1 after the others, Option16 far
    // behind), OLE10, OLE20(0), the usage examples, OLE20(1), then the parked mode selectors. All go
    // to the end first, so that each assignment, in rising order, keeps the ones before it.
    std::vector<std::pair<vb::Control*, int>> tabIndexes;
    for (int n = 2; n <= 15; ++n)
        tabIndexes.push_back({ &Option(n), n });
    tabIndexes.insert(tabIndexes.end(), { { &Option(1), 16 }, { &OLE10, 17 }, { &OLE20(0), 18 } });
    for (int n = 51; n <= 55; ++n)
        tabIndexes.push_back({ &Option(n), n - 31 });
    tabIndexes.push_back({ &OLE20(1), 25 });
    for (int n = 1; n <= 6; ++n)
        tabIndexes.push_back({ &Combo(n), 25 + n });
    tabIndexes.push_back({ &Option(16), 47 });
    for (auto [control, index] : tabIndexes)
        control->setTabIndex(32767);
    for (auto [control, index] : tabIndexes)
        control->setTabIndex(index);
    attachStudied(OLE10, OLE20, { &OLE10, &OLE20(0), &OLE20(1) });
    // No OLE mode and no OLE items: an OLE drag of a container raises events no handler answers.
    auto withoutOle = [](auto& events) {
        events.OLEStartDrag = {};
        events.OLESetData = {};
        events.OLEGiveFeedback = {};
        events.OLEDragOver = {};
        events.OLEDragDrop = {};
        events.OLECompleteDrag = {};
    };
    withoutOle(OLE10);
    withoutOle(OLE20);

    OLE10.Click = [this] {
        if (itemSelected(Ev::Click))
            reportEvent(0, Ev::Click);
        else if (Option(ObjectMoveItem).value() || Option(ResizeItem).value())
            growOnClick();
    };
    bindStudied(OLE10, OLE20, &vb::Events<>::ObjectMove, &vb::Events<int>::ObjectMove,
                [this](int who, vb::Single, vb::Single, vb::Single, vb::Single) { objectMoved(who); });
    bindStudied(OLE10, OLE20, &vb::Events<>::ResizeNew, &vb::Events<int>::ResizeNew,
                [this](int who, vb::Single, vb::Single) { resized(who); });
    bindStudied(OLE10, OLE20, &vb::Events<>::Updated, &vb::Events<int>::Updated,
                [this](int who, int code) { updated(who, code); });

    Option(ResizeItem).Click = [this] {
        enlargedItemClick(ResizeItem, { QStringLiteral("Click"), QStringLiteral("HeightNew"), QStringLiteral("WidthNew"), {}, {} });
    };
    Option(UpdatedItem).Click = [this] { enlargedItemClick(UpdatedItem, { {}, QStringLiteral("Code"), {}, {}, {} }); };
    Command(102).Click = [this] { set(); };
    // The enlarged containers reach down over the button row: the buttons stay above them.
    for (int n : { 101, 102, 103 })
        Command(n).widget()->raise();
}

vb::OleContainer& Form1::container(int who) { return who == 0 ? OLE10 : OLE20(who - 1); }

void Form1::ResetLesson()
{
    placeHome();
    parkResultFields();
    parkSelectors();
    setStudiedDragModes(0);
    OLE10.setSizeMode(vb::vbOLESizeZoom);
    Text(200).setText(textsFile().joined(QStringLiteral("placeholder"), QStringLiteral("\r")));
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    for (int i = 51; i <= 55; ++i)
        Option(i).setCaption(QString());
    restoreUsageExamples();
    m_step1 = 0;
    m_step2 = 0;
    zeroCounters();
    Text(200).setOLEDragMode(0);
}

// Home: 70 high and 80 wide at Top 250, in three columns; for each Height, Width, Top, Left.
void Form1::placeHome()
{
    const double lefts[3] = { 370, 460, 550 };
    for (int who = 0; who < 3; ++who) {
        vb::OleContainer& c = container(who);
        c.setHeight(70);
        c.setWidth(80);
        c.setTop(250);
        c.setLeft(lefts[who]);
    }
}

// Enlarged: 220 × 220, overlapping in a diagonal, each 20 lower and 50 further right.
void Form1::enlarge()
{
    for (int who = 0; who < 3; ++who) {
        vb::OleContainer& c = container(who);
        c.setHeight(220);
        c.setWidth(220);
        c.setTop(200 + 20 * who);
        c.setLeft(300 + 50 * who);
    }
}

void Form1::enlargedItemClick(int item, const QStringList& usageCaptions)
{
    standardItemClick(item);
    for (int i = 0; i < 5; ++i)
        Option(51 + i).setCaption(usageCaptions.value(i));
    // The containers' Resize comes inside the enlarging, reported and boxed under the Resize item;
    // the item still leaves every count at 0 and the fields empty, so the next event counts 1.
    enlarge();
    zeroCounters();
    emptyResultFields(3);
}

// A click on OLE10 under ObjectMove or Resize: one more step, added to Height, Width, Top, Left.
void Form1::growOnClick()
{
    ++m_step1;
    OLE10.setHeight(OLE10.height() + m_step1);
    OLE10.setWidth(OLE10.width() + m_step1);
    OLE10.setTop(OLE10.top() + m_step1);
    OLE10.setLeft(OLE10.left() + m_step1);
}

void Form1::set()
{
    if (Option(1).value())
        return;
    if (Option(ObjectMoveItem).value()) {
        ++m_step1;
        m_step2 += 2;
        OLE10.setHeight(OLE10.height() + m_step1);
        OLE10.setWidth(OLE10.width() + m_step2);
    } else if (Option(ResizeItem).value()) {
        ++m_step1;
        m_step2 += 2;
        OLE10.setHeight(double(m_step1 + 50));
        OLE10.setWidth(double(m_step2 + 80));
    } else if (Option(UpdatedItem).value()) {
        OLE10.setFormat(QStringLiteral("CF_TEXT"));
        OLE10.CreateEmbed(QString(), QStringLiteral("MSGRAPH"));
    }
}

void Form1::objectMoved(int who)
{
    if (!itemSelected(Ev::ObjectMove))
        return;
    reportEvent(who, Ev::ObjectMove);
    showBox(QStringLiteral("ObjectMove"), who);
}

void Form1::resized(int who)
{
    if (!itemSelected(Ev::Resize))
        return;
    reportEvent(who, Ev::Resize);
    showBox(QStringLiteral("Resize"), who);
}

void Form1::updated(int who, int code)
{
    if (!itemSelected(Ev::Updated))
        return;
    reportEvent(who, Ev::Updated);
    Text(3).setText(vb::intText(code));
}

// The information box of ObjectMove and Resize, with the container's own spacing where it has one.
void Form1::showBox(const QString& kind, int who)
{
    const QString name = texts().displayNames[size_t(who)];
    const QString own = QStringLiteral("box.%1.%2").arg(kind, name);
    m_message = textsFile().has(own) ? textsFile().joined(own) : textsFile().joined(QStringLiteral("box.") + kind).arg(name);
    vb::MsgBox(m_message, vb::vbInformation);
}

} // namespace embedwatch
