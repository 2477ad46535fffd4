/*
 * Builds a lesson window that reports the events raised on three studied text boxes, Text10 and
 * the array members Text20(0) and Text20(1), into the numbered fields Text(1) to Text(6). Clicking
 * one of the 24 event items in the Option array resets the layout through ResetLesson, shows that
 * item's explanation in Text(200) and brings back only the fields the item uses. Each plain
 * handler first passes its item to gate and returns when gate refuses. Handlers are bound in the
 * constructor through attachPlainEvents, attachOleEvents and attachLinkEvents, and each gets a who
 * number: 0 for Text10, and 1 or 2 for the array members. m_counts holds one counter per who, and
 * every report adds it to its text. Command(104)'s tag switches the OLE mode on and off, and Set
 * applies the mode selectors Combo(1) to Combo(6) to the boxes according to that mode.
 */
#include "form1.h"

#include "form.h"
#include "oledrag.h"
#include "platform.h"
#include "lessontexts.h"
#include "studyevents.h"

namespace typewatch {

using namespace vb;
using lesson::Ev;
using lesson::Parked;

namespace {

// The event items, Option1 .. Option24.
enum Item : int {
    // The values start at 1, so each one is also the index of its Option and Captions.at(value -
    // 1) is its caption; for example ItemValidate is 24 and Captions.at(23) is "Validate". This
    // enum and Captions must stay in the same order.
    ItemChange = 1, ItemClick, ItemDblClick, ItemDragDrop, ItemDragOver, ItemGotFocus, ItemKeyDown, ItemKeyPress,
    ItemKeyUp, ItemLinkClose, ItemLinkError, ItemLinkNotify, ItemLinkOpen, ItemLostFocus, ItemMouseDown,
    ItemMouseMove, ItemMouseUp, ItemOLECompleteDrag, ItemOLEDragDrop, ItemOLEDragOver, ItemOLEGiveFeedback,
    ItemOLESetData, ItemOLEStartDrag, ItemValidate,
};

const QStringList Captions = {
    "Change", "Click", "DblClick", "DragDrop", "DragOver", "GotFocus", "KeyDown", "KeyPress", "KeyUp",
    "LinkClose", "LinkError", "LinkNotify", "LinkOpen", "LostFocus", "MouseDown", "MouseMove", "MouseUp",
    "OLECompleteDrag", "OLEDragDrop", "OLEDragOver", "OLEGiveFeedback", "OLESetData", "OLEStartDrag", "Validate",
};

// Names is indexed by who: 0 is Text10, 1 is Text20(0) and 2 is Text20(1). It gives both the reset
// text of each box and its name in the reports.
const std::array<QString, 3> Names = { "Text10", "Text20(0)", "Text20(1)" };
const QString CountWording = QStringLiteral(" 上でのイベント発生回数= ");

// The entries of the mode selectors; the digit before the hyphen is the value.
const QStringList DragEntries = { QStringLiteral("0-手動"), QStringLiteral("1-自動") };
// Each list is in value order, so an entry's index is its mode. Set turns a selector's text back
// into a mode with indexOf, and enterOleMode picks the entry for a mode with at(mode).
const QStringList DropEntries = { QStringLiteral("0-なし"), QStringLiteral("1-手動"), QStringLiteral("2-自動") };
const QStringList LinkEntries = { QStringLiteral("0-なし"), QStringLiteral("1-自動"), QStringLiteral("2-手動"), QStringLiteral("3-通知") };

// Writes a bool in the platform's True/False spelling for the argument texts.
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The value of the dragged control's default property: a text box's Text, a caption elsewhere.
QString defaultValue(Control* source)
{
    // The casts are tried one after another. A null source, or a control of any other type, gives
    // an empty string.
    if (auto* t = dynamic_cast<TextBox*>(source))
        return t->text();
    if (auto* l = dynamic_cast<vb::Label*>(source))
        return l->caption();
    if (auto* b = dynamic_cast<CommandButton*>(source))
        return b->caption();
    return {};
}

// The text a drag carries; empty when it carries none (files from another program, say).
QString dataText(DataObject& data)
{
    // The format is checked first, so GetData is only asked for text when text is on offer.
    if (!data.GetFormat(vbCFText))
        return {};
    QString text;
    try {
        // If GetData throws RuntimeError, text stays empty, so callers cannot tell a failed fetch
        // from a drag that carries no text.
        text = data.GetData(vbCFText).toString();
    } catch (const RuntimeError&) {
        // Text promised but never given: as good as none.
    }
    return text;
}

// The data as the argument texts quote it: no more than a field holds (the field says when it
// cuts), so that a megabyte dropped is not copied about only to be cut.
QString quotedData(DataObject& data) { return dataText(data).left(TextBox::MultiLineCapacity); }

// An item whose events write three fields puts Text3 at 150.
bool writesThreeFields(int item)
{
    // These are the items whose handlers put the count in field 3: argumentEvent, keyEvent and
    // keyPress. The other plain items count in field 2. Validate also uses three fields, but
    // validateItemClick lays it out itself.
    switch (item) {
    case ItemDragDrop: case ItemDragOver: case ItemKeyDown: case ItemKeyPress: case ItemKeyUp:
    case ItemMouseDown: case ItemMouseMove: case ItemMouseUp:
        return true;
    default:
        return false;
    }
}

// The link lesson is given the same Names as the reports, so the link texts name the boxes the
// same way.
linklesson::LinkTexts linkTexts()
{
    linklesson::LinkTexts t;
    t.names = Names;
    t.separator = QStringLiteral(",");
    t.errorBoxNamesControl = true;
    return t;
}

} // namespace

// Text20 is built with the indices 0 and 1, which are the only two members whoOf and studied
// reach.
Form1::Form1()
    : LessonForm(lesson::frameValues(QStringLiteral("typewatch")), Captions)
    , LinkLesson(this, linkTexts())
    , Text10(this, QStringLiteral("Text10"), -1, true)
    , Text20(this, QStringLiteral("Text20"), { 0, 1 }, true)
    , Label40(this, QStringLiteral("Label40"))
    , Label50(this, QStringLiteral("Label50"))
    , Label51(this, QStringLiteral("Label51"))
{
    Text10.setBackColor(0x0080FF80);
    Text20(0).setBackColor(0x008080FF);
    Text20(1).setBackColor(0x00FFFF80);
    Label40.setBackColor(0x0080FF80);
    Label50.setBackColor(0x00C0C0FF);
    Label51.setBackColor(0x00FFFFC0);
    // Tab goes from Text10 straight to Text20(0); Text20(1) comes after the usage examples.
    Text10.setTabIndex(7);
    Text20(0).setTabIndex(8);
    Text20(1).setTabIndex(48);
    // Choosing an event item never asks a text box under study to validate.
    for (int n = 1; n <= 24; ++n)
        Option(n).setCausesValidation(false);

    // Four click paths are set up here: Validate gets validateItemClick, the four link items get
    // linkItemClick, the six OLE items get oleItemClick, and every other item gets plainItemClick.
    for (int n = 1; n <= 24; ++n) {
        if (n == ItemValidate)
            Option(n).Click = [this] { validateItemClick(); };
        else if (n >= ItemLinkClose && n <= ItemLinkOpen)
            Option(n).Click = [this, n] {
                // The text is the caption followed by the event word, with a space between them
                // except for LinkClose. For example, n = 11 is LinkError and gives "LinkError "
                // followed by the event word.
                linkItemClick(Captions.at(n - 1) + (n == ItemLinkClose ? QString() : QStringLiteral(" ")) + QStringLiteral("イベント"));
            };
        else if (n >= ItemOLECompleteDrag && n <= ItemOLEStartDrag)
            Option(n).Click = [this, n] { oleItemClick(n); };
        else
            Option(n).Click = [this, n] { plainItemClick(n); };
    }

    // The Set button goes through linklesson::ddeAction rather than calling Set directly, and the
    // DDE buttons are bound to Set in the same way.
    Command(102).Click = [this] { linklesson::ddeAction([this] { Set(); }); };
    Command(103).Click = [this] { ddeStart(); };
    Command(104).Click = [this] { enterOleMode(); };
    Command105.Click = [this] { linkNotesClick(); };
    attachDdeButtons({ &Text10, &Text20(0), &Text20(1) }, [this] { Set(); });

    // Each label starts an OLE drag of the box it stands under. The labels are only brought on
    // screen by enterOleMode; ResetLesson parks them.
    Label40.Click = [this] { Text10.OLEDrag(); };
    Label50.Click = [this] { Text20(0).OLEDrag(); };
    Label51.Click = [this] { Text20(1).OLEDrag(); };
    // A drag started from the explanation pane clears all six report fields, so what follows shows
    // only that drag. enterOleMode sets the pane's drag mode to 1, and ResetLesson sets it back to
    // 0.
    Text(200).OLEStartDrag = [this](DataObject&, int&) {
        for (int i = 1; i <= 6; ++i)
            Text(i).setText(QString());
    };

    attachPlainEvents();
    attachOleEvents();
    attachLinkEvents(Text10, Text20, { ItemLinkOpen, ItemLinkNotify, ItemLinkError, ItemLinkClose });
    // The hooks receive the same who numbers as the other handlers, so who > 0 means one of the
    // array members.
    beforeEntry = [this](int who, linklesson::LinkEvent event) {
        // The array's notify and error entries stand alone in their rows.
        if (who > 0 && event == linklesson::LinkEvent::Notify)
            Text(2).setText(QString());
        if (who > 0 && event == linklesson::LinkEvent::Error)
            Text(3).setText(QString());
    };
    afterBox = [this](int who, linklesson::LinkEvent event) {
        // A notify link fetches the data it was told about.
        if (event == linklesson::LinkEvent::Notify)
            linklesson::ddeAction([this, who] { studied(who).LinkRequest(); });
    };
}

TextBox& Form1::studied(int who)
{
    // There is no range check, so who must be 0, 1 or 2.
    return who == 0 ? Text10 : Text20(who - 1);
}

// The tag is set to "1" only by enterOleMode. lessonLoad and ResetLesson set it to "0", so every
// item click that resets the lesson also leaves the OLE mode.
bool Form1::oleMode() { return CDbl(Command(104).tag()) == 1; }

// ---- the window ----

void Form1::lessonLoad()
{
    // The boxes start 90 apart, at 370, 460 and 550. All three start with manual drag mode, manual
    // OLE drag mode and no OLE drop mode.
    for (int who = 0; who < 3; ++who) {
        TextBox& box = studied(who);
        box.move(370 + 90 * who, 250, 70, 50);
        box.setText(Names[size_t(who)]);
        box.setDragMode(0);
        box.setOLEDragMode(0);
        box.setOLEDropMode(0);
    }
    Command(103).setTag(QString::number(0));
    Command(104).setTag(QString::number(0));
    setDemoFlag(0);
}

void Form1::ResetLesson()
{
    for (int who = 0; who < 3; ++who) {
        TextBox& box = studied(who);
        box.setHeight(50);
        box.setWidth(80);
        box.setTop(240);
        box.setLeft(370 + 90 * who);
    }
    for (int who = 0; who < 3; ++who)
        studied(who).setText(Names[size_t(who)]);
    // Every report field, selector and label is parked here. Each item's handler then moves back
    // only the controls it uses.
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(Parked);
    // The selectors go in pairs, one pair per box: 1 and 2 at 370 for Text10, 3 and 4 at 460, 5
    // and 6 at 550. This matches the (i - 1) / 2 mapping in Set.
    static const double selectorLefts[6] = { 370, 370, 460, 460, 550, 550 };
    for (int i = 1; i <= 6; ++i) {
        Combo(i).setWidth(70);
        Combo(i).setLeft(selectorLefts[i - 1]);
        Combo(i).setTop(Parked);
    }
    parkDdeControls();
    for (int i = 1; i <= 6; ++i)
        Label(i).setTop(Parked);
    for (vb::Label* l : { &Label7, &Label8, &Label9, &Label40, &Label50, &Label51 })
        l->setTop(Parked);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
    for (TextBox* t : { &Text7, &Text8, &Text9 })
        t->setText(QString());
    Frame2.move(250, 240, 90, 57);
    Frame2.setCaption(QStringLiteral("使用例の項目"));
    // Only Option(51) gets a caption, "基本"; 52 to 55 keep empty captions. Option(52) and
    // Option(53) share the top 1000.
    static const double exampleTops[5] = { 400, 1000, 1000, 1300, 1600 };
    for (int i = 0; i < 5; ++i) {
        Option(51 + i).setTop(exampleTops[i]);
        Option(51 + i).setWidth(1100);
        Option(51 + i).setCaption(i == 0 ? QStringLiteral("基本") : QString());
    }
    // A reset zeroes the counters, turns the OLE mode off and makes the explanation pane a manual
    // drag source again.
    m_counts = { 0, 0, 0 };
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

const lesson::LessonTexts& texts() { return lesson::lessonTexts(QStringLiteral("typewatch")); }

QStringList explanationLines(int item)
{
    // The key is built from the caption; for example, item 2 reads "explanation.Click".
    return texts().lines(QStringLiteral("explanation.") + Captions.at(item - 1));
}

void Form1::ShowEventExplanation()
{
    // The first selected option among 1 to 24 picks the text. If none is selected, Text(200) is
    // left as it was.
    for (int n = 1; n <= 24; ++n) {
        if (Option(n).value()) {
            Text(200).setText(lesson::paneText(explanationLines(n)));
            return;
        }
    }
}

// ---- event items ----

void Form1::plainItemClick(int n)
{
    if (n != ItemChange)
        Option(n).setValue(true);
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    Text(3).setTop(writesThreeFields(n) ? 150 : Parked);
    // Only DragDrop and DragOver give the boxes drag mode 1; every other item keeps drag mode 0.
    const int dragMode = n == ItemDragDrop || n == ItemDragOver ? 1 : 0;
    for (int who = 0; who < 3; ++who)
        studied(who).setDragMode(dragMode);
    m_counts = { 0, 0, 0 };
    for (int i = 1; i <= 3; ++i)
        Text(i).setText(QString());
    ShowEventExplanation();
}

void Form1::validateItemClick()
{
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    Text(3).setTop(150);
    for (int i = 1; i <= 3; ++i)
        Text(i).setText(QString());
    for (int who = 0; who < 3; ++who)
        studied(who).setDragMode(0);
    Option(51).setCaption(QStringLiteral("Click"));
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
    // Text10 and Text20(0) have CausesValidation on and Text20(1) has it off, so focus moving into
    // Text20(1) does not ask the box being left to validate.
    Text10.setCausesValidation(true);
    Text20(0).setCausesValidation(true);
    Text20(1).setCausesValidation(false);
    ShowEventExplanation();
}

void Form1::oleItemClick(int n)
{
    // While the OLE mode is on, an OLE item does nothing. Before that, it shows the explanation
    // and a prompt that is kept in m_prompt.
    if (CDbl(Command(104).tag()) != 0)
        return;
    ShowEventExplanation();
    m_prompt = Captions.at(n - 1) + QStringLiteral("イベント") + QStringLiteral("\r\r") + texts().joined(QStringLiteral("box.ole"))
        + QStringLiteral("\r\r") + QStringLiteral("一連の動作として実行されます。");
    MsgBox(m_prompt, vbInformation);
}

// ---- the plain events ----

void Form1::attachPlainEvents()
{
    // Each handler runs for its control: 0 Text10; the array's for Index 0 and 1.
    using E = Events<>;
    using A = Events<int>;
    // both hands one handler to lesson::bindStudied for Text10's member and the array's member.
    // The handler then receives who instead of the array index.
    auto both = [this](auto singleMember, auto arrayMember, auto handler) {
        lesson::bindStudied(Text10, Text20, singleMember, arrayMember, handler);
    };
    auto name = [](int who) { return Names[size_t(who)]; };
    // at gives the " X=.. Y=.." tail shared by the drag texts and the mouse texts; mouse puts
    // Button and Shift in front of it.
    auto at = [](Single x, Single y) { return QStringLiteral(" X=") + singleText(x) + QStringLiteral(" Y=") + singleText(y); };
    auto mouse = [at](int button, int shift, Single x, Single y) {
        return QStringLiteral("Button=") + intText(button) + QStringLiteral(" Shift=") + intText(shift) + at(x, y);
    };

    both(&E::Change, &A::Change, [this](int who) { change(who); });
    both(&E::Click, &A::Click, [this](int who) { click(who); });
    both(&E::DblClick, &A::DblClick,
         [this, name](int who) { sentence(who, ItemDblClick, lesson::messageLine(Ev::DblClick, name(who)), 2); });
    both(&E::GotFocus, &A::GotFocus,
         [this, name](int who) { sentence(who, ItemGotFocus, lesson::messageLine(Ev::GotFocus, name(who)), 2); });
    both(&E::LostFocus, &A::LostFocus,
         [this, name](int who) { sentence(who, ItemLostFocus, lesson::messageLine(Ev::LostFocus, name(who)), 2); });
    // Source is shown through defaultValue, so a dragged text box shows its Text and a label or
    // button shows its caption.
    both(&E::DragDrop, &A::DragDrop, [this, name, at](int who, Control* source, Single x, Single y) {
        argumentEvent(who, ItemDragDrop, lesson::messageLine(Ev::DragDrop, name(who)),
                      QStringLiteral("Source=") + defaultValue(source) + at(x, y));
    });
    both(&E::DragOver, &A::DragOver, [this, name, at](int who, Control* source, Single x, Single y, int state) {
        argumentEvent(who, ItemDragOver, lesson::messageLine(Ev::DragOver, name(who)),
                      QStringLiteral("Source=") + defaultValue(source) + QStringLiteral(" State=") + intText(state) + at(x, y));
    });
    both(&E::MouseDown, &A::MouseDown, [this, name, mouse](int who, int b, int s, Single x, Single y) {
        argumentEvent(who, ItemMouseDown, lesson::messageLine(Ev::MouseDown, name(who)), mouse(b, s, x, y));
    });
    both(&E::MouseMove, &A::MouseMove, [this, name, mouse](int who, int b, int s, Single x, Single y) {
        argumentEvent(who, ItemMouseMove, lesson::messageLine(Ev::MouseMove, name(who)), mouse(b, s, x, y));
    });
    both(&E::MouseUp, &A::MouseUp, [this, name, mouse](int who, int b, int s, Single x, Single y) {
        argumentEvent(who, ItemMouseUp, lesson::messageLine(Ev::MouseUp, name(who)), mouse(b, s, x, y));
    });
    both(&E::KeyDown, &A::KeyDown, [this](int who, int& keyCode, int shift) { keyEvent(who, ItemKeyDown, keyCode, shift); });
    both(&E::KeyUp, &A::KeyUp, [this](int who, int& keyCode, int shift) { keyEvent(who, ItemKeyUp, keyCode, shift); });
    both(&E::KeyPress, &A::KeyPress, [this](int who, int& keyAscii) { keyPress(who, keyAscii); });
    both(&E::Validate, &A::Validate, [this](int who, bool& cancel) { validate(who, cancel); });
}

void Form1::countInto(int who, int field, const QString& wording)
{
    // Counters count on past 32767: the platform's Integer would overflow and end the program.
    const long n = ++m_counts[size_t(who)];
    // Because of the pre-increment, the first event shows 1. For example, Text20(0)'s third
    // counted event writes "Text20(0)", then the wording, then "3".
    Text(field).setText(Names[size_t(who)] + wording + QString::number(n));
}

// The message goes into field 1 and the count into countField; the click and focus items pass 2.
void Form1::sentence(int who, int item, const QString& text, int countField)
{
    if (!gate(item))
        return;
    Text(1).setText(text);
    countInto(who, countField, CountWording);
}

// The head goes into field 1, the arguments into field 2 and the count into field 3, which matches
// writesThreeFields.
void Form1::argumentEvent(int who, int item, const QString& head, const QString& arguments)
{
    if (!gate(item))
        return;
    Text(1).setText(head);
    Text(2).setText(arguments);
    countInto(who, 3, CountWording);
}

void Form1::change(int who)
{
    if (!gate(ItemChange))
        return;
    Text(1).setText(Names[size_t(who)] + QStringLiteral(" のテキストが変更されました。"));
    countInto(who, 2, QStringLiteral(" 上での変更回数= "));
}

void Form1::click(int who)
{
    sentence(who, ItemClick, lesson::messageLine(Ev::Click, Names[size_t(who)]), 2);
    // In the OLE mode a click starts an OLE drag of the text box clicked, while its drag mode is manual.
    TextBox& box = studied(who);
    if (oleMode() && box.oleDragMode() == 0)
        box.OLEDrag();
}

void Form1::keyEvent(int who, int item, int keyCode, int shift)
{
    if (!gate(item))
        return;
    // Chr(keyCode) shows the key code as a character next to its number.
    const QString done = item == ItemKeyDown ? QStringLiteral(" がKeyDownされました。") : QStringLiteral(" がKeyUpされました。");
    Text(1).setText(QStringLiteral("KeyCode=") + intText(keyCode) + QStringLiteral(" 文字") + Chr(keyCode) + done
                    + QStringLiteral(" Shift=") + intText(shift));
    const QString pressed = QStringLiteral("キーが押されました。");
    // The first set bit in the order Shift (1), Ctrl (2), Alt (4) decides the text, so Shift+Ctrl
    // (3) reports Shift only. When shift is 0, a separate sentence says none of the three is held.
    if (shift & 1)
        Text(2).setText(QStringLiteral("Shift") + pressed);
    else if (shift & 2)
        Text(2).setText(QStringLiteral("Ctrl") + pressed);
    else if (shift & 4)
        Text(2).setText(QStringLiteral("Alt") + pressed);
    else if (shift == 0)
        Text(2).setText(QStringLiteral("Shift,Alt,Ctrl") + QStringLiteral(" の各キーは押されていません。"));
    countInto(who, 3, CountWording);
}

void Form1::keyPress(int who, int keyAscii)
{
    if (!gate(ItemKeyPress))
        return;
    // Text20(1), who 2, uses the shorter wording.
    Text(1).setText((who == 2 ? QStringLiteral("文字は ") : QStringLiteral("KeyPressされた文字は ")) + Chr(keyAscii));
    Text(2).setText(QStringLiteral("ANSIコードは") + intText(keyAscii) + QStringLiteral("です。"));
    countInto(who, 3, CountWording);
}

void Form1::validate(int who, bool& cancel)
{
    if (!gate(ItemValidate))
        return;
    Text(1).setText(lesson::messageLine(Ev::Validate, Names[size_t(who)]));
    // The value shown is cancel as it arrived, before the limit below can set it. Text10's label
    // differs from that of the array members.
    Text(2).setText(Names[size_t(who)] + QStringLiteral(" ")
                    + (who == 0 ? QStringLiteral(" KeepFocus=") : QStringLiteral(" cancel=")) + boolText(cancel));
    // The count goes up before the limit test, so Text10 keeps the focus from its sixth Validate
    // on, and each array member from its eleventh.
    countInto(who, 3, CountWording);
    // Past its limit a text box keeps the focus.
    if (m_counts[size_t(who)] > (who == 0 ? 5 : 10))
        cancel = true;
}

// ---- Set ----

void Form1::Set()
{
    // valueOf gives -1 when a selector's text is not one of the entries, and that row is then
    // skipped.
    auto valueOf = [this](int selector, const QStringList& entries) { return entries.indexOf(Combo(selector).text()); };
    if (oleMode()) {
        Option(ItemOLEStartDrag).setValue(true);
        Option(ItemOLEStartDrag).setValue(false);
        for (int i = 1; i <= 6; ++i) {
            // Odd rows set a box's OLE drag mode and even rows its OLE drop mode, for box (i - 1)
            // / 2. For example, Combo(4) sets Text20(0)'s OLEDropMode.
            TextBox& box = studied((i - 1) / 2);
            const bool dragRow = i % 2 == 1;
            const int value = valueOf(i, dragRow ? DragEntries : DropEntries);
            if (value < 0)
                continue;
            if (dragRow)
                box.setOLEDragMode(value);
            else
                box.setOLEDropMode(value);
        }
        for (int i = 1; i <= 6; ++i)
            Text(i).setText(QString());
        return;
    }
    // Outside the OLE mode only Combo(1) to Combo(3) are read, one link mode per box: Combo(1) for
    // Text10, Combo(2) for Text20(0) and Combo(3) for Text20(1).
    for (int i = 1; i <= 3; ++i) {
        const int value = valueOf(i, LinkEntries);
        if (value >= 0)
            studied(i - 1).setLinkMode(value);
    }
}

// ---- the OLE mode ----

void Form1::enterOleMode()
{
    Option(ItemChange).setValue(true);
    Option(ItemChange).setValue(false);
    // The explanation pane is given entry 1 of DragEntries and entry 2 of DropEntries as its drag
    // and drop modes.
    Text(200).setOLEDragMode(1);
    Text(200).setOLEDropMode(2);
    // Tag 1 makes oleMode() true for Set and click, and stops oleItemClick from prompting.
    Command(104).setTag(QString::number(1));
    for (int who = 0; who < 3; ++who)
        studied(who).setDragMode(0);

    vb::Label* links[3] = { &Label40, &Label50, &Label51 };
    const QString gaps[3] = { QStringLiteral("   "), QStringLiteral("  "), QStringLiteral("\u3000") };
    for (int i = 0; i < 3; ++i) {
        links[i]->setTop(300);
        links[i]->setLeft(365 + 90 * i);
        links[i]->setHeight(25);
        links[i]->setWidth(85);
        links[i]->setCaption(Names[size_t(i)] + gaps[i] + QStringLiteral("OLEDragスタート"));
    }

    // Fields 4 and 5 hold the two-line argument texts of OLEDragOver and OLEDragDrop.
    for (int i = 1; i <= 4; ++i)
        Text(i).setTop(25 + 25 * i);
    // Fields 4 and 5 are 30 high, so the fields after them get 12 more than the 25 step. Field 4
    // is at 125, field 5 at 162 and field 6 at 199.
    Text(5).setTop(Text(4).top() + 25 + 12);
    Text(6).setTop(Text(5).top() + 25 + 12);
    for (int i = 1; i <= 6; ++i)
        Text(i).setHeight(i == 4 || i == 5 ? 30 : 20);
    for (int i = 1; i <= 6; ++i)
        Text(i).setWidth(250);
    for (int i = 1; i <= 6; ++i)
        Text(i).setLeft(370);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
    // The order matches the field numbers the OLE handlers pass to oleReport: StartDrag 1, SetData
    // 2, GiveFeedback 3, DragOver 4, DragDrop 5, CompleteDrag 6.
    static const Ev order[6] = { Ev::OLEStartDrag, Ev::OLESetData, Ev::OLEGiveFeedback,
                                 Ev::OLEDragOver, Ev::OLEDragDrop, Ev::OLECompleteDrag };
    for (int i = 1; i <= 6; ++i)
        Label(i).setTop(Text(i).top() + 3);
    for (int i = 1; i <= 6; ++i) {
        Label(i).setHeight(20);
        Label(i).setWidth(140);
        Label(i).setLeft(265);
    }
    for (int i = 1; i <= 6; ++i)
        Label(i).setCaption(lesson::eventName(order[i - 1]));

    Frame2.setTop(240);
    Frame2.setHeight(75);
    Option(51).setTop(400);
    Option(52).setTop(700);
    Option(53).setTop(Option(52).top() + 700);
    // oleReport reads these options: Option(51) gives the sentences and Option(52) the argument
    // texts. Option(53) selects neither, so the fields stay empty.
    Option(51).setCaption(QStringLiteral("説明"));
    Option(52).setCaption(QStringLiteral("引数表示"));

    for (int who = 0; who < 3; ++who)
        studied(who).setText(Names[size_t(who)]);

    for (int i = 1; i <= 6; ++i)
        Combo(i).setTop(i % 2 == 1 ? 330 : 375);
    for (int i = 1; i <= 6; ++i) {
        Combo(i).Clear();
        for (const QString& entry : i % 2 == 1 ? DragEntries : DropEntries)
            Combo(i).AddItem(entry);
    }
    for (int who = 0; who < 3; ++who) {
        TextBox& box = studied(who);
        // The range checks keep a mode that is outside a list from indexing it; such a selector
        // keeps its text.
        if (box.oleDragMode() >= 0 && box.oleDragMode() < DragEntries.size())
            Combo(1 + 2 * who).setText(DragEntries.at(box.oleDragMode()));
        if (box.oleDropMode() >= 0 && box.oleDropMode() < DropEntries.size())
            Combo(2 + 2 * who).setText(DropEntries.at(box.oleDropMode()));
    }

    Text(200).setText(lesson::paneText(texts().lines(QStringLiteral("notes.ole"))));
}

// ---- the OLE events ----

void Form1::attachOleEvents()
{
    // Array indices 0 and 1 become who 1 and 2. Any other index gives -1, and the handlers below
    // ignore it.
    auto whoOf = [](int index) { return index == 0 || index == 1 ? index + 1 : -1; };
    Text10.OLEStartDrag = [this](DataObject& data, int& allowed) { oleStartDrag(0, data, allowed); };
    Text20.OLEStartDrag = [this, whoOf](int index, DataObject& data, int& allowed) {
        if (whoOf(index) > 0)
            oleStartDrag(whoOf(index), data, allowed);
    };
    Text10.OLESetData = [this](DataObject& data, int& format) { oleSetData(0, data, format); };
    Text20.OLESetData = [this, whoOf](int index, DataObject& data, int& format) {
        if (whoOf(index) > 0)
            oleSetData(whoOf(index), data, format);
    };
    Text10.OLEGiveFeedback = [this](int& effect, bool& cursors) { oleGiveFeedback(0, effect, cursors); };
    Text20.OLEGiveFeedback = [this, whoOf](int index, int& effect, bool& cursors) {
        if (whoOf(index) > 0)
            oleGiveFeedback(whoOf(index), effect, cursors);
    };
    Text10.OLEDragOver = [this](DataObject& data, int& effect, int b, int s, Single x, Single y, int state) {
        oleDragOver(0, data, effect, b, s, x, y, state);
    };
    Text20.OLEDragOver = [this, whoOf](int index, DataObject& data, int& effect, int b, int s, Single x, Single y, int state) {
        if (whoOf(index) > 0)
            oleDragOver(whoOf(index), data, effect, b, s, x, y, state);
    };
    Text10.OLEDragDrop = [this](DataObject& data, int& effect, int b, int s, Single x, Single y) {
        oleDragDrop(0, data, effect, b, s, x, y);
    };
    Text20.OLEDragDrop = [this, whoOf](int index, DataObject& data, int& effect, int b, int s, Single x, Single y) {
        if (whoOf(index) > 0)
            oleDragDrop(whoOf(index), data, effect, b, s, x, y);
    };
    Text10.OLECompleteDrag = [this](int& effect) { oleCompleteDrag(0, effect); };
    Text20.OLECompleteDrag = [this, whoOf](int index, int& effect) {
        if (whoOf(index) > 0)
            oleCompleteDrag(whoOf(index), effect);
    };
}

// The arguments are passed as a function, so their text, which can hold quoted drop data, is only
// built when Option(52) is on. With neither option selected, the field is left unchanged.
void Form1::oleReport(int who, int field, const QString& event, const std::function<QString()>& arguments)
{
    if (Option(51).value())
        Text(field).setText(Names[size_t(who)] + QStringLiteral(" の上で") + event + QStringLiteral("されました。"));
    else if (Option(52).value())
        Text(field).setText(Names[size_t(who)] + QStringLiteral(" ") + arguments());
}

void Form1::oleStartDrag(int who, DataObject& data, int& allowed)
{
    Option(ItemOLEStartDrag).setValue(true);
    for (int i = 1; i <= 6; ++i)
        Text(i).setText(QString());
    TextBox& box = studied(who);
    if (who == 0) {
        // Text10 gives its text at once for the sentences, and only promises it for the arguments.
        allowed = vbDropEffectCopy | vbDropEffectMove;
        if (Option(51).value())
            data.SetData(box.selText(), vbCFText);
        else if (Option(52).value())
            data.SetData(vbCFText);
    } else {
        // The array members clear the data object. They offer their selection and set allowed only
        // while Option(51) or Option(52) is on; otherwise allowed keeps the value it arrived with.
        data.Clear();
        if (Option(51).value() || Option(52).value()) {
            allowed = vbDropEffectCopy | vbDropEffectMove;
            data.SetData(box.selText(), vbCFText);
        }
    }
    oleReport(who, 1, QStringLiteral("OLEStartDrag"), [&] {
        // The lambda captures by reference, so it reports allowed as set above.
        return (who == 0 ? QString() : QStringLiteral(" ")) + QStringLiteral("AllowedEffects=") + intText(allowed);
    });
}

void Form1::oleSetData(int who, DataObject& data, int format)
{
    Option(ItemOLESetData).setValue(true);
    TextBox& box = studied(who);
    // Text10 reports first and then supplies its selection when asked for vbCFText; other formats
    // are left unset.
    if (who == 0) {
        oleReport(who, 2, QStringLiteral("OLESetData"), [&] {
            return QStringLiteral("Data=") + box.selText() + QStringLiteral(" DataFormat=") + intText(format);
        });
        if (format == vbCFText)
            data.SetData(box.selText(), vbCFText);
        return;
    }
    if (Option(51).value() || Option(52).value())
        data.SetData(box.selText(), vbCFText);
    oleReport(who, 2, QStringLiteral("OLESetData"),
              [&] { return QStringLiteral("DataFormat=") + intText(format); });
}

void Form1::oleGiveFeedback(int who, int effect, bool defaultCursors)
{
    Option(ItemOLEGiveFeedback).setValue(true);
    oleReport(who, 3, QStringLiteral("OLEGiveFeedback"), [&] {
        return QStringLiteral("Effect=") + intText(effect) + QStringLiteral("  DefaultCursors=") + boolText(defaultCursors);
    });
}

void Form1::oleDragOver(int who, DataObject& data, int effect, int button, int shift, Single x, Single y, int state)
{
    Option(ItemOLEDragOver).setValue(true);
    // The drag-over count is Text20(1)'s event counter; the array's drag-overs raise it.
    if (who > 0 && Option(52).value())
        ++m_counts[2];
    oleReport(who, 4, QStringLiteral("OLEDragOver"), [&] {
        return QStringLiteral("Effect=") + intText(effect) + QStringLiteral(" State=") + intText(state) + QStringLiteral(" Button=")
            + intText(button) + QStringLiteral(" Shift=") + intText(shift) + QStringLiteral("\r\nData=") + quotedData(data)
            + QStringLiteral(" N=") + QString::number(m_counts[2]) + QStringLiteral(" X=") + singleText(x) + QStringLiteral(" Y=")
            + singleText(y);
    });
}

void Form1::oleDragDrop(int who, DataObject& data, int& effect, int button, int shift, Single x, Single y)
{
    Option(ItemOLEDragDrop).setValue(true);
    oleReport(who, 5, QStringLiteral("OLEDragDrop"), [&] {
        return QStringLiteral("Effect=") + intText(effect) + QStringLiteral(" Button=") + intText(button) + QStringLiteral(" Shift=")
            + intText(shift) + QStringLiteral("\r\nData=") + quotedData(data) + QStringLiteral(" N=") + QString::number(m_counts[2])
            + QStringLiteral(" X=") + singleText(x) + QStringLiteral(" Y=") + singleText(y);
    });
    TextBox& box = studied(who);
    // dataText is empty both when no text is offered and when fetching it failed; both cases end
    // as no drop.
    const QString text = dataText(data);
    if (text.isEmpty()) {
        // Nothing was taken: the source keeps its text.
        effect = vbDropEffectNone;
        return;
    }
    const bool whole = box.setSelText(text);
    // Text dropped back onto the text box it came from has replaced itself, and a text the box could
    // hold only in part was not all taken: reporting a move would have the source delete it.
    const OleDragEngine& engine = OleDragEngine::instance();
    // For example, a drop onto the source box itself, or one the box took only in part, gives
    // Copy; otherwise Move. On Move, oleCompleteDrag at the source clears the source's selection.
    effect = !whole || (engine.dragging() && engine.source() == &box) ? vbDropEffectCopy : vbDropEffectMove;
}

void Form1::oleCompleteDrag(int who, int effect)
{
    Option(ItemOLECompleteDrag).setValue(true);
    oleReport(who, 6, QStringLiteral("OLECompleteDrag"),
              [&] { return QStringLiteral("Effect=") + intText(effect); });
    // A move takes the text away from the text box the drag came from.
    if (effect == vbDropEffectMove)
        studied(who).setSelText(QString());
    // The mouse pointer is set back to 0 at the end of every drag.
    Screen::setMousePointer(0);
}

// ---- the DDE demonstration ----

void Form1::ddeStart()
{
    // The steps run in order: reset, mark the demonstration with its flags, lay out the link rows,
    // fields and examples, then fill the selectors with LinkEntries before linking.
    showLinkNotes();
    ResetLesson();
    Option(ItemClick).setValue(true);
    Option(ItemClick).setValue(false);
    setDemoFlag(1);
    setStartFlag(1);
    placeLinkRows();
    placeDdeFields();
    captionLinkRows();
    placeLinkExamples();
    for (int who = 0; who < 3; ++who)
        studied(who).setText(QString());
    for (int who = 0; who < 3; ++who)
        studied(who).setText(Names[size_t(who)]);
    for (int i = 1; i <= 3; ++i) {
        Combo(i).setTop(330);
        Combo(i).setLeft(280 + 90 * i);
    }
    placeDdeButtons();
    placeLinkRows();
    for (int i = 1; i <= 3; ++i) {
        Combo(i).Clear();
        for (const QString& entry : LinkEntries)
            Combo(i).AddItem(entry);
    }
    // The selectors show the modes the three are about to be linked in.
    Combo(1).setText(LinkEntries.at(2));
    // By list order, these are the values 2 for Text10, 3 for Text20(0) and 1 for Text20(1).
    Combo(2).setText(LinkEntries.at(3));
    Combo(3).setText(LinkEntries.at(1));
    // If starting and linking fails, the method returns and the notes prompt is skipped.
    if (!startSpreadsheetAndLink({ &Text10, &Text20(0), &Text20(1) }))
        return;
    linkNotesClick();
}

void Form1::linkNotesClick()
{
    showLinkNotes();
    // The prompt appears only while Command(103)'s tag reads 0; any other value skips it.
    if (CDbl(Command(103).tag()) != 0)
        return;
    m_prompt = QStringLiteral("[LINK]キーの前に") + QStringLiteral("\r\r") + QStringLiteral("[Excelの起動]キーを押してください。");
    MsgBox(m_prompt, vbInformation);
}

} // namespace typewatch
