#include "form1.h"

namespace photowatch {

using namespace lesson;
using vb::Single;

namespace {

const std::array<QString, 3> Names { QStringLiteral("Image10"), QStringLiteral("Image20(0)"), QStringLiteral("Image20(1)") };

std::vector<EventItem> lessonItems()
{
    return eventItems({
        Ev::Click, Ev::DblClick, Ev::DragDrop, Ev::DragOver, Ev::MouseDown, Ev::MouseMove, Ev::MouseUp,
        Ev::OLECompleteDrag, Ev::OLEDragDrop, Ev::OLEDragOver, Ev::OLEGiveFeedback, Ev::OLESetData, Ev::OLEStartDrag,
    });
}

StudyTexts lessonTexts()
{
    StudyTexts t;
    t.displayNames = Names;
    return t;
}

// A picture the lesson loads by name: when it cannot be loaded the error box names the file.
vb::Picture loadNamed(const QString& file)
{
    try {
        return vb::LoadPicture(file);
    } catch (const vb::RuntimeError& e) {
        vb::raiseError(e.number(), e.message() + QStringLiteral("\r") + file);
    }
}

} // namespace

Form1::Form1()
    : StudyCore(frameValues(QStringLiteral("photowatch")), lessonItems(), lessonTexts())
    , Image10(this, QStringLiteral("Image10"))
    , Image20(this, QStringLiteral("Image20"), { 0, 1 })
    , m_oleMode(*this, { &Image10, &Image20(0), &Image20(1) }, { &Label40, &Label50, &Label51 }, [this] {
        olepictures::Setup s;
        s.names = Names;
        s.linkCaptions = { QStringLiteral("Image10   OLEDragスタート"), QStringLiteral("Image20(0)  OLEDragスタート"),
                           QStringLiteral("Image20(1)\u3000OLEDragスタート") };
        s.items = { itemNumber(Ev::OLEStartDrag), itemNumber(Ev::OLESetData), itemNumber(Ev::OLEGiveFeedback),
                    itemNumber(Ev::OLEDragOver), itemNumber(Ev::OLEDragDrop), itemNumber(Ev::OLECompleteDrag) };
        s.frameTop = 235;
        s.frameHeight = 75;
        s.frameWidth = 100;
        s.option53Top = 2000;
        s.option54Top = 2000;
        s.countN = [this](bool raise) { return raise ? raiseCount(2) : count(2); };
        s.notes = textsFile().lines(QStringLiteral("notes.ole"));
        return s;
    }())
{
    attachStudied(Image10, Image20, { &Image10, &Image20(0), &Image20(1) });
    using E = vb::Events<>;
    using A = vb::Events<int>;
    bindStudied(Image10, Image20, &E::MouseDown, &A::MouseDown,
                [this](int who, int, int, Single x, Single y) { mouseDown(who, x, y); });
    bindStudied(Image10, Image20, &E::DragOver, &A::DragOver,
                [this](int who, vb::Control*, Single x, Single y, int) { dragOver(who, x, y); });
    bindStudied(Image10, Image20, &E::DragDrop, &A::DragDrop,
                [this](int who, vb::Control*, Single x, Single y) { dragDrop(who, x, y); });
    m_oleMode.attach(Image10, Image20);
    Command(104).Click = [this] { m_oleMode.enter(); };
    // Set applies the selectors in every mode.
    Command(102).Click = [this] { m_oleMode.applySelectors(); };
    DragDrop = [this](vb::Control* source, Single x, Single y) { formDragDrop(source, x, y); };
}

void Form1::lessonLoad()
{
    for (vb::Image* i : { &Image10, &Image20(0), &Image20(1) })
        i->setOLEDropMode(0);
    // A start-up picture that cannot be loaded: the error box names it, that image stays empty
    // and the start goes on.
    const std::pair<vb::Image*, QString> pictures[3] = {
        { &Image10, QStringLiteral("C:\\plaxdata\\OLEFi10.bmp") },
        { &Image20(0), QStringLiteral("C:\\plaxdata\\OLEFi20.bmp") },
        { &Image20(1), QStringLiteral("C:\\plaxdata\\OLEFi30.bmp") },
    };
    for (const auto& picture : pictures)
        vb::guarded([&] { picture.first->setPicture(loadNamed(picture.second)); });
}

void Form1::ResetLesson()
{
    placeStudiedHome(80, 235, 60);
    parkResultFields();
    parkSelectors();
    setStudiedDragModes(0);
    parkFieldCaptions(1, 6);
    parkLinks();
    emptyResultFields();
    Frame2.setTop(50);
    Frame2.setLeft(230);
    Frame2.setHeight(57);
    Frame2.setWidth(90);
    const int usageTops[5] = { 400, 1000, 1000, 1000, 1600 };
    for (int i = 0; i < 5; ++i) {
        Option(51 + i).setTop(usageTops[i]);
        Option(51 + i).setWidth(1000);
    }
    restoreUsageExamples();
    zeroCounters();
    Command(104).setTag(QString::number(0));
    Text(200).setOLEDragMode(0);
}

// MouseDown: the report; Image20(0) under its item begins a drag by hand and keeps where it was
// grabbed; every press on Image10 loads its drag icon, whatever item is on.
void Form1::mouseDown(int who, Single x, Single y)
{
    if (itemSelected(Ev::MouseDown)) {
        positionEvent(who, Ev::MouseDown, x, y);
        if (who == 1) {
            Image20(0).Drag(vb::vbBeginDrag);
            m_dragOffsetX = vb::CInt(x);
            m_dragOffsetY = vb::CInt(y);
        }
    }
    if (who == 0)
        Image10.setDragIcon(loadNamed(QStringLiteral("C:\\WINDOWS\\hello.ico")));
}

// DragOver: the report; over Image20(1) under its item, Image10's drag ends there.
void Form1::dragOver(int who, Single x, Single y)
{
    if (!itemSelected(Ev::DragOver))
        return;
    positionEvent(who, Ev::DragOver, x, y);
    if (who == 2)
        Image10.Drag(vb::vbEndDrag);
}

// DragDrop: the report; Image10 under its item takes another bitmap, and its size.
void Form1::dragDrop(int who, Single x, Single y)
{
    if (!itemSelected(Ev::DragDrop))
        return;
    positionEvent(who, Ev::DragDrop, x, y);
    if (who == 0)
        Image10.setPicture(loadNamed(QStringLiteral("C:\\WINDOWS\\しゃぼん玉.bmp")));
}

// A drop on the bare form moves whatever was dropped, less the grab offset, keeping its size.
void Form1::formDragDrop(vb::Control* source, Single x, Single y)
{
    if (!source)
        return;
    const Single left = x - Single(m_dragOffsetX);
    const Single top = y - Single(m_dragOffsetY);
    source->Move(left, top);
}

// The OLE mode's handlers carry the pictures themselves (olepictures::PictureMode); the payload
// hook says the same for anything that asks.
void Form1::putPayload(int who, vb::DataObject& data) { olepictures::putPicture(image(who), data); }
void Form1::takePayload(int who, vb::DataObject& data) { olepictures::takePicture(image(who), data); }

} // namespace photowatch
