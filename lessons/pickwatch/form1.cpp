#include "form1.h"

namespace pickwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::ItemCheck, Ev::KeyDown,
        Ev::KeyPress, Ev::KeyUp, Ev::LostFocus, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag,
        Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag, Ev::Scroll,
        Ev::Validate,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "List10", "List20(0)", "List20(1)" };
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    // List20(1) only takes drops: the drag items leave it in DragMode 0.
    s.dragModeTo = { true, true, false };
    s.linkTop = 305;
    s.dragModeSelectors = true;
    s.setNeedsOleMode = true;
    return s;
}

// Home place (Top, Left, Width, Height) and the item current after a refill, per list.
struct Home {
    double left, width, height;
    int current;
};
constexpr Home homes[3] = { { 370, 70, 70, 2 }, { 460, 80, 80, 4 }, { 550, 95, 90, 7 } };

struct StyleCaption {
    double left, width;
    const char* caption;
};
const StyleCaption styleCaptions[3] = {
    { 375, 90, "   Style = 0 \r       標準" },
    { 470, 90, "   Style = 0 \r\u3000    標準" },
    { 560, 100, "    Style = 1 \r  チェックボックス" },
};

} // namespace

Form1::Form1()
    : StudyCore(frameValues(QStringLiteral("pickwatch")), lessonItems(), lessonTexts(), lessonSteps())
    , List10(this, QStringLiteral("List10"))
    , List20(this, QStringLiteral("List20"), { 0, 1 }, vb::PerElement {},
             [](vb::Container* c, const QString& name, int index) {
                 return std::make_unique<vb::ListBox>(c, name, index, index == 1 ? 1 : 0);
             })
{
    List10.setBackColor(0x00E0E0E0);
    List20(0).setBackColor(0x00C0E0FF);
    List20(1).setBackColor(0x00FFC0C0);
    // Tab goes from List10 straight to List20(0); the usage examples (24 to 29) come next, then
    // List20(1). All go to the end first, so that each assignment, in rising order, keeps the last.
    std::vector<vb::Control*> order { &List10, &List20(0), &Frame2 };
    for (int n = 51; n <= 55; ++n)
        order.push_back(&Option(n));
    order.push_back(&List20(1));
    for (vb::Control* c : order)
        c->setTabIndex(32767);
    for (size_t i = 0; i < order.size(); ++i)
        order[i]->setTabIndex(22 + int(i));
    attachStudied(List10, List20, { &List10, &List20(0), &List20(1) });
}

void Form1::ResetLesson()
{
    for (int who = 0; who < 3; ++who) {
        vb::ListBox& l = list(who);
        l.setTop(215);
        l.setLeft(homes[who].left);
        l.setHeight(homes[who].height);
        l.setWidth(homes[who].width);
    }
    parkResultFields();
    parkSelectors();
    // The refill raises each list's Click (Text set in code); the counters are zeroed afterwards.
    for (int who = 0; who < 3; ++who) {
        vb::ListBox& l = list(who);
        const QString name = texts().displayNames[size_t(who)];
        l.Clear();
        for (int i = 0; i < 10; ++i)
            l.AddItem(QStringLiteral("%1-%2").arg(name).arg(i));
        l.setText(QStringLiteral("%1-%2").arg(name).arg(homes[who].current));
    }
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    parkLinks();
    setStudiedDragModes(0);
    for (int i = 0; i < 3; ++i) {
        vb::Label& caption = Label(i + 1);
        caption.setHeight(25);
        caption.setWidth(styleCaptions[i].width);
        caption.setLeft(styleCaptions[i].left);
    }
    for (int i = 0; i < 3; ++i)
        Label(i + 1).setCaption(QString::fromUtf8(styleCaptions[i].caption));
    for (int i = 1; i <= 3; ++i)
        Label(i).setTop(185);
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

void Form1::putPayload(int who, vb::DataObject& data)
{
    data.SetData(QVariant(qint32(list(who).backColor())), vb::vbCFText);
}

void Form1::takePayload(int who, vb::DataObject& data)
{
    if (!data.GetFormat(vb::vbCFText))
        return;
    const QString text = data.GetData(vb::vbCFText).toString();
    int colour = -1;
    try {
        colour = vb::CLng(text);
    } catch (const vb::RuntimeError&) {
        return; // no number: the colour stays
    }
    if (colour >= 0 && colour <= 0x00FFFFFF)
        list(who).setBackColor(uint32_t(colour));
}

void Form1::afterSet() { List10.SetFocus(); }

} // namespace pickwatch
