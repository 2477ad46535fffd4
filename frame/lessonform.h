#pragma once
// The part of Form1 that every lesson shares: the skeleton, the general notes, the frame's own
// buttons and the start-up sequence. A lesson derives from it and supplies its hooks.
#include "controls.h"
#include "form.h"
#include "framevalues.h"

#include <QStringList>
#include <map>
#include <memory>

namespace lesson {

// A parked control stands at this Top of the lesson scale, below the visible 510.
constexpr double Parked = 700;

class LessonForm : public vb::Form {
public:
    LessonForm(const FrameValues& values, const QStringList& eventItemCaptions);
    ~LessonForm() override;

    const FrameValues& values() const { return m_values; }
    QString title() const { return m_values.deliverable; }

    // The standard controls, by the number in their name.
    vb::OptionButton& Option(int number);   // event items 1..31, usage examples 51..55
    vb::TextBox& Text(int number);          // result fields 1..6, 100, 110, 200
    vb::Label& Label(int number);           // field captions 1..6, the title 100
    vb::ComboBox& Combo(int number);        // mode selectors 1..6
    vb::CommandButton& Command(int number); // 100..104
    bool hasControl(const QString& name) const;
    int eventItemCount() const { return int(m_eventItems.size()); }

    vb::Frame Frame1;
    vb::Frame Frame2;
    vb::Timer Timer10;

    // Writes the general notes into the explanation pane.
    void ShowGeneralNotes();
    QString generalNotes() const;

    // The lesson's hooks.
    virtual void ResetLesson() = 0;
    virtual void ShowEventExplanation() = 0;

protected:
    // The lesson's own statements of the Load handler, between the skeleton and the start-up sequence.
    virtual void lessonLoad() {}
    // The skeleton's part of the Load handler.
    void layoutSkeleton();
    void runStartUp();
    // The frame's handlers; a lesson whose handler differs assigns its own.
    void resetClick();
    void callOption1Click();

private:
    FrameValues m_values;
    vb::Label m_title;
    std::vector<std::unique_ptr<vb::OptionButton>> m_eventItems;
    std::vector<std::unique_ptr<vb::OptionButton>> m_usageExamples;
    std::map<int, std::unique_ptr<vb::CommandButton>> m_commands;
    std::unique_ptr<vb::TextBox> m_homeAddress, m_version, m_explanation;
    std::vector<std::unique_ptr<vb::TextBox>> m_resultFields;
    std::vector<std::unique_ptr<vb::Label>> m_fieldCaptions;
    std::vector<std::unique_ptr<vb::ComboBox>> m_selectors;
};

// Texts the frame writes that are not the lessons' own.
QString homeAddressLine();
QString generalNotesText(const FrameValues& values);

// Joins lines the way the explanation pane holds them: each line ended by CR LF, then three blanks.
QString paneText(const QStringList& lines);

} // namespace lesson
