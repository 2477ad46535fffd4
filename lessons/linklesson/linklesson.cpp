/*
 * Implements the DDE demonstration the lessons share. It has text builders for topics, items,
 * entries and boxes, ddeAction as the boundary that turns a RuntimeError into an information box,
 * and a drawn icon for Picture50. LinkLesson keeps the form pointer, the lesson's texts, the event
 * item numbers and the last prompt. runDdeStart drives the layout helpers and
 * startSpreadsheetAndLink in a fixed order. The button and link-event handlers read the DDE fields
 * and usage examples that the layout leaves on the form. The two flags live in the Tags of
 * Command103 and Command105.
 */
#include "linklesson.h"

#include "lessontexts.h"
#include "platform.h"

#include <QPainter>

namespace linklesson {

using namespace vb;

QString spreadsheetCommand() { return QStringLiteral("C:\\Program Files\\Microsoft Office\\Office\\Excel"); }
QString sheetTopic(int sheet) { return QStringLiteral("Excel|Sheet") + intText(sheet); }
QString cellItem(int row, int column) { return QStringLiteral("R") + intText(row) + QStringLiteral("C") + intText(column); }
// Chr(34) is the double quote, so the item is written in quotes inside the brackets.
QString selectCommand(const QString& item) { return QStringLiteral("[SELECT(") + Chr(34) + item + Chr(34) + QStringLiteral(")]"); }

bool ddeAction(const std::function<void()>& body)
{
    // Whatever the body did before it threw stays done. Only RuntimeError is caught; any other
    // exception passes on out of ddeAction.
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        MsgBox(errorBoxText(e), vbInformation);
        return false;
    }
}

QString linkEventName(LinkEvent event)
{
    switch (event) {
    case LinkEvent::Open: return QStringLiteral("LinkOpen");
    case LinkEvent::Notify: return QStringLiteral("LinkNotify");
    case LinkEvent::Error: return QStringLiteral("LinkError");
    case LinkEvent::Close: return QStringLiteral("LinkClose");
    }
    // Reached only for a value outside the four enumerators; the caller then gets an empty string.
    return {};
}

int linkRow(LinkEvent event)
{
    switch (event) {
    case LinkEvent::Open: return 1;
    case LinkEvent::Notify: return 2;
    case LinkEvent::Error: return 3;
    case LinkEvent::Close: return 4;
    }
    // Falls back to row 1 for a value outside the enumerators, so linkEvent's m_items[linkRow - 1]
    // stays within 0..3.
    return 1;
}

QString linkEntry(LinkEvent event, const QString& name, const LinkTexts& texts, int value)
{
    // Every entry starts with name, separator and event name, such as "Label10_LinkOpen" with
    // separator "_". Only LinkOpen appends value, as its Cancel.
    const QString head = name + texts.separator + linkEventName(event);
    switch (event) {
    case LinkEvent::Open: return head + QStringLiteral(" DDE 通信が開始されました。") + QStringLiteral(" Cancel=") + intText(value);
    case LinkEvent::Notify: return head + QStringLiteral(" DDE 通信 のデータが変更されました。");
    case LinkEvent::Error: return head + QStringLiteral(" DDE 通信 エラーが発生しました。");
    case LinkEvent::Close: return head + QStringLiteral(" DDE 通信 が終了しました。");
    }
    return {};
}

QString linkBoxText(LinkEvent event, const QString& name, const LinkTexts& texts, int value)
{
    // Every event except LinkError gets the short box: name, separator, event name and a fixed
    // tail. The LinkError box starts with the name only when errorBoxNamesControl is set, and
    // shows value as the error number.
    if (event != LinkEvent::Error)
        return name + texts.separator + linkEventName(event) + QStringLiteral("イベントが発生しました。");
    return (texts.errorBoxNamesControl ? name + texts.separator : QString()) + QStringLiteral("Microsoft Excel との ")
        + QStringLiteral("\r\r") + QStringLiteral("DDE 通信 エラーが発生しました。") + QStringLiteral("\r\r")
        + QStringLiteral("エラー番号は") + intText(value) + QStringLiteral("です\uFF61 ");
}

QImage ddeIcon()
{
    // A small worksheet: a blue title bar, a grid, and the linked cell R1C1 marked in green.
    QImage image(32, 32, QImage::Format_ARGB32);
    // Draws first onto a transparent ARGB image: a white sheet, a dark title bar with a yellow
    // square, a gray grid, a green cell and a black border.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(2, 3, 28, 26, Qt::white);
    p.fillRect(2, 3, 28, 5, QColor(0, 0, 128));
    p.fillRect(3, 4, 3, 3, QColor(255, 255, 0));
    p.setPen(QColor(128, 128, 128));
    // x runs 9, 16, 23 and y runs 13, 18, 23, 28, which gives three vertical and four horizontal
    // grid lines.
    for (int x = 9; x < 30; x += 7)
        p.drawLine(x, 8, x, 28);
    for (int y = 13; y < 29; y += 5)
        p.drawLine(2, y, 29, y);
    p.fillRect(10, 9, 6, 4, QColor(0, 255, 0));
    p.setPen(Qt::black);
    p.drawRect(2, 3, 27, 25);
    p.end();
    // The sixteen colours of the platform's icons.
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
        qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
        qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    // Transparent pixels show the picture box's back colour, as the icon's mask does.
    QImage shown(32, 32, QImage::Format_ARGB32);
    // Painting onto an opaque gray removes the alpha channel, which the 16-colour indexed image
    // cannot keep. ThresholdDither then maps each pixel to a palette entry without a dither
    // pattern.
    shown.fill(QColor(192, 192, 192));
    QPainter q(&shown);
    q.drawImage(0, 0, image);
    q.end();
    return shown.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

LinkLesson::LinkLesson(lesson::LessonForm* form, LinkTexts texts)
    : Text7(form, QStringLiteral("Text7"))
    , Text8(form, QStringLiteral("Text8"))
    , Text9(form, QStringLiteral("Text9"))
    , Label7(form, QStringLiteral("Label7"))
    , Label8(form, QStringLiteral("Label8"))
    , Label9(form, QStringLiteral("Label9"))
    , Command31(form, QStringLiteral("Command31"))
    , Command32(form, QStringLiteral("Command32"))
    , Command33(form, QStringLiteral("Command33"))
    , Command105(form, QStringLiteral("Command105"))
    , Picture50(form, QStringLiteral("Picture50"))
    , m_form(form)
    , m_texts(std::move(texts))
{
    // The DDE buttons wear the colours of the controls they act on.
    Command31.setBackColor(0x0080FF80);
    Command32.setBackColor(0x008080FF);
    Command33.setBackColor(0x00FFFF80);
    Command105.setBackColor(0x0080FF80);
    // Command105's Tag starts at "0", so flagsOff sees the demonstration as off until runDdeStart
    // sets it.
    Command105.setTag(QStringLiteral("0"));
    for (vb::Label* l : { &Label7, &Label8, &Label9 }) {
        l->setBackColor(0x00C0FFC0);
        l->setForeColor(0x00FF0000);
    }
    Picture50.setPicture(ddeIcon());
    // All DDE controls start parked. placeDdeFields and placeDdeButtons bring the fields and
    // buttons back in, and Command105 stays parked, kept only for its Tag.
    parkDdeControls();
}

LinkLesson::~LinkLesson() = default;

// Any int is written as its decimal text, and flagsOff reads it back as a number.
void LinkLesson::setStartFlag(int on) { m_form->Command(103).setTag(QString::number(on)); }
void LinkLesson::setDemoFlag(int on) { Command105.setTag(QString::number(on)); }

bool LinkLesson::flagsOff() const
{
    // True only when neither the start nor the demonstration is marked; linkItemClick shows its
    // prompt box only then.
    return CDbl(Command105.tag()) == 0 && CDbl(m_form->Command(103).tag()) == 0;
}

void LinkLesson::placeLinkRows()
{
    for (int i = 1; i <= 4; ++i)
        m_form->Text(i).setTop(25 + 25 * i);
    for (int i = 1; i <= 4; ++i) {
        TextBox& t = m_form->Text(i);
        t.setHeight(20);
        t.setWidth(250);
        t.setLeft(370);
    }
    for (int i = 1; i <= 4; ++i)
        m_form->Text(i).setText(QString());
    for (int i = 1; i <= 4; ++i) {
        vb::Label& l = m_form->Label(i);
        // Each label's top is taken from its text box, so the text boxes have to be placed first;
        // the label sits 3 below its box.
        l.setTop(m_form->Text(i).top() + 3);
        l.setHeight(20);
        l.setWidth(140);
        l.setLeft(265);
    }
}

void LinkLesson::captionLinkRows()
{
    // Index 0..3 follows linkRow's order (Open 1, Notify 2, Error 3, Close 4), so Label(i)
    // captions the same row that Text(i) holds.
    static const LinkEvent rows[4] = { LinkEvent::Open, LinkEvent::Notify, LinkEvent::Error, LinkEvent::Close };
    for (int i = 1; i <= 4; ++i)
        m_form->Label(i).setCaption(linkEventName(rows[i - 1]));
    for (int i = 1; i <= 4; ++i)
        m_form->Text(i).setText(QString());
}

void LinkLesson::placeDdeFields()
{
    // Label(5) captions Picture50 next to the three field labels.
    vb::Label* captions[4] = { &Label7, &Label8, &Label9, &m_form->Label(5) };
    const QString texts[4] = { QStringLiteral("Sheetの値="), QStringLiteral("Ry="), QStringLiteral("Cx="), QStringLiteral("ピクチャー") };
    Control* fields[4] = { &Text7, &Text8, &Text9, &Picture50 };
    for (int i = 0; i < 4; ++i) {
        // Fields step 65 across from Left 370 (370, 435, 500, 565) at Top 200. Each caption sits
        // 15 above its field, so the field has to be moved first.
        fields[i]->move(370 + 65 * i, 200, 55, 20);
        captions[i]->move(fields[i]->left(), fields[i]->top() - 15, 60, 20);
        captions[i]->setCaption(texts[i]);
    }
    for (TextBox* t : { &Text7, &Text8, &Text9 })
        t->setText(QStringLiteral("1"));
}

void LinkLesson::placeLinkExamples()
{
    m_form->Frame2.setTop(200);
    m_form->Frame2.setWidth(100);
    m_form->Frame2.setHeight(113);
    // Option51..54 go to Top 400, 700, 1000 and 1300, and Option55 goes 700 below Option54, at
    // 2000. Option51 is turned on, so LinkExecute starts as the selected example.
    const double tops[4] = { 400, 700, 1000, 1300 };
    const QString captions[4] = { QStringLiteral("LinkExecute"), QStringLiteral("LinkPoke"), QStringLiteral("LinkRequest"),
                                  QStringLiteral("LinkSend") };
    for (int i = 0; i < 4; ++i)
        m_form->Option(51 + i).setTop(tops[i]);
    m_form->Option(55).setTop(m_form->Option(54).top() + 700);
    m_form->Option(51).setValue(true);
    for (int i = 0; i < 4; ++i) {
        m_form->Option(51 + i).setWidth(1250);
        m_form->Option(51 + i).setCaption(captions[i]);
    }
}

void LinkLesson::placeDdeButtons()
{
    CommandButton* buttons[3] = { &Command31, &Command32, &Command33 };
    for (int i = 0; i < 3; ++i) {
        // Buttons step 90 from Left 370 at Top 370. Button i takes names[i], so the button order
        // matches the studied order.
        buttons[i]->move(370 + 90 * i, 370, 70, 20);
        buttons[i]->setCaption(m_texts.names[size_t(i)]);
    }
}

void LinkLesson::parkDdeControls()
{
    // The explicit initializer_list<Control*> is needed because the braced list mixes
    // CommandButton*, TextBox* and PictureBox*, and no common type could be deduced from it.
    for (Control* c : std::initializer_list<Control*> { &Command31, &Command32, &Command33, &Command105, &Text7, &Text8,
                                                         &Text9, &Picture50 })
        c->setTop(lesson::Parked);
}

bool LinkLesson::startSpreadsheetAndLink(const std::array<Control*, 3>& studied)
{
    // A throw at any step leaves the later steps undone; if Shell fails, for example, no link
    // topic is set at all.
    const bool started = ddeAction([&] {
        Shell(spreadsheetCommand(), 1);
        for (Control* c : studied)
            c->setLinkTopic(StartTopic);
        for (Control* c : studied)
            c->setLinkItem(StartItem);
        // Topic and item are set on all three controls before any LinkMode, so each mode is set on
        // a complete topic and item.
        studied[0]->setLinkMode(2);
        studied[1]->setLinkMode(3);
        studied[2]->setLinkMode(1);
        Picture50.setLinkTopic(StartTopic);
        Picture50.setLinkItem(StartItem);
        Picture50.setLinkMode(1);
    });
    if (!started) {
        // A start that failed leaves no half-built demonstration behind: the links it opened are
        // closed and the lesson stands as Reset leaves it, both flags "0", so the link items ask
        // for the start again.
        for (Control* c : { studied[0], studied[1], studied[2], static_cast<Control*>(&Picture50) })
            if (c->linkMode() != 0)
                guarded([c] { c->setLinkMode(0); });
        fire(m_form->Command(101).Click);
        setDemoFlag(0);
        setStartFlag(0);
    }
    return started;
}

bool LinkLesson::runDdeStart(const std::array<Control*, 3>& studied, const DdeStartSteps& steps)
{
    // The first ResetLesson starts the linking phase from rest. Setting the start flag before the
    // links open keeps flagsOff false for the whole phase.
    m_form->ResetLesson();
    setStartFlag(1);
    m_form->Frame2.setTop(lesson::Parked);
    placeLinkRows();
    captionLinkRows();
    if (steps.beforeLinks)
        steps.beforeLinks();
    if (!startSpreadsheetAndLink(studied))
        return false;
    // A second ResetLesson returns the form to rest after the linking phase, before the DDE panel
    // is laid out.
    m_form->ResetLesson();
    // No event item stays selected: the plain handlers are silent while the demonstration runs.
    m_form->Option(steps.clickItem).setValue(true);
    m_form->Option(steps.clickItem).setValue(false);
    setDemoFlag(1);
    placeLinkRows();
    placeDdeFields();
    captionLinkRows();
    placeLinkExamples();
    // The lesson's hooks run only when they are set. beforeButtons already sees the fields,
    // captions and usage examples in place.
    if (steps.beforeButtons)
        steps.beforeButtons();
    placeDdeButtons();
    if (steps.afterButtons)
        steps.afterButtons();
    showLinkNotes();
    return true;
}

void LinkLesson::ddeButtonClick(Control& target, const std::function<void()>& set)
{
    // set runs inside ddeAction, so an error in the lesson's Set is shown as well. With LinkMode 0
    // on target nothing more happens, and the result rows keep their text.
    ddeAction([&] {
        set();
        if (target.linkMode() == 0)
            return;
        for (int i = 1; i <= 4; ++i)
            m_form->Text(i).setText(QString());
        // The result rows are emptied before Text7 is read. A sheet field that is no Integer makes
        // CInt raise, ddeAction shows the error, and the rows stay empty.
        const int sheet = CInt(Text7.text());
        target.setLinkTopic(sheetTopic(sheet));
        int example = 0;
        // The first selected of Option51..54 picks the method. Option55 is never checked, so with
        // it selected only the topic is set. For example, with Option53 on, Text8 "2" and Text9
        // "3", target requests R2C3.
        for (int n = 51; n <= 54 && example == 0; ++n)
            if (m_form->Option(n).value())
                example = n;
        if (example == 0)
            return;
        const int row = CInt(Text8.text());
        const int column = CInt(Text9.text());
        const QString item = cellItem(row, column);
        switch (example) {
        case 51:
            target.LinkExecute(selectCommand(item));
            break;
        case 52:
            target.setLinkItem(item);
            target.LinkPoke();
            break;
        case 53:
            target.setLinkItem(item);
            target.LinkRequest();
            break;
        case 54:
            // LinkSend goes through Picture50, not through target, so the cell item is set on
            // Picture50.
            Picture50.setLinkItem(item);
            Picture50.LinkSend();
            break;
        }
    });
}

void LinkLesson::attachDdeButtons(const std::array<Control*, 3>& studied, const std::function<void()>& set)
{
    CommandButton* buttons[3] = { &Command31, &Command32, &Command33 };
    for (size_t i = 0; i < 3; ++i)
        buttons[i]->Click = [this, target = studied[i], set] { ddeButtonClick(*target, set); };
}

void LinkLesson::linkItemClick(const QString& boxHead)
{
    // The explanation is shown whatever the flags say; only the box waits on flagsOff. m_prompt
    // keeps the box text for linkPromptText.
    m_form->ShowEventExplanation();
    if (!flagsOff())
        return;
    m_prompt = boxHead + QStringLiteral("\r\r[Excelの起動]キーを押してください。");
    MsgBox(m_prompt, vbInformation);
}

void LinkLesson::attachLinkEvents(Events<>& single, Events<int>& array, std::array<int, 4> items)
{
    m_items = items;
    // who maps array index 0 to 1 and index 1 to 2; any other index gives -1, which linkEvent
    // treats as turning on the item only.
    auto who = [](int index) { return index == 0 || index == 1 ? index + 1 : -1; };
    // Only LinkOpen passes the Cancel value and only LinkError passes the error number; Notify and
    // Close pass 0.
    single.LinkOpen = [this](int& cancel) { linkEvent(0, LinkEvent::Open, cancel); };
    single.LinkNotify = [this] { linkEvent(0, LinkEvent::Notify, 0); };
    single.LinkError = [this](int err) { linkEvent(0, LinkEvent::Error, err); };
    single.LinkClose = [this] { linkEvent(0, LinkEvent::Close, 0); };
    array.LinkOpen = [this, who](int index, int& cancel) { linkEvent(who(index), LinkEvent::Open, cancel); };
    array.LinkNotify = [this, who](int index) { linkEvent(who(index), LinkEvent::Notify, 0); };
    array.LinkError = [this, who](int index, int err) { linkEvent(who(index), LinkEvent::Error, err); };
    array.LinkClose = [this, who](int index) { linkEvent(who(index), LinkEvent::Close, 0); };
}

void LinkLesson::linkEvent(int who, LinkEvent event, int value)
{
    // linkRow - 1 picks the event's item number out of m_items; LinkError, for example, uses
    // m_items[2].
    OptionButton& item = m_form->Option(m_items[size_t(linkRow(event) - 1)]);
    // With arrayWaitsForItem, an array element (who 1, 2 or -1) does nothing unless the item is
    // already on. The single control is never held back.
    if (who != 0 && m_texts.arrayWaitsForItem && !item.value())
        return;
    item.setValue(true);
    // A negative who stops here, with the item on but no entry, box or hooks.
    if (who < 0)
        return;
    const QString& name = m_texts.names[size_t(who)];
    if (beforeEntry)
        beforeEntry(who, event);
    // When the lesson gives its own entry and box functions, they replace the defaults and receive
    // who instead of the name and value.
    m_form->Text(linkRow(event)).setText(m_texts.entry ? m_texts.entry(event, who) : linkEntry(event, name, m_texts, value));
    m_prompt = m_texts.box ? m_texts.box(event, who) : linkBoxText(event, name, m_texts, value);
    // afterBox runs only after the information box returns, and the entry is already written by
    // then.
    MsgBox(m_prompt, vbInformation);
    if (afterBox)
        afterBox(who, event);
}

void LinkLesson::showLinkNotes()
{
    // The notes are the lines under notes.link in the texts for the form's deliverable.
    m_form->Text(200).setText(lesson::paneText(lesson::lessonTexts(m_form->values().deliverable).lines(QStringLiteral("notes.link"))));
}

} // namespace linklesson
