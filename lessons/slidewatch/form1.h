#pragma once
// The scroll bar lessons: the ten events of a scroll bar on three bars, the single one and the
// array's elements 0 and 1. One Form1 serves both deliverables; what differs between the vertical
// lesson (tallslidewatch) and the horizontal one (wideslidewatch) is one row each of `Variant`.
#include "scrollbar.h"
#include "studycore.h"

#include <array>
#include <memory>

namespace slidewatch {

struct Variant {
    QString deliverable;           // the executable, window caption, title and the notes' first line
    // The class and names of the bars: the single one is <prefix>10, the array <prefix>20.
    QString prefix;
    std::unique_ptr<vb::ScrollBar> (*makeBar)(vb::Container*, const QString& name, int index);
    // The bars' home place (PlaceDemoBars): one size and Top, a Left each.
    double barWidth, barHeight, barTop;
    std::array<double, 3> barLefts;
    // ResetLesson puts the bars home first (PlaceDemoBars) before its own steps.
    bool resetPlacesBars;
    // TabIndex 0, 1, 2 ... of the window's controls.
    QStringList tabOrder;
    // The explanations are written for the vertical lesson; these replacements make them this one's.
    std::vector<std::pair<QString, QString>> textChanges;
    // The title's Left and whether the general notes are written at start are this deliverable's
    // row of the lesson frame's values (frame/framevalues.cpp).
};

const Variant& tallVariant();
const Variant& wideVariant();

class Form1 : public lesson::StudyCore {
public:
    explicit Form1(const Variant& variant);
    ~Form1() override;

    const Variant& variant() const { return m_variant; }
    vb::ScrollBar& Scroll10() { return *m_scroll10; }
    vb::ControlArray<vb::ScrollBar>& Scroll20() { return m_scroll20; }

    void PlaceDemoBars();
    void ResetLesson() override;
    void ShowEventExplanation() override;

protected:
    void lessonLoad() override;
    // No OLE mode: nothing travels.
    void putPayload(int, vb::DataObject&) override {}
    void takePayload(int, vb::DataObject&) override {}

private:
    void setTabOrder();
    const Variant& m_variant;
    std::unique_ptr<vb::ScrollBar> m_scroll10;
    vb::ControlArray<vb::ScrollBar> m_scroll20;
};

// The two deliverables' windows.
class TallForm1 : public Form1 {
public:
    TallForm1() : Form1(tallVariant()) {}
};

class WideForm1 : public Form1 {
public:
    WideForm1() : Form1(wideVariant()) {}
};

} // namespace slidewatch
