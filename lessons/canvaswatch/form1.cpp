/*
 * Builds the canvaswatch form around three studied picture boxes, indexed by who: 0 is Picture10,
 * and 1 and 2 are Picture20(0) and Picture20(1). StudyCore supplies the event items, LinkLesson
 * the DDE part, and m_oleMode the OLE part. The boxes' Click, Paint and Resize go to click, paint
 * and resize, which check which event item option is selected and then report the event or run a
 * demonstration: loading from the dialog, growing the box or refreshing it. The Set button and the
 * DDE buttons give the OLE mode the first chance at the selectors, and only fall back to the link
 * modes when it declines.
 */
#include "form1.h"
#include "picture.h"

namespace canvaswatch {

using namespace lesson;
using vb::Single;

namespace {

// The enum keeps the order of the events listed in lessonItems, counting from 1, and the code uses
// its values directly as option numbers, as in Option(PaintItem).
enum Item { ChangeItem = 1, ClickItem, DblClickItem, DragDropItem, DragOverItem, GotFocusItem, KeyDownItem, KeyPressItem,
            KeyUpItem, LinkCloseItem, LinkErrorItem, LinkNotifyItem, LinkOpenItem, LostFocusItem, MouseDownItem,
            MouseMoveItem, MouseUpItem, OLECompleteDragItem, OLEDragDropItem, OLEDragOverItem, OLEGiveFeedbackItem,
            OLESetDataItem, OLEStartDragItem, PaintItem, ResizeItem, ValidateItem };

std::vector<EventItem> lessonItems()
{
    return eventItems({ Ev::Change, Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown,
                        Ev::KeyPress, Ev::KeyUp, Ev::LinkClose, Ev::LinkError, Ev::LinkNotify, Ev::LinkOpen, Ev::LostFocus,
                        Ev::MouseDown, Ev::MouseMove, Ev::MouseUp, Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver,
                        Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag, Ev::Paint, Ev::Resize, Ev::Validate });
}

// Indexed by who, so every lookup needs who in 0..2. The display texts, the link texts and the OLE
// setup all share these names.
const std::array<QString, 3> Names { QStringLiteral("Picture10"), QStringLiteral("Picture20(0)"), QStringLiteral("Picture20(1)") };
// Each box's home Left, indexed by who. grow adds the box's step to it, and the DDE start lines
// the mode selectors up under these same lefts.
const double HomeLefts[3] = { 370, 460, 550 };

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = Names;
    return t;
}

StudySteps lessonSteps()
{
    StudySteps s;
    s.itemsClearFields = false; // ResetLesson empties, zeroes and writes DragMode 0 itself
    return s;
}

linklesson::LinkTexts lessonLinkTexts()
{
    using linklesson::LinkEvent;
    linklesson::LinkTexts t;
    t.names = Names;
    t.separator = QStringLiteral(" ");
    // Picture10's LinkOpen entry lacks the "上で" of the others.
    t.entry = [](LinkEvent e, int who) -> QString {
        if (who == 0 && e == LinkEvent::Open)
            return QStringLiteral("Picture10 のLinkOpenされました。");
        // Every other box and event takes the common form: name, a blank, the localized phrase,
        // the event name and the closing phrase.
        return Names[size_t(who)] + QStringLiteral(" の上で") + linkEventName(e) + QStringLiteral("されました。");
    };
    t.box = [](LinkEvent e, int who) -> QString {
        return Names[size_t(who)] + QStringLiteral("の ") + linkEventName(e) + QStringLiteral("イベントが発生しました。");
    };
    t.arrayWaitsForItem = true;
    return t;
}

// A text's position in this list is the LinkMode it stands for, 0 to 3. applyLinkModes turns a
// selector's text back into a mode with indexOf, and ddeStart turns each box's mode into a text.
const QStringList LinkModeItems { QStringLiteral("0-なし"), QStringLiteral("1-自動"), QStringLiteral("2-手動"), QStringLiteral("3-通知") };

} // namespace

Form1::Form1()
    : StudyCore(frameValues(QStringLiteral("canvaswatch")), lessonItems(), lessonTexts(), lessonSteps())
    , LinkLesson(this, lessonLinkTexts())
    , Picture10(this, QStringLiteral("Picture10"))
    , Picture20(this, QStringLiteral("Picture20"), { 0, 1 })
    , CommonDialog1(this, QStringLiteral("CommonDialog1"))
    , m_oleMode(*this, { &Picture10, &Picture20(0), &Picture20(1) }, { &Label40, &Label50, &Label51 }, [this] {
        // The Setup is built by a lambda that is called on the spot, so the member initializer
        // receives a finished value. Its inner lambdas capture this and only touch Picture10 and
        // the counters when the OLE mode calls them.
        olepictures::Setup s;
        s.names = Names;
        s.linkCaptions = { QStringLiteral("Picture10   OLEDragスタート"), QStringLiteral("Picture20(0)  OLEDragスタート"),
                           QStringLiteral("Picture20(1)\u3000OLEDragスタート") };
        // The six OLE event items, listed in the order in which the events occur during an OLE
        // drag.
        s.items = { OLEStartDragItem, OLESetDataItem, OLEGiveFeedbackItem, OLEDragOverItem, OLEDragDropItem, OLECompleteDragItem };
        s.frameTop = 250;
        s.frameHeight = 65;
        s.option53BelowOption52 = true;
        s.enterZeroesDragModes = true;
        s.setTestsOleFlag = true;
        s.singleCls = [this] { Picture10.Cls(); };
        // countN reads the event counter of who 2 (Picture20(1)), or raises it first when raise is
        // true, the same counter that grow reaches through count(who).
        s.countN = [this](bool raise) { return raise ? raiseCount(2) : count(2); };
        s.notes = textsFile().lines(QStringLiteral("notes.ole"));
        return s;
    }())
{
    for (vb::PictureBox* b : { &Picture10, &Picture20(0), &Picture20(1) })
        b->setBackColor(0x00FFFFC0);
    Picture50.setBackColor(0x00FFFFC0);
    // With CausesValidation off, clicking the DDE-start or OLE button does not make the control
    // that loses focus raise Validate.
    Command(103).setCausesValidation(false);
    Command(104).setCausesValidation(false);
    // The DDE fields' captions stand at their design place, under Frame1, until the DDE start.
    vb::Label* captions[3] = { &Label7, &Label8, &Label9 };
    for (int i = 0; i < 3; ++i) {
        // This places Label7 at top 150, Label8 at 170 and Label9 at 190, each 33 by 17 at Left
        // 100. lower() then stacks each one behind its sibling widgets.
        captions[i]->move(100, 150 + 20 * i, 33, 17);
        captions[i]->setCaption(QStringLiteral("Label%1").arg(7 + i));
        captions[i]->widget()->lower();
    }

    // Registers the single box and the array together, so that each bound handler below receives
    // the who index instead of a control.
    attachStudied(Picture10, Picture20, { &Picture10, &Picture20(0), &Picture20(1) });
    using E = vb::Events<>;
    using A = vb::Events<int>;
    bindStudied(Picture10, Picture20, &E::Click, &A::Click, [this](int who) { click(who); });
    bindStudied(Picture10, Picture20, &E::Paint, &A::Paint, [this](int who) { paint(who); });
    bindStudied(Picture10, Picture20, &E::Resize, &A::Resize, [this](int who) { resize(who); });
    m_oleMode.attach(Picture10, Picture20);
    attachLinkEvents(Picture10, Picture20, { LinkOpenItem, LinkNotifyItem, LinkErrorItem, LinkCloseItem });
    // The DDE buttons follow the same order as setClick: the OLE mode's selectors first, and the
    // link modes only when the OLE mode does not take them.
    attachDdeButtons({ &Picture10, &Picture20(0), &Picture20(1) }, [this] {
        if (!m_oleMode.applySelectors())
            applyLinkModes();
    });

    // Each link item's option passes its own caption, with the event suffix appended, so one
    // handler serves all four link events.
    for (int n : { LinkCloseItem, LinkErrorItem, LinkNotifyItem, LinkOpenItem })
        Option(n).Click = [this, n] { linkItemClick(Option(n).caption() + QStringLiteral("イベント")); };
    // Paint gets its own item handler, because choosing it must also set up the Paint usage
    // examples.
    Option(PaintItem).Click = [this] { paintItemClick(PaintItem); };
    Command(102).Click = [this] { setClick(); };
    Command(103).Click = [this] { ddeStart(); };
    Command(104).Click = [this] { m_oleMode.enter(); };
}

// A start-up picture that cannot be loaded: the error box names the file, the box stays empty and
// the start goes on.
void Form1::loadPicture(vb::PictureBox& target, const QString& file)
{
    // The same file name is appended to the error message after a CR, so the error box shows it on
    // a line of its own. The error keeps LoadPicture's error number.
    m_workString = file;
    vb::guarded([&] {
        try {
            target.setPicture(vb::LoadPicture(m_workString));
        } catch (const vb::RuntimeError& e) {
            vb::raiseError(e.number(), e.message() + QStringLiteral("\r") + file);
        }
    });
}

void Form1::lessonLoad()
{
    // Each studied box starts with manual and OLE dragging off. Picture50 only receives a picture.
    for (vb::PictureBox* b : { &Picture10, &Picture20(0), &Picture20(1) }) {
        b->setDragMode(0);
        b->setOLEDragMode(0);
        b->setOLEDropMode(0);
    }
    Command(104).setTag(QString::number(0));
    loadPicture(Picture10, QStringLiteral("C:\\plaxdata\\OLEF10.bmp"));
    loadPicture(Picture20(0), QStringLiteral("C:\\plaxdata\\OLEF20.bmp"));
    loadPicture(Picture20(1), QStringLiteral("C:\\plaxdata\\OLEF30.bmp"));
    loadPicture(Picture50, QStringLiteral("C:\\plaxdata\\OLEFs30.bmp"));
}

void Form1::ResetLesson()
{
    // Sends the studied boxes back to their home places before the other controls are parked.
    placeStudiedHome(80, 225, 70);
    parkResultFields();
    parkSelectors();
    setStudiedDragModes(0);
    parkFieldCaptions(1, 6);
    parkLinks();
    // lessonSteps sets itemsClearFields to false, so this loop is what restores result fields 1 to
    // 6 to 20 by 250 at Left 370 and empties them.
    for (int i = 1; i <= 6; ++i) {
        Text(i).setHeight(20);
        Text(i).setWidth(250);
        Text(i).setLeft(370);
        Text(i).setText(QString());
    }
    // Selecting usage example 51 makes a Paint click grow the box, because click tests Option 51
    // before Option 52.
    Option(51).setValue(true);
    for (int n = 51; n <= 55; ++n)
        Option(n).setCaption(QString());
    Frame2.setTop(50);
    Frame2.setLeft(247);
    Frame2.setHeight(60);
    Frame2.setWidth(90);
    // With the visible area ending at 510, only Option 51 at Top 400 shows. Options 52 to 55 sit
    // at 1000 to 1600, out of sight.
    const double tops[5] = { 400, 1000, 1000, 1300, 1600 };
    for (int n = 51; n <= 55; ++n) {
        Option(n).setTop(tops[n - 51]);
        Option(n).setWidth(1000);
    }
    Option(51).setCaption(QStringLiteral("基本"));
    for (int n = 52; n <= 55; ++n)
        Option(n).setCaption(QString());
    // Both grow steps start again from 0, so the first grow after a reset adds 1 to each base
    // size.
    m_step1 = 0;
    m_step2 = 0;
    zeroCounters();
    setStartFlag(0);
    Command(104).setTag(QString::number(0));
    setDemoFlag(0);
    Text(200).setOLEDragMode(0);
    parkDdeControls();
}

void Form1::putPayload(int who, vb::DataObject& data) { olepictures::putPicture(box(who), data); }
void Form1::takePayload(int who, vb::DataObject& data) { olepictures::takePicture(box(who), data); }

// The common item setup runs first, and the Paint layout then overrides the usage examples it
// placed.
void Form1::paintItemClick(int item)
{
    standardItemClick(item);
    // The usage examples of the Paint demonstration.
    Frame2.setTop(50);
    Frame2.setLeft(247);
    Frame2.setHeight(75);
    Frame2.setWidth(95);
    Option(52).setTop(700);
    // Options 53 to 55 go to Top 2000, below the visible area, leaving 51 and 52 as the Paint
    // choices.
    for (int n = 53; n <= 55; ++n)
        Option(n).setTop(2000);
    Option(51).setWidth(1100);
    Option(52).setWidth(1100);
    Option(51).setCaption(QStringLiteral("移動,拡大"));
    Option(52).setCaption(QStringLiteral("Refresh "));
    for (int n = 53; n <= 55; ++n)
        Option(n).setCaption(QString());
}

void Form1::click(int who)
{
    // The first selected item in the order Change, Click, Paint, Resize decides what happens.
    // Under any other item a click does nothing here.
    if (Option(ChangeItem).value())
        loadFromDialog(who);
    else if (Option(ClickItem).value())
        reportEvent(who, Ev::Click);
    else if (Option(PaintItem).value()) {
        // Under Paint, usage example 51 grows the box and 52 only repaints it through Refresh.
        if (Option(51).value())
            grow(who, &m_step1);
        else if (Option(52).value())
            box(who).Refresh();
    } else if (Option(ResizeItem).value()) {
        grow(who, &m_step2);
    }
}

// The picture-loading demonstration. Cancel loads nothing; a name that is missing or holds no
// picture gives the error box and the box keeps its picture. The new picture raises Change.
void Form1::loadFromDialog(int who)
{
    CommonDialog1.setDialogTitle(QStringLiteral("(ビットマップ、アイコン、メタファイルの読み込み"));
    CommonDialog1.setInitDir(QStringLiteral("c:\\Windows"));
    CommonDialog1.setFilter(QStringLiteral("すべてのファイル(*.*)|*.*"));
    CommonDialog1.setFilterIndex(1);
    CommonDialog1.setFlags(vb::cdlOFNHideReadOnly);
    // A false return from ShowOpen, as on Cancel, leaves the box untouched. An error from
    // LoadPicture is not caught here.
    if (!CommonDialog1.ShowOpen())
        return;
    box(who).setPicture(vb::LoadPicture(CommonDialog1.fileName()));
}

// Each sum reads the step anew: for Picture20 the step is its event counter, which the Resize
// reports between the assignments raise.
void Form1::grow(int who, long* step)
{
    // For Picture10 the step is the given counter, while for Picture20 it is the box's event
    // counter, which is raised instead of the step. For example, with m_step1 at 4, the step
    // becomes 5 and Picture10 gets Height 55, Width 85, Top 255 and Left 375.
    auto s = [&] { return who == 0 ? *step : count(who); };
    if (who == 0)
        ++*step;
    else
        raiseCount(who);
    vb::PictureBox& b = box(who);
    b.setHeight(double(s() + 50));
    b.setWidth(double(s() + 80));
    b.setTop(double(s() + 250));
    // The home Left comes from HomeLefts, converted to long, so the box moves right by the step
    // from its home place.
    b.setLeft(double(s() + long(HomeLefts[who])));
}

void Form1::paint(int who)
{
    // Paint is reported only while the Paint item is selected. Only Picture10 also gets a message
    // box; the array boxes are just reported.
    if (!itemSelected(Ev::Paint))
        return;
    reportEvent(who, Ev::Paint);
    if (who != 0)
        return;
    m_msgText = QStringLiteral("Picture10の Paintイベントが発生しました。");
    vb::MsgBox(m_msgText, vb::vbInformation);
}

void Form1::resize(int who)
{
    if (!itemSelected(Ev::Resize))
        return;
    reportEvent(who, Ev::Resize);
    // Every box that resizes while Resize is selected gets both the report and a message box
    // naming it.
    m_msgText = name(who) + QStringLiteral("の Resizeイベントが発生しました。");
    vb::MsgBox(m_msgText, vb::vbInformation);
}

void Form1::setClick()
{
    // When the OLE mode takes the selectors, the link modes stay as they are.
    if (m_oleMode.applySelectors())
        return;
    linklesson::ddeAction([this] { applyLinkModes(); });
}

// Set outside the OLE mode: the link mode of each box from its selector; a text that is no item
// changes nothing.
void Form1::applyLinkModes()
{
    // Selector who+1 holds the mode for box who. A text that is not in LinkModeItems gives an
    // index of -1 and is skipped.
    for (int who = 0; who < 3; ++who)
        if (const int mode = int(LinkModeItems.indexOf(Combo(who + 1).text())); mode >= 0)
            box(who).setLinkMode(mode);
}

// A failed start (no sheet program, nobody answering) leaves the lesson as Reset leaves it.
void Form1::ddeStart()
{
    DdeStartSteps steps;
    steps.clickItem = ClickItem;
    steps.beforeLinks = [this] {
        Picture50.setHeight(20);
        Picture50.setWidth(55);
        // Picture50 sits 65 to the right of Text9's Left.
        Picture50.setLeft(Text9.left() + 65);
    };
    steps.afterButtons = [this] {
        for (int who = 0; who < 3; ++who) {
            vb::ComboBox& c = Combo(who + 1);
            // The three selectors form one row at Top 330, each under its box's home Left.
            c.setTop(330);
            c.setLeft(HomeLefts[who]);
        }
        // The mode selectors show each box's link mode.
        for (int who = 0; who < 3; ++who) {
            vb::ComboBox& c = Combo(who + 1);
            // Clearing first keeps repeated DDE starts from adding the four items again. A mode
            // outside 0 to 3 leaves the text that Clear left.
            c.Clear();
            for (const QString& item : LinkModeItems)
                c.AddItem(item);
            const int mode = box(who).linkMode();
            if (mode >= 0 && mode < LinkModeItems.size())
                c.setText(LinkModeItems.at(mode));
        }
    };
    runDdeStart({ &Picture10, &Picture20(0), &Picture20(1) }, steps);
}

} // namespace canvaswatch
