/*
 * Builds the scroll bar lesson window for either deliverable from one Variant row. The row
 * supplies the bar class through makeBar, the bars' home layout, the tab order and the explanation
 * text replacements. The constructor hands StudyCore the ten-item event list, creates the single
 * bar and a two-element array, attaches all three as studied controls and numbers the tab order.
 * On load the shared drag links are parked and PlaceDemoBars puts the bars home. ResetLesson
 * places the bars again only when the variant asks, and ShowEventExplanation rewrites the
 * explanations for the horizontal lesson.
 */
#include "form1.h"

namespace slidewatch {

using namespace lesson;

namespace {

// Tab positions that both windows share, then each one's.
QStringList tabOrder(const QString& p)
{
    QStringList order { "Command100", "Frame1", "Option10", "Option9", "Option8", "Option7", "Option6",
                        "Option2", "Option5", "Option4", "Option3", "Option1" };
    const QStringList fields { "Text2", "Text3", "Text4", "Text5", "Text6", "Combo1", "Combo2", "Combo3",
                               "Combo4", "Combo5", "Combo6", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6" };
    const QStringList examples { "Frame2", "Option55", "Option51", "Option52", "Option53", "Option54" };
    // The vertical order puts Label100 straight after the shared head and all three bars near the
    // end. The horizontal order puts <prefix>10 and <prefix>20(0) before the examples,
    // <prefix>20(1) after them, and Label100 last.
    if (p == QLatin1String("VScroll"))
        return order + QStringList { "Label100" } + examples + QStringList { "Command101", "Text1", "Command102", "Command103" }
            + fields + QStringList { p + "10", p + "20(0)", p + "20(1)", "Text200", "Text110", "Text100" };
    return order + QStringList { p + "10", p + "20(0)" } + examples
        + QStringList { p + "20(1)", "Command101", "Text1", "Command102", "Command103" } + fields
        + QStringList { "Text100", "Text110", "Text200", "Label100" };
}

std::vector<EventItem> barItems()
{
    auto items = eventItems({ Ev::Change, Ev::DragDrop, Ev::DragOver, Ev::GotFocus, Ev::KeyDown, Ev::KeyPress, Ev::KeyUp,
                              Ev::LostFocus, Ev::Scroll, Ev::Validate });
    items.front().emptiesFields = false; // the Change item leaves what the last item's handlers wrote
    return items;
}

template <typename Bar>
std::unique_ptr<vb::ScrollBar> makeBar(vb::Container* container, const QString& name, int index)
{
    return std::make_unique<Bar>(container, name, index);
}

} // namespace

const Variant& tallVariant()
{
    // Built once on first call, with fields in Variant's order: width 40, height 150, Top 220,
    // three Lefts, no placing on reset, and no text changes.
    static const Variant v { QStringLiteral("tallslidewatch"), QStringLiteral("VScroll"), &makeBar<vb::VScrollBar>,
                             40, 150, 220, { 390, 480, 570 }, false, tabOrder(QStringLiteral("VScroll")), {} };
    return v;
}

const Variant& wideVariant()
{
    // Width 80, height 50 and Top 250. Reset places the bars again, and two replacement pairs turn
    // the vertical wording of each explanation line into horizontal.
    static const Variant v { QStringLiteral("wideslidewatch"), QStringLiteral("HScroll"), &makeBar<vb::HScrollBar>,
                             80, 50, 250, { 370, 460, 550 }, true, tabOrder(QStringLiteral("HScroll")),
                             { { QStringLiteral("VScroll"), QStringLiteral("HScroll") },
                               { QStringLiteral("垂直方向"), QStringLiteral("水平方向") } } };
    return v;
}

// Only a reference to the Variant is kept, so the row must outlive the window; the function-local
// statics from tallVariant and wideVariant do.
Form1::Form1(const Variant& variant)
    : StudyCore(frameValues(variant.deliverable), barItems(),
                StudyTexts { { variant.prefix + "10", variant.prefix + "20(0)", variant.prefix + "20(1)" }, {},
                             QStringLiteral("slidewatch") })
    , m_variant(variant)
    , m_scroll10(variant.makeBar(this, variant.prefix + "10", -1))
    , m_scroll20(this, variant.prefix + "20", { 0, 1 }, vb::PerElement {},
                 [&variant](vb::Container* c, const QString& name, int i) { return variant.makeBar(c, name, i); })
{
    // The explicit pointer list fixes the studied order: 0 is the single bar, and 1 and 2 are the
    // array's elements 0 and 1.
    attachStudied(*m_scroll10, m_scroll20, { m_scroll10.get(), &m_scroll20(0), &m_scroll20(1) });
    // Command102 stays parked and has no Click of its own here: this window has no Set.
    Command(102).Click = nullptr;
    // Runs after the bars exist, because every name in tabOrder is looked up among the window's
    // child widgets.
    setTabOrder();
}

Form1::~Form1() = default;

void Form1::setTabOrder()
{
    for (int i = 0; i < m_variant.tabOrder.size(); ++i) {
        // Position i in the list becomes TabIndex i. A name with no matching control ends the
        // program, so the list may name only controls that exist.
        auto* c = vb::controlOfWidget(widget()->findChild<QWidget*>(m_variant.tabOrder[i]));
        if (!c)
            qFatal("no control %s for the tab order", qPrintable(m_variant.tabOrder[i]));
        c->setTabIndex(i);
    }
}

void Form1::lessonLoad()
{
    // The base step comes first and may zero the studied drop modes before the links are parked
    // and the bars placed.
    StudyCore::lessonLoad();
    // The shared routines' drag-start links are no part of this window.
    for (vb::Label* link : { &Label40, &Label50, &Label51 })
        link->setTop(Parked);
    // The first step of the start-up sequence; the frame runs the rest.
    PlaceDemoBars();
}

void Form1::PlaceDemoBars()
{
    for (int who = 0; who < 3; ++who) {
        vb::Control& bar = control(who);
        bar.setHeight(m_variant.barHeight);
        bar.setWidth(m_variant.barWidth);
        bar.setTop(m_variant.barTop);
        // who runs 0 to 2 in the same order as barLefts; for the wide variant, bar 2 gets Left
        // 550.
        bar.setLeft(m_variant.barLefts[size_t(who)]);
    }
    parkResultFields();
    parkSelectors();
    setStudiedDragModes(0);
}

void Form1::ResetLesson()
{
    // Only the wide variant sets this flag, so only the horizontal bars return to their home place
    // on every reset.
    if (m_variant.resetPlacesBars)
        PlaceDemoBars();
    parkResultFields();
    parkSelectors();
    parkFieldCaptions(1, 6);
    restoreUsageExamples();
    zeroCounters();
    Text(200).setOLEDragMode(0);
}

void Form1::ShowEventExplanation()
{
    for (int n = 1; n <= eventItemCount(); ++n) {
        if (!Option(n).value())
            continue;
        // Works like the base version, but each line passes through every textChanges pair in
        // turn; the tall variant's list is empty, so its text is unchanged.
        QStringList lines = explanationOf(n);
        for (QString& line : lines)
            for (const auto& [from, to] : m_variant.textChanges)
                line.replace(from, to);
        Text(200).setText(paneText(lines));
        return;
    }
}

} // namespace slidewatch
