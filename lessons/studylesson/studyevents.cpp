/*
 * Builds, on first use, one table row per studied event and derives from it the event names, the
 * event items a lesson lists, and the sentences and count lines the handlers write. The small
 * makers (plain, position, key, ole, own) each fill only the fields their family needs and leave
 * the rest at EventRow's defaults. rows() keeps the table in a function-local static, so it is
 * built once and then only read.
 */
#include "studyevents.h"

#include <map>

namespace lesson {

namespace {

using E = vb::Events<>;
using A = vb::Events<int>;

// A Report-family row: Text3 stays Parked, so its item shows two fields. The two member pointers
// let the Report family bind the platform's no-argument handler on both the single control and the
// array. A null message gives the generic "<name> の上で<event>されました。" sentence.
EventRow plain(Ev e, const char* name, E::Handler<> E::*single, A::Handler<> A::*array, const char* message = nullptr)
{
    EventRow r { e, name };
    r.message = message;
    r.single = single;
    r.array = array;
    return r;
}

// The Position handler writes three lines, so Text3 goes to 150. Only DragDrop and DragOver pass
// dragMode 1, which their items write so the controls can be dragged.
EventRow position(Ev e, const char* name, const char* message = nullptr, int dragMode = 0)
{
    EventRow r { e, name, ItemKind::Standard, Family::Position, 150, dragMode, message };
    return r;
}

// No message: the Key and KeyPress handlers write the key, the Shift argument or the character,
// not a sentence.
EventRow key(Ev e, const char* name, Family family)
{
    EventRow r { e, name, ItemKind::Standard, family, 150 };
    return r;
}

// oleField picks which of the OLE mode's six result fields this event writes, 1 to 6. No member
// pointers are set, so the Report family never binds these events.
EventRow ole(Ev e, const char* name, int field)
{
    EventRow r { e, name, ItemKind::OLE, Family::Ole };
    r.oleField = field;
    return r;
}

// Family Own gets no shared handler; the lesson binds its own.
EventRow own(Ev e, const char* name)
{
    EventRow r { e, name, ItemKind::Standard, Family::Own };
    return r;
}

const std::map<Ev, EventRow>& rows()
{
    // The lambda runs once, on the first call, and C++11 makes that first initialisation of a
    // static local thread-safe.
    static const std::map<Ev, EventRow> table = [] {
        std::map<Ev, EventRow> t;
        // emplace keeps the first row for an event, so a second row with the same Ev would be
        // dropped without notice.
        for (EventRow r : {
                 plain(Ev::Click, "Click", &E::Click, &A::Click),
                 plain(Ev::DblClick, "DblClick", &E::DblClick, &A::DblClick),
                 plain(Ev::GotFocus, "GotFocus", &E::GotFocus, &A::GotFocus, "%1 がフォーカスを持っています。"),
                 plain(Ev::LostFocus, "LostFocus", &E::LostFocus, &A::LostFocus, "%1 のフォーカスは失われました。"),
                 position(Ev::DragDrop, "DragDrop", "%1 の上にDragDropされました。", 1),
                 position(Ev::DragOver, "DragOver", "%1 の上にDragOverされています。", 1),
                 position(Ev::MouseDown, "MouseDown"),
                 position(Ev::MouseMove, "MouseMove", "%1 の上にマウスがきました。"),
                 position(Ev::MouseUp, "MouseUp"),
                 key(Ev::KeyDown, "KeyDown", Family::Key),
                 key(Ev::KeyUp, "KeyUp", Family::Key),
                 key(Ev::KeyPress, "KeyPress", Family::KeyPress),
                 EventRow { Ev::Validate, "Validate", ItemKind::Validate, Family::Report, Parked, 0,
                            "%1 の上でValidateイベントが発生しました。" },
                 ole(Ev::OLEStartDrag, "OLEStartDrag", 1),
                 ole(Ev::OLESetData, "OLESetData", 2),
                 ole(Ev::OLEGiveFeedback, "OLEGiveFeedback", 3),
                 ole(Ev::OLEDragOver, "OLEDragOver", 4),
                 ole(Ev::OLEDragDrop, "OLEDragDrop", 5),
                 ole(Ev::OLECompleteDrag, "OLECompleteDrag", 6),
                 plain(Ev::Change, "Change", &E::Change, &A::Change),
                 plain(Ev::Scroll, "Scroll", &E::Scroll, &A::Scroll),
                 plain(Ev::Paint, "Paint", &E::Paint, &A::Paint),
                 plain(Ev::Resize, "Resize", &E::Resize, &A::Resize),
                 // Events the run-time does not raise yet: the lesson binds them and calls the family
                 // it wants (StudyCore::reportEvent).
                 plain(Ev::DropDown, "DropDown", &E::DropDown, &A::DropDown, "%1 の上にDropDownされました。"),
                 // Bound by the core with its Item argument; its item shows a third field that stays empty.
                 EventRow { Ev::ItemCheck, "ItemCheck", ItemKind::Standard, Family::Report, 150, 0,
                            "%1 の上でItemCheckイベントが発生しました。" },
                 EventRow { Ev::PathChange, "PathChange" },
                 EventRow { Ev::PatternChange, "PatternChange" },
                 EventRow { Ev::ObjectMove, "ObjectMove", ItemKind::Standard, Family::Report, Parked, 0,
                            "%1 の上でObjectMoveイベントが発生しました。" },
                 EventRow { Ev::Updated, "Updated", ItemKind::Standard, Family::Report, 150, 0,
                            "%1 の上でUpdatedイベントが発生しました。" }, // Code goes into Text3
                 own(Ev::LinkClose, "LinkClose"),
                 own(Ev::LinkError, "LinkError"),
                 own(Ev::LinkNotify, "LinkNotify"),
                 own(Ev::LinkOpen, "LinkOpen"),
                 own(Ev::Initialize, "Initialize"),
                 own(Ev::Load, "Load"),
                 own(Ev::Activate, "Activate"),
                 own(Ev::Deactivate, "Deactivate"),
                 own(Ev::QueryUnload, "QueryUnload"),
                 own(Ev::Unload, "Unload"),
                 own(Ev::Terminate, "Terminate"),
             })
            t.emplace(r.event, r);
        return t;
    }();
    return table;
}

} // namespace

// map::at throws std::out_of_range for an event that has no row.
const EventRow& eventRow(Ev event) { return rows().at(event); }

QString eventName(Ev event) { return QString::fromLatin1(eventRow(event).name); }

// Items come out in the order given, which is their order in Frame1. Each caption is the event's
// name, and emptiesFields keeps its default of true.
std::vector<EventItem> eventItems(std::initializer_list<Ev> order)
{
    std::vector<EventItem> items;
    for (Ev e : order) {
        const EventRow& r = eventRow(e);
        items.push_back({ e, eventName(e), r.kind, r.text3Top, r.dragMode });
    }
    return items;
}

// Precedence is the override, then the row's message, then the generic sentence. For example,
// GotFocus with name "Text10" gives "Text10 がフォーカスを持っています。", and Click, which has no message,
// gives "Text10 の上でClickされました。".
QString messageLine(Ev event, const QString& name, const QString& override)
{
    if (!override.isEmpty())
        return override.arg(name);
    const EventRow& r = eventRow(event);
    if (r.message)
        return QString::fromUtf8(r.message).arg(name);
    return name + QStringLiteral(" の上で") + eventName(event) + QStringLiteral("されました。");
}

// For example, ("Text10", 3) gives "Text10 上での回数= 3". The count is a long, so it reads correctly
// past 32767.
QString countLine(const QString& name, long count)
{
    return name + QStringLiteral(" 上での回数= ") + QString::number(count);
}

} // namespace lesson
