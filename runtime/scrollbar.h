#pragma once
// The scroll bars: VScrollBar and HScrollBar, one QScrollBar each. The platform's rules for Value
// live here: every change of Value by an arrow, the track, a key or code raises one Change (none
// when Value stays); dragging the thumb raises Scroll per movement and one Change at the release
// when the value moved.
#include "control.h"

namespace vb {

class ScrollBar : public Control {
public:
    int value() const { return m_value; }
    // Outside Min..Max raises 380; a change raises Change inside the assignment.
    void setValue(int value);
    int min() const { return m_min; }
    void setMin(int value);
    int max() const { return m_max; }
    void setMax(int value);
    int smallChange() const { return m_smallChange; }
    void setSmallChange(int value);
    int largeChange() const { return m_largeChange; }
    void setLargeChange(int value);

    bool takesFocus() const override { return true; }
    bool hasDblClick() const override { return false; }
    // Arrows, track and thumb are the widget's own work.
    bool widgetHandlesMouse() const override { return true; }
    // A scroll bar has no Click.
    void userClick() override {}

protected:
    ScrollBar(Container* container, const QString& name, int index, Qt::Orientation orientation);

private:
    void applyRange();
    void setLimits(int min, int max);
    void widgetValueChanged(int value);
    void thumbPressed();
    void thumbReleased();
    int m_value = 0;
    int m_min = 0;
    int m_max = 32767;
    int m_smallChange = 1;
    int m_largeChange = 1;
    int m_valueAtThumbPress = 0;
    bool m_settingWidget = false;
    bool m_keysInverted = true;
};

class VScrollBar : public ScrollBar {
public:
    VScrollBar(Container* container, const QString& name, int index = -1);
};

class HScrollBar : public ScrollBar {
public:
    HScrollBar(Container* container, const QString& name, int index = -1);
};

} // namespace vb
