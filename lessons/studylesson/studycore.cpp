/*
 * Carries the machinery the event lessons share: event items shown as option buttons, three
 * studied controls whose events are reported into result fields, and an OLE mode with drag links
 * and mode selectors. The constructor loads the lesson's texts, gathers the shared and per-control
 * messages, and wires each item's Click to a handler chosen by its kind. attachStudied binds the
 * events of the single control and the array to handlers that write only while their event's item
 * is selected. Item clicks call the subclass's ResetLesson, then lay out the fields and show the
 * explanation from the texts.
 */
#include "studycore.h"

namespace lesson {

StudyCore::StudyCore(const FrameValues& values, std::vector<EventItem> items, StudyTexts texts, StudySteps steps)
    : LessonForm(values, [&] {
        QStringList captions;
        for (const EventItem& i : items)
            captions << i.caption;
        return captions;
    }())
    , Label40(this, QStringLiteral("Label40"))
    , Label50(this, QStringLiteral("Label50"))
    , Label51(this, QStringLiteral("Label51"))
    , m_items(std::move(items))
    , m_texts(std::move(texts))
    , m_steps(steps)
    , m_lessonTexts(&lesson::lessonTexts(m_texts.lesson.isEmpty() ? values.deliverable : m_texts.lesson))
{
    // The lesson's sentences that differ from the events' own, for all three or for one.
    for (const EventItem& item : m_items) {
        // Tries "message." plus the event's name, then the same key with "." and each display name
        // appended; in message() a per-control text beats the shared one.
        const QString key = QStringLiteral("message.") + eventName(item.event);
        if (m_lessonTexts->has(key))
            m_messages[item.event] = m_lessonTexts->joined(key);
        for (int who = 0; who < 3; ++who)
            if (m_lessonTexts->has(key + QLatin1Char('.') + m_texts.displayNames[size_t(who)]))
                m_controlMessages[{ item.event, who }] = m_lessonTexts->joined(key + QLatin1Char('.') + m_texts.displayNames[size_t(who)]);
    }

    // linkColors follows the links Label40, Label50 and Label51, which act on studied controls 0,
    // 1 and 2 through the Clicks bound below.
    Label40.setBackColor(m_steps.linkColors[0]);
    Label50.setBackColor(m_steps.linkColors[1]);
    Label51.setBackColor(m_steps.linkColors[2]);

    for (int n = 1; n <= int(m_items.size()); ++n) {
        switch (m_items[size_t(n - 1)].kind) {
        // Item n is Option(n), counted from 1, and each lambda captures its own n by value.
        case ItemKind::Standard: Option(n).Click = [this, n] { standardItemClick(n); }; break;
        case ItemKind::OLE: Option(n).Click = [this, n] { oleItemClick(n); }; break;
        case ItemKind::Validate: Option(n).Click = [this, n] { validateItemClick(n); }; break;
        }
    }
    if (values.hasOleButton) // a lesson without an OLE mode has no OLE-mode button
        Command(104).Click = [this] { enterOleMode(); };
    // A subclass may clear this Click again; the scroll bar window does.
    Command(102).Click = [this] { applySelectors(); };
    Label40.Click = [this] { control(0).OLEDrag(); };
    Label50.Click = [this] { control(1).OLEDrag(); };
    Label51.Click = [this] { control(2).OLEDrag(); };
}

// Returns the 1-based number of the first item with this event, or 0 when the lesson lists none.
int StudyCore::itemNumber(Ev event) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].event == event)
            return int(i) + 1;
    return 0;
}

bool StudyCore::itemSelected(Ev event)
{
    const int n = itemNumber(event);
    // When n is 0 the check stops there and Option(0) is never read.
    return n > 0 && Option(n).value();
}

QString StudyCore::message(Ev event, int who) const
{
    // With neither a per-control nor a shared text, messageLine gets an empty string.
    if (auto it = m_controlMessages.find({ event, who }); it != m_controlMessages.end())
        return messageLine(event, m_texts.displayNames[size_t(who)], it->second);
    auto it = m_messages.find(event);
    return messageLine(event, m_texts.displayNames[size_t(who)], it == m_messages.end() ? QString() : it->second);
}

void StudyCore::attachStudied(vb::Events<>& single, vb::Events<int>& array, std::array<vb::Control*, 3> three)
{
    // Index 0 is the single control, and 1 and 2 are array elements 0 and 1. Layout calls and
    // handlers use this array, so attachStudied has to run first.
    m_studied = three;
    using vb::Single;
    using E = vb::Events<>;
    using A = vb::Events<int>;
    auto both = [&](auto singleMember, auto arrayMember, auto handler) {
        bindStudied(single, array, singleMember, arrayMember, handler);
    };

    // Each handler runs for its control: 0 the single one; the array's for Index 0 and 1 only.
    for (const EventItem& item : m_items) {
        const EventRow& row = eventRow(item.event);
        // Only Report-family events that have a single-control member are bound this generic way;
        // the others, with their own signatures, are bound one by one below.
        if (row.family == Family::Report && row.single)
            both(row.single, row.array, [this, ev = item.event](int who) { reportEvent(who, ev); });
    }
    both(&E::Validate, &A::Validate, [this](int who, bool&) { reportEvent(who, Ev::Validate); }); // never cancels
    both(&E::DragDrop, &A::DragDrop,
         [this](int who, vb::Control*, Single x, Single y) { positionEvent(who, Ev::DragDrop, x, y); });
    both(&E::DragOver, &A::DragOver,
         [this](int who, vb::Control*, Single x, Single y, int) { positionEvent(who, Ev::DragOver, x, y); });
    both(&E::MouseDown, &A::MouseDown,
         [this](int who, int, int, Single x, Single y) { positionEvent(who, Ev::MouseDown, x, y); });
    both(&E::MouseMove, &A::MouseMove,
         [this](int who, int, int, Single x, Single y) { positionEvent(who, Ev::MouseMove, x, y); });
    both(&E::MouseUp, &A::MouseUp,
         [this](int who, int, int, Single x, Single y) { positionEvent(who, Ev::MouseUp, x, y); });
    both(&E::KeyDown, &A::KeyDown, [this](int who, int& keyCode, int shift) { keyEvent(who, Ev::KeyDown, keyCode, shift); });
    both(&E::KeyUp, &A::KeyUp, [this](int who, int& keyCode, int shift) { keyEvent(who, Ev::KeyUp, keyCode, shift); });
    both(&E::KeyPress, &A::KeyPress, [this](int who, int& keyAscii) { keyPressEvent(who, keyAscii); });
    both(&E::ItemCheck, &A::ItemCheck, [this](int who, int) { reportEvent(who, Ev::ItemCheck); });
    bindOle(single, array);
}

void StudyCore::bindOle(vb::Events<>& single, vb::Events<int>& array)
{
    using vb::DataObject;
    using vb::Single;
    // The OLE handlers select their item first, whatever the Index; only elements 0 and 1 report.
    auto whoOf = [](int index) { return index == 0 || index == 1 ? index + 1 : -1; };
    auto start = [this](int who, DataObject& data, int& allowed) {
        // The work runs only for a reporting control: it allows copy plus move, then puts the
        // payload, and only afterwards does oleEvent write the message.
        oleEvent(who, Ev::OLEStartDrag, [&, who] {
            allowed = vb::vbDropEffectCopy | vb::vbDropEffectMove;
            putPayload(who, data);
        });
    };
    single.OLEStartDrag = [start](DataObject& data, int& allowed) { start(0, data, allowed); };
    array.OLEStartDrag = [start, whoOf](int index, DataObject& data, int& allowed) { start(whoOf(index), data, allowed); };
    auto offer = [this](int who, DataObject& data) {
        oleEvent(who, Ev::OLESetData, [&, who] { setDataPayload(who, data); });
    };
    single.OLESetData = [offer](DataObject& data, int&) { offer(0, data); };
    array.OLESetData = [offer, whoOf](int index, DataObject& data, int&) { offer(whoOf(index), data); };
    // These events have no payload work, so they only select their item and report.
    auto message = [this](int who, Ev ev) { oleEvent(who, ev, {}); };
    single.OLEGiveFeedback = [message](int&, bool&) { message(0, Ev::OLEGiveFeedback); };
    array.OLEGiveFeedback = [message, whoOf](int index, int&, bool&) { message(whoOf(index), Ev::OLEGiveFeedback); };
    single.OLEDragOver = [message](DataObject&, int&, int, int, Single, Single, int) { message(0, Ev::OLEDragOver); };
    array.OLEDragOver = [message, whoOf](int index, DataObject&, int&, int, int, Single, Single, int) {
        message(whoOf(index), Ev::OLEDragOver);
    };
    auto takeDrop = [this](int who, DataObject& data) {
        oleEvent(who, Ev::OLEDragDrop, [&, who] { takePayload(who, data); });
    };
    single.OLEDragDrop = [takeDrop](DataObject& data, int&, int, int, Single, Single) { takeDrop(0, data); };
    array.OLEDragDrop = [takeDrop, whoOf](int index, DataObject& data, int&, int, int, Single, Single) {
        takeDrop(whoOf(index), data);
    };
    // Only the single control's CompleteDrag can delete the pane selection, and only when the step
    // flag is set; the array's elements just report.
    single.OLECompleteDrag = [this](int&) {
        oleEvent(0, Ev::OLECompleteDrag, [this] {
            if (m_steps.completeDragDeletesPaneSelection)
                Text(200).setSelText(QString());
        });
    };
    array.OLECompleteDrag = [message, whoOf](int index, int&) { message(whoOf(index), Ev::OLECompleteDrag); };
}

void StudyCore::count(int who, vb::TextBox& field)
{
    // raiseCount advances who's counter, and the field shows the new count with the control's
    // display name.
    field.setText(countLine(m_texts.displayNames[size_t(who)], raiseCount(who)));
}

void StudyCore::reportEvent(int who, Ev event)
{
    // An unselected event writes nothing. The exception is a stray Click, which empties all fields
    // when the flag is set and control 0's OLEDropMode is 1.
    if (!itemSelected(event)) {
        // The single control's drop mode arms the clearing of a stray Click, whichever control it is on.
        if (event == Ev::Click && m_steps.strayClickClearsFields && control(0).oleDropMode() == 1)
            emptyResultFields();
        return;
    }
    // Report events use Text1 for the message and Text2 for the count; position and key events add
    // details in Text2 and move the count to Text3.
    Text(1).setText(message(event, who));
    count(who, Text(2));
}

void StudyCore::positionEvent(int who, Ev event, vb::Single x, vb::Single y)
{
    if (!itemSelected(event))
        return;
    Text(1).setText(message(event, who));
    Text(2).setText(QStringLiteral("X=") + vb::singleText(x) + QStringLiteral(" Y=") + vb::singleText(y));
    count(who, Text(3));
}

void StudyCore::keyEvent(int who, Ev event, int keyCode, int shift)
{
    if (!itemSelected(event))
        return;
    // Shift bits: 1 is Shift, 2 is Ctrl, 4 is Alt.
    ShiftDown = (shift & 1) != 0;
    AltDown = (shift & 4) != 0;
    CtrlDown = (shift & 2) != 0;
    const QString pressed = QStringLiteral("キーが押されました。");
    // Checked in the order Shift, Alt, Ctrl. With shift 3 (Shift plus Ctrl) only Shift is named,
    // and the key code line appears only when shift is 0.
    if (ShiftDown)
        Text(1).setText(QStringLiteral("Shift") + pressed);
    else if (AltDown)
        Text(1).setText(QStringLiteral("Alt") + pressed);
    else if (CtrlDown)
        Text(1).setText(QStringLiteral("Ctrl") + pressed);
    else if (shift == 0)
        Text(1).setText(QStringLiteral("入力コード=") + vb::intText(keyCode) + QStringLiteral(", 文字 ") + vb::Chr(keyCode)
                        + QStringLiteral(" が押されました。"));
    // Text2 always gets the raw mask, for example "Shift=3".
    Text(2).setText(QStringLiteral("Shift=") + vb::intText(shift) + QStringLiteral("が押されました。"));
    count(who, Text(3));
}

void StudyCore::keyPressEvent(int who, int keyAscii)
{
    if (!itemSelected(Ev::KeyPress))
        return;
    Text(1).setText(QStringLiteral("文字は ") + vb::Chr(keyAscii));
    Text(2).setText(QStringLiteral("ANSIコードは") + vb::intText(keyAscii) + QStringLiteral("です。"));
    count(who, Text(3));
}

void StudyCore::oleEvent(int who, Ev event, const std::function<void()>& work)
{
    // A lesson without an OLE mode has no item for the event, and nothing to report.
    if (itemNumber(event) == 0)
        return;
    // The item is selected even for an index that does not report, so its option shows the event
    // that is running.
    Option(itemNumber(event)).setValue(true);
    // Starting a drag empties the previous drag's fields before anything is written.
    if (event == Ev::OLEStartDrag)
        emptyResultFields();
    // who is -1 only for an array element other than 0 or 1.
    if (who < 0)
        return;
    if (work)
        work();
    // Each OLE event writes its own field, given by oleField, matching the six captions that
    // enterOleMode lays out.
    Text(eventRow(event).oleField).setText(message(event, who));
}

void StudyCore::lessonLoad()
{
    // Zeroes the drop modes of all three studied controls, so attachStudied must have filled
    // m_studied before load.
    if (m_steps.loadWritesDropModes)
        for (vb::Control* c : m_studied)
            c->setOLEDropMode(0);
}

void StudyCore::standardItemClick(int n)
{
    const EventItem& item = m_items.at(size_t(n - 1));
    Option(n).setValue(true);
    // The subclass's ResetLesson parks the fields first; the Tops set after it bring Text1 to
    // Text3 back for this item.
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    Text(3).setTop(item.text3Top);
    for (size_t i = 0; i < 3; ++i)
        if (m_steps.dragModeTo[i] && (item.dragMode != 0 || (m_steps.itemsClearFields && m_steps.zeroDragModeWritten[i])))
            m_studied[i]->setDragMode(item.dragMode);
    if (m_steps.itemsClearFields) {
        zeroCounters();
        // When emptiesFields is false, the text the earlier handlers wrote stays.
        if (item.emptiesFields)
            emptyResultFields(3);
    }
    ShowEventExplanation();
}

void StudyCore::validateItemClick(int n)
{
    Option(n).setValue(true);
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    if (m_steps.itemsClearFields) {
        Text(3).setTop(Parked);
        emptyResultFields(3);
        setStudiedDragModes(0);
    }
    // A negative value turns this step off; otherwise the value picks a studied control.
    if (m_steps.validateClearsDropModeOf >= 0)
        control(m_steps.validateClearsDropModeOf).setOLEDropMode(0);
    // Each studied control takes its own CausesValidation value from the steps.
    for (size_t i = 0; i < 3; ++i)
        m_studied[i]->setCausesValidation(m_steps.causesValidation[i]);
    ShowEventExplanation();
}

void StudyCore::oleItemClick(int n)
{
    // Any nonzero Tag, such as "1" after enterOleMode, means OLE mode, and then no box is shown.
    if (vb::CDbl(Command(104).tag()) != 0)
        return;
    ShowEventExplanation();
    const QString first = m_items.at(size_t(n - 1)).caption + QStringLiteral("イベント");
    m_prompt = first + QStringLiteral("\r\r") + m_lessonTexts->joined(QStringLiteral("box.ole")) + QStringLiteral("\r\r")
        + QStringLiteral("一連の動作として実行されます。");
    vb::MsgBox(m_prompt, vb::vbInformation);
}

void StudyCore::enterOleMode()
{
    // Ends with no item selected, so the report handlers stay quiet until an OLE event selects its
    // own item.
    Option(1).setValue(true);
    Option(1).setValue(false);
    Text(200).setOLEDragMode(1);
    Frame2.setTop(200);
    // applySelectors checks this Tag, and oleItemClick's check skips its box once the Tag is set.
    Command(104).setTag(QStringLiteral("1"));
    setStudiedDragModes(0);
    vb::Label* links[3] = { &Label40, &Label50, &Label51 };
    const double lefts[3] = { 365, 455, 545 };
    const QString gaps[3] = { QStringLiteral("   "), QStringLiteral("  "), QStringLiteral("\u3000") };
    for (int i = 0; i < 3; ++i) {
        links[i]->setTop(m_steps.linkTop);
        links[i]->setLeft(lefts[i]);
        links[i]->setHeight(25);
        links[i]->setWidth(85);
        links[i]->setCaption(m_texts.displayNames[size_t(i)] + gaps[i] + QStringLiteral("OLEDragスタート"));
    }
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(25 + 25 * i);
    emptyResultFields();
    static const Ev order[6] = { Ev::OLEStartDrag, Ev::OLESetData, Ev::OLEGiveFeedback,
                                 Ev::OLEDragOver, Ev::OLEDragDrop, Ev::OLECompleteDrag };
    for (int i = 1; i <= 6; ++i) {
        Label(i).setHeight(20);
        Label(i).setWidth(140);
    }
    for (int i = 1; i <= 6; ++i) {
        // Each caption sits 100 left of its field and 3 lower; Text1 at Top 50 gets its label at
        // 53.
        Label(i).setLeft(Text(i).left() - 100);
        Label(i).setTop(Text(i).top() + 3);
    }
    for (int i = 1; i <= 6; ++i)
        Label(i).setCaption(eventName(order[i - 1]));
    restoreStudied();
    const bool upper = m_steps.dragModeSelectors;
    if (upper)
        for (int i = 0; i < 3; ++i)
            Combo(1 + 2 * i).setTop(340);
    for (int i = 0; i < 3; ++i)
        Combo(2 + 2 * i).setTop(385);
    // Odd combos hold drag modes and even ones drop modes, so control i uses Combo 1+2i and 2+2i.
    // Without drag selectors only the even combos are filled, with step 2.
    for (int n = upper ? 1 : 2; n <= 6; n += upper ? 1 : 2) {
        vb::ComboBox& c = Combo(n);
        c.Clear();
        const QStringList& row = n % 2 ? dragModeItems() : dropModeItems();
        c.AddItem(row[0]);
        c.AddItem(row[1]);
    }
    for (int i = 0; i < 3; ++i) {
        vb::Control& studied = *m_studied[size_t(i)];
        // Only modes 0 and 1 have an entry; any other mode leaves the combo's text as it was.
        if (upper && (studied.oleDragMode() == 0 || studied.oleDragMode() == 1))
            Combo(1 + 2 * i).setText(dragModeItems()[studied.oleDragMode()]);
        if (studied.oleDropMode() == 0 || studied.oleDropMode() == 1)
            Combo(2 + 2 * i).setText(dropModeItems()[studied.oleDropMode()]);
    }
    Text(200).setText(paneText(m_lessonTexts->lines(QStringLiteral("notes.ole"))));
}

const QStringList& StudyCore::dragModeItems()
{
    static const QStringList items { QStringLiteral("0-手動"), QStringLiteral("1-自動") };
    return items;
}

const QStringList& StudyCore::dropModeItems()
{
    static const QStringList items { QStringLiteral("0-なし"), QStringLiteral("1-手動") };
    return items;
}

void StudyCore::applySelectors()
{
    if (m_steps.setNeedsOleMode && vb::CDbl(Command(104).tag()) != 1)
        return;
    // beforeSet and afterSet surround the writes, and the result fields are emptied before
    // afterSet runs.
    beforeSet();
    // A text that is neither item of its row, character for character, leaves the mode as it is.
    for (int i = 0; i < 3; ++i) {
        vb::Control& studied = *m_studied[size_t(i)];
        if (m_steps.dragModeSelectors) {
            // indexOf returns -1 for a text that is not in the list, and the guard skips it.
            const int drag = int(dragModeItems().indexOf(Combo(1 + 2 * i).text()));
            if (drag >= 0)
                studied.setOLEDragMode(drag);
        }
        const int drop = int(dropModeItems().indexOf(Combo(2 + 2 * i).text()));
        if (drop >= 0)
            studied.setOLEDropMode(drop);
    }
    emptyResultFields();
    afterSet();
}

// Defaults are Top 250 and Height 50, with Lefts 370, 460 and 550 for studied controls 0, 1 and 2.
void StudyCore::placeStudiedHome(double width) { placeStudiedHome(width, 250, 50); }

void StudyCore::placeStudiedHome(double width, double top, double height)
{
    const double lefts[3] = { 370, 460, 550 };
    for (size_t i = 0; i < 3; ++i) {
        m_studied[i]->setTop(top);
        m_studied[i]->setLeft(lefts[i]);
        m_studied[i]->setHeight(height);
        m_studied[i]->setWidth(width);
    }
}

void StudyCore::setStudiedDragModes(int mode)
{
    for (vb::Control* c : m_studied)
        c->setDragMode(mode);
}

void StudyCore::parkFieldCaptions(int first, int last)
{
    for (int i = first; i <= last; ++i)
        Label(i).setTop(Parked);
}

void StudyCore::parkLinks()
{
    Label40.setTop(Parked);
    Label50.setTop(Parked);
    Label51.setTop(Parked);
}

void StudyCore::parkResultFields()
{
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(Parked);
}

void StudyCore::parkSelectors()
{
    for (int i = 1; i <= 6; ++i)
        Combo(i).setTop(Parked);
}

void StudyCore::emptyResultFields(int last)
{
    for (int i = 1; i <= last; ++i)
        Text(i).setText(QString());
}

void StudyCore::restoreUsageExamples()
{
    // Puts the usage-example frame back at Top 50, leaving Option51 as the only captioned example.
    Frame2.setTop(50);
    Option(51).setCaption(QStringLiteral("基本"));
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
}

QStringList StudyCore::explanationOf(int item) const
{
    // The key is "explanation." plus the item's caption; a missing section ends the program
    // through lines().
    return m_lessonTexts->lines(QStringLiteral("explanation.") + m_items.at(size_t(item - 1)).caption);
}

void StudyCore::ShowEventExplanation()
{
    // The first selected option wins; with none selected, the pane keeps its text.
    for (int n = 1; n <= int(m_items.size()); ++n) {
        if (Option(n).value()) {
            Text(200).setText(paneText(explanationOf(n)));
            return;
        }
    }
}

} // namespace lesson
