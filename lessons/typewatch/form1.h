#pragma once
// typewatch: the events of the TextBox on Text10, Text20(0) and Text20(1), with Validate keeping
// the focus, the link events and the DDE demonstration, and the OLE mode moving text about.
#include "lessonform.h"
#include "linklesson.h"
#include "ole.h"

#include <array>

namespace typewatch {

class Form1 : public lesson::LessonForm, public linklesson::LinkLesson {
public:
    Form1();

    vb::TextBox Text10;
    vb::ControlArray<vb::TextBox> Text20;
    // Drag-start links of the OLE mode.
    vb::Label Label40, Label50, Label51;

    void ResetLesson() override;
    void ShowEventExplanation() override;
    // Set: the mode selectors applied to the OLE modes (OLE mode) or to the link modes.
    void Set();

    // 0 Text10, 1 Text20(0), 2 Text20(1).
    vb::TextBox& studied(int who);
    long count(int who) const { return m_counts.at(size_t(who)); }
    QString promptText() const { return m_prompt; }

private:
    void lessonLoad() override;
    bool oleMode();

    // Event items.
    void plainItemClick(int item);
    void validateItemClick();
    void oleItemClick(int item);

    // The plain events of the three; `who` as studied().
    void attachPlainEvents();
    bool gate(int item) { return Option(item).value(); }
    void countInto(int who, int field, const QString& wording);
    void sentence(int who, int item, const QString& text, int countField);
    void change(int who);
    void click(int who);
    void argumentEvent(int who, int item, const QString& head, const QString& arguments);
    void keyEvent(int who, int item, int keyCode, int shift);
    void keyPress(int who, int keyAscii);
    void validate(int who, bool& cancel);

    // The OLE mode and the OLE events of the three.
    void enterOleMode();
    void attachOleEvents();
    void oleStartDrag(int who, vb::DataObject& data, int& allowed);
    void oleSetData(int who, vb::DataObject& data, int format);
    void oleGiveFeedback(int who, int effect, bool defaultCursors);
    void oleDragOver(int who, vb::DataObject& data, int effect, int button, int shift, vb::Single x, vb::Single y, int state);
    void oleDragDrop(int who, vb::DataObject& data, int& effect, int button, int shift, vb::Single x, vb::Single y);
    void oleCompleteDrag(int who, int effect);
    // Selects the OLE item and writes the sentence (usage example 1) or the arguments (2) into `field`.
    void oleReport(int who, int field, const QString& event, const std::function<QString()>& arguments);

    // The DDE start and the link notes' button.
    void ddeStart();
    void linkNotesClick();

    std::array<long, 3> m_counts { 0, 0, 0 };
    QString m_prompt;
};

QStringList explanationLines(int item);

} // namespace typewatch
