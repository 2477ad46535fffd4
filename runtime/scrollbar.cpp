#include "scrollbar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace vb {

namespace {

// A QScrollBar without its context menu, whose wheel moves one SmallChange per notch, and whose
// arrow keys go the platform's way on both orientations: Right as Down, towards Max; Left as Up,
// towards Min. (Qt's own bar turns Left and Right round.)
class BarWidget : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
            QScrollBar::keyPressEvent(e);
            return;
        }
        // Down's own step: forward while the controls are inverted, as a bar's are unless Min > Max.
        const bool towardsMax = e->key() == Qt::Key_Right;
        triggerAction(towardsMax == invertedControls() ? SliderSingleStepAdd : SliderSingleStepSub);
        e->accept();
    }
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override
    {
        m_wheel += e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
        while (m_wheel >= 120 || m_wheel <= -120) {
            const int notch = m_wheel > 0 ? -1 : 1; // away from the user scrolls towards Min
            m_wheel += notch * 120;
            triggerAction(notch < 0 ? SliderSingleStepSub : SliderSingleStepAdd);
        }
        e->accept();
    }

private:
    int m_wheel = 0;
};

} // namespace

ScrollBar::ScrollBar(Container* container, const QString& name, int index, Qt::Orientation orientation)
    : Control(container, name, index)
{
    auto* bar = new BarWidget(orientation);
    bar->setTracking(true);
    // QScrollBar's own key direction (Up towards the minimum); Min > Max turns it round.
    m_keysInverted = bar->invertedControls();
    setWidget(bar);
    applyRange();
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [this](int v) { widgetValueChanged(v); });
    QObject::connect(bar, &QAbstractSlider::sliderPressed, bar, [this] { thumbPressed(); });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [this] { thumbReleased(); });
}

VScrollBar::VScrollBar(Container* container, const QString& name, int index)
    : ScrollBar(container, name, index, Qt::Vertical)
{
}

HScrollBar::HScrollBar(Container* container, const QString& name, int index)
    : ScrollBar(container, name, index, Qt::Horizontal)
{
}

void ScrollBar::applyRange()
{
    auto* bar = static_cast<QScrollBar*>(widget());
    m_settingWidget = true;
    // Min may exceed Max: the bar then runs the other way.
    bar->setInvertedAppearance(m_min > m_max);
    bar->setInvertedControls(m_keysInverted != (m_min > m_max));
    bar->setRange(std::min(m_min, m_max), std::max(m_min, m_max));
    bar->setSingleStep(m_smallChange);
    bar->setPageStep(m_largeChange);
    bar->setValue(m_value);
    m_settingWidget = false;
}

void ScrollBar::setValue(int value)
{
    if (value < std::min(m_min, m_max) || value > std::max(m_min, m_max))
        raiseError(ErrInvalidProperty);
    if (value == m_value)
        return;
    m_value = value;
    applyRange();
    fire(Change);
}

void ScrollBar::setMin(int value) { setLimits(value, m_max); }
void ScrollBar::setMax(int value) { setLimits(m_min, value); }

void ScrollBar::setLimits(int min, int max)
{
    if (min < -32768 || min > 32767 || max < -32768 || max > 32767)
        raiseError(ErrInvalidProperty);
    m_min = min;
    m_max = max;
    // A Value outside the new range moves inside it, which is a change like any other.
    const int clamped = std::clamp(m_value, std::min(m_min, m_max), std::max(m_min, m_max));
    const bool changed = clamped != m_value;
    m_value = clamped;
    applyRange();
    if (changed)
        fire(Change);
}

void ScrollBar::setSmallChange(int value)
{
    if (value < 1 || value > 32767)
        raiseError(ErrInvalidProperty);
    m_smallChange = value;
    applyRange();
}

void ScrollBar::setLargeChange(int value)
{
    if (value < 1 || value > 32767)
        raiseError(ErrInvalidProperty);
    m_largeChange = value;
    applyRange();
}

void ScrollBar::widgetValueChanged(int value)
{
    if (m_settingWidget || value == m_value)
        return;
    m_value = value;
    if (static_cast<QScrollBar*>(widget())->isSliderDown())
        fire(Scroll);
    else
        fire(Change);
}

void ScrollBar::thumbPressed() { m_valueAtThumbPress = m_value; }

void ScrollBar::thumbReleased()
{
    if (m_value != m_valueAtThumbPress)
        fire(Change);
}

} // namespace vb
