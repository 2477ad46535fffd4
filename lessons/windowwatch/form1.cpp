/*
 * Runs the windowwatch lesson, which shows Form1's own form events. Each option item gets one of
 * four click handlers: basic, link, LinkExecute or OLE. While its item is selected, each form
 * event reports through logged() into Text1–Text3 with a running count, and some events also show
 * a box. Command104 enters an OLE mode in which the OLE handlers fill Text1–Text6 in the order of
 * a drag, and a drop reprints the caption. Command103 starts the spreadsheet and opens a DDE link
 * through Text50, Command31 then pokes a chosen cell, and Command102 applies the selected item's
 * action and both mode selectors.
 */
#include "form1.h"
#include "form2.h"
#include "linklesson.h"
#include "ole.h"
#include "platform.h"
#include "texts.h"

namespace windowwatch {

using namespace vb;
using lesson::Parked;

namespace {

// Each item's name is entry item−1, so this order must match the Item enum exactly.
const QStringList kEventNames = {
    "Activate", "Click", "DblClick", "Deactivate", "DragDrop", "DragOver", "GotFocus", "Initialize",
    "KeyDown", "KeyPress", "KeyUp", "LinkClose", "LinkError", "LinkExecute", "LinkOpen", "Load",
    "LostFocus", "MouseDown", "MouseMove", "MouseUp", "OLECompleteDrag", "OLEDragDrop", "OLEDragOver",
    "OLEGiveFeedback", "OLESetData", "OLEStartDrag", "Paint", "QueryUnload", "Resize", "Terminate", "Unload",
};

// Items start at 1, and the constructor's range tests rely on the link items and the OLE items
// each forming an unbroken run.
enum Item : int {
    ActivateItem = 1, ClickItem, DblClickItem, DeactivateItem, DragDropItem, DragOverItem, GotFocusItem,
    InitializeItem, KeyDownItem, KeyPressItem, KeyUpItem, LinkCloseItem, LinkErrorItem, LinkExecuteItem,
    LinkOpenItem, LoadItem, LostFocusItem, MouseDownItem, MouseMoveItem, MouseUpItem, OLECompleteDragItem,
    OLEDragDropItem, OLEDragOverItem, OLEGiveFeedbackItem, OLESetDataItem, OLEStartDragItem, PaintItem,
    QueryUnloadItem, ResizeItem, TerminateItem, UnloadItem,
};

// The basic items that leave Text3 parked: their handlers write two lines.
bool writesTwoLines(int item)
{
    // Each of these four handlers passes no argument to logged, so report puts its count into
    // Text2 and Text3 is left unused.
    return item == ClickItem || item == DblClickItem || item == GotFocusItem || item == LostFocusItem;
}

// The texts of Form1's own mode selectors, mode 0 first: LinkMode in Combo1, OLEDropMode in Combo2.
const QStringList kLinkModes = { QStringLiteral("0-なし"), QStringLiteral("1-ソース") };
const QStringList kDropModes = { QStringLiteral("0-なし"), QStringLiteral("1-手動") };

// Fills a mode selector and shows the mode in force (a mode it has no text for leaves the text).
void fillModeSelector(ComboBox& selector, const QStringList& modes, int mode)
{
    // The selector is cleared first so that repeated calls do not add duplicate items.
    selector.Clear();
    for (const QString& m : modes)
        selector.AddItem(m);
    // setClick maps a text back to its mode with indexOf, so each text's position in `modes` is
    // its mode number.
    if (mode >= 0 && mode < modes.size())
        selector.setText(modes.at(mode));
}

// This is the argument line for DragDrop and DragOver, for example "X=10 Y=20" before singleText
// formatting.
QString dragText(Single x, Single y) { return QStringLiteral("X=%1 Y=%2").arg(singleText(x), singleText(y)); }

QString mouseText(int button, int shift, Single x, Single y)
{
    return QStringLiteral("Button=%1 Shift=%2 X=%3 Y=%4").arg(button).arg(shift).arg(singleText(x), singleText(y));
}

// The design colours of the lesson's own controls.
constexpr uint32_t kDragButtonColour = 0x00FFFF80;
constexpr uint32_t kForm2ButtonColour = 0x0000FF00;
constexpr uint32_t kOleLinkColour = 0x0080FF80;

} // namespace

// Items are 1-based, so item 2 gives "Click"; an item outside 1..31 gives an empty string, because
// QStringList::value returns a default string when out of range.
QString Form1::eventName(int item) { return kEventNames.value(item - 1); }

// Each control that the shared form lacks is created here; m_form2 owns Form2, so Form2 lives
// exactly as long as Form1.
Form1::Form1()
    : LessonForm(lesson::frameValues(QStringLiteral("windowwatch")), kEventNames)
    , Command105(this, QStringLiteral("Command105"))
    , Command106(this, QStringLiteral("Command106"))
    , Label40(this, QStringLiteral("Label40"))
    , Command31(this, QStringLiteral("Command31"))
    , Text50(this, QStringLiteral("Text50"))
    , Text7(this, QStringLiteral("Text7"))
    , Text8(this, QStringLiteral("Text8"))
    , Text9(this, QStringLiteral("Text9"))
    , Label7(this, QStringLiteral("Label7"))
    , Label8(this, QStringLiteral("Label8"))
    , Label9(this, QStringLiteral("Label9"))
    , m_form2(std::make_unique<Form2>(this))
{
    Command105.setBackColor(kDragButtonColour);
    Command106.setBackColor(kForm2ButtonColour);
    Label40.setBackColor(kOleLinkColour);
    // Every control built here except Command106 starts parked, and lessonLoad or an item handler
    // brings back only the controls it needs.
    for (Control* c : std::initializer_list<Control*> { &Command105, &Label40, &Command31, &Text50, &Text7, &Text8,
                                                        &Text9, &Label7, &Label8, &Label9 })
        c->setTop(Parked);
    designTime();

    Initialize = [this] { box(QStringLiteral("Form1のInitializeイベントが発生しました。")); };
    // Load runs the shared layout first, then this lesson's placements, then the start-up
    // sequence, so lessonLoad's settings come after the skeleton's.
    Load = [this] {
        box(QStringLiteral("Form1のLoadイベントが発生しました。"));
        layoutSkeleton();
        lessonLoad();
        runStartUp();
    };

    // LinkExecuteItem lies inside the LinkClose..LinkOpen run, so it is tested first to give it
    // its own handler instead of linkItemClick.
    for (int item = 1; item <= eventItemCount(); ++item) {
        if (item == LinkExecuteItem)
            Option(item).Click = [this] { linkExecuteItemClick(); };
        else if (item >= LinkCloseItem && item <= LinkOpenItem)
            Option(item).Click = [this, item] { linkItemClick(item); };
        else if (item >= OLECompleteDragItem && item <= OLEStartDragItem)
            Option(item).Click = [this, item] { oleItemClick(item); };
        else
            Option(item).Click = [this, item] { basicItemClick(item); };
    }
    Command(102).Click = [this] { setClick(); };
    Command(103).Click = [this] { startSpreadsheet(); };
    Command(104).Click = [this] { enterOleMode(); };
    Command106.Click = [this] { m_form2->Show(); };
    Command31.Click = [this] { linkPokeClick(); };
    Label40.Click = [this] { OLEDrag(); };
    // The key code is ignored, because the box depends only on which key item is selected.
    Command105.KeyPress = [this](int&) { command105KeyPress(); };
    attachEvents();
    attachOleEvents();
}

Form1::~Form1() = default;

void Form1::designTime()
{
    // What the window holds before its Load (the run-time gives it back when the form is loaded
    // again after an unload).
    setCaption(QStringLiteral("Form1"));
    setKeyPreview(false);
    setLinkTopic(QString());
    setLinkMode(0);
    setOLEDropMode(0);
    Command(103).setTag(QString());
    Command(104).setTag(QString());
    // With drag mode 0, Command105 cannot be dragged until a DragDrop or DragOver item sets mode
    // 1.
    Command105.setDragMode(0);
}

void Form1::box(const QString& message)
{
    // The last message is kept in m_boxText as well as shown; the OLE drop also writes m_boxText
    // before printing it.
    m_boxText = message;
    MsgBox(message, vbInformation);
}

void Form1::lessonLoad()
{
    Command106.move(360, 440, 50, 30);
    Command106.setCaption(QStringLiteral("Form2を  開く"));
    Command105.setLeft(450);
    Command105.setWidth(100);
    Command105.setHeight(30);
    Command105.setCaption(QStringLiteral("Drag"));
    // With key preview on, the form's key handlers also see keys that go to a focused control such
    // as Command105; Set can change this from Combo1.
    setKeyPreview(true);
    // Locking Text200 makes the explanation pane read-only while its text can still be set from
    // code.
    Text(200).setLocked(true);
    // The start-up sequence's own steps that no other lesson has: the spreadsheet is not started,
    // and the form answers links from the start.
    Command(103).setTag(QStringLiteral("0"));
    setLinkMode(1);
}

void Form1::ResetLesson()
{
    // The reset parks every field, selector and caption, blanks Text1–Text6, selects the basic
    // group option and clears the link cell, the counter and the OLE tag; Command103's tag is left
    // alone, so a started spreadsheet is still recorded after a reset.
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(Parked);
    for (TextBox* t : { &Text7, &Text8, &Text9, &Text50 })
        t->setTop(Parked);
    for (int i = 1; i <= 6; ++i)
        Combo(i).setTop(Parked);
    for (int i = 1; i <= 6; ++i)
        Label(i).setTop(Parked);
    for (vb::Label* l : { &Label7, &Label8, &Label9, &Label40 })
        l->setTop(Parked);
    Option(51).setValue(true);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
    Frame2.setTop(50);
    Option(51).setCaption(QStringLiteral("基本"));
    // Options 52–55 lose the link-method captions that ShowLinkPanel gave them.
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
    m_linkColumn = 0;
    m_linkRow = 0;
    m_count = 0;
    Command(104).setTag(QStringLiteral("0"));
    Text(200).setOLEDragMode(0);
    Command105.setTop(Parked);
    Command31.setTop(Parked);
}

void Form1::ShowEventExplanation()
{
    // Only the first selected item is explained, and with no item selected the pane keeps its
    // text. The text key is "explanation." plus the event name, so item 2 reads
    // "explanation.Click".
    for (int item = 1; item <= eventItemCount(); ++item) {
        if (!selected(item))
            continue;
        Text(200).setText(lesson::paneText(textLines(QStringLiteral("explanation.") + eventName(item))));
        return;
    }
}

// ---- the event items ----

void Form1::basicItemClick(int item)
{
    // The reset comes first so that fields placed for an earlier item do not stay on screen.
    ResetLesson();
    // Initialize's handler only shows a box, so this item shows no fields.
    if (item != InitializeItem) {
        Text(1).setTop(50);
        Text(2).setTop(100);
        if (!writesTwoLines(item))
            Text(3).setTop(150);
    }
    // Only these two items need a drag source: Command105 is shown with drag mode 1 so that
    // dragging it over the form raises DragOver and then DragDrop.
    if (item == DragDropItem || item == DragOverItem) {
        Command105.setTop(250);
        Command105.setDragMode(1);
    }
    ShowEventExplanation();
}

// The option is cleared in both branches. If flag(103) is true the link panel is shown; otherwise
// a box asks for the spreadsheet button.
void Form1::linkItemClick(int item)
{
    ShowEventExplanation();
    if (flag(103)) {
        Option(item).setValue(false);
        ShowLinkPanel();
    } else {
        box(eventName(item) + QStringLiteral("\r\r[Excelの起動]キーを押してください。"));
        Option(item).setValue(false);
    }
}

// Unlike linkItemClick, the option stays selected here. The cell selection runs inside ddeAction
// like the other DDE steps.
void Form1::linkExecuteItemClick()
{
    ShowEventExplanation();
    if (!flag(103)) {
        box(eventName(LinkExecuteItem) + QStringLiteral("\r\r[Excelの起動]キーを押してください。"));
        return;
    }
    linklesson::ddeAction([this] {
        selectLinkCell();
    });
}

// If flag(104) is true the click does nothing. Otherwise the box explains that the OLE events run
// together as one sequence started by the OLE button.
void Form1::oleItemClick(int item)
{
    if (flag(104))
        return;
    ShowEventExplanation();
    box(eventName(item) + QStringLiteral("イベント\r\rOLE... キーを押してください。\r\r一連の動作として実行されます。"));
}

// ---- Form1's own events ----

void Form1::report(const QString& message, const QString& argument)
{
    // With an argument, Text1–Text3 get the message, the argument and the count; with a null
    // argument (as `{}` gives) the count goes into Text2. m_count grows on every report, so it
    // counts all of Form1's reported events since the last reset.
    Text(1).setText(message);
    if (!argument.isNull())
        Text(2).setText(argument);
    ++m_count;
    Text(argument.isNull() ? 2 : 3).setText(QStringLiteral("Form1 上での回数= ") + QString::number(m_count));
}

// A report appears only while the item is selected. BoxAlways shows a box even when the item is
// not selected, BoxWhenSelected shows one only with a report, and any other value never shows one.
// An empty boxMessage gives the default sentence, so for ActivateItem the box reads
// "Form1のActivateイベントが発生しました。".
void Form1::logged(int item, const QString& message, const QString& argument, BoxWhen when, const QString& boxMessage)
{
    const bool on = selected(item);
    if (on)
        report(message, argument);
    if (when == BoxAlways || (when == BoxWhenSelected && on))
        box(boxMessage.isEmpty() ? QStringLiteral("Form1の%1イベントが発生しました。").arg(eventName(item)) : boxMessage);
}

// Only the first modifier bit found is named, testing Shift (1), then Ctrl (2), then Alt (4). For
// example, shift 3 reports only Shift.
void Form1::keyReport(const QString& verb, int keyCode, int shift)
{
    Text(1).setText(QStringLiteral("KeyCode=%1 文字%2 が%3されました。 Shift=%4").arg(keyCode).arg(Chr(keyCode), verb).arg(shift));
    QString keys;
    if (shift & 1)
        keys = QStringLiteral("Shiftキーが押されました。");
    else if (shift & 2)
        keys = QStringLiteral("Ctrlキーが押されました。");
    else if (shift & 4)
        keys = QStringLiteral("Altキーが押されました。");
    else
        keys = QStringLiteral("Shift,Alt,Ctrl の各キーは押されていません。");
    Text(2).setText(keys);
    // This count is the same m_count that report uses, so key events and other events share one
    // count.
    ++m_count;
    Text(3).setText(QStringLiteral("Form1 上での回数= ") + QString::number(m_count));
}

void Form1::attachEvents()
{
    Activate = [this] { logged(ActivateItem, QStringLiteral("Form1 がActivateされました。"), {}, BoxWhenSelected); };
    Click = [this] { logged(ClickItem, QStringLiteral("Form1 の上でClickされました。")); };
    DblClick = [this] { logged(DblClickItem, QStringLiteral("Form1 の上でDblClickされました。")); };
    Deactivate = [this] { logged(DeactivateItem, QStringLiteral("Form1 の上でDeactivateされました。"), {}, BoxWhenSelected); };
    // With a null source the move is skipped, but the drop is still reported.
    DragDrop = [this](Control* source, Single x, Single y) {
        // Every drop moves the dropped control, by half the size of Command103 (not its own).
        if (source)
            source->Move(x - Single(Command(103).width()) / 2, y - Single(Command(103).height()) / 2);
        logged(DragDropItem, QStringLiteral("Form1 の上にDragDropされました。"), dragText(x, y), BoxWhenSelected);
    };
    DragOver = [this](Control*, Single x, Single y, int) {
        logged(DragOverItem, QStringLiteral("Form1 の上にDragOverされています。"), dragText(x, y));
    };
    GotFocus = [this] { logged(GotFocusItem, QStringLiteral("Form1 がフォーカスを持っています。"), {}, BoxAlways); };
    LostFocus = [this] { logged(LostFocusItem, QStringLiteral("Form1 のフォーカスは失われました。"), {}, BoxAlways); };
    // KeyDown and KeyUp report only while their item is selected and never show a box, unlike
    // KeyPress below.
    KeyDown = [this](int& keyCode, int shift) {
        if (selected(KeyDownItem))
            keyReport(QStringLiteral("KeyDown"), keyCode, shift);
    };
    KeyUp = [this](int& keyCode, int shift) {
        if (selected(KeyUpItem))
            keyReport(QStringLiteral("KeyUp"), keyCode, shift);
    };
    // Text1 gets the character and Text2 its code; for example, keyAscii 65 gives "文字は A" and
    // "ANSIコードは65です。".
    KeyPress = [this](int& keyAscii) {
        logged(KeyPressItem, QStringLiteral("文字は ") + Chr(keyAscii), QStringLiteral("ANSIコードは%1です。").arg(keyAscii), BoxWhenSelected);
    };
    MouseDown = [this](int button, int shift, Single x, Single y) {
        logged(MouseDownItem, QStringLiteral("Form1 の上でMouseDownされました。"), mouseText(button, shift, x, y));
    };
    MouseMove = [this](int button, int shift, Single x, Single y) {
        logged(MouseMoveItem, QStringLiteral("Form1 の上にマウスがきました。"), mouseText(button, shift, x, y));
    };
    MouseUp = [this](int button, int shift, Single x, Single y) {
        logged(MouseUpItem, QStringLiteral("Form1 の上でMouseUpされました。"), mouseText(button, shift, x, y));
    };
    Paint = [this] { logged(PaintItem, QStringLiteral("Form1 の上でPaintされました。")); };
    // Cancel is never set, so the handler reports but never stops the unload.
    QueryUnload = [this](int&, int) { logged(QueryUnloadItem, QStringLiteral("Form1 の上でQueryUnloadされました。"), {}, BoxAlways); };
    Resize = [this] { logged(ResizeItem, QStringLiteral("Form1 の上でResizeされました。"), {}, BoxAlways); };
    // Terminate shows its box whether or not any item is selected.
    Terminate = [this] { box(QStringLiteral("Terminateイベントが発生しました。")); };
    // Unload only shows a box and writes nothing to the fields.
    Unload = [this](int&) {
        if (selected(UnloadItem))
            box(QStringLiteral("Unloadイベントが発生しました。"));
    };

    // Form1 as a link source: each event reports while its item is selected, and boxes always.
    LinkOpen = [this](int&) { logged(LinkOpenItem, QStringLiteral("Form1 のLinkOpenされました。"), {}, BoxAlways, QStringLiteral("Form1の LinkOpenイベントが発生しました。")); };
    LinkClose = [this] { logged(LinkCloseItem, QStringLiteral("Form1 の上でLinkCloseされました。"), {}, BoxAlways, QStringLiteral("Form1の LinkCloseイベントが発生しました。")); };
    LinkError = [this](int) { logged(LinkErrorItem, QStringLiteral("Form1 の上でLinkErrorされました。"), {}, BoxAlways, QStringLiteral("Form1の LinkErrorイベントが発生しました。")); };
    LinkExecute = [this](const QString&, int&) {
        logged(LinkExecuteItem, QStringLiteral("Form1 の上でLinkExecuteされました。"), {}, BoxAlways, QStringLiteral("Form1の LinkExecuteイベントが発生しました。"));
    };
}

// ---- the OLE mode ----

void Form1::enterOleMode()
{
    // Selecting and then clearing option 1 leaves no item selected.
    Option(1).setValue(true);
    Option(1).setValue(false);
    // Cls removes text printed by an earlier drop, which AutoRedraw would otherwise keep.
    Cls();
    Text(200).setOLEDragMode(1);
    Frame2.setTop(200);
    Command(104).setTag(QStringLiteral("1"));
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(25 + 25 * i);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
    setCaption(QStringLiteral("Form1"));
    Label40.move(365, 330, 85, 25);
    Label40.setCaption(QStringLiteral("Form1   OLEDragスタート"));
    for (int i = 1; i <= 6; ++i) {
        Label(i).setHeight(20);
        Label(i).setWidth(140);
    }
    for (int i = 1; i <= 6; ++i)
        Label(i).setLeft(Text(i).left() - 100);
    for (int i = 1; i <= 6; ++i)
        Label(i).setTop(Text(i).top() + 3);
    // The captions run in reverse item order: Label1 reads OLEStartDrag and Label6 reads
    // OLECompleteDrag. This matches the handlers, which write Text1 for OLEStartDrag through Text6
    // for OLECompleteDrag.
    for (int i = 1; i <= 6; ++i)
        Label(i).setCaption(eventName(OLEStartDragItem - i + 1));
    Combo(2).setTop(385);
    // The drop mode is set before Combo2 is filled, so the selector shows "1-手動".
    setOLEDropMode(1);
    fillModeSelector(Combo(2), kDropModes, oleDropMode());
    Text(200).setText(lesson::paneText(textLines(QStringLiteral("notes.ole"))));
}

void Form1::attachOleEvents()
{
    // Each drag start clears the six fields and numbers its data. With the caption "Form1", the
    // second drag offers "Form12". Both copy and move are allowed.
    OLEStartDrag = [this](DataObject& data, int& allowedEffects) {
        for (int i = 1; i <= 6; ++i)
            Text(i).setText(QString());
        ++m_dragStarts;
        Option(OLEStartDragItem).setValue(true);
        allowedEffects = vbDropEffectCopy | vbDropEffectMove;
        data.SetData(caption() + QString::number(m_dragStarts), vbCFText);
        Text(1).setText(QStringLiteral("Form1 の上でOLEStartDragされました。"));
    };
    // When asked for data, the handler supplies the caption alone, without the drag number.
    OLESetData = [this](DataObject& data, int&) {
        Option(OLESetDataItem).setValue(true);
        data.SetData(caption(), vbCFText);
        Text(2).setText(QStringLiteral("Form1 の上でOLESetDataされました。"));
    };
    OLEGiveFeedback = [this](int&, bool&) {
        Option(OLEGiveFeedbackItem).setValue(true);
        Text(3).setText(QStringLiteral("Form1 の上でOLEGiveFeedbackされました。"));
    };
    OLEDragOver = [this](DataObject&, int&, int, int, Single, Single, int) {
        Option(OLEDragOverItem).setValue(true);
        Text(4).setText(QStringLiteral("Form1 の上でOLEDragOverされました。"));
    };
    OLEDragDrop = [this](DataObject& data, int&, int, int, Single, Single) {
        Option(OLEDragDropItem).setValue(true);
        // Data without text changes neither the caption nor the print; the drop is still reported.
        if (data.GetFormat(vbCFText)) {
            const QString text = data.GetData(vbCFText).toString();
            setCaption(text);
            m_boxText = text;
            // The text is printed at 20 points from the top-left corner, and AutoRedraw keeps it
            // when the form repaints.
            setFontSize(20);
            setAutoRedraw(true);
            setCurrentX(0);
            setCurrentY(0);
            Print(m_boxText);
        }
        Text(5).setText(QStringLiteral("Form1 の上でOLEDragDropされました。"));
    };
    OLECompleteDrag = [this](int&) {
        Option(OLECompleteDragItem).setValue(true);
        Text(6).setText(QStringLiteral("Form1 の上でOLECompleteDragされました。"));
    };
}

// ---- the DDE demonstration ----

void Form1::startSpreadsheet()
{
    // This reset leaves Command103's tag alone, and the tag is then set to "1" before the start is
    // attempted inside ddeAction.
    ResetLesson();
    // Selecting and then clearing the Click option leaves no item selected.
    Option(ClickItem).setValue(true);
    Option(ClickItem).setValue(false);
    Text(200).setText(lesson::paneText(textLines(QStringLiteral("notes.link"))));
    Command(103).setTag(QStringLiteral("1"));
    Frame2.setTop(Parked);
    ShowLinkPanel();
    for (int i = 1; i <= 4; ++i)
        Text(i).setTop(25 + 25 * i);
    Text50.setTop(250);
    for (int i = 1; i <= 4; ++i)
        Text(i).setText(QString());
    // The start and the links: a failure shows its box and leaves the rest undone.
    linklesson::ddeAction([this] {
        // The spreadsheet is started in a normal window; Form1 and Text50 take the start topic,
        // and Text50 opens a manual link (mode 2) on the start item.
        Shell(linklesson::spreadsheetCommand(), 1);
        setLinkTopic(linklesson::StartTopic);
        Text50.setLinkTopic(linklesson::StartTopic);
        Text50.setLinkItem(linklesson::StartItem);
        Text50.setLinkMode(2);
        selectLinkCell();
    });
}

// Lays out the link panel: Combo1 becomes the LinkMode selector, and Text1–Text4 become the
// LinkOpen, LinkNotify, LinkError and LinkClose rows with labels 105 to their left. Text7–Text9
// hold sheet, row and column, each starting at 1, and options 51–54 are renamed after the four
// link methods.
void Form1::ShowLinkPanel()
{
    Command31.move(370, 380, 100, 20);
    Command31.setCaption(QStringLiteral("LinkPokeの実行"));
    Combo(1).setTop(330);
    Combo(1).setLeft(370);
    fillModeSelector(Combo(1), kLinkModes, linkMode());
    for (int i = 1; i <= 4; ++i)
        Text(i).move(370, 25 + 25 * i, 250, 20);
    Text50.move(370, Text50.top(), 250, 20);
    for (int i = 1; i <= 4; ++i)
        Text(i).setText(QString());
    for (int i = 1; i <= 4; ++i)
        Label(i).move(265, Text(i).top() + 3, 140, 20);
    // Label(5) is placed as a fourth column at top 110, but only the first three captions are then
    // moved to 15 above their fields.
    const std::array<vb::Label*, 4> captions { &Label7, &Label8, &Label9, &Label(5) };
    for (int i = 0; i < 4; ++i)
        captions[size_t(i)]->move(370 + 65 * i, 110, 60, 20);
    Label7.setCaption(QStringLiteral("Sheetの値="));
    Label8.setCaption(QStringLiteral("Ry="));
    Label9.setCaption(QStringLiteral("Cx="));
    Label(5).setCaption(QStringLiteral("ピクチャー"));
    const std::array<TextBox*, 3> fields { &Text7, &Text8, &Text9 };
    for (int i = 0; i < 3; ++i)
        fields[size_t(i)]->move(370 + 65 * i, 200, 55, 20);
    for (int i = 0; i < 3; ++i)
        captions[size_t(i)]->setTop(fields[size_t(i)]->top() - 15);
    for (TextBox* t : fields)
        t->setText(QStringLiteral("1"));
    const QStringList rowCaptions { "LinkOpen", "LinkNotify", "LinkError", "LinkClose" };
    for (int i = 1; i <= 4; ++i)
        Label(i).setCaption(rowCaptions[i - 1]);
    for (int i = 1; i <= 4; ++i)
        Text(i).setText(QString());
    Option(51).setValue(true);
    // Option 55 gets no method caption and is placed at 2000, well below the other four.
    const int tops[5] = { 400, 700, 1000, 1300, 2000 };
    for (int i = 0; i < 5; ++i)
        Option(51 + i).setTop(tops[i]);
    const QStringList methods { "LinkExecute", "LinkPoke", "LinkRequest", "LinkSend" };
    for (int i = 0; i < 4; ++i) {
        Option(51 + i).setWidth(1250);
        Option(51 + i).setCaption(methods[i]);
    }
    Frame2.setWidth(100);
    Frame2.setHeight(113);
    Frame2.Refresh();
    // Text50's text is the value that linkPokeClick pokes into the chosen cell.
    Text50.setText(QStringLiteral("LinkPoke"));
}

void Form1::linkPokeClick()
{
    // Sheet 2, row 3 and column 4 give Form1 the topic "Excel|Sheet2", and Text50 gets the item
    // cellItem(3, 4). Text50's text is then poked into that cell.
    linklesson::ddeAction([this] {
        const int sheet = CInt(Text7.text());
        const int row = CInt(Text8.text());
        const int column = CInt(Text9.text());
        m_linkSheetName = QStringLiteral("Sheet") + QString::number(sheet);
        setLinkTopic(QStringLiteral("Excel|") + m_linkSheetName);
        m_linkRow = row;
        m_linkColumn = column;
        m_linkItem = linklesson::cellItem(row, column);
        Text50.setLinkItem(m_linkItem);
        Text50.LinkPoke();
    });
}

// The cell of Text8 (row) and Text9 (column) becomes the link's cell, and the sheet selects it.
void Form1::selectLinkCell()
{
    const int row = CInt(Text8.text());
    const int column = CInt(Text9.text());
    m_linkRow = row;
    m_linkColumn = column;
    m_linkItem = linklesson::cellItem(row, column);
    // The select command goes through Text50's link, and m_linkItem records the chosen cell.
    Text50.LinkExecute(linklesson::selectCommand(m_linkItem));
}

// ---- Set and the key-preview box ----

void Form1::setClick()
{
    // The handler performs the action of the first selected item among Activate, GotFocus, the key
    // items, Resize and Unload, then applies both mode selectors and blanks Text1–Text6.
    if (selected(ActivateItem)) {
        m_form2->Show();
    } else if (selected(GotFocusItem)) {
        SetFocus();
    } else if (selected(KeyDownItem) || selected(KeyPressItem) || selected(KeyUpItem)) {
        // KeyPreview follows Combo1 only when its text reads as a Boolean; otherwise it stays.
        try {
            setKeyPreview(CBool(Combo(1).text()));
        } catch (const RuntimeError&) {
        }
        for (int i = 1; i <= 3; ++i)
            Text(i).setText(QString());
    } else if (selected(ResizeItem)) {
        Refresh();
    } else if (selected(UnloadItem)) {
        // The form is gone: nothing of it is left to set.
        unload();
        return;
    }
    // A selector's text that names no mode leaves the mode as it is.
    if (const int mode = int(kLinkModes.indexOf(Combo(1).text())); mode >= 0)
        setLinkMode(mode);
    if (const int mode = int(kDropModes.indexOf(Combo(2).text())); mode >= 0)
        setOLEDropMode(mode);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
}

// Only Command105's KeyPress is wired to this method, so the box names the first selected key
// item, not the key event that actually occurred.
void Form1::command105KeyPress()
{
    for (int item : { KeyDownItem, KeyPressItem, KeyUpItem }) {
        if (selected(item)) {
            box(QStringLiteral("Command105の%1イベントが発生しました。").arg(eventName(item)));
            return;
        }
    }
}

} // namespace windowwatch
