/*
 * Runs a lesson's OLE picture mode. PictureMode holds the form, the three studied controls, three
 * link labels and a setup. attach binds the six OLE events of the single control and of the array,
 * with who 0 for the single control and 1 or 2 for the array's elements. enter lays out the
 * fields, selectors and examples and sets Command104's Tag to 1. applySelectors copies the combo
 * choices into the OLE modes. Every handler except startDrag goes through handle, which turns on
 * the event's item and writes the message or the argument text.
 */
#include "olepicturemode.h"
#include "picture.h"

namespace olepictures {

using namespace vb;

namespace {
// An entry's position is its mode value: DragItems index 0 or 1, DropItems 0 to 2. indexOf
// therefore gives the mode, and at(mode) gives the text.
const QStringList DragItems { QStringLiteral("0-手動"), QStringLiteral("1-自動") };
const QStringList DropItems { QStringLiteral("0-なし"), QStringLiteral("1-手動"), QStringLiteral("2-自動") };
const QString CrLf = QStringLiteral("\r\n");
QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

void putPicture(const Control& control, DataObject& data)
{
    // Nothing is put when the control shows no picture or an empty one.
    if (const Picture* p = control.shownPicture(); p && !p->isEmpty())
        data.SetData(QVariant::fromValue(*p), vbCFBitmap);
}

void takePicture(Control& control, DataObject& data)
{
    // A picture is taken only when the data offers the bitmap format; otherwise the control is
    // left untouched.
    if (data.GetFormat(vbCFBitmap))
        control.takePicture(qvariant_cast<Picture>(data.GetData(vbCFBitmap)));
}

PictureMode::PictureMode(lesson::LessonForm& form, std::array<Control*, 3> studied, std::array<Label*, 3> links, Setup setup)
    : m_form(form), m_studied(studied), m_links(links), m_setup(std::move(setup))
{
}

QString PictureMode::eventName(OleEvent e)
{
    switch (e) {
    case OleEvent::StartDrag: return QStringLiteral("OLEStartDrag");
    case OleEvent::SetData: return QStringLiteral("OLESetData");
    case OleEvent::GiveFeedback: return QStringLiteral("OLEGiveFeedback");
    case OleEvent::DragOver: return QStringLiteral("OLEDragOver");
    case OleEvent::DragDrop: return QStringLiteral("OLEDragDrop");
    case OleEvent::CompleteDrag: return QStringLiteral("OLECompleteDrag");
    }
    return {};
}

QString PictureMode::message(int who, OleEvent event) const
{
    return head(who) + QStringLiteral("の上で") + eventName(event) + QStringLiteral("されました。");
}

// The mode counts as on only when Command104's Tag converts to the integer 1, which enter writes.
bool PictureMode::oleModeOn() const { return m_form.Command(104).tag().toInt() == 1; }

// who indexes m_studied through at, so a who outside 0..2 throws std::out_of_range.
const Picture* PictureMode::picture(int who) const { return m_studied.at(size_t(who))->shownPicture(); }

// "Data=" shows the bitmap's Handle; with no bitmap in the data it stays empty.
QString PictureMode::dataText(DataObject& data) const
{
    if (!data.GetFormat(vbCFBitmap))
        return {};
    return qvariant_cast<Picture>(data.GetData(vbCFBitmap)).text();
}

void PictureMode::attach(Events<>& single, Events<int>& array)
{
    // bind takes member pointers to the two Events slots and to a handler. The single slot calls
    // the handler with who 0. The array slot maps index 0 and 1 to who 1 and 2 and ignores any
    // other index.
    auto bind = [&](auto singleMember, auto arrayMember, auto handler) {
        // The args are passed on as lvalues, so the handler's reference parameters (allowed,
        // format, effect, defaultCursors) write through to what the event passed.
        single.*singleMember = [this, handler](auto&&... args) { (this->*handler)(0, args...); };
        array.*arrayMember = [this, handler](int index, auto&&... args) {
            if (index == 0 || index == 1)
                (this->*handler)(index + 1, args...);
        };
    };
    using E = Events<>;
    using A = Events<int>;
    bind(&E::OLEStartDrag, &A::OLEStartDrag, &PictureMode::startDrag);
    bind(&E::OLESetData, &A::OLESetData, &PictureMode::setData);
    bind(&E::OLEGiveFeedback, &A::OLEGiveFeedback, &PictureMode::giveFeedback);
    bind(&E::OLEDragOver, &A::OLEDragOver, &PictureMode::dragOver);
    bind(&E::OLEDragDrop, &A::OLEDragDrop, &PictureMode::dragDrop);
    bind(&E::OLECompleteDrag, &A::OLECompleteDrag, &PictureMode::completeDrag);
    for (size_t i = 0; i < 3; ++i)
        m_links[i]->Click = [this, i] { m_studied[i]->OLEDrag(); };
}

void PictureMode::enter()
{
    lesson::LessonForm& f = m_form;
    // Option1 is turned on and then off, so no event item stays selected. Then the pane's OLE drag
    // and the mode flag are switched on.
    f.Option(1).setValue(true);
    f.Option(1).setValue(false);
    f.Text(200).setOLEDragMode(1);
    f.Command(104).setTag(QString::number(1));
    if (m_setup.enterZeroesDragModes)
        for (Control* c : m_studied)
            c->setDragMode(0);
    const double linkLefts[3] = { 365, 455, 545 };
    for (size_t i = 0; i < 3; ++i) {
        m_links[i]->setTop(300);
        m_links[i]->setHeight(25);
        m_links[i]->setWidth(85);
        m_links[i]->setLeft(linkLefts[i]);
        m_links[i]->setCaption(m_setup.linkCaptions[i]);
    }
    // Tops 50, 75, 100, 125, 162 and 199. The last two steps are 37 rather than 25, which makes
    // room for the 30-high fourth and fifth fields.
    const double tops[6] = { 50, 75, 100, 125, 125 + 25 + 12, 125 + 25 + 12 + 25 + 12 };
    const double heights[6] = { 20, 20, 20, 30, 30, 20 };
    for (int i = 0; i < 6; ++i) {
        TextBox& t = f.Text(i + 1);
        t.setTop(tops[i]);
        t.setHeight(heights[i]);
        t.setWidth(250);
        t.setLeft(370);
    }
    for (int i = 1; i <= 6; ++i)
        f.Text(i).setText(QString());
    for (int i = 0; i < 6; ++i) {
        Label& l = f.Label(i + 1);
        l.setTop(f.Text(i + 1).top() + 3);
        l.setHeight(20);
        l.setWidth(140);
        l.setLeft(265);
        // Label i+1 is captioned with eventName(OleEvent(i)) and handle writes to Text(int(event)
        // + 1), so each label stands beside its own event's field.
        l.setCaption(eventName(OleEvent(i)));
    }
    f.Frame2.setTop(m_setup.frameTop);
    f.Frame2.setHeight(m_setup.frameHeight);
    if (m_setup.frameWidth)
        f.Frame2.setWidth(*m_setup.frameWidth);
    f.Option(51).setTop(400);
    f.Option(52).setTop(700);
    // option53BelowOption52 wins over option53Top; with neither set, Option53 keeps its top.
    if (m_setup.option53BelowOption52)
        f.Option(53).setTop(f.Option(52).top() + 700);
    else if (m_setup.option53Top)
        f.Option(53).setTop(*m_setup.option53Top);
    if (m_setup.option54Top)
        f.Option(54).setTop(*m_setup.option54Top);
    f.Option(51).setWidth(1100);
    f.Option(52).setWidth(1100);
    f.Option(51).setCaption(QStringLiteral("ロード有り"));
    f.Option(52).setCaption(QStringLiteral("ロード無し"));
    for (int c = 1; c <= 6; ++c)
        f.Combo(c).setTop(c % 2 ? 330 : 375);
    // Each combo is cleared before it is filled, so entering the mode twice does not duplicate the
    // items.
    for (int c : { 1, 3, 5, 2, 4, 6 }) {
        f.Combo(c).Clear();
        for (const QString& item : c % 2 ? DragItems : DropItems)
            f.Combo(c).AddItem(item);
    }
    for (size_t i = 0; i < 3; ++i) {
        const int drag = m_studied[i]->oleDragMode();
        // A mode outside the list leaves the combo's text as it was.
        if (drag == 0 || drag == 1)
            f.Combo(int(2 * i + 1)).setText(DragItems.at(drag));
        const int drop = m_studied[i]->oleDropMode();
        if (drop >= 0 && drop <= 2)
            f.Combo(int(2 * i + 2)).setText(DropItems.at(drop));
    }
    f.Text(200).setText(lesson::paneText(m_setup.notes));
}

bool PictureMode::applySelectors()
{
    // With setTestsOleFlag the selectors apply only in the OLE mode; false tells the caller that
    // nothing changed.
    if (m_setup.setTestsOleFlag && !oleModeOn())
        return false;
    for (size_t i = 0; i < 3; ++i) {
        const QString drag = m_form.Combo(int(2 * i + 1)).text();
        // Text not in the list (indexOf -1) leaves that mode unchanged. For example, "1-自動" in
        // Combo(1) sets studied control 0's OLEDragMode to 1.
        if (const int v = int(DragItems.indexOf(drag)); v >= 0)
            m_studied[i]->setOLEDragMode(v);
        const QString drop = m_form.Combo(int(2 * i + 2)).text();
        if (const int v = int(DropItems.indexOf(drop)); v >= 0)
            m_studied[i]->setOLEDropMode(v);
    }
    for (int i = 1; i <= 6; ++i)
        m_form.Text(i).setText(QString());
    return true;
}

// The common frame: the event's item on (its Click shows the prompt box outside the OLE mode),
// then the field gets the message or the argument text. `before` runs ahead of the field, `after`
// behind it.
void PictureMode::handle(int who, OleEvent event, const std::function<QString()>& argumentText,
                         const std::function<void()>& before, const std::function<void()>& after)
{
    m_form.Option(m_setup.items.at(size_t(event))).setValue(true);
    if (before)
        before();
    TextBox& field = m_form.Text(int(event) + 1);
    // With neither loaded() nor notLoaded() true, the field keeps its text, but before and after
    // still run.
    if (loaded())
        field.setText(message(who, event));
    else if (notLoaded())
        field.setText(argumentText());
    if (after)
        after();
}

void PictureMode::startDrag(int who, DataObject& data, int& allowed)
{
    const Picture* shown = picture(who);
    const bool hasPicture = shown && !shown->isEmpty();
    // startDrag does not use handle: it empties all six fields and clears the data first, so each
    // drag starts with no text and no format.
    m_form.Option(m_setup.items[0]).setValue(true);
    for (int i = 1; i <= 6; ++i)
        m_form.Text(i).setText(QString());
    data.Clear();
    // The single control always sets allowed to copy or move, even when neither mode is on. The
    // array's elements set it only in one of the two modes.
    if (who == 0) {
        allowed = vbDropEffectCopy | vbDropEffectMove;
        // A control without a picture offers no bitmap, rather than an empty one the target cannot take.
        if (loaded()) {
            if (hasPicture)
                data.SetData(QVariant::fromValue(*shown), vbCFBitmap);
            m_form.Text(1).setText(message(who, OleEvent::StartDrag));
        } else if (notLoaded()) {
            // In the not-loaded case only the format is announced, with no bitmap. setData
            // supplies the bitmap later, when the format asked for is vbCFBitmap.
            if (hasPicture)
                data.SetData(vbCFBitmap);
            m_form.Text(1).setText(head(who) + QStringLiteral("AllowedEffects=") + intText(allowed));
        }
        return;
    }
    if (!loaded() && !notLoaded())
        return;
    allowed = vbDropEffectCopy | vbDropEffectMove;
    if (hasPicture)
        data.SetData(QVariant::fromValue(*shown), vbCFBitmap);
    m_form.Text(1).setText(loaded() ? message(who, OleEvent::StartDrag)
                                    : head(who) + QStringLiteral(" AllowedEffects=") + intText(allowed));
}

void PictureMode::setData(int who, DataObject& data, int& format)
{
    const Picture* shown = picture(who);
    auto put = [&] {
        if (shown && !shown->isEmpty())
            data.SetData(QVariant::fromValue(*shown), vbCFBitmap);
    };
    if (who == 0) {
        handle(who, OleEvent::SetData,
               [&] {
                   // Data shows 0 when the control shows no picture.
                   return head(who) + QStringLiteral("Data=") + intText(shown ? shown->handle() : 0)
                       + QStringLiteral(" DataFormat=") + intText(format);
               },
               {}, [&] {
                   // The single control supplies the bitmap only for the bitmap format, after its
                   // field is written. The array's elements supply it before the field, in either
                   // mode.
                   if (format == vbCFBitmap)
                       put();
               });
        return;
    }
    handle(who, OleEvent::SetData, [&] { return head(who) + QStringLiteral("DataFormat=") + intText(format); },
           [&] {
               if (loaded() || notLoaded())
                   put();
           },
           {});
}

void PictureMode::giveFeedback(int who, int& effect, bool& defaultCursors)
{
    handle(who, OleEvent::GiveFeedback,
           [&] { return head(who) + QStringLiteral("Effect=") + intText(effect) + QStringLiteral("  DefaultCursors=") + boolText(defaultCursors); },
           {}, {});
}

void PictureMode::dragOver(int who, DataObject& data, int& effect, int button, int shift, Single x, Single y, int state)
{
    handle(who, OleEvent::DragOver,
           [&] {
               QString t = head(who) + QStringLiteral("Effect=") + intText(effect) + QStringLiteral(" State=") + intText(state)
                   + QStringLiteral(" Button=") + intText(button) + QStringLiteral(" Shift=") + intText(shift) + CrLf;
               if (who == 0)
                   t += QStringLiteral("Data=") + dataText(data);
               // N comes from countN(false). For array elements in the not-loaded mode, before has
               // already called countN(true) ahead of this read.
               return t + QStringLiteral(" N=") + intText(m_setup.countN(false)) + QStringLiteral(" X=") + singleText(x)
                   + QStringLiteral(" Y=") + singleText(y);
           },
           [&] {
               if (who != 0 && notLoaded())
                   m_setup.countN(true);
           },
           {});
}

void PictureMode::dragDrop(int who, DataObject& data, int& effect, int button, int shift, Single x, Single y)
{
    handle(who, OleEvent::DragDrop,
           [&] {
               QString t = head(who) + QStringLiteral("Effect=") + intText(effect) + QStringLiteral(" Button=") + intText(button)
                   + QStringLiteral(" Shift=") + intText(shift) + CrLf;
               if (who == 0)
                   t += QStringLiteral("Data=") + dataText(data);
               return t + QStringLiteral(" N=") + intText(m_setup.countN(false)) + QStringLiteral(" X=") + singleText(x)
                   + QStringLiteral(" Y=") + singleText(y);
           },
           {}, [&] {
               // A control that took no bitmap answers Effect 0, so that the source keeps its data.
               bool taken = false;
               // The drop target is m_studied[who], and the effect is Move only when its
               // takePicture reports success.
               if (data.GetFormat(vbCFBitmap))
                   taken = m_studied[size_t(who)]->takePicture(qvariant_cast<Picture>(data.GetData(vbCFBitmap)));
               effect = taken ? vbDropEffectMove : vbDropEffectNone;
           });
}

void PictureMode::completeDrag(int who, int& effect)
{
    handle(who, OleEvent::CompleteDrag, [&] { return head(who) + QStringLiteral("Effect=") + intText(effect); }, {}, [&] {
        // singleCls runs only for the single control and only when it is set. The mouse pointer
        // goes back to 0 after every completed drag.
        if (who == 0 && m_setup.singleCls)
            m_setup.singleCls();
        Screen::setMousePointer(0);
    });
}

} // namespace olepictures
