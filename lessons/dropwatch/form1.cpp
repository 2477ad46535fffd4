#include "form1.h"

namespace dropwatch {

using namespace lesson;

namespace {

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Change, Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::DropDown, Ev::GotFocus, Ev::KeyDown,
        Ev::KeyPress, Ev::KeyUp, Ev::LostFocus, Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver,
        Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag, Ev::Scroll, Ev::Validate,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Combo10", "Combo20(0)", "Combo20(1)" };
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    s.itemsClearFields = false; // ResetLesson empties the six fields and zeroes the counts
    s.linkTop = 310;
    s.dragModeSelectors = true;
    s.setNeedsOleMode = true;
    return s;
}

struct Home {
    double left;
    const char* prefix;  // the items' word and list number
    int current;
    double captionLeft, captionWidth;
    const char* caption;
};
const Home homes[3] = {
    { 370, "項目10-", 1, 370, 90, "ComboBox10\rStyle = 0\rドロップダウン" },
    { 460, "項目20-", 2, 457, 90, "ComboBox20(0)\rStyle = 1\rシンプルコンボ" },
    { 550, "項目21-", 4, 545, 100, "ComboBox20(1)\rStyle = 2\rドロップダウンリスト" },
};

} // namespace

Form1::Form1()
    : StudyCore(frameValues(QStringLiteral("dropwatch")), lessonItems(), lessonTexts(), lessonSteps())
    , Combo10(this, QStringLiteral("Combo10"), -1, 0)
    , Combo20(this, QStringLiteral("Combo20"), { 0, 1 }, vb::PerElement {},
              [](vb::Container* c, const QString& name, int index) {
                  return std::make_unique<vb::ComboBox>(c, name, index, index == 0 ? 1 : 2);
              })
{
    Combo10.setTabIndex(1);
    Combo20(0).setTabIndex(2);
    Combo20(1).setTabIndex(9);
    attachStudied(Combo10, Combo20, { &Combo10, &Combo20(0), &Combo20(1) });

    // The DblClick box comes first, for every DblClick, whatever item is selected.
    bindStudied(Combo10, Combo20, &vb::Events<>::DblClick, &vb::Events<int>::DblClick, [this](int who) {
        showBox(QStringLiteral("box.DblClick"));
        reportEvent(who, Ev::DblClick);
    });
    // Combo10 offers nothing more when asked for its data: OLEStartDrag has set it.
    Combo10.OLESetData = [this](vb::DataObject&, int&) { oleEvent(0, Ev::OLESetData, {}); };
    // A combo with an edit field takes the dropped text. Data without text was not taken at all,
    // and a text its field could hold only in part not all of it: the source is told none, or a copy
    // at most, so that it keeps what it gave.
    auto takeDrop = [this](int who, vb::DataObject& data, int& effect) {
        oleEvent(who, Ev::OLEDragDrop, [&] {
            if (!data.GetFormat(vb::vbCFText))
                effect = vb::vbDropEffectNone;
            else if (!takeText(who, data))
                effect &= vb::vbDropEffectCopy;
        });
    };
    Combo10.OLEDragDrop = [takeDrop](vb::DataObject& data, int& effect, int, int, vb::Single, vb::Single) {
        takeDrop(0, data, effect);
    };
    // A drop-down list's Text can only be read: its drop is reported, then a box says so.
    Combo20.OLEDragDrop = [this, takeDrop](int index, vb::DataObject& data, int& effect, int, int, vb::Single, vb::Single) {
        if (index == 1) {
            oleEvent(2, Ev::OLEDragDrop, {});
            showBox(QStringLiteral("box.readOnlyText"));
            return;
        }
        takeDrop(index == 0 ? 1 : -1, data, effect);
    };
}

void Form1::showBox(const QString& key)
{
    vb::MsgBox(textsFile().joined(key), vb::vbInformation);
}

void Form1::ResetLesson()
{
    Option(51).setValue(true);
    for (int who = 0; who < 3; ++who) {
        combo(who).setWidth(70);
        combo(who).setTop(210);
        combo(who).setLeft(homes[who].left);
    }
    parkResultFields();
    parkSelectors();
    for (int i = 0; i < 3; ++i) {
        Label(i + 1).setHeight(35);
        Label(i + 1).setWidth(homes[i].captionWidth);
        Label(i + 1).setLeft(homes[i].captionLeft);
    }
    for (int i = 0; i < 3; ++i)
        Label(i + 1).setCaption(QString::fromUtf8(homes[i].caption));
    for (int i = 1; i <= 3; ++i)
        Label(i).setTop(170);
    parkLinks();
    // The refill raises the combos' own events (Change, Click); the fields and counts are cleared afterwards.
    for (int who = 0; who < 3; ++who) {
        vb::ComboBox& c = combo(who);
        const QString prefix = QString::fromUtf8(homes[who].prefix);
        c.Clear();
        for (int i = 0; i < 10; ++i)
            c.AddItem(prefix + QString::number(i));
        c.setText(prefix + QString::number(homes[who].current));
        if (who == 1)
            c.setHeight(100);
    }
    emptyResultFields();
    parkFieldCaptions(4, 6);
    setStudiedDragModes(0);
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

void Form1::putPayload(int who, vb::DataObject& data) { data.SetData(combo(who).text(), vb::vbCFText); }

void Form1::takePayload(int who, vb::DataObject& data) { takeText(who, data); }

bool Form1::takeText(int who, vb::DataObject& data)
{
    if (!data.GetFormat(vb::vbCFText))
        return true;
    const QString text = data.GetData(vb::vbCFText).toString();
    vb::ComboBox& c = combo(who);
    c.setText(text);
    // The edit field holds 32,767 characters, as the platform's does, and keeps the first of a
    // longer text: never without a word.
    const qsizetype kept = c.text().size();
    if (kept >= text.size())
        return true;
    vb::noteTextCut(c.displayName(), int(kept));
    return false;
}

void Form1::beforeSet()
{
    // OLEStartDrag's item on and off again: no item stays selected after Set.
    Option(itemNumber(Ev::OLEStartDrag)).setValue(true);
    Option(itemNumber(Ev::OLEStartDrag)).setValue(false);
}

} // namespace dropwatch
