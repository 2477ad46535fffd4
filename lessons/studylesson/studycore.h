#pragma once
// The routines every study lesson shares, with no Caption assumed of the controls under study:
// the handler families that report an event in the result fields, the event items that prepare
// the window, gating and counters, and the OLE mode with its drag-start links, selectors and Set.
// What the OLE mode's drags carry is the lesson's (putPayload, takePayload). A lesson supplies
// its controls, its texts file (texts.txt) and tables, and writes its own ResetLesson.
#include "lessonform.h"
#include "lessontexts.h"
#include "ole.h"
#include "platform.h"
#include "studyevents.h"

#include <array>
#include <map>

namespace lesson {

// Texts a lesson's handlers write. The explanations, the OLE notes, the OLE box line and the
// message overrides come from the lesson's texts file:
//   explanation.<item caption>    the pane text of each event item
//   notes.ole                     the OLE notes
//   box.ole                       the middle line of the OLE items' box (optional)
//   message.<Event>               the sentence of an event, %1 the control's name (optional)
//   message.<Event>.<name>        the same for one control only, e.g. message.Click.Text20(1)
struct StudyTexts {
    std::array<QString, 3> displayNames;          // the single control, array element 0, element 1
    std::array<QString, 3> restingCaptions;       // captioned lessons: captions after ResetLesson and on entering the OLE mode
    QString lesson;                               // the texts file's name; empty: the lesson's deliverable
};

// Where the lessons' routines differ in their steps; the defaults are the CommandButton lesson's.
struct StudySteps {
    std::array<uint32_t, 3> linkColors { 0x0080FF80, 0x00C0C0FF, 0x00FFFFC0 }; // Label40, Label50, Label51
    // The event items empty Text1..Text3, zero the counts and write DragMode 0 themselves; when
    // false the lesson's ResetLesson has done all three and the items write DragMode 1 only.
    bool itemsClearFields = true;
    // Which of the three a standard item's DragMode goes to at all (a list only dropped on keeps 0).
    std::array<bool, 3> dragModeTo { true, true, true };
    // Which of the three get DragMode 0 written by a standard item (DragMode 1 goes to all three).
    std::array<bool, 3> zeroDragModeWritten { true, true, true };
    // The Validate item: CausesValidation of the three, and whose OLEDropMode it sets back to 0 (-1: none).
    std::array<bool, 3> causesValidation { true, true, false };
    int validateClearsDropModeOf = -1;
    // The Load handler writes OLEDropMode 0 on the three.
    bool loadWritesDropModes = false;
    // A Click while its item is off empties the six fields when the single control's OLEDropMode is 1.
    bool strayClickClearsFields = false;
    // The single control's OLECompleteDrag deletes the text selected in the explanation pane.
    bool completeDragDeletesPaneSelection = false;
    // The OLE mode: the Top of the drag-start links, and an upper row of selectors (Combo1, 3, 5)
    // offering the OLEDragMode of the three over the lower row's OLEDropMode.
    double linkTop = 330;
    bool dragModeSelectors = false;
    // Set applies the selectors only while the OLE mode is on.
    bool setNeedsOleMode = false;
};

class StudyCore : public LessonForm {
public:
    StudyCore(const FrameValues& values, std::vector<EventItem> items, StudyTexts texts, StudySteps steps = {});

    vb::Label Label40;
    vb::Label Label50;
    vb::Label Label51;

    // The three controls under study: 0 the single one, 1 and 2 the array's elements.
    vb::Control& control(int who) { return *m_studied.at(size_t(who)); }
    long count(int who) const { return m_counts.at(size_t(who)); }
    QString promptText() const { return m_prompt; }
    int itemNumber(Ev event) const;
    // The lesson's texts file.
    const LessonTexts& textsFile() const { return *m_lessonTexts; }
    // The sentence of an event on one of the three: the lesson's override for that control, else
    // the lesson's for the event, else the event's own.
    QString message(Ev event, int who) const;

    void ShowEventExplanation() override;

protected:
    // The OLE mode's payload: what OLEStartDrag and OLESetData put into the data object for
    // control `who`, and what OLEDragDrop takes from it.
    virtual void putPayload(int who, vb::DataObject& data) = 0;
    virtual void takePayload(int who, vb::DataObject& data) = 0;
    // What OLESetData gives when a target asks; the same as OLEStartDrag unless the lesson differs.
    virtual void setDataPayload(int who, vb::DataObject& data) { putPayload(who, data); }
    // What entering the OLE mode restores on the three (a captioned lesson: the resting captions).
    virtual void restoreStudied() {}
    // A lesson's own steps of Set, before the selectors are applied and after the fields are emptied.
    virtual void beforeSet() {}
    virtual void afterSet() {}

    // Connects the shared handlers of the single control and the array: the Report family for
    // the events of the lesson's items that have a plain handler, and every other family.
    void attachStudied(vb::Events<>& single, vb::Events<int>& array, std::array<vb::Control*, 3> three);
    // The shared handlers, for the events a lesson binds itself (one the run-time raises with
    // arguments of its own, or a lesson's own control): each gates on the event's item and counts.
    void reportEvent(int who, Ev event);
    void positionEvent(int who, Ev event, vb::Single x, vb::Single y);
    void keyEvent(int who, Ev event, int keyCode, int shift);
    void keyPressEvent(int who, int keyAscii);
    void oleEvent(int who, Ev event, const std::function<void()>& work);

    // The steps of a standard event item, of an OLE item, of entering the OLE mode, of Set.
    void standardItemClick(int item);
    void validateItemClick(int item);
    void oleItemClick(int item);
    void enterOleMode();
    void applySelectors();
    // The items of the selectors' rows: OLEDragMode 0 and 1, OLEDropMode 0 and 1.
    static const QStringList& dragModeItems();
    static const QStringList& dropModeItems();
    void lessonLoad() override;
    void zeroCounters() { m_counts = { 0, 0, 0 }; }
    // Counts one more event of a control and returns the new count. Counters count on past 32767,
    // where the platform's Integer would overflow and end the program.
    long raiseCount(int who) { return ++m_counts.at(size_t(who)); }

    // Steps of the lessons' ResetLesson, each lesson calling them in its own order.
    void placeStudiedHome(double width);        // Top 250, Left 370/460/550, Height 50, the width
    void placeStudiedHome(double width, double top, double height); // the same at another Top and Height
    void setStudiedDragModes(int mode);
    void parkFieldCaptions(int first, int last); // Label<first>..Label<last>
    void parkLinks();                           // Label40, Label50, Label51
    void parkResultFields();                    // Text1..Text6
    void parkSelectors();                       // Combo1..Combo6
    void emptyResultFields(int last = 6);       // Text1..Text<last>
    void restoreUsageExamples();                // Frame2 at Top 50, Option51 "基本", the others ""
    bool itemSelected(Ev event);
    // The explanation of the selected event item: the section explanation.<its caption>.
    QStringList explanationOf(int item) const;

    const std::vector<EventItem>& items() const { return m_items; }
    const StudyTexts& texts() const { return m_texts; }
    const StudySteps& steps() const { return m_steps; }

private:
    void count(int who, vb::TextBox& field);
    void bindOle(vb::Events<>& single, vb::Events<int>& array);

    std::vector<EventItem> m_items;
    StudyTexts m_texts;
    StudySteps m_steps;
    const LessonTexts* m_lessonTexts;
    std::map<Ev, QString> m_messages;
    std::map<std::pair<Ev, int>, QString> m_controlMessages;
    std::array<vb::Control*, 3> m_studied {};
    std::array<long, 3> m_counts { 0, 0, 0 };
    QString m_prompt;
    bool ShiftDown = false, AltDown = false, CtrlDown = false;
};

} // namespace lesson
