/*
 * Implements the shared lesson routines. The constructor builds Frame1's captions from the event
 * items, then wires each Option by kind, plus Command(104), Command(102) and the three link
 * labels. attachStudied records the three studied controls and sends their events to a few handler
 * families. Each family first asks itemSelected whether its event's item is on, then writes
 * Text1..Text3 and keeps counts in m_counts. The OLE handlers go through oleEvent instead, which
 * selects their item and writes one of Text1..Text6. m_studied stays null until attachStudied
 * runs, so it must be called before anything reaches studied() or a link is clicked.
 */
#pragma once
// The template half of studylesson.h.

namespace lesson {

template <typename T>
StudyLesson<T>::StudyLesson(const FrameValues& values, std::vector<EventItem> items, StudyTexts texts, StudySteps steps)
    : LessonForm(values, [&] {
        // This runs while LessonForm is built, which is before m_items takes items by move, so
        // items is still whole here. It yields one caption per item, in item order.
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
{
    // The colours come from StudySteps. By default they are the CommandButton lesson's three.
    Label40.setBackColor(m_steps.linkColors[0]);
    Label50.setBackColor(m_steps.linkColors[1]);
    Label51.setBackColor(m_steps.linkColors[2]);

    // Options are numbered from 1, so Option(n) belongs to m_items[n - 1]. The item's kind picks
    // which click routine it runs.
    for (int n = 1; n <= int(m_items.size()); ++n) {
        switch (m_items[size_t(n - 1)].kind) {
        case ItemKind::Standard: Option(n).Click = [this, n] { standardItemClick(n); }; break;
        case ItemKind::OLE: Option(n).Click = [this, n] { oleItemClick(n); }; break;
        case ItemKind::Validate: Option(n).Click = [this, n] { validateItemClick(n); }; break;
        }
    }
    // Command(104) switches to the OLE mode. Command(102) is Set, which applies the three
    // drop-mode selectors.
    Command(104).Click = [this] { enterOleMode(); };
    Command(102).Click = [this] { applySelectors(); };
    // Each link starts an OLE drag on its own studied control. These dereference m_studied, so
    // attachStudied must already have run.
    Label40.Click = [this] { studied(0).OLEDrag(); };
    Label50.Click = [this] { studied(1).OLEDrag(); };
    Label51.Click = [this] { studied(2).OLEDrag(); };
}

// Returns the 1-based position of the first item for the event, or 0 if the lesson has none. If an
// event appears twice, the first one wins.
template <typename T>
int StudyLesson<T>::itemNumber(Ev event) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].event == event)
            return int(i) + 1;
    return 0;
}

template <typename T>
bool StudyLesson<T>::itemSelected(Ev event)
{
    // A zero from itemNumber short-circuits here, so events the lesson offers no item for are
    // simply ignored.
    const int n = itemNumber(event);
    return n > 0 && Option(n).value();
}

template <typename T>
void StudyLesson<T>::attachStudied(T& single, vb::ControlArray<T>& array)
{
    // Only array elements 0 and 1 are recorded. Events from any other index are dropped by
    // bindStudied and whoOf.
    m_studied = { &single, &array(0), &array(1) };
    using vb::Single;
    using vb::DataObject;

    // Each handler runs for its control: 0 the single one; the array's for Index 0 and 1 only.
    using E = vb::Events<>;
    using A = vb::Events<int>;
    // This saves repeating single and array in each of the nineteen bindings below.
    auto both = [&](auto singleMember, auto arrayMember, auto handler) {
        bindStudied(single, array, singleMember, arrayMember, handler);
    };

    both(&E::Click, &A::Click, [this](int who) { report(who, Ev::Click); });
    both(&E::DblClick, &A::DblClick, [this](int who) { report(who, Ev::DblClick); });
    both(&E::GotFocus, &A::GotFocus, [this](int who) { report(who, Ev::GotFocus); });
    both(&E::LostFocus, &A::LostFocus, [this](int who) { report(who, Ev::LostFocus); });
    // The cancel flag is never set, so Validate never holds focus on a control.
    both(&E::Validate, &A::Validate, [this](int who, bool&) { report(who, Ev::Validate); }); // never cancels
    both(&E::DragDrop, &A::DragDrop,
         [this](int who, vb::Control*, Single x, Single y) { positionFamily(who, Ev::DragDrop, x, y); });
    both(&E::DragOver, &A::DragOver,
         [this](int who, vb::Control*, Single x, Single y, int) { positionFamily(who, Ev::DragOver, x, y); });
    both(&E::MouseDown, &A::MouseDown,
         [this](int who, int, int, Single x, Single y) { positionFamily(who, Ev::MouseDown, x, y); });
    both(&E::MouseMove, &A::MouseMove,
         [this](int who, int, int, Single x, Single y) { positionFamily(who, Ev::MouseMove, x, y); });
    both(&E::MouseUp, &A::MouseUp,
         [this](int who, int, int, Single x, Single y) { positionFamily(who, Ev::MouseUp, x, y); });
    both(&E::KeyDown, &A::KeyDown, [this](int who, int& keyCode, int shift) { keyFamily(who, Ev::KeyDown, keyCode, shift); });
    both(&E::KeyUp, &A::KeyUp, [this](int who, int& keyCode, int shift) { keyFamily(who, Ev::KeyUp, keyCode, shift); });
    both(&E::KeyPress, &A::KeyPress, [this](int who, int& keyAscii) { keyPressHandler(who, keyAscii); });

    // The OLE handlers select their item first, whatever the Index.
    single.OLEStartDrag = [this](DataObject& data, int& allowed) {
        oleEvent(0, Ev::OLEStartDrag, [&] {
            allowed = vb::vbDropEffectCopy | vb::vbDropEffectMove;
            data.SetData(studied(0).caption(), vb::vbCFText);
        });
    };
    array.OLEStartDrag = [this](int index, DataObject& data, int& allowed) {
        // An index other than 0 or 1 becomes -1. oleEvent still selects the item and empties the
        // fields, but skips this work, so nothing sets the allowed effects or data.
        oleEvent(index == 0 || index == 1 ? index + 1 : -1, Ev::OLEStartDrag, [&, index] {
            allowed = vb::vbDropEffectCopy | vb::vbDropEffectMove;
            data.SetData(studied(index + 1).caption(), vb::vbCFText);
        });
    };
    // Supplies the control's caption as text when the drop target asks for data that OLEStartDrag
    // already offers in the same format.
    auto offer = [this](int who, DataObject& data) {
        oleEvent(who, Ev::OLESetData, [&, who] { data.SetData(studied(who).caption(), vb::vbCFText); });
    };
    single.OLESetData = [offer](DataObject& data, int&) { offer(0, data); };
    array.OLESetData = [offer](int index, DataObject& data, int&) { offer(index == 0 || index == 1 ? index + 1 : -1, data); };
    // Has no work to run, so it only selects the event's item and writes its line.
    auto message = [this](int who, Ev ev) { oleEvent(who, ev, {}); };
    // Uses the same mapping as bindStudied: index 0 gives 1, index 1 gives 2, anything else gives
    // -1.
    auto whoOf = [](int index) { return index == 0 || index == 1 ? index + 1 : -1; };
    single.OLEGiveFeedback = [message](int&, bool&) { message(0, Ev::OLEGiveFeedback); };
    array.OLEGiveFeedback = [message, whoOf](int index, int&, bool&) { message(whoOf(index), Ev::OLEGiveFeedback); };
    single.OLEDragOver = [message](DataObject&, int&, int, int, Single, Single, int) { message(0, Ev::OLEDragOver); };
    array.OLEDragOver = [message, whoOf](int index, DataObject&, int&, int, int, Single, Single, int) {
        message(whoOf(index), Ev::OLEDragOver);
    };
    auto takeDrop = [this](int who, DataObject& data) {
        oleEvent(who, Ev::OLEDragDrop, [&, who] {
            // A drop without text leaves the caption as it is; the event is still reported.
            if (data.GetFormat(vb::vbCFText))
                studied(who).setCaption(data.GetData(vb::vbCFText).toString());
        });
    };
    single.OLEDragDrop = [takeDrop](DataObject& data, int&, int, int, Single, Single) { takeDrop(0, data); };
    array.OLEDragDrop = [takeDrop, whoOf](int index, DataObject& data, int&, int, int, Single, Single) {
        takeDrop(whoOf(index), data);
    };
    single.OLECompleteDrag = [this](int&) {
        // Only the single control can clear the pane's selected text, and only when the lesson's
        // step asks for it. The array's OLECompleteDrag (283) just reports.
        oleEvent(0, Ev::OLECompleteDrag, [this] {
            if (m_steps.completeDragDeletesPaneSelection)
                Text(200).setSelText(QString());
        });
    };
    array.OLECompleteDrag = [message, whoOf](int index, int&) { message(whoOf(index), Ev::OLECompleteDrag); };
}

template <typename T>
void StudyLesson<T>::count(int who, vb::TextBox& field)
{
    // Increments before writing. For example, a third Click on array element 1 raises m_counts[2]
    // to 3 and shows that count.
    field.setText(countLine(m_texts.displayNames[size_t(who)], raiseCount(who)));
}

template <typename T>
void StudyLesson<T>::report(int who, Ev event)
{
    // Events whose item is off are ignored. The only exception is the Click rule below, which
    // checks studied(0)'s drop mode even when the click came from an array element.
    if (!itemSelected(event)) {
        // The single control's drop mode arms the clearing of a stray Click, whichever control it is on.
        if (event == Ev::Click && m_steps.strayClickClearsFields && studied(0).oleDropMode() == 1)
            emptyResultFields();
        return;
    }
    // messageLine prefers the lesson's override for this event, if any, over the common line.
    Text(1).setText(messageLine(event, m_texts.displayNames[size_t(who)], m_texts.messages));
    count(who, Text(2));
}

template <typename T>
void StudyLesson<T>::positionFamily(int who, Ev event, vb::Single x, vb::Single y)
{
    if (!itemSelected(event))
        return;
    Text(1).setText(messageLine(event, m_texts.displayNames[size_t(who)], m_texts.messages));
    // Text2 shows the raw X and Y; Text3 gets the count.
    Text(2).setText(QStringLiteral("X=") + vb::singleText(x) + QStringLiteral(" Y=") + vb::singleText(y));
    count(who, Text(3));
}

template <typename T>
void StudyLesson<T>::keyFamily(int who, Ev event, int keyCode, int shift)
{
    if (!itemSelected(event))
        return;
    // Shift bits are 1 Shift, 2 Ctrl, 4 Alt. Shift wins, then Alt, then Ctrl, so shift 6
    // (Ctrl+Alt) shows the Alt line. A nonzero value with none of these bits leaves Text1 as it
    // was.
    ShiftDown = (shift & 1) != 0;
    AltDown = (shift & 4) != 0;
    CtrlDown = (shift & 2) != 0;
    const QString pressed = QStringLiteral("キーが押されました。");
    if (ShiftDown)
        Text(1).setText(QStringLiteral("Shift") + pressed);
    else if (AltDown)
        Text(1).setText(QStringLiteral("Alt") + pressed);
    else if (CtrlDown)
        Text(1).setText(QStringLiteral("Ctrl") + pressed);
    else if (shift == 0)
        Text(1).setText(QStringLiteral("入力コード=") + vb::intText(keyCode) + QStringLiteral(", 文字 ") + vb::Chr(keyCode)
                        + QStringLiteral(" が押されました。"));
    // Text2 always shows the raw shift value, whichever line Text1 got.
    Text(2).setText(QStringLiteral("Shift=") + vb::intText(shift) + QStringLiteral("が押されました。"));
    count(who, Text(3));
}

template <typename T>
void StudyLesson<T>::keyPressHandler(int who, int keyAscii)
{
    if (!itemSelected(Ev::KeyPress))
        return;
    // Text1 gets the character and Text2 its code. For example, keyAscii 65 shows A and 65.
    Text(1).setText(QStringLiteral("文字は ") + vb::Chr(keyAscii));
    Text(2).setText(QStringLiteral("ANSIコードは") + vb::intText(keyAscii) + QStringLiteral("です。"));
    count(who, Text(3));
}

template <typename T>
void StudyLesson<T>::oleEvent(int who, Ev event, const std::function<void()>& work)
{
    // The item is selected before anything else, even for an unrecognised control. That lets a
    // drag display its events while a standard item's handlers stay quiet.
    Option(itemNumber(event)).setValue(true);
    // Each OLE event owns one field, in drag order. A full drag therefore leaves one line in each
    // of Text1..Text6.
    static const std::map<Ev, int> fields = { { Ev::OLEStartDrag, 1 }, { Ev::OLESetData, 2 }, { Ev::OLEGiveFeedback, 3 },
                                              { Ev::OLEDragOver, 4 },  { Ev::OLEDragDrop, 5 }, { Ev::OLECompleteDrag, 6 } };
    // OLEStartDrag opens a new drag, so all six fields are cleared before its line is written.
    if (event == Ev::OLEStartDrag)
        emptyResultFields();
    if (who < 0)
        return;
    if (work)
        work();
    Text(fields.at(event)).setText(messageLine(event, m_texts.displayNames[size_t(who)], m_texts.messages));
}

template <typename T>
void StudyLesson<T>::lessonLoad()
{
    // With this step on, every studied control starts with OLE drops off.
    if (m_steps.loadWritesDropModes)
        for (T* c : m_studied)
            c->setOLEDropMode(0);
}

template <typename T>
void StudyLesson<T>::standardItemClick(int n)
{
    const EventItem& item = m_items.at(size_t(n - 1));
    // The item is selected before ResetLesson, so the lesson's reset can tell which item is on.
    Option(n).setValue(true);
    ResetLesson();
    Text(1).setTop(50);
    Text(2).setTop(100);
    Text(3).setTop(item.text3Top);
    // Drag mode 1 (DragDrop, DragOver) reaches all three controls. Drag mode 0 is written only
    // where the items clear fields and zeroDragModeWritten marks that control.
    for (size_t i = 0; i < 3; ++i)
        if (item.dragMode != 0 || (m_steps.itemsClearFields && m_steps.zeroDragModeWritten[i]))
            m_studied[i]->setDragMode(item.dragMode);
    // When false, the lesson's ResetLesson has already done this clearing.
    if (m_steps.itemsClearFields) {
        zeroCounters();
        emptyResultFields(3);
    }
    ShowEventExplanation();
}

template <typename T>
void StudyLesson<T>::validateItemClick(int n)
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
    // The default -1 leaves every drop mode as ResetLesson set it.
    if (m_steps.validateClearsDropModeOf >= 0)
        studied(m_steps.validateClearsDropModeOf).setOLEDropMode(0);
    // By default this is true, true, false, so array element 1 gets CausesValidation off.
    for (size_t i = 0; i < 3; ++i)
        m_studied[i]->setCausesValidation(m_steps.causesValidation[i]);
    ShowEventExplanation();
}

template <typename T>
void StudyLesson<T>::oleItemClick(int n)
{
    // Once enterOleMode has set the tag to "1", OLE items show nothing. Outside the OLE mode they
    // show the explanation and a prompt.
    if (vb::CDbl(Command(104).tag()) != 0)
        return;
    ShowEventExplanation();
    const QString first = eventName(m_items.at(size_t(n - 1)).event) + QStringLiteral("イベント");
    // The prompt is kept in m_prompt so promptText can return it later.
    m_prompt = first + QStringLiteral("\r\r") + m_texts.olePromptLine + QStringLiteral("\r\r")
        + QStringLiteral("一連の動作として実行されます。");
    vb::MsgBox(m_prompt, vb::vbInformation);
}

template <typename T>
void StudyLesson<T>::enterOleMode()
{
    Option(1).setValue(true);
    // After this pair, Option(1) ends up cleared.
    Option(1).setValue(false);
    Text(200).setOLEDragMode(1);
    Frame2.setTop(200);
    // This tag is what oleItemClick checks.
    Command(104).setTag(QStringLiteral("1"));
    setStudiedDragModes(0);
    vb::Label* links[3] = { &Label40, &Label50, &Label51 };
    // Each link sits 5 to the left of its control's home Left from placeStudiedHome (370/460/550).
    const double lefts[3] = { 365, 455, 545 };
    const QString gaps[3] = { QStringLiteral("   "), QStringLiteral("  "), QStringLiteral("\u3000") };
    for (int i = 0; i < 3; ++i) {
        links[i]->setTop(330);
        links[i]->setLeft(lefts[i]);
        links[i]->setHeight(25);
        links[i]->setWidth(85);
        links[i]->setCaption(m_texts.displayNames[size_t(i)] + gaps[i] + QStringLiteral("OLEDragスタート"));
    }
    // The fields are stacked 25 apart: Text1 at 50 down to Text6 at 175.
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
        // Each caption sits 100 to the left of its field and 3 lower, so Label1 names Text1's
        // event.
        Label(i).setLeft(Text(i).left() - 100);
        Label(i).setTop(Text(i).top() + 3);
    }
    for (int i = 1; i <= 6; ++i)
        Label(i).setCaption(eventName(order[i - 1]));
    restoreStudiedCaptions();
    for (int i = 0; i < 3; ++i) {
        // The selectors are Combo2, Combo4 and Combo6, serving controls 0, 1 and 2.
        vb::ComboBox& c = Combo(2 + 2 * i);
        c.setTop(385);
        c.Clear();
        c.AddItem(QStringLiteral("0-なし"));
        c.AddItem(QStringLiteral("1-手動"));
    }
    for (int i = 0; i < 3; ++i) {
        const int mode = m_studied[size_t(i)]->oleDropMode();
        // Any mode other than 0 or 1 leaves the combo's text as it was.
        if (mode == 0)
            Combo(2 + 2 * i).setText(QStringLiteral("0-なし"));
        else if (mode == 1)
            Combo(2 + 2 * i).setText(QStringLiteral("1-手動"));
    }
    Text(200).setText(paneText(m_texts.oleNotes));
}

template <typename T>
void StudyLesson<T>::applySelectors()
{
    for (int i = 0; i < 3; ++i) {
        // Text matching neither choice leaves that control's drop mode unchanged.
        const QString choice = Combo(2 + 2 * i).text();
        if (choice == QStringLiteral("0-なし"))
            m_studied[size_t(i)]->setOLEDropMode(0);
        else if (choice == QStringLiteral("1-手動"))
            m_studied[size_t(i)]->setOLEDropMode(1);
    }
    // Clears all six fields, so the next drag starts with empty results.
    emptyResultFields();
}

template <typename T>
void StudyLesson<T>::placeStudiedHome(double width)
{
    // Controls are spaced 90 apart, and all of them take the one width given.
    const double lefts[3] = { 370, 460, 550 };
    for (size_t i = 0; i < 3; ++i) {
        m_studied[i]->setTop(250);
        m_studied[i]->setLeft(lefts[i]);
        m_studied[i]->setHeight(50);
        m_studied[i]->setWidth(width);
    }
}

template <typename T>
void StudyLesson<T>::restoreStudiedCaptions()
{
    for (size_t i = 0; i < 3; ++i)
        m_studied[i]->setCaption(m_texts.restingCaptions[i]);
}

template <typename T>
void StudyLesson<T>::setStudiedDragModes(int mode)
{
    for (T* c : m_studied)
        c->setDragMode(mode);
}

template <typename T>
void StudyLesson<T>::parkFieldCaptions(int first, int last)
{
    for (int i = first; i <= last; ++i)
        Label(i).setTop(Parked);
}

template <typename T>
void StudyLesson<T>::parkLinks()
{
    Label40.setTop(Parked);
    Label50.setTop(Parked);
    Label51.setTop(Parked);
}

template <typename T>
void StudyLesson<T>::parkResultFields()
{
    for (int i = 1; i <= 6; ++i)
        Text(i).setTop(Parked);
}

template <typename T>
void StudyLesson<T>::parkSelectors()
{
    for (int i = 1; i <= 6; ++i)
        Combo(i).setTop(Parked);
}

template <typename T>
void StudyLesson<T>::emptyResultFields(int last)
{
    for (int i = 1; i <= last; ++i)
        Text(i).setText(QString());
}

template <typename T>
void StudyLesson<T>::restoreUsageExamples()
{
    Frame2.setTop(50);
    Option(51).setCaption(QStringLiteral("基本"));
    for (int i = 52; i <= 55; ++i)
        Option(i).setCaption(QString());
}

template <typename T>
void StudyLesson<T>::showExplanationFrom(const std::function<QStringList(int)>& lines)
{
    // Only the first selected option among the lesson's items is used. With none selected, the
    // pane keeps its text.
    for (int n = 1; n <= int(m_items.size()); ++n) {
        if (Option(n).value()) {
            Text(200).setText(paneText(lines(n)));
            return;
        }
    }
}

} // namespace lesson
