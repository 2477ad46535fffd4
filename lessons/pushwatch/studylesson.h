#pragma once
// The routines every lesson on one clickable control class shares: the handler families that
// report an event in the result fields, the event items that prepare the window, and the OLE mode
// with its drag-start links, selectors and Set. A lesson supplies its controls, texts and tables,
// and writes its own ResetLesson and explanations.
#include "lessonform.h"
#include "ole.h"
#include "platform.h"

#include <array>
#include <map>

namespace lesson {

enum class Ev {
    Click, DblClick, DragDrop, DragOver, GotFocus, KeyDown, KeyPress, KeyUp, LostFocus,
    MouseDown, MouseMove, MouseUp, Validate,
    OLECompleteDrag, OLEDragDrop, OLEDragOver, OLEGiveFeedback, OLESetData, OLEStartDrag,
};

enum class ItemKind { Standard, OLE, Validate };

struct EventItem {
    Ev event;
    QString caption;
    ItemKind kind;
    double text3Top = Parked; // standard items: 150 where the event writes three lines
    int dragMode = 0;         // standard items: 1 for DragDrop and DragOver
};

// Texts a lesson's handlers write; %1 is the display name of the control.
struct StudyTexts {
    std::array<QString, 3> displayNames;          // the single control, array element 0, element 1
    std::array<QString, 3> restingCaptions;       // captions after ResetLesson and on entering the OLE mode
    QString olePromptLine = QStringLiteral("OLE... キーを押してください。");
    QStringList oleNotes;                         // the OLE notes, line by line
    std::map<Ev, QString> messages;               // message lines that differ from the common ones
};

// Where the lessons' routines differ in their steps; the defaults are the CommandButton lesson's.
struct StudySteps {
    std::array<uint32_t, 3> linkColors { 0x0080FF80, 0x00C0C0FF, 0x00FFFFC0 }; // Label40, Label50, Label51
    // The event items empty Text1..Text3, zero the counts and write DragMode 0 themselves; when
    // false the lesson's ResetLesson has done all three and the items write DragMode 1 only.
    bool itemsClearFields = true;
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
};

// The event items in their order in Frame1. The kind, the Top of Text3 (parked for the events
// whose handlers write two lines) and the drag mode (automatic for the two drag events) follow
// from each event.
std::vector<EventItem> eventItems(std::initializer_list<Ev> order);

QString messageLine(Ev event, const QString& name, const std::map<Ev, QString>& overrides = {});
QString countLine(const QString& name, long count);
QString eventName(Ev event);
// The OLE notes: thirteen lines, the second naming the lesson's controls.
QStringList oleNotes(const QString& controlsLine);

// Binds one handler to an event of the single control under study and of its array, calling it
// with 0 for the single control and 1, 2 for the array's elements 0 and 1 (no other element).
template <typename S, typename A, typename SM, typename AM, typename H>
void bindStudied(S& single, A& array, SM singleMember, AM arrayMember, H handler)
{
    single.*singleMember = [handler](auto&&... args) { handler(0, args...); };
    array.*arrayMember = [handler](int index, auto&&... args) {
        if (index == 0 || index == 1)
            handler(index + 1, args...);
    };
}

// One lesson's shared routines, over its control class T (a command button, an option button,
// a check box: anything with a Caption).
template <typename T>
class StudyLesson : public LessonForm {
public:
    StudyLesson(const FrameValues& values, std::vector<EventItem> items, StudyTexts texts, StudySteps steps = {});

    vb::Label Label40;
    vb::Label Label50;
    vb::Label Label51;

    // The three controls under study: 0 the single one, 1 and 2 the array's elements.
    T& studied(int who) { return *m_studied.at(size_t(who)); }
    long count(int who) const { return m_counts.at(size_t(who)); }
    QString promptText() const { return m_prompt; }
    int itemNumber(Ev event) const;

protected:
    // Connects every handler of the single control and the array.
    void attachStudied(T& single, vb::ControlArray<T>& array);
    // The steps of a standard event item, of an OLE item, of entering the OLE mode, of Set.
    void standardItemClick(int item);
    void validateItemClick(int item);
    void oleItemClick(int item);
    void enterOleMode();
    void applySelectors();
    void lessonLoad() override;
    void zeroCounters() { m_counts = { 0, 0, 0 }; }
    // Counts one more event of a control and returns the new count. Counters count on past 32767,
    // where the platform's Integer would overflow and end the program.
    long raiseCount(int who) { return ++m_counts.at(size_t(who)); }

    // Steps of the lessons' ResetLesson, each lesson calling them in its own order.
    void placeStudiedHome(double width);        // Top 250, Left 370/460/550, Height 50, the width
    void restoreStudiedCaptions();              // the resting captions
    void setStudiedDragModes(int mode);
    void parkFieldCaptions(int first, int last); // Label<first>..Label<last>
    void parkLinks();                           // Label40, Label50, Label51
    void parkResultFields();                    // Text1..Text6
    void parkSelectors();                       // Combo1..Combo6
    void emptyResultFields(int last = 6);       // Text1..Text<last>
    void restoreUsageExamples();                // Frame2 at Top 50, Option51 "基本", the others ""
    bool itemSelected(Ev event);
    void showExplanationFrom(const std::function<QStringList(int)>& lines);

    const std::vector<EventItem>& items() const { return m_items; }
    const StudyTexts& texts() const { return m_texts; }
    const StudySteps& steps() const { return m_steps; }

private:
    void report(int who, Ev event); // the click and focus families
    void count(int who, vb::TextBox& field);
    void positionFamily(int who, Ev event, vb::Single x, vb::Single y);
    void keyFamily(int who, Ev event, int keyCode, int shift);
    void keyPressHandler(int who, int keyAscii);
    void oleEvent(int who, Ev event, const std::function<void()>& work);

    std::vector<EventItem> m_items;
    StudyTexts m_texts;
    StudySteps m_steps;
    std::array<T*, 3> m_studied {};
    std::array<long, 3> m_counts { 0, 0, 0 };
    QString m_prompt;
    bool ShiftDown = false, AltDown = false, CtrlDown = false;
};

} // namespace lesson

#include "studylesson_impl.h"
