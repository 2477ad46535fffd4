#include "form1.h"

namespace pushwatch {

using namespace lesson;
using vb::CommandButton;

namespace {

std::vector<EventItem> lessonItems()
{
    return {
        { Ev::Click, "Click", ItemKind::Standard, Parked, 0 },
        { Ev::DragDrop, "DragDrop", ItemKind::Standard, 150, 1 },
        { Ev::DragOver, "DragOver", ItemKind::Standard, 150, 1 },
        { Ev::GotFocus, "GotFocus", ItemKind::Standard, Parked, 0 },
        { Ev::KeyDown, "KeyDown", ItemKind::Standard, 150, 0 },
        { Ev::KeyPress, "KeyPress", ItemKind::Standard, 150, 0 },
        { Ev::KeyUp, "KeyUp", ItemKind::Standard, 150, 0 },
        { Ev::LostFocus, "LostFocus", ItemKind::Standard, Parked, 0 },
        { Ev::MouseDown, "MouseDown", ItemKind::Standard, 150, 0 },
        { Ev::MouseMove, "MouseMove", ItemKind::Standard, 150, 0 },
        { Ev::MouseUp, "MouseUp", ItemKind::Standard, 150, 0 },
        { Ev::OLECompleteDrag, "OLECompleteDrag", ItemKind::OLE },
        { Ev::OLEDragDrop, "OLEDragDrop", ItemKind::OLE },
        { Ev::OLEDragOver, "OLEDragOver", ItemKind::OLE },
        { Ev::OLEGiveFeedback, "OLEGiveFeedback", ItemKind::OLE },
        { Ev::OLESetData, "OLESetData", ItemKind::OLE },
        { Ev::OLEStartDrag, "OLEStartDrag", ItemKind::OLE },
    };
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = { "Command10", "Command20(0)", "Command20(1)" };
    t.restingCaptions = { "Command10", "Command20 (0)", "Command20 (1)" };
    t.linkCaptions = { QStringLiteral("Command10   OLEDragスタート"), QStringLiteral("Command20(0)  OLEDragスタート"),
                       QStringLiteral("Command20(1)\u3000OLEDragスタート") };
    t.oleNotes = {
        QStringLiteral("1.OLE..の説明"),
        QStringLiteral("    - 各コントロール Command10,Command20(0),Command20(1)の OLEDrag & Drop\u3000動作の条件設定をします。"),
        QStringLiteral("    - 上段の各ComboBoxで OLEDragMode の設定 をします。"),
        QStringLiteral("    - 下段の各ComboBoxで OLEDropMode の設定 をします。"),
        QStringLiteral("    - 1から6欄のTextBoxは OLEDrag & Drop 動作中の状態を表示します。"),
        QStringLiteral("    - 1欄目_OLEStartDrag イベントの状態を表示します。"),
        QStringLiteral("    - 2欄目_OLESetData イベントの状態を表示します。"),
        QStringLiteral("    - 3欄目_OLEGiveFeedback イベントの状態を表示します。"),
        QStringLiteral("    - 4欄目_OLEDragOver イベントの状態を表示します。"),
        QStringLiteral("    - 5欄目_OLEDragDrop イベントの状態を表示します。"),
        QStringLiteral("    - 6欄目_OLECompleteDrag イベントの状態を表示します。"),
        QStringLiteral("    - [説明]のとき:各イベント状態を文章で表現します。"),
        QStringLiteral("    - [引数表示]のとき:各イベント状態の引数の値を表示します。"),
    };
    return t;
}

} // namespace

Form1::Form1()
    : StudyLesson(frameValues(QStringLiteral("pushwatch")), lessonItems(), lessonTexts())
    , Command10(this, QStringLiteral("Command10"))
    , Command20(this, QStringLiteral("Command20"), { 0, 1 })
{
    Command10.setBackColor(0x0080FF80);
    Command20(0).setBackColor(0x008080FF);
    Command20(1).setBackColor(0x00FFFF00);
    Command10.setToolTipText(QStringLiteral("222222222"));
    attachStudied(Command10, Command20);
}

void Form1::ResetLesson()
{
    Option(51).setValue(true);
    CommandButton* studied[3] = { &Command10, &Command20(0), &Command20(1) };
    const double lefts[3] = { 370, 460, 550 };
    for (int i = 0; i < 3; ++i) {
        studied[i]->setTop(250);
        studied[i]->setLeft(lefts[i]);
        studied[i]->setHeight(50);
        studied[i]->setWidth(70);
    }
    Command10.setCaption(QStringLiteral("Command10"));
    Command20(0).setCaption(QStringLiteral("Command20 (0)"));
    Command20(1).setCaption(QStringLiteral("Command20 (1)"));
    for (CommandButton* c : studied)
        c->setDragMode(0);
    Command(104).setTag(QString::number(0));
    for (int i = 1; i <= 6; ++i)
        Label(i).setTop(Parked);
    Label40.setTop(Parked);
    Label50.setTop(Parked);
    Label51.setTop(Parked);
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(Parked);
    for (int i = 1; i <= 6; ++i)
        Combo(i).setTop(Parked);
    Frame2.setTop(50);
    Option(51).setCaption(QStringLiteral("基本"));
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
    zeroCounters();
    Text(200).setOLEDragMode(0);
}

void Form1::ShowEventExplanation() { showExplanationFrom(explanationLines); }

} // namespace pushwatch
