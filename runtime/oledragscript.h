#pragma once
// The scripted backend of the OLE drag engine, for tests: the test says where the pointer goes and
// what happens, and the engine raises the same events in the same order as with Qt's drag and drop.
//
//   vb::ole::script::Session session;          // drags now wait for the script
//   Label40.Click -> OLEDrag                   // OLEStartDrag has run
//   script::moveOver(&target);                 // OLEDragOver (State 0), OLEGiveFeedback
//   script::moveOver(&target);                 // OLEDragOver (State 2), OLEGiveFeedback
//   script::drop(&target);                     // OLEDragDrop, OLECompleteDrag
//
//   script::OutsideDrag::text("abc").drop(&target);   // text dragged in from another program
#include "ole.h"

#include <QPoint>
#include <memory>

class QMimeData;

namespace vb {
class Control;
namespace ole::script {

// While a Session lives, OLEDrag (and a text box's automatic drag) raises OLEStartDrag and then
// waits for the calls below instead of running Qt's drag loop. Its end forgets a drag left open.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// A drag of this program is under way.
bool dragging();
Control* source();

// Positions are pixels of the control's widget, its centre when left out. The drop target is the
// control itself or the nearest container whose OLEDropMode is not 0; with none, the pointer is
// over nothing that takes drops.
constexpr QPoint centre { -1, -1 };

// The pointer moves over `control`: OLEDragOver (State 1 on a target it leaves, 0 on entering, 2
// while over) and OLEGiveFeedback.
void moveOver(Control* control, QPoint at = centre, int button = 1, int shift = 0);
// The pointer moves to where nothing takes drops.
void moveAway();
// Release over `control`: OLEDragDrop on its target (entering it first if the pointer was not
// there), then OLECompleteDrag with the effect the target answered (Ctrl in `shift`: copy when
// allowed, else move when allowed). Over nothing: OLECompleteDrag with 0.
void drop(Control* control, QPoint at = centre, int button = 1, int shift = 0);
// Esc: the target the pointer is over hears the leave; OLECompleteDrag with 0.
void cancel();
// The drag ends in another program, which takes the data in `format` with `effect`: returns what it
// took (OLESetData runs first for a promised format), then OLECompleteDrag with `effect`.
QVariant dropOutside(int effect, int format = vbCFText);

// A drag that another program started, with its data and the effects it allows.
class OutsideDrag {
public:
    explicit OutsideDrag(QMimeData* data, int allowed = vbDropEffectCopy | vbDropEffectMove);
    ~OutsideDrag();
    static OutsideDrag text(const QString& text);
    static OutsideDrag noText();                 // data in a format the lessons do not read
    static OutsideDrag image(const QImage& image);
    // A bitmap as other programs offer one: only the bytes of an image/* type (PNG here).
    static OutsideDrag imageBytes(const QImage& image, const char* format = "PNG");
    static OutsideDrag files(const QStringList& paths);
    OutsideDrag(OutsideDrag&&) noexcept;

    void moveOver(Control* control, QPoint at = centre, int button = 1, int shift = 0);
    void moveAway();
    // Returns the effect the target took the data with (0: refused).
    int drop(Control* control, QPoint at = centre, int button = 1, int shift = 0);

private:
    DataObject& object();
    std::unique_ptr<QMimeData> m_data;
    std::unique_ptr<DataObject> m_object; // one for the whole drag, as the Qt backend keeps one
    int m_allowed;
};

} // namespace ole::script
} // namespace vb
