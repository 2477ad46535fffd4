#pragma once
// The events the lessons study, each one row of data: its name, the kind of its event item, where
// its item puts Text3, the drag mode its item sets, the sentence its handler writes and the family
// of handler that reports it. A lesson lists its items by event; the routines read the rows, so a
// new event is a new row, not a new branch in every routine.
#include "events.h"
#include "lessonform.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace lesson {

enum class Ev {
    Click, DblClick, DragDrop, DragOver, GotFocus, KeyDown, KeyPress, KeyUp, LostFocus,
    MouseDown, MouseMove, MouseUp, Validate,
    OLECompleteDrag, OLEDragDrop, OLEDragOver, OLEGiveFeedback, OLESetData, OLEStartDrag,
    // Events of the controls still to be studied.
    Change, Scroll, DropDown, ItemCheck, PathChange, PatternChange, Paint, Resize, ObjectMove, Updated,
    LinkClose, LinkError, LinkNotify, LinkOpen,
    // The form's own.
    Initialize, Load, Activate, Deactivate, QueryUnload, Unload, Terminate,
};

// How an event item behaves when clicked: a standard item prepares the window for its event, an
// OLE item explains and asks for the OLE mode, the Validate item sets CausesValidation; an own
// item's Click is the lesson's (it is bound like a standard item until the lesson rebinds it).
enum class ItemKind { Standard, OLE, Validate };

// Which shared handler reports the event:
//   Report   - Text1 the sentence, Text2 the count
//   Position - Text1 the sentence, Text2 "X=.. Y=..", Text3 the count
//   Key      - Text1 the key, Text2 the Shift argument, Text3 the count
//   KeyPress - Text1 the character, Text2 its code, Text3 the count
//   Ole      - selects its item and writes the sentence into its field of the OLE mode
//   Own      - none: the lesson binds its own handler
enum class Family { Report, Position, Key, KeyPress, Ole, Own };

struct EventRow {
    Ev event;
    const char* name;
    ItemKind kind = ItemKind::Standard;
    Family family = Family::Report;
    double text3Top = Parked;  // standard items: 150 where the handler writes three lines
    int dragMode = 0;          // standard items: 1 for DragDrop and DragOver
    // The sentence, %1 the control's display name; empty: "%1 の上で<name>されました。".
    const char* message = nullptr;
    int oleField = 0;          // OLE events: the result field of the OLE mode, 1..6
    // The plain handler of the platform's event, where it has one with no arguments; the Report
    // family binds it for every control under study.
    vb::Events<>::Handler<> vb::Events<>::*single = nullptr;
    vb::Events<int>::Handler<> vb::Events<int>::*array = nullptr;
};

const EventRow& eventRow(Ev event);
QString eventName(Ev event);

struct EventItem {
    Ev event;
    QString caption;
    ItemKind kind;
    double text3Top = Parked;
    int dragMode = 0;
    // Where the items empty the fields themselves, whether this one does (the scroll bars' Change
    // item leaves what the last item's handlers wrote).
    bool emptiesFields = true;
};

// The event items in their order in Frame1, each from its event's row.
std::vector<EventItem> eventItems(std::initializer_list<Ev> order);

// The sentence of an event on a control: the row's, unless `override` (%1 the name) is given.
QString messageLine(Ev event, const QString& name, const QString& override = {});
QString countLine(const QString& name, long count);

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

} // namespace lesson
