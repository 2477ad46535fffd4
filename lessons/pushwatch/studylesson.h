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
    std::array<QString, 3> linkCaptions;          // captions of Label40, Label50, Label51 in the OLE mode
    QString olePromptLine = QStringLiteral("OLE... キーを押してください。");
    QStringList oleNotes;                         // the OLE notes, line by line
    std::map<Ev, QString> messages;               // message lines that differ from the common ones
};

QString messageLine(Ev event, const QString& name, const std::map<Ev, QString>& overrides = {});
QString countLine(const QString& name, long count);
QString eventName(Ev event);

// One lesson's shared routines, over its control class T (a command button, an option button,
// a check box: anything with a Caption).
template <typename T>
class StudyLesson : public LessonForm {
public:
    StudyLesson(const FrameValues& values, std::vector<EventItem> items, StudyTexts texts);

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
    void oleItemClick(int item);
    void enterOleMode();
    void applySelectors();
    // DragMode written by a standard item; a lesson may leave some controls out.
    virtual void writeDragModes(int mode);
    void zeroCounters() { m_counts = { 0, 0, 0 }; }
    bool itemSelected(Ev event);
    void showExplanationFrom(const std::function<QStringList(int)>& lines);

    const std::vector<EventItem>& items() const { return m_items; }
    const StudyTexts& texts() const { return m_texts; }

private:
    void report(int who, Ev event, std::function<void()> before);
    void count(int who, vb::TextBox& field);
    void positionFamily(int who, Ev event, vb::Single x, vb::Single y);
    void keyFamily(int who, Ev event, int keyCode, int shift);
    void keyPressHandler(int who, int keyAscii);
    void oleEvent(int who, Ev event, const std::function<void()>& work);

    std::vector<EventItem> m_items;
    StudyTexts m_texts;
    std::array<T*, 3> m_studied {};
    std::array<long, 3> m_counts { 0, 0, 0 };
    QString m_prompt;
    bool ShiftDown = false, AltDown = false, CtrlDown = false;
};

} // namespace lesson

#include "studylesson_impl.h"
