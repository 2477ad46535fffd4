#pragma once
// The platform's events, one callable member per event. A control array carries the same set with
// the element's Index first.
#include "convert.h"
#include <functional>

namespace vb {

class Control;
class DataObject;

template <typename... Pre>
struct Events {
    template <typename... A>
    using Handler = std::function<void(Pre..., A...)>;

    Handler<> Click, DblClick, GotFocus, LostFocus, Change;
    Handler<int /*Button*/, int /*Shift*/, Single /*X*/, Single /*Y*/> MouseDown, MouseMove, MouseUp;
    Handler<int& /*KeyCode*/, int /*Shift*/> KeyDown, KeyUp;
    Handler<int& /*KeyAscii*/> KeyPress;
    Handler<bool& /*Cancel*/> Validate;
    Handler<Control* /*Source*/, Single /*X*/, Single /*Y*/> DragDrop;
    Handler<Control* /*Source*/, Single /*X*/, Single /*Y*/, int /*State*/> DragOver;

    Handler<DataObject& /*Data*/, int& /*AllowedEffects*/> OLEStartDrag;
    Handler<DataObject& /*Data*/, int& /*DataFormat*/> OLESetData;
    Handler<int& /*Effect*/, bool& /*DefaultCursors*/> OLEGiveFeedback;
    Handler<DataObject&, int& /*Effect*/, int /*Button*/, int /*Shift*/, Single, Single, int /*State*/> OLEDragOver;
    Handler<DataObject&, int& /*Effect*/, int /*Button*/, int /*Shift*/, Single, Single> OLEDragDrop;
    Handler<int& /*Effect*/> OLECompleteDrag;

    Handler<int& /*Cancel*/> LinkOpen;
    Handler<> LinkClose, LinkNotify;
    Handler<int /*LinkErr*/> LinkError;

    Handler<> Resize, Paint, Scroll;
    Handler<> PathChange, PatternChange; // a file list's Path or Pattern was assigned

    // The OLE container's own events: its object moved or sized in place (the new frame), its
    // extent changed (Resize with the new size), its object's data changed (Code 0 changed,
    // 1 saved, 2 closed).
    Handler<Single /*Left*/, Single /*Top*/, Single /*Width*/, Single /*Height*/> ObjectMove;
    Handler<Single /*HeightNew*/, Single /*WidthNew*/> ResizeNew;
    Handler<int /*Code*/> Updated;

    // Lists with check boxes, and the drop-down combo boxes.
    Handler<int /*Item*/> ItemCheck;
    Handler<> DropDown;
};

// Raises one event: runs the handler (when there is one) under the run-time error policy.
// Returns false when the handler was abandoned by a run-time error or End.
bool raiseGuarded(const std::function<void()>& call);

template <typename H, typename... A>
bool fire(const H& handler, A&&... args)
{
    if (!handler)
        return true;
    return raiseGuarded([&] { handler(std::forward<A>(args)...); });
}

} // namespace vb
